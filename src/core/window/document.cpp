/*
 * Tracks a document's file and the Form's edit count at its last save or load. unsaved compares
 * the current count with that count, so title and saveQuestion need no further state. The free
 * functions decide whether an operation may go on after the save question and keep the recent-file
 * list.
 */
#include "window/document.h"

#include <algorithm>

namespace tarikon::window {

void Document::savedAs(std::string file, std::uint64_t edits) {
  file_ = std::move(file);
  savedEdits_ = edits;
  // A save or load clears what markUnsaved set.
  unsavedAtStart_ = false;
}

// reset is savedAs with an empty file by default, so the current edit count becomes the new
// baseline.
void Document::reset(std::uint64_t edits, std::string file) { savedAs(std::move(file), edits); }

std::string Document::displayName() const {
  if (file_.empty()) return kUntitled;
  return std::filesystem::path(file_).filename().string();
}

std::string Document::title(std::uint64_t edits) const {
  return std::string(kProductName) + " — " + displayName() + (unsaved(edits) ? "*" : "");
}

std::string Document::saveQuestion() const { return "Сохранить изменения в «" + displayName() + "»?"; }

bool mayProceed(SaveAnswer answer, bool savedOk) {
  switch (answer) {
    case SaveAnswer::Save: return savedOk;
    case SaveAnswer::DontSave: return true;
    case SaveAnswer::Cancel: return false;
  }
  // Reached only for a value outside the enum.
  return false;
}

void rememberFile(std::vector<std::string>& recent, const std::string& file) {
  if (file.empty()) return;
  // Removing the file first keeps each file once: reopening "a" in ["b", "a"] gives ["a", "b"].
  forgetFile(recent, file);
  recent.insert(recent.begin(), file);
  // Only the oldest entries beyond kRecentFiles are dropped.
  if (recent.size() > kRecentFiles) recent.resize(kRecentFiles);
}

void forgetFile(std::vector<std::string>& recent, const std::string& file) {
  recent.erase(std::remove(recent.begin(), recent.end(), file), recent.end());
}

std::string recentItemText(std::size_t position, const std::string& file) {
  const std::filesystem::path p(file);
  // A bare file name has an empty parent, so no folder is shown in parentheses.
  std::string folder = p.parent_path().string();
  return std::to_string(position) + " " + p.filename().string() + (folder.empty() ? "" : "  (" + folder + ")");
}

}  // namespace tarikon::window
