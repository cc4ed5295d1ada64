/*
 * Keeps the program's own files in the data folder: the settings, the recent files, the users and
 * their cards, and the calculation counter, with checks on folders and the search for report
 * templates. Contents are read through readWholeFile, and each file is replaced through
 * writeFileAtomic, so a failed write leaves the old file whole and its reason comes back as a
 * string ("" on success). writeSettings emits lines in the order readSettings expects, so a saved
 * file reads back the same. SledNomerRascheta holds a flock on the counter file while it calls
 * nextCalculationNumber and then storeCalculationNumber.
 */
#include "io/settings.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <cerrno>
#include <system_error>

#include "form/codec.h"
#include "io/du_file.h"
#include "text/quote.h"

// TARIKON_DATA_FROM_BINDIR, TARIKON_DATA_FROM_LIBEXECDIR (given by the build): where the data
// folder lies from a program's folder in the installed tree. The build tree has the programs in
// one folder and the data folder where bin's would have it.

namespace tarikon::io {
namespace {

// Reads one of the program's lists; false when there is nothing to read. A file that exists but
// cannot be read is said in `problem` (the caller goes on as if there were none).
bool readTold(const std::filesystem::path& file, std::string_view name, std::string& bytes, std::string* problem) {
  std::string reason;
  const int code = readWholeFile(file, bytes, &reason);
  // Only code 2 (the file exists but cannot be read) is reported; a missing file just gives false,
  // so a first run says nothing, and a null `problem` drops the message.
  if (code == 2 && problem) *problem = unreadMessage(name, reason);
  return code == 0;
}

}  // namespace

Settings defaultSettings() { return Settings{}; }

namespace {

// What a numeric line of the settings file means and the values it may take. Window sizes and
// positions stay within what a window system can show (16-bit coordinates); a value outside is
// named and replaced by the default, so that a damaged file can never make the window unusable.
struct NumberLine {
  // A 1-based line number of the settings file; lo and hi below are inclusive bounds.
  int line;
  const char* meaning;
  int lo, hi;
};
// The largest signed 16-bit value; sizes run from 0 and edges from -32768 up to it.
constexpr int kMaxSize = 32767;
// Text lines (2, 3, 6, 7, 22 and 26 on) have no entry here, so numberLine gives null for them and
// no range applies.
constexpr NumberLine kNumberLines[] = {
    {1, "загрузка файла при запуске", 0, 1},
    {4, "запоминать положение окна", 0, 1},
    {5, "запоминать папки", 0, 1},
    {8, "пользователь по умолчанию", -1, 100000},
    {9, "нумерация расчетов", 0, 1},
    {10, "ширина окна", 0, kMaxSize},
    {11, "высота окна", 0, kMaxSize},
    {12, "верхний край окна", -kMaxSize - 1, kMaxSize},
    {13, "левый край окна", -kMaxSize - 1, kMaxSize},
    {14, "ширина окна настроек", 0, kMaxSize},
    {15, "высота окна настроек", 0, kMaxSize},
    {16, "верхний край окна настроек", -kMaxSize - 1, kMaxSize},
    {17, "левый край окна настроек", -kMaxSize - 1, kMaxSize},
    {18, "ширина окна сообщений", 0, kMaxSize},
    {19, "десятичный разделитель", 0, 2},
    {20, "высота страниц", 0, 100000},
    {21, "высота результатов", 0, 100000},
    {23, "несохраненные изменения", 0, 1},
    {24, "страница допустимых погрешностей", 0, 1},
    {25, "результаты таблицей", 0, 1},
};

// A linear search over the table, which is small; null for a line number not listed.
const NumberLine* numberLine(int n) {
  for (const NumberLine& l : kNumberLines)
    if (l.line == n) return &l;
  return nullptr;
}

// "строка 10 (ширина окна): 2147483647 вне 0 … 32767"
std::string outOfRange(const NumberLine& l, int v) {
  return "строка " + std::to_string(l.line) + " (" + l.meaning + "): " + std::to_string(v) + " вне " +
         std::to_string(l.lo) + " … " + std::to_string(l.hi);
}

}  // namespace

SettingsRead readSettings(std::string_view bytes, const Settings& base) {
  SettingsRead r;
  r.opened = true;
  r.settings = base;
  Settings& s = r.settings;
  s.defaultUser = -1;
  const Settings defaults = defaultSettings();
  const std::vector<std::string_view> lines = splitLines(bytes);
  int* const ints[] = {&s.defaultUser, &s.numer,     &s.mainWidth, &s.mainHeight, &s.mainTop, &s.mainLeft,
                       &s.setWidth,    &s.setHeight, &s.setTop,    &s.setLeft,    &s.memo2Width};
  const int* const defaultInts[] = {&defaults.defaultUser, &defaults.numer,     &defaults.mainWidth,
                                    &defaults.mainHeight,  &defaults.mainTop,   &defaults.mainLeft,
                                    &defaults.setWidth,    &defaults.setHeight, &defaults.setTop,
                                    &defaults.setLeft,     &defaults.memo2Width};
  for (int n = 1; n <= 18; ++n) {
    if (n > static_cast<int>(lines.size())) {
      if (n <= 9) s.numer = 0;
      break;
    }
    const std::string_view line = lines[static_cast<std::size_t>(n - 1)];
    int v = 0;
    // Text lines skip parsing; v stays 0 and is not used for them.
    const bool text = n == 2 || n == 3 || n == 6 || n == 7;
    if (!text && !form::parseIndex(line, v)) {
      r.problem = "строка " + std::to_string(n) + ": " + text::quoted(line) + " — не целое число";
      if (n == 9) s.numer = 0;
      break;
    }
    // Counted before the range check, so a line replaced by its default still counts as applied.
    r.lines = n;
    if (const NumberLine* l = numberLine(n); l && (v < l->lo || v > l->hi)) {
      r.outOfRange.push_back(outOfRange(*l, v));
      if (n >= 8) *ints[n - 8] = *defaultInts[n - 8];
      else if (n == 1) s.tipZap = defaults.tipZap;
      else if (n == 4) s.tipPos = defaults.tipPos;
      else if (n == 5) s.tipSavePath = defaults.tipSavePath;
      continue;
    }
    switch (n) {
      case 1: s.tipZap = v == 1; break;
      case 2: s.nameFileZap = std::string(line); break;
      case 3: s.chooserFile = std::string(line); break;
      case 4: s.tipPos = v == 1; break;
      case 5: s.tipSavePath = v == 1; break;
      case 6: s.openDir = std::string(line); break;
      case 7: s.saveDir = std::string(line); break;
      case 9: s.numer = v == 1 ? 1 : 0; break;
      // Raised to at least kMemo2MinWidth: 150 becomes 200.
      case 18: s.memo2Width = std::max(v, kMemo2MinWidth); break;
      default: *ints[n - 8] = v; break;
    }
  }
  // Lines 19 on were added later: a value that does not fit keeps its default and stops nothing.
  if (r.lines == 18 && r.problem.empty()) {
    auto intAt = [&](int n, int& out) {
      int v = 0;
      // A missing or non-integer line leaves `out` untouched and adds no message.
      if (n > static_cast<int>(lines.size()) || !form::parseIndex(lines[static_cast<std::size_t>(n - 1)], v)) return;
      const NumberLine& l = *numberLine(n);
      if (v >= l.lo && v <= l.hi) out = v;
      else r.outOfRange.push_back(outOfRange(l, v));
    };
    intAt(19, s.separator);
    intAt(20, s.pagesHeight);
    intAt(21, s.resultsHeight);
    if (lines.size() >= 22) s.currentFile = std::string(lines[21]);
    int unsaved = 0;
    intAt(23, unsaved);
    s.unsaved = unsaved == 1;
    int allowed = 0;
    intAt(24, allowed);
    s.sections.set(report::Section::Allowed, allowed == 1);
    int table = 0;
    intAt(25, table);
    s.resultsTable = table == 1;
    auto textAt = [&](int n, std::string& out) {
      // A missing line keeps base's text.
      if (n <= static_cast<int>(lines.size())) out = std::string(lines[static_cast<std::size_t>(n - 1)]);
    };
    textAt(26, s.companyCatalogue);
    textAt(27, s.archiveColumns);
    textAt(28, s.orgName);
    textAt(29, s.orgDepartment);
    textAt(30, s.orgAddress);
    textAt(31, s.author);
    textAt(32, s.checker);
    textAt(33, s.approver);
    if (lines.size() >= 34 && !lines[33].empty()) {
      std::string why;
      if (const auto sections = report::Sections::parse(lines[33], &why)) s.sections = *sections;
      else r.outOfRange.push_back("строка 34 (разделы отчета): " + why);
    }
    textAt(35, s.batchFolder);
    textAt(36, s.batchFilter);
    textAt(37, s.batchSearch);
  }
  return r;
}

SettingsRead loadSettings(const std::filesystem::path& startDir, const Settings& base) {
  std::string bytes, reason;
  // Any code but 0 falls back to defaults, and `opened` stays false.
  if (const int code = readWholeFile(resolve(startDir, kSettingsFile), bytes, &reason); code != 0) {
    SettingsRead r;
    // A missing file gives no message; only an unreadable one does.
    if (code == 2) r.readError = unreadMessage(kSettingsFile, reason);
    r.settings = defaultSettings();
    // DefaultSettings touches only these; the rest stays as the window has it.
    Settings kept = base;
    kept.tipZap = r.settings.tipZap;
    kept.tipSavePath = r.settings.tipSavePath;
    kept.tipPos = r.settings.tipPos;
    kept.numer = r.settings.numer;
    kept.defaultUser = -1;
    r.settings = kept;
    return r;
  }
  // A readable file, even an empty one, goes through readSettings, which marks it opened.
  return readSettings(bytes, base);
}

std::string writeSettings(const Settings& s) {
  std::string out;
  auto line = [&](const std::string& v) { out += v + "\n"; };
  auto num = [&](int v) { line(std::to_string(v)); };
  num(s.tipZap ? 1 : 0);
  line(s.nameFileZap);
  line(s.chooserFile);
  num(s.tipPos ? 1 : 0);
  num(s.tipSavePath ? 1 : 0);
  line(s.openDir);
  line(s.saveDir);
  for (int v : {s.defaultUser, s.numer, s.mainWidth, s.mainHeight, s.mainTop, s.mainLeft, s.setWidth, s.setHeight,
                s.setTop, s.setLeft, s.memo2Width, s.separator, s.pagesHeight, s.resultsHeight})
    num(v);
  line(s.currentFile);
  num(s.unsaved ? 1 : 0);
  num(s.sections.has(report::Section::Allowed) ? 1 : 0);
  num(s.resultsTable ? 1 : 0);
  // A text typed with a line break would move every later line: the break becomes a blank.
  auto oneLine = [&](std::string v) {
    for (char& c : v)
      if (c == '\n' || c == '\r') c = ' ';
    line(v);
  };
  for (const std::string* v : {&s.companyCatalogue, &s.archiveColumns, &s.orgName, &s.orgDepartment, &s.orgAddress, &s.author,
                               &s.checker, &s.approver})
    oneLine(*v);
  line(s.sections.list());
  for (const std::string* v : {&s.batchFolder, &s.batchFilter, &s.batchSearch}) oneLine(*v);
  return out;
}

std::string saveSettings(const std::filesystem::path& startDir, const Settings& s) {
  const SaveOutcome o = writeFileAtomic(resolve(startDir, kSettingsFile), writeSettings(s));
  return o.status == SaveStatus::Saved ? "" : o.reason;
}

std::vector<std::string> loadRecentFiles(const std::filesystem::path& startDir, std::string* problem) {
  std::string bytes;
  std::vector<std::string> files;
  // A missing list and an unreadable one both give an empty list; only the unreadable one fills
  // `problem`.
  if (!readTold(resolve(startDir, kRecentFile), kRecentFile, bytes, problem)) return files;
  // At most 8 distinct non-empty names, first occurrence kept: "a", "", "a", "b" gives a and b.
  for (std::string_view l : splitLines(bytes))
    if (!l.empty() && files.size() < 8 && std::find(files.begin(), files.end(), l) == files.end()) files.emplace_back(l);
  return files;
}

std::string saveRecentFiles(const std::filesystem::path& startDir, const std::vector<std::string>& files) {
  std::string out;
  // Written as given; the limit of 8 and the removal of repeats happen only on reading.
  for (const std::string& f : files) out += f + "\n";
  const SaveOutcome o = writeFileAtomic(resolve(startDir, kRecentFile), out);
  return o.status == SaveStatus::Saved ? "" : o.reason;
}

std::optional<std::vector<std::string>> loadUsers(const std::filesystem::path& startDir, std::string* problem) {
  std::string bytes;
  if (!readTold(resolve(startDir, kUsersFile), kUsersFile, bytes, problem)) return std::nullopt;
  std::vector<std::string> names;
  // Every line becomes a name in order, empty lines included.
  for (std::string_view l : splitLines(bytes)) names.emplace_back(l);
  return names;
}

std::string userNameProblem(std::string_view name) {
  // The file names the program keeps in Kvoc: since a user's file is Kvoc/<name>, a user called
  // "n.dU" would be written over the counter.
  const std::string_view reserved[] = {"nastrprg.dU", "sppl.dU",  "paramwin.dU",
                                       "n.dU",        "recent.dU", "recovery.dU"};
  // Checks run in order and the first failure is the message.
  if (name.empty()) return "Введите имя пользователя.";
  if (name == "." || name == "..")
    return "Имя пользователя \"" + std::string(name) + "\" не может быть именем файла.";
  if (name.find_first_of("/\\") != std::string_view::npos)
    return "Имя пользователя не может содержать знаки \"/\" и \"\\\".";
  // Bytes below 0x20 and DEL are refused.
  if (std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }))
    return "Имя пользователя не может содержать управляющие символы.";
  // Counted in bytes, not letters.
  if (name.size() > 255) return "Имя пользователя слишком длинное для имени файла.";
  if (std::find(std::begin(reserved), std::end(reserved), name) != std::end(reserved))
    return "Имя \"" + std::string(name) + "\" занято файлом программы; выберите другое.";
  return "";
}

