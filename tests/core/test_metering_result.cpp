// The result of a metering point: the compressibility method, the combination, the accuracy
// requirements and the control-point table, against values worked out independently.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calc/budget/budget.h"
#include "calc/control_points.h"
#include "calc/main_form.h"
#include "calc/requirements.h"
#include "util/form_edits.h"
#include "gas/gost30319_2.h"

using namespace tarikon;

namespace {

// One user edit: the name of an input and the text typed into it. Numbers are written with a
// decimal comma, as the window shows them.
struct Set {
  std::string name, value;
};

// A session as the window would drive it: cleared inputs, user edits, one pass.
struct Point {
  // The timer is declared before main because main is built with it, and members are initialised
  // in declaration order. f is declared after main for the same reason, since it refers into main.
  calc::ManualTimer timer;
  calc::MainForm main{timer, ','};
  form::Form& f = main.form();
  // The inputs are cleared, the edits are applied in the order given, and then one timer tick runs
  // a single pass. Because with() appends, an input named twice ends with the later value; for
  // example, KTPmaxStr goes from 0,6 to 1,2 in the full-composition test.
  explicit Point(const std::vector<Set>& sets) {
    main.ClearInputs();
    apply(sets);
    main.recalc().TimerProvTimer();
  }
  // This only types the edits and does not recalculate. Callers fire TimerProvTimer themselves, as
  // the remainder and progress tests do.
  void apply(const std::vector<Set>& sets) {
    for (const Set& s : sets) test::applyEdit(f, s.name, s.value);
  }
  calc::PassResultPtr held;
  // Each call fetches the latest result and stores the pointer in held. The returned reference
  // therefore stays valid until the next res() call replaces it.
  const calc::PassResult& res() { return *(held = main.recalc().result()); }
  // Joins the shown message lines, one per line, so a failed assertion prints every message of the
  // pass.
  std::string messages() {
    std::string s;
    for (const auto& l : res().messageLines) s += l + "\n";
    return s;
  }
};

// The instruments of a pTZ metering point (see tests/data/metering_point/gost30319_2_point.py).
const std::vector<Set> kInstruments = {
    {"Tstr", "10"}, {"PizbStr", "0,5"}, {"PbarEd", "1"}, {"PbarStr", "100"},
    {"CompPogrStr", "0,05"}, {"CompPogrDopStr", "0,02"}, {"TipAddCompPogr", "1"}, {"CompVrStr", "0,01"},
    {"QpredMinStr", "10"}, {"QpredMaxStr", "100"}, {"Diap1minStr", "10"}, {"dP1tipPogr", "0"},
    {"dP1sisstr", "1"}, {"dp1tipdopPogr", "0"}, {"dp1dopStr", "0,2"}, {"TipAdddP1", "0"},
    {"T11str", "0,15"}, {"T12str", "0,002"}, {"TminStr", "-50"}, {"TmaxStr", "50"},
    {"P1tipPogr", "0"}, {"P1sisstr", "0,2"}, {"P1tipdopPogr", "0"}, {"P1dopStr", "0,1"}, {"TipAddP1", "1"},
    {"PizbPredstr", "1,6"}, {"TipIzmBar", "0"}, {"PbarTipPogr", "0"}, {"PbarPogrStr", "0,2"},
    {"PbarTipdopPogr", "0"}, {"PbarDopPogrStr", "0,1"}, {"TipAddPbar", "0"}, {"PbarMinStr", "80"},
    {"PbarMaxStr", "110"}, {"KTTminStr", "0"}, {"KTTmaxStr", "20"}, {"KTPminStr", "0,4"}, {"KTPmaxStr", "0,6"},
};

// base is taken by value and more is appended to it, so the extra sets follow the instruments and
// override any input they share.
std::vector<Set> with(std::vector<Set> base, const std::vector<Set>& more) {
  base.insert(base.end(), more.begin(), more.end());
  return base;
}

}  // namespace

