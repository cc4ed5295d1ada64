// Temperature channel.
#include "calc/budget/budget.h"

namespace tarikon::calc::budget {

StepResult temperatureComponent(const Context&, double) { return {}; }

}  // namespace tarikon::calc::budget