std::optional<UserCard> loadUserCard(const std::filesystem::path& startDir, std::string_view user,
                                     std::string* problem) {
  // An unfit name gives nothing and no message, so a name with "/" or ".." never becomes a path.
  if (!userNameProblem(user).empty()) return std::nullopt;
  std::string bytes;
  // Used only in the message.
  const std::string name = std::string(kDataDirName) + "/" + std::string(user);
  if (!readTold(startDir / kDataDirName / std::string(user), name, bytes, problem)) return std::nullopt;
  const auto lines = splitLines(bytes);
  UserCard c;
  if (!lines.empty()) c.position = std::string(lines[0]);
  if (lines.size() > 1) c.name = std::string(lines[1]);
  return c;
}

namespace {

// A break inside either text would move the name to another line of the user's file on the next
// read.
std::string cardProblem(const UserCard& card) {
  for (const std::string& t : {card.position, card.name})
    if (t.find_first_of("\r\n") != std::string::npos) return "Должность и фамилия пишутся в одну строку.";
  return "";
}

}  // namespace

std::string saveUserCard(const std::filesystem::path& startDir, std::string_view user, const UserCard& card) {
  if (std::string p = userNameProblem(user); !p.empty()) return p;
  if (std::string p = cardProblem(card); !p.empty()) return p;
  // Creates Kvoc when it is missing, since the user's file lies in it.
  if (std::string p = dataDirProblem(startDir); !p.empty()) return p;
  const SaveOutcome o =
      writeFileAtomic(startDir / kDataDirName / std::string(user), card.position + "\n" + card.name + "\n");
  return o.status == SaveStatus::Saved ? "" : o.reason;
}

