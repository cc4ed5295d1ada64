// Density channels of the density conversion and the gas parameters of GOST 30319.2
// (density at standard conditions, nitrogen and carbon dioxide) taken as measured or
// condition-constant.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "calc/budget/budget.h"
#include "calc/main_form.h"

using namespace tarikon;
using calc::PassValues;
using calc::budget::ErrorKind;
using form::Raschet;

namespace {

constexpr auto kRel = ErrorKind::Relative;
constexpr auto kRed = ErrorKind::Reduced;

// Lines are written with a decimal comma, which is why the expected texts read "±1,025%".
calc::budget::Context context(const PassValues& pv, Raschet mode = Raschet::Errors) {
  return {.pv = pv, .mode = mode, .sep = ',', .writeLines = true};
}

// A density meter 0 … 100 kg/m³ at working conditions with a reduced basic error of 0,5 %.
PassValues meterPoint() {
  PassValues pv;
  pv.density.inUse = true;
  auto& d = pv.density.working;
  d.shown = true;
  d.rangeMax = 100;
  // Reduced 0.5 % of the 100 kg/m³ range is 0.5 kg/m³; at 50 kg/m³ that is 0.5/50·100 = 1 %
  // relative, the first case's result.
  d.meter = {.basic = {kRed, 0.5}, .additional = {kRel, 0}, .addRule = 1};
  return pv;
}

// The pass values of a metering point with pTZ conversion by GOST 30319.2 after the given
// gas-parameter inputs.
PassValues gasParameters(std::function<void(form::Form&)> set) {
  // Sets the conversion and method choices, then the caller's gas-parameter inputs, runs the
  // recalculation once with TimerProvTimer and returns the pass values of its result.
  calc::ManualTimer timer;
  calc::MainForm main{timer, ','};
  main.ClearInputs();
  form::Form& f = main.form();
  f.userSetIndex("TipPer", 1);
  f.userSetIndex("sreda", 0);
  f.userSetIndex("metod", 0);
  set(f);
  main.recalc().TimerProvTimer();
  return main.recalc().result()->values;
}

// value is a function so each case is computed only when its test runs.
struct Case {
  const char* name;
  std::function<double()> value;
  double expected;
  double tolerance;
};

class Densities : public ::testing::TestWithParam<Case> {};

TEST_P(Densities, RelativeError) {
  const Case& c = GetParam();
  EXPECT_NEAR(c.value(), c.expected, c.tolerance) << c.name;
}

const Case kCases[] = {
    {"meter 0…100 kg/m³, reduced 0,5 % at 50 kg/m³",
     [] { return calc::budget::workingDensityComponent(context(meterPoint()), 50).component; }, 1, 1e-12},
    {"with pIK5 the density components are 0",
     [] {
       PassValues pv = meterPoint();
       // When the density is not in use, the component is 0 even though the meter is set.
       pv.density.inUse = false;
       return calc::budget::workingDensityComponent(context(pv), 50).component;
     },
     0, 0},
    {"density not corrected, 0,68…0,72 kg/m³: half-width over the mid-value",
     [] {
       PassValues pv;
       pv.density.inUse = true;
       // Mode 2: the half-width 0.02 over the mid-value 0.7 gives 0.02/0.7·100 = 2.857 %, written
       // here as 0.04/1.4·100.
       pv.density.standard = {.shown = true, .mode = 2, .constant = {.min = 0.68, .max = 0.72}};
       return calc::budget::standardDensityComponent(context(pv), 0.7).component;
     },
     0.04 / 1.4 * 100, 1e-12},
    {"corrected density 0,7 kg/m³, ±0,007 and 0,5 %",
     [] {
       PassValues pv;
       pv.density.inUse = true;
       // Mode 1: the deviation term 200·0.007/(√3·0.7) = 1.1547 = 2/√3 is combined with the
       // determination error 0.5 as the square root of the sum of squares.
       pv.density.standard = {.shown = true, .mode = 1, .constant = {.deviation = 0.007, .determination = 0.5}};
       return calc::budget::standardDensityComponent(context(pv), 0.7).component;
     },
     std::hypot(2 / std::sqrt(3.0), 0.5), 1e-12},
    {"Tip_rst = 2, ρc 0,7…0,8: ρc is the mid-value 0,75",
     [] {
       return gasParameters([](form::Form& f) {
                f.userSetIndex("Tip_rst", 2);
                f.userSetText("RstDiapMinStr", "0,7");
                f.userSetText("RstDiapMaxStr", "0,8");
              }).gasParams.rhoc;
     },
     0.75, 1e-12},
    {"Tip_rst = 2, ρc 0,7…0,8: δρc = 100·2·0,1/(√3·1,5)",
     [] {
       return gasParameters([](form::Form& f) {
                f.userSetIndex("Tip_rst", 2);
                f.userSetText("RstDiapMinStr", "0,7");
                f.userSetText("RstDiapMaxStr", "0,8");
              }).gasParams.dRhoc;
     },
     100 * 2 * 0.1 / (std::sqrt(3.0) * 1.5), 1e-9},
    {"Tip_rst = 2, ρc 0,68…0,72: δρc = 100·1,1547·0,04/1,4",
     [] {
       // 2·(0.72 − 0.68)/(√3·(0.72 + 0.68))·100 = 3.299.
       return gasParameters([](form::Form& f) {
                f.userSetIndex("Tip_rst", 2);
                f.userSetText("RstDiapMinStr", "0,68");
                f.userSetText("RstDiapMaxStr", "0,72");
              }).gasParams.dRhoc;
     },
     3.299, 5e-4},
    {"Tip_rst = 1, nitrogen 2 % with ±0,1 % abs. and 1 % rel.",
     [] {
       // 0.1 absolute at 2 % nitrogen is 5 % relative; with the 1 % relative part, √(5² + 1²) =
       // √26.
       return gasParameters([](form::Form& f) {
                f.userSetIndex("Tip_rst", 1);
                f.userSetText("N2Str", "2");
                f.userSetText("N2DiapMinStr", "1");
                f.userSetText("N2DiapMaxStr", "3");
                f.userSetText("N2SisStr", "1");
                f.userSetIndex("N2TipPogr", 0);
                f.userSetText("N2OtklStr", "0,1");
                f.userSetIndex("N2OtklEd", 0);
              }).gasParams.dN2;
     },
     std::sqrt(26.0), 1e-12},
    {"measured ρc 0,7 with an absolute error of 0,007 kg/m³",
     [] {
       // 0.007/0.7·100 = 1 % relative.
       return gasParameters([](form::Form& f) {
                f.userSetIndex("Tip_rst", 0);
                f.userSetText("RstStr", "0,7");
                f.userSetText("RstSisStr", "0,007");
                f.userSetIndex("RstTipPogr", 1);
              }).gasParams.dRhoc;
     },
     1, 1e-12},
};

INSTANTIATE_TEST_SUITE_P(EdgeCases, Densities, ::testing::ValuesIn(kCases));

TEST(DensityChannel, MeterLinesShowTheFullErrorInBothModes) {
  PassValues pv = meterPoint();
  // Channel errors of 0.1 % and 0.2 % are added to the meter's 1 %.
  pv.density.working.channel = {.used = true, .errors = {.basic = {kRel, 0.1}, .additional = {kRel, 0.2}, .addRule = 0}};
  const auto e = calc::budget::workingDensityComponent(context(pv), 50);
  const auto u = calc::budget::workingDensityComponent(context(pv, Raschet::Uncertainty), 50);
  ASSERT_EQ(e.lines.size(), 5u);
  ASSERT_EQ(u.lines.size(), 5u);
  // The four component lines are the same in both modes; only the total line differs.
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(e.lines[i], u.lines[i]);
  EXPECT_EQ(e.lines[0], "Основная относительная погрешность средства измерений плотности газа при рабочих условиях ±1%");
  EXPECT_EQ(e.lines[3],
            "Дополнительная относительная погрешность канала измерения плотности газа при рабочих условиях ±0,2%");
  // √(1² + 0,1² + 0,2²) = 1,024695…
  EXPECT_EQ(e.lines[4], "Относительная погрешность измерения плотности газа при рабочих условиях ±1,025%");
  // 0.512 is half of 1.0247.
  EXPECT_EQ(u.lines[4], "Относительная стандартная неопределенность измерения плотности газа при рабочих условиях 0,512%");
}

TEST(DensityChannel, NotCorrectedWritesOnlyTheTotal) {
  PassValues pv;
  pv.density.inUse = true;
  pv.density.standard = {.shown = true, .mode = 2, .constant = {.min = 0.68, .max = 0.72}};
  const auto r = calc::budget::standardDensityComponent(context(pv), 0.7);
  ASSERT_EQ(r.lines.size(), 1u);
  // 0.02/0.7·100 = 2.857.
  EXPECT_EQ(r.lines[0], "Относительная погрешность определения плотности газа при стандартных условиях ±2,857 %");
}

TEST(DensityChannel, CorrectedLinesInTheUncertaintyMode) {
  PassValues pv;
  pv.density.inUse = true;
  pv.density.working = {.shown = true, .mode = 1, .constant = {.deviation = 0.5, .determination = 1}};
  const auto r = calc::budget::workingDensityComponent(context(pv, Raschet::Uncertainty), 50);
  ASSERT_EQ(r.lines.size(), 3u);
  // δdev = 200·0,5/(√3·50) = 1,1547 → 0,577; δdet = 1 → 0,5; total √(1,1547² + 1) = 1,5275 → 0,764.
  EXPECT_EQ(r.lines[0],
            "Составляющая относительной стандартной неопределенности плотности газа при рабочих условиях, "
            "обусловленная отклонением плотности газа при рабочих условиях от условно-постоянного значения 0,577%");
  EXPECT_EQ(r.lines[1],
            "Составляющая относительной стандартной неопределенности погрешности плотности газа при рабочих условиях, "
            "обусловленная погрешностью определения условно-постоянного значения 0,5%");
  EXPECT_EQ(r.lines[2],
            "Относительная стандартная неопределенность определения плотности газа при рабочих условиях 0,764 %");
}

TEST(GasParameters, NotCorrectedMidValueIsWrittenBack) {
  calc::ManualTimer timer;
  calc::MainForm main{timer, ','};
  main.ClearInputs();
  form::Form& f = main.form();
  f.userSetIndex("TipPer", 1);
  f.userSetIndex("Tip_rst", 2);
  f.userSetText("RstDiapMinStr", "0,7");
  f.userSetText("RstDiapMaxStr", "0,8");
  f.userSetText("N2DiapMinStr", "1");
  f.userSetText("N2DiapMaxStr", "2");
  main.recalc().TimerProvTimer();
  // With no values given, the mid-values of the ranges are written into the fields: (0.7 + 0.8)/2
  // = 0.75 and (1 + 2)/2 = 1.5.
  EXPECT_EQ(f.text("RstStr"), "0,75");
  EXPECT_EQ(f.text("N2Str"), "1,5");
  // None of these twelve message numbers is raised for these inputs.
  for (const calc::RaisedMessage& m : main.recalc().result()->messages)
    for (int n : {11, 14, 19, 20, 30, 31, 15, 16, 21, 22, 32, 33}) EXPECT_NE(m.n, n);
}

}  // namespace
