// The pieces of the window's start, offscreen, in CPU time: the main form alone, the main window
// built and painted once (its pages of inputs, the results area, the menu; the page "Анализ"
// only as its tab), and the page "Анализ" built as when it is first shown (its charts, the Monte
// Carlo panel and the design panel) — the part the start no longer pays. The whole process, the
// loading of Qt included, is timed by tools/process_time.sh --window.
// Run offscreen: QT_QPA_PLATFORM=offscreen bench_window_start.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>

#include "calc/main_form.h"
#include "calc/timer.h"
#include "gui/main_window.h"

using namespace tarikon;

namespace {

void BM_MainForm(benchmark::State& state) {
  for (auto _ : state) {
    calc::ManualTimer timer;
    calc::MainForm m(timer, ',');
    m.ClearInputs();
    benchmark::DoNotOptimize(&m);
  }
}
BENCHMARK(BM_MainForm)->Unit(benchmark::kMillisecond);

// range(0): 0 the window as it starts, 1 with the page "Анализ" shown too.
void BM_MainWindow(benchmark::State& state) {
  for (auto _ : state) {
    gui::MainWindow w(',');
    if (state.range(0) == 1) w.analysis();
    QPixmap painted = w.grab();
    benchmark::DoNotOptimize(painted.width());
  }
  state.SetLabel(state.range(0) == 1 ? "built, painted, page Анализ shown" : "built and painted");
}
BENCHMARK(BM_MainWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
