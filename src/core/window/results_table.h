#pragma once
// The results as a table beside their text: each result line the results area shows as its
// caption, value and unit, then the accuracy level at the working point and the lowest level of
// the control points, named apart. Read from the published result of a pass.
#include <string>
#include <vector>

#include "calc/result.h"

namespace tarikon::window {

struct ResultsTableRow {
  std::string caption, value, unit;
  bool level = false;  // a row of the accuracy levels
  bool operator==(const ResultsTableRow&) const = default;
};

// The rows under the display rule: none unless the result lines are shown (shown() is Results or
// Both); the level rows only when the level is asked for (the control points' only when a cell
// was tested).
std::vector<ResultsTableRow> resultsTableRows(const calc::PassResult& r);

}  // namespace tarikon::window
