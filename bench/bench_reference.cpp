// The two states every comparison with other implementations of AGA8 DETAIL and GERG-2008 is made
// on. Each iteration starts from the mole fractions and ends with the properties the methods use;
// nothing computed in one iteration is kept for the next.
#include <benchmark/benchmark.h>

#include "bench_gases.h"

namespace {

using namespace tarikon::gas;

using tarikon::bench::gas21;
using tarikon::bench::gergGas6;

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
  const gerg2008::Composition x = gergGas6();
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
