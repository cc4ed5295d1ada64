#pragma once
// The report's budget page, after the control-point table: "Составляющие погрешности" with the
// result lines of the pass as the results area shows them, the contribution table (the terms
// by their share of the combined variance, each with its instrument lines) and the place of the
// chart of the error over the flow range, which the page painter draws there as vector
// graphics. A further section (a Monte Carlo result, say) can follow, from a plain struct.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/result.h"
#include "report/sections.h"

namespace tarikon::mc {
struct Result;
}

namespace tarikon::report {

// The image name that marks the chart's place in the page; the page painter puts the chart there.
inline constexpr std::string_view kCurveChartImage = "tarikon-figure:curves";

// A section of its own at the foot of the page: a heading, then rows of a caption and a value.
struct ExtraSection {
  std::string title;
  std::vector<std::pair<std::string, std::string>> rows;
  std::string note;  // a paragraph under the rows (may be empty)
};

// A finished Monte Carlo run as the page's section: the summary's title, rows and notes.
ExtraSection monteCarloSection(const mc::Result& r, char sep);

// The heading of the chart's section when the page carries the chart alone.
inline constexpr std::string_view kChartTitle = "Погрешность в диапазоне расхода";

// The page as an HTML fragment with the sections switched on: the lines and the contributions
// (Budget), the chart (Chart), the extra section (MonteCarlo); "" when the pass computed no
// contributions (no table) or none of them is on.
std::string budgetPageHtml(const calc::PassResult& r, char sep, const std::optional<ExtraSection>& extra = {},
                           const Sections& sections = {});

// The budget page as plain text: the lines and the contribution table (Budget), the chart's
// curves at their control points (Chart), the extra section (MonteCarlo).
std::string budgetPageText(const calc::PassResult& r, char sep, const Sections& sections = {},
                           const std::optional<ExtraSection>& extra = {});

}  // namespace tarikon::report
