// One recalculation pass of the main form, as the timer starts it.
#include <benchmark/benchmark.h>

#include "calc/main_form.h"

using namespace tarikon;

// Sets three inputs once before the loop; each iteration then re-enters Tstr as a user edit and
// runs the pass the timer would start, so every timed pass follows an edit rather than running on
// an unchanged form.
static void BM_RecalculationPass(benchmark::State& state) {
  calc::ManualTimer timer;
  calc::MainForm main(timer, ',');
  main.ClearInputs();
  main.form().userSetText("Tstr", "10");
  main.form().userSetText("PizbStr", "0,5");
  main.form().userSetText("PbarStr", "750");
  for (auto _ : state) {
    main.form().userSetText("Tstr", "10");
    main.recalc().TimerProvTimer();
    // Reading the message line count keeps the pass's result live.
    benchmark::DoNotOptimize(main.recalc().result()->messageLines.size());
  }
}
BENCHMARK(BM_RecalculationPass);

static void BM_UserEdit(benchmark::State& state) {
  calc::ManualTimer timer;
  calc::MainForm main(timer, ',');
  int i = 0;
  // The index cycles 0, 1, 2, 0, so each edit changes the value.
  for (auto _ : state) main.form().userSetIndex("TipPer", (i++) % 3);
}
BENCHMARK(BM_UserEdit);
