#pragma once
// The accuracy requirements a control-point value is tested against: the levels of
// measurement accuracy of the calculation standard, the limits of Decree of the Government of
// the Russian Federation No. 1847 of 16.11.2020 and the limits of the metering-point classes of
// STO Gazprom 5.37-2020, by the flow rate at standard conditions. Messages 220 … 222 that a
// failing value raises are shown but leave the report available.
#include <array>
#include <string>
#include <string_view>

#include "calc/result_line.h"
#include "form/selector_values.h"

namespace tarikon::calc {

struct AccuracyLevel {
  std::string_view name;
  double threshold;  // %: the level is the first whose threshold is not below the value
};

inline constexpr std::array<AccuracyLevel, 7> kErrorLevels = {
    {{"А", 0.75}, {"Б", 1.0}, {"В", 1.5}, {"В1", 2.0}, {"Г", 2.5}, {"Г1", 3.0}, {"Д", 4.0}}};
inline constexpr std::array<AccuracyLevel, 5> kUncertaintyLevels = {
    {{"А", 0.5}, {"Б", 0.75}, {"В", 1.5}, {"Г", 2.5}, {"Д", 5.0}}};

// Flow bands of both limit tables by Qс, m³/h: 0 for Qс ≥ 100000, 1 for 20000 …, 2 for
// 1000 …, 3 for 150 …, 4 below 150.
inline constexpr std::array<double, 4> kFlowBandEdges = {100000, 20000, 1000, 150};
int flowBand(double Qc);

// Limits of the Decree by band, %.
inline constexpr std::array<double, 5> kDecreeLimits = {1.5, 2.0, 2.5, 3.0, 4.0};
// Limits of the classes "А", "Б", "Б ¹⁾", "В", "Г", "Г ²⁾", "Д", "Д ³⁾" (items of Klass) by band, %.
inline constexpr std::array<std::array<double, 5>, 8> kClassLimits = {{
    {1.0, 1.0, 1.5, 2.0, 2.5},
    {1.0, 1.5, 2.0, 3.0, 4.0},
    {1.2, 1.5, 2.0, 3.0, 4.0},
    {1.0, 1.5, 2.0, 3.0, 4.0},
    {1.5, 2.0, 2.5, 3.0, 4.0},
    {5.0, 5.0, 5.0, 5.0, 5.0},
    {5.0, 5.0, 5.0, 5.0, 5.0},
    {2.5, 2.5, 2.5, 3.0, 5.0},
}};

// The check boxes and the class that say which tests run.
struct RequirementSwitches {
  form::Raschet mode = form::Raschet::Errors;
  bool level = false;   // pr_Uroven
  bool norma = false;   // pr_Norma
  bool decree = false;  // pr_U0
  bool klass = false;   // pr_U1
  int klassIndex = 2;   // Klass
  std::string className;  // the item of Klass as shown ("В")
};

// Whether each requirement held for every cell tested so far (the report reads them).
struct RequirementFlags {
  bool decreeMet = true;
  bool classMet = true;
  bool levelFound = true;
  int tested = 0;        // cells tested against the requirements
  int worstLevel = -1;   // the lowest level reached by a tested cell (index in its table), -1 none
};

// The name of level `index` of the table of the calculation kind ("" outside the table).
std::string_view levelName(form::Raschet mode, int index);

struct RequirementOutcome {
  double delta = 0;        // δqc rounded to 2 significant digits, ties to even: the value shown
  std::string levelText;   // "(В1)", or empty
  int level = -1;          // index of the level in the table of the calculation kind, -1 none
  bool highlight = false;  // the cell turns yellow
  bool noLevel = false;    // raises 220
  bool decreeFailed = false;  // raises 221
  bool classFailed = false;   // raises 222
};

// The requirement test of one value: δqc (%) at the flow rate at standard conditions Qс.
RequirementOutcome testRequirements(double dqc, double Qc, const RequirementSwitches& s);

// The name of the calculation standard (the suffix of message 220).
std::string_view standardName(form::Raschet mode);

// The summary line of the volume at standard conditions: its relative error (or expanded
// uncertainty, not halved) δVc rounded to 3 places.
ResultLine summaryLine(double dVc, form::Raschet mode, char sep);

}  // namespace tarikon::calc
