// The error over real operation: a year of hourly records of a computing device's archive (8 760
// passes, each with its budget terms) for the gas methods, and a sweep of 50 values of the
// working temperature.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench_point.h"
#include "calc/main_form.h"
#include "io/safe_file.h"
#include "operation/period.h"
#include "operation/sweep.h"
#include "util/temp_dir.h"

using namespace tarikon;

namespace {

// A year of hourly records, the pressure and temperature moving about the point's own.
std::filesystem::path yearArchive() {
  static const test::TempDir dir("tarikon_bench_year");
  const std::filesystem::path p = dir / "year.csv";
  std::string text = "Время;V, м3;P, МПа;T, °C\n";
  for (int i = 0; i < 8760; ++i) {
    const int day = i / 24, h = i % 24;
    char line[96];
    std::snprintf(line, sizeof line, "%04d-%02d-%02dT%02d:00;%.3f;%.4f;%.2f\n", 2025 + day / 336, 1 + day / 28 % 12,
                  1 + day % 28, h,
                  40 + 30 * std::sin(i * 0.26), 0.6 + 0.15 * std::sin(i * 0.01), 10 + 8 * std::sin(i * 0.001));
    text += line;
  }
  io::writeFileAtomic(p, text);
  return p;
}

// range(0): 0 GOST 30319.2, 2 GOST R 8.662.
void BM_PeriodOfAYearOfHourlyRecords(benchmark::State& state) {
  calc::ManualTimer timer;
  calc::MainForm main(timer, ',');
  main.ClearInputs();
  std::string refused = bench::apply(main.form(), bench::kPoint);
  if (refused.empty()) refused = bench::apply(main.form(), bench::kMethods[static_cast<std::size_t>(state.range(0))]);
  if (!refused.empty()) {
    state.SkipWithError(refused.c_str());
    return;
  }
  main.recalc().TimerProvTimer();
  const std::filesystem::path archive = yearArchive();
  for (auto _ : state) {
    const operation::Period p = operation::periodError(main, archive, {});
    if (!p.failure.empty() || p.computed == 0) {
      state.SkipWithError(p.failure.empty() ? "no record computed" : p.failure.c_str());
      break;
    }
    benchmark::DoNotOptimize(p.error);
    state.counters["computed"] = static_cast<double>(p.computed);
  }
  std::filesystem::remove(archive);
}
BENCHMARK(BM_PeriodOfAYearOfHourlyRecords)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_SweepOfFiftyTemperatures(benchmark::State& state) {
  calc::ManualTimer timer;
  calc::MainForm main(timer, ',');
  main.ClearInputs();
  if (const std::string refused = bench::apply(main.form(), bench::kPoint); !refused.empty()) {
    state.SkipWithError(refused.c_str());
    return;
  }
  main.recalc().TimerProvTimer();
  const operation::SweepRange range{.name = "Tstr", .from = 0, .to = 20, .count = 50};
  for (auto _ : state) {
    const operation::Sweep s = operation::sweep(main, range);
    benchmark::DoNotOptimize(s.points.back().dVc);
  }
}
BENCHMARK(BM_SweepOfFiftyTemperatures)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
