#pragma once
// The stated-error inputs of a metering point that a design may change: every error field
// (instrument errors, converters, computing-device channels, errors of condition-constant values
// and of gas parameters), the tolerance of a resistance thermometer and the possible deviations of
// condition-constant values between corrections; each named as the window, `diff` and F1 name an
// input (form::fieldNames) and with the unit the window shows.
#include <string>
#include <vector>

#include "form/form.h"

namespace tarikon::design {

struct DesignInput {
  std::string name;     // the control
  std::string caption;  // "Средства измерений › Расходомер (счетчик) › Дополнительная погрешность, %"
  std::string unit;     // "%", "°C", "мА", …
  bool instrument = true;  // an instrument's stated error (scaled by the common factor)
};

// The unit the window shows beside the input `name` ("" when it has none).
std::string fieldUnit(const form::Form& f, std::string_view name);

// The candidates that are shown and enabled in the Form, in the window's order.
std::vector<DesignInput> shownDesignInputs(const form::Form& f);

}  // namespace tarikon::design
