#pragma once
// Viscosity tables of GOST 30319.3-2015 (Annex A, tables A.5 to A.8) for its twelve
// components.
//
// Source: korteelko/asp_therm, source/core/gas_parameters/gas_ng_gost_defines.cpp
// (commit 4e6aa6e2551bb36418d83b7b5450b42d6896f461), cross-checked against an independent Go
// implementation, as reconstructed in data/aga8/gost30319_3.json. Where the two disagree in a
// sign (propane k3 of A.6, propane and isobutane k5 of A.8) the negative sign is taken: with
// the positive ones pure propane would get a negative viscosity. The constants of the
// correlation (2.63094, 0.291, 0.08, the σ vector) come from the same reconstruction.
#include <array>

#include "gas/aga8_tables.h"

namespace tarikon::gas::gost30319_3_tables {

inline constexpr int kViscosityComponentCount = 12;

// A.5: critical temperature Tc (K), critical mass density rhoc (kg/m³), acentric factor omega.
struct CriticalParameters {
  aga8::Component id;
  double Tc, rhoc, omega;
};
inline constexpr std::array<CriticalParameters, kViscosityComponentCount> kCritical = {{
    {aga8::kNitrogen, 126.2, 313.1, 0.013592},
    {aga8::kCarbonDioxide, 304.2, 468.0, 0.20625},
    {aga8::kMethane, 190.564, 162.66, 0.064294},
    {aga8::kEthane, 305.32, 206.58, 0.10958},
    {aga8::kPropane, 369.825, 220.49, 0.18426},
    {aga8::kNButane, 425.16, 227.85, 0.2134},
    {aga8::kIsobutane, 407.85, 224.36, 0.16157},
    {aga8::kNPentane, 469.65, 232.0, 0.29556},
    {aga8::kIsopentane, 460.39, 236.0, 0.26196},
    {aga8::kNHexane, 507.85, 233.6, 0.29965},
    {aga8::kHelium, 5.19, 69.64, -0.14949},
    {aga8::kHydrogen, 32.938, 31.36, -0.12916},
}};

// A.6: dilute-gas viscosity μ0 = k0 + k1·(T/100) + k2·(T/100)² + k3·(T/100)³, µPa·s.
struct DiluteViscosity {
  aga8::Component id;
  double k0, k1, k2, k3;
};
inline constexpr std::array<DiluteViscosity, kViscosityComponentCount> kDilute = {{
    {aga8::kNitrogen, -0.279070091, 7.81221301, -0.699863421, 0.0378831186},
    {aga8::kCarbonDioxide, -0.468233636, 5.37907799, -0.0349633355, -0.0126198032},
    {aga8::kMethane, -0.838029104, 4.88406903, -0.344504244, 0.0151593109},
    {aga8::kEthane, -1.2192449, 4.05145591, -0.200150993, 0.00662746099},
    {aga8::kPropane, 0.254518256, 2.54779249, 0.0683095277, -0.0114348793},
    {aga8::kNButane, -0.524058048, 2.81260308, -0.0496574363, 0.0},
    {aga8::kIsobutane, 1.04273843, 1.69220741, 0.194077419, -0.0159867334},
    {aga8::kNPentane, 0.452603096, 1.79775689, 0.157002776, -0.0158057627},
    {aga8::kIsopentane, 0.550744125, 1.75702204, 0.173363456, -0.0167839786},
    {aga8::kNHexane, 0.658064311, 1.50818329, 0.178280027, -0.0161050134},
    {aga8::kHelium, 2.95929817, 7.1775132, -0.641191946, 0.0451852767},
    {aga8::kHydrogen, 1.42410895, 3.03739469, -0.203048737, 0.0106137856},
}};

// A.7: terms c·X^r·Y^(−t) of the excess viscosity.
struct ExcessTerm {
  double c;
  int r, t;
};
inline constexpr std::array<ExcessTerm, 8> kExcess = {{
    {3.06331302, 1, 1},
    {-8.64573627, 1, 2},
    {8.96123185, 1, 3},
    {-3.00860053, 1, 4},
    {1.27196662, 2, 1},
    {-0.875183697, 2, 2},
    {-0.0577055575, 3, 1},
    {0.0352272638, 5, 1},
}};

// A.8: contributions k1…k6 of a component to the transformation parameters
// φ_l = σ_l + Σ x_i·k_il.
struct Transformation {
  aga8::Component id;
  double k[6];
};
inline constexpr std::array<Transformation, kViscosityComponentCount> kTransformation = {{
    {aga8::kNitrogen, {-0.00535269, 0.09101896, 0.015012, 0.2640642, -0.1032012, -0.1078872}},
    {aga8::kCarbonDioxide, {-0.03468202, 0.1130498, 0.05811886, 0.05767935, -0.1814105, -0.5971794}},
    {aga8::kMethane, {0.0, 0.0, 0.0, 0.0, 0.0, 0.0}},
    {aga8::kEthane, {0.04156931, 0.0, 0.06408111, 0.04763455, -0.1889656, 0.1533738}},
    {aga8::kPropane, {0.03976538, 0.08375624, 0.174718, 1.250272, -0.5283498, 0.2458511}},
    {aga8::kNButane, {-0.06667775, 0.2100174, 0.06330205, 0.318266, 0.1474434, -1.113935}},
    {aga8::kIsobutane, {0.07234927, 0.00943521, -0.03673568, 0.4516722, -0.327268, -0.6135352}},
    {aga8::kNPentane, {0.0, 0.1651156, -0.07126922, 0.06698673, -0.5283166, -0.7803174}},
    {aga8::kIsopentane, {0.02229787, 0.08380246, 0.04639638, -0.1450583, 0.03725585, -0.4106772}},
    {aga8::kNHexane, {0.1753529, -0.08018375, -0.03543316, -0.09677546, -0.2015218, -1.206562}},
    {aga8::kHelium, {0.299249, -0.1490941, -0.1577329, -0.225324, -0.2731058, -0.8827831}},
    {aga8::kHydrogen, {-0.03937273, 0.01532106, -0.03423876, -0.1399209, -0.06955475, -1.049055}},
}};
inline constexpr std::array<double, 6> kSigma = {1, 1, 0, 1, 0, 1};

// Excess-viscosity prefactor and the pseudo-critical pressure rule
// p_pc = 1e-3·R·ρ_pc·T_pc·(0.291 − 0.08·Σ x_i·ω_i), MPa.
inline constexpr double kViscosityPrefactor = 2.63094;
inline constexpr double kPseudoCriticalA = 0.291;
inline constexpr double kPseudoCriticalB = 0.08;

}  // namespace tarikon::gas::gost30319_3_tables
