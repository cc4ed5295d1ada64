// The Monte Carlo check of the budget: the coverage interval by order statistics, the
// distributions given to the sources, the agreement with the budget where the model is linear,
// and the same figures on any number of threads.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "calc/main_form.h"
#include "util/form_edits.h"
#include "mc/model.h"
#include "mc/monte_carlo.h"

using namespace tarikon;

namespace {

// A metering point built by user edits, recalculated once.
struct Point {
  calc::ManualTimer timer;
  calc::MainForm main{timer, ','};

  explicit Point(const std::vector<std::string>& edits) {
    main.ClearInputs();
    for (const std::string& e : edits) test::applyEdit(main.form(), e);
    main.recalc().TimerProvTimer();
  }
  const calc::PassResult& result() { return *main.recalc().result(); }
  std::string messages() {
    std::string s;
    for (const auto& m : result().messageLines) s += m + "\n";
    return s;
  }
};

// pTZ by GOST 30319.2 with measured gas parameters, a flow computer, a flowmeter of 1 %, a
// resistance thermometer and a gauge-pressure transducer with a barometer.
const std::vector<std::string> kPtzPoint = {
    "Tstr=10",         "PizbStr=0,5",      "PbarStr=750",       "Tip_rst=0",        "RstStr=0,68",
    "N2Str=1",         "CO2Str=0,5",       "CompPogrStr=0,05",  "QpredMinStr=10",   "QpredMaxStr=100",
    "Diap1minStr=10",  "dP1sisstr=1",      "T11str=0,15",       "T12str=0,002",     "TminStr=-50",
    "TmaxStr=50",      "PizbPredstr=1,6",  "TipIzmBar=0",       "PbarMinStr=600",   "PbarMaxStr=800",
    "KT1str=100",      "KT2str=50",        "KT3str=10",         "KTTminStr=0",      "KTTmaxStr=20",
    "KTPminStr=0,4",   "KTPmaxStr=1,2",    "P1sisstr=0,25",     "PbarPogrStr=0,2",  "RstSisStr=0,3",
    "N2SisStr=2",      "CO2SisStr=2",
};

// The T conversion: the volume depends on the temperature alone, nearly linearly for small errors.
// The pressure is taken as constant within 0,4999 … 0,5001 MPa: a deviation of ±0,02 % beside
// the flowmeter's 1 %, too small to tell its uniform distribution from a normal one.
const std::vector<std::string> kTPoint = {
    "TipPer=0",        "Tstr=10",          "CompPogrStr=0,05",  "QpredMinStr=10",   "QpredMaxStr=100",
    "Diap1minStr=10",  "dP1sisstr=1",      "T11str=0,15",       "T12str=0,002",     "TminStr=-50",
    "TmaxStr=50",      "KT1str=100",       "KT2str=50",         "KT3str=10",        "KTTminStr=0",
    "KTTmaxStr=20",    "PIzbMinStr=0,4999", "PIzbMaxStr=0,5001", "KTPminStr=0,4",   "KTPmaxStr=1,2",
};

}  // namespace

TEST(MonteCarloCoverage, OrderStatisticsOfTheProbabilisticallySymmetricInterval) {
  // M = 100: q = 95, r = 3, so the interval is [y(3), y(98)].
  std::vector<double> v(100);
  std::iota(v.rbegin(), v.rend(), 1.0);  // 100 … 1, unordered for the selection
  const mc::Interval iv = mc::coverageInterval(v);
  EXPECT_EQ(iv.low, 3);
  EXPECT_EQ(iv.high, 98);
  // M = 41: q = round(38.95) = 39, r = 1: [y(1), y(40)].
  std::vector<double> w(41);
  std::iota(w.begin(), w.end(), 1.0);
  const mc::Interval iw = mc::coverageInterval(w);
  EXPECT_EQ(iw.low, 1);
  EXPECT_EQ(iw.high, 40);
}

TEST(MonteCarloInputs, DistributionsByModeAndKind) {
  using calc::budget::Source;
  const Source limit{Source::Kind::Limit, 0.5, 0};
  const Source deviation{Source::Kind::Deviation, 1.1547005383792515, 1.0};
  struct Case {
    Source s;
    bool uncertainty, uniform;
    mc::Shape shape;
    double scale;  // fraction
  } cases[] = {
      {limit, false, false, mc::Shape::Normal, 0.005 / 1.96},
      {limit, false, true, mc::Shape::Uniform, 0.005},
      {limit, true, false, mc::Shape::Normal, 0.0025},
      {limit, true, true, mc::Shape::Uniform, 0.005},
      {deviation, false, false, mc::Shape::Uniform, 0.01},
      {deviation, true, false, mc::Shape::Normal, 1.1547005383792515 / 200},
  };
  for (const Case& c : cases) {
    const mc::Input in = mc::inputOf(mc::Target::Flow, 0, c.s, c.uncertainty, c.uniform);
    EXPECT_EQ(in.shape, c.shape);
    EXPECT_NEAR(in.scale, c.scale, 1e-15);
  }
}