std::string addUser(const std::filesystem::path& startDir, std::vector<std::string>& names, std::string_view user,
                    const UserCard& card) {
  if (std::string p = userNameProblem(user); !p.empty()) return p;
  if (std::string p = cardProblem(card); !p.empty()) return p;
  // Works on a copy: the caller's list changes only after the users file is written, so a failed
  // write leaves it matching the disk.
  std::vector<std::string> next = names;
  next.emplace_back(user);
  std::string list;
  for (const std::string& n : next) list += n + "\n";
  SaveOutcome o = writeFileAtomic(resolve(startDir, kUsersFile), list);
  if (o.status != SaveStatus::Saved) return o.reason;
  names = std::move(next);
  // By now the name is in the list and on disk; a failure here returns only the user file's
  // message.
  return saveUserCard(startDir, user, card);
}

CounterResult nextCalculationNumber(const std::filesystem::path& startDir) {
  CounterResult r;
  const std::filesystem::path file = resolve(startDir, kCounterFile);
  std::string bytes, reason;
  int last = 0;
  const int code = readWholeFile(file, bytes, &reason);
  if (code == 2) {
    r.error = unreadMessage(kCounterFile, reason);
    return r;
  }
  // No file (code 1) or an empty one leaves last at 0, so the first number given is 1.
  if (code == 0 && !bytes.empty()) {  // an empty file: made by the lock below, no number given yet
    const auto lines = splitLines(bytes);
    if (lines.empty() || !form::parseIndex(lines[0], last)) {
      r.error = "номер " + text::quoted(lines.empty() ? "" : lines[0]) + " — не целое число; исправьте или удалите файл";
      return r;
    }
    // Capping at kMaxCounter - 1 lets last + 1 fit an int: "41" gives 42, "2147483646" gives
    // 2147483647, and "2147483647" is refused.
    if (last < 1 || last > kMaxCounter - 1) {
      r.error = "номер " + std::to_string(last) + " вне 1 … " + std::to_string(kMaxCounter - 1) +
                "; исправьте или удалите файл";
      return r;
    }
  }
  r.number = last + 1;
  return r;
}

