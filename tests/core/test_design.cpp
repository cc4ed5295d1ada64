// Designing a point to a requirement: the allowed errors found by the search are checked by
// plain passes (the allowed value meets the target, 1 % more fails it), and the error map's
// nodes at the five conditions against the control-point table's cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "calc/main_form.h"
#include "calc/requirements.h"
#include "design/allowed.h"
#include "design/error_map.h"
#include "design/inputs.h"
#include "form/field_names.h"
#include "form/selectors.h"
#include "io/du_file.h"
#include "report/allowed_page.h"
#include "text/number.h"

using namespace tarikon;
namespace fs = std::filesystem;
using Status = design::AllowedInput::Status;

namespace {

std::vector<fs::path> examples() {
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(fs::path(TARIKON_TEST_DIR) / ".." / "data" / "examples"))
    if (e.path().extension() == ".dU") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

struct Point {
  calc::ManualTimer timer;
  calc::MainForm main;
  explicit Point(const fs::path& file, char sep = ',') : main(timer, sep) {
    EXPECT_TRUE(io::openPointFile(main, file).loaded()) << file;
    main.recalc().TimerProvTimer();
  }
  form::Raschet mode() const { return form::selector<form::Raschet>(main.form(), "Raschet"); }
  bool meetsWith(const design::Target& t, const std::string& name, double v) {
    const std::string was = main.form().text(name);
    main.form().userSetText(name, text::formatNumber(v, main.form().decimalSeparator()));
    main.recalc().TimerProvTimer();
    const bool ok = design::meets(t, mode(), *main.recalc().result());
    main.form().userSetText(name, was);
    main.recalc().TimerProvTimer();
    return ok;
  }
  bool meetsScaled(const design::Target& t, const design::AllowedErrors& a, double k) {
    std::vector<std::pair<std::string, std::string>> was;
    for (const design::AllowedInput& in : a.inputs)
      if (in.input.instrument && in.status != Status::Formula && in.current > 0) {
        was.emplace_back(in.input.name, in.text);
        main.form().userSetText(in.input.name, text::formatNumber(in.current * k, main.form().decimalSeparator()));
      }
    main.recalc().TimerProvTimer();
    const bool ok = design::meets(t, mode(), *main.recalc().result());
    for (const auto& [n, v] : was) main.form().userSetText(n, v);
    main.recalc().TimerProvTimer();
    return ok;
  }
};

std::vector<design::Target> targets(int klass) {
  using K = design::Target::Kind;
  return {{.kind = K::Level, .level = 0}, {.kind = K::Level, .level = 1}, {.kind = K::Level, .level = 2},
          {.kind = K::Level, .level = 4}, {.kind = K::Class, .klass = klass}, {.kind = K::Decree},
          {.kind = K::Percent, .percent = 0.9}};
}

}  // namespace

TEST(DesignTarget, ReadsTheTargetsOfTheCommandLine) {
  std::string e;
  using K = design::Target::Kind;
  EXPECT_EQ(design::parseTarget("level=Б", {.mode = form::Raschet::Errors, .klassIndex = 2}, e)->level, 1);
  EXPECT_EQ(design::parseTarget("level=Г", {.mode = form::Raschet::Errors, .klassIndex = 2}, e)->level, 4);
  EXPECT_EQ(design::parseTarget("level=Г", {.mode = form::Raschet::Uncertainty, .klassIndex = 2}, e)->level, 3);
  EXPECT_EQ(design::parseTarget("sto", {.mode = form::Raschet::Errors, .klassIndex = 5}, e)->klass, 5);
  EXPECT_EQ(design::parseTarget("decree", {.mode = form::Raschet::Errors, .klassIndex = 2}, e)->kind, K::Decree);
  EXPECT_DOUBLE_EQ(design::parseTarget("percent=1,25", {.mode = form::Raschet::Errors, .klassIndex = 2}, e)->percent, 1.25);
  EXPECT_DOUBLE_EQ(design::parseTarget("percent=1.25", {.mode = form::Raschet::Errors, .klassIndex = 2}, e)->percent, 1.25);
  for (const char* bad : {"level=Ж", "level=В1", "percent=", "percent=-1", "percent=abc", "strict", ""}) {
    e.clear();
    if (std::string_view(bad) == "level=В1") {
      // В1 is a level of the error table but not of the uncertainty table.
      EXPECT_FALSE(design::parseTarget(bad, {.mode = form::Raschet::Uncertainty, .klassIndex = 2}, e)) << bad;
    } else {
      EXPECT_FALSE(design::parseTarget(bad, {.mode = form::Raschet::Errors, .klassIndex = 2}, e)) << bad;
    }
    EXPECT_FALSE(e.empty()) << bad;
  }
}

