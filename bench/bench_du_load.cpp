// Loading a .dU file: the parts the fuzz target pays for every input (a Form with its state
// rules, the reading of the lines with the replay, the writing back).
#include <benchmark/benchmark.h>

#include "form/form.h"
#include "form/rules.h"
#include "io/du_file.h"

using namespace tarikon;

namespace {

std::string defaultFile() {
  form::Form f;
  form::installStateRules(f);
  form::replayRules(f);
  return io::writeDu(f, "");
}

}  // namespace

static void BM_FormWithRules(benchmark::State& state) {
  for (auto _ : state) {
    form::Form f;
    form::installStateRules(f);
    form::replayRules(f);
    benchmark::DoNotOptimize(f.controls().size());
  }
}
BENCHMARK(BM_FormWithRules)->Unit(benchmark::kMicrosecond);

static void BM_Replay(benchmark::State& state) {
  form::Form f;
  form::installStateRules(f);
  for (auto _ : state) form::replayRules(f);
}
BENCHMARK(BM_Replay)->Unit(benchmark::kMicrosecond);

static void BM_ReadDu(benchmark::State& state) {
  const std::string bytes = defaultFile();
  form::Form f;
  form::installStateRules(f);
  form::replayRules(f);
  for (auto _ : state) benchmark::DoNotOptimize(io::readDu(f, bytes).problems.size());
}
BENCHMARK(BM_ReadDu)->Unit(benchmark::kMicrosecond);

static void BM_WriteDu(benchmark::State& state) {
  form::Form f;
  for (auto _ : state) benchmark::DoNotOptimize(io::writeDu(f, "").size());
}
BENCHMARK(BM_WriteDu)->Unit(benchmark::kMicrosecond);