std::string storeCalculationNumber(const std::filesystem::path& startDir, int number) {
  // Creates Kvoc when it is missing.
  if (std::string p = dataDirProblem(startDir); !p.empty()) return p;
  const SaveOutcome o = writeFileAtomic(resolve(startDir, kCounterFile), std::to_string(number) + "\n");
  return o.status == SaveStatus::Saved ? "" : o.reason;
}

CounterResult SledNomerRascheta(const std::filesystem::path& startDir, const CounterWait& wait) {
  // Creates Kvoc first, so the open with O_CREAT below finds its folder.
  if (std::string p = dataDirProblem(startDir); !p.empty()) return {0, p};
  const std::filesystem::path file = resolve(startDir, kCounterFile);
  // Reading, advancing and writing happen under an exclusive lock on the counter file, so that
  // reports made at once (several windows, tarikon-calc report in parallel) never take the same
  // number. The write replaces the file, so a lock taken on a file that has meanwhile been
  // replaced is given up and taken again on the new one.
  for (int attempt = 0; attempt < 1000; ++attempt) {
    // O_CREAT makes an empty file when none exists, which nextCalculationNumber reads as 0;
    // O_NONBLOCK keeps the open from blocking when something other than a regular file has the
    // name. Read-only is enough for flock.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
      // nextCalculationNumber's message is kept when it has one; otherwise the open's system
      // reason is used.
      CounterResult r = nextCalculationNumber(startDir);
      if (r.error.empty()) r.error = unreadMessage(kCounterFile, std::generic_category().message(errno));
      return r;
    }
    struct stat held {}, now {};
    // A folder or other non-regular file at the name cannot hold the counter.
    if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
      ::close(fd);
      CounterResult r = nextCalculationNumber(startDir);  // says what the name is instead
      if (r.error.empty()) r.error = unreadMessage(kCounterFile, "это не обычный файл");
      return r;
    }
    // Never waited for without end: a report stopped while it holds the lock must not freeze
    // every other report (and the window that asked).
    const auto since = std::chrono::steady_clock::now();
    // Doubles after each failed try, 1, 2, 4, 8, 16 ms, and is then held at 20 ms.
    std::chrono::milliseconds pause{1};  // short at first: reports at once hold it only briefly
    for (;;) {
      if (::flock(fd, LOCK_EX | LOCK_NB) == 0) break;
      const int err = errno;
      // EWOULDBLOCK means another process holds the lock and EINTR an interrupted call; both are
      // tried again, any other error ends the call.
      if (err != EWOULDBLOCK && err != EINTR) {
        ::close(fd);
        return {0, "счетчик " + std::string(kCounterFile) + " не удалось заблокировать: " +
                       std::generic_category().message(err)};
      }
      const auto waited =
          std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - since);
      // The callback is asked after each failed try with the time so far; false gives up at once.
      if (waited >= wait.most || (wait.waiting && !wait.waiting(waited))) {
        ::close(fd);
        // Seconds rounded up: 1500 ms is said as 2 s.
        return {0, "счетчик " + std::string(kCounterFile) + " занят другой программой (ждали " +
                       std::to_string((waited.count() + 999) / 1000) + " с); номер расчета не выдан, повторите позже"};
      }
      std::this_thread::sleep_for(pause);
      pause = std::min(pause * 2, std::chrono::milliseconds(20));
    }
    // Another process's write renames a new file over the name; a lock held on the old file then
    // protects nothing, so the path's device and inode must still match the descriptor's.
    if (::stat(file.c_str(), &now) != 0 || now.st_dev != held.st_dev || now.st_ino != held.st_ino) {
      ::close(fd);  // replaced while we waited
      continue;
    }
    // Read, advance and write all happen while this process holds the lock.
    CounterResult r = nextCalculationNumber(startDir);
    // A failed write is the error, though r.number stays filled in.
    if (r.error.empty()) r.error = storeCalculationNumber(startDir, r.number);
    ::close(fd);  // releases the lock
    return r;
  }
  return {0, "счетчик " + std::string(kCounterFile) + " все время заменяется другой программой"};
}

