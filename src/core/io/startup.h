#pragma once
// Start-up and shut-down of the main window without its widgets: what happens between the
// start and the first results, and what is written on closing. The window calls these and adds
// its geometry, its dialogs and its messages.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "io/du_file.h"
#include "io/settings.h"

namespace tarikon::calc {
class MainForm;
}

namespace tarikon::io {

struct StartUp {
  std::filesystem::path startDir;              // the current directory when the window is created
  std::vector<std::filesystem::path> templateFolders;  // where the report templates are looked for
  bool checkOnly = false;  // `tarikon --check`: the start-up is only looked at, no file is moved or written
};

struct StartUpReport {
  bool dataDir = false;                          // Kvoc exists
  SettingsRead settings;                         // as read when the window was shown
  std::optional<std::filesystem::path> templates;  // the folder holding both templates, if any
  LoadOutcome load;                              // Kvoc/paramwin.dU
  bool cleared = false;                          // the inputs were cleared instead (no file, or unreadable)
  bool lastDataDamaged = false;                  // Kvoc/paramwin.dU exists and could not be read whole
  std::string keptAside;                         // where the damaged last data were kept ("" if not)
  std::string dataDirProblem;                    // why nothing can be kept in Kvoc ("" when it can)
  // Messages for the user, in order (the format message, a damaged settings file).
  std::vector<std::string> messages;
  bool blocked() const { return !templates.has_value(); }
};

// A damaged Kvoc/paramwin.dU kept as Kvoc/paramwin.dU.bad before the closing write could replace
// it: a regular file is renamed; a link has the file it names copied (the closing write goes
// through the link, so the target itself would be replaced). Anything else is never written over
// and stays. The sentence for the user ("" when there was nothing to keep); `kept` is set when a
// copy was made.
std::string keepDamagedLastData(const std::filesystem::path& startDir, bool* kept = nullptr);

// Creating the main window: the data directory is made sure to exist (a check only looks).
bool createMainWindow(const StartUp& s);

// Showing the main window: settings read, the fixed start values set, the templates looked for,
// the last-entered data loaded or the inputs cleared, one recalculation. Without the
// templates the working area is blocked and no calculation runs.
StartUpReport showMainWindow(calc::MainForm& m, const StartUp& s, const Settings& before);

// Closing: the last-entered data and the settings are written, without asking. A failure to
// write the data is ignored; the reasons are returned for whoever wants them.
std::vector<std::string> closeMainWindow(const calc::MainForm& m, const StartUp& s, const Settings& settings);

}  // namespace tarikon::io
