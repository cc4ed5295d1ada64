#pragma once
// The physical constants and fixed rules that several parts of the calculation must agree on,
// each defined here once: the budget, the control points, the gas properties, the validation
// and the Monte Carlo model read them from here.

namespace tarikon::calc {

// 0 °C in kelvin: T = t + kKelvin.
inline constexpr double kKelvin = 273.15;

// Pa in one MPa: the pressures of the pass are in Pa, the gas methods take MPa.
inline constexpr double kPaPerMPa = 1e6;

// √3 and 2/√3: a value that may lie anywhere within ±D deviates uniformly; its limit as a
// budget line is 2/√3·D (the half-width of the range referred to √3, doubled).
inline constexpr double kSqrt3 = 1.7320508075688772;
inline constexpr double kTwoBySqrt3 = 1.1547005383792515;

// The coverage rule of the uncertainty wording (GOST 8.611-2013): the expanded uncertainty
// U = kCoverageFactor·u. The budget combines the expanded figures; a line shows u = U/2.
inline constexpr double kCoverageFactor = 2;
inline constexpr double standardUncertainty(double expanded) { return expanded / kCoverageFactor; }

}  // namespace tarikon::calc