bool ensureDataDir(const std::filesystem::path& startDir) {
  std::error_code ec;
  const std::filesystem::path dir = startDir / kDataDirName;
  if (std::filesystem::is_directory(dir, ec)) return true;
  // False also when something that is not a folder has the name.
  return std::filesystem::create_directory(dir, ec) && !ec;
}

std::string dataDirProblem(const std::filesystem::path& startDir, bool create) {
  const std::filesystem::path dir = startDir / kDataDirName;
  const std::string name = text::guillemets(dir.string());
  std::error_code ec;
  if (std::filesystem::is_directory(dir, ec)) {
    // Write and search permission are both needed to create files inside.
    if (::access(dir.c_str(), W_OK | X_OK) != 0)
      return "в папку " + name + " нельзя записывать: " + std::generic_category().message(errno);
    return "";
  }
  // symlink_status sees a dangling link or a file at the name, which is refused, not created over.
  if (std::filesystem::exists(std::filesystem::symlink_status(dir, ec)))
    return name + " — не папка, папка данных не может быть создана";
  // With `create` false, only the start folder's permissions are checked.
  if (!create) {
    if (::access(startDir.c_str(), W_OK | X_OK) != 0)
      return "папка " + name + " не может быть создана: " + std::generic_category().message(errno);
    return "";
  }
  // Not recursive: the start folder must already exist.
  std::filesystem::create_directory(dir, ec);
  if (ec) return "папка " + name + " не может быть создана: " + ec.message();
  return "";
}

