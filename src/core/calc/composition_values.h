#pragma once
// What the validation pass reads from the composition grids of the full-composition methods:
// mole fractions in mole % and their relative uncertainties in %, in the order of each grid's
// rows. A grid that is not in use stays all zero.
#include <array>

namespace tarikon::calc {

struct CompositionValues {
  // "sostav", GOST 30319.3-2015: methane … helium (12 rows).
  std::array<double, 12> sostav{}, dSostav{};
  // "sost_iso", GOST R 8.662-2009: nitrogen … argon (21 rows, the equation's order).
  std::array<double, 21> iso{}, dIso{};
  // "sost_113", associated gas: methane … oxygen (14 rows) and the remainder (row 15).
  std::array<double, 15> mr113{}, dMr113{};
  double humidity = 0, dHumidity = 0;  // g/m³ and its relative uncertainty, %
};

// Page "Расчет погрешностей": the control flow rates (m³/h, in the order of KT1str … KT6str)
// and the ranges of change of the conditions, in base units (°C, Pa, kg/m³).
struct ControlPointValues {
  bool shown = false;  // the page's tab is shown
  std::array<double, 6> q{};
  double tMin = 0, tMax = 0;
  double PMin = 0, PMax = 0;
  double rhoMin = 0, rhoMax = 0;    // density at working conditions
  double rhocMin = 0, rhocMax = 0;  // density at standard conditions
};

}  // namespace tarikon::calc
