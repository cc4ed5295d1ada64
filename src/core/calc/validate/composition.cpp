// Page "Измеряемая среда", group "Состав газа": the composition grids of the full-composition
// methods (sostav, sost_iso, sost_113) with the remainder row, the uncertainties of the mole
// fractions stated or derived by GOST 31371.7-2020, and the humidity of associated gas.
#include <cmath>
#include <span>
#include <string>
#include <string_view>

#include "calc/validate/validate.h"
#include "form/selectors.h"
#include "gas/composition_uncertainty.h"
#include "gas/gost30319_3.h"
#include "gas/gost8662.h"
#include "gas/mr113.h"
#include "text/number.h"

namespace tarikon::calc {

namespace {

constexpr double kFractionMin = 1e-10;  // mole %: a smaller fraction is an absent component
constexpr double kHumidityMax = 1000;   // g/m³
constexpr double kPercentMax = 100;
constexpr int kValueCol = 1, kUncertaintyCol = 2;
constexpr int kHumidityRow = 16;

// One grid: its name, its components' genitive names (for the message suffixes), the
// tolerance of its remainder with its text, and where its values go.
struct GridDef {
  std::string_view name;
  std::span<const std::string_view> genitive;
  double tolerance;  // %, the message names it
  std::span<double> x, dx;
};

// A name added to the list of a message's suffix, separated by ", ".
void addName(FieldReader& in, int msg, std::string_view name) {
  const std::string& old = in.suffix(msg);
  in.raise(msg, old.empty() ? std::string(name) : old + ", " + std::string(name));
}

// Returns the remainder.
double readGrid(FieldReader& in, const GridDef& g) {
  form::Form& f = in.form();
  const auto N = static_cast<int>(g.genitive.size());
  const std::vector<std::string>& titles = f.at(g.name).def->rowNames;
  double rem = 100;
  for (int r = 1; r <= N; ++r) {
    const auto i = static_cast<std::size_t>(r - 1);
    const std::optional<double> v = in.cell(g.name, kValueCol, r);
    if (!v) {
      addName(in, msg::kCompositionValue, g.genitive[i]);
      continue;
    }
    g.x[i] = *v;
    if (*v < 0 || *v > kPercentMax) addName(in, msg::kCompositionValue, g.genitive[i]);
    rem = text::roundHalfAway(rem - *v, 10);
  }
  if (std::fabs(rem) > g.tolerance)
    in.raise(msg::kCompositionRemainder, text::formatNumber(g.tolerance, in.sep()) + " %");
  f.setCell(g.name, kValueCol, N + 1, text::formatRounded(rem, 5, in.sep()));
  f.setCell(g.name, kUncertaintyCol, N + 1, "");

  const bool absolute = in.index("TipPogrSost") == 1;
  // A stated uncertainty: relative, or absolute in mole % referred to the fraction.
  auto stated = [&](int r, double x) -> std::optional<double> {
    std::optional<double> u = in.cell(g.name, kUncertaintyCol, r);
    if (u && absolute && std::fabs(x) > kFractionMin) *u = *u / x * 100;
    return u;
  };
  if (!in.checked("TipPogrMetan")) {
    for (int r = 1; r <= N; ++r) {
      const auto i = static_cast<std::size_t>(r - 1);
      const std::optional<double> u = stated(r, g.x[i]);
      if (!u) {
        addName(in, msg::kCompositionUncertainty, g.genitive[i]);
        continue;
      }
      g.dx[i] = *u;
      if (*u < 0 || *u > kPercentMax) addName(in, msg::kCompositionUncertainty, g.genitive[i]);
    }
    return rem;
  }
  // Derived by GOST 31371.7-2020 where its table covers the component; no message here.
  const int method = in.index("TipMetan");
  for (int r = 1; r <= N; ++r) {
    const auto i = static_cast<std::size_t>(r - 1);
    const double x = g.x[i];
    if (x <= kFractionMin) {
      g.dx[i] = 0;
      f.setCell(g.name, kUncertaintyCol, r, "0");
      continue;
    }
    const std::string_view title = i < titles.size() ? std::string_view(titles[i]) : std::string_view();
    const gas::DerivedUncertainty d = gas::derivedCompositionUncertainty(title, method, x);
    double u = d.dx;
    if (!d.found) {
      if (const std::optional<double> s = stated(r, x)) {
        u = *s;
      } else {
        f.setCell(g.name, kUncertaintyCol, r, "0");
      }
    }
    g.dx[i] = u;
    f.setCell(g.name, kUncertaintyCol, r, text::formatRounded(u, 5, in.sep()));
  }
  return rem;
}

}  // namespace

void readComposition(FieldReader& in, PassValues& pv) {
  CompositionValues& c = pv.composition;
  c = {};
  const form::Form& f = in.form();
  if (!in.at("PolnBox").visible) return;
  in.setSuffix(msg::kCompositionValue, "");
  in.setSuffix(msg::kCompositionUncertainty, "");
  const form::Sreda medium = form::sreda(f);
  const form::Metod method = form::metod(f);

  if (in.at("PanelMR113").visible && in.at("sost_113").visible && medium == form::Sreda::Associated) {
    c.humidity = in.read(f.cell("sost_113", kValueCol, kHumidityRow), msg::kHumidity);
    if (c.humidity < 0 || c.humidity > kHumidityMax) in.raise(msg::kHumidity);
    c.dHumidity = in.read(f.cell("sost_113", kUncertaintyCol, kHumidityRow), msg::kHumidityUncertainty);
    if (c.dHumidity < 0 || c.dHumidity > kPercentMax) in.raise(msg::kHumidityUncertainty);
    const GridDef g{"sost_113", std::span(gas::kMr113Genitive).first(gas::kMr113NamedRows), 0.01,
                     std::span(c.mr113).first(gas::kMr113NamedRows),
                     std::span(c.dMr113).first(gas::kMr113NamedRows)};
    c.mr113[gas::kMr113Remainder] = readGrid(in, g);
  }
  if (in.at("sostav").visible && method == form::Metod::Gost30319_3) {
    readGrid(in, {"sostav", gas::kGost30319_3GenitiveNames, 0.25, c.sostav, c.dSostav});
  }
  if (in.at("sost_iso").visible && method == form::Metod::Gost8662 && medium == form::Sreda::Natural) {
    readGrid(in, {"sost_iso", gas::kGost8662GenitiveNames, 0.05, c.iso, c.dIso});
  }
}

}  // namespace tarikon::calc