// GOST 30319.2-2015, every number from tests/data/metering_point/gost30319_2_point.py.
TEST(MeteringResult, Gost30319_2PointMatchesTheIndependentComputation) {
  // The gas is described by ρc, N2 and CO2, the volume is taken over TauStr hours at Qstr, and
  // three control flows (100, 50, 20) fill three table rows.
  Point x(with(kInstruments, {{"Tip_rst", "0"}, {"RstStr", "0,68"}, {"RstTipPogr", "0"}, {"RstSisStr", "0,3"},
                              {"N2Str", "1"}, {"N2TipPogr", "0"}, {"N2SisStr", "2"}, {"CO2Str", "0,5"},
                              {"CO2TipPogr", "0"}, {"CO2SisStr", "3"}, {"pr_V", "1"}, {"Qstr", "1200"},
                              {"TauStr", "24"}, {"KT1str", "100"}, {"KT2str", "50"}, {"KT3str", "20"},
                              {"pr_Uroven", "1"}, {"pr_Norma", "1"}, {"pr_U0", "1"}}));
  // Any message stops the test, because the figures below assume a pass that ran to the end.
  ASSERT_TRUE(x.res().messages.empty()) << x.messages();
  EXPECT_NEAR(x.res().totals.dqc, 1.0670493889217665, 1e-9);
  EXPECT_NEAR(x.res().totals.dVc, 1.0670962460801348, 1e-9);
  EXPECT_NEAR(x.res().totals.Vc, 7435.225391748443, 1e-6);
  EXPECT_NEAR(x.res().gas.K, 0.9894527919527456, 1e-10);
  // Each row holds the control flow with a trailing space, the flow, and then five condition cells
  // of the form "value \n±δ (level)". The rows scale with the flow: 534,864·0,2 = 106,9728, shown
  // as 106,973.
  const std::vector<std::vector<std::string>> rows = {
      {"100 ", "100", "534,864 \n±1,1 (В)", "752,382 \n±1,1 (В)", "619,602 \n±1,1 (В)", "497,071 \n±1,1 (В)",
       "698,466 \n±1,1 (В)"},
      {"50 ", "50", "267,432 \n±1,1 (В)", "376,191 \n±1,1 (В)", "309,801 \n±1,1 (В)", "248,535 \n±1,1 (В)",
       "349,233 \n±1,1 (В)"},
      {"20 ", "20", "106,973 \n±1,1 (В)", "150,476 \n±1,1 (В)", "123,92 \n±1,1 (В)", "99,4142 \n±1,1 (В)",
       "139,693 \n±1,1 (В)"}};
  const calc::ControlPointCells& c = x.res().cells;
  // The control-point rows start at table row 4. Rows 0 and 1 hold the conditions and row 3 holds
  // the unit.
  for (int r = 0; r < 3; ++r)
    for (int col = 0; col < 7; ++col) EXPECT_EQ(c.at(col, r + 4), rows[r][col]) << col << "," << r + 4;
  // Columns 2 to 6 pair the temperature bounds KTT 0/20 with the pressure bounds KTP 0,4/0,6. The
  // middle column is the working point Tstr = 10 and PizbStr = 0,5.
  const char* conditions[2][5] = {{"0 ", "0 ", "10 ", "20 ", "20 "}, {"0,4 ", "0,6 ", "0,5 ", "0,4 ", "0,6 "}};
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(c.at(k + 2, 0), conditions[0][k]);
    EXPECT_EQ(c.at(k + 2, 1), conditions[1][k]);
  }
  EXPECT_EQ(c.at(0, 3), "м³/ч");
  EXPECT_EQ(c.headers[0], "Температура, °C");
  EXPECT_EQ(c.headers[1], "Избыточное\nдавление, МПа");
  EXPECT_EQ(c.headers[2], "Расход при раб. усл.");
  EXPECT_EQ(c.headers[3], "Расход при стандартных условиях, м³/ч\nОтносительная  погрешность, %\n(уровень точности измерений)");
  // The summary line and the volume line twice.
  const auto& lines = x.res().results();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[lines.size() - 2], "Относительная погрешность измерения объема, приведенного к стандартным условиям ±1,067 %");
  EXPECT_EQ(lines.back(), "Объем, приведенный к стандартным условиям, при заданных значениях параметров потока газа 7435,2 м³");
}

