#pragma once
// The error map: δqc (the expanded uncertainty in the uncertainty mode) over the rectangle of the
// control-point table's ranges of temperature and pressure (of ρ and ρс under density
// conversion), at one flow rate, each node evaluated by the function of a table's cell: the
// condition's components and compressibility, then the flow and device components at the flow.
// With each node's accuracy level and whether it meets a target.
#include <functional>
#include <string>
#include <vector>

#include "calc/result.h"
#include "design/target.h"
#include "form/form.h"

namespace tarikon::design {

struct MapMark {
  std::string label;  // "1" … "5" (the conditions), "Р" (the working point)
  double x = 0, y = 0;  // in the axes' units
  double value = 0;     // %, NaN where there is none
};

struct ErrorMap {
  std::string title;  // "Расход при рабочих условиях 100 м³/ч (рабочий)"
  double flow = 0;    // m³/h, at standard conditions when the control flows are given so
  bool working = false;
  int nx = 0, ny = 0;
  std::vector<double> values;       // ny × nx, row by row from the lower y; NaN: no value
  std::vector<int> level;           // the level reached (index in the table), −1: none or no value
  std::vector<signed char> meets;   // 1 meets the target, 0 fails it, −1 no value
  std::vector<MapMark> marks;       // the five conditions, then the working point
  double at(int ix, int iy) const { return values[static_cast<std::size_t>(iy * nx + ix)]; }
};

struct ErrorMaps {
  bool computed = false;
  std::string failure;
  bool uncertainty = false;
  bool densityConversion = false;
  std::string xTitle, yTitle;  // "Температура, °C", "Избыточное давление, МПа"
  std::vector<double> xs, ys;  // the grid in the axes' units (pressure in the unit of PizbEd)
  Target target;
  std::string targetName;
  std::vector<ErrorMap> maps;  // at the working flow (when the volume is given), at the smallest tested flow
  bool cancelled = false;
};

// The maps of the pass `r` of the point in `f` on an n × n grid (n ≥ 2).
ErrorMaps errorMaps(const form::Form& f, const calc::PassResult& r, const Target& target, int n = 40,
                    const std::function<bool()>& cancel = {});

}  // namespace tarikon::design
