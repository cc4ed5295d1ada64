#pragma once
// The program's own files in the data directory Kvoc: the settings (nastrprg.dU), the users
// (sppl.dU and one file per user), the calculation counter (n.dU) and the last-entered data
// (paramwin.dU). Every name is resolved against the start directory.
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "report/sections.h"

namespace tarikon::io {

inline constexpr const char* kDataDirName = "Kvoc";
inline constexpr const char* kLastDataFile = "Kvoc/paramwin.dU";
inline constexpr const char* kSettingsFile = "Kvoc/nastrprg.dU";
inline constexpr const char* kUsersFile = "Kvoc/sppl.dU";
inline constexpr const char* kCounterFile = "Kvoc/n.dU";
inline constexpr const char* kRecentFile = "Kvoc/recent.dU";
inline constexpr const char* kLastDataCaption = "Последние введенные данные";
inline constexpr int kMemo2MinWidth = 200;

// The contents of the settings file, line by line.
struct Settings {
  bool tipZap = false;             // 1 "При запуске загружать файл:"
  std::string nameFileZap;         // 2
  std::string chooserFile;         // 3 the file name of the settings window's chooser
  bool tipPos = true;              // 4
  bool tipSavePath = true;         // 5
  std::string openDir, saveDir;    // 6, 7
  int defaultUser = -1;            // 8
  int numer = 0;                   // 9 0 "Автоматическая", 1 "Произвольная"
  int mainWidth = 0, mainHeight = 0, mainTop = 0, mainLeft = 0;  // 10..13 (0: not known)
  int setWidth = 0, setHeight = 0, setTop = 0, setLeft = 0;      // 14..17 (written, not applied)
  int memo2Width = kMemo2MinWidth;                                // 18
  // The lines after 18 (a file without them reads as these defaults):
  int separator = 0;               // 19 decimal separator: 0 as in the system, 1 comma, 2 point
  int pagesHeight = 0, resultsHeight = 0;  // 20, 21 the splitter between pages and results (0: not known)
  std::string currentFile;         // 22 the file the work was last saved to or loaded from
  bool unsaved = false;            // 23 1: the work had changes not saved to it at closing
  // 24 1: the report adds the page of the allowed errors; 34: the report's sections by their keys
  // (a file without line 34 keeps the others on, as reports always were)
  report::Sections sections;
  bool resultsTable = false;       // 25 1: the results area shows the results as a table
  std::string companyCatalogue;    // 26 the company's catalogue of instrument types ("" none)
  std::string archiveColumns;      // 27 the columns of the computing device's archive last used ("" none)
  // 28..30: the organisation printed at the head of every report
  std::string orgName, orgDepartment, orgAddress;
  // 31..33: who signs a report, by user name: the author ("": the default user of line 8), who
  // checked it and who approved it ("": nobody)
  std::string author, checker, approver;
  // 35..37: the folder check: the last folder, the filter (batch::Filter's key, "": every point)
  // and the search text
  std::string batchFolder, batchFilter, batchSearch;
};

// DefaultSettings: TipZap unchecked, paths and position remembered, automatic numbering.
Settings defaultSettings();

struct SettingsRead {
  Settings settings;
  bool opened = false;   // false: the file was missing or unreadable and the defaults apply
  int lines = 0;         // lines applied (1..18)
  std::string problem;   // a line that must be an integer and is not: "строка N: ..." ("" if none)
  // Numbers outside what the line may hold, each with its meaning and value ("строка 10 (ширина
  // окна): 2147483647 вне 0 … 32767"); each such value takes its default and reading goes on.
  std::vector<std::string> outOfRange;
  std::string readError; // the file exists but cannot be read: "не удалось прочитать «…»: …"
};

// LoadSettings' reading of the settings file: lines are applied in order until one that must be
// an integer is not (the lines before stay applied, the rest keep `base`); a file that ends
// before line 9 sets the numbering to 0. `base` is what the window holds before reading.
SettingsRead readSettings(std::string_view bytes, const Settings& base);
SettingsRead loadSettings(const std::filesystem::path& startDir, const Settings& base);
std::string writeSettings(const Settings& s);
// Saves the settings file; "" on success, otherwise the system's reason.
std::string saveSettings(const std::filesystem::path& startDir, const Settings& s);

// The recent files (Kvoc/recent.dU, one name a line, the newest first), written whenever the
// list changes so that a crash loses none of it.
// A list that exists but cannot be read is empty, with the message in `problem`.
std::vector<std::string> loadRecentFiles(const std::filesystem::path& startDir, std::string* problem = nullptr);
std::string saveRecentFiles(const std::filesystem::path& startDir, const std::vector<std::string>& files);

// Users: the names in sppl.dU and a file per user holding the position and the name.
struct UserCard {
  std::string position;  // "Должность"
  std::string name;      // "И.О. Фамилия"
};
// The names of the users file, or nothing when it does not exist or cannot be read (then with
// the message in `problem`).
std::optional<std::vector<std::string>> loadUsers(const std::filesystem::path& startDir,
                                                  std::string* problem = nullptr);
// Why a user name cannot be a file name in Kvoc ("" when it can).
std::string userNameProblem(std::string_view name);
// The user's file, or nothing when there is none or it cannot be read (the window keeps the
// shown texts); an existing file that cannot be read gives the message in `problem`.
std::optional<UserCard> loadUserCard(const std::filesystem::path& startDir, std::string_view user,
                                     std::string* problem = nullptr);
// Adds a user: the name is checked, the users file rewritten with `names` + the new one and the
// user file written. "" on success, otherwise the message for the user.
std::string addUser(const std::filesystem::path& startDir, std::vector<std::string>& names, std::string_view user,
                    const UserCard& card);

// Writes a user's position and name over the user's file. "" on success, otherwise the message.
std::string saveUserCard(const std::filesystem::path& startDir, std::string_view user, const UserCard& card);

// Renames a user: the new name is checked and must not be taken; the user's file is renamed and
// the users file rewritten. "" on success, otherwise the message for the user (nothing changed).
std::string renameUser(const std::filesystem::path& startDir, std::vector<std::string>& names, std::size_t index,
                       std::string_view newName);
// Deletes a user: the name leaves the users file and the user's file is removed. "" on success.
std::string deleteUser(const std::filesystem::path& startDir, std::vector<std::string>& names, std::size_t index);
// The default user's index after user `removed` is gone (-1 when it was that one).
int defaultUserAfterDelete(int defaultUser, std::size_t removed);

// The calculation counter: the file holds the last number given (1 … kMaxCounter - 1; no file
// or an empty one counts as 0), so the next number always fits an int.
inline constexpr int kMaxCounter = 2147483647;
struct CounterResult {
  int number = 0;
  std::string error;
};
// The next number, the file left as it is; the message when the file cannot be read, holds no
// integer or one outside the range.
CounterResult nextCalculationNumber(const std::filesystem::path& startDir);
// Writes `number` as the last one given; "" or the message.
std::string storeCalculationNumber(const std::filesystem::path& startDir, int number);
// SledNomerRascheta: both at once, the counter advanced by one, under an exclusive lock on the file
// (read, advance, write, release), so that numbers are unique and increasing across processes. A
// report that fails after taking its number leaves a gap, never a repeat.
// While another program holds the lock, it is waited for at most `wait.most`, and `wait.waiting`
// is told every few hundredths of a second how long it has waited (the window stays drawn and
// says so); false from it gives up. Then the number is refused with the reason.
inline constexpr std::chrono::milliseconds kCounterWait{10000};
struct CounterWait {
  std::chrono::milliseconds most = kCounterWait;
  std::function<bool(std::chrono::milliseconds waited)> waiting{};
};
CounterResult SledNomerRascheta(const std::filesystem::path& startDir, const CounterWait& wait = {});

// Makes sure the data directory exists (a failure is not reported: the later writes fail).
bool ensureDataDir(const std::filesystem::path& startDir);
// Why nothing can be kept in the data directory: it could not be created, it is not a folder,
// or it cannot be written. "" when it can. A missing folder is created, or with `create` false
// (a check that writes nothing) only found creatable.
std::string dataDirProblem(const std::filesystem::path& startDir, bool create = true);

// Why files cannot be written into `folder` (the reports of many points): it could not be made
// (it is made when missing), it is not a folder, or it cannot be written. "" when they can.
std::string outputFolderProblem(const std::filesystem::path& folder);

// The report templates Ot.lrf and Tbl.lrf: the first of the folders holding both.
inline constexpr const char* kTemplateNames[] = {"Ot.lrf", "Tbl.lrf"};
std::optional<std::filesystem::path> findReportTemplates(const std::vector<std::filesystem::path>& folders);
// Where they are looked for: the current directory, then the data folder of the tree the running
// program lies in, found from the program's own folder (bin or libexec/tarikon: share/tarikon of
// the same prefix), so that an installed tree works wherever it was installed or moved to.
std::vector<std::filesystem::path> templateFolders(const std::filesystem::path& currentDir,
                                                   const std::filesystem::path& programDir);
inline constexpr const char* kNoTemplates = "Не найдены вспомогательные файлы. Необходимо переустановить программу.";

// The example points bundled with the program: the .dU files of the folder "examples" in the first
// of `folders` (looked for like the templates) that has any, sorted by name.
std::vector<std::filesystem::path> findExamples(const std::vector<std::filesystem::path>& folders);

// The folder part of a file name: everything up to and including the last "/" or "\\".
std::string folderOf(std::string_view file);
// The file-name part: everything after the last "/" or "\\".
std::string fileNameOf(std::string_view file);

}  // namespace tarikon::io
