#pragma once
// The recovery copies of unsaved work: while a window has changes not saved anywhere, it writes
// them every few seconds to a copy of its own, so that a crash, a killed session or a power cut
// loses at most those seconds.
//
// Several windows may be started in one folder (every start from the desktop menu shares ~/Kvoc):
// each window holds a slot, an exclusive lock on Kvoc/recovery.lock (Kvoc/recovery-2.lock, …)
// for as long as it lives, and writes only the slot's copy, Kvoc/recovery.dU (recovery-2.dU, …).
// A copy whose lock nobody holds was left by a window that is gone: only such a copy is offered
// at start. A normal closing removes the window's own copy (the last data then hold the work).
// A copy the user declines, or one that does not read whole, is kept aside under a name of its
// own and never offered again.
//
// The file is a .dU file (read like any other) followed by one line the reader never looks at:
// the name of the file the work belonged to ("" for new work).
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "io/du_file.h"
#include "io/safe_file.h"

namespace tarikon::calc {
class MainForm;
}

namespace tarikon::io {

// How long after an edit the copy is written at the latest.
inline constexpr int kRecoverySeconds = 10;

// A window's hold on one slot: the lock is released when the slot is destroyed.
class RecoverySlot {
 public:
  RecoverySlot() = default;
  RecoverySlot(RecoverySlot&& o) noexcept;
  RecoverySlot& operator=(RecoverySlot&& o) noexcept;
  RecoverySlot(const RecoverySlot&) = delete;
  RecoverySlot& operator=(const RecoverySlot&) = delete;
  ~RecoverySlot();

  bool held() const { return fd_ >= 0; }
  int number() const { return n_; }
  // "Kvoc/recovery.dU" for the first slot, "Kvoc/recovery-N.dU" for the others.
  std::string copyFile() const;

  // Holds slot `n` of the start folder; not held when another window holds it or its lock file
  // cannot be made.
  static RecoverySlot hold(const std::filesystem::path& startDir, int n);

 private:
  int fd_ = -1;
  int n_ = 0;
};

// The name of slot n's copy and lock, relative to the start folder.
std::string recoveryCopyName(int n);

// A copy left by a window that is gone, with its slot held by the caller until it is done.
struct RecoveryCopy {
  RecoverySlot slot;
  std::time_t written = 0;
  std::string when;          // "13.12.2026 17:05", local time
  std::string documentFile;  // the file the work belonged to ("" for new work)
  std::string savedLater;    // that file's time when it was saved after the copy, else ""
};

// The copies of the start folder whose windows are gone, the newest first.
std::vector<RecoveryCopy> leftCopies(const std::filesystem::path& startDir);
// A slot for a new window: held, and without a copy (a copy left there is never written over).
RecoverySlot freeSlot(const std::filesystem::path& startDir);

// "Восстановить несохраненные данные от 13.12.2026 17:05?", with a warning when the work's file
// was saved after the copy (then "Нет" is the answer to offer first: restoreByDefault false).
std::string recoveryQuestion(const RecoveryCopy& c);
inline bool restoreByDefault(const RecoveryCopy& c) { return c.savedLater.empty(); }

// Writes the slot's copy of the main form's inputs, through the safe writer.
SaveOutcome writeRecovery(const calc::MainForm& m, const std::filesystem::path& startDir, const RecoverySlot& slot,
                          std::string_view documentFile);
// Removes the slot's copy (a copy that is not there is no failure).
void removeRecovery(const std::filesystem::path& startDir, const RecoverySlot& slot);

// Restores the copy when it reads whole, as a load is checked: a copy with a line refused or
// missing, or in another format, leaves the Form untouched and is kept aside.
struct RecoveryRestore {
  bool restored = false;
  std::string message;  // why not (with where it was kept), for the user
};
RecoveryRestore restoreRecovery(calc::MainForm& m, const std::filesystem::path& startDir, const RecoveryCopy& c);

// Keeps a declined or damaged copy aside as "Kvoc/<kind> от 2026-12-13 17-05-02.dU" (a .dU file
// that "Загрузить" reads), so that it is never offered again. Returns that name, or "" when it
// could not be renamed (`why` then says so).
std::string keepRecoveryAside(const std::filesystem::path& startDir, const RecoveryCopy& c, std::string_view kind,
                              std::string* why = nullptr);
inline constexpr const char* kDeclinedCopy = "Несохраненные данные";
inline constexpr const char* kDamagedCopy = "Поврежденная копия";

}  // namespace tarikon::io
