#pragma once
// The recalculation cycle: every user change restarts a one-second timer and marks the
// data modified; when the timer fires, ProverkaSoob runs one pass: guards, reset, reading
// and validation, the calculation phase (repeated when an edit interrupts its control
// points), and the display, which publishes the pass's result.
#include <functional>
#include <string_view>

#include "calc/calculation.h"
#include "calc/formula_variables.h"
#include "calc/pass_reading.h"
#include "calc/result.h"
#include "calc/timer.h"
#include "form/form.h"
#include "text/number_reader.h"

namespace tarikon::calc {

// The display rule: the raised messages as "[n]  text+suffix" in ascending order, or the
// results when none is raised; the report stays enabled unless a message that blocks it is
// raised.
PassResultPtr displayResult(const PassWork& work, int pass);
// The requirements in force in the pass and their verdicts.
RequirementVerdicts verdictsOf(const PassWork& work);
void fillResult(PassResult& r, const PassWork& work, int pass);

class Recalc {
 public:
  Recalc(form::Form& form, Timer& timer, text::NumberReader reader);
  Recalc(const Recalc&) = delete;
  Recalc& operator=(const Recalc&) = delete;
  ~Recalc();
  // Takes over the state of another cycle (of another Form): the pass's working values, the
  // published result, the flags, the counters and whether the timer runs. With its Form copied
  // too, a pass here then gives what the same pass gives there.
  void copyStateFrom(const Recalc& other);

  // The restart rule of every input handler: the timer interval starts anew and the data
  // are marked modified.
  void restartTimer();
  // The timer fired: disable it, then run a pass.
  void TimerProvTimer();
  // One recalculation pass.
  void ProverkaSoob();

  // The result of the latest pass that reached the display (never null).
  PassResultPtr result() const { return result_; }
  // The values being read by the pass (error formulas and the calculator read them live).
  const PassValues& values() const { return work_.pv; }

  form::Form& form() { return form_; }
  const form::Form& form() const { return form_; }
  Timer& timer() { return timer_; }
  const text::NumberReader& reader() const { return reader_; }

  // Flags that coordinate the pass with input handlers and long computations.
  bool modified = false;
  bool ready = true;

  // Seams: the control-point phase runs the event loop between cells; the window redraws
  // after the display step.
  std::function<void()> processEvents;
  std::function<void()> onDisplay;
  // The progress bar of the control-point table: its position (0 … 100, more is a full bar)
  // while the table is computed, −1 when it is hidden again.
  std::function<void(int)> onProgress;

  // The contributions and curves are computed after the table (off for the trial passes of a
  // design search, which read only the tested values).
  bool analysisWanted = true;
  // The control-point table (off for the passes over an archive's records: each is judged at its
  // own condition; the contributions are then computed from the budget alone, without curves).
  bool controlPointsWanted = true;

  // Counters for tests and the status line.
  int passesStarted = 0;  // passes that got past the guards
  int calculations = 0;   // runs of the calculation phase

 private:
  bool calculationPhase();
  // The display step: publishes the pass's result and tells the window.
  void display();

  form::Form& form_;
  Timer& timer_;
  text::NumberReader reader_;
  PassWork work_;
  // The values the formulas of the fields are evaluated over while the pass reads them.
  FormulaScope scope_;
  // What the gas method computed of the compositions met, for the passes that follow (not
  // taken over by copyStateFrom: it only spares work).
  gas::fullcomp::CompositionMemo gasMemo_;
  PassVariables variables_{scope_.values, form_};
  std::shared_ptr<PassResult> result_;  // published read-only through result()
};

}  // namespace tarikon::calc
