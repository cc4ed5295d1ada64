/*
 * Wires a Form to its recalculation cycle under one decimal separator, installs and replays the
 * state rules, and copies the state of both parts, plus the kept line, from another main form.
 */
#include "calc/main_form.h"

#include "form/rules.h"

namespace tarikon::calc {

MainForm::MainForm(Timer& timer, char decimalSeparator)
    : recalc_(form_, timer, text::NumberReader{decimalSeparator, nullptr}) {
  form_.setDecimalSeparator(decimalSeparator);
  form::installStateRules(form_);
  form::replayRules(form_);
}

void MainForm::copyStateFrom(const MainForm& other) {
  form_.copyStateFrom(other.form_);
  recalc_.copyStateFrom(other.recalc_);
  keptLine = other.keptLine;
}

// ClearInputs: calc/clear_inputs.cpp.

}  // namespace tarikon::calc
