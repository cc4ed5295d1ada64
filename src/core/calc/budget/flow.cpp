// Flow channel: the flow rate of the pass and the flowmeter's component.
#include <cmath>

#include "calc/budget/budget.h"

namespace tarikon::calc::budget {

double flowRate(const PassValues& pv, bool volumeGiven, double previousQ) {
  if (!volumeGiven) return pv.Qmax;
  return std::fabs(pv.tau) > 1e-5 ? pv.V / pv.tau : previousQ;
}

StepResult flowComponent(const Context&, double) { return {}; }

}  // namespace tarikon::calc::budget
