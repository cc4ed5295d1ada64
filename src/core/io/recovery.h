#pragma once
// The recovery copy of unsaved work: while the window has changes not saved anywhere, it writes
// them every few seconds to Kvoc/recovery.dU, so that a crash, a killed session or a power cut
// loses at most those seconds. A normal closing removes the copy (the last data then hold the
// work); a copy newer than the last data at start-up is offered back.
//
// The file is a .dU file (read like any other) followed by one line the reader never looks at:
// the name of the file the work belonged to ("" for new work).
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "io/du_file.h"
#include "io/safe_file.h"

namespace tarikon::calc {
class MainForm;
}

namespace tarikon::io {

inline constexpr const char* kRecoveryFile = "Kvoc/recovery.dU";
// How long after an edit the copy is written at the latest.
inline constexpr int kRecoverySeconds = 10;

// Writes the copy of the main form's inputs, through the safe writer.
SaveOutcome writeRecovery(const calc::MainForm& m, const std::filesystem::path& startDir,
                          std::string_view documentFile);
// Removes the copy (a copy that is not there is no failure).
void removeRecovery(const std::filesystem::path& startDir);

struct RecoveryCopy {
  std::time_t written = 0;
  std::string when;  // "13.12.2026 17:05", local time
};
// The copy when there is one to offer: a regular file, newer than the last data (or without them).
std::optional<RecoveryCopy> findRecovery(const std::filesystem::path& startDir);
// "Восстановить несохраненные данные от 13.12.2026 17:05?"
std::string recoveryQuestion(const RecoveryCopy& c);

// Loads the copy as "Загрузить" would; `documentFile` gets the name of the file it belonged to.
LoadOutcome loadRecovery(calc::MainForm& m, const std::filesystem::path& startDir, std::string& documentFile);

}  // namespace tarikon::io
