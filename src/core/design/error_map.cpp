// The error map over the control-point table's ranges, node by node as a cell.
#include "design/error_map.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "calc/control_points.h"
#include "form/selector_values.h"
#include "text/number.h"

namespace tarikon::design {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Returns n evenly spaced values from lo to hi inclusive, so grid(0, 10, 3) gives 0, 5, 10. The
// last value is set to hi exactly, so the corner nodes sit on the range ends. The caller keeps n ≥
// 2, so n − 1 is never zero.
std::vector<double> grid(double lo, double hi, int n) {
  std::vector<double> g(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) g[static_cast<std::size_t>(i)] = i == n - 1 ? hi : lo + (hi - lo) * i / (n - 1);
  return g;
}

// One flow of the maps: the value a control point is given in (operating, or standard with KTtip).
struct MapFlow {
  // In m³/h. It is a flow at standard conditions only when the table gives its control flows so
  // and this is not the working flow.
  double q = 0;
  bool working = false;
};

struct NodeValue {
  // NaN marks a node the map leaves empty. Qc is the standard-condition flow that the requirement
  // test bands by.
  double value = kNaN;
  double Qc = 0;
};

// A cell's value at condition c and flow q, or NaN where the table shows none.
NodeValue nodeValue(const calc::budget::Context& quiet, const calc::ControlPointSetup& setup, const calc::Condition& c,
                    const MapFlow& q) {
  const calc::PassValues& pv = quiet.pv;
  if (!c.valid) return {};
  double Qr = q.q, Qc = 0;
  // A tested control flow given at standard conditions is converted to the operating flow at this
  // node's condition. The working flow is always operating, so its standard flow is derived
  // instead.
  if (setup.atStandardConditions && !q.working) {
    Qc = q.q;
    Qr = calc::operatingFlow(Qc, c, setup.conversion, pv.Pbar);
  } else {
    Qc = calc::standardFlow(Qr, c, setup.conversion, pv.Pbar);
  }
  // An operating flow outside the flowmeter's range [Qmin, Qmax] gives no value, as the table
  // shows none there.
  if (Qr > pv.Qmax || Qr < pv.Qmin) return {};
  const double v = calc::conditionError(quiet, setup, c, Qr);
  if (!std::isfinite(v) || !std::isfinite(Qc)) return {};
  return {v, Qc};
}

std::string flowTitle(const MapFlow& q, bool standard, char sep) {
  const std::string v = text::formatNumber(text::OkruglZnach(6, q.q), sep);
  if (q.working) return "Рабочий расход " + v + " м³/ч";
  return std::string(standard ? "Наименьший проверяемый расход при стандартных условиях "
                              : "Наименьший проверяемый расход при рабочих условиях ") +
         v + " м³/ч";
}

}  // namespace

