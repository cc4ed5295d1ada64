#include "calc/formula_variables.h"

#include <stdexcept>
#include <string>

#include "text/number.h"

namespace tarikon::calc {
namespace {

// A pressure in the unit of the selector beside its instrument. The pressure transducer's
// selector sits on its instrument page; until that page exists the gas pressure's own
// selector stands in for it.
double pressureIn(const form::Form& f, const char* selector, double pa) {
  const form::Control* c = f.find(selector);
  if (!c) c = f.find("PizbEd");
  return text::convertPressure(0, c ? c->index : 0, pa);
}

using PV = PassValues;
using F = form::Form;

}  // namespace

const std::vector<FormulaVariable>& formulaVariables() {
  static const std::vector<FormulaVariable> t = {
      {"t", [](const PV& p, const F&) { return p.t; }, "°C"},
      {"tн", [](const PV& p, const F&) { return p.tMin; }, "°C"},
      {"tв", [](const PV& p, const F&) { return p.tMax; }, "°C"},
      {"P", [](const PV& p, const F& f) { return pressureIn(f, "PizbPredEd", p.P); }, ""},
      {"Pн", [](const PV& p, const F& f) { return pressureIn(f, "PizbPredEd", p.PMin); }, ""},
      {"Pв", [](const PV& p, const F& f) { return pressureIn(f, "PizbPredEd", p.PMax); }, ""},
      {"Pб", [](const PV& p, const F& f) { return pressureIn(f, "PbarEd", p.Pbar); }, ""},
      {"Pбн", [](const PV& p, const F& f) { return pressureIn(f, "PbarEd", p.PbarMin); }, ""},
      {"Pбв", [](const PV& p, const F& f) { return pressureIn(f, "PbarEd", p.PbarMax); }, ""},
      {"Q", [](const PV& p, const F&) { return p.tau > 0 ? p.V / p.tau : 0.0; }, "м³/ч"},
      {"Qн", [](const PV& p, const F&) { return p.Qmin; }, "м³/ч"},
      {"Qв", [](const PV& p, const F&) { return p.Qmax; }, "м³/ч"},
      {"r", [](const PV& p, const F&) { return p.rho; }, "кг/м³"},
      {"rн", [](const PV& p, const F&) { return p.rhoMin; }, "кг/м³"},
      {"rв", [](const PV& p, const F&) { return p.rhoMax; }, "кг/м³"},
      {"rc", [](const PV& p, const F&) { return p.rhoc; }, "кг/м³"},
      {"rсн", [](const PV& p, const F&) { return p.rhocMin; }, "кг/м³"},
      {"rсв", [](const PV& p, const F&) { return p.rhocMax; }, "кг/м³"},
      {"n2", [](const PV& p, const F&) { return p.xN2; }, "%"},
      {"co2", [](const PV& p, const F&) { return p.xCO2; }, "%"},
      {"to1", [](const PV& p, const F&) { return p.to1; }, "°C"},
      {"to2", [](const PV& p, const F&) { return p.to2; }, "°C"},
      {"to3", [](const PV& p, const F&) { return p.to3; }, "°C"},
      {"to4", [](const PV& p, const F&) { return p.to4; }, "°C"},
  };
  return t;
}

double PassVariables::value(std::string_view n) const {
  for (const FormulaVariable& v : formulaVariables())
    if (v.name == n) return v.value(pv_, form_);
  throw std::out_of_range("переменная формулы без значения: " + std::string(n));
}

}  // namespace tarikon::calc
