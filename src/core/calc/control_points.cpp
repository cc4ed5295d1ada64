// The control-point table: preparation of the points and conditions, then the cells.
#include "calc/control_points.h"
#include "calc/constants.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "text/number.h"

namespace tarikon::calc {

namespace {

// Standard conditions of the flow conversions: 293.15 K and 101325 Pa.
constexpr double kStandardT = 293.15;  // K
constexpr double kStandardP = 101325;  // Pa
// Below these magnitudes of K or density the conversions return 0 instead of dividing by a
// near-zero value.
constexpr double kKMin = 1e-5;
constexpr double kDensityMin = 1e-10;

// A flow rate as the cells write it: 6 significant digits, then a blank.
std::string flowText(double q, char sep) { return text::formatNumber(text::OkruglZnach(6, q), sep) + " "; }

// The flow rate at standard conditions of an operating flow rate Q at a condition, and back.
double toStandard(double Q, const Condition& c, form::TipPer conv, double Pbar) {
  // Standard flow by conversion type. T: Q·293.15/T. PTZ: Q·(293.15/101325)·Pabs/(T·K). Rho:
  // Q·ρ/ρc. Example PTZ: Q = 100 m³/h at 20 °C, Pabs = 1013250 Pa and K = 0.98 give 100·10/0.98 ≈
  // 1020.4 m³/h.
  switch (conv) {
    case form::TipPer::T: return Q * kStandardT / (c.t + kKelvin);
    case form::TipPer::PTZ:
      return std::fabs(c.gas.K) > kKMin ? Q * kStandardT / kStandardP * (c.P + Pbar) / (c.t + kKelvin) / c.gas.K
                                        : 0.0;
    case form::TipPer::Rho: return std::fabs(c.rhoc) > kDensityMin ? Q / c.rhoc * c.rho : 0.0;
  }
  return 0;
}
// Each branch inverts the matching branch of toStandard. PTZ also needs a nonzero absolute
// pressure, because that pressure is the divisor here.
double toOperating(double Qc, const Condition& c, form::TipPer conv, double Pbar) {
  switch (conv) {
    case form::TipPer::T: return Qc * (c.t + kKelvin) / kStandardT;
    case form::TipPer::PTZ: {
      const double Pabs = c.P + Pbar;
      return std::fabs(c.gas.K) > kKMin && std::fabs(Pabs) > 0
                 ? Qc * kStandardP / kStandardT * (c.t + kKelvin) / Pabs * c.gas.K
                 : 0.0;
    }
    case form::TipPer::Rho: return std::fabs(c.rho) > kDensityMin ? Qc * c.rhoc / c.rho : 0.0;
  }
  return 0;
}

}  // namespace

// Sorts the flows in descending order and counts the leading positive ones, so zero and negative
// entries fall to the back and are excluded. Example: {0, 50, 200, 0, 10, 0} becomes {200, 50, 10,
// 0, 0, 0} with n = 3.
std::pair<std::array<double, kControlFlows>, int> sortControlFlows(std::array<double, kControlFlows> q) {
  std::sort(q.begin(), q.end(), std::greater<>());
  int n = 0;
  while (n < kControlFlows && q[static_cast<std::size_t>(n)] > 0) ++n;
  return {q, n};
}

// Builds the budget components of one condition at operating flow Qr. The flow and device
// components are evaluated at Qr, and the condition's own error components are carried over. The K
// terms are set only for the PTZ conversion.
budget::Components conditionComponents(const budget::Context& quiet, const ControlPointSetup& setup,
                                       const Condition& c, double Qr) {
  budget::Components comp;
  comp.flow = budget::flowComponent(quiet, Qr).component;
  comp.device = budget::deviceComponent(quiet, Qr).component;
  comp.conversion = setup.conversion;
  comp.temperature = c.dT;
  comp.pressure = c.dPabs;
  comp.workingDensity = c.dRho;
  comp.standardDensity = c.dRhoc;
  if (setup.conversion == form::TipPer::PTZ) {
    comp.K = c.gas.K;
    comp.thetaT = c.gas.coef.thetaT;
    comp.thetaP = c.gas.coef.thetaP;
    comp.dK = c.gas.coef.deltaK(setup.methodErrorIncluded);
  }
  return comp;
}

double conditionError(const budget::Context& quiet, const ControlPointSetup& setup, const Condition& c, double Qr) {
  return budget::flowAtStandardError(quiet.pv, conditionComponents(quiet, setup, c, Qr));
}

double standardFlow(double Q, const Condition& c, form::TipPer conversion, double Pbar) {
  return toStandard(Q, c, conversion, Pbar);
}

double operatingFlow(double Qc, const Condition& c, form::TipPer conversion, double Pbar) {
  return toOperating(Qc, c, conversion, Pbar);
}

// Percent for row j (1-based) and condition k: (4j + k)·100/(4n), rounded half to even. Example: j
// = 1, k = 1, n = 2 gives 62.5, which rounds to 62. n ≤ 0 gives 0.
int progressPosition(int j, int k, int n) {
  if (n <= 0) return 0;
  return static_cast<int>(text::roundHalfEven((4.0 * j + k) * 100.0 / (4.0 * n), 0));
}

// Whether the method error is already included comes from the device's pIK3. `working` points at
// the working point's gas properties and may be null.
ControlPointSetup controlPointSetup(const PointSetup& point, const PassValues& pv, const GasProperties* gas) {
  return {.conversion = point.conversion,
          .method = point.method,
          .atStandardConditions = point.flowsAtStandard(),
          .methodErrorIncluded = pv.device.pIK3,
          .working = gas};
}

// For Rho, x and y are ρ and ρc and only the density components are filled. Otherwise x = t and y
// = P, whose error components are filled. The gas method is called only for PTZ. On a failure the
// condition is marked invalid, and the outcome is moved to *failure when one is given.
Condition conditionAt(const budget::Context& quiet, const ControlPointSetup& setup, double x, double y,
                      const std::function<bool()>& stop, GasOutcome* failure) {
  const PassValues& pv = quiet.pv;
  Condition c;
  if (setup.conversion == form::TipPer::Rho) {
    c.rho = x, c.rhoc = y;
    c.dRho = budget::workingDensityComponent(quiet, c.rho).component;
    c.dRhoc = budget::standardDensityComponent(quiet, c.rhoc).component;
    return c;
  }
  c.t = x, c.P = y;
  c.dT = budget::temperatureComponent(quiet, c.t).component;
  c.dPabs = budget::pressureChannels(quiet, c.P, pv.Pbar).dPabs;
  if (setup.conversion != form::TipPer::PTZ) return c;
  GasOutcome g =
      computeCompressibility(setup.method, pv, {.t = c.t, .P = c.P, .Pbar = pv.Pbar, .dT = c.dT, .dPabs = c.dPabs}, stop,
                             setup.gasMemo);
  if (!g.ok()) {
    c.valid = false;
    if (failure) *failure = std::move(g);
    return c;
  }
  c.gas = std::move(g.props);
  return c;
}

ControlPointPlan prepareControlPoints(const budget::Context& cx, const ControlPointSetup& setup, Messages& messages,
                                      const std::function<bool()>& stop) {
  const PassValues& pv = cx.pv;
  const ControlPointValues& v = pv.controlPoints;
  // The same pass, mode and separator, but with writeLines false, so the components computed for
  // the table write no budget lines.
  const budget::Context quiet{.pv = pv, .mode = cx.mode, .sep = cx.sep, .writeLines = false};
  ControlPointPlan plan;
  std::tie(plan.flows, plan.n) = sortControlFlows(v.q);

  const bool rho = setup.conversion == form::TipPer::Rho;
  // Five conditions: (xMin, yMin), (xMin, yMax), the working point in slot 2, (xMax, yMin) and
  // (xMax, yMax). For Rho the working point is the working and standard densities of the pass.
  const double xs[kConditions] = {rho ? v.rhoMin : v.tMin, rho ? v.rhoMin : v.tMin, rho ? pv.rhoRab : pv.t,
                                  rho ? v.rhoMax : v.tMax, rho ? v.rhoMax : v.tMax};
  const double ys[kConditions] = {rho ? v.rhocMin : v.PMin, rho ? v.rhocMax : v.PMax, rho ? pv.rhoSt : pv.P,
                                  rho ? v.rhocMin : v.PMin, rho ? v.rhocMax : v.PMax};
  for (int k = 0; k < kConditions; ++k) {
    Condition& c = plan.conditions[static_cast<std::size_t>(k)];
    // The working point's call is not repeated.
    if (k == 2 && setup.working && setup.conversion == form::TipPer::PTZ) {
      c = conditionAt(quiet, {.conversion = form::TipPer::T}, xs[k], ys[k], stop);
      c.gas = *setup.working;
      continue;
    }
    GasOutcome failure;
    c = conditionAt(quiet, setup, xs[k], ys[k], stop, &failure);
    // A failed condition raises its method's message with the method's text, unless it was
    // stopped. Either way its column later shows " - ".
    if (!c.valid && !failure.stopped) {
      messages.raise(failure.message);
      messages.setSuffix(failure.message, failure.suffix);
    }
  }

  // Each row's given flow is taken on the side the setup names, and the other side is converted at
  // each condition. With flows at standard conditions, Qc = q and Qr comes from toOperating.
  for (int j = 0; j < plan.n; ++j) {
    const double q = plan.flows[static_cast<std::size_t>(j)];
    for (int k = 0; k < kConditions; ++k) {
      const Condition& c = plan.conditions[static_cast<std::size_t>(k)];
      double& Qr = plan.Qr[static_cast<std::size_t>(j)][static_cast<std::size_t>(k)];
      double& Qc = plan.Qc[static_cast<std::size_t>(j)][static_cast<std::size_t>(k)];
      if (setup.atStandardConditions) {
        Qc = q;
        Qr = toOperating(q, c, setup.conversion, pv.Pbar);
      } else {
        Qr = q;
        Qc = toStandard(q, c, setup.conversion, pv.Pbar);
      }
    }
  }
  return plan;
}

namespace {

void writeHeaders(const PointSetup& point, const ControlPointSetup& setup, form::Raschet mode,
                  ControlPointCells& cells) {
  if (setup.conversion == form::TipPer::Rho) {
    cells.headers[0] = "Плотность при рабочих\nусловиях, кг/м³";
    cells.headers[1] = "Плотность при стандартных\nусловиях, кг/м³";
  } else {
    cells.headers[0] = "Температура, °C";
    cells.headers[1] = (point.gaugePressure ? "Избыточное\nдавление, " : "Абсолютное\nдавление, ") +
                       point.tablePressureUnit;
  }
  // Uncertainty mode names the relative expanded uncertainty; error mode names the relative error.
  const std::string word = mode == form::Raschet::Uncertainty ? " расширенная неопределенность" : " погрешность";
  cells.headers[3] = setup.atStandardConditions
                         ? "Расход при рабочих условиях, м³/ч\nОтносительная " + word + ", % "
                         : "Расход при стандартных условиях, м³/ч\nОтносительная " + word + ", %";
  if (point.switches.level) cells.headers[3] += "\n(уровень точности измерений)";
  // Column 2 names the flow given in the rows; column 3's header names the flow converted to the
  // other side.
  cells.headers[2] = setup.atStandardConditions ? "Расход при ст. усл." : "Расход при раб. усл.";
  cells.at(0, 3) = "м³/ч";
  cells.at(1, 3) = "%";
}

// Rows 0 and 1 of the condition columns: the texts of the fields the conditions come from.
void writeConditionTexts(const PointSetup& point, ControlPointCells& cells) {
  // Condition k goes to column k + 2, with row 0 holding the x field's text and row 1 the y
  // field's text.
  for (int k = 0; k < kConditions; ++k) {
    cells.at(k + 2, 0) = point.conditionX[static_cast<std::size_t>(k)] + " ";
    cells.at(k + 2, 1) = point.conditionY[static_cast<std::size_t>(k)] + " ";
  }
}

}  // namespace

TableEnd fillControlPointTable(const PointSetup& point, const budget::Context& cx, const ControlPointSetup& setup,
                               const ControlPointPlan& plan, ControlPointCells& cells, Messages& messages,
                               RequirementFlags& flags, const ControlPointHooks& hooks) {
  const PassValues& pv = cx.pv;
  const double Qmin = pv.Qmin, Qmax = pv.Qmax;
  // Written as a negation so that a NaN Qmax also returns NotComputed.
  if (!(Qmax > 0)) return TableEnd::NotComputed;
  const budget::Context quiet{.pv = pv, .mode = cx.mode, .sep = cx.sep, .writeLines = false};
  // Each hook is optional twice over: the pointer and the function or flag it points to. Each is
  // used only when both are set.
  auto events = [&] {
    if (hooks.processEvents && *hooks.processEvents) (*hooks.processEvents)();
  };
  auto progress = [&](int p) {
    if (hooks.progress && *hooks.progress) (*hooks.progress)(p);
  };
  auto modified = [&] { return hooks.modified && *hooks.modified; };

  cells.text.fill("");
  cells.highlight.fill(false);
  writeHeaders(point, setup, cx.mode, cells);
  const std::string sign = cx.mode == form::Raschet::Uncertainty ? "" : "±";
  const RequirementSwitches& sw = point.switches;
  progress(0);
  flags = {};
  // Message 220 carries the standard's name for the current mode as its suffix.
  messages.setSuffix(220, std::string(standardName(cx.mode)));

  for (int j = 1; j <= plan.n; ++j) {
    events();
    const auto J = static_cast<std::size_t>(j - 1);
    if (setup.atStandardConditions) {
      cells.at(0, j + 3) = flowText(plan.Qc[J][0], cx.sep);
      cells.at(1, j + 3) = " ";
    } else {
      cells.at(0, j + 3) = flowText(plan.Qr[J][0], cx.sep);
      // Operating flows also show their share of Qmax to 2 places. Example: 150 of 400 gives 37.5.
      cells.at(1, j + 3) = text::formatNumber(text::roundHalfEven(plan.Qr[J][0] / Qmax * 100, 2), cx.sep);
    }
    for (int k = 1; k <= kConditions; ++k) {
      events();
      progress(progressPosition(j, k, plan.n));
      const auto K = static_cast<std::size_t>(k - 1);
      const Condition& c = plan.conditions[K];
      std::string& cell = cells.at(k + 1, j + 3);
      if (!c.valid) {
        cell = " - ";
        continue;
      }
      const double Qr = plan.Qr[J][K], Qc = plan.Qc[J][K];
      // Checked before each cell's budget. An early return leaves the cells written so far, skips
      // the condition texts and never sends progress −1.
      if (modified()) return TableEnd::Interrupted;
      const double dqc = conditionError(quiet, setup, c, Qr);
      // A non-finite error or flow raises the message once per such cell and shows a dash in place
      // of a value.
      if (!std::isfinite(dqc) || !std::isfinite(Qr) || !std::isfinite(Qc)) {
        messages.raise(msg::kNotFinite);
        cell = " - ";
        continue;
      }
      // The flow of the side not given in the row is written above the error.
      const std::string other = flowText(setup.atStandardConditions ? Qr : Qc, cx.sep);
      // A cell whose operating flow lies outside [Qmin, Qmax] shows only the converted flow and a
      // dash. It is not tested and leaves the flags unchanged.
      if (Qr > Qmax || Qr < Qmin) {
        cell = other + "\n - ";
        continue;
      }
      const RequirementOutcome o = testRequirements(dqc, Qc, sw);
      // Counts the tested cells and keeps the worst level among them. Each failed requirement
      // clears its flag and raises 220, 221 or 222 respectively.
      ++flags.tested;
      flags.worstLevel = std::max(flags.worstLevel, o.level);
      if (o.noLevel) flags.levelFound = false, messages.raise(220);
      if (o.decreeFailed) flags.decreeMet = false, messages.raise(221);
      if (o.classFailed) flags.classMet = false, messages.raise(222);
      if (o.highlight) cells.setHighlight(k + 1, j + 3);
      if (hooks.tested) hooks.tested->push_back({.value = dqc, .Qc = Qc, .col = k + 1, .row = j + 3});
      // The error is shown to 2 significant digits, prefixed with ± in error mode and with nothing
      // in uncertainty mode, followed by the level text.
      cell = other + "\n" + sign + text::formatSignificant(o.delta, 2, cx.sep) + " " + o.levelText;
    }
  }
  // −1 is sent only after every cell is written.
  progress(-1);
  writeConditionTexts(point, cells);
  return TableEnd::Completed;
}

}  // namespace tarikon::calc
