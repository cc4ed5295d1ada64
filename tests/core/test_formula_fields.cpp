// Error formulas in the fields of a pass: a formula reads the values of this pass, whichever
// field it is in and whenever its variable is read, so that it gives what typing its value
// gives; a variable without a value under the chosen conversion is named in a message.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "calc/formula_variables.h"
#include "calc/main_form.h"
#include "util/form_edits.h"
#include "text/number.h"
#include "window/calculator.h"

using namespace tarikon;

namespace {

// The instruments every point shares: a computing device, a flowmeter of 10 … 100 m³/h, a volume
// of 500 m³ in 10 h, one control flow and the ambient temperatures at the four instruments.
const std::vector<std::string> kCommon = {
    "CompPogrStr=0,1", "CompVrStr=0,02", "QpredMinStr=10", "QpredMaxStr=100", "Diap1minStr=10", "dP1sisstr=1",
    "dp1dopStr=0,1",   "KT1str=50",      "pr_V=1",         "Qstr=500",        "TauStr=10",      "dPoCheck=1",
    "dPoStr=25",       "ToCheck=1",      "ToStr=15",       "PizboCheck=1",    "PizboStr=18",    "PbaroCheck=1",
    "PbaroStr=22",
};

// pTZ by GOST 30319.2 with measured gas parameters, a resistance thermometer, a gauge-pressure
// transducer 0,1 … 1,6 МПа and a barometer 600 … 800 мм рт.ст.
const std::vector<std::string> kPtz = {
    "TipPer=1",       "pr_Pbar=1",      "Tstr=10",        "PizbStr=0,5",    "PbarStr=750",   "T11str=0,15",
    "T12str=0,002",   "TminStr=-50",    "TmaxStr=50",     "TipIzmBar=0",    "PbarMinStr=600", "PbarMaxStr=800",
    "PbarPogrStr=0,2", "PbarDopPogrStr=0,1", "KTTminStr=0", "KTTmaxStr=20", "KTPminStr=0,4", "KTPmaxStr=1,2",
    "Tip_rst=0",      "RstStr=0,728",    "RstSisStr=0,1",  "N2Str=3,2",      "CO2Str=1,1",    "PizbprednStr=0,1",
    "PizbPredstr=1,6", "P1sisstr=0,2",
};

// Conversion by density: both density meters.
const std::vector<std::string> kRho = {
    "TipPer=2",       "rrab_Str=5",     "rst_str=0,7",     "RrabMinStr=1",   "RrabMaxStr=10", "RrabPogrStr=0,1",
    "RstMinStr=0,6",  "RstMaxStr=1",    "Rst1PogrStr=0,1", "Rst1DopPogrStr=0,1", "KTrrabminStr=4",
    "KTrrabMaxStr=6", "KTrstMinStr=0,68", "KTrstMaxStr=0,72",
};

struct Point {
  calc::ManualTimer timer;
  calc::MainForm main{timer, ','};
  form::Form& f = main.form();
  calc::PassResultPtr held;

