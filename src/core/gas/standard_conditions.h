#pragma once
// Standard conditions of the volume of gas (GOST 2939): 20 °C and 101.325 kPa. Every method
// refers its density at standard conditions and its Zc to them.
#include <cmath>

namespace tarikon::gas {

inline constexpr double kStandardT = 293.15;       // K
inline constexpr double kStandardP = 0.101325;     // MPa
inline constexpr double kStandardPPa = 101325.0;   // Pa

// Speed of sound of the natural-gas methods (GOST 30319.2 and GOST 30319.3), m/s, from the
// compressibility K = Z/Zc, the isentropic exponent κ, the temperature T (K) and the density at
// standard conditions ρc (kg/m³): w = √(κ·Z·R·T/M) with M = ρc·Zc·R·Tc/pc gives
// w = √(pc/Tc)·√(K·κ·T/ρc). The program uses the factor rounded as in GOST 30319.1-2015:
// √(101325 Pa / 293.15 K) = 18.591.
inline double speedOfSound(double K, double kappa, double T, double rhoc) {
  return 18.591 * std::sqrt(K * kappa * T / rhoc);
}

}  // namespace tarikon::gas
