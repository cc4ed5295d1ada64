#pragma once
// The main window without its widgets: the Form with its state rules and the
// recalculation cycle wired together. The desktop program, tarikon-calc and the tests
// all drive a calculation through this object.
#include "calc/recalc.h"
#include "form/form.h"

namespace tarikon::calc {

class MainForm {
 public:
  MainForm(Timer& timer, char decimalSeparator);
  MainForm(const MainForm&) = delete;
  MainForm& operator=(const MainForm&) = delete;

  form::Form& form() { return form_; }
  Recalc& recalc() { return recalc_; }

  // "Очистить окна ввода": every input back to its default (those that clearing leaves alone
  // keep their values), the state rules follow, one pass runs, and the timer restarts.
  void ClearInputs();

 private:
  form::Form form_;
  Recalc recalc_;
};

}  // namespace tarikon::calc
