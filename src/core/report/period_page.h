#pragma once
// The report's page of the period's error from a computing device's archive: the archive, the
// period's error and Vc, the share not covered, the volume's shares by accuracy level, each
// source's term over the period and the flagged records' count, all read from the one computed
// Period (operation/period_summary.h writes the figures); added after the other pages when the
// section "period" is on and an archive was computed.
#include <string>

#include "operation/period.h"

namespace tarikon::report {

inline constexpr std::string_view kPeriodPageTitle = "Погрешность объема за период по архиву вычислителя";

// A computed period with the archive it was read from (its name as the user gave it).
struct ArchivePeriod {
  std::string archive;
  operation::Period period;
};

std::string periodPageHtml(const ArchivePeriod& a, char sep);
std::string periodPageText(const ArchivePeriod& a, char sep);

}  // namespace tarikon::report
