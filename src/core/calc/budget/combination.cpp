// Volume at standard conditions, the combination of the channel components.
#include "calc/budget/budget.h"

namespace tarikon::calc::budget {

StepResult combine(const PassValues&, const Components&, Totals&) { return {}; }

std::vector<std::string> volumeLines(const PassValues&, const Totals&) { return {}; }

}  // namespace tarikon::calc::budget
