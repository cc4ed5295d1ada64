#include "calc/recalc.h"

#include <exception>

#include "calc/control_points.h"
#include "calc/message_fields.h"
#include "calc/validate/validate.h"

namespace tarikon::calc {

Recalc::Recalc(form::Form& form, Timer& timer, text::NumberReader reader)
    : form_(form), timer_(timer), reader_(std::move(reader)), result_(std::make_shared<PassResult>()) {
  form_.setChangeSink([this](std::string_view) { restartTimer(); });
  // A text that is not a plain number is tried as an error formula over the pass values.
  if (!reader_.formula) {
    reader_.formula = [this](std::string_view text) {
      ++scope_.evaluated;
      const formula::Result r = formula::evaluate(text, variables_, reader_.sep);
      return text::Reading{.code = r.code, .value = r.value, .position = r.position, .variable = r.variable};
    };
  }
}

Recalc::~Recalc() { form_.setChangeSink(nullptr); }

void Recalc::copyStateFrom(const Recalc& other) {
  // Everything a pass reads of the passes before it (the flow rate of the last pass, the values
  // the formulas saw) is in the working state: all of it is taken over.
  work_ = other.work_;
  scope_ = other.scope_;
  // Shared, not copied: a result is never changed while another cycle holds it (display()).
  result_ = other.result_;
  modified = other.modified;
  analysisWanted = other.analysisWanted;
  controlPointsWanted = other.controlPointsWanted;
  ready = other.ready;
  passesStarted = other.passesStarted;
  calculations = other.calculations;
  if (other.timer_.enabled()) timer_.enable();
  else timer_.disable();
}

void Recalc::restartTimer() {
  timer_.disable();
  timer_.enable();
  modified = true;
}

void Recalc::TimerProvTimer() {
  timer_.disable();
  ProverkaSoob();
}

void Recalc::ProverkaSoob() {
  // Guards: a pending input event will start the pass later; a pass that is already
  // running (or a load in progress) keeps the ready flag clear.
  if (timer_.enabled()) return;
  if (!ready) return;
  ++passesStarted;
  bool interrupted = false;
  try {
    work_.cells.clear();
    readPass(form_, reader_, work_.messages, work_.pv, scope_, &gasMemo_);
    work_.setup = readPointSetup(form_);
    work_.totals = {};
    work_.analysis = {};
    if (ready) {
      // The calculation phase repeats while an input changed during the control points
      // (a formula accepted in the calculator is read by the budget at that moment).
      while (calculationPhase() && modified) {
        interrupted = true;
        ready = true;
      }
      display();
    }
  } catch (const std::exception& e) {
    // Nothing is expected to escape the steps; if something does, the pass ends without the
    // display and the window keeps what it showed, with the failure on its status line.
    ready = true;
    auto failed = std::make_shared<PassResult>(*result_);
    failed->internalError = e.what();
    result_ = std::move(failed);
    if (onDisplay) onDisplay();
    return;
  }
  // An edit typed during the control points was not read by the repetition: the timer its
  // handler started stays on, so a fresh pass reads it a second after the last edit.
  if (!modified && !interrupted) timer_.disable();
}

bool Recalc::calculationPhase() {
  modified = false;
  ready = true;
  work_.results.clear();
  ++calculations;
  return runCalculationPhase(work_, {processEvents, ready, reader_.sep, &modified, onProgress, analysisWanted,
                                     controlPointsWanted, &gasMemo_});
}

namespace {

// The number writer's words for a value that is not a finite number.
bool writesNonFinite(const std::string& s) {
  return s.find("Inf") != std::string::npos || s.find("Nan") != std::string::npos;
}

// True when any number the pass wrote is not finite (a last net behind the checks of the steps).
bool wroteNonFinite(const PassWork& work) {
  for (const ResultLine& l : work.results)
    if (writesNonFinite(l.text)) return true;
  for (const std::string& c : work.cells.text)
    if (writesNonFinite(c)) return true;
  return false;
}

}  // namespace

RequirementVerdicts verdictsOf(const PassWork& work) {
  RequirementVerdicts v;
  v.switches = work.setup.switches;
  v.volume = work.pv.V > 0;
  v.figure = v.volume ? work.totals.dVc : work.totals.dqc;
  if (v.switches.level) {
    const RequirementOutcome o = testRequirements(v.figure, 0, {.mode = v.switches.mode, .level = true});
    v.figureLevel = std::string(levelName(v.switches.mode, o.level));
  }
  const RequirementFlags& q = work.requirements;
  v.tested = q.tested;
  if (q.levelFound) v.worstLevel = std::string(levelName(v.switches.mode, q.worstLevel));
  v.levelMet = q.levelFound && !work.messages.raised(msg::kNoAccuracyLevel);
  v.decreeMet = q.decreeMet && !work.messages.raised(msg::kDecreeNotMet);
  v.classMet = q.classMet && !work.messages.raised(msg::kClassNotMet);
  return v;
}

void fillResult(PassResult& r, const PassWork& work, int pass) {
  r.pass = pass;
  r.firstBlocking = 0;
  r.messages.clear();
  r.messageLines.clear();
  // The message of a result that is not finite is added after the others.
  const bool netCaught = !work.messages.raised(msg::kNotFinite) && wroteNonFinite(work);
  const bool notFinite = netCaught || work.messages.raised(msg::kNotFinite);
  int blocking = 0;
  auto add = [&](int i) {
    const bool blocks = !messageDef(i).allowsReport;
    // A check that weighs an input against others names them all; its line leads to the first.
    const auto named = messageFields(i);
    r.messages.push_back({i, work.messages.fullText(i),
                          named.empty() ? work.messages.field(i) : std::string(named.front()), blocks});
    r.messageLines.push_back("[" + std::to_string(i) + "]  " + r.messages.back().text);
    if (blocks && blocking++ == 0) r.firstBlocking = i;
  };
  work.messages.forEachRaised(add);
  if (netCaught) add(msg::kNotFinite);
  r.reportEnabled = blocking == 0;
  r.blocking = blocking;
  r.messagesShown = !r.messageLines.empty();
  r.resultsShown = blocking == 0;
  r.resultRecords = work.results;
  r.cells = work.cells;
  r.totals = work.totals;
  r.values = work.pv;
  r.gasComputed = work.gasComputed;
  r.gas = work.gas;
  r.sources = work.sources;
  r.requirements = work.requirements;
  r.tested = work.tested;
  r.analysis = work.analysis;
  r.setup = work.setup;
  r.verdicts = verdictsOf(work);
  r.internalError.clear();
  if (notFinite) {
    // Nothing of a result that is not a number is shown or reported.
    r.resultRecords.clear();
    r.cells.clear();
    r.totals = {};
    r.gasComputed = false;
    r.gas = {};
    r.sources = {};
    r.tested.clear();
    r.analysis = {};
  }
}

PassResultPtr displayResult(const PassWork& work, int pass) {
  auto r = std::make_shared<PassResult>();
  fillResult(*r, work, pass);
  return r;
}

void Recalc::display() {
  // A result nobody else holds any more is refilled in place (its strings keep their
  // storage); one that a reader still holds stays as it is and a new one is made.
  if (result_.use_count() != 1) result_ = std::make_shared<PassResult>();
  fillResult(*result_, work_, passesStarted);
  if (onDisplay) onDisplay();
}

}  // namespace tarikon::calc
