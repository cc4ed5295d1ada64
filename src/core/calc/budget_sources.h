#pragma once
// The working point's budget as the pass ran it, one record per source of error: the term it is,
// what its step returned (the component, the lines with their captions and parts, its independent
// sources) and where its lines stand in the results. The contributions, the budget page (through
// them), `run --json` and the Monte Carlo check all read these records; the set-up they were
// computed under (conversion, mode, gas method) is the pass's (PassResult::setup).
#include <cstddef>
#include <vector>

#include "calc/budget/budget.h"

namespace tarikon::calc {

struct BudgetSource {
  budget::TermKind kind = budget::TermKind::Device;
  budget::StepResult step;  // its component, lines, parts and sources
  std::size_t offset = 0;   // where its first line stands in the results
  // The pressure record: the atmospheric pressure's own sources (its part of the absolute
  // pressure), apart from those of the working pressure in step.sources.
  budget::Sources atmospheric;
};

struct BudgetSources {
  bool complete = false;  // the budget of the working point was combined
  std::vector<BudgetSource> records;  // in the order of the steps
  double time = 0;                    // δτ, %
  // The device's error covers the direct effect of temperature and pressure (only their effect
  // through K counts), and the method errors of Z and Zc (pIK3).
  bool directCovered = false;
  bool methodErrorIncluded = false;

  // The record of a term (nothing when the pass ran no step for it).
  const BudgetSource* find(budget::TermKind kind) const {
    for (const BudgetSource& s : records)
      if (s.kind == kind) return &s;
    return nullptr;
  }
  // The independent sources of a term (none when the pass ran no step for it).
  const budget::Sources& sourcesOf(budget::TermKind kind) const {
    static const budget::Sources none;
    const BudgetSource* s = find(kind);
    return s ? s->step.sources : none;
  }
  const budget::Sources& atmospheric() const {
    static const budget::Sources none;
    const BudgetSource* s = find(budget::TermKind::Pressure);
    return s ? s->atmospheric : none;
  }
};

}  // namespace tarikon::calc
