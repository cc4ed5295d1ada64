/*
 * Implements the shared checks and helpers of the full-composition methods. These cover range
 * checks of component sums, state and fraction total; conversion of percentages to floored
 * fractions; clamping and mirrored stepping of T and p; and the method-error regions of Z. They
 * also cover perturbation of one component with the rest renormalised, and mapping of solver
 * status to result codes. Every function is stateless, and checkInputs uses toFractions and sum
 * for its last check.
 */
#include "gas/full_composition.h"

#include <cmath>

namespace tarikon::gas::fullcomp {

namespace {

using aga8::Component;

// One composition check: the sum of up to three components must lie within [lo, hi] mole %.
struct RangeCheck {
  int code;
  Component c[3];
  int count;
  double lo, hi;
};

// The rows follow codes 1…17. checkInputs overwrites its code on every failure, so a later row's
// code replaces an earlier one.
constexpr RangeCheck kChecks[] = {
    {kNitrogenRange, {aga8::kNitrogen}, 1, 0, 20},
    {kCarbonDioxideRange, {aga8::kCarbonDioxide}, 1, 0, 20},
    {kMethaneRange, {aga8::kMethane}, 1, 70, 100},
    {kEthaneRange, {aga8::kEthane}, 1, 0, 10},
    {kPropaneRange, {aga8::kPropane}, 1, 0, 3.5},
    {kButanesRange, {aga8::kNButane, aga8::kIsobutane}, 2, 0, 1.5},
    {kPentanesRange, {aga8::kNPentane, aga8::kIsopentane}, 2, 0, 0.5},
    {kHexaneRange, {aga8::kNHexane}, 1, 0, 0.1},
    {kHeptaneRange, {aga8::kNHeptane}, 1, 0, 0.05},
    {kOctanePlusRange, {aga8::kNOctane, aga8::kNNonane, aga8::kNDecane}, 3, 0, 0.05},
    {kHydrogenRange, {aga8::kHydrogen}, 1, 0, 10},
    {kCarbonMonoxideRange, {aga8::kCarbonMonoxide}, 1, 0, 3},
    {kWaterRange, {aga8::kWater}, 1, 0, 0.015},
    {kHeliumRange, {aga8::kHelium}, 1, 0, 0.5},
    {kOxygenRange, {aga8::kOxygen}, 1, 0, 0.02},
    {kHydrogenSulfideRange, {aga8::kHydrogenSulfide}, 1, 0, 0.02},
    {kArgonRange, {aga8::kArgon}, 1, 0, 0.02},
};

bool within(double v, double lo, double hi) { return v >= lo && v <= hi; }

}  // namespace

int checkInputs(const Percent& x, double T, double p, double sumMin, double sumMax) {
  int code = kOk;
  for (const RangeCheck& c : kChecks) {
    double v = 0;
    for (int k = 0; k < c.count; ++k) v += x[c.c[k]];
    if (!within(v, c.lo, c.hi)) code = c.code;
  }
  if (!within(T, kTMin, kTMax)) code = kTemperatureRange;
  if (!within(p, kPMin, kPMax)) code = kPressureRange;
  // The sum is taken over floored fractions: with only methane at 100 %, the 20 others add 1e-10
  // each, giving 1 + 2e-9.
  if (!within(sum(toFractions(x)), sumMin, sumMax)) code = kSumRange;
  return code;
}

aga8::Composition toFractions(const Percent& x) {
  aga8::Composition f{};
  for (int i = 0; i < aga8::kComponentCount; ++i)
    f[i] = x[i] < kPercentFloor ? kFractionFloor : x[i] / 100;
  return f;
}

double sum(const aga8::Composition& x) {
  double s = 0;
  for (double v : x) s += v;
  return s;
}

double clampT(double T) {
  // The negated test sends NaN to the lower limit.
  if (!(T >= kTMin)) return kTMin;
  return T > kTMax ? kTMax : T;
}

double clampP(double p) {
  if (!(p >= kPMin)) return kPMin;
  return p > kPMax ? kPMax : p;
}

double stepWithin(double v, double factor, double lo, double hi) {
  const double s = v * factor;
  if (within(s, lo, hi)) return s;
  // This is a mirrored step. With v = 30 MPa and factor 1.01, 30.3 exceeds 30, so 29.7 is
  // returned.
  return v * (2 - factor);
}

double methodErrorZ(double T, double p) {
  // The regions are bands of T split at 267, 280, 295 and 310 K, each with boundaries linear in T.
  // For example, at 260 K the first line is p ≈ 5.24 MPa.
  if (T < 267) {
    if (p < 0.32353 * T - 78.882) return 0.1;
    if (p < 0.94118 * T - 221.29) return 0.2;
    return 0.4;
  }
  if (T < 280) return p < 1.7308 * T - 454.62 ? 0.1 : 0.2;
  if (T < 295) return 0.1;
  if (T < 310) return p < 384 - 1.2 * T ? 0.1 : 0.2;
  return p < 0.3 * T - 81 ? 0.1 : 0.2;
}

aga8::Composition perturbComponent(const aga8::Composition& x, int l, double factor) {
  aga8::Composition y = x;
  y[l] = x[l] * factor;
  // The other components absorb change in proportion to their share. With x_l = 0.1 and factor
  // 1.1, change = 0.01, and a component holding half of the others loses 0.005.
  const double change = y[l] - x[l];
  double others = 0;
  for (int m = 0; m < aga8::kComponentCount; ++m)
    if (m != l) others += x[m];
  // When the others sum below 1e-6 they stay unchanged, and the total shifts by change.
  if (others >= 1e-6) {
    for (int m = 0; m < aga8::kComponentCount; ++m) {
      if (m == l) continue;
      y[m] = x[m] - change * x[m] / others;
      if (y[m] < 0) y[m] = 1e-6;
    }
  }
  return y;
}

int codeOf(aga8::SolveStatus status) {
  switch (status) {
    case aga8::SolveStatus::kOk: return kOk;
    case aga8::SolveStatus::kNoGasRoot: return kNoGasRoot;
    // Non-convergence and bad input both map to kNotConverged, and so does any status the switch
    // does not list.
    case aga8::SolveStatus::kNotConverged:
    case aga8::SolveStatus::kBadInput: break;
  }
  return kNotConverged;
}

}  // namespace tarikon::gas::fullcomp
