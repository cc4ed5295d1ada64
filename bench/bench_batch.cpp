// The batch over 1,000 copies of one metering point per gas method, on one and on two worker
// threads (files per second in the counter "files/s"), and the steps of one file on one thread:
// a fresh main form, the clearing, the load with its replay and pass, the pass the timer fires.
// The files live in a temporary folder made here and removed at the end.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "batch/batch.h"
#include "bench_point.h"
#include "calc/main_form.h"
#include "io/du_file.h"

using namespace tarikon;
namespace fs = std::filesystem;

namespace {

constexpr int kCopies = 1000;

// The folder of the copies of method m, made on first use.
class Folders {
 public:
  ~Folders() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  const std::vector<batch::FoundFile>& files(int m, std::string& error) {
    auto it = files_.find(m);
    if (it != files_.end()) return it->second;
    const fs::path dir = root_ / std::to_string(m);
    fs::create_directories(dir);
    calc::ManualTimer timer;
    calc::MainForm main(timer, ',');
    main.ClearInputs();
    error = bench::apply(main.form(), bench::kPoint);
    if (error.empty()) error = bench::apply(main.form(), bench::kMethods[static_cast<std::size_t>(m)]);
    const fs::path first = dir / "point_0000.dU";
    if (error.empty() && io::SaveInputData(main, {}, first).code() != 0) error = "cannot write " + first.string();
    for (int i = 1; i < kCopies && error.empty(); ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "point_%04d.dU", i);
      fs::copy_file(first, dir / name, fs::copy_options::overwrite_existing);
    }
    return files_[m] = batch::findPointFiles({dir});
  }
  static Folders& instance() {
    static Folders f;
    return f;
  }

 private:
  fs::path root_ = fs::temp_directory_path() / ("tarikon_bench_batch_" + std::to_string(::getpid()));
  std::map<int, std::vector<batch::FoundFile>> files_;
};

bool checkComputed(benchmark::State& state, const batch::PointRow& r) {
  if (r.problem || !r.messages.empty() || !r.dqc) {
    state.SkipWithError(("the point is not computed: " + r.problem.value_or("messages")).c_str());
    return false;
  }
  return true;
}

// range(0): the gas method (as in bench_point.h); range(1): worker threads.
void BM_BatchOfCopies(benchmark::State& state) {
  const int m = static_cast<int>(state.range(0));
  std::string error;
  const auto& files = Folders::instance().files(m, error);
  if (!error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  if (!checkComputed(state, batch::checkPoint(files.front(), ','))) return;
  const batch::Options o{.sep = ',', .jobs = static_cast<unsigned>(state.range(1))};
  for (auto _ : state) {
    const auto rows = batch::checkPoints(files, o);
    benchmark::DoNotOptimize(rows.data());
  }
  state.SetLabel(bench::kMethodNames[m]);
  state.counters["files/s"] = benchmark::Counter(static_cast<double>(files.size()) * state.iterations(),
                                                 benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BatchOfCopies)
    ->ArgsProduct({{0, 1, 2, 3}, {1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

// The steps of one file. range(0): the gas method; range(1): 0 a fresh main form, 1 the
// clearing, 2 the load (replay and pass), 3 the pass the timer fires, 4 all of one file.
void BM_OneFileStep(benchmark::State& state) {
  const int m = static_cast<int>(state.range(0));
  const int step = static_cast<int>(state.range(1));
  std::string error;
  const auto& files = Folders::instance().files(m, error);
  if (!error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  const fs::path& file = files.front().path;
  calc::ManualTimer timer;
  calc::MainForm main(timer, ',');
  io::openPointFile(main, file);
  for (auto _ : state) {
    switch (step) {
      case 0: {
        calc::ManualTimer t;
        calc::MainForm fresh(t, ',');
        benchmark::DoNotOptimize(&fresh);
        break;
      }
      case 1: main.ClearInputs(); break;
      case 2: io::LoadInputData(main, {}, file); break;
      case 3: main.recalc().TimerProvTimer(); break;
      default: benchmark::DoNotOptimize(batch::checkPoint(files.front(), ',')); break;
    }
  }
  static const char* const kSteps[] = {"new main form", "clearing", "load", "timer pass", "one file"};
  state.SetLabel(std::string(bench::kMethodNames[m]) + ": " + kSteps[step]);
}
BENCHMARK(BM_OneFileStep)->ArgsProduct({{0, 1, 2, 3}, {0, 1, 2, 3, 4}})->Unit(benchmark::kMicrosecond);

}  // namespace