// The three full-composition methods run to a full table.
TEST(MeteringResult, FullCompositionMethodsFillTheTable) {
  const std::vector<Set> common = with(kInstruments, {{"KT1str", "100"}, {"KT2str", "50"}, {"KTPmaxStr", "1,2"}});
  // The first Set of each case selects the method (metod 1, metod 2, sreda 1) and labels the
  // failure output. Each grid's values sum to 100.
  const std::vector<std::vector<Set>> cases = {
      {{"metod", "1"}, {"sostav[1,1]", "95"}, {"sostav[1,2]", "3"}, {"sostav[1,3]", "1"}, {"sostav[1,9]", "0,7"},
       {"sostav[1,10]", "0,3"}, {"sostav[2,1]", "0,1"}},
      {{"metod", "2"}, {"sost_iso[1,3]", "95"}, {"sost_iso[1,4]", "3"}, {"sost_iso[1,5]", "1"},
       {"sost_iso[1,1]", "0,7"}, {"sost_iso[1,2]", "0,3"}},
      {{"sreda", "1"}, {"sost_113[1,1]", "80"}, {"sost_113[1,2]", "10"}, {"sost_113[1,3]", "6"},
       {"sost_113[1,11]", "3"}, {"sost_113[1,12]", "1"}, {"sost_113[1,16]", "5"}},
  };
  for (const auto& extra : cases) {
    Point x(with(common, extra));
    ASSERT_TRUE(x.res().messages.empty()) << extra[0].name << "\n" << x.messages();
    EXPECT_TRUE(x.res().gasComputed);
    // Only two control flows are set, so rows 4 and 5 carry "\n±" and row 6 stays empty.
    for (int r = 4; r <= 5; ++r)
      for (int col = 2; col <= 6; ++col) {
        const std::string& cell = x.res().cells.at(col, r);
        EXPECT_NE(cell.find("\n±"), std::string::npos) << extra[0].name << " " << col << "," << r << ": " << cell;
      }
    EXPECT_TRUE(x.res().cells.at(2, 6).empty());
  }
}

// Each condition keeps the coefficient record computed at it (not the one left by the last
// call): the record of (−20 °C, 7 MPa) is that of the method called at that state directly.
TEST(MeteringResult, EachConditionUsesItsOwnCoefficients) {
  // A 7 MPa upper bound and a −20 °C lower bound make condition 1 (lowest temperature, highest
  // pressure) fall above 3 MPa.
  Point x(with(kInstruments, {{"Tip_rst", "0"}, {"RstStr", "0,68"}, {"PizbPredstr", "7"}, {"KT1str", "100"},
                              {"KTPmaxStr", "7"}, {"KTTminStr", "-20"}}));
  ASSERT_TRUE(x.res().messages.empty()) << x.messages();
  const calc::PassValues pv = x.res().values;
  calc::Messages m;
  const calc::budget::Context cx{.pv = pv};
  // The plan is rebuilt outside the window from the pass values, with a fresh message list and
  // default options.
  const calc::ControlPointPlan plan = calc::prepareControlPoints(
      cx, {.conversion = form::TipPer::PTZ, .method = calc::GasMethod::Gost30319_2}, m, {});
  // 253,15 K is −20 °C, and 7,1 MPa is the 7 MPa gauge bound plus the 0,1 MPa barometric reading.
  gas::Gost30319_2Inputs in{.T = 253.15, .p = 7.1, .xCO2 = 0, .xN2 = 0, .rhoc = 0.68};
  const gas::Gost30319_2Result direct = gas::gost30319_2Method(in);
  const calc::Condition& c2 = plan.conditions[1];
  EXPECT_NEAR(c2.gas.coef.thetaP, direct.coef.thetaP, 1e-9);
  EXPECT_NEAR(c2.gas.coef.thetaT, direct.coef.thetaT, 1e-9);
  EXPECT_DOUBLE_EQ(c2.gas.coef.errZ, 0.16);  // above 3 MPa
  EXPECT_DOUBLE_EQ(plan.conditions[2].gas.coef.errZ, 0.11);
  // Condition 4 is (20 °C, 7 MPa), so its θT must differ from condition 1's. If one shared record
  // were reused, the two would be equal.
  EXPECT_NE(plan.conditions[4].gas.coef.thetaT, c2.gas.coef.thetaT);
}

