// The 58-term equation for a 21-component gas: one density solution (composition functions
// included, as every method call pays them), and one method call of each standard with all
// its influence coefficients.
#include <benchmark/benchmark.h>

#include "bench_gases.h"
#include "gas/aga8_core.h"
#include "gas/gost30319_3.h"
#include "gas/gost8662.h"

namespace {

using namespace tarikon::gas;

using tarikon::bench::gas21;

// The composition is converted to fractions once, but the mixture is rebuilt inside the loop, so
// each timed iteration pays the composition functions as well as the density solution; the
// pressure comes from range(0), giving runs at 1, 5 and 30 at 283.15 K.
void BM_DensitySolution(benchmark::State& state) {
  const aga8::Composition x = fullcomp::toFractions(gas21());
  const double p = static_cast<double>(state.range(0));
  for (auto _ : state) {
    const aga8::Mixture mix = aga8::mixture(aga8::detailModel(), x);
    benchmark::DoNotOptimize(aga8::solveDensity(mix, 283.15, p));
  }
}
BENCHMARK(BM_DensitySolution)->Arg(1)->Arg(5)->Arg(30);

// The mixture is built once before the loop, so only solveDensity is timed; subtracting this from
// the p = 5 run of BM_DensitySolution gives the cost of the composition functions.
void BM_DensitySolutionOnly(benchmark::State& state) {
  const aga8::Mixture mix = aga8::mixture(aga8::detailModel(), fullcomp::toFractions(gas21()));
  for (auto _ : state) benchmark::DoNotOptimize(aga8::solveDensity(mix, 283.15, 5));
}
BENCHMARK(BM_DensitySolutionOnly);

void BM_Gost8662MethodWithCoefficients(benchmark::State& state) {
  Gost8662Input in;
  in.T = 283.15;
  in.p = 5;
  in.dT = 0.1;
  in.dp = 0.2;
  in.x = gas21();
  // Every component gets an uncertainty of 1.0, so the method derives an influence coefficient for
  // each of them.
  in.dx.fill(1.0);
  for (auto _ : state) {
    const Gost8662Result r = gost8662Method(in);
    // A nonzero code marks a failed call; the run is then reported as an error instead of a time.
    if (r.code) state.SkipWithError("method failed");
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_Gost8662MethodWithCoefficients)->Unit(benchmark::kMicrosecond);

void BM_Gost30319_3MethodWithCoefficients(benchmark::State& state) {
  Gost30319_3Input in;
  in.T = 283.15;
  in.p = 5;
  in.dT = 0.1;
  in.dp = 0.2;
  // These twelve values sum to 100.65, so rest ends at −0.65 and the first component becomes
  // 92.35, bringing the total to exactly 100.
  in.x = {93.0, 3.0, 1.0, 0.25, 0.3, 0.1, 0.1, 0.05, 1.5, 0.8, 0.5, 0.05};
  double rest = 100;
  for (double v : in.x) rest -= v;
  in.x[0] += rest;
  in.dx.fill(1.0);
  for (auto _ : state) {
    const Gost30319_3Result r = gost30319_3Method(in);
    if (r.code) state.SkipWithError("method failed");
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_Gost30319_3MethodWithCoefficients)->Unit(benchmark::kMicrosecond);

}  // namespace
