// Density channels of the density conversion, at working and at standard conditions.
#include "calc/budget/budget.h"

namespace tarikon::calc::budget {

StepResult workingDensityComponent(const Context&, double) { return {}; }

StepResult standardDensityComponent(const Context&, double) { return {}; }

}  // namespace tarikon::calc::budget
