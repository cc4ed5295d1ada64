#pragma once
// The recalculation cycle: every user change restarts a one-second timer and marks the
// data modified; when the timer fires, ProverkaSoob reads and validates all inputs, raises
// numbered messages, and, when none is raised, computes the budget, the result lines and
// the control-point table; then it shows the messages or the results.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/formula_variables.h"
#include "calc/messages.h"
#include "calc/pass_values.h"
#include "calc/timer.h"
#include "form/form.h"
#include "text/number_reader.h"

namespace tarikon::calc {

// Background colours the window uses for the memos (toolkit colour values, 0xBBGGRR).
inline constexpr unsigned kColourMessages = 0xAEFFFF;  // pale yellow

struct ControlPointCells {
  static constexpr int kCols = 7;
  static constexpr int kRows = 10;
  std::array<std::string, kCols * kRows> text{};  // row-major
  std::string& at(int col, int row) { return text[static_cast<std::size_t>(row * kCols + col)]; }
  const std::string& at(int col, int row) const { return text[static_cast<std::size_t>(row * kCols + col)]; }
  std::array<std::string, 4> headers{};  // "Температура", "Давление", "Расход", "Расход/неопределенность"
  void clear() {
    text.fill("");
    headers.fill("");
  }
};

class Recalc {
 public:
  Recalc(form::Form& form, Timer& timer, text::NumberReader reader);
  Recalc(const Recalc&) = delete;
  Recalc& operator=(const Recalc&) = delete;
  ~Recalc();

  // The restart rule of every input handler: the timer interval starts anew and the data
  // are marked modified.
  void restartTimer();
  // The timer fired: disable it, then run a pass.
  void TimerProvTimer();
  // One recalculation pass.
  void ProverkaSoob();

  // Number reader of the input fields: an empty text is 0; an unreadable one is 0 and raises
  // message `msg` (when msg > 0).
  double ChisloIzStroki(std::string_view text, int msg);
  double readField(std::string_view control, int msg) { return ChisloIzStroki(form_.text(control), msg); }

  form::Form& form() { return form_; }
  const form::Form& form() const { return form_; }
  Timer& timer() { return timer_; }
  text::NumberReader& reader() { return reader_; }

  // Flags that coordinate the pass with input handlers and long computations.
  bool modified = false;
  bool ready = true;

  Messages messages;
  PassValues pv;
  std::vector<std::string> results;       // the results memo (Memo1)
  std::vector<std::string> messageLines;  // the messages memo (Memo2)
  bool messagesShown = true;              // which of the two memos is shown
  bool reportEnabled = false;             // "Просмотр" and "Печать"
  ControlPointCells cells;
  // Totals of the volume at standard conditions: relative errors of the flow rate and of the
  // volume, %, and the volume, m³.
  struct Totals {
    double dqc = 0, dVc = 0, Vc = 0;
  } totals;
  std::string internalError;  // an unexpected failure inside the pass, for the status line

  // Seams: the control-point phase runs the event loop between cells; the window redraws
  // after the display step.
  std::function<void()> processEvents;
  std::function<void()> onDisplay;

  // The display step: the raised messages in ascending order, or the results when there are
  // none; the report is enabled unless a blocking message is raised.
  void showMessages();

  // Counters for tests and the status line.
  int passesStarted = 0;   // passes that got past the guards
  int calculations = 0;    // runs of the calculation phase

 private:
  void resetPass();
  void validate();
  void zeroComponents();
  // The calculation phase; returns false when it stopped at a raised message.
  bool calculationPhase();

  // Steps of the calculation phase, in order.
  bool computeGasProperties();
  void computeFlowRate();
  void writeVolumeLine();
  void computeDeviceComponent();
  void computeFlowComponent();
  void computeTemperatureComponent();
  void computePressureComponent();
  void computeWorkingDensityComponent();
  void computeStandardDensityComponent();
  void computeTotals();
  void computeControlPoints();

  // Validation groups.
  void readTemperature();
  void readPressure();
  void readVolume();
  void readDensities();
  void readAmbient();

  form::Form& form_;
  Timer& timer_;
  text::NumberReader reader_;
  PassVariables variables_{pv, form_};
  double previousQ_ = 0;
};

}  // namespace tarikon::calc
