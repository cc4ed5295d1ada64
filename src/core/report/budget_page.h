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

namespace tarikon::report {

// The image name that marks the chart's place in the page; the page painter puts the chart there.
inline constexpr std::string_view kCurveChartImage = "tarikon-figure:curves";

// A section of its own at the foot of the page: a heading, then rows of a caption and a value.
struct ExtraSection {
  std::string title;
  std::vector<std::pair<std::string, std::string>> rows;
  std::string note;  // a paragraph under the rows (may be empty)
};

// The page as an HTML fragment; "" when the pass computed no contributions (no table).
std::string budgetPageHtml(const calc::PassResult& r, char sep, const std::optional<ExtraSection>& extra = {});

// The budget page as plain text: the lines and the contribution table.
std::string budgetPageText(const calc::PassResult& r, char sep);

}  // namespace tarikon::report
