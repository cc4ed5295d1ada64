#pragma once
// The 58-term equation of state of AGA8-92DC (ISO 20765-1, GOST R 8.662-2009), which is also
// the equation of GOST 30319.3-2015, written once and parameterised by its tables.
//
// The equation is used in the dimensionless form of GOST 30319.3: reduced density σ = K³·ρ,
// τ = T / 1 K, and the four complexes A0…A3 of the residual Helmholtz energy, from which
//   Z = 1 + A0,
//   (∂p/∂ρ)_T / (R·T) = 1 + A1,
//   (∂p/∂T)_ρ / (ρ·R) = 1 + A2,
//   residual c_v / R = A3.
//
// Everything here is a pure function of its arguments. The composition-independent pair terms
// are derived from the tables at compile time; nothing is cached between calls, so a
// finite-difference step of any size always sees freshly computed terms.
//
// Units: T in K, p in MPa, molar density ρ in mol/dm³ (= kmol/m³), M in g/mol, mass density
// in kg/m³, R in J/(mol·K), speed of sound in m/s.
#include <array>
#include <functional>

#include "gas/aga8_tables.h"

namespace tarikon::gas::aga8 {

// Mole fractions in vector order (see Component). They are used as given: the caller decides
// how a composition that does not sum to 1 is treated.
using Composition = std::array<double, kComponentCount>;

// The tables an equation is parameterised by: the characterisation parameters of the
// components and the binary interaction parameters. The 58 terms and the ideal-gas heat
// capacities are common to both standards (aga8_tables.h).
struct Parameters {
  std::array<ComponentParameters, kComponentCount> components;
  std::array<BinaryParameters, kBinaryCount> binary;
};

// AGA8-92DC as tabulated by ISO 20765-1 and GOST R 8.662-2009.
inline constexpr Parameters kDetailParameters{kDetailComponents, kDetailBinary};

// GOST 30319.3-2015: the same tables with hydrogen's F parameter as the GOST tables give it.
constexpr Parameters withHydrogenF(Parameters p, double F) {
  p.components[kHydrogen].F = F;
  return p;
}
inline constexpr Parameters kGost30319_3Parameters =
    withHydrogenF(kDetailParameters, kGostHydrogenF);

// The composition-independent pair terms derived from a Parameters table (defined in
// aga8_core.cpp, built at compile time).
struct Model;
const Model& detailModel();       // from kDetailParameters
const Model& gost30319_3Model();  // from kGost30319_3Parameters

// Composition functions of one composition.
struct Mixture {
  Composition x{};
  double M = 0;   // molar mass, g/mol
  double K3 = 0;  // K³ (mixture size parameter cubed), dm³/mol
  // Second-virial sums Σ_i Σ_j x_i x_j B*_nij E_ij^u_n (K_i K_j)^1.5 for the terms n = 1..18
  // (without a_n and T^-u_n), dm³/mol.
  std::array<double, 18> B{};
  // C*_n = a_n (G+1−g_n)^g_n (Q²+1−q_n)^q_n (F+1−f_n)^f_n U^u_n for n = 13..58; 0 for n < 13.
  std::array<double, kTermCount> Cstar{};
};

// Composition functions (size K, energy U, orientation G, quadrupole Q, high-temperature F,
// second-virial sums, C*_n, molar mass) of the mole fractions x.
Mixture mixture(const Model& model, const Composition& x);

// The four complexes of the residual part at (T, ρ).
struct Complexes {
  double A0 = 0, A1 = 0, A2 = 0, A3 = 0;
};
Complexes complexes(const Mixture& mix, double T, double rho);

// Ideal-gas isobaric heat capacity of the mixture divided by R (Planck–Einstein form).
double idealCp0R(const Composition& x, double T);

// Every property the methods use, at one state.
struct State {
  double T = 0;       // K
  double rho = 0;     // molar density, mol/dm³
  double p = 0;       // MPa
  double Z = 0;       // compressibility factor
  double rhoMass = 0; // kg/m³
  Complexes A;        // A0…A3
  double cp0R = 0;    // ideal-gas cp/R
  double cv = 0;      // J/(mol·K)
  double cp = 0;      // J/(mol·K)
  double w = 0;       // speed of sound, m/s
  double kappa = 0;   // isentropic exponent ρ·w²/p
};

// All properties at temperature T (K) and molar density rho (mol/dm³).
State stateTD(const Mixture& mix, double T, double rho);

// Outcome of the density solution.
enum class SolveStatus {
  kOk,
  kNotConverged,  // the iteration limit was reached, or an iterate left the physical range
  kNoGasRoot,     // the equation has no gas-phase density at (T, p): dp/dρ ≤ 0 on the way
                  // from zero density, so the root found (if any) is not on the gas branch
  kBadInput,      // T or p not positive and finite, or a composition without size
};

struct SolverOptions {
  int maxIterations = 50;
  double tolerance = 1e-6;  // stop when |Δσ / σ| ≤ tolerance after a correction
};

struct DensitySolution {
  SolveStatus status = SolveStatus::kBadInput;
  double rho = 0;      // mol/dm³ (the last iterate when not kOk)
  int iterations = 0;  // corrections made
};

// Density at (T, p) on the gas branch: Newton corrections of the reduced density
//   σ ← σ + (π/τ − (1 + A0)·σ) / (1 + A1)
// from the ideal-gas value, stopped when the relative correction is at most the tolerance.
// A root is accepted only when dp/dρ > 0 at every iterate, at the root and everywhere between
// zero density and the root: proved from a bound on the change of the slope where the bound
// allows, and otherwise checked at sample points.
DensitySolution solveDensity(const Mixture& mix, double T, double p,
                             const SolverOptions& options = {});

struct PTResult {
  SolveStatus status = SolveStatus::kBadInput;
  int iterations = 0;
  State state;  // valid only when status is kOk
};
// Density solution and every property at (T, p).
PTResult statePT(const Mixture& mix, double T, double p, const SolverOptions& options = {});

// Density, Z and mass density only, at (T, p): what a perturbed state of an influence coefficient
// needs (no heat capacities, no speed of sound). The same solution as statePT.
struct ZResult {
  SolveStatus status = SolveStatus::kBadInput;
  int iterations = 0;
  double rho = 0;      // mol/dm³, valid only when status is kOk
  double Z = 0;
  double rhoMass = 0;  // kg/m³
};
ZResult zPT(const Mixture& mix, double T, double p, const SolverOptions& options = {});

// The "stop when the inputs change" test of the long computations: returns true when the
// caller's inputs have changed and the computation should stop. An empty function never stops.
using InputsChanged = std::function<bool()>;

}  // namespace tarikon::gas::aga8
