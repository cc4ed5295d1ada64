#pragma once
// What validation reads the Form through: a field's text as a number (ChisloIzStroki, a
// formula when the text is not a plain number), selector indices, check boxes and whether a
// control is shown; failures raise their numbered messages.
#include <string>
#include <string_view>

#include "calc/messages.h"
#include "form/form.h"
#include "text/number_reader.h"

namespace tarikon::calc {

class FieldReader {
 public:
  FieldReader(form::Form& form, const text::NumberReader& reader, Messages& messages)
      : form_(form), reader_(reader), messages_(messages) {}

  // ChisloIzStroki: an empty text is 0; an unreadable one is 0 and raises message `msg`
  // (when msg > 0).
  double read(std::string_view text, int msg) {
    if (auto v = reader_.read(text)) return *v;
    if (msg > 0) raise(msg);
    return 0.0;
  }
  double number(std::string_view control, int msg) {
    last_ = control;
    return read(form_.text(control), msg);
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

  // The decimal separator of numbers written back into inputs.
  char sep() const { return reader_.sep; }

  // Validation writes some derived values back into inputs (mid-range values, remainders).
  form::Form& form() { return form_; }

 private:
  form::Form& form_;
  const text::NumberReader& reader_;
  Messages& messages_;
  std::string last_;  // the input read last
};

}  // namespace tarikon::calc
