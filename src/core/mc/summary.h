#pragma once
// The texts of a Monte Carlo result, written once here: the panel of the page "Анализ",
// `tarikon-calc mc` and the report's budget page all show these rows and notes.
#include <string>
#include <vector>

#include "mc/monte_carlo.h"

namespace tarikon::mc {

struct SummaryRow {
  std::string caption, value;
};

struct Summary {
  std::string title;
  std::vector<SummaryRow> rows;
  std::vector<std::string> notes;  // paragraphs after the rows
};

// The rows and notes of a finished run (r.ok): the trials, the trials without a value by cause
// and by input quantity, the interval (conditional on the domain when some trials had no value)
// or the statement that the model is not defined, the half-width beside the budget and the linear
// model, the ratio, the mean shift; numbers with the decimal separator `sep`.
Summary summaryOf(const Result& r, char sep);

// The summary as plain text: the title, "caption: value" lines, the notes.
std::string summaryText(const Summary& s);

// Which distribution each kind of input gets, in one line.
std::string distributionsText(char sep);

}  // namespace tarikon::mc
