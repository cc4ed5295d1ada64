#pragma once
// The analysis step of the pass, after the control points: the budget of the volume at standard
// conditions as shares of its combined variance, read from the components, coefficients, lines
// and parts the budget steps produced; and δqc over the flowmeter's range at the working point
// and each condition of the control-point table, each flow evaluated exactly as a cell is.
#include <cstddef>
#include <string>
#include <vector>

#include "calc/analysis_result.h"
#include "calc/budget/budget.h"
#include "calc/budget_sources.h"
#include "calc/compressibility.h"
#include "calc/control_points.h"
#include "calc/requirements.h"

namespace tarikon::calc {

struct ContributionInputs {
  const PassValues& pv;
  const budget::Components& components;  // of the working point
  const Totals& totals;
  const BudgetSources& sources;  // the working point's budget steps
  const std::vector<ResultLine>& results;  // the results memo
  int totalLine = -1;                       // the summary line in the results (−1: none)
  const GasProperties* gas = nullptr;       // pTZ: the working point's coefficient record
  std::size_t gasOffset = 0;                // where its lines begin in the results
  form::Raschet mode = form::Raschet::Errors;
};

// The terms in the order of the combination, the time last, each with its instrument lines.
std::vector<Contribution> contributions(const ContributionInputs& in);

struct CurveInputs {
  const budget::Context& quiet;  // line writing off
  const ControlPointSetup& setup;
  const ControlPointPlan& plan;
  RequirementSwitches requirements;
  int pressureUnit = 0;  // index of the table's pressure unit
  char sep = ',';
};

// The curves (working point first) and the limit segments of the requirements switched on.
void errorCurves(const CurveInputs& in, Analysis& out);

// The flows of one curve over [lo, hi]: a grid even in log Q, denser about each sub-range
// boundary (both sides of it), and the given flows themselves; ascending, without repeats.
std::vector<double> curveFlows(double lo, double hi, const std::vector<double>& boundaries,
                               const std::vector<double>& exact);

}  // namespace tarikon::calc