std::string outputFolderProblem(const std::filesystem::path& folder) {
  std::error_code ec;
  // A dangling link counts as present and is not created through; it then fails the folder test
  // below.
  if (!std::filesystem::exists(std::filesystem::symlink_status(folder, ec))) {
    std::filesystem::create_directories(folder, ec);
    if (ec) return "папка не может быть создана: " + ec.message();
  }
  if (!std::filesystem::is_directory(folder, ec)) return "это не папка";
  if (::access(folder.c_str(), W_OK | X_OK) != 0) return std::generic_category().message(errno);
  return "";
}

std::optional<std::filesystem::path> findReportTemplates(const std::vector<std::filesystem::path>& folders) {
  for (const auto& dir : folders) {
    std::error_code ec;
    bool all = true;
    // A folder counts only when both templates are regular files; errors count as missing, and the
    // first such folder in order wins.
    for (const char* t : kTemplateNames) all = all && std::filesystem::is_regular_file(dir / t, ec);
    if (all) return dir;
  }
  return std::nullopt;
}

std::vector<std::filesystem::path> templateFolders(const std::filesystem::path& currentDir,
                                                   const std::filesystem::path& programDir) {
  // The current directory always comes first.
  std::vector<std::filesystem::path> out{currentDir};
  if (!programDir.empty()) {
    for (const char* up : {TARIKON_DATA_FROM_BINDIR, TARIKON_DATA_FROM_LIBEXECDIR})
      out.push_back((programDir / up).lexically_normal());
  }
  return out;
}

std::string folderOf(std::string_view file) {
  const auto p = file.find_last_of("/\\");
  // Either separator counts, and the separator is kept: "a/b.dU" gives "a/", "b.dU" gives "".
  return p == std::string_view::npos ? "" : std::string(file.substr(0, p + 1));
}

std::string fileNameOf(std::string_view file) {
  const auto p = file.find_last_of("/\\");
  // "a\\b.dU" gives "b.dU"; a name ending in a separator gives "".
  return std::string(p == std::string_view::npos ? file : file.substr(p + 1));
}

}  // namespace tarikon::io
