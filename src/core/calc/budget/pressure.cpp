// Pressure and atmospheric-pressure channels.
#include "calc/budget/budget.h"

namespace tarikon::calc::budget {

StepResult pressureComponent(const Context&, double, double) { return {}; }

}  // namespace tarikon::calc::budget
