// Volume at standard conditions: the combination of the channel components with the
// compressibility term into the relative error of the flow rate and of the volume at standard
// conditions, and the volume itself.
#include <cmath>

#include "calc/budget/budget.h"
#include "calc/constants.h"
#include "calc/requirements.h"
#include "text/number.h"

namespace tarikon::calc::budget {

namespace {

constexpr double kStandardT = 293.15;   // K
constexpr double kStandardP = 101325;   // Pa
constexpr double kKMin = 1e-5;          // a smaller K is no result of a method
constexpr double kDensityMin = 1e-10;

double sq(double x) { return x * x; }

}  // namespace

bool directEffectCovered(const DeviceValues& d) { return d.complex.used || (d.pIK5 && d.pIK8); }

CombinedTerms combinedTerms(const PassValues& pv, const Components& c) {
  CombinedTerms t;
  auto add = [&t](TermKind kind, double coefficient, double value) {
    t.terms[static_cast<std::size_t>(t.n++)] = {kind, coefficient, value};
  };
  add(TermKind::Device, 1, c.device);
  add(TermKind::Flow, 1, c.flow);
  if (c.conversion == form::TipPer::Rho) {
    add(TermKind::WorkingDensity, 1, c.workingDensity);
    add(TermKind::StandardDensity, 1, c.standardDensity);
    return t;
  }
  // A measuring complex, or a device whose error covers the direct effect of temperature and
  // pressure but not their effect through K, leaves only the influence coefficients.
  const bool directCovered = directEffectCovered(pv.device);
  add(TermKind::Compressibility, 1, c.dK);
  add(TermKind::Temperature, directCovered ? c.thetaT : 1 + c.thetaT, c.temperature);
  add(TermKind::Pressure, directCovered ? c.thetaP : 1 - c.thetaP, c.pressure);
  return t;
}

double flowAtStandardError(const PassValues& pv, const Components& c) {
  const CombinedTerms t = combinedTerms(pv, c);
  double s = 0;
  for (int i = 0; i < t.n; ++i) {
    const CombinedTerm& x = t.terms[static_cast<std::size_t>(i)];
    s += sq(x.coefficient * x.value);
  }
  return std::sqrt(s);
}

StepResult combine(const Context& cx, const Components& c, Totals& totals) {
  StepResult r;
  totals.dqc = flowAtStandardError(cx.pv, c);
  totals.dVc = std::sqrt(sq(totals.dqc) + sq(cx.pv.device.timeError));
  r.component = totals.dqc;
  if (cx.writeLines && cx.pv.V > 0) {
    r.add(summaryLine(totals.dVc, cx.mode, cx.sep), totals.dVc);
    r.totalLine = 0;
  }
  return r;
}

double volumeAtStandard(const PassValues& pv, const Components& c) {
  const double V = pv.V;
  switch (c.conversion) {
    case form::TipPer::T: return V * kStandardT / (pv.t + kKelvin);
    case form::TipPer::PTZ:
      return std::fabs(c.K) > kKMin ? V * kStandardT / kStandardP * (pv.P + pv.Pbar) / (pv.t + kKelvin) / c.K : 0.0;
    case form::TipPer::Rho: return std::fabs(pv.rhoSt) > kDensityMin ? V * pv.rhoRab / pv.rhoSt : 0.0;
  }
  return 0;
}

std::vector<ResultLine> volumeLines(const Context& cx, const Totals& totals) {
  if (!cx.writeLines || cx.pv.V <= 0) return {};
  const double v = text::roundHalfAway(totals.Vc, 1);
  return {resultLine("Объем, приведенный к стандартным условиям, при заданных значениях параметров потока газа ",
                     text::formatNumber(v == 0 ? 0.0 : v, cx.sep), " м³")};
}

}  // namespace tarikon::calc::budget
