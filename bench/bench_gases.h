// The gases the benchmarks share, so that measurements of different methods are made on the
// same compositions.
#pragma once

#include "gas/aga8_core.h"
#include "gas/full_composition.h"
#include "gas/gerg2008.h"

namespace tarikon::bench {

// A natural gas with all 21 components inside the ranges of GOST R 8.662-2009, mole %.
inline gas::fullcomp::Percent gas21() {
  namespace aga8 = gas::aga8;
  gas::fullcomp::Percent x{};
  x[aga8::kNitrogen] = 1.5;
  x[aga8::kCarbonDioxide] = 0.8;
  x[aga8::kEthane] = 3.0;
  x[aga8::kPropane] = 1.0;
  x[aga8::kNButane] = 0.3;
  x[aga8::kIsobutane] = 0.25;
  x[aga8::kNPentane] = 0.1;
  x[aga8::kIsopentane] = 0.1;
  x[aga8::kNHexane] = 0.05;
  x[aga8::kNHeptane] = 0.02;
  x[aga8::kNOctane] = 0.01;
  x[aga8::kNNonane] = 0.005;
  x[aga8::kNDecane] = 0.005;
  x[aga8::kHydrogen] = 0.5;
  x[aga8::kOxygen] = 0.01;
  x[aga8::kCarbonMonoxide] = 0.1;
  x[aga8::kWater] = 0.005;
  x[aga8::kHydrogenSulfide] = 0.01;
  x[aga8::kHelium] = 0.05;
  x[aga8::kArgon] = 0.01;
  double rest = 100;
  for (double v : x) rest -= v;
  x[aga8::kMethane] = rest;
  return x;
}

// A six-component natural gas for GERG-2008, mole fractions.
inline gas::gerg2008::Composition gergGas6() {
  namespace gerg2008 = gas::gerg2008;
  gerg2008::Composition x{};
  x[gerg2008::kMethane] = 0.85;
  x[gerg2008::kEthane] = 0.08;
  x[gerg2008::kPropane] = 0.03;
  x[gerg2008::kNitrogen] = 0.02;
  x[gerg2008::kCarbonDioxide] = 0.015;
  x[gerg2008::kWater] = 0.005;
  return x;
}

}  // namespace tarikon::bench
