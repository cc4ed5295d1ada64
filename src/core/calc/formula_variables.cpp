/*
 * Maps each canonical formula variable name to a function that reads it from the pass values and
 * the Form, with its unit, hint and source fields. formulaVariable finds an entry by name, and
 * hasValue decides whether the pass gave it a value by searching the pass's list of fields read.
 * PassVariables answers the evaluator through those two and throws for a name outside the table.
 * Each pressure is converted from Pa using the item index of a selector control.
 */
#include "calc/formula_variables.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "text/number.h"

namespace tarikon::calc {
namespace {

// A pressure in the unit of the selector beside its instrument. The pressure transducer's
// selector sits on its instrument page; until that page exists the gas pressure's own
// selector stands in for it.
double pressureIn(const form::Form& f, const char* selector, double pa) {
  // The instrument's own selector wins; if neither it nor "PizbEd" exists, item index 0 is passed
  // to the conversion, so a missing control still gives a number.
  const form::Control* c = f.find(selector);
  if (!c) c = f.find("PizbEd");
  return text::convertPressure(0, c ? c->index : 0, pa);
}

using PV = PassValues;
using F = form::Form;

}  // namespace

const std::vector<FormulaVariable>& formulaVariables() {
  // The function-local static is built once, on the first call, and lives to program end, so
  // formulaVariable can hand out pointers into it. Entries without sources (Q) count as always
  // defined, and only r and rc set the gas-method flag.
  static const std::vector<FormulaVariable> t = {
      {"t", [](const PV& p, const F&) { return p.t; }, "°C", "температура газа", {"Tstr"}},
      {"tн", [](const PV& p, const F&) { return p.tMin; }, "°C", "нижний предел диапазона измерений температуры", {"TminStr"}},
      {"tв", [](const PV& p, const F&) { return p.tMax; }, "°C", "верхний предел диапазона измерений температуры", {"TmaxStr"}},
      {"P", [](const PV& p, const F& f) { return pressureIn(f, "PizbPredEd", p.P); }, "", "давление газа", {"PizbStr"}},
      {"Pн", [](const PV& p, const F& f) { return pressureIn(f, "PizbPredEd", p.PMin); }, "", "нижний предел диапазона измерений давления", {"PizbprednStr"}},
      {"Pв", [](const PV& p, const F& f) { return pressureIn(f, "PizbPredEd", p.PMax); }, "", "верхний предел диапазона измерений давления", {"PizbPredstr"}},
      {"Pб", [](const PV& p, const F& f) { return pressureIn(f, "PbarEd", p.Pbar); }, "", "атмосферное давление", {"PbarStr"}},
      {"Pбн", [](const PV& p, const F& f) { return pressureIn(f, "PbarEd", p.PbarMin); }, "", "нижний предел диапазона измерений атмосферного давления", {"PbarMinStr"}},
      {"Pбв", [](const PV& p, const F& f) { return pressureIn(f, "PbarEd", p.PbarMax); }, "", "верхний предел диапазона измерений атмосферного давления", {"PbarMaxStr"}},
      // τ ≤ 0 makes a formula of Q zero (the evaluator asks flowUndefined first).
      {"Q", [](const PV& p, const F&) { return p.tau > 0 ? p.V / p.tau : 0.0; }, "м³/ч", "расход газа при рабочих условиях (V/τ)"},
      // The flowmeter's range, or the measuring complex's when the flowmeter has no page.
      {"Qн", [](const PV& p, const F&) { return p.Qmin; }, "м³/ч", "нижний предел диапазона измерений расхода", {"QpredMinStr", "QMinStr1"}},
      {"Qв", [](const PV& p, const F&) { return p.Qmax; }, "м³/ч", "верхний предел диапазона измерений расхода", {"QpredMaxStr", "QMaxStr1"}},
      // Under conversion by density the measured ones (or the middle of their range, written into
      // the field); under pTZ the gas method's.
      {"r", [](const PV& p, const F&) { return p.rho; }, "кг/м³", "плотность газа при рабочих условиях", {"rrab_Str"}, true},
      {"rн", [](const PV& p, const F&) { return p.rhoMin; }, "кг/м³", "нижний предел диапазона измерений плотности при рабочих условиях", {"RrabMinStr"}},
      {"rв", [](const PV& p, const F&) { return p.rhoMax; }, "кг/м³", "верхний предел диапазона измерений плотности при рабочих условиях", {"RrabMaxStr"}},
      {"rc", [](const PV& p, const F&) { return p.rhoc; }, "кг/м³", "плотность газа при стандартных условиях", {"RstStr", "rst_str"}, true},
      {"rсн", [](const PV& p, const F&) { return p.rhocMin; }, "кг/м³", "нижний предел диапазона измерений плотности при стандартных условиях", {"RstMinStr"}},
      {"rсв", [](const PV& p, const F&) { return p.rhocMax; }, "кг/м³", "верхний предел диапазона измерений плотности при стандартных условиях", {"RstMaxStr"}},
      {"n2", [](const PV& p, const F&) { return p.xN2; }, "%", "молярная доля азота", {"N2Str"}},
      {"co2", [](const PV& p, const F&) { return p.xCO2; }, "%", "молярная доля диоксида углерода", {"CO2Str"}},
      {"to1", [](const PV& p, const F&) { return p.to1; }, "°C", "температура окружающей среды у вычислительного устройства", {"dPoStr"}},
      {"to2", [](const PV& p, const F&) { return p.to2; }, "°C", "температура окружающей среды у СИ температуры", {"ToStr"}},
      {"to3", [](const PV& p, const F&) { return p.to3; }, "°C", "температура окружающей среды у СИ давления", {"PizboStr"}},
      {"to4", [](const PV& p, const F&) { return p.to4; }, "°C", "температура окружающей среды у СИ атмосферного давления", {"PbaroStr"}},
  };
  return t;
}

// Linear scan in table order that returns the first match, so a duplicated name would shadow later
// entries.
const FormulaVariable* formulaVariable(std::string_view name) {
  for (const FormulaVariable& v : formulaVariables())
    if (v.name == name) return &v;
  return nullptr;
}

// The binary search requires pv.fieldsRead to be sorted ascending. For example, rc is defined when
// either "RstStr" or "rst_str" was read. Under pTZ it is also defined when the pass has
// gasDensities set, even if neither field was read.
bool hasValue(const FormulaVariable& v, const PassValues& pv) {
  if (v.sources.empty()) return true;
  if (v.fromGasMethod && pv.gasDensities) return true;
  for (std::string_view s : v.sources)
    if (std::binary_search(pv.fieldsRead.begin(), pv.fieldsRead.end(), s)) return true;
  return false;
}

namespace {

// Fails loudly rather than returning a default, so that a name the evaluator knows but the table
// lacks cannot quietly compute as zero.
const FormulaVariable& known(std::string_view n) {
  if (const FormulaVariable* v = formulaVariable(n)) return *v;
  throw std::out_of_range("переменная формулы без значения: " + std::string(n));
}

}  // namespace

// Both the pass values and the Form are held by reference, so they must outlive this object while
// the evaluator calls it.
double PassVariables::value(std::string_view n) const { return known(n).value(pv_, form_); }

// A name outside the table throws here as well, before any source field is checked.
bool PassVariables::defined(std::string_view n) const { return hasValue(known(n), pv_); }

}  // namespace tarikon::calc
