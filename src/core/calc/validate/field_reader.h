#pragma once
// What validation reads the Form through: a field's text as a number (ChisloIzStroki, a
// formula when the text is not a plain number), selector indices, check boxes and whether a
// control is shown; failures raise their numbered messages.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "calc/messages.h"
#include "form/form.h"
#include "formula/evaluator.h"
#include "text/number_reader.h"

namespace tarikon::calc {

class FieldReader {
 public:
  FieldReader(form::Form& form, const text::NumberReader& reader, Messages& messages)
      : form_(form), reader_(reader), messages_(messages) {}

  // ChisloIzStroki: an empty text is 0; an unreadable one is 0 and raises message `msg`
  // (when msg > 0). A formula naming a quantity without a value also raises the message that
  // names it.
  double read(std::string_view text, int msg) {
    const text::Reading r = reader_.readDetailed(text);
    if (r.ok()) return r.value;
    if (!r.variable.empty()) undefinedVariable(r.variable);
    if (msg > 0) raise(msg);
    return 0.0;
  }
  double number(std::string_view control, int msg) {
    last_ = control;
    fieldsRead_.emplace_back(control);
    return read(form_.text(control), msg);
  }
  // A value the pass wrote into an input (a mid-range value) counts as read from it.
  void noteWritten(std::string_view control) { fieldsRead_.emplace_back(control); }
  // The inputs read as numbers so far, sorted, without repetitions.
  std::vector<std::string> fieldsRead() const {
    std::vector<std::string> v = fieldsRead_;
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
  }
  // A composition-grid cell: a plain number only.
  std::optional<double> cell(std::string_view grid, int col, int row) {
    last_ = grid;
    return reader_.readCell(form_.cell(grid, col, row));
  }

  int index(std::string_view control) const { return form_.index(control); }
  bool checked(std::string_view control) const { return form_.checked(control); }
  const form::Control& at(std::string_view control) const { return form_.at(control); }
  const form::Control* find(std::string_view control) const { return form_.find(control); }
  // The text a list shows (its item at the selected index), empty when nothing is selected.
  const std::string& shownItem(std::string_view list) const { return form_.shownItem(list); }

  // A message raised is taken to be about the input read last, so that the window can lead
  // the user to it.
  void raise(int msg) {
    messages_.raise(msg);
    if (!last_.empty()) messages_.noteField(msg, last_);
  }
  void raise(int msg, std::string suffix) {
    raise(msg);
    messages_.setSuffix(msg, std::move(suffix));
  }
  bool raised(int msg) const { return messages_.raised(msg); }
  // Suffixes that the pass itself builds (lists of names) are set without raising.
  const std::string& suffix(int msg) const { return messages_.suffix(msg); }
  void setSuffix(int msg, std::string suffix) { messages_.setSuffix(msg, std::move(suffix)); }
  // The suffixes the state rules keep in the Form become those of the messages.
  void takeRuleSuffixes() {
    for (const auto& [msg, suffix] : form_.suffixes()) messages_.setSuffix(msg, suffix);
  }

  // Message 232 names each variable without a value once, in the order the formulas named them.
  void undefinedVariable(std::string_view name) {
    formula::Result r;
    r.code = formula::kUndefinedVariable;
    r.variable = name;
    std::string text = formula::errorText(r);
    if (raised(msg::kUndefinedVariable)) {
      const std::string& now = messages_.suffix(msg::kUndefinedVariable);
      if (now.find(text) != std::string::npos) return;
      text = now + ". " + text;
    }
    raise(msg::kUndefinedVariable, std::move(text));
  }

  // The decimal separator of numbers written back into inputs.
  char sep() const { return reader_.sep; }

  // Validation writes some derived values back into inputs (mid-range values, remainders).
  form::Form& form() { return form_; }

 private:
  form::Form& form_;
  const text::NumberReader& reader_;
  Messages& messages_;
  std::string last_;  // the input read last
  std::vector<std::string> fieldsRead_;
};

}  // namespace tarikon::calc
