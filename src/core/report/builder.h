#pragma once
// Inside the report text: the reader of the inputs and the shorthands the report is written in.
#include <string>
#include <string_view>

#include "form/form.h"
#include "form/rules/condition_flags.h"
#include "report/report_text.h"
#include "report/text_layout.h"

namespace tarikon::report::detail {

// The addition phrase of an addition-mode list ("геометрически сложить", "арифметически сложить").
std::string_view additionPhrase(int index);

// The controls of an instrument's basic and additional error.
struct ErrorPair {
  std::string_view e0, e1, e2;  // the three label beginnings
  std::string_view kind, error, unit;               // K, S, U (U a control, or a literal unit)
  std::string_view addKind, addition, addError, addUnit;  // DK, A, D, DU
};

class Builder {
 public:
  Builder(const form::Form& f, const PassFigures& figures, char sep)
      : f(f), fig(figures), sep(sep), usl(form::conditionFlags(f)) {}

  const form::Form& f;
  const PassFigures& fig;
  const char sep;
  const form::ConditionFlags usl;  // the condition-constant flags UslPostGaz … UslPostRst
  ReportText out;

  // The visible text of a control: an edit's text, a list's shown item, a check box's caption.
  std::string shown(std::string_view name) const;
  const std::string& txt(std::string_view name) const { return f.text(name); }
  int idx(std::string_view name) const { return f.index(name); }
  bool chk(std::string_view name) const { return f.checked(name); }
  // A literal unit ("%") or the shown text of a unit control.
  std::string unitOf(std::string_view unitOrControl) const;

  void L(int mode, std::string_view label, std::string_view value = {}, std::string_view unit = {}) {
    out.DobavStroku(mode == 1 ? LineMode::Computed : LineMode::Plain, label, value, unit);
  }
  void blank() { out.blank(); }
  std::string range(std::string_view a, std::string_view b) const { return "от " + txt(a) + " до " + txt(b); }
  // The head of an instrument: written only with a type unless `always`; the number only beside a type.
  void head(std::string_view base, std::string_view type, std::string_view number, bool always = false);
  // The text of an error field as the report prints it: a number as typed, a formula (the part
  // before "=") followed by " = " and its value at the working point.
  std::string errorValue(std::string_view name) const;
  // An instrument has no additional error when the edit is empty or holds exactly "0".
  bool noAdditional(std::string_view edit) const { return txt(edit).empty() || txt(edit) == "0"; }
  void pair(const ErrorPair& p);
  // The conversion channel of the computing device with suffix x and quantity q.
  void channel(std::string_view x, std::string_view q);
  // The status of a condition-constant quantity: corrected every …, or not corrected.
  std::string status(std::string_view mode, std::string_view interval, bool singular) const;

  // The steps of the report, in their order.
  void kindAndMedium();
  void mainResult();  // the relative error (or uncertainty) of the volume and its level, first page
  void gasProperties();
  void flowConditions();
  void ambient();
  void computingDevice();
  void flowInstruments();
  void pressureInstruments();
  void atmosphericInstrument();
  void temperatureInstruments();
  void densityInstruments();
  void constantQuantities();
  void volume();
};

}  // namespace tarikon::report::detail
