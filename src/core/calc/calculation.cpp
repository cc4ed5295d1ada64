/*
 * Runs the calculation of one pass over the values and set-up the validation read. For pTZ
 * conversion it first computes the gas properties at the working point, then derives the flow rate
 * and the standard volume, then runs the budget steps: device and flow, then either temperature
 * and pressure or the working and standard densities, each behind a test of the messages that
 * would make it meaningless. Each step sets its component in a shared budget::Components, appends
 * its lines to work.results and keeps its StepResult as a BudgetSource record with the offset of
 * its first line. After combining, any non-finite value stops the pass; otherwise the
 * control-point table and the analysis follow.
 */
#include "calc/calculation.h"

#include <cmath>

#include "calc/analysis.h"
#include "calc/budget/budget.h"
#include "calc/compressibility.h"
#include "calc/control_points.h"
#include "calc/pass_reading.h"

namespace tarikon::calc {

using form::TipPer;

namespace {

void append(std::vector<ResultLine>& results, const std::vector<ResultLine>& lines) {
  results.insert(results.end(), lines.begin(), lines.end());
}

// Returns false at the first NaN or infinite value; an empty list gives true.
bool finite(std::initializer_list<double> values) {
  for (double v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

// The compressibility method at the working point (pTZ conversion only): its failure raises
// its message; its lines are written and its properties kept for the report. δT and δPабс
// are those of the working point.
bool computeGasProperties(PassWork& w, const budget::Context& cx,
                          const CalculationHooks& hooks) {
  const PassValues& pv = w.pv;
  // The quiet context writes no lines: δT and δPабс are needed here only as numbers for the gas
  // state, and their lines are written later by the temperature and pressure steps.
  const budget::Context quiet{.pv = pv, .mode = cx.mode, .sep = cx.sep, .writeLines = false};
  const GasState s{.t = pv.t,
                   .P = pv.P,
                   .Pbar = pv.Pbar,
                   .dT = budget::temperatureComponent(quiet, pv.t).component,
                   .dPabs = budget::pressureChannels(quiet, pv.P, pv.Pbar).dPabs};
  const GasMethod m = w.setup.method;
  const bool* modified = hooks.modified;
  // The stop predicate reads the cycle's modified flag on every call, so an edit made during the
  // method stops it; with no flag it never stops.
  GasOutcome g = computeCompressibility(m, pv, s, [modified] { return modified && *modified; }, hooks.gasMemo);
  // A stopped method raises nothing, yet the pass still ends, because the caller returns at once
  // on false.
  if (g.stopped) return false;
  if (!g.ok()) {
    w.messages.raise(g.message);
    w.messages.setSuffix(g.message, g.suffix);
    return false;
  }
  append(w.results, gasPropertyLines(m, g.props, cx.sep));
  w.gas = std::move(g.props);
  w.gasComputed = true;
  // The densities an error formula names from now on (the calculator, the report).
  w.pv.rho = w.gas.rho;
  w.pv.rhoc = w.gas.rhoc;
  w.pv.gasDensities = true;
  return true;
}

// The control points: the budget again at each control flow rate and condition; then, when the
// table is complete, the curves over the flow range from the same conditions.
void computeControlPoints(PassWork& w, const budget::Context& cx,
                          const CalculationHooks& hooks) {
  // Cleared for the whole table and set again at the end of this function, whether the table
  // completed or was cut short.
  hooks.ready = false;
  ControlPointSetup setup = controlPointSetup(w.setup, w.pv, w.gasComputed ? &w.gas : nullptr);
  setup.gasMemo = hooks.gasMemo;
  const bool* modified = hooks.modified;
  const ControlPointPlan plan =
      prepareControlPoints(cx, setup, w.messages, [modified] { return modified && *modified; });
  const TableEnd end = fillControlPointTable(
      w.setup, cx, setup, plan, w.cells, w.messages, w.requirements,
      {.processEvents = &hooks.processEvents,
       .modified = hooks.modified,
       .progress = &hooks.progress,
       .tested = &w.tested});
  // The working flow, when the volume is given and lies in the flowmeter's range, is tested too.
  const PassValues& pv = w.pv;
  // The working flow is added to the tested values only for a completed table, a given volume, a Q
  // inside [Qmin, Qmax] with Q > 0, and a valid third condition in the plan. Its tested value is
  // the total dVc at the standard flow that condition gives.
  if (end == TableEnd::Completed && w.setup.volumeGiven && pv.Q > 0 && pv.Q <= pv.Qmax && pv.Q >= pv.Qmin &&
      plan.conditions[2].valid)
    w.tested.push_back({.value = w.totals.dVc, .Qc = standardFlow(pv.Q, plan.conditions[2], setup.conversion, pv.Pbar)});
  if (end == TableEnd::Completed && hooks.analysis) {
    const budget::Context quiet{.pv = w.pv, .mode = cx.mode, .sep = cx.sep, .writeLines = false};
    errorCurves({.quiet = quiet,
                 .setup = setup,
                 .plan = plan,
                 .requirements = w.setup.switches,
                 .pressureUnit = w.setup.pressureUnit,
                 .sep = cx.sep},
                w.analysis);
  }
  hooks.ready = true;
}

}  // namespace

bool runCalculationPhase(PassWork& w, const CalculationHooks& hooks) {
  const Messages& m = w.messages;
  PassValues& pv = w.pv;
  // Everything derived by an earlier pass is reset first, so a pass that stops early leaves no
  // stale gas properties, sources, requirements, tested values or analysis behind.
  w.gasComputed = false;
  w.gas = {};
  w.sources = {};
  w.requirements = {};
  w.tested.clear();
  w.analysis = {};
  // Medium, composition and ambient temperatures must be valid before the gas properties.
  if (!gasPropertiesReadable(m)) return false;
  const TipPer tip = w.setup.conversion;
  const budget::Context cx{.pv = pv, .mode = w.setup.mode, .sep = hooks.sep};
  // Where the gas property lines start in the results; the contributions read them from here.
  const std::size_t gasOffset = w.results.size();
  // Only pTZ conversion computes gas properties; for other conversions gasComputed stays false,
  // and K, θT, θP and δK are not taken from the gas.
  if (tip == TipPer::PTZ && !computeGasProperties(w, cx, hooks)) return false;
  // Any message raised so far, including those from the validation, stops the pass before the
  // budget.
  if (m.anyRaised()) return false;

  budget::Components c;
  c.conversion = tip;
  if (w.gasComputed) {
    c.K = w.gas.K;
    c.thetaT = w.gas.coef.thetaT;
    c.thetaP = w.gas.coef.thetaP;
    c.dK = w.gas.coef.deltaK(pv.device.pIK3);
  }
  const bool volumeGiven = w.setup.volumeGiven;
  // With a given volume the rate is kept as previousQ for the next pass; otherwise it is only
  // checked against the flowmeter's range.
  pv.Q = budget::flowRate(pv, volumeGiven, w.previousQ);
  if (volumeGiven) {
    w.previousQ = pv.Q;
    if (m.anyRaised(msg::kCompressibilityFailures)) return false;
    // This first standard volume is computed before the budget components exist; it is computed
    // again after combining.
    w.totals.Vc = budget::volumeAtStandard(pv, c);
    append(w.results, budget::volumeLines(cx, w.totals));
  } else if (m.anyRaised(msg::kFlowmeterRange)) {
    return false;
  }

  if (m.anyRaised(msg::kComputingDevice)) return false;
  // Each step's lines go to the results, and the step itself, one record a source, to the
  // contributions and the Monte Carlo check.
  BudgetSources src;
  // The offset is taken before appending, so it points at the step's first line in the results.
  // The StepResult is moved into its record only after its lines have been copied.
  auto step = [&](budget::TermKind kind, double& into, budget::StepResult r, budget::Sources atmospheric = {}) {
    into = r.component;
    const std::size_t offset = w.results.size();
    append(w.results, r.records);
    src.records.push_back({kind, std::move(r), offset, std::move(atmospheric)});
  };
  using budget::TermKind;
  step(TermKind::Device, c.device, budget::deviceComponent(cx, pv.Q));
  if (m.anyRaised(msg::kFlowChannel)) return false;
  step(TermKind::Flow, c.flow, budget::flowComponent(cx, pv.Q));
  if (tip != TipPer::Rho) {
    if (m.anyRaised(msg::kTemperatureChannel)) return false;
    step(TermKind::Temperature, c.temperature, budget::temperatureComponent(cx, pv.t));
    // A raised pressure message skips the pressure step without ending the pass, so c.pressure is
    // left as it was.
    if (!m.anyRaised(msg::kPressureChannel)) {
      budget::PressureResult p = budget::pressureChannels(cx, pv.P, pv.Pbar);
      budget::StepResult r;
      // Copies the written-lines part of the pressure result into the StepResult. The component
      // and the working-pressure sources are set separately, and the atmospheric sources go into
      // the record apart from them.
      static_cast<budget::WrittenLines&>(r) = std::move(static_cast<budget::WrittenLines&>(p));
      r.component = p.dPabs;
      r.sources = std::move(p.pressureSources);
      step(TermKind::Pressure, c.pressure, std::move(r), std::move(p.atmosphericSources));
    }
  } else {
    if (m.anyRaised(msg::kWorkingDensityChannel)) return false;
    step(TermKind::WorkingDensity, c.workingDensity, budget::workingDensityComponent(cx, pv.rhoRab));
    if (m.anyRaised(msg::kStandardDensityChannel)) return false;
    step(TermKind::StandardDensity, c.standardDensity, budget::standardDensityComponent(cx, pv.rhoSt));
  }
  const budget::StepResult combined = budget::combine(cx, c, w.totals);
  // Turns the total's index within the combined lines into an index within the results. For
  // example, with 40 lines already in the results and combined.totalLine = 3, it gives 43; −1
  // means there is no total line.
  const int totalLine = combined.totalLine >= 0 ? static_cast<int>(w.results.size()) + combined.totalLine : -1;
  append(w.results, combined.records);
  src.complete = true;
  src.time = pv.device.timeError;
  src.directCovered = budget::directEffectCovered(pv.device);
  src.methodErrorIncluded = pv.device.pIK3;
  w.sources = std::move(src);
  // Computed again now that every component is set; these volume lines follow the combined lines.
  w.totals.Vc = budget::volumeAtStandard(pv, c);
  append(w.results, budget::volumeLines(cx, w.totals));
  // Huge errors or ranges can overflow: such a result is no result, and nothing of it is shown.
  const GasProperties& g = w.gas;
  // The gas fields are checked even when no gas was computed; they then hold the values reset at
  // the start of the pass.
  if (!finite({c.device, c.flow, c.temperature, c.pressure, c.workingDensity, c.standardDensity, c.K, c.thetaT,
               c.thetaP, c.dK, pv.Q, w.totals.dqc, w.totals.dVc, w.totals.Vc, g.rho, g.rhoc, g.Z, g.Zc, g.K})) {
    w.messages.raise(msg::kNotFinite);
    return false;
  }

  // The control points run only after every budget value has proved finite.
  if (hooks.controlPoints) computeControlPoints(w, cx, hooks);
  // The analysis is filled when the table produced curves, or when there is no table but
  // contributions are wanted. computed is true only when there are curves.
  if (!w.analysis.curves.empty() || (!hooks.controlPoints && hooks.analysis)) {
    w.analysis.computed = !w.analysis.curves.empty();
    w.analysis.uncertainty = cx.mode == form::Raschet::Uncertainty;
    w.analysis.total = w.totals.dVc;
    w.analysis.totalLine = totalLine;
    w.analysis.contributions = contributions({.pv = pv,
                                              .components = c,
                                              .totals = w.totals,
                                              .sources = w.sources,
                                              .results = w.results,
                                              .totalLine = totalLine,
                                              .gas = w.gasComputed ? &w.gas : nullptr,
                                              .gasOffset = gasOffset,
                                              .mode = cx.mode});
  }
  return true;
}

}  // namespace tarikon::calc
