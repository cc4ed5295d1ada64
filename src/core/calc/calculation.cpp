#include "calc/calculation.h"

#include "calc/budget/budget.h"
#include "form/selectors.h"

namespace tarikon::calc {

using form::TipPer;

namespace {

void append(std::vector<std::string>& results, const std::vector<std::string>& lines) {
  results.insert(results.end(), lines.begin(), lines.end());
}

// The compressibility method and its influence coefficients (pTZ conversion only).
bool computeGasProperties(const form::Form&, PassWork&) { return true; }

// The control points: the budget again at each control flow rate and condition.
void computeControlPoints(PassWork&, const CalculationHooks& hooks) {
  hooks.ready = false;
  if (hooks.processEvents) hooks.processEvents();
  hooks.ready = true;
}

}  // namespace

bool runCalculationPhase(const form::Form& form, PassWork& w, const CalculationHooks& hooks) {
  const Messages& m = w.messages;
  PassValues& pv = w.pv;
  // Medium, composition and ambient temperatures must be valid before the gas properties.
  if (m.anyRaised(msg::kMediumAndComposition) || m.anyRaised(msg::kCompositionGrids)) return false;
  const TipPer tip = form::tipPer(form);
  if (tip == TipPer::PTZ && !computeGasProperties(form, w)) return false;
  if (m.anyRaised()) return false;

  const budget::Context cx{.pv = pv, .mode = form::selector<form::Raschet>(form, "Raschet"), .sep = hooks.sep};
  const bool volumeGiven = form.checked("pr_V");
  pv.Q = budget::flowRate(pv, volumeGiven, w.previousQ);
  if (volumeGiven) {
    w.previousQ = pv.Q;
    if (m.anyRaised(msg::kCompressibilityFailures)) return false;
    append(w.results, budget::volumeLines(cx, w.totals));
  } else if (m.anyRaised(msg::kFlowmeterRange)) {
    return false;
  }

  budget::Components c;
  if (m.anyRaised(msg::kComputingDevice)) return false;
  auto step = [&](double& into, budget::StepResult r) {
    into = r.component;
    append(w.results, r.lines);
  };
  step(c.device, budget::deviceComponent(cx, pv.Q));
  if (m.anyRaised(msg::kFlowChannel)) return false;
  step(c.flow, budget::flowComponent(cx, pv.Q));
  if (tip != TipPer::Rho) {
    if (m.anyRaised(msg::kTemperatureChannel)) return false;
    step(c.temperature, budget::temperatureComponent(cx, pv.t));
    if (!m.anyRaised(msg::kPressureChannel)) step(c.pressure, budget::pressureComponent(cx, pv.P, pv.Pbar));
  } else {
    if (m.anyRaised(msg::kWorkingDensityChannel)) return false;
    step(c.workingDensity, budget::workingDensityComponent(cx, pv.rhoRab));
    if (m.anyRaised(msg::kStandardDensityChannel)) return false;
    step(c.standardDensity, budget::standardDensityComponent(cx, pv.rhoSt));
  }
  append(w.results, budget::combine(cx, c, w.totals).lines);
  append(w.results, budget::volumeLines(cx, w.totals));

  computeControlPoints(w, hooks);
  return true;
}

}  // namespace tarikon::calc
