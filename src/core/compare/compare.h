#pragma once
// Two metering points side by side: every input that differs, named as the window names it,
// and every figure of the result that differs (the totals, the accuracy level and the
// verdicts, each result line, each control-point cell, the blocking messages). Read from each
// point's Form (its values and view state) and the result its pass published; nothing is
// recomputed here. Inputs that neither point uses (hidden or disabled in both) take no part in
// either result and are not compared; an input only one point uses is listed once as such.
#include <optional>
#include <string>
#include <vector>

#include "calc/result.h"
#include "form/form.h"

namespace tarikon::compare {

// One side of a comparison.
struct Point {
  const form::Form& form;
  const calc::PassResult& result;
};

struct InputDifference {
  std::string name{};     // the control's name; a grid cell "sostav[2,1]" (column, row from 1)
  std::string control{};  // the control itself (the grid of a cell): the field to go to
  std::string page{}, group{}, caption{};  // as the window names it
  // The values as the window shows them (the item of a list, "да"/"нет" for a check box, a
  // formula with its value); nothing on the side of a point that does not use the input.
  std::optional<std::string> a{}, b{};
  bool oneSided() const { return !a || !b; }
};

// A figure of the totals: δqc, δVc (U in the uncertainty mode), Vc; nothing when that point
// computed none (a blocking message stopped it).
struct TotalDifference {
  std::string key{};      // "dqc", "dVc", "Vc"
  std::string caption{};  // "δVc, %", "U, %", "Vc, м³"
  std::optional<double> a{}, b{};
  int places = 3;  // the figures are compared and shown rounded to this many decimals
};

// The accuracy level and the verdicts of the requirements; nothing when not asked for.
struct VerdictDifference {
  std::string key{};  // "level", "level_cells", "decree1847", "sto"
  std::string caption{};
  std::optional<std::string> a{}, b{};
};

// The figure of a result line: as the line writes it ("0,68 кг/м³", "1%") and in its parts.
struct Figure {
  std::string text{}, value{}, unit{};
  bool operator==(const Figure&) const = default;
};

// A result line, matched by its caption (the line without its figure) and its occurrence.
struct LineDifference {
  std::string caption{};
  std::optional<Figure> a{}, b{};  // nothing when that point has no such line
};

// The flows stand in rows 4 …, the conditions in columns 2 …: a cell of both holds a
// condition's flow, error and level.
inline constexpr int kFirstFlowRow = 4, kFirstCondition = 2;
constexpr bool conditionCell(int col, int row) { return row >= kFirstFlowRow && col >= kFirstCondition; }

struct CellDifference {
  int col = 0, row = 0;  // from 0; −1 for the table as a whole (filled in one point only)
  std::string caption{};  // where the cell stands: its flow, temperature and pressure (or densities)
  std::string a{}, b{};
};

struct Comparison {
  std::vector<InputDifference> inputs;  // in the window's order
  std::vector<TotalDifference> totals;
  std::vector<VerdictDifference> verdicts;
  std::vector<LineDifference> lines;
  std::vector<CellDifference> cells;
  // The blocking messages raised in one point and not in the other.
  std::vector<calc::RaisedMessage> messagesA, messagesB;

  bool empty() const {
    return inputs.empty() && totals.empty() && verdicts.empty() && lines.empty() && cells.empty() &&
           messagesA.empty() && messagesB.empty();
  }
  // The inputs used by both points whose values differ.
  int changedInputs() const;
};

Comparison comparePoints(const Point& a, const Point& b);

// Whether a pass got to the totals (no message blocks it): only then are they compared.
bool computed(const calc::PassResult& r);

// A result line split into its caption and its figure with the unit ("" figure for a line
// without one): "Плотность при стандартных условиях  0,68 кг/м³" → caption, "0,68 кг/м³".
struct LineParts {
  std::string caption, figure;
};
LineParts splitResultLine(const std::string& line);

}  // namespace tarikon::compare