// Each case gives extra edits, a message number, whether that message must be raised, and its
// exact text when the text is not empty. Message 5 shows the pair: it is raised at 8 MPa without
// pr_Pbar, but not once metod is 1.
TEST(MeteringResult, MessagesOfTheValidation) {
  struct Case {
    std::vector<Set> sets;
    int message;
    bool raised;
    std::string text;  // the shown text when not empty
  } cases[] = {
      {{{"TipPer", "0"}, {"Tstr", "80"}}, 2, true, "Неверное значение температуры газа. Допустимый диапазон температур 250-350 К"},
      {{{"PizbStr", "8"}, {"pr_Pbar", "0"}}, 5, true, ""},
      {{{"PizbStr", "8"}, {"pr_Pbar", "0"}, {"metod", "1"}}, 5, false, ""},
      {{{"pr_V", "1"}, {"Qstr", ""}}, 8, true, ""},
      {{{"KT1str", ""}, {"KT2str", "0"}}, 195, true, ""},
      {{{"KTtip", "1"}, {"KT1str", ""}}, 196, true, ""},
      {{{"KT1str", "150"}}, 197, true, ""},
      {{{"KTTminStr", "30"}}, 151, true, ""},
      {{{"KTTminStr", "-30"}}, 149, true, ""},
      {{{"metod", "1"}, {"sostav[1,1]", "abc"}, {"sostav[1,2]", "-1"}}, 213, true,
       "Неверное значение молярной доли метана, этана"},
      {{{"metod", "1"}, {"sostav[1,1]", "99,9"}}, 214, false, ""},
      {{{"sreda", "1"}, {"sost_113[1,1]", "99,9"}}, 214, true,
       "Значение молярной доли остальных компонентов газа (остатка) должно находиться в пределах ±0,01 %"},
      {{{"metod", "1"}, {"sostav[1,1]", "100"}, {"sostav[2,1]", "x"}}, 215, true,
       "Неверное значение погрешности определения молярной доли метана"},
  };
  // The base sets an instrument ρc and one control flow, so only the case's own edits can raise
  // messages.
  const std::vector<Set> base = with(kInstruments, {{"Tip_rst", "0"}, {"RstStr", "0,68"}, {"KT1str", "50"}});
  for (const Case& c : cases) {
    Point x(with(base, c.sets));
    EXPECT_EQ(x.res().raised(c.message), c.raised) << c.sets[0].name << "=" << c.sets[0].value << "\n" << x.messages();
    if (!c.text.empty()) EXPECT_EQ(x.res().textOf(c.message), c.text);
  }
}

// The bounds of the range of temperature change are tested against the range of the medium's
// method (natural gas 250…350 K, associated gas 263…500 K), and the message names that range.
TEST(MeteringResult, ControlTemperatureBoundsAgainstTheMethodsRange) {
  const std::string lower = "Неверное значение нижней границы диапазона изменения температуры газа. ";
  const std::string upper = "Неверное значение верхней границы диапазона изменения температуры газа. ";
  struct Case {
    const char *sreda, *field, *value;
    int message;
    bool raised;
    std::string text;
  } cases[] = {
      {"0", "KTTminStr", "-23,14", 149, false, ""},  // 250,01 K
      {"0", "KTTminStr", "-23,16", 149, true, lower + "Допустимый диапазон температур 250-350 К"},
      {"0", "KTTmaxStr", "76,85", 150, false, ""},  // 350 K
      {"0", "KTTmaxStr", "76,86", 150, true, upper + "Допустимый диапазон температур 250-350 К"},
      {"1", "KTTminStr", "-10,15", 149, false, ""},  // 263 K
      {"1", "KTTminStr", "-10,16", 149, true, lower + "Допустимый диапазон температур 263-500 К"},
      {"1", "KTTminStr", "-12", 149, true, lower + "Допустимый диапазон температур 263-500 К"},
      {"1", "KTTmaxStr", "226,85", 150, false, ""},  // 500 K
      {"1", "KTTmaxStr", "226,86", 150, true, upper + "Допустимый диапазон температур 263-500 К"},
      {"1", "KTTmaxStr", "80", 150, false, ""},
      {"1", "KTTmaxStr", "x", 150, true, upper + "Допустимый диапазон температур 263-500 К"},  // unreadable
  };
  const std::vector<Set> base = with(kInstruments, {{"Tip_rst", "0"}, {"RstStr", "0,68"}, {"KT1str", "50"}});
  for (const Case& c : cases) {
    // The medium and the tested bound come last, so they override the instrument values.
    Point x(with(base, {{"sreda", c.sreda}, {c.field, c.value}}));
    EXPECT_EQ(x.res().raised(c.message), c.raised) << c.sreda << " " << c.field << "=" << c.value << "\n"
                                                     << x.messages();
    // The text is compared only when raised, because an unraised message has no shown text.
    if (c.raised) EXPECT_EQ(x.res().textOf(c.message), c.text) << c.field << "=" << c.value;
  }
}

