#pragma once
// GOST R 8.662-2009 (ISO 20765-1), natural gas of known composition of 21 components: the
// AGA8-92DC 58-term equation of state, the speed of sound, the method errors of Z and the
// influence coefficients of the compressibility coefficient K = Z/Zc and of the density.
//
// Units: T in K, p absolute in MPa, mole fractions in mole %, relative errors and
// uncertainties in percent, densities in kg/m³, speed of sound in m/s.
//
// Temperature and pressure coefficients are pure relative sensitivities, signed, as in the
// other methods: θT = (T/K)·ΔK/ΔT, θp = (p/K)·ΔK/Δp (and the same for ρ). The direct effect of
// T and p on the volume at standard conditions is added by the budget, not here.
#include <array>
#include <string_view>

#include "gas/aga8_core.h"
#include "gas/composition_memo.h"
#include "gas/full_composition.h"

namespace tarikon::gas {

// The composition grid is the equation's vector: 21 components in aga8::Component order.
inline constexpr int kGost8662GridSize = aga8::kComponentCount;
// Component names in the genitive, as the influence-coefficient lines name them.
inline constexpr std::array<std::string_view, kGost8662GridSize> kGost8662GenitiveNames = {
    "азота",     "диоксида углерода", "метана",   "этана",           "пропана",
    "н-бутана",  "и-бутана",          "н-пентана", "и-пентана",      "н-гексана",
    "н-гептана", "н-октана",          "н-нонана", "н-декана",        "водорода",
    "кислорода", "оксида углерода",   "воды",     "сероводорода",    "гелия",
    "аргона"};

// Relative step of the influence coefficients.
inline constexpr double kGost8662Step = 1.00001;
// Bounds of the sum of the mole fractions.
inline constexpr double kGost8662SumMin = 0.999499, kGost8662SumMax = 1.000501;
// Components at or below this mole fraction do not enter δρ and the control-point value.
inline constexpr double kGost8662UncertaintyFractionMin = 1e-9;

// The failure text of a result code (fullcomp::Code); empty for 0 and for unknown codes.
std::string_view gost8662Message(int code);

struct Gost8662Core {
  int code = fullcomp::kOk;
  double rho = 0;   // density, kg/m³
  double Z = 0;     // compressibility factor
  double w = 0;     // speed of sound, m/s
  double errZ = 0;  // method error of Z, %
  double M = 0;     // molar mass, g/mol
};

// The core: with `check` on, the range checks of the composition (mole %, vector order), T and
// p and the sum of the fractions; with it off (perturbed states) nothing is checked and T and p
// are clamped into 250…350 K and 0.1…30 MPa instead. Then the density iteration and the
// properties.
Gost8662Core gost8662Core(const fullcomp::Percent& x, double T, double p, bool check,
                          const aga8::SolverOptions& solver = {});

struct Gost8662Input {
  double T = 0;   // K
  double dT = 0;  // relative error of T, %
  double p = 0;   // absolute pressure, MPa
  double dp = 0;  // relative error of p, %
  fullcomp::Percent x{};   // mole %, vector order
  fullcomp::Percent dx{};  // relative uncertainties of x, %, vector order
};

// Influence coefficients of K (relative sensitivities) and the method errors, in percent.
struct Gost8662Coefficients {
  double thetaT = 0, thetaP = 0;
  std::array<double, kGost8662GridSize> thetaX{};  // 0 below 5e-5 mole fraction
  double errZc = 0, errZ = 0;
};

struct Gost8662Result {
  int code = fullcomp::kOk;
  double Z = 0, Zc = 0, K = 0;
  double rho = 0, drho = 0;    // working density, kg/m³, and its relative error, %
  double rhoc = 0, drhoc = 0;  // standard density, kg/m³, and its relative error, %
  double w = 0;                // speed of sound at (T, p), m/s
  double drhoPoints = 0;       // the value kept for the control points, %
  Gost8662Coefficients coef;
  // Influence coefficients of the working density.
  double thetaTRho = 0, thetaPRho = 0;
  std::array<double, kGost8662GridSize> thetaXRho{};
};

// The method: the core at standard conditions and at (T, p), the influence coefficients of T,
// p and every component above 5e-5 mole fraction (steps ×1.00001, the other components
// renormalised), δρ and the control-point value. `inputsChanged` is asked after the two base
// evaluations and before every component; when it answers true the method stops with code
// kCancelled. `memo`, when given, keeps the compositions met for the next calls.
Gost8662Result gost8662Method(const Gost8662Input& in,
                              const aga8::InputsChanged& inputsChanged = {},
                              const aga8::SolverOptions& solver = {},
                              fullcomp::CompositionMemo* memo = nullptr);

}  // namespace tarikon::gas
