#pragma once
// GERG-2008 (Kunz and Wagner, J. Chem. Eng. Data 57 (2012) 3032-3091; ISO 20765-2:2015;
// AGA Report No. 8 Part 2, 2017): the residual part of the reduced Helmholtz energy of a mixture,
// which is all that the compressibility factor and the density need.
//
// Everything here is a pure function of its arguments: no caches, no hidden state. Coefficients are
// in gerg2008_data.h with their source.
//
// Units: T in K, p in kPa, molar density ρ in mol/dm³, molar mass in g/mol, so that
// p = ρ·R·T·Z comes out in kPa and ρ·M is the mass density in kg/m³.
#include <array>

namespace tarikon::gas::gerg2008 {

inline constexpr int kComponentCount = 21;

// Positions in a composition, in the order of the NIST reference code (isobutane before n-butane).
enum Component : int {
  kMethane,
  kNitrogen,
  kCarbonDioxide,
  kEthane,
  kPropane,
  kIsobutane,
  kNButane,
  kIsopentane,
  kNPentane,
  kNHexane,
  kNHeptane,
  kNOctane,
  kNNonane,
  kNDecane,
  kHydrogen,
  kOxygen,
  kCarbonMonoxide,
  kWater,
  kHydrogenSulfide,
  kHelium,
  kArgon,
};

// Mole fractions by Component; they should add up to 1 (the functions do not normalise).
using Composition = std::array<double, kComponentCount>;

inline constexpr double kR = 8.314472;  // molar gas constant of GERG-2008, J/(mol·K)

// Molar mass of the mixture, g/mol.
double molarMass(const Composition& x);

// Reducing temperature (K) and reducing density (mol/dm³) of the mixture.
struct Reducing {
  double T = 0;
  double rho = 0;
};
Reducing reducing(const Composition& x);

// a1 = δ·∂αr/∂δ and a2 = δ²·∂²αr/∂δ² of the residual Helmholtz energy αr at (T, ρ).
struct DensityDerivatives {
  double a1 = 0;
  double a2 = 0;
};
DensityDerivatives residual(const Composition& x, double T, double rho);

// Pressure (kPa), compressibility factor Z = 1 + a1 and ∂p/∂ρ at constant T (kPa·dm³/mol).
struct PressureState {
  double p = 0;
  double Z = 0;
  double dpdrho = 0;
};
PressureState pressure(const Composition& x, double T, double rho);

// Result codes of the density solution.
inline constexpr int kDensityFound = 0;
inline constexpr int kNoGasRoot = 2;  // the gas branch does not reach p, or the inputs are unusable

// The gas-branch density at (T, p): the first density, going up from zero along the isotherm while
// it rises, where the equation gives p. The isotherm is marched upwards from half the ideal-gas
// density by factors of 1.05 until p is bracketed (never beyond 4 times the reducing density, at most
// 400 steps), then refined by Newton steps in ln ρ kept inside the bracket. The code is kNoGasRoot
// when the isotherm stops rising first, the march or the refinement does not end, or T, p or x are not
// usable (not finite, not positive, negative fractions).
struct DensitySolution {
  int code = kNoGasRoot;
  double rho = 0;     // mol/dm³
  double Z = 0;
  double dpdrho = 0;  // kPa·dm³/mol at the root
  int evaluations = 0;
};
DensitySolution density(const Composition& x, double T, double p);

}  // namespace tarikon::gas::gerg2008
