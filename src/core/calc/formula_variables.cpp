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
      {"t", [](const PV& p, const F&) { return p.t; }, "°C", "температура газа"},
      {"tн", [](const PV& p, const F&) { return p.tMin; }, "°C", "нижний предел диапазона измерений температуры"},
      {"tв", [](const PV& p, const F&) { return p.tMax; }, "°C", "верхний предел диапазона измерений температуры"},
      {"P", [](const PV& p, const F& f) { return pressureIn(f, "PizbPredEd", p.P); }, "", "давление газа"},
      {"Pн", [](const PV& p, const F& f) { return pressureIn(f, "PizbPredEd", p.PMin); }, "", "нижний предел диапазона измерений давления"},
      {"Pв", [](const PV& p, const F& f) { return pressureIn(f, "PizbPredEd", p.PMax); }, "", "верхний предел диапазона измерений давления"},
      {"Pб", [](const PV& p, const F& f) { return pressureIn(f, "PbarEd", p.Pbar); }, "", "атмосферное давление"},
      {"Pбн", [](const PV& p, const F& f) { return pressureIn(f, "PbarEd", p.PbarMin); }, "", "нижний предел диапазона измерений атмосферного давления"},
      {"Pбв", [](const PV& p, const F& f) { return pressureIn(f, "PbarEd", p.PbarMax); }, "", "верхний предел диапазона измерений атмосферного давления"},
      {"Q", [](const PV& p, const F&) { return p.tau > 0 ? p.V / p.tau : 0.0; }, "м³/ч", "расход газа при рабочих условиях (V/τ)"},
      {"Qн", [](const PV& p, const F&) { return p.Qmin; }, "м³/ч", "нижний предел диапазона измерений расхода"},
      {"Qв", [](const PV& p, const F&) { return p.Qmax; }, "м³/ч", "верхний предел диапазона измерений расхода"},
      {"r", [](const PV& p, const F&) { return p.rho; }, "кг/м³", "плотность газа при рабочих условиях"},
      {"rн", [](const PV& p, const F&) { return p.rhoMin; }, "кг/м³", "нижний предел диапазона измерений плотности при рабочих условиях"},
      {"rв", [](const PV& p, const F&) { return p.rhoMax; }, "кг/м³", "верхний предел диапазона измерений плотности при рабочих условиях"},
      {"rc", [](const PV& p, const F&) { return p.rhoc; }, "кг/м³", "плотность газа при стандартных условиях"},
      {"rсн", [](const PV& p, const F&) { return p.rhocMin; }, "кг/м³", "нижний предел диапазона измерений плотности при стандартных условиях"},
      {"rсв", [](const PV& p, const F&) { return p.rhocMax; }, "кг/м³", "верхний предел диапазона измерений плотности при стандартных условиях"},
      {"n2", [](const PV& p, const F&) { return p.xN2; }, "%", "молярная доля азота"},
      {"co2", [](const PV& p, const F&) { return p.xCO2; }, "%", "молярная доля диоксида углерода"},
      {"to1", [](const PV& p, const F&) { return p.to1; }, "°C", "температура окружающей среды у вычислительного устройства"},
      {"to2", [](const PV& p, const F&) { return p.to2; }, "°C", "температура окружающей среды у СИ температуры"},
      {"to3", [](const PV& p, const F&) { return p.to3; }, "°C", "температура окружающей среды у СИ давления"},
      {"to4", [](const PV& p, const F&) { return p.to4; }, "°C", "температура окружающей среды у СИ атмосферного давления"},
  };
  return t;
}

double PassVariables::value(std::string_view n) const {
  for (const FormulaVariable& v : formulaVariables())
    if (v.name == n) return v.value(pv_, form_);
  throw std::out_of_range("переменная формулы без значения: " + std::string(n));
}

}  // namespace tarikon::calc
