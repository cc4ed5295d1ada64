#pragma once
// The report's page "Допустимые погрешности средств измерений": for the requirement the point
// was designed to, each stated-error input of the budget with its current value, the largest
// value with which the requirement is still met, and the margin (design/allowed.h); added after
// the budget page when the report settings ask for it.
#include <string>

#include "design/allowed.h"
#include "report/budget_page.h"
#include "report/period_page.h"
#include "report/sections.h"

namespace tarikon::report {

inline constexpr std::string_view kAllowedPageTitle = "Допустимые погрешности средств измерений";

// The page as an HTML fragment; "" when the allowed errors were not computed.
std::string allowedPageHtml(const design::AllowedErrors& a, char sep);

// The page of the point in `f` for the strictest requirement switched on, computed on a copy of
// the point ("" when its pass fills no control-point table).
std::string allowedPageHtml(const form::Form& f, char sep);

// The pages after the report's table: the budget page, then each further page given ("" none)
// on a page of its own.
std::string pagesAfterTable(const std::string& budgetPage, const std::string& allowedPage,
                            const std::string& periodPage = {});

// The pages after the table of the point in `f` with its pass `r` as the sections ask: the budget
// page (its lines and contributions, its chart, `extra` when the Monte Carlo check is on), then
// the allowed errors, then the period's error of an archive when one was computed.
std::string pagesAfterTable(const form::Form& f, const calc::PassResult& r, char sep, const Sections& sections,
                            const std::optional<ExtraSection>& extra = {},
                            const std::optional<ArchivePeriod>& period = {});

}  // namespace tarikon::report
