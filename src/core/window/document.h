#pragma once
// The main window's work as a document: the file it was last saved to or loaded from, whether
// there are changes not yet saved there, the window title that says so, the question asked
// before the work is replaced, and the list of recent files.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tarikon::window {

inline constexpr const char* kProductName = "Тарикон";
inline constexpr const char* kUntitled = "без имени";

class Document {
 public:
  // The file ("" before the first save) and the Form's count of user edits at that moment.
  const std::string& file() const { return file_; }
  // Saved to or loaded from `file` when the Form had counted `edits` user edits.
  void savedAs(std::string file, std::uint64_t edits);
  // Nothing to save: the inputs are new (cleared) or as the last start left them.
  void reset(std::uint64_t edits, std::string file = {});
  // `file` now holds the inputs of `edits` (it was just saved): a document of that file kept
  // elsewhere (the edit history's) says so too.
  void fileNowHolds(const std::string& file, std::uint64_t edits) {
    if (file == file_) savedAs(file, edits);
  }
  // Changes that were not saved when the program was last closed: the work stays unsaved.
  void markUnsaved() { unsavedAtStart_ = true; }
  bool unsaved(std::uint64_t edits) const { return unsavedAtStart_ || edits != savedEdits_; }

  // "Узел 1.dU", or "без имени" before the first save.
  std::string displayName() const;
  // "Тарикон — Узел 1.dU*": the file's name and a "*" while changes are not saved.
  std::string title(std::uint64_t edits) const;
  // "Сохранить изменения в «Узел 1.dU»?"
  std::string saveQuestion() const;

 private:
  std::string file_;
  std::uint64_t savedEdits_ = 0;
  bool unsavedAtStart_ = false;
};

// The answer to the save question, and whether the operation that asked may go on.
enum class SaveAnswer { Save, DontSave, Cancel };
// savedOk: when the answer was "Сохранить", whether the save succeeded (a failed or cancelled
// save keeps the work, so the operation stops).
bool mayProceed(SaveAnswer answer, bool savedOk);

// The recent files: the newest first, each once, at most kRecentFiles.
inline constexpr std::size_t kRecentFiles = 8;
void rememberFile(std::vector<std::string>& recent, const std::string& file);
void forgetFile(std::vector<std::string>& recent, const std::string& file);
// A menu item's text: "1 Узел 1.dU  (/home/a/узлы)".
std::string recentItemText(std::size_t position, const std::string& file);

}  // namespace tarikon::window