TEST(MeteringResult, RemainderRowAndDerivedUncertainties) {
  Point x(with(kInstruments, {{"metod", "1"}, {"KT1str", "50"}, {"sostav[1,1]", "99,9"}}));
  // Row 13 of the grid takes the remainder: 100 − 99,9 = 0,1.
  EXPECT_EQ(x.f.cell("sostav", 1, 13), "0,1");
  // Two passes do not repeat the names of unreadable cells.
  x.apply({{"sostav[1,1]", "a"}});
  x.main.recalc().TimerProvTimer();
  x.main.recalc().TimerProvTimer();
  x.apply({{"Tstr", "11"}});
  x.main.recalc().TimerProvTimer();
  EXPECT_EQ(x.res().textOf(213), "Неверное значение молярной доли метана");
}

// With the uncertainties derived by GOST 31371.7 (method В), isobutane and isopentane of every
// grid take U = a·x + b of the standard: i-butane 0,06·0,5 + 0,001 = 0,031 % (6,2 % of 0,5 %),
// i-pentane 0,07·0,2 + 0,0009 = 0,0149 % (7,45 % of 0,2 %). A component outside the standard's
// table (n-octane of GOST R 8.662) keeps the stated value.
TEST(MeteringResult, IsobutaneAndIsopentaneOfEveryGridTakeTheStandardsUncertainty) {
  // These are the grid rows of isobutane and isopentane. Column 1 holds the mole fraction and
  // column 2 its stated uncertainty.
  const struct {
    std::vector<Set> choice;
    const char* grid;
    int isobutane, isopentane;  // rows
  } grids[] = {
      {{{"metod", "1"}}, "sostav", 4, 6},
      {{{"metod", "2"}}, "sost_iso", 7, 9},
      {{{"sreda", "1"}}, "sost_113", 4, 6},
  };
  for (const auto& g : grids) {
    const std::string G = g.grid;
    std::vector<Set> sets = with(kInstruments, g.choice);
    sets = with(sets, {{"TipPogrMetan", "1"},
                       {"TipMetan", "2"},
                       {G + "[1,1]", G == "sost_iso" ? "0,7" : "95"},
                       {G + "[1," + std::to_string(g.isobutane) + "]", "0,5"},
                       {G + "[2," + std::to_string(g.isobutane) + "]", "3"},
                       {G + "[1," + std::to_string(g.isopentane) + "]", "0,2"},
                       {G + "[2," + std::to_string(g.isopentane) + "]", "3"}});
    // sost_iso has 0,7 in row 1 and methane 98,5 in row 3, plus row 12 at 0,1 with a stated 3,
    // which must be kept. That sums to 0,7 + 98,5 + 0,5 + 0,2 + 0,1 = 100. The other grids reach
    // 100 with 95 + 4,3 + 0,5 + 0,2.
    if (G == "sost_iso") sets = with(sets, {{"sost_iso[1,3]", "98,5"}, {"sost_iso[1,12]", "0,1"},
                                            {"sost_iso[2,12]", "3"}});
    else sets = with(sets, {{G + "[1,2]", "4,3"}});
    Point x(sets);
    // The stated 3 is replaced: 0,031 / 0,5 · 100 = 6,2.
    EXPECT_EQ(x.f.cell(g.grid, 2, g.isobutane), "6,2") << G << "\n" << x.messages();
    EXPECT_EQ(x.f.cell(g.grid, 2, g.isopentane), "7,45") << G;
    if (G == "sost_iso") EXPECT_EQ(x.f.cell(g.grid, 2, 12), "3") << G;
  }
}

