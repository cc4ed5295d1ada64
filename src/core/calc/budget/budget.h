#pragma once
// The budget steps of the calculation phase, one file per channel. Each step is a function
// of the pass values: it returns its error component (relative, %) and the result lines it
// writes; the calculation phase appends the lines while it writes (not during the control
// points, where the same steps run again at other conditions).
#include <array>
#include <string>
#include <vector>

#include "calc/budget/error_model.h"
#include "calc/pass_values.h"
#include "calc/totals.h"
#include "form/selector_values.h"

namespace tarikon::calc::budget {

// What every step reads besides its own quantity: the pass values, the calculation mode
// (the wording of the lines and the halving of written values), the decimal separator of
// written numbers, and whether lines are written (not during the control points).
struct Context {
  const PassValues& pv;
  form::Raschet mode = form::Raschet::Errors;
  char sep = ',';
  bool writeLines = true;
  // The sources of a step are recorded at the working point, where its lines are written.
  SourceRecorder recorder(Sources& into) const { return SourceRecorder(writeLines ? &into : nullptr); }
};

// The budget lines of the channel with their values and parts (error_model.h).
struct StepResult : WrittenLines {
  double component = 0;  // relative error (or uncertainty) of the channel, %
  Sources sources;       // its independent sources (at the working point only)
};

// The components of one evaluation of the budget.
struct Components {
  double device = 0;           // computing device
  double flow = 0;             // flowmeter or meter
  double temperature = 0;      // temperature channel
  double pressure = 0;         // pressure and atmospheric-pressure channels
  double workingDensity = 0;   // density at working conditions
  double standardDensity = 0;  // density at standard conditions
  // What the combination needs besides the components: the conversion and, for pTZ, the
  // compressibility coefficient K = Z/Zc, the influence coefficients of temperature and pressure
  // on it and the compressibility term δK (%) of the method at the same condition.
  form::TipPer conversion = form::TipPer::T;
  double K = 0, thetaT = 0, thetaP = 0, dK = 0;
};

// Flow rate of the pass (flow.cpp): V / τ when the volume is given (the previous flow rate
// stays for τ ≤ 1e-5 h), otherwise the flowmeter's upper limit.
double flowRate(const PassValues& pv, bool volumeGiven, double previousQ);

StepResult deviceComponent(const Context& cx, double Q);                  // device.cpp
StepResult flowComponent(const Context& cx, double Q);                    // flow.cpp
StepResult temperatureComponent(const Context& cx, double t);             // temperature.cpp
// The pressure channels with their side results for the report and the gas properties:
// δP, δPб and δPабс (%), Pабс = P + Pб (Pa) and the lines.
struct PressureResult : WrittenLines {
  double dP = 0, dPbar = 0, dPabs = 0, Pabs = 0;
  Sources pressureSources, atmosphericSources;  // of P and of Pб (at the working point only)
};
PressureResult pressureChannels(const Context& cx, double P, double Pbar);  // pressure.cpp
StepResult workingDensityComponent(const Context& cx, double rho);        // density.cpp
StepResult standardDensityComponent(const Context& cx, double rhoc);      // density.cpp
// The combination into the volume at standard conditions and its lines (combination.cpp):
// δqc and δVc into the totals, and the summary line while the volume is given (V > 0).
StepResult combine(const Context& cx, const Components& c, Totals& totals);
// The terms the relative error of the flow rate at standard conditions adds geometrically,
// each a component with its influence coefficient, in the order of the sum.
enum class TermKind { Device, Flow, Compressibility, Temperature, Pressure, WorkingDensity, StandardDensity, Time };
struct CombinedTerm {
  TermKind kind = TermKind::Device;
  double coefficient = 1;
  double value = 0;  // %
};
struct CombinedTerms {
  std::array<CombinedTerm, 5> terms{};
  int n = 0;
};
CombinedTerms combinedTerms(const PassValues& pv, const Components& c);
// Whether the computing device's error covers the direct effect of temperature and pressure on
// the volume (a measuring complex, or pIK5 with pIK8), so that they count only through K.
bool directEffectCovered(const DeviceValues& d);
// The relative error of the flow rate at standard conditions, %, alone: the root of the sum of
// the squared terms.
double flowAtStandardError(const PassValues& pv, const Components& c);
// The volume at standard conditions of the operating volume V, m³, at t (°C), the absolute
// pressure Pабс (Pa) or the two densities, by the conversion.
double volumeAtStandard(const PassValues& pv, const Components& c);
// The line of the volume at standard conditions (totals.Vc), while the volume is given.
std::vector<ResultLine> volumeLines(const Context& cx, const Totals& totals);

}  // namespace tarikon::calc::budget
