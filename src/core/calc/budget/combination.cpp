// Volume at standard conditions, the combination of the channel components.
#include "calc/budget/budget.h"

namespace tarikon::calc::budget {

StepResult combine(const Context&, const Components&, Totals&) { return {}; }

std::vector<std::string> volumeLines(const Context&, const Totals&) { return {}; }

}  // namespace tarikon::calc::budget
