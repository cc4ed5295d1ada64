// The analysis step: contributions of the budget terms and the curves over the flow range.
#include "calc/analysis.h"
#include "calc/constants.h"

#include <algorithm>
#include <cmath>

#include "text/number.h"

namespace tarikon::calc {

namespace {

using budget::TermKind;

double sq(double x) { return x * x; }

constexpr std::string_view kDeviceNames[] = {"Измерительный комплекс", "Контроллер", "Вычислитель", "Корректор"};

std::string termName(TermKind k, const PassValues& pv) {
  switch (k) {
    case TermKind::Device: {
      const int i = pv.device.kind;
      return i >= 0 && i < static_cast<int>(std::size(kDeviceNames)) ? std::string(kDeviceNames[i])
                                                                      : "Вычислительное устройство";
    }
    case TermKind::Flow: return "Расход газа при рабочих условиях";
    case TermKind::Compressibility: return "Коэффициент сжимаемости K";
    case TermKind::Temperature: return "Температура газа";
    case TermKind::Pressure: return "Абсолютное давление газа";
    case TermKind::WorkingDensity: return "Плотность газа при рабочих условиях";
    case TermKind::StandardDensity: return "Плотность газа при стандартных условиях";
    case TermKind::Time: return "Время измерений";
  }
  return {};
}

std::string_view termKey(TermKind k) {
  switch (k) {
    case TermKind::Device: return "device";
    case TermKind::Flow: return "flow";
    case TermKind::Compressibility: return "K";
    case TermKind::Temperature: return "t";
    case TermKind::Pressure: return "p";
    case TermKind::WorkingDensity: return "rho";
    case TermKind::StandardDensity: return "rhoc";
    case TermKind::Time: return "time";
  }
  return {};
}

// Share (%) and the total without it, of a variance v (already times the coefficient²).
void shareOf(double v, double total2, double& share, double& without) {
  // Share is this variance as a percentage of the total variance, or 0 when the total is zero. The
  // remainder is clamped at zero before the square root. Example: dVc 0.5 gives total2 0.25, and v
  // 0.09 gives a share of 36 and a total without it of 0.4.
  share = total2 > 0 ? 100 * v / total2 : 0;
  without = std::sqrt(std::max(0.0, total2 - v));
}

void addStepLines(const BudgetSource& src, double coefficient2, double total2, Contribution& c) {
  const budget::StepResult& r = src.step;
  // Step line numbers are local to the step; src.offset moves them into the numbering of the whole
  // result list.
  if (r.totalLine >= 0) c.resultLine = static_cast<int>(src.offset) + r.totalLine;
  for (const budget::BudgetPart& p : r.parts) {
    ContributionLine l;
    for (std::size_t i : p.lines) {
      const std::size_t at = src.offset + i;
      if (!l.text.empty()) l.text += " + ";
      // An index past the records still links its result line but adds no caption.
      if (i < r.records.size()) l.text += r.records[i].caption;
      l.resultLines.push_back(static_cast<int>(at));
    }
    l.value = p.shown;
    // The part's variance is scaled by the term's coefficient², so its share is measured against
    // the same total2 as the term's.
    shareOf(coefficient2 * p.variance, total2, l.share, l.without);
    c.lines.push_back(std::move(l));
  }
}

void addCompressibilityLines(const ContributionInputs& in, double h, double total2, Contribution& c) {
  // Without gas properties, the compressibility term keeps no detail lines.
  if (!in.gas) return;
  const CoefficientRecord& rec = in.gas->coef;
  // The method errors are written on the first two gas-property lines, the same in both modes.
  if (!in.pv.device.pIK3) {
    const double errs[] = {rec.errZc, rec.errZ};
    for (std::size_t i = 0; i < 2; ++i) {
      ContributionLine l;
      const std::size_t at = in.gasOffset + i;
      l.text = std::string(kMethodErrorCaptions[i]);
      // A line is linked to a result line only when that index lies within the results.
      if (at < in.results.size()) l.resultLines.push_back(static_cast<int>(at));
      l.value = errs[i];
      shareOf(sq(errs[i]), total2, l.share, l.without);
      c.lines.push_back(std::move(l));
    }
  }
  // Three terms, the first named ρc, are read as the gas parameters; any other composition is read
  // as molar fractions.
  const bool parameters = rec.composition.size() == 3 && rec.composition[0].name == "ρc";
  for (const CoefficientRecord::Term& t : rec.composition) {
    const double v = t.theta * t.dx;
    // Terms that add nothing are left out of the list.
    if (v == 0) continue;
    ContributionLine l;
    l.text = parameters ? "Влияние " + std::string(t.name) + " на K (θ·δ)"
                        : "Влияние молярной доли " + std::string(t.name) + " на K (θ·δ)";
    // The shown value is scaled by h like the other figures, while the share uses the unscaled
    // θ·δ.
    l.value = std::fabs(v) * h;
    shareOf(sq(v), total2, l.share, l.without);
    c.lines.push_back(std::move(l));
  }
}

}  // namespace

std::vector<Contribution> contributions(const ContributionInputs& in) {
  std::vector<Contribution> out;
  // Every share is measured against δVc², the square of the pass's total.
  const double total2 = sq(in.totals.dVc);
  // The uncertainty wording shows u = U/2 of each expanded figure.
  const double h = in.mode == form::Raschet::Uncertainty ? 1 / kCoverageFactor : 1.0;
  const budget::CombinedTerms terms = budget::combinedTerms(in.pv, in.components);
  auto add = [&](TermKind kind, double coefficient, double value) -> Contribution& {
    Contribution c;
    c.key = termKey(kind);
    c.name = termName(kind, in.pv);
    c.value = value * h;
    c.coefficient = coefficient;
    shareOf(sq(coefficient * value), total2, c.share, c.without);
    out.push_back(std::move(c));
    // The reference is to out.back() and stays valid only until the next add pushes again, so
    // detail lines are appended before the loop continues.
    return out.back();
  };
  for (int i = 0; i < terms.n; ++i) {
    const budget::CombinedTerm& t = terms.terms[static_cast<std::size_t>(i)];
    // The K term appears only when the conversion is PTZ.
    if (t.kind == TermKind::Compressibility && in.components.conversion != form::TipPer::PTZ) continue;
    Contribution& c = add(t.kind, t.coefficient, t.value);
    if (t.kind == TermKind::Compressibility) addCompressibilityLines(in, h, total2, c);
    else if (const BudgetSource* s = in.sources.find(t.kind))
      addStepLines(*s, sq(t.coefficient), total2, c);
  }
  // Time always comes last, with coefficient 1 and the device's time error as its value.
  add(TermKind::Time, 1, in.pv.device.timeError);
  return out;
}

std::vector<double> curveFlows(double lo, double hi, const std::vector<double>& boundaries,
                               const std::vector<double>& exact) {
  std::vector<double> q;
  // The negated tests also reject NaN limits, so such limits give an empty list.
  if (!(hi > 0) || !(lo > 0) || lo > hi) return q;
  constexpr int kGrid = 64;
  const double ratio = hi / lo;
  // 65 points spaced geometrically from lo to hi, with the last set to hi itself so rounding in
  // pow cannot miss it. For lo 1 and hi 100, point 32 is 10.
  for (int i = 0; i <= kGrid; ++i) q.push_back(i == kGrid ? hi : lo * std::pow(ratio, double(i) / kGrid));
  // About a boundary the basic error of the sub-range changes: the points just below and at it
  // show the jump, a few more on each side its neighbourhood.
  for (double b : boundaries) {
    // Only boundaries strictly inside the range get extra points.
    if (!(b > lo && b < hi)) continue;
    // The factor 1 − 1e-9 puts a point just below the boundary, so the curve shows the jump there
    // rather than a slope.
    for (double f : {0.9, 0.95, 0.98, 0.995, 1 - 1e-9, 1.0, 1.005, 1.02, 1.05, 1.1}) {
      const double x = b * f;
      if (x >= lo && x <= hi) q.push_back(x);
    }
  }
  for (double x : exact)
    if (x >= lo && x <= hi) q.push_back(x);
  std::sort(q.begin(), q.end());
  // Sorting and then removing equal neighbours drops exact duplicates, such as a mark that falls
  // on a grid point.
  q.erase(std::unique(q.begin(), q.end()), q.end());
  return q;
}

namespace {

std::string number6(double v, char sep) { return text::formatNumber(text::OkruglZnach(6, v), sep); }

// The flows where a limit by the band of Qс changes, at the working condition.
std::vector<LimitSegment> bandSegments(const std::string& name, LimitSegment::Kind kind,
                                       const std::array<double, 5>& limits, const Condition& c,
                                       const ControlPointSetup& setup, double Pbar, double lo, double hi) {
  // The Qс band edges are converted to working flows and used as cuts inside [lo, hi]. The band of
  // each interval is taken at its midpoint, converted back to standard flow, and neighbouring
  // intervals with the same limit are merged.
  std::vector<double> cuts = {lo};
  for (double qc : kFlowBandEdges) {
    const double q = operatingFlow(qc, c, setup.conversion, Pbar);
    if (q > lo && q < hi) cuts.push_back(q);
  }
  cuts.push_back(hi);
  // Sorting keeps the intervals ascending whatever order the converted edges come in.
  std::sort(cuts.begin(), cuts.end());
  std::vector<LimitSegment> out;
  for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
    const double mid = 0.5 * (cuts[i] + cuts[i + 1]);
    const double v = limits[static_cast<std::size_t>(flowBand(standardFlow(mid, c, setup.conversion, Pbar)))];
    if (!out.empty() && out.back().value == v) {
      out.back().to = cuts[i + 1];
      continue;
    }
    out.push_back({name, v, cuts[i], cuts[i + 1], kind});
  }
  return out;
}

}  // namespace

