#pragma once
// The allowed errors of a metering point: for each stated-error input that enters its budget, the
// largest value of the same kind and unit with which the point still meets a target in every
// control-point cell tested and at the working flow, all other inputs held. Found by bisection over
// the recalculation pass itself (a MainForm driven like tarikon-calc run): the written result
// decides, as the requirement test of the table does.
#include <functional>
#include <string>
#include <vector>

#include "calc/main_form.h"
#include "design/inputs.h"
#include "design/target.h"

namespace tarikon::design {

struct AllowedInput {
  DesignInput input;
  std::string text;  // the field's text
  double current = 0;
  enum class Status {
    Allowed,      // `allowed` is the answer
    NoLimit,      // the target is met up to `allowed` (the search went no further)
    Unreachable,  // not met even with the input at 0: `exceeding` says what is left
    NotMonotone,  // the result is not monotone in the input: no single limit
    Formula,      // the field holds a formula: not searched
  };
  Status status = Status::Allowed;
  double allowed = 0;  // in the input's unit, 3 significant digits, rounded down
  double margin = 0;   // allowed / current (0 when current is 0)
  std::vector<std::string> exceeding;
};

struct AllowedErrors {
  Target target;
  std::string targetName;
  bool computed = false;
  std::string failure;       // why nothing was computed ("" when computed)
  bool metNow = false;       // the point as it is meets the target
  std::vector<AllowedInput> inputs;
  AllowedInput common;       // "все средства измерений вместе": a factor on every instrument error
  int passes = 0;            // recalculation passes run
  bool cancelled = false;
};

struct AllowedOptions {
  std::function<bool()> cancel;  // asked between passes
  // The search stops "no limit" at this many times the current value (or at `ceiling` for an
  // input that is 0), in the input's unit.
  double reach = 1000;
  double ceiling = 100;
};

// The allowed errors for `target` of the point held by `trial`, whose pass is up to date with its
// Form. The trial's fields are set back as they were when it returns (its last pass is of the
// point as it was).
AllowedErrors allowedErrors(calc::MainForm& trial, const Target& target, const AllowedOptions& options = {});

// The caption of the common-factor row.
inline constexpr std::string_view kAllTogether = "все средства измерений вместе";

// The allowed value as a table shows it ("0,42", "без ограничения до 100", "не достигается даже при
// 0", …), the margin ("1,85", or "" where there is none) and the current value (the text of a
// formula).
std::string allowedText(const AllowedInput& a, char sep);
std::string marginText(const AllowedInput& a, char sep);
std::string currentText(const AllowedInput& a, char sep);
// Whether the row has a value that can be put into its field (or fields).
bool applicable(const AllowedInput& a);

// A value rounded down to 3 significant digits, and the step of that digit.
double floorSignificant3(double v);
double significantStep3(double v);

}  // namespace tarikon::design
