#include "calc/main_form.h"

#include "form/rules.h"

namespace tarikon::calc {

MainForm::MainForm(Timer& timer, char decimalSeparator)
    : recalc_(form_, timer, text::NumberReader{decimalSeparator, nullptr}) {
  form::installStateRules(form_);
  form::replayRules(form_);
}

void MainForm::ClearInputs() {
  recalc_.ready = false;
  for (const auto& c : form_.controls()) {
    if (c->def->keep || !form::isInput(c->kind())) continue;
    form_.applyDefaultValue(*c);
  }
  form_.setIndex("KTPed", form_.index("PizbEd"));
  form::replayRules(form_);
  recalc_.ready = true;
  recalc_.ProverkaSoob();
  recalc_.restartTimer();
}

}  // namespace tarikon::calc
