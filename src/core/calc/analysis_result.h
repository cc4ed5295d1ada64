#pragma once
// What a pass publishes for the analysis views: the budget of the volume at standard conditions
// as shares of its combined variance, and its relative error (or expanded uncertainty) as
// curves over the flowmeter's range at the working point and the five conditions of the
// control-point table, with the limits of the requirements switched on.
#include <algorithm>
#include <string>
#include <vector>

namespace tarikon::calc {

// An instrument line (or the lines of one instrument added arithmetically) under its term.
struct ContributionLine {
  std::string text;   // the result line(s) without their number, or a text of its own
  double value = 0;   // the number its result line shows (not rounded), %
  double share = 0;   // its share of the combined variance, %
  double without = 0; // the total without this line, %
  std::vector<int> resultLines;  // its lines in the results (none for a text of its own)
};

// A term of the combination of the volume at standard conditions.
struct Contribution {
  std::string key;         // the term's short name: device, flow, K, t, p, rho, rhoc, time
  std::string name;
  double value = 0;        // relative error (standard uncertainty in the uncertainty mode), %
  double coefficient = 1;  // its influence (sensitivity) coefficient
  double share = 0;        // coefficient²·value² over the total², %
  double without = 0;      // the total without this term, %
  int resultLine = -1;     // the line of the results that shows value (−1: none)
  std::vector<ContributionLine> lines;
};

// Terms, or the lines of a term, in the order the window and the export show them: the largest
// share first (equal shares in their own order).
template <class T>
std::vector<const T*> byShare(const std::vector<T>& items) {
  std::vector<const T*> out;
  for (const T& x : items) out.push_back(&x);
  std::stable_sort(out.begin(), out.end(), [](const T* a, const T* b) { return a->share > b->share; });
  return out;
}

// One curve: δqc (%, the expanded uncertainty in the uncertainty mode) over the operating flow.
struct ErrorCurve {
  std::string label;         // "Рабочая точка", "1: −10 °C, 0,3 МПа" …
  bool working = false;      // the working point's curve
  double x = 0, y = 0;       // temperature °C and pressure in the table's unit, or ρ and ρс, kg/m³
  std::vector<double> flows;   // m³/h at operating conditions, ascending
  std::vector<double> values;  // %
  std::vector<double> marks;   // the flows of its control points (and the working flow)
};

// A requirement limit as a horizontal segment over the flows it applies to.
struct LimitSegment {
  enum class Kind { Level, Decree, Class };
  std::string name;  // "Уровень Б", "Пост. № 1847" (the Decree), "Класс Б"
  double value = 0;  // %
  double from = 0, to = 0;  // m³/h at operating conditions
  Kind kind = Kind::Level;
};

struct Analysis {
  bool computed = false;
  bool uncertainty = false;  // the calculation mode: uncertainties by GOST 8.611-2013
  bool densityConversion = false;  // curves x, y are densities
  std::string pressureUnit;        // the unit of y for T and pTZ conversion
  double total = 0;  // δVc, %
  int totalLine = -1;  // the summary line in the results (−1: none, without a volume)
  // In the order of the combination; also without the curves when the pass went without its
  // control-point table (computed stays false then).
  std::vector<Contribution> contributions;
  std::vector<ErrorCurve> curves;           // the working point first
  std::vector<LimitSegment> limits;
  double Qmin = 0, Qmax = 0;  // the range of the curves, m³/h
};

}  // namespace tarikon::calc
