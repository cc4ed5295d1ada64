// The two states every comparison with other implementations of AGA8 DETAIL and GERG-2008 is made
// on. Each iteration starts from the mole fractions and ends with the properties the methods use;
// nothing computed in one iteration is kept for the next.
#include <benchmark/benchmark.h>

#include "gas/aga8_core.h"
#include "gas/full_composition.h"
#include "gas/gerg2008.h"

namespace {

using namespace tarikon::gas;

// The 21-component natural gas of bench_aga8.cpp, mole %.
fullcomp::Percent gas21() {
  fullcomp::Percent x{};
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

// DETAIL: composition functions, density at 283.15 K and 5 MPa, Z, mass density, speed of sound.
void BM_ReferenceDetail(benchmark::State& state) {
  const aga8::Composition x = fullcomp::toFractions(gas21());
  for (auto _ : state) {
    const aga8::Mixture mix = aga8::mixture(aga8::detailModel(), x);
    const aga8::PTResult r = aga8::statePT(mix, 283.15, 5);
    if (r.status != aga8::SolveStatus::kOk) state.SkipWithError("no density");
    benchmark::DoNotOptimize(r.state.Z);
    benchmark::DoNotOptimize(r.state.rhoMass);
    benchmark::DoNotOptimize(r.state.w);
  }
}
BENCHMARK(BM_ReferenceDetail);

// GERG-2008: reducing functions, isotherm, density at 293.15 K and 5 MPa, Z and mass density.
// The speed of sound needs the ideal-gas part of GERG-2008, which the program does not carry: the
// associated-gas method uses Z and density only.
void BM_ReferenceGerg(benchmark::State& state) {
  gerg2008::Composition x{};
  x[gerg2008::kMethane] = 0.85;
  x[gerg2008::kEthane] = 0.08;
  x[gerg2008::kPropane] = 0.03;
  x[gerg2008::kNitrogen] = 0.02;
  x[gerg2008::kCarbonDioxide] = 0.015;
  x[gerg2008::kWater] = 0.005;
  for (auto _ : state) {
    const gerg2008::DensitySolution s = gerg2008::density(x, 293.15, 5000);
    if (s.code != gerg2008::kDensityFound) state.SkipWithError("no density");
    const double rhoMass = s.rho * gerg2008::molarMass(x);
    benchmark::DoNotOptimize(s.Z);
    benchmark::DoNotOptimize(rhoMass);
  }
}
BENCHMARK(BM_ReferenceGerg);

}  // namespace
