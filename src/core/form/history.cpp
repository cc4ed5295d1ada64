/*
 * Records undo and redo steps for one Form by listening to its edit begin and end notices, and by
 * wrapping whole changes in record(). At the outermost begin it snapshots the Form. At the
 * matching end it pushes a step holding that snapshot, or stretches the open typed step of the
 * same field. undo and redo move a step between the two lists and trade its snapshot for the
 * current one, so the step can later go the other way. depth_ ties this together: edits nested in
 * a record or a restore never make steps of their own.
 */
#include "form/history.h"

#include "form/field_names.h"

namespace tarikon::form {

namespace {

// Typing goes on in these: one step per field until another control is edited.
bool typed(Kind k) { return k == Kind::NumberField || k == Kind::ErrorField || k == Kind::TextField || k == Kind::Grid; }

// Whether the Form holds the values of the copy (the view state follows the values).
bool sameValues(const Snapshot& s, const Form& f) {
  // Only value fields are compared. A saved control the Form no longer has is skipped, so a
  // snapshot with no controls counts as equal.
  for (const Control& saved : s.controls) {
    const Control* c = f.find(saved.name());
    if (!c) continue;
    if (c->text != saved.text || c->index != saved.index || c->checked != saved.checked ||
        c->grid.cells != saved.grid.cells)
      return false;
  }
  return true;
}

}  // namespace

// A limit of 0 becomes 1, so push always keeps at least the newest step. The listener captures
// this, which is why the destructor clears it.
EditHistory::EditHistory(Form& f, std::size_t limit) : form_(f), limit_(limit == 0 ? 1 : limit) {
  form_.setEditListener([this](std::string_view control, bool begins) {
    if (begins) editBegins(control);
    else editEnds(control);
  });
}

EditHistory::~EditHistory() { form_.setEditListener(nullptr); }

void EditHistory::editBegins(std::string_view) {
  // Only the outermost begin takes the snapshot and the edit count; nested begins only deepen the
  // count.
  if (depth_++ > 0) return;
  pending_ = takeSnapshot(form_);
  editsBefore_ = form_.userEdits();
}

void EditHistory::editEnds(std::string_view control) {
  if (--depth_ > 0) return;
  // The value was already so, or the state rules put it back: nothing to take back.
  if (form_.userEdits() == editsBefore_ || sameValues(pending_, form_)) return;
  // An unknown control can still make a step, but that step never grows.
  const Control* c = form_.find(control);
  const bool grows = c != nullptr && typed(c->kind());
  // Growing keeps the step's first snapshot and its before number and gives it only a new after
  // number, so one undo takes back all the typing. An empty what keeps a whole change from ever
  // growing.
  if (open_ && grows && !undo_.empty() && undo_.back().what.empty() && undo_.back().control == control) {
    // Typing on in the same field: the step now ends here.
    state_ = nextState_++;
    undo_.back().after = state_;
    redo_.clear();
    changed();
    return;
  }
  push({.what = {}, .control = std::string(control), .other = std::move(pending_)});
  open_ = grows;
}

void EditHistory::push(Step s) {
  s.before = state_;
  state_ = nextState_++;
  s.after = state_;
  undo_.push_back(std::move(s));
  // Past the limit the oldest step goes: with limit 200, the 201st push erases the first.
  if (undo_.size() > limit_) undo_.erase(undo_.begin());
  redo_.clear();
  changed();
}

bool EditHistory::record(std::string what, const std::function<void()>& change) {
  // Inside an edit or another record the change only runs; the outer step takes it in, and no step
  // is reported.
  if (depth_ > 0) {
    change();
    return false;
  }
  open_ = false;
  Snapshot before = takeSnapshot(form_);
  std::any besideBefore = beside();
  // finish runs on return and on a throw alike, so depth_ always comes back down, and a failing
  // change that altered values still leaves its step.
  const auto finish = [&] {
    --depth_;
    if (sameValues(before, form_)) return false;
    push({.what = std::move(what), .control = {}, .other = std::move(before), .besideBefore = std::move(besideBefore),
          .besideAfter = beside()});
    return true;
  };
  ++depth_;
  try {
    change();
  } catch (...) {
    finish();
    throw;
  }
  return finish();
}

void EditHistory::retakeBeside() {
  if (!undo_.empty() && !undo_.back().what.empty()) undo_.back().besideAfter = beside();
}

void EditHistory::forEachBeside(const std::function<void(std::any&)>& amend) {
  for (std::vector<Step>* list : {&undo_, &redo_})
    for (Step& s : *list) {
      if (s.besideBefore.has_value()) amend(s.besideBefore);
      if (s.besideAfter.has_value()) amend(s.besideAfter);
    }
}

std::string EditHistory::nameOf(const Step& s) const {
  if (!s.what.empty()) return s.what;
  const Control* c = form_.find(s.control);
  if (!c) return "правку";
  const FieldName n = fieldNames(form_)[c->position];
  const std::string& caption = !n.caption.empty() ? n.caption : !n.group.empty() ? n.group : s.control;
  // A grid's edit names its cell: the row's component and the column's heading.
  if (c->kind() == Kind::Grid && c->position < s.other.controls.size()) {
    const Grid& now = c->grid;
    const Grid& other = s.other.controls[c->position].grid;
    // Header row and column are skipped, and the first differing cell names the step. Its row
    // label and column heading are joined by ", ".
    if (other.cells.size() == now.cells.size())
      for (int row = 1; row < now.rows; ++row)
        for (int col = 1; col < now.cols; ++col)
          if (other.at(col, row) != now.at(col, row)) {
            std::string cell = now.at(0, row);
            if (const std::string& head = now.at(col, 0); !head.empty()) cell += (cell.empty() ? "" : ", ") + head;
            return "правку «" + caption + (cell.empty() ? "" : kNameSeparator + cell) + "»";
          }
  }
  return "правку «" + caption + "»";
}

std::string EditHistory::undoName() const { return undo_.empty() ? std::string() : nameOf(undo_.back()); }
std::string EditHistory::redoName() const { return redo_.empty() ? std::string() : nameOf(redo_.back()); }

void EditHistory::restore(const Snapshot& s, const std::string& control) {
  // Raising depth_ keeps the Form's own edit notices during the restore from starting a step.
  // depth_ comes back down before the user change is counted.
  ++depth_;
  try {
    restoreSnapshot(form_, s);
  } catch (...) {
    --depth_;
    throw;
  }
  --depth_;
  form_.countUserChange(control);
}

bool EditHistory::step(std::vector<Step>& from, std::vector<Step>& to, bool back) {
  if (from.empty()) return false;
  open_ = false;
  Step s = std::move(from.back());
  from.pop_back();
  Snapshot now = takeSnapshot(form_);
  // undo returns to the step's before number and redo to its after number, so state() matches the
  // number the inputs had there.
  state_ = back ? s.before : s.after;
  restore(s.other, s.control);
  const std::any& besideThen = back ? s.besideBefore : s.besideAfter;
  if (besideThen.has_value() && putBeside) putBeside(besideThen);
  // The snapshot taken before the restore becomes the step's other side, which lets redo undo the
  // undo.
  s.other = std::move(now);  // the other side of the step, for the way back
  to.push_back(std::move(s));
  changed();
  return true;
}

bool EditHistory::undo() { return step(undo_, redo_, true); }
bool EditHistory::redo() { return step(redo_, undo_, false); }

void EditHistory::clear() {
  undo_.clear();
  redo_.clear();
  open_ = false;
  changed();
}

}  // namespace tarikon::form
