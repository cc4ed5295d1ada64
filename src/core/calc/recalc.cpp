#include "calc/recalc.h"

#include <cmath>
#include <exception>

#include "text/number.h"

namespace tarikon::calc {

Recalc::Recalc(form::Form& form, Timer& timer, text::NumberReader reader)
    : form_(form), timer_(timer), reader_(std::move(reader)) {
  form_.setChangeSink([this](std::string_view) { restartTimer(); });
  // A text that is not a plain number is tried as an error formula over the pass values.
  if (!reader_.formula) {
    reader_.formula = [this](std::string_view text) -> std::optional<double> {
      const formula::Result r = formula::evaluate(text, variables_, reader_.sep);
      if (r.code != formula::kOk) return std::nullopt;
      return r.value;
    };
  }
}

Recalc::~Recalc() { form_.setChangeSink(nullptr); }

void Recalc::restartTimer() {
  timer_.disable();
  timer_.enable();
  modified = true;
}

void Recalc::TimerProvTimer() {
  timer_.disable();
  ProverkaSoob();
}

double Recalc::ChisloIzStroki(std::string_view text, int msg) {
  if (auto v = reader_.read(text)) return *v;
  if (msg > 0) messages.raise(msg);
  return 0.0;
}

void Recalc::ProverkaSoob() {
  // Guards: a pending input event will start the pass later; a pass that is already
  // running (or a load in progress) keeps the ready flag clear.
  if (timer_.enabled()) return;
  if (!ready) return;
  ++passesStarted;
  bool interrupted = false;
  try {
    resetPass();
    validate();
    zeroComponents();
    if (ready) {
      // The calculation phase repeats while an input changed during the control points
      // (a formula accepted in the calculator is read by the budget at that moment).
      while (calculationPhase() && modified) {
        interrupted = true;
        ready = true;
      }
      showMessages();
    }
    internalError.clear();
  } catch (const std::exception& e) {
    // Nothing is expected to escape the steps; if something does, the pass ends without the
    // display and the window keeps what it showed.
    ready = true;
    internalError = e.what();
    return;
  }
  // An edit typed during the control points was not read by the repetition: the timer its
  // handler started stays on, so a fresh pass reads it a second after the last edit.
  if (!modified && !interrupted) timer_.disable();
}

void Recalc::resetPass() {
  messages.clearFlags();
  cells.clear();
}

void Recalc::zeroComponents() {}

bool Recalc::calculationPhase() {
  modified = false;
  ready = true;
  results.clear();
  ++calculations;
  // Medium, composition and ambient temperatures must be valid before the gas properties.
  if (messages.anyRaised(1, 36) || messages.anyRaised(213, 216)) return false;
  if (form_.index("TipPer") == 1 && !computeGasProperties()) return false;
  if (messages.anyRaised(1, kMessageCount)) return false;

  computeFlowRate();
  if (form_.checked("pr_V")) {
    if (messages.anyRaised(209, 214)) return false;
    writeVolumeLine();
  } else if (messages.anyRaised(56, 59)) {
    return false;
  }
  if (messages.anyRaised(41, 72)) return false;
  computeDeviceComponent();
  if (messages.anyRaised(73, 86)) return false;
  computeFlowComponent();
  const int tipPer = form_.index("TipPer");
  if (tipPer != 2) {
    if (messages.anyRaised(87, 99)) return false;
    computeTemperatureComponent();
    if (!messages.anyRaised(100, 124)) computePressureComponent();
  } else {
    if (messages.anyRaised(125, 133)) return false;
    computeWorkingDensityComponent();
    if (messages.anyRaised(134, 142)) return false;
    computeStandardDensityComponent();
  }
  computeTotals();
  writeVolumeLine();

  ready = false;
  computeControlPoints();
  ready = true;
  return true;
}

void Recalc::showMessages() {
  messageLines.clear();
  int blocking = 0;
  for (int i = 1; i <= kMessageCount; ++i) {
    if (!messages.raised(i)) continue;
    messageLines.push_back("[" + std::to_string(i) + "]  " + messages.fullText(i));
    // 220 to 222 say that the accuracy requirements are not met; they do not block the report.
    if (i < 220 || i > 222) ++blocking;
  }
  reportEnabled = blocking == 0;
  messagesShown = !messageLines.empty();
  if (onDisplay) onDisplay();
}

// --- reading and validation ------------------------------------------------------------

void Recalc::validate() {
  readTemperature();
  readPressure();
  readVolume();
  readDensities();
  readAmbient();
}

void Recalc::readTemperature() {
  if (form_.index("TipPer") == 2) return;  // density conversion keeps the earlier values
  pv.t = readField("Tstr", 1);
  const double T = pv.t + 273.15;
  if (form_.index("sreda") == 0) {
    if (T < 250 || T > 350) {
      messages.raise(2);
      messages.setSuffix(2, "250-350 К");
    }
  } else if (T < 263 || T > 500) {
    messages.raise(2);
    messages.setSuffix(2, "263-500 К");
  }
}

void Recalc::readPressure() {
  const int tipPer = form_.index("TipPer");
  if (tipPer == 2) return;
  pv.P = pv.Pbar = pv.Pabs = 0;
  if (tipPer != 1) return;
  pv.P = readField("PizbStr", 3);
  if (!messages.raised(3)) text::PerevodDavleniya(form_.index("PizbEd"), 0, pv.P);
  const form::Control& prPbar = form_.at("pr_Pbar");
  if (prPbar.checked && prPbar.enabled) {
    pv.Pbar = readField("PbarStr", 4);
    if (!messages.raised(4)) text::PerevodDavleniya(form_.index("PbarEd"), 0, pv.Pbar);
  }
  pv.Pabs = pv.P + pv.Pbar;
  const bool natural = form_.index("sreda") == 0;
  if (natural && form_.index("metod") == 0) {
    if (pv.Pabs < 1e5 || pv.Pabs > 7.5e6) messages.raise(5);
  } else if (natural) {
    if (pv.Pabs < 1e5 || pv.Pabs > 3e7) messages.raise(7);
  } else if (pv.Pabs < 1e5 || pv.Pabs > 1.5e7) {
    messages.raise(6);
  }
}

void Recalc::readVolume() {
  pv.V = pv.tau = 0;
  if (!form_.checked("pr_V")) return;
  pv.V = readField("Qstr", 8);
  if (pv.V <= 0) messages.raise(8);
  pv.tau = readField("TauStr", 9);
  if (pv.tau <= 0) messages.raise(9);
}

void Recalc::readDensities() {
  pv.rhoRab = pv.rhoSt = 0;
  if (form_.index("TipPer") != 2) return;
  const form::Control* rrabMode = form_.find("TipIzmRrab");
  if (!rrabMode || rrabMode->index != 2) {
    pv.rhoRab = readField("rrab_Str", 10);
    if (pv.rhoRab < 0.66) messages.raise(13);
    if (pv.rhoRab > 1000) messages.raise(10);
  }
  const form::Control* rstMode = form_.find("TipIzmRst");
  if (!rstMode || rstMode->index != 2) {
    pv.rhoSt = readField("rst_str", 11);
    if (pv.rhoSt < 0.66) messages.raise(14);
    if (pv.rhoSt > 4) messages.raise(11);
  }
}

void Recalc::readAmbient() {
  pv.to1 = pv.to2 = pv.to3 = pv.to4 = 0;
  if (!form_.at("TabSheet15").visible) return;
  struct Ambient {
    const char* check;
    const char* field;
    int msg;
    double PassValues::*value;
  };
  static constexpr Ambient kAmbient[] = {{"dPoCheck", "dPoStr", 37, &PassValues::to1},
                                         {"ToCheck", "ToStr", 38, &PassValues::to2},
                                         {"PizboCheck", "PizboStr", 39, &PassValues::to3},
                                         {"PbaroCheck", "PbaroStr", 40, &PassValues::to4}};
  for (const Ambient& a : kAmbient) {
    if (!form_.checked(a.check)) continue;
    const double v = readField(a.field, a.msg);
    pv.*a.value = v;
    if (v < -50 || v > 70) messages.raise(a.msg);
  }
}

// --- calculation steps -------------------------------------------------------------------
// The budget components, the gas properties and the control-point table fill these in.

bool Recalc::computeGasProperties() { return true; }

void Recalc::computeFlowRate() {
  if (form_.checked("pr_V")) {
    if (std::fabs(pv.tau) > 1e-5) previousQ_ = pv.V / pv.tau;
    pv.Q = previousQ_;
  }
}

void Recalc::writeVolumeLine() {}
void Recalc::computeDeviceComponent() {}
void Recalc::computeFlowComponent() {}
void Recalc::computeTemperatureComponent() {}
void Recalc::computePressureComponent() {}
void Recalc::computeWorkingDensityComponent() {}
void Recalc::computeStandardDensityComponent() {}
void Recalc::computeTotals() {}

void Recalc::computeControlPoints() {
  // The table hands control to the event loop between its cells, so that an input typed
  // meanwhile interrupts it.
  if (processEvents) processEvents();
}

}  // namespace tarikon::calc
