// Comparing two computed metering points (the pass's published results and the Forms' view
// state): what `tarikon-calc diff`, the window's "Сравнить с файлом…" and `batch --baseline`
// do per pair of points, after both have been computed. The target is a few milliseconds.
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "bench_point.h"
#include "calc/main_form.h"
#include "calc/timer.h"
#include "compare/compare.h"
#include "compare/output.h"

namespace {

using namespace tarikon;

struct Computed {
  calc::ManualTimer timer;
  calc::MainForm main{timer, ','};
  explicit Computed(const std::vector<bench::Set>& extra) {
    main.ClearInputs();
    if (!bench::apply(main.form(), bench::kPoint).empty() || !bench::apply(main.form(), extra).empty())
      throw std::runtime_error("the benchmark point was refused");
    main.recalc().TimerProvTimer();
  }
  compare::Point point() { return {main.form(), *main.recalc().result()}; }
};

// Two points that differ in one instrument's error: one input, the lines and cells after it.
void BM_CompareOneErrorChanged(benchmark::State& state) {
  Computed a(std::vector<bench::Set>{}), b(std::vector<bench::Set>{{"P1sisstr", "0,2"}});
  for (auto _ : state) benchmark::DoNotOptimize(compare::comparePoints(a.point(), b.point()));
}
BENCHMARK(BM_CompareOneErrorChanged)->Unit(benchmark::kMillisecond);

// Another gas method: many inputs used by one point only, every line and cell different.
void BM_CompareAnotherGasMethod(benchmark::State& state) {
  Computed a(std::vector<bench::Set>{}), b(bench::kMethods[1]);
  for (auto _ : state) {
    const compare::Comparison c = compare::comparePoints(a.point(), b.point());
    benchmark::DoNotOptimize(compare::toText(c, {"A", "B"}, ','));
  }
}
BENCHMARK(BM_CompareAnotherGasMethod)->Unit(benchmark::kMillisecond);

}  // namespace
