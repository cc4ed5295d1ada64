#pragma once
// GOST 30319.2-2015, natural gas of incomplete composition: the modified GERG-91 equation of
// state (the same equation as GOST 30319.2-96), the auxiliary formulas for the adiabatic
// exponent and the viscosity, the method errors, and the influence coefficients of the
// compressibility coefficient K = Z/Zc that the volume budget needs.
//
// Units throughout: T in K, p absolute in MPa, ρc in kg/m³ at 293.15 K and 0.101325 MPa,
// mole fractions as fractions (not percent), relative errors in percent, viscosity in µPa·s.
#include <optional>
#include <string_view>

namespace tarikon::gas {

// Result codes of the method. 1…5 are the range checks (tested in the order pressure,
// temperature, ρc, nitrogen, carbon dioxide); 6 and 7 are states the equation cannot describe.
enum Gost30319_2Code : int {
  kG302Ok = 0,
  kG302N2Range = 1,        // x_N2 > 0.20
  kG302CO2Range = 2,       // x_CO2 > 0.20
  kG302RhocRange = 3,      // ρc outside 0.66…1.05 kg/m³
  kG302TRange = 4,         // T outside 250…350 K
  kG302PRange = 5,         // p outside 0.1…7.5 MPa
  kG302NoGasRoot = 6,      // the cubic has no gas root (two-phase or dense liquid-like state)
  kG302Inconsistent = 7,   // ρc contradicts x_N2 and x_CO2: hydrocarbon part lighter than methane
};

// The failure text of a result code (empty for 0 and for unknown codes).
std::string_view gost30319_2Message(int code);

// Range limits and the smallest mole fraction the method works with.
inline constexpr double kG302PMin = 0.1, kG302PMax = 7.5;        // MPa
inline constexpr double kG302TMin = 250.0, kG302TMax = 350.0;    // K
inline constexpr double kG302RhocMin = 0.66, kG302RhocMax = 1.05;  // kg/m³
inline constexpr double kG302XMax = 0.20;                        // N2 and CO2, fraction
inline constexpr double kG302XFloor = 1e-10;                     // smaller fractions are raised to this
// Smallest compressibility factor accepted as a gas state (see gost30319_2.cpp).
inline constexpr double kG302ZMinGas = 0.5;
// Smallest molar mass of the hydrocarbon equivalent accepted, kg/kmol (see gost30319_2.cpp).
inline constexpr double kG302MeMin = 15.8;

struct Gost30319_2Inputs {
  double T = 0;      // K
  double dT = 0;     // relative error of T, %
  double p = 0;      // absolute pressure, MPa
  double dp = 0;     // relative error of p, %
  double xCO2 = 0;   // mole fraction of carbon dioxide
  double dxCO2 = 0;  // its relative error, %
  double xN2 = 0;    // mole fraction of nitrogen
  double dxN2 = 0;   // its relative error, %
  double rhoc = 0;   // density at standard conditions, kg/m³
  double drhoc = 0;  // its relative error, %
};

// Influence coefficients of K (θX = X/K · ∂K/∂X) and the method errors, in percent.
struct Gost30319_2Coefficients {
  double thetaT = 0, thetaP = 0, thetaRhoc = 0, thetaN2 = 0, thetaCO2 = 0;
  double errZc = 0, errZ = 0;
};

struct Gost30319_2Result {
  int code = kG302Ok;
  double Z = 0, Zc = 0, K = 0;
  double rho = 0;     // density at working conditions, kg/m³
  double drho = 0;    // its relative error, % (method with influence coefficients only)
  double kappa = 0;   // adiabatic exponent
  double dkappa = 0;  // its relative error, % (the core's value, or the full one from the method)
  double kappaMethodError = 0;  // 2.5 % or 4.9 %
  // Dynamic viscosity, µPa·s. Empty where the viscosity formula has no meaning: at or below
  // the pseudo-critical temperature its pressure correction has a pole and turns negative.
  std::optional<double> mu;
  Gost30319_2Coefficients coef;  // errZc and errZ from the core; the θ from the method
  // κ sensitivities σX = X/κ · |Δκ/ΔX| of the method with influence coefficients.
  double sigmaT = 0, sigmaP = 0, sigmaRhoc = 0, sigmaN2 = 0, sigmaCO2 = 0;
};

// The compressibility at one state, without the range checks: the equation's own failures only
// (kG302Inconsistent, kG302NoGasRoot). Fractions are raised to kG302XFloor as in the core. The
// core runs this after its range checks; a caller that evaluates the equation many times near a
// state (the Monte Carlo check of the budget) runs it alone.
struct Gost30319_2Compressibility {
  int code = kG302Ok;
  double Z = 0, Zc = 0, K = 0;
};
Gost30319_2Compressibility gost30319_2Compressibility(double T, double p, double xCO2, double xN2, double rhoc);

// The core computation at one state: range checks, Z, Zc, K, ρ, method errors, κ with its
// core error (uses dT, dp and dxN2), μ. The θ fields stay 0.
Gost30319_2Result gost30319_2Core(const Gost30319_2Inputs& in);

// The method with influence coefficients: the core at the state and at five states with one
// input raised by 1 % (T, p, x_CO2, x_N2, ρc in this order), the θ and σ, δρ and δκ.
Gost30319_2Result gost30319_2Method(const Gost30319_2Inputs& in);

// The equation of state step by step, without range checks, for tests and diagnostics.
// Fractions are used as given (the core raises them to kG302XFloor first).
struct Gerg91Terms {
  double Zc = 0, Me = 0, H = 0;
  double Bstar = 0, Cstar = 0;
  double B1 = 0, B2 = 0, B3 = 0, B23 = 0;
  double C1 = 0, C2 = 0, C3 = 0, C223 = 0, C233 = 0;
  double Bm = 0, Cm = 0;  // mixture virial coefficients, m³/kmol and m⁶/kmol²
  double b = 0, B0 = 0, C0 = 0;
  double A1 = 0, A0 = 0, D = 0;
  double A2 = 0;             // the Cardano term (D ≥ 0 only; 0 otherwise)
  bool threeRoots = false;   // D < 0: the largest real root was taken
  double Z = 0;
};
Gerg91Terms gerg91Terms(double rhoc, double xN2, double xCO2, double T, double p);

// Compressibility factor at standard conditions (the empirical formula of the standard).
double gost30319_2Zc(double rhoc, double xN2, double xCO2);
// Adiabatic exponent.
double gost30319_2Kappa(double T, double p, double xN2, double rhoc);
// Dynamic viscosity, µPa·s; empty at or below the pseudo-critical temperature.
std::optional<double> gost30319_2Viscosity(double T, double p, double xN2, double xCO2, double rhoc);

}  // namespace tarikon::gas
