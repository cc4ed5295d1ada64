/*
 * Builds the table rows for a pass's published result: none unless result lines are shown, else
 * each result record in order, then the working-point and worst tested level rows, marked as level
 * rows.
 */
#include "window/results_table.h"

namespace tarikon::window {

std::vector<ResultsTableRow> resultsTableRows(const calc::PassResult& r) {
  std::vector<ResultsTableRow> rows;
  const calc::Shown shown = r.shown();
  if (shown != calc::Shown::Results && shown != calc::Shown::Both) return rows;
  for (const calc::ResultLine& l : r.resultRecords) rows.push_back({l.caption, l.value, l.unit});
  if (const auto level = r.verdicts.workingLevel()) rows.push_back({calc::kWorkingLevelCaption, *level, "", true});
  if (const auto level = r.verdicts.worstTestedLevel()) rows.push_back({calc::kWorstLevelCaption, *level, "", true});
  return rows;
}

}  // namespace tarikon::window
