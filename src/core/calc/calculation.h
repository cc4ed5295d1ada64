#pragma once
// The calculation phase of a pass: the compressibility method, the budget steps in their
// order, each behind the test of the messages that would make it meaningless, the totals,
// and the control-point table.
#include <functional>
#include <string>
#include <vector>

#include "calc/messages.h"
#include "calc/pass_values.h"
#include "calc/point_setup.h"
#include "calc/result.h"
#include "gas/composition_memo.h"

namespace tarikon::calc {

// The working state of one pass, published as a PassResult at the display.
struct PassWork {
  Messages messages;
  PassValues pv;
  std::vector<ResultLine> results;  // the results memo, each line with its caption, value and unit
  ControlPointCells cells;
  Totals totals;
  bool gasComputed = false;
  GasProperties gas;  // the working point's gas properties (pTZ conversion)
  BudgetSources sources;
  RequirementFlags requirements;
  PointSetup setup;  // the selectors and switches the validation read
  std::vector<TestedValue> tested;
  Analysis analysis;     // contributions and curves, after a complete control-point table
  double previousQ = 0;  // the flow rate of the previous pass (kept while τ ≤ 1e-5 h)
};

struct CalculationHooks {
  // The control-point table hands control to the event loop between its cells.
  const std::function<void()>& processEvents;
  // The cycle's ready flag: clear while the control points run, so that a timer firing
  // meanwhile starts no nested pass.
  bool& ready;
  // The decimal separator of written numbers.
  char sep = ',';
  // The cycle's modified flag: an edit during the control points interrupts them.
  const bool* modified = nullptr;
  // The progress of the control-point table, 0 … 100 and above (a full bar); −1 hides it.
  std::function<void(int)> progress = {};
  // The contributions and the curves after a complete table (a trial pass that only asks whether
  // the requirements hold goes without them).
  bool analysis = true;
  // The control-point table (off for a pass that judges one condition alone, as each record of an
  // archive or each value of a sweep is: then the contributions, when wanted, follow the budget).
  bool controlPoints = true;
  // The cycle's memo of the gas compositions met (none: computed afresh).
  gas::fullcomp::CompositionMemo* gasMemo = nullptr;
};

// Runs the steps over the values and the set-up the validation read (work.pv, work.setup);
// returns false when it stopped at a raised message.
bool runCalculationPhase(PassWork& work, const CalculationHooks& hooks);

}  // namespace tarikon::calc
