// Computing device: the component of the measuring complex, controller, flow computer or volume corrector.
#include "calc/budget/budget.h"

namespace tarikon::calc::budget {

StepResult deviceComponent(const Context&, double) { return {}; }

}  // namespace tarikon::calc::budget
