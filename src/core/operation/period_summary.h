#pragma once
// A computed period as people read it: the summary lines, the volume's shares by accuracy level,
// the sources' terms, one record's conditions, and every record as CSV. The window, the report's
// page and `tarikon-calc period` show these texts; none writes a figure of the period its own way.
#include <string>
#include <vector>

#include "operation/period.h"

namespace tarikon::operation {

struct PeriodLine {
  std::string caption;
  std::string value;  // the figure with its unit, as the number writer wrote it
};

// The period's error, Vc, the records, the largest record error, the share not covered, the
// device's Vc compared and the flagged count.
std::vector<PeriodLine> periodSummary(const Period& p, char sep);
// The share of the working volume at each accuracy level ("Уровень А" — "93,50 %"); none when
// the point asks for no level.
std::vector<PeriodLine> periodLevels(const Period& p, char sep);
// Each source's term over the period, %.
std::vector<PeriodLine> periodTerms(const Period& p, char sep);
// The heading of the period's error line (δVc or U).
std::string periodErrorCaption(const Period& p);

// One record: its time, volume, duration, pressure, temperature, what the pass made of it and
// why it is flagged, one item a line.
std::string recordConditions(const PeriodRecord& r, int pressureUnit, char sep);

// Every record with its result, as the program's CSV (the export of `period -o` and of the
// window's "Экспорт CSV…").
class PeriodCsv {
 public:
  explicit PeriodCsv(char sep);
  void add(const PeriodRecord& r);
  const std::string& text() const { return text_; }

 private:
  char sep_;
  std::string text_;
};

}  // namespace tarikon::operation
