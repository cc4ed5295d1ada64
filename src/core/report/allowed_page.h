#pragma once
// The report's page "Допустимые погрешности средств измерений": for the requirement the point
// was designed to, each stated-error input of the budget with its current value, the largest
// value with which the requirement is still met, and the margin (design/allowed.h); added after
// the budget page when the report settings ask for it.
#include <string>

#include "design/allowed.h"

namespace tarikon::report {

inline constexpr std::string_view kAllowedPageTitle = "Допустимые погрешности средств измерений";

// The page as an HTML fragment; "" when the allowed errors were not computed.
std::string allowedPageHtml(const design::AllowedErrors& a, char sep);

}  // namespace tarikon::report
