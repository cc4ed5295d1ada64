// Designing a point to a requirement: all allowed errors of the pTZ metering point of the pass
// benchmark (six control points), and the two 40 × 40 error maps, for GOST 30319.2 and
// GOST R 8.662; and what one trial pass of the search costs.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_point.h"
#include "calc/main_form.h"
#include "design/allowed.h"
#include "design/error_map.h"

using namespace tarikon;

namespace {

// range(0): the method, as in bench_point.h (0 GOST 30319.2, 2 GOST R 8.662).
bool setUp(calc::MainForm& main, benchmark::State& state) {
  main.ClearInputs();
  std::string refused = bench::apply(main.form(), bench::kPoint);
  if (refused.empty()) refused = bench::apply(main.form(), bench::kMethods[static_cast<std::size_t>(state.range(0))]);
  if (refused.empty()) refused = bench::apply(main.form(), {{"pr_V", "1"}, {"Qstr", "50"}, {"TauStr", "1"}});
  if (!refused.empty()) {
    state.SkipWithError(refused.c_str());
    return false;
  }
  main.recalc().TimerProvTimer();
  if (main.recalc().result()->tested.empty()) {
    state.SkipWithError("the metering point tests no cell");
    return false;
  }
  return true;
}

const design::Target kLevelB{.kind = design::Target::Kind::Level, .level = 1};

void BM_AllowedErrors(benchmark::State& state) {
  calc::ManualTimer timer;
  calc::MainForm main(timer, ',');
  if (!setUp(main, state)) return;
  int passes = 0, inputs = 0;
  for (auto _ : state) {
    const design::AllowedErrors a = design::allowedErrors(main, kLevelB);
    passes = a.passes;
    inputs = static_cast<int>(a.inputs.size());
    benchmark::DoNotOptimize(a.common.allowed);
  }
  state.counters["passes"] = passes;
  state.counters["inputs"] = inputs;
}
BENCHMARK(BM_AllowedErrors)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_TrialPass(benchmark::State& state) {
  calc::ManualTimer timer;
  calc::MainForm main(timer, ',');
  if (!setUp(main, state)) return;
  main.recalc().analysisWanted = state.range(1) != 0;
  bool flip = false;
  for (auto _ : state) {
    main.form().userSetText("dP1sisstr", flip ? "1" : "1,1");
    flip = !flip;
    main.recalc().TimerProvTimer();
    benchmark::DoNotOptimize(main.recalc().result()->tested.size());
  }
}
BENCHMARK(BM_TrialPass)->Args({0, 0})->Args({0, 1})->Args({2, 0})->Args({2, 1})->Unit(benchmark::kMicrosecond);

void BM_ErrorMaps40(benchmark::State& state) {
  calc::ManualTimer timer;
  calc::MainForm main(timer, ',');
  if (!setUp(main, state)) return;
  const calc::PassResultPtr r = main.recalc().result();
  for (auto _ : state) {
    const design::ErrorMaps m = design::errorMaps(main.form(), *r, kLevelB, 40);
    benchmark::DoNotOptimize(m.maps.back().values.back());
  }
}
BENCHMARK(BM_ErrorMaps40)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