ErrorMaps errorMaps(const form::Form& f, const calc::PassResult& r, const Target& target, int n,
                    const std::function<bool()>& cancel) {
  ErrorMaps out;
  const auto mode = r.setup.mode;
  const char sep = f.decimalSeparator();
  out.target = target;
  out.targetName = targetName(target, mode, sep);
  out.uncertainty = mode == form::Raschet::Uncertainty;
  // At least two nodes per axis, so the grid holds both ends of each range.
  n = std::max(n, 2);
  if (!r.reportEnabled || r.cells.empty() || r.tested.empty()) {
    out.failure = "таблица контрольных точек не рассчитана";
    return out;
  }
  const calc::PassValues& pv = r.values;
  // writeLines = false evaluates the cells without writing their lines.
  const calc::budget::Context quiet{.pv = pv, .mode = mode, .sep = sep, .writeLines = false};
  const calc::ControlPointSetup setup = calc::controlPointSetup(r.setup, pv, r.gasComputed ? &r.gas : nullptr);
  const bool rho = setup.conversion == form::TipPer::Rho;
  out.densityConversion = rho;
  const calc::ControlPointValues& cp = pv.controlPoints;
  const double x0 = rho ? cp.rhoMin : cp.tMin, x1 = rho ? cp.rhoMax : cp.tMax;
  const double y0 = rho ? cp.rhocMin : cp.PMin, y1 = rho ? cp.rhocMax : cp.PMax;
  const std::vector<double> xs = grid(x0, x1, n), ys = grid(y0, y1, n);
  // The unit index is clamped into the unit table so that kPressureUnits[unit] stays in range. The
  // grid keeps the pressure in unit 0, and only the shown values are converted.
  const int unit = std::clamp(r.setup.pressureUnit, 0, text::kPressureUnitCount - 1);
  auto shownY = [&](double y) { return rho ? y : text::convertPressure(0, unit, y); };
  out.xs = xs;
  for (double y : ys) out.ys.push_back(shownY(y));
  if (rho) {
    out.xTitle = "Плотность при рабочих условиях, кг/м³";
    out.yTitle = "Плотность при стандартных условиях, кг/м³";
  } else {
    out.xTitle = "Температура, °C";
    out.yTitle = std::string(r.setup.gaugePressure ? "Избыточное давление, " : "Абсолютное давление, ") +
                 text::kPressureUnits[unit];
  }

  // The flows: the working one when the volume is given, and the smallest control flow tested.
  std::vector<MapFlow> flows;
  if (r.setup.volumeGiven && pv.Q > 0) flows.push_back({pv.Q, true});
  const auto [sorted, count] = calc::sortControlFlows(cp.q);
  int lowest = -1;
  // row − 4 is used as an index into the sorted control flows. The largest such index among the
  // non-working tested values picks the flow, and only when it is below count.
  for (const calc::TestedValue& t : r.tested)
    if (!t.working()) lowest = std::max(lowest, t.row - 4);
  if (lowest >= 0 && lowest < count) flows.push_back({sorted[static_cast<std::size_t>(lowest)], false});

  // The conditions of the nodes, computed once for all flows.
  std::vector<calc::Condition> nodes;
  // The condition does not depend on the flow, so each node's condition is computed once. Nodes
  // are stored row by row from the lowest y (index iy·n + ix), as ErrorMap::at reads them.
  nodes.reserve(static_cast<std::size_t>(n * n));
  for (int iy = 0; iy < n; ++iy)
    for (int ix = 0; ix < n; ++ix) {
      // On cancel the result comes back with no maps and computed still false.
      if (cancel && cancel()) {
        out.cancelled = true;
        return out;
      }
      nodes.push_back(calc::conditionAt(quiet, setup, xs[static_cast<std::size_t>(ix)],
                                        ys[static_cast<std::size_t>(iy)], cancel));
    }
  // The five conditions of the table: the corners and the working point.
  const double cx[calc::kConditions] = {x0, x0, rho ? pv.rhoRab : pv.t, x1, x1};
  // Condition 3 (index 2) is the working point. The other four are the corners (x0,y0), (x0,y1),
  // (x1,y0), (x1,y1).
  const double cy[calc::kConditions] = {y0, y1, rho ? pv.rhoSt : pv.P, y0, y1};
  std::vector<calc::Condition> conditions;
  for (int k = 0; k < calc::kConditions; ++k) {
    const bool corner = k != 2;
    // The corners reuse the grid's corner nodes. For n = 40, k = 3 gives ix = 39, iy = 0, which is
    // node 39.
    const int ix = k < 2 ? 0 : n - 1, iy = (k == 0 || k == 3) ? 0 : n - 1;
    conditions.push_back(corner ? nodes[static_cast<std::size_t>(iy * n + ix)]
                                : calc::conditionAt(quiet, setup, cx[k], cy[k], cancel));
  }

  for (const MapFlow& q : flows) {
    ErrorMap m;
    m.title = flowTitle(q, setup.atStandardConditions, sep);
    m.flow = q.q;
    m.working = q.working;
    m.nx = m.ny = n;
    const auto size = static_cast<std::size_t>(n * n);
    m.values.resize(size);
    m.level.resize(size);
    m.meets.resize(size);
    for (std::size_t i = 0; i < size; ++i) {
      const NodeValue v = nodeValue(quiet, setup, nodes[i], q);
      m.values[i] = v.value;
      // A node without a value gets −1 both as level and as meets.
      if (std::isnan(v.value)) {
        m.level[i] = -1;
        m.meets[i] = -1;
        continue;
      }
      // The level comes from the requirement test with only the level switch on.
      m.level[i] = calc::testRequirements(v.value, v.Qc, {.mode = mode, .level = true}).level;
      m.meets[i] = meets(target, mode, v.value, v.Qc) ? 1 : 0;
    }
    for (int k = 0; k < calc::kConditions; ++k)
      m.marks.push_back({std::to_string(k + 1), cx[k], shownY(cy[k]),
                         nodeValue(quiet, setup, conditions[static_cast<std::size_t>(k)], q).value});
    // The "Р" mark only places the working point and carries no value. Its value is shown as
    // condition 3.
    m.marks.push_back({"Р", rho ? pv.rhoRab : pv.t, shownY(rho ? pv.rhoSt : pv.P), kNaN});
    out.maps.push_back(std::move(m));
  }
  // The axes and titles are filled even when no flow was tested.
  out.computed = !flows.empty();
  if (flows.empty()) out.failure = "ни один расход таблицы контрольных точек не проверялся";
  return out;
}

}  // namespace tarikon::design
