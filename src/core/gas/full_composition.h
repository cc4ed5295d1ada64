#pragma once
// What the two full-composition methods on the 58-term equation (GOST 30319.3-2015 and
// GOST R 8.662-2009) share besides the equation: the range checks and their codes, the
// conversion of mole percentages to fractions, the clamping of perturbed states, the
// method-error regions of Z and the perturbation of one component with the others
// renormalised. Pure functions only.
#include <array>

#include "gas/aga8_core.h"
#include "gas/standard_conditions.h"

namespace tarikon::gas::fullcomp {

// Mole percentages in the order of the equation's vector (aga8::Component).
using Percent = std::array<double, aga8::kComponentCount>;

// Standard conditions.
using gas::kStandardP;
using gas::kStandardT;

// Range of the state (checked with the check flag on, clamped into with it off).
inline constexpr double kTMin = 250.0, kTMax = 350.0;  // K
inline constexpr double kPMin = 0.1, kPMax = 30.0;     // MPa

// A percentage below kPercentFloor becomes the mole fraction kFractionFloor; every other is
// divided by 100.
inline constexpr double kPercentFloor = 1e-7;
inline constexpr double kFractionFloor = 1e-10;

// Influence coefficients are computed only for components above this mole fraction.
inline constexpr double kCoefficientFractionMin = 5e-5;

// Result codes shared by both methods. 1…17 are the composition checks, 18 and 19 the state,
// 20 the sum of the fractions; the checks run in this order and the last failing one wins.
enum Code : int {
  kOk = 0,
  kNitrogenRange = 1,
  kCarbonDioxideRange = 2,
  kMethaneRange = 3,
  kEthaneRange = 4,
  kPropaneRange = 5,
  kButanesRange = 6,
  kPentanesRange = 7,
  kHexaneRange = 8,
  kHeptaneRange = 9,
  kOctanePlusRange = 10,
  kHydrogenRange = 11,
  kCarbonMonoxideRange = 12,
  kWaterRange = 13,
  kHeliumRange = 14,
  kOxygenRange = 15,
  kHydrogenSulfideRange = 16,
  kArgonRange = 17,
  kTemperatureRange = 18,
  kPressureRange = 19,
  kSumRange = 20,
  kNotConverged = 21,  // the density iteration reached its limit
  kNoGasRoot = 22,     // the equation has no gas-phase density at the state
  kCancelled = 23,     // the inputs changed while the method ran; the results are incomplete
};
inline constexpr int kLastCode = kCancelled;

// The checks of codes 1…20 on mole percentages, T (K) and p (MPa); the fractions' sum must
// lie within [sumMin, sumMax]. Returns the last failing code or kOk. NaN fails every check.
int checkInputs(const Percent& x, double T, double p, double sumMin, double sumMax);

// Mole fractions from percentages (see kPercentFloor).
aga8::Composition toFractions(const Percent& x);
// Sum of the fractions.
double sum(const aga8::Composition& x);

// T and p clamped into the range (a NaN becomes the lower limit).
double clampT(double T);
double clampP(double p);

// The perturbed value v·factor of a state variable, or v·(2 − factor) when v·factor would
// leave [lo, hi], so that a difference quotient never meets a clamped (unchanged) value.
double stepWithin(double v, double factor, double lo, double hi);

// Method error of the compressibility factor, percent, by region of T (K) and p (MPa).
double methodErrorZ(double T, double p);

// x with component l multiplied by factor and every other component m changed by
// −(x_l' − x_l)·x_m / Σ_{m≠l} x_m (a negative result becomes 1e-6), the latter only when that
// sum is at least 1e-6.
aga8::Composition perturbComponent(const aga8::Composition& x, int l, double factor);

// Result code of a failed density solution.
int codeOf(aga8::SolveStatus status);

}  // namespace tarikon::gas::fullcomp