// One source uniform on ±a alone: the 95 % half-width is 0,95·a.
TEST(MonteCarloCheck, OneUniformSourceGivesNinetyFivePercentOfItsHalfWidth) {
  calc::PassResult pass;
  pass.sources.complete = true;
  pass.sources.conversion = form::TipPer::Rho;
  const double a = 2.0;  // %
  pass.sources.workingDensity = {{calc::budget::Source::Kind::Deviation, a, a}};
  pass.totals.dVc = a;
  const mc::Result r = mc::run(pass, {.trials = 200000, .seed = 7, .threads = 2});
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.trials, 200000u);
  EXPECT_NEAR(r.halfWidth, 0.95 * a, 0.005 * 0.95 * a);
  EXPECT_NEAR(r.ratio, 0.95, 0.005 * 0.95);
  EXPECT_NEAR(r.meanShift, 0, 0.01);
}

TEST(MonteCarloCheck, TheBudgetStatesItsSources) {
  Point p(kPtzPoint);
  ASSERT_FALSE(p.result().messagesShown) << p.messages();
  const calc::BudgetSources& s = p.result().sources;
  ASSERT_TRUE(s.complete);
  EXPECT_EQ(s.conversion, form::TipPer::PTZ);
  // The sum of squares of each quantity's sources is its component as the budget combined it.
  auto rss = [](const calc::budget::Sources& v) {
    double q = 0;
    for (const auto& x : v) q += x.value * x.value;
    return std::sqrt(q);
  };
  EXPECT_GT(rss(s.flow), 0.99);
  EXPECT_NEAR(rss(s.device), 0.05, 1e-12);
  EXPECT_GT(rss(s.temperature), 0);
  EXPECT_GT(rss(s.pressure), 0);
  EXPECT_GT(rss(s.atmospheric), 0);
}

// Every input normal and the model nearly linear: the half-width is the budget's δVc. At
// 2·10⁵ trials the relative standard deviation of a normal 95 % half-width is about
// 0,96/√M ≈ 0,2 %, so 1 % is five of them (at 10⁶ trials it is 0,1 %; see the note of the check).
TEST(MonteCarloCheck, NearlyLinearNormalPointReproducesTheBudget) {
  Point p(kTPoint);
  ASSERT_FALSE(p.result().messagesShown) << p.messages();
  const mc::Result r = mc::run(p.result(), {.trials = 200000, .seed = 11, .threads = 2});
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.failed, 0u);
  EXPECT_NEAR(r.halfWidth / p.result().totals.dVc, 1.0, 0.01)
      << "half-width " << r.halfWidth << " budget " << p.result().totals.dVc;
}

TEST(MonteCarloCheck, SameSeedSameFiguresOnOneAndFourThreads) {
  Point p(kPtzPoint);
  ASSERT_FALSE(p.result().messagesShown) << p.messages();
  const mc::Options one{.trials = 45000, .seed = 2024, .threads = 1};
  mc::Options four = one;
  four.threads = 4;
  const mc::Result a = mc::run(p.result(), one), b = mc::run(p.result(), four);
  ASSERT_TRUE(a.ok) << a.error;
  ASSERT_TRUE(b.ok) << b.error;
  EXPECT_EQ(a.trials, b.trials);
  EXPECT_EQ(a.low, b.low);
  EXPECT_EQ(a.high, b.high);
  EXPECT_EQ(a.meanShift, b.meanShift);
  EXPECT_EQ(a.histogram, b.histogram);
  // Another seed gives other figures.
  mc::Options other = one;
  other.seed = 2025;
  EXPECT_NE(mc::run(p.result(), other).low, a.low);
}

TEST(MonteCarloCheck, AdaptiveRunStopsWithAStableHalfWidth) {
  Point p(kTPoint);
  ASSERT_FALSE(p.result().messagesShown) << p.messages();
  int calls = 0;
  const mc::Result r = mc::run(p.result(), {.trials = 0, .seed = 3, .threads = 2},
                               {.progress = [&](const mc::Progress&) { ++calls; }});
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_TRUE(r.adaptive);
  EXPECT_TRUE(r.converged);
  EXPECT_EQ(r.trials % mc::kBlockTrials, 0u);
  EXPECT_NEAR(r.halfWidth / p.result().totals.dVc, 1.0, 0.02);
  EXPECT_GT(calls, 0);
}

TEST(MonteCarloCheck, CancelEndsTheRunWithoutFigures) {
  Point p(kPtzPoint);
  std::atomic<bool> cancel{true};
  const mc::Result r = mc::run(p.result(), {.trials = 1000000, .threads = 2}, {.progress = {}, .cancel = &cancel});
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.cancelled);
}

TEST(MonteCarloCheck, NoBudgetNoRun) {
  const mc::Result r = mc::run(calc::PassResult{}, {.trials = 1000});
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.error.empty());
}
