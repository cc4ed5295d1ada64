#pragma once
// Undo and redo of every change of the inputs: each user edit of a control (with what its state
// rules changed) is one step, a change made by code as a whole (a load, a clearing) is one step,
// and typing on in the same field extends the step of that field until another control is edited
// or the window seals the step (the field lost the focus). A step keeps the copy of the Form
// before it; undoing one keeps the copy after it for redo. A whole change also keeps what its
// owner says it replaced besides the inputs (the window's document: file name, saved state), so
// that taking it back or bringing it again puts that back too.
#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "form/snapshot.h"

namespace tarikon::form {

class EditHistory {
 public:
  // Listens to the Form's user edits (one history per Form); at most `limit` steps are kept.
  explicit EditHistory(Form& f, std::size_t limit = 200);
  ~EditHistory();
  EditHistory(const EditHistory&) = delete;
  EditHistory& operator=(const EditHistory&) = delete;

  // Runs `change` (code that replaces inputs: a load, a clearing) as one step named `what`
  // ("загрузка файла"); the user edits it makes belong to it. No step when nothing changed
  // (false).
  bool record(std::string what, const std::function<void()>& change);
  // What a whole change replaces besides the inputs: taken (takeBeside) before the change and
  // after it, put back (putBeside) when its step is taken back or brought again. A user edit
  // keeps nothing beside.
  std::function<std::any()> takeBeside;
  std::function<void(const std::any&)> putBeside;
  // Takes what lies beside the inputs again as the last step's "after" (the owner finished the
  // change after record(): e.g. named the loaded document).
  void retakeBeside();
  // Lets the owner amend what every step keeps beside (a save changes what a file holds).
  void forEachBeside(const std::function<void(std::any&)>& amend);
  // Ends the step being typed: the next edit of the same field is a step of its own.
  void seal() { open_ = false; }

  bool canUndo() const { return !undo_.empty(); }
  bool canRedo() const { return !redo_.empty(); }
  // What the next undo or redo takes back or brings again ("" when there is nothing).
  std::string undoName() const;
  std::string redoName() const;
  // Puts the Form back as it was before (after) the step; the change sink is told (the
  // recalculation restarts) and the Form counts a user edit. False when there was nothing.
  bool undo();
  bool redo();
  // Forgets every step (the work was replaced by something that cannot be taken back).
  void clear();

  // A number for the point of the history the Form stands at: equal numbers, equal inputs (a
  // document saved at one state is unsaved at any other and saved again when undo returns).
  std::uint64_t state() const { return state_; }

  // Told after every change of the history (a step added or grown, an undo, a redo, a clear).
  std::function<void()> onChange;

 private:
  struct Step {
    std::string what;     // a whole change's name, or "" for a user edit of `control`
    std::string control;  // the control a user edit changed
    Snapshot other;       // the Form before the step (undo list) or after it (redo list)
    std::uint64_t before = 0, after = 0;  // the states on either side
    std::any besideBefore, besideAfter;   // a whole change's: what lies beside the inputs
  };
  void editBegins(std::string_view control);
  void editEnds(std::string_view control);
  std::string nameOf(const Step& s) const;
  void restore(const Snapshot& s, const std::string& control);
  void push(Step s);
  // Takes the last step of `from` back (undo) or brings it again (redo) and hands it to `to`.
  bool step(std::vector<Step>& from, std::vector<Step>& to, bool back);
  std::any beside() const { return takeBeside ? takeBeside() : std::any(); }
  void changed() const {
    if (onChange) onChange();
  }

  Form& form_;
  std::size_t limit_;
  std::vector<Step> undo_, redo_;
  std::uint64_t state_ = 0;
  std::uint64_t nextState_ = 1;
  int depth_ = 0;          // nested edits and whole changes: only the outermost is a step
  bool open_ = false;      // the last step may still grow (typing in its field)
  Snapshot pending_;       // the Form before the edit under way
  std::uint64_t editsBefore_ = 0;
};

}  // namespace tarikon::form
