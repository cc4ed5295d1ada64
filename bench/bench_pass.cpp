// One recalculation pass of a pTZ metering point with six control points (30 cells, five
// conditions), the contributions of the budget and the six curves over the flow range, for each
// of the four gas methods.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_point.h"
#include "calc/main_form.h"

using namespace tarikon;
using bench::apply;
using bench::kMethods;
using bench::kPoint;

namespace {

// range(0): 0 GOST 30319.2, 1 GOST 30319.3, 2 GOST R 8.662, 3 associated gas.
void BM_PassWithSixControlPoints(benchmark::State& state) {
  calc::ManualTimer timer;
  calc::MainForm main(timer, ',');
  main.ClearInputs();
  std::string refused = apply(main.form(), kPoint);
  if (refused.empty()) refused = apply(main.form(), kMethods[static_cast<std::size_t>(state.range(0))]);
  if (!refused.empty()) {
    state.SkipWithError(refused.c_str());
    return;
  }
  calc::Recalc& r = main.recalc();
  r.TimerProvTimer();
  if (!r.result()->messages.empty() || r.result()->cells.at(6, 9).empty() || !r.result()->analysis.computed) {
    state.SkipWithError("the metering point does not run to a full table");
    return;
  }
  for (auto _ : state) {
    r.ProverkaSoob();
    benchmark::DoNotOptimize(r.result()->totals.dqc);
    benchmark::DoNotOptimize(r.result()->analysis.curves.back().values.back());
  }
}
BENCHMARK(BM_PassWithSixControlPoints)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace
