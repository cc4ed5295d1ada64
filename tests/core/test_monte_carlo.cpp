// The Monte Carlo check of the budget: the coverage interval by order statistics, the
// distributions given to the sources, the agreement with the budget where the model is linear,
// and the same figures on any number of threads.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include <filesystem>

#include "calc/main_form.h"
#include "io/du_file.h"
#include "mc/linear.h"
#include "util/form_edits.h"
#include "mc/model.h"
#include "mc/monte_carlo.h"
#include "mc/summary.h"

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
      // A range is rectangular in the uncertainty mode too, on its half-width.
      {deviation, true, false, mc::Shape::Uniform, 0.01},
      {deviation, true, true, mc::Shape::Uniform, 0.01},
  };
  for (const Case& c : cases) {
    const mc::Input in = mc::inputOf(mc::Target::Flow, 0, c.s, c.uncertainty, c.uniform);
    EXPECT_EQ(in.shape, c.shape);
    EXPECT_NEAR(in.scale, c.scale, 1e-15);
  }
}

// One source uniform on ±a alone: the 95 % half-width is 0,95·a, in either mode; the linear
// model with the same distribution gives it exactly.
TEST(MonteCarloCheck, OneUniformSourceGivesNinetyFivePercentOfItsHalfWidth) {
  for (const form::Raschet mode : {form::Raschet::Errors, form::Raschet::Uncertainty}) {
    calc::PassResult pass;
    pass.sources.complete = true;
    pass.setup.conversion = form::TipPer::Rho;
    pass.setup.mode = mode;
    const double a = 2.0;  // %
    calc::BudgetSource density{.kind = calc::budget::TermKind::WorkingDensity};
    density.step.sources = {{calc::budget::Source::Kind::Deviation, a, a}};
    pass.sources.records.push_back(density);
    pass.totals.dVc = a;
    const mc::Result r = mc::run(pass, {.trials = 200000, .seed = 7, .threads = 2});
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_TRUE(r.defined);
    EXPECT_EQ(r.trials, 200000u);
    EXPECT_EQ(r.rejected, 0u);
    EXPECT_NEAR(r.halfWidth, 0.95 * a, 0.005 * 0.95 * a);
    EXPECT_NEAR(r.ratio, 0.95, 0.005 * 0.95);
    EXPECT_NEAR(r.meanShift, 0, 0.01);
    EXPECT_NEAR(r.linear, 0.95 * a, 1e-6);
    // u of a uniform ±a is a/√3.
    EXPECT_NEAR(r.stdDev, a / std::sqrt(3.0), 0.005 * a / std::sqrt(3.0));
  }
}

// The linear model's half-width against closed forms: a normal alone (1,959964·σ), a uniform
// alone (0,95·a), two equal uniforms (a triangle on ±2a: 2a − a·√0,2), and a normal with a
// uniform, whose distribution function (1/2a)·∫Φ(t/σ)dt over [y − a, y + a] is written with
// Φ and φ and solved here by bisection.
TEST(MonteCarloLinear, HalfWidthOfSumsOfNormalAndUniformParts) {
  EXPECT_NEAR(mc::linearHalfWidth(1.0, {}), 1.959963984540054, 1e-12);
  EXPECT_NEAR(mc::linearHalfWidth(0.0, {3.0}), 2.85, 1e-9);
  EXPECT_NEAR(mc::linearHalfWidth(0.0, {1.0, 1.0}), 2 - std::sqrt(0.2), 1e-7);
  const double sigma = 0.7, a = 1.3;
  auto Phi = [](double z) { return 0.5 * std::erfc(-z / std::sqrt(2.0)); };
  auto phi = [](double z) { return std::exp(-0.5 * z * z) / std::sqrt(2 * M_PI); };
  auto primitive = [&](double t) { return t * Phi(t / sigma) + sigma * phi(t / sigma); };
  auto F = [&](double y) { return (primitive(y + a) - primitive(y - a)) / (2 * a); };
  double lo = 0, hi = 10;
  for (int i = 0; i < 200; ++i) ((F(0.5 * (lo + hi)) < 0.975) ? lo : hi) = 0.5 * (lo + hi);
  EXPECT_NEAR(mc::linearHalfWidth(sigma, {a}), lo, 1e-7);
  // The order of the parts does not matter; zero parts are left out.
  EXPECT_DOUBLE_EQ(mc::linearHalfWidth(0.2, {0.5, 0.0, 1.5}), mc::linearHalfWidth(0.2, {1.5, 0.5}));
}

// A point whose every source is a stated limit, in the error mode: the linear model with normal
// inputs (σ = δ/1,96 each) is the budget itself, but for the exact quantile 1,959964 in place
// of 1,96.
TEST(MonteCarloLinear, AllNormalLinearModelIsTheBudget) {
  Point p(kPtzPoint);
  ASSERT_FALSE(p.result().messagesShown) << p.messages();
  const mc::Result r = mc::run(p.result(), {.trials = 10000, .seed = 1, .threads = 1});
  ASSERT_TRUE(r.ok) << r.error;
  const double expected = p.result().totals.dVc * 1.959963984540054 / 1.96;
  EXPECT_NEAR(r.linear, expected, 1e-9 * expected);
}

// A condition-constant range that is not corrected (ρc, N2, CO2 by GOST 30319.2) is drawn
// uniform on it, in the uncertainty mode too: no trial takes a value outside its range.
TEST(MonteCarloInputs, ANotCorrectedRangeNeverYieldsAValueOutsideIt) {
  std::vector<std::string> edits = kPtzPoint;
  for (const char* e : {"Raschet=1", "Tip_rst=2", "RstDiapMinStr=0,68", "RstDiapMaxStr=0,72", "N2DiapMinStr=0,5",
                        "N2DiapMaxStr=1,5", "CO2DiapMinStr=0,25", "CO2DiapMaxStr=0,75"})
    edits.push_back(e);
  Point p(edits);
  ASSERT_FALSE(p.result().messagesShown) << p.messages();
  std::string error;
  const std::unique_ptr<mc::Model> model = mc::Model::build(p.result(), false, error);
  ASSERT_TRUE(model) << error;
  const calc::GasParameterValues& g = p.result().values.gasParams;
  const double value[3] = {g.rhoc, g.xN2, g.xCO2};
  const double lo[3] = {0.68, 0.5, 0.25}, hi[3] = {0.72, 1.5, 0.75};
  const std::vector<mc::Input>& inputs = model->inputs();
  int ranges = 0;
  for (const mc::Input& in : inputs)
    if (in.target == mc::Target::GasParameter) {
      EXPECT_EQ(in.shape, mc::Shape::Uniform);
      ++ranges;
    }
  ASSERT_EQ(ranges, 3);
  std::vector<double> e(inputs.size());
  double lowest[3] = {1e9, 1e9, 1e9}, highest[3] = {-1e9, -1e9, -1e9};
  for (std::uint64_t t = 0; t < 200000; ++t) {
    mc::drawTrial(inputs, 9, t / mc::kBlockTrials, t % mc::kBlockTrials, e.data());
    double dev[3] = {0, 0, 0};
    for (std::size_t i = 0; i < inputs.size(); ++i)
      if (inputs[i].target == mc::Target::GasParameter) dev[inputs[i].index] += e[i];
    for (int k = 0; k < 3; ++k) {
      const double v = value[k] * (1 + dev[k]);
      lowest[k] = std::min(lowest[k], v);
      highest[k] = std::max(highest[k], v);
    }
  }
  for (int k = 0; k < 3; ++k) {
    EXPECT_GE(lowest[k], lo[k] - 1e-12) << k;
    EXPECT_LE(highest[k], hi[k] + 1e-12) << k;
    // … and fills it.
    EXPECT_LT(lowest[k], lo[k] + 0.001 * (hi[k] - lo[k])) << k;
    EXPECT_GT(highest[k], hi[k] - 0.001 * (hi[k] - lo[k])) << k;
  }
  const mc::Result r = mc::run(p.result(), {.trials = 20000, .seed = 9, .threads = 2});
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_TRUE(r.defined);
}

// A second pressure converter with an additional error of 625 % takes the absolute pressure
// below zero in about a third of the trials: the model is not defined for the stated knowledge,
// and the pressure is named as what takes it there.
TEST(MonteCarloDomain, AnImpossibleStatedErrorIsRefusedWithTheInputNamed) {
  std::vector<std::string> edits = kPtzPoint;
  for (const char* e : {"Pvyh1=1", "P2check=1", "P2sisstr=0,1", "P2tipdopPogr=0", "P2dopStr=625"}) edits.push_back(e);
  Point p(edits);
  ASSERT_FALSE(p.result().messagesShown) << p.messages();
  const mc::Result r = mc::run(p.result(), {.trials = 50000, .seed = 4, .threads = 2});
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_FALSE(r.defined);
  EXPECT_GT(r.rejectedShare(), 0.2);
  EXPECT_EQ(r.rejectedByCause[static_cast<int>(mc::Cause::Pressure)], r.rejected);
  ASSERT_EQ(r.rejectedBy.size(), 1u);
  EXPECT_EQ(r.rejectedBy[0].quantity, "давление газа");
  EXPECT_EQ(r.rejectedBy[0].trials, r.rejected);
  const std::string text = mc::summaryText(mc::summaryOf(r, ','));
  EXPECT_NE(text.find("Модель не определена"), std::string::npos) << text;
  EXPECT_NE(text.find("давление газа"), std::string::npos) << text;
  EXPECT_EQ(text.find("интервал охвата относительного"), std::string::npos) << text;
}

// At most 1 % of trials outside the domain: the interval is computed over the others, called
// conditional, with the share beside it. A pressure converter of 85 % takes about 0,3 % out.
TEST(MonteCarloDomain, AFewTrialsOutsideGiveAConditionalInterval) {
  std::vector<std::string> edits = kPtzPoint;
  for (const char* e : {"Pvyh1=1", "P2check=1", "P2sisstr=0,1", "P2tipdopPogr=0", "P2dopStr=85"}) edits.push_back(e);
  Point p(edits);
  ASSERT_FALSE(p.result().messagesShown) << p.messages();
  const mc::Result r = mc::run(p.result(), {.trials = 50000, .seed = 4, .threads = 2});
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_GT(r.rejected, 0u);
  ASSERT_LE(r.rejectedShare(), mc::kMaxRejectedShare);
  EXPECT_TRUE(r.defined);
  std::uint64_t byCause = 0;
  for (std::uint64_t c : r.rejectedByCause) byCause += c;
  EXPECT_EQ(byCause, r.rejected);
  const std::string text = mc::summaryText(mc::summaryOf(r, ','));
  EXPECT_NE(text.find("при условии"), std::string::npos) << text;
  EXPECT_NE(text.find("Испытаний вне области определения модели: " + std::to_string(r.rejected)), std::string::npos)
      << text;
}

TEST(MonteCarloCheck, TheBudgetStatesItsSources) {
  Point p(kPtzPoint);
  ASSERT_FALSE(p.result().messagesShown) << p.messages();
  const calc::BudgetSources& s = p.result().sources;
  ASSERT_TRUE(s.complete);
  EXPECT_EQ(p.result().setup.conversion, form::TipPer::PTZ);
  // The sum of squares of each quantity's sources is its component as the budget combined it.
  auto rss = [](const calc::budget::Sources& v) {
    double q = 0;
    for (const auto& x : v) q += x.value * x.value;
    return std::sqrt(q);
  };
  using calc::budget::TermKind;
  EXPECT_GT(rss(s.sourcesOf(TermKind::Flow)), 0.99);
  EXPECT_NEAR(rss(s.sourcesOf(TermKind::Device)), 0.05, 1e-12);
  EXPECT_GT(rss(s.sourcesOf(TermKind::Temperature)), 0);
  EXPECT_GT(rss(s.sourcesOf(TermKind::Pressure)), 0);
  EXPECT_GT(rss(s.atmospheric()), 0);
  // One record a step, in the order of the steps, each with its lines where the results show them.
  std::vector<TermKind> kinds;
  for (const calc::BudgetSource& r : s.records) {
    kinds.push_back(r.kind);
    ASSERT_FALSE(r.step.records.empty());
    for (std::size_t i = 0; i < r.step.records.size(); ++i)
      EXPECT_EQ(p.result().resultRecords.at(r.offset + i).text, r.step.records[i].text);
  }
  EXPECT_EQ(kinds, (std::vector<TermKind>{TermKind::Device, TermKind::Flow, TermKind::Temperature, TermKind::Pressure}));
}

// Every input normal and the model nearly linear: the half-width is the budget's δVc. At
// 2·10⁵ trials the relative standard deviation of a normal 95 % half-width is about
// 0,96/√M ≈ 0,2 %, so 1 % is five of them (at 10⁶ trials it is 0,1 %; see the note of the check).
TEST(MonteCarloCheck, NearlyLinearNormalPointReproducesTheBudget) {
  Point p(kTPoint);
  ASSERT_FALSE(p.result().messagesShown) << p.messages();
  const mc::Result r = mc::run(p.result(), {.trials = 200000, .seed = 11, .threads = 2});
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.rejected, 0u);
  EXPECT_NEAR(r.halfWidth / p.result().totals.dVc, 1.0, 0.01)
      << "half-width " << r.halfWidth << " budget " << p.result().totals.dVc;
}

TEST(MonteCarloCheck, SameSeedSameFiguresOnOneTwoAndFourThreads) {
  // With trials outside the domain too, so that their counts are merged as well.
  std::vector<std::string> edits = kPtzPoint;
  for (const char* e : {"Pvyh1=1", "P2check=1", "P2sisstr=0,1", "P2tipdopPogr=0", "P2dopStr=85"}) edits.push_back(e);
  Point p(edits);
  ASSERT_FALSE(p.result().messagesShown) << p.messages();
  const mc::Options one{.trials = 45000, .seed = 2024, .threads = 1};
  const mc::Result a = mc::run(p.result(), one);
  ASSERT_TRUE(a.ok) << a.error;
  EXPECT_GT(a.rejected, 0u);
  for (int threads : {2, 4}) {
    mc::Options o = one;
    o.threads = threads;
    const mc::Result b = mc::run(p.result(), o);
    ASSERT_TRUE(b.ok) << b.error;
    EXPECT_EQ(a.trials, b.trials);
    EXPECT_EQ(a.low, b.low);
    EXPECT_EQ(a.high, b.high);
    EXPECT_EQ(a.meanShift, b.meanShift);
    EXPECT_EQ(a.stdDev, b.stdDev);
    EXPECT_EQ(a.histogram, b.histogram);
    EXPECT_EQ(mc::summaryText(mc::summaryOf(a, ',')), mc::summaryText(mc::summaryOf(b, ',')));
  }
  // Another seed gives other figures.
  mc::Options other = one;
  other.seed = 2025;
  EXPECT_NE(mc::run(p.result(), other).low, a.low);
}

// JCGM 101 7.9 recomputed from the blocks of a run: twice the standard deviation of the average
// of the blocks' means, standard deviations, lows and highs against the numerical tolerance of
// u(y) to two significant digits.
bool stableBy79(const mc::Result& r) {
  const double u = r.stdDev;
  const double tolerance = 0.5 * std::pow(10.0, std::floor(std::log10(u)) - 1);
  const double h = static_cast<double>(r.blocks.size());
  auto twiceSd = [&](auto field) {
    double m = 0, s = 0;
    for (const mc::BlockEstimate& b : r.blocks) m += field(b) / h;
    for (const mc::BlockEstimate& b : r.blocks) s += (field(b) - m) * (field(b) - m);
    return 2 * std::sqrt(s / (h * (h - 1)));
  };
  return twiceSd([](const mc::BlockEstimate& b) { return b.mean; }) <= tolerance &&
         twiceSd([](const mc::BlockEstimate& b) { return b.u; }) <= tolerance &&
         twiceSd([](const mc::BlockEstimate& b) { return b.low; }) <= tolerance &&
         twiceSd([](const mc::BlockEstimate& b) { return b.high; }) <= tolerance;
}

// On the bundled examples an adaptive run stops at the first block count (from ten on) where
// the criterion holds: it holds over its blocks and not over one block fewer (the same seed
// draws the same first blocks).
TEST(MonteCarloCheck, AdaptiveRunsOnTheExamplesStopByJcgm101) {
  namespace fs = std::filesystem;
  const fs::path examples = fs::path(TARIKON_TEST_DIR) / ".." / "data" / "examples";
  int checked = 0;
  for (const auto& entry : fs::directory_iterator(examples)) {
    if (entry.path().extension() != ".dU") continue;
    calc::ManualTimer timer;
    calc::MainForm main(timer, ',');
    main.ClearInputs();
    ASSERT_TRUE(io::LoadInputData(main, {}, entry.path()).loaded()) << entry.path();
    main.recalc().TimerProvTimer();
    const calc::PassResult& pass = *main.recalc().result();
    ASSERT_TRUE(pass.messages.empty()) << entry.path() << ": " << pass.messageLines.front();
    const mc::Result r = mc::run(pass, {.trials = 0, .seed = 5, .threads = 2});
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_TRUE(r.defined) << entry.path();
    EXPECT_TRUE(r.converged) << entry.path();
    ASSERT_EQ(r.blocks.size() * mc::kBlockTrials, r.trials) << entry.path();
    EXPECT_TRUE(stableBy79(r)) << entry.path() << " after " << r.trials;
    if (r.blocks.size() > 10) {
      const mc::Result fewer =
          mc::run(pass, {.trials = r.trials - mc::kBlockTrials, .seed = 5, .threads = 2});
      ASSERT_TRUE(fewer.ok) << fewer.error;
      EXPECT_FALSE(stableBy79(fewer)) << entry.path() << " already after " << fewer.trials;
    }
    ++checked;
  }
  EXPECT_EQ(checked, 3);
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