TEST(MeteringResult, ControlFlowsAreSortedAndCounted) {
  struct Case {
    std::array<double, 6> q;
    std::array<double, 6> sorted;
    int n;
  } cases[] = {{{100, 0, 300, 0, 200, 0}, {300, 200, 100, 0, 0, 0}, 3},
               {{0, 50, 0, 100, 20, 0}, {100, 50, 20, 0, 0, 0}, 3},
               {{1, 2, 3, 4, 5, 6}, {6, 5, 4, 3, 2, 1}, 6},
               {{0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, 0}};
  for (const Case& c : cases) {
    // Flows are sorted in descending order with zeros last, and n counts the non-zero ones; all
    // zeros give n = 0.
    const auto [s, n] = calc::sortControlFlows(c.q);
    EXPECT_EQ(s, c.sorted);
    EXPECT_EQ(n, c.n);
  }
  // Through the window: 100, 0, 300, empty, 200, 0 give the rows 300, 200, 100.
  Point x(with(kInstruments, {{"Tip_rst", "0"}, {"RstStr", "0,68"}, {"QpredMaxStr", "400"}, {"KT1str", "100"},
                              {"KT2str", "0"}, {"KT3str", "300"}, {"KT4str", ""}, {"KT5str", "200"},
                              {"KT6str", "0"}}));
  ASSERT_TRUE(x.res().messages.empty()) << x.messages();
  EXPECT_EQ(x.res().cells.at(0, 4), "300 ");
  EXPECT_EQ(x.res().cells.at(0, 5), "200 ");
  EXPECT_EQ(x.res().cells.at(0, 6), "100 ");
  EXPECT_EQ(x.res().cells.at(0, 7), "");
  // Three points: the last cell's progress is 17·100/12 = 141.67, that is 142.
  EXPECT_EQ(calc::progressPosition(3, 5, 3), 142);
}

TEST(MeteringResult, ProgressAndInterruption) {
  // Two control flows, so the table has two rows of five condition cells.
  Point x(with(kInstruments, {{"Tip_rst", "0"}, {"RstStr", "0,68"}, {"KT1str", "50"}, {"KT2str", "80"}}));
  std::vector<int> progress;
  x.main.recalc().onProgress = [&](int p) { progress.push_back(p); };
  x.apply({{"Tstr", "11"}});
  x.main.recalc().TimerProvTimer();
  // 0, then (4j + k)·100/8 for j = 1, 2 and k = 1 … 5, then hidden.
  const std::vector<int> expected = {0, 62, 75, 88, 100, 112, 112, 125, 138, 150, 162, -1};
  EXPECT_EQ(progress, expected);
  // An edit typed between the cells stops the table; the calculation runs once more with
  // the values it read and completes it.
  int calls = 0;
  // The hook fires between cells. On its third call it types 12 into Tstr, which interrupts the
  // table.
  x.main.recalc().processEvents = [&] {
    if (++calls == 3) x.f.userSetText("Tstr", "12");
  };
  const int before = x.main.recalc().calculations;
  x.apply({{"Tstr", "11,5"}});
  x.main.recalc().TimerProvTimer();
  // The interrupted run plus the rerun with the new value make two calculations, and the rerun
  // fills the last cell.
  EXPECT_EQ(x.main.recalc().calculations, before + 2);
  EXPECT_NE(x.res().cells.at(6, 5).find("\n±"), std::string::npos);
  EXPECT_EQ(x.res().cells.at(0, 3), "м³/ч");
}

TEST(MeteringResult, RequirementTests) {
  using form::Raschet;
  // Each case gives δqc and Qc, the switches, the expected shown δ and level text, and the four
  // flags.
  struct Case {
    double dqc, Qc;
    calc::RequirementSwitches s;
    double delta;
    std::string level;
    bool highlight, noLevel, decree, klass;
  } cases[] = {
      {1.549, 150000, {.mode = Raschet::Errors, .level = true, .norma = true, .decree = true}, 1.5, "(В)", false,
       false, false, false},
      {0.76, 100, {.mode = Raschet::Errors, .level = true}, 0.76, "(Б)", false, false, false, false},
      {0.76, 100, {.mode = Raschet::Uncertainty, .level = true}, 0.76, "(В)", false, false, false, false},
      {4.2, 100, {.mode = Raschet::Errors, .level = true}, 4.2, "", true, true, false, false},
      {1.9, 150000, {.mode = Raschet::Errors, .level = true, .norma = true, .decree = true}, 1.9, "(В1)", true,
       false, true, false},
      // Class "Д ³⁾", band 5: limit 5.0.
      {4.9, 100, {.norma = true, .klass = true, .klassIndex = 7}, 4.9, "", false, false, false, false},
      {5.1, 100, {.norma = true, .klass = true, .klassIndex = 7}, 5.1, "", true, false, false, true},
      // Without pr_Norma neither limit is tested.
      {9, 100, {.norma = false, .decree = true, .klass = true, .klassIndex = 0}, 9, "", false, false, false, false},
  };
  for (const Case& c : cases) {
    const calc::RequirementOutcome o = calc::testRequirements(c.dqc, c.Qc, c.s);
    EXPECT_DOUBLE_EQ(o.delta, c.delta) << c.dqc;
    EXPECT_EQ(o.levelText, c.level) << c.dqc;
    EXPECT_EQ(o.highlight, c.highlight) << c.dqc;
    EXPECT_EQ(o.noLevel, c.noLevel) << c.dqc;
    EXPECT_EQ(o.decreeFailed, c.decree) << c.dqc;
    EXPECT_EQ(o.classFailed, c.klass) << c.dqc;
  }
  // Band boundaries: 100000 is band 0 while 99999 is band 1, and 150 is band 3 while 149 is band
  // 4.
  const int bands[][2] = {{100000, 0}, {99999, 1}, {20000, 1}, {1000, 2}, {150, 3}, {149, 4}};
  for (const auto& b : bands) EXPECT_EQ(calc::flowBand(b[0]), b[1]);
}

TEST(MeteringResult, UnmetLevelRaises220AndHighlightsWithoutBlockingTheReport) {
  // A flowmeter of 5 %: δqc above 4 % at every cell.
  Point x(with(kInstruments, {{"Tip_rst", "0"}, {"RstStr", "0,68"}, {"dP1sisstr", "5"}, {"KT1str", "50"},
                              {"pr_Uroven", "1"}}));
  EXPECT_TRUE(x.res().raised(220));
  EXPECT_EQ(x.res().textOf(220), "Не обеспечивается показатель точности ГОСТ Р 8.740-2023");
  EXPECT_TRUE(x.res().reportEnabled);
  EXPECT_TRUE(x.res().cells.highlighted(2, 4));
  EXPECT_FALSE(x.res().requirements.levelFound);
  // In the uncertainty mode: no "±" and the other standard's name.
  x.apply({{"Raschet", "1"}});
  x.main.recalc().TimerProvTimer();
  EXPECT_EQ(x.res().cells.at(2, 4).find("±"), std::string::npos);
}

TEST(MeteringResult, Combination) {
  calc::PassValues pv;
  calc::budget::Components c;
  c.conversion = form::TipPer::PTZ;
  c.thetaT = 0.1, c.thetaP = 0.2, c.temperature = 0.2, c.pressure = 0.5;
  // The expected values are written as the root sum of squares of the two terms the budget
  // combines. Setting the complex flag changes both terms.
  EXPECT_NEAR(calc::budget::flowAtStandardError(pv, c), std::sqrt(0.22 * 0.22 + 0.4 * 0.4), 1e-12);  // 0.4565
  pv.device.complex.used = true;
  EXPECT_NEAR(calc::budget::flowAtStandardError(pv, c), std::sqrt(0.02 * 0.02 + 0.1 * 0.1), 1e-12);  // 0.1020
  // δτ = 0.01 % and δqc = 1 % give δVc ≈ 1.00005 %, written 1.
  calc::PassValues p2;
  // With δτ = 0,01 and the flow at 1, δVc = √(1² + 0,01²) = √1,0001 ≈ 1,00005, which prints as 1.
  p2.device.timeError = 0.01;
  p2.V = 1;
  calc::budget::Components one;
  one.flow = 1;
  calc::Totals t;
  const calc::budget::Context cx{.pv = p2};
  const auto r = calc::budget::combine(cx, one, t);
  EXPECT_NEAR(t.dVc, std::sqrt(1 + 1e-4), 1e-12);
  ASSERT_EQ(r.lines.size(), 1u);
  EXPECT_EQ(r.lines[0], "Относительная погрешность измерения объема, приведенного к стандартным условиям ±1 %");
  // pIK3: the method errors leave δK, the composition terms stay.
  calc::CoefficientRecord rec;
  rec.errZc = 0.1, rec.errZ = 0.2;
  rec.composition = {{"ρc", 0.7, 0.5, 0.4}};
  // Without the switch, δK takes 0,1² and 0,2² from the method errors plus 0,04 from the
  // composition. With it, only √0,04 = 0,2 remains.
  EXPECT_NEAR(rec.deltaK(false), std::sqrt(0.01 + 0.04 + 0.04), 1e-12);
  EXPECT_NEAR(rec.deltaK(true), 0.2, 1e-12);
}