  Point(const std::vector<std::string>& own, const std::vector<std::string>& more) {
    main.ClearInputs();
    test::applyEdit(f, own.front());  // the conversion first: it decides what is shown
    for (const auto& e : kCommon) test::applyEdit(f, e);
    for (const auto& e : own) test::applyEdit(f, e);
    for (const auto& e : more) test::applyEdit(f, e);
    main.recalc().TimerProvTimer();
  }
  const calc::PassResult& res() { return *(held = main.recalc().result()); }
  std::string messages() {
    std::string s;
    for (const auto& l : res().messageLines) s += l + "\n";
    return s;
  }
};

struct Variable {
  const char* name;
  double value;  // what the point's inputs make it; NAN: the gas method's density at the working point
};

// Every variable with the value the typed inputs give it (pressures in the unit of their
// selector: МПа for the transducer, мм рт.ст. for the barometer).
const Variable kPtzVariables[] = {
    {"t", 10},    {"tн", -50},  {"tв", 50},    {"P", 0.5},   {"Pн", 0.1},  {"Pв", 1.6},   {"Pб", 750},
    {"Pбн", 600}, {"Pбв", 800}, {"Q", 50},     {"Qн", 10},   {"Qв", 100},  {"r", NAN},    {"rc", 0.728},
    {"n2", 3.2},  {"co2", 1.1}, {"to1", 25},   {"to2", 15},  {"to3", 18},  {"to4", 22},
};
const Variable kRhoVariables[] = {
    {"Q", 50},   {"Qн", 10},    {"Qв", 100}, {"r", 5},     {"rн", 1},    {"rв", 10},   {"rc", 0.7},
    {"rсн", 0.6}, {"rсв", 1},   {"to1", 25}, {"to2", 15},  {"to3", 18},  {"to4", 22},
};

// Error fields read at the start, in the middle and at the end of the pass.
const char* const kPtzFields[] = {"RstSisStr", "CompPogrStr", "PbarDopPogrStr"};
const char* const kRhoFields[] = {"CompPogrStr", "RrabPogrStr", "Rst1DopPogrStr"};

std::string bar(const std::string& name) { return "\x05" + name + "\x05"; }

void expectSameResult(Point& formula, Point& typed, const std::string& what) {
  ASSERT_TRUE(formula.res().messages.empty()) << what << "\n" << formula.messages();
  ASSERT_TRUE(typed.res().messages.empty()) << what << "\n" << typed.messages();
  const calc::Totals& a = formula.res().totals;
  const calc::Totals& b = typed.res().totals;
  EXPECT_NEAR(a.dqc, b.dqc, 1e-9 * std::fabs(b.dqc)) << what;
  EXPECT_NEAR(a.dVc, b.dVc, 1e-9 * std::fabs(b.dVc)) << what;
  EXPECT_EQ(formula.res().results(), typed.res().results()) << what;
}

void checkPoint(const std::vector<std::string>& own, const Variable* vars, std::size_t n, const char* const* fields,
                std::size_t nFields) {
  Point base(own, {});
  ASSERT_TRUE(base.res().messages.empty()) << base.messages();
  const double baseDqc = base.res().totals.dqc;
  for (std::size_t i = 0; i < n; ++i) {
    const Variable& v = vars[i];
    const double x = std::isnan(v.value) ? base.res().gas.rho : v.value;
    ASSERT_GT(std::fabs(x), 0.05) << v.name;  // a zero read in its place would show
    // The value typed: what the formula gives, written as the program writes numbers.
    const double y = 0.1 + 0.001 * std::fabs(x);
    for (std::size_t k = 0; k < nFields; ++k) {
      const std::string field = fields[k];
      const std::string what = field + " = 0,1+0,001*|" + v.name + "|";
      Point formula(own, {field + "=0,1+0,001*" + bar(v.name)});
      Point typed(own, {field + "=" + text::formatNumber(y, ',')});
      expectSameResult(formula, typed, what);
      EXPECT_NE(typed.res().totals.dqc, baseDqc) << what << ": the field must count in the result";
    }
  }
}

TEST(FormulaFields, EveryVariableInAFieldReadBeforeAndAfterItGivesItsTypedValue) {
  // The tables name every variable of the calculator.
  std::map<std::string, int> named;
  for (const Variable& v : kPtzVariables) ++named[v.name];
  for (const Variable& v : kRhoVariables) ++named[v.name];
  for (const calc::FormulaVariable& v : calc::formulaVariables()) EXPECT_TRUE(named.count(std::string(v.name))) << v.name;

  checkPoint(kPtz, kPtzVariables, std::size(kPtzVariables), kPtzFields, std::size(kPtzFields));
  checkPoint(kRho, kRhoVariables, std::size(kRhoVariables), kRhoFields, std::size(kRhoFields));
}

// The nitrogen in the error of the standard density, read just after it on the same page.
TEST(FormulaFields, GasParameterErrorReadsTheFractionsOfThePass) {
  Point formula(kPtz, {"RstSisStr=0,33+0,00083*n2"});
  Point typed(kPtz, {"RstSisStr=0,332656"});
  Point plain(kPtz, {"RstSisStr=0,33"});
  expectSameResult(formula, typed, "RstSisStr = 0,33+0,00083*n2");
  EXPECT_GT(formula.res().totals.dqc, plain.res().totals.dqc);
}

// A variable's own field may hold a formula of a variable read before it: both settle.
TEST(FormulaFields, AFormulaInAVariablesFieldIsReadFirst) {
  Point formula(kPtz, {"TmaxStr=t+40", "CompPogrStr=0,1+0,001*" + bar("tв")});
  Point typed(kPtz, {"TmaxStr=50", "CompPogrStr=0,15"});
  expectSameResult(formula, typed, "TmaxStr = t+40");
}

TEST(FormulaFields, AVariableWithoutValueIsNamed) {
  const std::string tail = " не определена при выбранном методе пересчета";
  struct Case {
    std::vector<std::string> own;
    std::vector<std::string> more;
    std::string text;
  } cases[] = {
      {kRho, {"CompPogrStr=0,1+0,001*t"}, "Переменная «t»" + tail},
      {kRho, {"CompPogrStr=P*0,1"}, "Переменная «P»" + tail},
      {kPtz, {"CompPogrStr=0,1*rн"}, "Переменная «rн»" + tail},
      {kPtz, {"CompPogrStr=rсв"}, "Переменная «rсв»" + tail},
      {kPtz, {"PizboCheck=0", "CompPogrStr=to3"}, "Переменная «to3»" + tail},
      // Conversion by temperature: no pressure, no densities.
      {{"TipPer=0", "Tstr=10", "PIzbMinStr=0,45", "PIzbMaxStr=0,55", "CompPogrStr=0,1+co2"}, {},
       "Переменная «co2»" + tail},
      {{"TipPer=0", "Tstr=10", "PIzbMinStr=0,45", "PIzbMaxStr=0,55", "CompPogrStr=r"}, {}, "Переменная «r»" + tail},
      // Two fields, two variables: each named once, in the order they were read.
      {kRho, {"CompPogrStr=t", "RrabPogrStr=P", "Rst1DopPogrStr=t"},
       "Переменная «t»" + tail + ". Переменная «P»" + tail},
  };
  for (const Case& c : cases) {
    Point x(c.own, c.more);
    const std::string what = c.more.empty() ? c.own.back() : c.more.back();
    EXPECT_TRUE(x.res().raised(calc::msg::kUndefinedVariable)) << what << "\n" << x.messages();
    EXPECT_EQ(x.res().textOf(calc::msg::kUndefinedVariable), c.text) << what;
    EXPECT_FALSE(x.res().reportEnabled) << what;
    EXPECT_FALSE(x.res().resultsShown) << what;
  }
  // The field itself says its value could not be read, and the message leads to it.
  Point x(kRho, {"CompPogrStr=0,1+0,001*t"});
  EXPECT_TRUE(x.res().raised(calc::msg::kDeviceBasic)) << x.messages();
  for (const auto& m : x.res().messages)
    if (m.n == calc::msg::kUndefinedVariable) EXPECT_EQ(m.field, "CompPogrStr");
  // The calculator says the same of the formula it is given.
  const calc::PassVariables vars(x.res().values, x.f);
  EXPECT_EQ(window::calculatorOutcome("0,1+0,001*t", vars, ',').message, "Переменная «t»" + tail);
  EXPECT_TRUE(window::calculatorOutcome("0,1+0,001*r", vars, ',').ok);
}

}  // namespace
