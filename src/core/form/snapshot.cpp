/*
 * Copies each control of a Form and its message suffixes into a Snapshot, and later writes them
 * back by control name. Restoring sets loading for its whole run, then puts back the earlier
 * loading state rather than clearing it, and skips saved controls the Form no longer finds.
 */
#include "form/snapshot.h"

namespace tarikon::form {

Snapshot takeSnapshot(const Form& f) {
  Snapshot s;
  s.controls.reserve(f.controls().size());
  for (const auto& c : f.controls()) s.controls.push_back(*c);
  s.suffixes = f.suffixes();
  return s;
}

void restoreSnapshot(Form& f, const Snapshot& s) {
  const bool wasLoading = f.loading();
  f.setLoading(true);
  for (const Control& saved : s.controls) {
    Control* c = f.find(saved.name());
    if (!c) continue;
    const std::string& n = saved.name();
    // The items first: a list's index is only kept within its items.
    f.setItems(n, saved.items);
    f.setIndex(n, saved.index);
    f.setText(n, saved.text);
    f.setChecked(n, saved.checked);
    // Cells go back only when the grid still has the saved number of columns and rows; otherwise
    // the current cells stay as they are.
    if (c->grid.cols == saved.grid.cols && c->grid.rows == saved.grid.rows)
      for (int row = 0; row < saved.grid.rows; ++row)
        for (int col = 0; col < saved.grid.cols; ++col) f.setCell(n, col, row, saved.grid.at(col, row));
    f.setVisible(n, saved.visible);
    f.setEnabled(n, saved.enabled);
    f.setCaption(n, saved.caption);
    f.setHint(n, saved.hint);
  }
  for (const auto& [message, suffix] : s.suffixes) f.setSuffix(message, suffix);
  f.setLoading(wasLoading);
}

}  // namespace tarikon::form