void errorCurves(const CurveInputs& in, Analysis& out) {
  const PassValues& pv = in.quiet.pv;
  const ControlPointPlan& plan = in.plan;
  const double hi = pv.Qmax;
  // Without a positive upper limit no curves or limits are produced.
  if (!(hi > 0)) return;
  double lo = pv.Qmin;
  if (!(lo > 0)) {
    // Without a lower limit the curve starts at 1 % of Qв, or lower at a smaller control flow.
    lo = hi / 100;
    for (int j = 0; j < plan.n; ++j)
      for (int k = 0; k < kConditions; ++k) {
        const double q = plan.Qr[static_cast<std::size_t>(j)][static_cast<std::size_t>(k)];
        if (q > 0 && q < lo) lo = q;
      }
  }
  out.Qmin = lo, out.Qmax = hi;
  const bool rho = in.setup.conversion == form::TipPer::Rho;
  out.densityConversion = rho;
  // The unit index is clamped, so an out-of-range index uses the first or last pressure unit.
  out.pressureUnit = text::kPressureUnits[std::clamp(in.pressureUnit, 0, text::kPressureUnitCount - 1)];

  std::vector<double> boundaries;
  const FlowmeterValues& f = pv.flow;
  // One subrange boundary is added when there are two subranges, and both when there are three.
  if (f.used && f.range2) {
    boundaries.push_back(f.b1);
    if (f.range3) boundaries.push_back(f.b2);
  }
  const DeviceValues& d = pv.device;
  if (((d.pIK5 && !d.pIK8) || d.pIK6) && d.complex.lowerRange) boundaries.push_back(d.complex.boundary);

  auto curveOf = [&](const Condition& c, std::vector<double> marks, std::string label, bool working) {
    ErrorCurve curve;
    curve.label = std::move(label);
    curve.working = working;
    curve.x = rho ? c.rho : c.t;
    curve.y = rho ? c.rhoc : text::convertPressure(0, in.pressureUnit, c.P);
    // An invalid condition still adds an empty curve, so curves keep one entry per condition after
    // the working one.
    if (c.valid) {
      curve.flows = curveFlows(lo, hi, boundaries, marks);
      curve.values.reserve(curve.flows.size());
      // Each point is computed separately by conditionError at that condition and flow.
      for (double q : curve.flows) curve.values.push_back(conditionError(in.quiet, in.setup, c, q));
      for (double q : marks)
        if (q >= lo && q <= hi) curve.marks.push_back(q);
    }
    out.curves.push_back(std::move(curve));
  };
  auto conditionLabel = [&](const Condition& c) {
    if (rho) return number6(c.rho, in.sep) + " и " + number6(c.rhoc, in.sep) + " кг/м³";
    return number6(c.t, in.sep) + " °C, " + number6(text::convertPressure(0, in.pressureUnit, c.P), in.sep) + " " +
           out.pressureUnit;
  };
  // Condition 2 of the plan is the working condition: its curve comes first and is marked at the
  // working flow pv.Q.
  const Condition& working = plan.conditions[2];
  curveOf(working, {pv.Q}, "Рабочая точка", true);
  for (int k = 0; k < kConditions; ++k) {
    const Condition& c = plan.conditions[static_cast<std::size_t>(k)];
    std::vector<double> marks;
    // Each control point j contributes its flow at condition k as a mark.
    for (int j = 0; j < plan.n; ++j) marks.push_back(plan.Qr[static_cast<std::size_t>(j)][static_cast<std::size_t>(k)]);
    curveOf(c, std::move(marks), std::to_string(k + 1) + ": " + conditionLabel(c), false);
  }

  const RequirementSwitches& sw = in.requirements;
  // Level lines are flat across the whole range, and the table is chosen by the calculation mode.
  if (sw.level) {
    auto levels = [&](const auto& table) {
      for (const AccuracyLevel& l : table)
        out.limits.push_back({"Уровень " + std::string(l.name), l.threshold, lo, hi, LimitSegment::Kind::Level});
    };
    if (sw.mode == form::Raschet::Uncertainty) levels(kUncertaintyLevels);
    else levels(kErrorLevels);
  }
  if (sw.norma && sw.decree)
    for (LimitSegment& s : bandSegments("Пост. № 1847", LimitSegment::Kind::Decree, kDecreeLimits, working, in.setup,
                                        pv.Pbar, lo, hi))
      out.limits.push_back(std::move(s));
  // The class index is checked against the table before it is used, so an out-of-range index adds
  // no class limit.
  if (sw.norma && sw.klass && sw.klassIndex >= 0 && sw.klassIndex < static_cast<int>(kClassLimits.size()))
    for (LimitSegment& s :
         bandSegments("Класс " + sw.className, LimitSegment::Kind::Class, kClassLimits[static_cast<std::size_t>(sw.klassIndex)], working, in.setup, pv.Pbar, lo, hi))
      out.limits.push_back(std::move(s));
}

}  // namespace tarikon::calc
