#pragma once
// The main window without its widgets: the Form with its state rules and the
// recalculation cycle wired together. The desktop program, tarikon-calc and the tests
// all drive a calculation through this object.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/recalc.h"
#include "form/form.h"

namespace tarikon::calc {

class MainForm {
 public:
  MainForm(Timer& timer, char decimalSeparator);
  MainForm(const MainForm&) = delete;
  MainForm& operator=(const MainForm&) = delete;

  form::Form& form() { return form_; }
  const form::Form& form() const { return form_; }
  Recalc& recalc() { return recalc_; }

  // Takes over the state of another main form of the same decimal separator: the Form's
  // values and view state, the cycle's state and the kept line. A batch keeps one cleared main
  // form and copies it before each file, which gives the same as a main form built and cleared
  // for that file, at a fraction of the cost.
  void copyStateFrom(const MainForm& other);

  // "Очистить окна ввода", step by step in the window's order: every input back to its
  // default, except those that clearing leaves alone; the state rules follow, one pass runs,
  // and the timer restarts.
  void ClearInputs();

  // Line 134 of the .dU file: a text the program keeps for the file only. A load keeps what it
  // read, every save writes it back; empty until a file has been loaded.
  std::string keptLine;

  // The window shows a page (clearing turns to "Параметры расчета" and to the flowmeter's
  // sub-page); without a window nothing happens.
  std::function<void(std::string_view page)> activatePage;

 private:
  form::Form form_;
  Recalc recalc_;
};

// The inputs ClearInputs sets, in its order (a name may recur), and those it leaves alone.
std::vector<std::string_view> clearedControls();
std::vector<std::string_view> untouchedByClearing();

}  // namespace tarikon::calc
