// One call of the associated-gas method (GERG-2008 in place of GSSSD MR 113-03) with all its
// influence coefficients: 14 components, humidity, uncertainties.
#include <benchmark/benchmark.h>

#include "bench_gases.h"
#include "gas/gerg2008.h"
#include "gas/mr113.h"

namespace {

using namespace tarikon::gas;

Mr113Inputs richHumidGas() {
  Mr113Inputs in;
  // The fifteen values sum to exactly 100, with the last one zero.
  in.x = {60, 15, 12, 2.5, 4.5, 1.2, 1.3, 0.8, 0.4, 0.2, 1.0, 0.8, 0.2, 0.1, 0};
  // Every component gets an uncertainty of 1, so a coefficient is derived for each.
  in.dx.fill(1);
  in.T = 313.15;
  in.dT = 0.2;
  in.p = 5;
  in.dp = 0.5;
  in.humidity = 10;
  in.dHumidity = 5;
  return in;
}

void BM_Mr113WithCoefficients(benchmark::State& state) {
  const Mr113Inputs in = richHumidGas();
  for (auto _ : state) {
    Mr113Result r = mr113(in);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_Mr113WithCoefficients)->Unit(benchmark::kMicrosecond);

// Properties only, without coefficients; subtracting this from BM_Mr113WithCoefficients gives the
// cost of the coefficients.
void BM_Mr113Properties(benchmark::State& state) {
  const Mr113Inputs in = richHumidGas();
  for (auto _ : state) {
    Mr113Result r = mr113Properties(in);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_Mr113Properties)->Unit(benchmark::kMicrosecond);

void BM_Gerg2008Density(benchmark::State& state) {
  // The six fractions sum to exactly 1.
  const gerg2008::Composition x = tarikon::bench::gergGas6();
  for (auto _ : state) {
    gerg2008::DensitySolution s = gerg2008::density(x, 293.15, 5000);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_Gerg2008Density)->Unit(benchmark::kMicrosecond);

}  // namespace
