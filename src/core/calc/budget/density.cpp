// Density channels of the density conversion, at working and at standard conditions.
#include "calc/budget/budget.h"

namespace tarikon::calc::budget {

StepResult workingDensityComponent(const PassValues&, double) { return {}; }

StepResult standardDensityComponent(const PassValues&, double) { return {}; }

}  // namespace tarikon::calc::budget
