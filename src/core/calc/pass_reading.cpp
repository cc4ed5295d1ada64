#include "calc/pass_reading.h"

#include <utility>
#include <vector>

#include "calc/compressibility.h"
#include "calc/formula_variables.h"
#include "calc/validate/validate.h"
#include "form/selectors.h"

namespace tarikon::calc {

namespace {

// A chain of formulas through the variables' own fields settles in as many readings as it is
// long; beyond this the last reading stands.
constexpr int kMaxReadings = 4;

// Every variable: whether it has a value, and the value.
std::vector<std::pair<bool, double>> variableValues(const PassValues& pv, const form::Form& f) {
  std::vector<std::pair<bool, double>> v;
  for (const FormulaVariable& x : formulaVariables()) {
    const bool has = hasValue(x, pv);
    v.emplace_back(has, has ? x.value(pv, f) : 0.0);
  }
  return v;
}

}  // namespace

bool gasPropertiesReadable(const Messages& m) {
  return !m.anyRaised(msg::kMediumAndComposition) && !m.anyRaised(msg::kCompositionGrids);
}

void addGasDensities(const form::Form& form, PassValues& pv, gas::fullcomp::CompositionMemo* gasMemo) {
  // Tried whatever the messages of the reading: a formula not yet evaluated over this pass's
  // values may have raised some; the method refuses inputs outside its range itself.
  if (form::tipPer(form) != form::TipPer::PTZ) return;
  const GasOutcome g = computeCompressibility(gasMethod(form::sreda(form), form::metod(form)), pv,
                                             GasState{.t = pv.t, .P = pv.P, .Pbar = pv.Pbar}, {}, gasMemo);
  if (!g.ok()) return;
  pv.rho = g.props.rho;
  pv.rhoc = g.props.rhoc;
  pv.gasDensities = true;
}

void readPass(form::Form& form, const text::NumberReader& reader, Messages& messages, PassValues& pv,
              FormulaScope& scope, gas::fullcomp::CompositionMemo* gasMemo) {
  std::vector<std::pair<bool, double>> before;
  for (int reading = 1;; ++reading) {
    messages.clearFlags();
    scope.evaluated = 0;
    FieldReader in(form, reader, messages);
    validateInputs(in, pv);
    pv.fieldsRead = in.fieldsRead();
    pv.gasDensities = false;
    if (scope.evaluated == 0) return;  // no formula: every value is as typed
    std::vector<std::pair<bool, double>> now = variableValues(pv, form);
    if ((reading > 1 && now == before) || reading == kMaxReadings) return;
    before = std::move(now);
    scope.values = pv;
    addGasDensities(form, scope.values, gasMemo);
  }
}

}  // namespace tarikon::calc
