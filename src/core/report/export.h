#pragma once
// The results of a pass for a spreadsheet: the control-point table, the result lines and the
// contributions as CSV that a spreadsheet opens directly (UTF-8 with a byte-order mark, ";"
// between fields, numbers with the program's decimal separator), and the control-point table
// alone tab-separated for the clipboard.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "calc/result.h"
#include "text/csv.h"

namespace tarikon::report {

// The 7 × 10 cells as rows of texts, a cell's lines joined by `lineBreak` (a blank for a
// spreadsheet, two for a terminal); the headers stand in the first column of rows 0 … 2 (the
// result header over the condition columns of row 2).
std::vector<std::vector<std::string>> controlPointRows(const calc::ControlPointCells& cells,
                                                       std::string_view lineBreak = " ");

// The control-point table for a spreadsheet, one value per cell: the flow columns, then for each
// condition its flow, its error (the number alone) and its level in columns of their own, under
// the rows of the conditions' values and a row of column names; empty flow rows left out.
std::vector<std::vector<std::string>> controlPointValueRows(const calc::ControlPointCells& cells);

// A condition cell of the table ("535,643 \n±1,1 (В)", "497,81 \n - ", " - ") as its flow, its
// error (the number alone) and its level; "" for each that the cell does not hold.
std::array<std::string, 3> conditionValues(const std::string& cell);

// Rows of cells as tab-separated text, one row a line; a cell's tabs and line breaks become blanks.
std::string tsv(const std::vector<std::vector<std::string>>& rows);

// The control-point table for the clipboard: controlPointValueRows as tab-separated text.
std::string controlPointsTsv(const calc::ControlPointCells& cells);

// One CSV field (text/csv.h).
using text::csvField;

// The whole export: the result lines, the control-point table, the contributions.
std::string exportCsv(const calc::PassResult& r, char sep);

}  // namespace tarikon::report
