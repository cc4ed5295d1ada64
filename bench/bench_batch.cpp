// The batch over 1,000 copies of one metering point per gas method, and over the bundled
// examples (each copied to 1,000 files in all), on one and on two worker threads (files per
// second in the counter "files/s"), each way side by side: a main form built and cleared per
// file, as the batch once did, and one cleared main form per worker copied per file, as it does
// now. Then the steps of one file on one thread: a fresh main form, the clearing, the copy of a
// cleared one, the load with its replay and pass, the pass the timer fires; the counter
// "allocs" counts the memory allocations of a step. The files live in a temporary folder made
// here and removed at the end.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <thread>
#include <map>
#include <string>
#include <vector>

#include "batch/batch.h"
#include "bench_point.h"
#include "calc/main_form.h"
#include "io/du_file.h"
#include "util/temp_dir.h"

using namespace tarikon;
namespace fs = std::filesystem;

// Every allocation of the program is counted (the replaced operators pair malloc with free,
// which the compiler cannot see through).
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
static std::atomic<std::uint64_t> allocations{0};
void* operator new(std::size_t n) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kCopies = 1000;
// The set of the bundled examples (after the gas methods of bench_point.h).
constexpr int kExamples = 4;

// The folder of the copies of method m, made on first use.
class Folders {
 public:
  const std::vector<batch::FoundFile>& files(int m, std::string& error) {
    auto it = files_.find(m);
    if (it != files_.end()) return it->second;
    const fs::path dir = root_ / std::to_string(m);
    fs::create_directories(dir);
    if (m == kExamples) {
      std::vector<fs::path> examples;
      for (const auto& e : fs::directory_iterator(fs::path(TARIKON_DATA_DIR) / "examples")) examples.push_back(e.path());
      std::sort(examples.begin(), examples.end());
      for (int i = 0; i < kCopies && !examples.empty(); ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "point_%04d.dU", i);
        fs::copy_file(examples[static_cast<std::size_t>(i) % examples.size()], dir / name,
                      fs::copy_options::overwrite_existing);
      }
      if (examples.empty()) error = "no examples";
      return files_[m] = batch::findPointFiles({dir});
    }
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
  test::TempDir temp_{"tarikon_bench_batch"};
  const fs::path& root_ = temp_.path();
  std::map<int, std::vector<batch::FoundFile>> files_;
};

bool checkComputed(benchmark::State& state, const batch::PointRow& r) {
  if (r.problem || !r.messages.empty() || !r.dqc) {
    state.SkipWithError(("the point is not computed: " + r.problem.value_or("messages")).c_str());
    return false;
  }
  return true;
}

// The batch as it once was: a main form built and cleared for every file.
std::vector<batch::PointRow> freshFormPerFile(const std::vector<batch::FoundFile>& files, unsigned jobs) {
  std::vector<batch::PointRow> rows(files.size());
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i; (i = next.fetch_add(1)) < files.size();) rows[i] = batch::checkPoint(files[i], ',');
  };
  std::vector<std::jthread> workers;
  for (unsigned k = 1; k < jobs; ++k) workers.emplace_back(work);
  work();
  return rows;
}

// range(0): the gas method (as in bench_point.h), or 4 the examples; range(1): worker threads;
// range(2): 0 a main form built and cleared per file, 1 one cleared main form per worker copied.
void BM_BatchOfCopies(benchmark::State& state) {
  const int m = static_cast<int>(state.range(0));
  std::string error;
  const auto& files = Folders::instance().files(m, error);
  if (!error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  if (!checkComputed(state, batch::checkPoint(files.front(), ','))) return;
  const auto jobs = static_cast<unsigned>(state.range(1));
  const bool copied = state.range(2) == 1;
  const batch::Options o{.sep = ',', .jobs = jobs};
  for (auto _ : state) {
    const auto rows = copied ? batch::checkPoints(files, o) : freshFormPerFile(files, jobs);
    benchmark::DoNotOptimize(rows.data());
  }
  state.SetLabel(std::string(m == kExamples ? "examples" : bench::kMethodNames[m]) +
                 (copied ? ", cleared form copied" : ", form built per file"));
  state.counters["files/s"] = benchmark::Counter(static_cast<double>(files.size()) * state.iterations(),
                                                 benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BatchOfCopies)
    ->ArgsProduct({{0, 1, 2, 3, kExamples}, {1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

// The steps of one file. range(0): the gas method, or 4 the first example; range(1): 0 a fresh
// main form, 1 the clearing, 2 the load (replay and pass), 3 the pass the timer fires, 4 all of
// one file with a fresh main form, 5 the copy of a cleared main form, 6 all of one file by a
// worker's Checker.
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
  calc::ManualTimer timer, clearedTimer;
  calc::MainForm main(timer, ','), cleared(clearedTimer, ',');
  cleared.ClearInputs();
  io::openPointFile(main, file);
  batch::Checker checker(',');
  const std::uint64_t before = allocations.load();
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
      case 4: benchmark::DoNotOptimize(batch::checkPoint(files.front(), ',')); break;
      case 5:
        // After a load, as in the batch.
        state.PauseTiming();
        io::LoadInputData(main, {}, file);
        state.ResumeTiming();
        main.copyStateFrom(cleared);
        break;
      default: benchmark::DoNotOptimize(checker.check(files.front())); break;
    }
  }
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations.load() - before),
                                                benchmark::Counter::kAvgIterations);
  static const char* const kSteps[] = {"new main form", "clearing",  "load", "timer pass", "one file, new form",
                                       "copy of a cleared form", "one file, Checker"};
  state.SetLabel(std::string(m == kExamples ? "example 1" : bench::kMethodNames[m]) + ": " + kSteps[step]);
}
BENCHMARK(BM_OneFileStep)
    ->ArgsProduct({{0, 1, 2, 3, kExamples}, {0, 1, 2, 3, 4, 5, 6}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
