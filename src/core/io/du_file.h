#pragma once
// The .dU input-data file: 628 lines, one value per line (the map is in du_lines.h). The text
// layer (writeDu, readDu) works on a Form and bytes; LoadInputData and SaveInputData add the
// file, the flags and the recalculation of the main window.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "form/form.h"
#include "io/safe_file.h"

namespace tarikon::calc {
class MainForm;
}

namespace tarikon::io {

inline constexpr const char* kWrongFormat = "Неверный формат файла!";

// The 628 lines of the file, each ended by a line feed. `kept` is the text of line 134.
// Fails (returns "" and sets `error`, naming the line and the control) only when a text
// holds a line break, which the file cannot store.
std::string writeDu(const form::Form& f, std::string_view kept, std::string* error = nullptr);

// The lines of a file as the reader sees them: a UTF-8 byte-order mark at the start is
// dropped, and LF, CR LF and a lone CR all end a line. At most `most` lines are split off.
std::vector<std::string_view> splitLines(std::string_view bytes, std::size_t most = std::size_t(-1));

// No value of the file is longer than this: a field's text, a formula, a name. A longer line is no
// one's input, and reading it would cost the program far more memory than the file.
inline constexpr std::size_t kMaxDuLineBytes = 64 * 1024;
// The first line of the file's format that is longer than kMaxDuLineBytes: "строка N (Control):
// значение длиннее 64 КБ (всего M байт)"; "" when there is none.
std::string overlongLine(std::string_view bytes);

struct DuRead {
  bool wrongFormat = false;          // line 1 is not "1": nothing was changed
  int stoppedAt = 0;                 // the line where reading stopped (0: all 628 were read)
  std::optional<std::string> kept;   // line 134, when reading got that far
  std::vector<std::string> problems; // "строка N (Control): reason", for every value not applied
};

// Applies the file's lines to the Form and replays the state rules, as a load does (the ready
// flag and the recalculation are the caller's). Reading stops at a line that must be an integer
// and is not, and at the end of the file; the lines before stay applied. No input the file
// stores is left with another value than the file's, unless a problem names it. Number fields,
// formula fields and grid cells take the Form's decimal separator (a file keeps them as typed,
// under whichever separator); names and other texts stay as the file has them.
// `endNote` says why the file may have ended early (it shrank while read).
DuRead readDu(form::Form& f, std::string_view bytes, std::string_view endNote = {});

// What became of a load.
enum class LoadStatus {
  Read,         // read (what could not be applied is in read.problems)
  WrongFormat,  // line 1 is not this format's: nothing was changed
  NotFound,     // no such file
  Unreadable,   // it cannot be opened or read, or holds what no one types (reason)
};

// Results of the procedures, as the window and the command line need them.
struct LoadOutcome {
  LoadStatus status = LoadStatus::Read;
  DuRead read;
  std::string reason;  // NotFound, Unreadable: why, in the system's words
  bool loaded() const { return status == LoadStatus::Read; }
};

// The status of a file that could not be read (FileRead::code 1 or 2; Read for 0).
LoadStatus loadStatusOf(const FileRead& r);

// The one text of each status of a file not loaded, naming it ("" for Read): "файл не найден:
// «name»", "не удалось прочитать «name»: reason", "«name»: Неверный формат файла!". As a
// sentence of its own (a message box) it begins with a capital, and the wrong format is the
// program's message alone.
std::string loadFailureMessage(std::string_view name, const LoadOutcome& o, bool sentence = false);

// A file name as the procedures take it: absolute, or relative to the start directory.
std::filesystem::path resolve(const std::filesystem::path& startDir, const std::filesystem::path& name);

// The note readDu adds when a file ended before its size at opening ("" when it did not).
std::string shrankNote(const FileRead& r, std::size_t got);

// Loading (the loading flag, the ready flag, the replay, one recalculation); a wrong first line
// changes nothing and runs no recalculation: the caller shows kWrongFormat.
LoadOutcome LoadInputData(calc::MainForm& m, const std::filesystem::path& startDir, const std::filesystem::path& name);
// A metering point opened as tarikon-calc opens one: the inputs cleared as the window starts,
// then the file loaded over them (a relative name is taken from the current folder).
LoadOutcome openPointFile(calc::MainForm& m, const std::filesystem::path& file);
// The same, with the clearing taken from `cleared`, a main form of the same separator built and
// cleared (and not changed since): its state is copied into `m` before the load. The result is
// the one above; the batch opens each of its files so.
LoadOutcome openPointFile(calc::MainForm& m, const calc::MainForm& cleared, const std::filesystem::path& file);
// Saving the current inputs (line 134 from the main form's memory).
SaveOutcome SaveInputData(const calc::MainForm& m, const std::filesystem::path& startDir,
                          const std::filesystem::path& name);

}  // namespace tarikon::io
