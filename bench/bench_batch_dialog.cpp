// The folder check in the window against the same check as the command line does it, over a
// folder of copies of one metering point (2 000 and 10 000 files), in CPU time of the whole
// process (every thread). The window's figure includes the table, its batches of rows, the one
// sort at the end and the column widths; "Отмена" is timed from the click to the end of the check
// (counter "cancel_ms"). Run offscreen: QT_QPA_PLATFORM=offscreen bench_batch_dialog.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTableWidget>
#include <QTimer>
#include <filesystem>
#include <map>
#include <string>

#include "batch/batch.h"
#include "batch/output.h"
#include "bench_point.h"
#include "calc/main_form.h"
#include "gui/batch_dialog.h"
#include "io/du_file.h"
#include "util/temp_dir.h"

using namespace tarikon;
namespace fs = std::filesystem;

namespace {

// The folder of `count` copies, made on first use and removed at the end.
class Folders {
 public:
  fs::path folder(int count, std::string& error) {
    const fs::path dir = root_ / std::to_string(count);
    if (made_.count(count)) return dir;
    fs::create_directories(dir);
    calc::ManualTimer timer;
    calc::MainForm main(timer, ',');
    main.ClearInputs();
    error = bench::apply(main.form(), bench::kPoint);
    const fs::path first = dir / "point_00000.dU";
    if (error.empty() && io::SaveInputData(main, {}, first).code() != 0) error = "cannot write " + first.string();
    for (int i = 1; i < count && error.empty(); ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "point_%05d.dU", i);
      fs::copy_file(first, dir / name, fs::copy_options::overwrite_existing);
    }
    made_[count] = true;
    return dir;
  }
  static Folders& instance() {
    static Folders f;
    return f;
  }

 private:
  test::TempDir temp_{"tarikon_bench_batch_dialog"};
  const fs::path& root_ = temp_.path();
  std::map<int, bool> made_;
};

// As `tarikon-calc batch FOLDER` does it: find, check, write the table.
void BM_CommandLine(benchmark::State& state) {
  std::string error;
  const fs::path dir = Folders::instance().folder(static_cast<int>(state.range(0)), error);
  if (!error.empty()) return state.SkipWithError(error.c_str());
  for (auto _ : state) {
    const auto rows = batch::checkPoints(batch::findPointFiles({dir}), {.sep = ','});
    benchmark::DoNotOptimize(batch::toTable(rows, ','));
  }
  state.counters["files"] = static_cast<double>(state.range(0));
}

// "Проверить папку…": the dialog shown, the check run to its end.
void BM_Window(benchmark::State& state) {
  std::string error;
  const fs::path dir = Folders::instance().folder(static_cast<int>(state.range(0)), error);
  if (!error.empty()) return state.SkipWithError(error.c_str());
  gui::BatchDialog d(',');
  d.show();
  for (auto _ : state) {
    QEventLoop loop;
    QObject::connect(&d, &gui::BatchDialog::finished, &loop, &QEventLoop::quit);
    d.start(dir);
    loop.exec();
    if (d.table().rowCount() != state.range(0)) return state.SkipWithError("rows missing");
  }
  state.counters["files"] = static_cast<double>(state.range(0));
}

// "Отмена" clicked once the first rows are in: the time until the check has ended.
void BM_WindowCancel(benchmark::State& state) {
  std::string error;
  const fs::path dir = Folders::instance().folder(static_cast<int>(state.range(0)), error);
  if (!error.empty()) return state.SkipWithError(error.c_str());
  gui::BatchDialog d(',');
  d.show();
  double worst = 0;
  for (auto _ : state) {
    QEventLoop loop;
    QElapsedTimer clock;
    QObject::connect(&d, &gui::BatchDialog::finished, &loop, &QEventLoop::quit);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &d, [&] {
      if (d.table().rowCount() < 500) return;
      poll.stop();
      clock.start();
      d.cancel();
    });
    poll.start(5);
    d.start(dir);
    loop.exec();
    worst = std::max(worst, static_cast<double>(clock.nsecsElapsed()) / 1e6);
  }
  state.counters["cancel_ms"] = worst;
}

}  // namespace

BENCHMARK(BM_CommandLine)->Arg(2000)->Arg(10000)->Unit(benchmark::kSecond)->MeasureProcessCPUTime()->Iterations(1);
BENCHMARK(BM_Window)->Arg(2000)->Arg(10000)->Unit(benchmark::kSecond)->MeasureProcessCPUTime()->Iterations(1);
BENCHMARK(BM_WindowCancel)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