// The requirement test of a cell decides: the value rounded to 2 significant digits.
// The panel's list offers every level of the calculation kind, then the class and the Decree.
TEST(DesignTarget, TheChoicesAreEveryLevelTheClassAndTheDecree) {
  auto names = [](form::Raschet mode) {
    std::vector<std::string> out;
    for (const design::TargetChoice& c : design::targetChoices({.mode = mode, .klassIndex = 1, .className = "Б"}, ',')) out.push_back(c.name);
    return out;
  };
  const std::vector<std::string> errors = names(form::Raschet::Errors);
  ASSERT_EQ(errors.size(), calc::kErrorLevels.size() + 2);
  for (std::size_t i = 0; i < calc::kErrorLevels.size(); ++i)
    EXPECT_NE(errors[i].find(std::string(calc::kErrorLevels[i].name)), std::string::npos) << errors[i];
  for (const char* level : {"В1", "Г1", "Д"}) {
    const bool listed = std::any_of(errors.begin(), errors.end(), [&](const std::string& n) { return n.find(level) != std::string::npos; });
    EXPECT_TRUE(listed) << level;
  }
  EXPECT_EQ(names(form::Raschet::Uncertainty).size(), calc::kUncertaintyLevels.size() + 2);
}

TEST(DesignTarget, AValueMeetsATargetAsTheCellTestDecides) {
  using K = design::Target::Kind;
  const auto E = form::Raschet::Errors;
  struct Case {
    design::Target t;
    double value, Qc;
    bool meets;
  } cases[] = {
      {{.kind = K::Level, .level = 1}, 1.04, 500, true},    // rounds to 1.0: level Б
      {{.kind = K::Level, .level = 1}, 1.06, 500, false},   // 1.1: level В
      {{.kind = K::Level, .level = 0}, 0.754, 500, true},   // 0.75
      {{.kind = K::Decree}, 3.04, 500, true},               // band 4: 3.0
      {{.kind = K::Decree}, 3.04, 50, true},                // band 5: 4.0
      {{.kind = K::Decree}, 3.1, 500, false},
      {{.kind = K::Class, .klass = 0}, 1.5, 5000, true},    // class А, band 3: 1.5
      {{.kind = K::Class, .klass = 0}, 1.6, 5000, false},
      {{.kind = K::Percent, .percent = 0.9}, 0.904, 5000, true},
      {{.kind = K::Percent, .percent = 0.9}, 0.95, 5000, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(design::meets(c.t, E, c.value, c.Qc), c.meets) << c.value << " at " << c.Qc;
  }
}

TEST(DesignAllowed, RoundsDownToThreeSignificantDigits) {
  EXPECT_DOUBLE_EQ(design::floorSignificant3(1.23456), 1.23);
  EXPECT_DOUBLE_EQ(design::floorSignificant3(0.0098765), 0.00987);
  EXPECT_DOUBLE_EQ(design::floorSignificant3(1.23), 1.23);
  EXPECT_DOUBLE_EQ(design::floorSignificant3(999.99), 999);
  EXPECT_DOUBLE_EQ(design::floorSignificant3(0), 0);
  EXPECT_DOUBLE_EQ(design::significantStep3(5.5), 0.01);
}

// The inputs a design may change are named as the window, `diff` and F1 name them.
TEST(DesignInputs, NamedAsTheWindowNamesThem) {
  for (const fs::path& file : examples()) {
    Point p(file);
    const form::Form& f = p.main.form();
    const std::vector<form::FieldName> names = form::fieldNames(f);
    const std::vector<design::DesignInput> inputs = design::shownDesignInputs(f);
    ASSERT_FALSE(inputs.empty()) << file;
    for (const design::DesignInput& in : inputs)
      EXPECT_EQ(in.caption, names[f.find(in.name)->position].full()) << file << ", " << in.name;
    const auto flow = std::find_if(inputs.begin(), inputs.end(), [](const auto& in) { return in.name == "dP1sisstr"; });
    ASSERT_NE(flow, inputs.end()) << file;
    EXPECT_EQ(flow->caption, "Средства измерений › Расходомер (счетчик) › Погрешность, %, в основном диапазоне") << file;
  }
}

// For each example point and each target: the allowed value of every input meets the target, and
// one unit more of its third significant digit fails it, as does 1 % more; the common factor likewise; with the fields back the point is as it was.
TEST(DesignAllowed, TheAllowedValueMeetsTheTargetAndOnePercentMoreFails) {
  for (const fs::path& file : examples()) {
    Point p(file);
    const double dVc = p.main.recalc().result()->totals.dVc;
    for (const design::Target& t : targets(p.main.form().index("Klass"))) {
      const design::AllowedErrors a = design::allowedErrors(p.main, t);
      const std::string where = file.filename().string() + ", " + a.targetName;
      ASSERT_TRUE(a.computed) << where << ": " << a.failure;
      ASSERT_FALSE(a.inputs.empty()) << where;
      EXPECT_DOUBLE_EQ(p.main.recalc().result()->totals.dVc, dVc) << where;
      for (const design::AllowedInput& in : a.inputs) {
        const std::string what = where + ", " + in.input.name + " (" + in.input.caption + ")";
        EXPECT_FALSE(in.input.caption.empty()) << what;
        if (in.status == Status::Allowed) {
          EXPECT_TRUE(p.meetsWith(t, in.input.name, in.allowed)) << what << " = " << in.allowed;
          EXPECT_FALSE(p.meetsWith(t, in.input.name, text::OkruglZnach(3, in.allowed + design::significantStep3(in.allowed))))
              << what << " = " << in.allowed << ": one unit more still meets";
          EXPECT_FALSE(p.meetsWith(t, in.input.name, in.allowed * 1.01)) << what << " = " << in.allowed;
          if (a.metNow) EXPECT_GE(in.allowed, in.current * 0.99) << what;
          else EXPECT_LT(in.allowed, in.current) << what;
        } else if (in.status == Status::NoLimit) {
          EXPECT_TRUE(p.meetsWith(t, in.input.name, in.allowed)) << what;
        } else if (in.status == Status::Unreachable) {
          EXPECT_FALSE(a.metNow) << what;
          EXPECT_FALSE(p.meetsWith(t, in.input.name, 0)) << what;
          EXPECT_FALSE(in.exceeding.empty()) << what;
        }
      }
      if (a.common.status == Status::Allowed) {
        EXPECT_TRUE(p.meetsScaled(t, a, a.common.allowed)) << where << " × " << a.common.allowed;
        EXPECT_FALSE(p.meetsScaled(t, a, text::OkruglZnach(3, a.common.allowed + design::significantStep3(a.common.allowed))))
            << where << " × " << a.common.allowed << ": one unit more still meets";
        EXPECT_FALSE(p.meetsScaled(t, a, a.common.allowed * 1.01)) << where << " × " << a.common.allowed;
      }
    }
  }
}

// A hand-checked case: with the flowmeter's basic error as the only large source of a T-conversion
// point, the allowed error for a limit follows from the root sum of squares of the rest.
TEST(DesignAllowed, TheFlowmeterErrorAllowedByALimitFollowsFromTheRestOfTheBudget) {
  const fs::path file = examples()[1];  // T conversion, flow computer
  Point p(file);
  const design::Target t{.kind = design::Target::Kind::Percent, .percent = 2.0};
  const design::AllowedErrors a = design::allowedErrors(p.main, t);
  ASSERT_TRUE(a.computed) << a.failure;
  const design::AllowedInput* flow = nullptr;
  for (const design::AllowedInput& in : a.inputs)
    if (in.input.name == "dP1sisstr") flow = &in;
  ASSERT_NE(flow, nullptr);
  if (flow->status != Status::Allowed) GTEST_SKIP() << "the flowmeter's error is not bounded here";
  // δ rounded to 2 digits must not exceed 2.0: δ < 2.05; the flowmeter error enters as the relative
  // error δQ under the root: δQ_max² = 2.05² − (the rest)², the rest read from a pass without it.
  p.main.form().userSetText("dP1sisstr", "0");
  p.main.recalc().TimerProvTimer();
  double worstRest = 0;
  for (const calc::TestedValue& v : p.main.recalc().result()->tested) worstRest = std::max(worstRest, v.value);
  p.main.form().userSetText("dP1sisstr", flow->text);
  p.main.recalc().TimerProvTimer();
  if (p.main.form().shownItem("dP1tipPogr") != "относительная") GTEST_SKIP() << "a reduced error";
  const double expected = std::sqrt(2.05 * 2.05 - worstRest * worstRest);
  EXPECT_NEAR(flow->allowed, expected, expected * 0.011);
  EXPECT_LE(flow->allowed, expected);
}

// The map's nodes at the corners and the working condition are the table's cells.
TEST(DesignMap, TheMapAtTheFiveConditionsEqualsTheTable) {
  for (const char sep : {',', '.'})
    for (const fs::path& file : examples()) {
      Point p(file, sep);
      const calc::PassResult& r = *p.main.recalc().result();
      const design::ErrorMaps m =
          design::errorMaps(p.main.form(), r, {.kind = design::Target::Kind::Level, .level = 1}, 40);
      ASSERT_TRUE(m.computed) << file << ": " << m.failure;
      ASSERT_EQ(m.xs.size(), 40u);
      ASSERT_EQ(m.ys.size(), 40u);
      int lowest = -1;
      for (const calc::TestedValue& t : r.tested)
        if (!t.working()) lowest = std::max(lowest, t.row);
      const design::ErrorMap& smallest = m.maps.back();
      EXPECT_FALSE(smallest.working);
      ASSERT_EQ(smallest.marks.size(), 6u);
      int compared = 0;
      for (const calc::TestedValue& t : r.tested) {
        if (t.row != lowest) continue;
        const int k = t.col - 2;
        const double v = smallest.marks[static_cast<std::size_t>(k)].value;
        EXPECT_DOUBLE_EQ(v, t.value) << file << " condition " << k + 1;
        const std::string shown = text::formatNumber(text::OkruglZnach(2, v), sep);
        EXPECT_NE(r.cells.at(t.col, t.row).find(shown), std::string::npos)
            << r.cells.at(t.col, t.row) << " / " << shown;
        // The corners are nodes of the grid.
        if (k != 2) {
          const int ix = k < 2 ? 0 : 39, iy = (k == 0 || k == 3) ? 0 : 39;
          EXPECT_DOUBLE_EQ(smallest.at(ix, iy), t.value) << file << " corner " << k + 1;
        }
        ++compared;
      }
      EXPECT_GT(compared, 0) << file;
      // Every node has a level or no value, and the target's verdict agrees with the value.
      for (const design::ErrorMap& map : m.maps)
        for (std::size_t i = 0; i < map.values.size(); ++i)
          EXPECT_EQ(std::isnan(map.values[i]), map.meets[i] < 0);
    }
}

// The report's page: the target, every row as the table shows it, the common factor last; on a
// page of its own after the budget page.
TEST(DesignReport, TheAllowedErrorsPage) {
  const fs::path file = examples()[1];
  Point p(file);
  const std::string html = report::allowedPageHtml(p.main.form(), ',');
  ASSERT_FALSE(html.empty());
  EXPECT_NE(html.find(std::string(report::kAllowedPageTitle)), std::string::npos);
  EXPECT_NE(html.find("Требование: "), std::string::npos);
  EXPECT_NE(html.find("Расходомер (счетчик)"), std::string::npos);
  EXPECT_NE(html.find(std::string(design::kAllTogether)), std::string::npos);
  EXPECT_LT(html.find("Расходомер (счетчик)"), html.find(std::string(design::kAllTogether)));
  const std::string pages = report::pagesAfterTable("<p>бюджет</p>", html);
  EXPECT_LT(pages.find("бюджет"), pages.find("page-break-before"));
  EXPECT_EQ(report::pagesAfterTable("<p>бюджет</p>", ""), "<p>бюджет</p>");
  // A point without a table has no page.
  calc::ManualTimer timer;
  calc::MainForm empty(timer, ',');
  empty.ClearInputs();
  EXPECT_EQ(report::allowedPageHtml(empty.form(), ','), "");
}
