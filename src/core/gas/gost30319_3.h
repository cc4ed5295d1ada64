#pragma once
// GOST 30319.3-2015, natural gas of known full composition: the 58-term equation of state with
// the GOST tables (hydrogen's F parameter 0), the adiabatic exponent, the viscosity
// correlation of the standard, the method errors of Z and κ, and the influence coefficients of
// the compressibility coefficient K = Z/Zc that the volume budget needs.
//
// Units: T in K, p absolute in MPa, mole fractions in mole %, relative errors and
// uncertainties in percent, densities in kg/m³, viscosity in µPa·s.
#include <array>
#include <string_view>

#include "gas/aga8_core.h"
#include "gas/composition_memo.h"
#include "gas/full_composition.h"

namespace tarikon::gas {

// The composition grid of the method: 12 components in this order.
inline constexpr int kGost30319_3GridSize = 12;
inline constexpr std::array<aga8::Component, kGost30319_3GridSize> kGost30319_3GridComponents = {
    aga8::kMethane,    aga8::kEthane,   aga8::kPropane,       aga8::kIsobutane,
    aga8::kNButane,    aga8::kIsopentane, aga8::kNPentane,    aga8::kNHexane,
    aga8::kNitrogen,   aga8::kCarbonDioxide, aga8::kHydrogen, aga8::kHelium};
// Component names in the genitive, as the influence-coefficient lines name them.
inline constexpr std::array<std::string_view, kGost30319_3GridSize> kGost30319_3GenitiveNames = {
    "метана",   "этана",     "пропана", "и-бутана",          "н-бутана", "и-пентана",
    "н-пентана", "н-гексана", "азота",  "диоксида углерода", "водорода", "гелия"};

// Mole % of a vector position that the grid does not fill.
inline constexpr double kGost30319_3AbsentPercent = 1e-10;
// Relative step of the influence coefficients.
inline constexpr double kGost30319_3Step = 0.9999;
// Bounds of the sum of the mole fractions.
inline constexpr double kGost30319_3SumMin = 0.9985, kGost30319_3SumMax = 1.0015;

// The failure text of a result code (fullcomp::Code); empty for 0 and for unknown codes.
std::string_view gost30319_3Message(int code);

// The 21-position composition vector (mole %) of a grid composition.
fullcomp::Percent gost30319_3Vector(const std::array<double, kGost30319_3GridSize>& grid);

// Result of the core at one state.
struct Gost30319_3Core {
  int code = fullcomp::kOk;
  double rho = 0;       // density, kg/m³
  double Z = 0;         // compressibility factor
  double kappa = 0;     // adiabatic (isentropic) exponent
  double errZ = 0;      // method error of Z, %
  double errKappa = 0;  // method error of κ, %
  double mu = 0;        // dynamic viscosity, µPa·s
  double w = 0;         // speed of sound of the equation, m/s
  double M = 0;         // molar mass, g/mol
};

// The core: with `check` on, the range checks of the composition (mole %, vector order), T and
// p and the sum of the fractions; with it off (perturbed states) nothing is checked and T and p
// are clamped into 250…350 K and 0.1…30 MPa instead. Then the density iteration and the
// properties.
Gost30319_3Core gost30319_3Core(const fullcomp::Percent& x, double T, double p, bool check,
                                const aga8::SolverOptions& solver = {});

// Dynamic viscosity (µPa·s) by the correlation of the standard: dilute-gas viscosities mixed
// by Wilke's rule plus the excess term of the reduced state. x are mole fractions (only the
// twelve components of the method count), rho the molar density in mol/dm³, M the molar
// mass of the mixture in g/mol.
double gost30319_3Viscosity(const aga8::Composition& x, double T, double rho, double M);

struct Gost30319_3Input {
  double T = 0;   // K
  double dT = 0;  // relative error of T, %
  double p = 0;   // absolute pressure, MPa
  double dp = 0;  // relative error of p, %
  std::array<double, kGost30319_3GridSize> x{};   // mole %, grid order
  std::array<double, kGost30319_3GridSize> dx{};  // relative uncertainties of x, %, grid order
};

// Influence coefficients of K (relative sensitivities) and the method errors, in percent.
struct Gost30319_3Coefficients {
  double thetaT = 0, thetaP = 0;
  std::array<double, kGost30319_3GridSize> thetaX{};  // grid order; 0 below 5e-5 mole fraction
  double errZc = 0, errZ = 0;
};

struct Gost30319_3Result {
  int code = fullcomp::kOk;
  double Z = 0, Zc = 0, K = 0;
  double rho = 0, drho = 0;    // working density, kg/m³, and its relative error, %
  double rhoc = 0, drhoc = 0;  // standard density, kg/m³, and its relative error, %
  double kappa = 0, dkappa = 0;
  double mu = 0;               // µPa·s
  double drhoPoints = 0;       // the density error kept for the control points, %
  Gost30319_3Coefficients coef;
};

// The method: the core at standard conditions and at (T, p), the influence coefficients of T,
// p and every component above 5e-5 mole fraction (steps ×0.9999, the other components
// renormalised), δρ. `inputsChanged` is asked after the two base evaluations and before every
// component; when it answers true the method stops with code kCancelled. `memo`, when given,
// keeps the compositions met for the next calls.
Gost30319_3Result gost30319_3Method(const Gost30319_3Input& in,
                                    const aga8::InputsChanged& inputsChanged = {},
                                    const aga8::SolverOptions& solver = {},
                                    fullcomp::CompositionMemo* memo = nullptr);

}  // namespace tarikon::gas
