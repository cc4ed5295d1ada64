#pragma once
// The control-point table: the budget once more at each control flow rate under five
// combinations of the conditions (lower and upper temperature and pressure, or the two
// densities, and the working point), each value tested against the accuracy requirements.
//
// Each condition gets its own gas properties and coefficient record, computed once for all
// flow rates: the influence coefficients and method errors combined into a cell are those at
// the cell's temperature and pressure.
#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "calc/budget/budget.h"
#include "calc/compressibility.h"
#include "calc/messages.h"
#include "calc/point_setup.h"
#include "calc/requirements.h"
#include "calc/result.h"

namespace tarikon::calc {

inline constexpr int kControlFlows = 6;
inline constexpr int kConditions = 5;

// The control flows in descending order and their count: the values before the first that is
// not positive (empty and zero fields come last and are not shown).
std::pair<std::array<double, kControlFlows>, int> sortControlFlows(std::array<double, kControlFlows> q);

// One combination of the conditions, with what the budget needs at it.
struct Condition {
  bool valid = true;   // false when the compressibility method failed at it
  double t = 0, P = 0;        // °C, Pa (T and pTZ conversion)
  double rho = 0, rhoc = 0;   // kg/m³ (density conversion)
  double dT = 0, dPabs = 0;   // temperature and pressure components, %
  double dRho = 0, dRhoc = 0; // density components, %
  GasProperties gas;          // pTZ conversion: K and the coefficient record at this condition
};

struct ControlPointPlan {
  std::array<double, kControlFlows> flows{};
  int n = 0;
  std::array<Condition, kConditions> conditions;
  // Flow rates at operating and at standard conditions of point j under condition k, m³/h.
  std::array<std::array<double, kConditions>, kControlFlows> Qr{}, Qc{};
};

// What the preparation reads besides the pass values.
struct ControlPointSetup {
  form::TipPer conversion = form::TipPer::T;
  GasMethod method = GasMethod::Gost30319_2;
  bool atStandardConditions = false;   // KTtip = 1
  bool methodErrorIncluded = false;    // pIK3
  const GasProperties* working = nullptr;  // the working point's gas properties (pTZ), reused for k = 3
  gas::fullcomp::CompositionMemo* gasMemo = nullptr;  // the cycle's, when there is one
};

// The setup of the pass's control points from the point's set-up (gas: the working point's
// properties, or null).
ControlPointSetup controlPointSetup(const PointSetup& point, const PassValues& pv, const GasProperties* gas);

// One combination of the conditions at x, y (t in °C and P in Pa, or ρ and ρc in kg/m³): its
// temperature and pressure (or density) components and, for pTZ, the compressibility at it.
// When the method fails the condition is not valid and `failure` (when given) holds the outcome.
Condition conditionAt(const budget::Context& quiet, const ControlPointSetup& setup, double x, double y,
                      const std::function<bool()>& stop, GasOutcome* failure = nullptr);

// The sorted flows, the five conditions (components and, for pTZ, the compressibility at each,
// raising its message when it fails) and the flow rates of every point and condition.
ControlPointPlan prepareControlPoints(const budget::Context& cx, const ControlPointSetup& setup, Messages& messages,
                                      const std::function<bool()>& stop);

struct ControlPointHooks {
  const std::function<void()>* processEvents = nullptr;
  const bool* modified = nullptr;
  const std::function<void(int)>* progress = nullptr;
  // Receives the value and flow of every cell tested against the requirements.
  std::vector<TestedValue>* tested = nullptr;
};

enum class TableEnd { Completed, Interrupted, NotComputed };

// Fills the cells, headers and highlights; raises 220 … 222 and clears the requirement flags
// of failing cells. Stops at once, leaving the table partly filled, when the modified flag is
// set between cells. Nothing is done unless the flowmeter's upper limit is above 0.
TableEnd fillControlPointTable(const PointSetup& point, const budget::Context& cx, const ControlPointSetup& setup,
                               const ControlPointPlan& plan, ControlPointCells& cells, Messages& messages,
                               RequirementFlags& flags, const ControlPointHooks& hooks);

// The components of a cell: the flow and device components at Qr (m³/h at operating conditions)
// with the condition's own components and coefficients; and δqc (%) combined from them.
budget::Components conditionComponents(const budget::Context& quiet, const ControlPointSetup& setup,
                                       const Condition& c, double Qr);
double conditionError(const budget::Context& quiet, const ControlPointSetup& setup, const Condition& c, double Qr);

// The flow rate at standard conditions of an operating flow rate at a condition, and back
// (0 where K or a density is too small to divide by).
double standardFlow(double Q, const Condition& c, form::TipPer conversion, double Pbar);
double operatingFlow(double Qc, const Condition& c, form::TipPer conversion, double Pbar);

// The progress position of condition k (1 … 5) of point j (1 … n): (4j + k)·100/(4n), ties to even.
int progressPosition(int j, int k, int n);

}  // namespace tarikon::calc
