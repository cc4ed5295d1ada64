// Temperature, pressure and atmospheric-pressure channels: the relative error of each
// instrument at the current value of its quantity, the channel totals and their lines.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "calc/budget/budget.h"

using namespace tarikon;
using calc::PassValues;
using calc::budget::ErrorKind;
using form::Raschet;

namespace {

constexpr auto kRel = ErrorKind::Relative;
constexpr auto kRed = ErrorKind::Reduced;
constexpr auto kAbs = ErrorKind::Absolute;
constexpr int kGeometric = 0, kArithmetic = 1;

// Every test builds its context here, with ',' as the decimal separator and line writing on, so
// numbers come out as "0,065". The mode defaults to Errors, and the uncertainty checks pass
// Raschet::Uncertainty explicitly.
calc::budget::Context context(const PassValues& pv, Raschet mode = Raschet::Errors) {
  return {.pv = pv, .mode = mode, .sep = ',', .writeLines = true};
}

// A pressure transducer measuring gauge pressure with atmospheric pressure in use.
PassValues gaugePoint() {
  // Both shown flags are set so that both the pressure and atmospheric channels contribute. Cases
  // that need absolute pressure, hidden pages or another mode override the fields after the call.
  PassValues pv;
  pv.pressure.shown = true;
  pv.pressure.gauge = true;
  pv.atm.shown = true;
  return pv;
}

// The value is a lambda, so each case builds its own PassValues only when its test runs. The name
// is streamed on failure to identify the case.
struct Case {
  const char* name;
  std::function<double()> value;
  double expected;
  double tolerance;
};

class Channels : public ::testing::TestWithParam<Case> {};

TEST_P(Channels, RelativeError) {
  const Case& c = GetParam();
  EXPECT_NEAR(c.value(), c.expected, c.tolerance) << c.name;
}

// In every case but one, the additional error is zero with the arithmetic rule. The expected value
// therefore comes from the basic error or constant alone.
const Case kCases[] = {
    {"resistance thermometer 0,15 + 0,002·|t| at 20 °C",
     [] {
       PassValues pv;
       pv.temperature = {.shown = true, .kind = 0, .a = 0.15, .b = 0.002};
       // The thermometer's error at 20 °C is 0,15 + 0,002·20 = 0,19 °C. Relative to T = 293,15 K,
       // that gives about 0,0648 %.
       return calc::budget::temperatureComponent(context(pv), 20).component;
     },
     0.19 / 293.15 * 100, 1e-12},
    {"temperature transducer −50…50 °C, reduced 0,5 % at 20 °C",
     [] {
       PassValues pv;
       // A reduced error is referred to the span of −50…50 °C: 0,5 % of 100 °C is 0,5 °C. Divided
       // by 293,15 K, that is about 0,171 %.
       pv.temperature = {.shown = true, .kind = 1, .tMin = -50, .tMax = 50};
       pv.temperature.primary = {.basic = {kRed, 0.5}, .additional = {kRel, 0}, .addRule = kArithmetic};
       return calc::budget::temperatureComponent(context(pv), 20).component;
     },
     100 * 0.5 / 293.15, 1e-12},
    {"pressure transducer Pв = 1,6 MPa, reduced 0,1 % at 0,4 MPa",
     [] {
       PassValues pv = gaugePoint();
       // Gauge is switched off, so dP is the transducer's own error. Referred to the upper limit,
       // 0,1 %·1,6/0,4 gives 0,4 %.
       pv.pressure.gauge = false;
       pv.pressure.rangeMax = 1.6e6;
       pv.pressure.transducer = {.basic = {kRed, 0.1}, .additional = {kRel, 0}, .addRule = kArithmetic};
       return calc::budget::pressureChannels(context(pv), 0.4e6, 0).dP;
     },
     0.4, 1e-12},
    {"absolute pressure from δP = 0,4 % at 0,5 MPa and δPб = 0,3 % at 0,1 MPa",
     [] {
       PassValues pv = gaugePoint();
       pv.pressure.rangeMax = 1e6;
       pv.pressure.transducer = {.basic = {kRel, 0.4}, .additional = {kRel, 0}, .addRule = kArithmetic};
       pv.atm.rangeMax = 1.1e5;
       pv.atm.gauge = {.basic = {kRel, 0.3}, .additional = {kRel, 0}, .addRule = kArithmetic};
       // Absolute pressure is 0,5 + 0,1 = 0,6 MPa. Each error is weighted by its share of that
       // total: √((0,5/0,6·0,4)² + (0,1/0,6·0,3)²) ≈ 0,337 %.
       return calc::budget::pressureChannels(context(pv), 0.5e6, 0.1e6).dPabs;
     },
     std::sqrt(std::pow(0.5 / 0.6 * 0.4, 2) + std::pow(0.1 / 0.6 * 0.3, 2)), 1e-12},
    {"atmospheric pressure not corrected, 96…104 kPa",
     [] {
       PassValues pv = gaugePoint();
       // Mode 2 takes half the range, 4 kPa, against the 100 kPa in use, which gives 4 %.
       pv.atm.mode = 2;
       pv.atm.constant = {.min = 96e3, .max = 104e3};
       return calc::budget::pressureChannels(context(pv), 0, 100e3).dPbar;
     },
     4, 1e-12},
    {"gauge pressure not corrected, 0,3…0,5 MPa",
     [] {
       PassValues pv = gaugePoint();
       pv.pressure.mode = 2;
       // The expected 100·2·0,2/(√3·0,8) ≈ 28,87 % uses the range width 0,2 MPa and the sum of its
       // ends, 0,8 MPa.
       pv.pressure.constant = {.min = 0.3e6, .max = 0.5e6};
       return calc::budget::pressureChannels(context(pv), 0.4e6, 0).dP;
     },
     100 * 2 * 0.2 / (std::sqrt(3.0) * 0.8), 1e-9},
    {"corrected pressure 100 kPa, ±1 kPa alone: the deviation 2·1/(√3·100)",
     [] {
       PassValues pv = gaugePoint();
       pv.pressure.mode = 1;
       pv.pressure.constant = {.deviation = 1e3};
       return calc::budget::pressureChannels(context(pv), 100e3, 0).dP;
     },
     1.1547005383792515, 1e-12},
    {"corrected pressure 100 kPa, ±1 kPa and 0,5 %: total",
     [] {
       PassValues pv = gaugePoint();
       pv.pressure.mode = 1;
       // The deviation term of about 1,1547 % and the 0,5 % determination error are combined as a
       // root sum of squares. That gives about 1,258 %.
       pv.pressure.constant = {.deviation = 1e3, .determination = 0.5, .determinationKind = 0};
       return calc::budget::pressureChannels(context(pv), 100e3, 0).dP;
     },
     std::hypot(200 / std::sqrt(3.0) / 100, 0.5), 1e-12},
    {"absolute-pressure total equals δP without atmospheric pressure",
     [] {
       PassValues pv = gaugePoint();
       // With gauge off and the atmospheric page hidden, dPabs must equal dP exactly. This holds
       // even with a geometric rule and a nonzero additional error.
       pv.pressure.gauge = false;
       pv.atm.shown = false;
       pv.pressure.rangeMax = 1.6e6;
       pv.pressure.transducer = {.basic = {kRed, 0.1}, .additional = {kRel, 0.05}, .addRule = kGeometric};
       const auto r = calc::budget::pressureChannels(context(pv), 0.4e6, 0);
       return r.dPabs - r.dP;
     },
     0, 1e-15},
    {"barometer 80…110 kPa, reduced 0,2 % at 100,8 kPa",
     [] {
       PassValues pv = gaugePoint();
       pv.atm.rangeMin = 80e3;
       pv.atm.rangeMax = 110e3;
       // The barometer's reduced error is referred to its upper limit of 110 kPa, not to the 30
       // kPa span: 0,2·110/100,8 ≈ 0,218 %.
       pv.atm.gauge = {.basic = {kRed, 0.2}, .additional = {kRel, 0}, .addRule = kArithmetic};
       return calc::budget::pressureChannels(context(pv), 0, 100.8e3).dPbar;
     },
     0.2 * 110 / 100.8, 1e-12},
};

INSTANTIATE_TEST_SUITE_P(EdgeCases, Channels, ::testing::ValuesIn(kCases));

TEST(TemperatureChannel, ThermometerLineIsRoundedToThreePlaces) {
  PassValues pv;
  pv.temperature = {.shown = true, .kind = 0, .a = 0.15, .b = 0.002};
  // 0,0648 % prints as "0,065". The instrument line has no space before "%", while the total line
  // does.
  const auto r = calc::budget::temperatureComponent(context(pv), 20);
  ASSERT_EQ(r.lines.size(), 2u);
  EXPECT_EQ(r.lines[0], "Относительная погрешность термопреобразователя сопротивления ±0,065%");
  EXPECT_EQ(r.lines[1], "Относительная погрешность измерений температуры газа ±0,065 %");
  // In uncertainty mode the line shows half the value: 0,0324 becomes "0,032". The component
  // returned is the same in both modes.
  const auto u = calc::budget::temperatureComponent(context(pv, Raschet::Uncertainty), 20);
  EXPECT_EQ(u.lines[1], "Относительная стандартная неопределенность измерений температуры газа 0,032 %");
  EXPECT_DOUBLE_EQ(u.component, r.component);
}

TEST(TemperatureChannel, HiddenTabContributesNothing) {
  PassValues pv;
  pv.temperature = {.shown = false, .kind = 0, .a = 0.15, .b = 0.002};
  // A hidden tab gives a zero component and no lines, even though a, b and kind are filled in.
  const auto r = calc::budget::temperatureComponent(context(pv), 20);
  EXPECT_EQ(r.component, 0);
  EXPECT_TRUE(r.lines.empty());
}

TEST(TemperatureChannel, BelowAbsoluteZeroOnlyTheChannelCounts) {
  PassValues pv;
  pv.temperature = {.shown = true, .kind = 0, .a = 0.15, .b = 0.002, .tMin = -50, .tMax = 50};
  pv.temperature.channel = {.used = true, .errors = {.basic = {kRel, 0.1}, .additional = {kRel, 0}, .addRule = 1}};
  // At −300 °C only the channel's 0,1 % is expected in the component. Three lines are still
  // written.
  const auto r = calc::budget::temperatureComponent(context(pv), -300);
  ASSERT_EQ(r.lines.size(), 3u);
  EXPECT_DOUBLE_EQ(r.component, 0.1);
}

TEST(PressureChannels, HiddenPressureTabWritesNothing) {
  // A measuring complex whose error covers the transducers hides both pressure pages.
  PassValues pv = gaugePoint();
  // The transducer data is filled in, yet with both pages hidden the total is zero and nothing is
  // written.
  pv.pressure.shown = false;
  pv.atm.shown = false;
  pv.pressure.rangeMax = 1.6e6;
  pv.pressure.transducer = {.basic = {kRed, 0.1}, .additional = {kRel, 0}, .addRule = kArithmetic};
  const auto r = calc::budget::pressureChannels(context(pv), 0.4e6, 0.1e6);
  EXPECT_EQ(r.dPabs, 0);
  EXPECT_TRUE(r.lines.empty());
}

TEST(PressureChannels, WithoutAtmosphericPressureTheLinesSayAbsolute) {
  PassValues pv = gaugePoint();
  pv.pressure.gauge = false;
  pv.atm.shown = false;
  pv.pressure.rangeMax = 1.6e6;
  pv.pressure.transducer = {.basic = {kRed, 0.1}, .additional = {kRel, 0}, .addRule = kArithmetic};
  // Without atmospheric pressure the lines refer to an absolute-pressure transducer. An additional
  // error of zero still gets its own line, "±0%".
  const auto r = calc::budget::pressureChannels(context(pv), 0.4e6, 0);
  ASSERT_EQ(r.lines.size(), 3u);
  EXPECT_EQ(r.lines[0], "Основная относительная погрешность преобразователя абсолютного давления ±0,4%");
  EXPECT_EQ(r.lines[1], "Дополнительная относительная погрешность преобразователя абсолютного давления ±0%");
  EXPECT_EQ(r.lines[2], "Относительная погрешность измерений абсолютного давления газа ±0,4 %");
}

TEST(PressureChannels, CorrectedConstantLines) {
  PassValues pv = gaugePoint();
  pv.pressure.mode = 1;
  pv.pressure.constant = {.deviation = 1e3, .determination = 0.5, .determinationKind = 0};
  // The lines round 1,1547 to "1,155", and the total of about 1,258 to "1,258". In uncertainty
  // mode the deviation line shows 0,577, half of 1,1547.
  const auto r = calc::budget::pressureChannels(context(pv), 100e3, 0);
  ASSERT_EQ(r.lines.size(), 3u);
  EXPECT_EQ(r.lines[0],
            "Составляющая относительной погрешности избыточного давления газа, обусловленная отклонением "
            "избыточного давления газа от условно-постоянного значения ±1,155%");
  EXPECT_EQ(r.lines[1],
            "Составляющая относительной погрешности избыточного давления газа, обусловленная погрешностью "
            "определения условно-постоянного значения избыточного давления газа ±0,5%");
  EXPECT_EQ(r.lines[2], "Относительная погрешность измерений абсолютного давления газа ±1,258 %");
  const auto u = calc::budget::pressureChannels(context(pv, Raschet::Uncertainty), 100e3, 0);
  EXPECT_EQ(u.lines[0],
            "Составляющая относительной стандартной неопределенности избыточного давления газа, обусловленная "
            "отклонением избыточного давления газа от условно-постоянного значения 0,577%");
}

TEST(PressureChannels, AtmosphericConstantNotCorrectedLines) {
  PassValues pv = gaugePoint();
  pv.atm.mode = 2;
  pv.atm.constant = {.min = 96e3, .max = 104e3};
  // With P = 0, only the atmospheric term reaches the absolute-pressure total, so the component,
  // its determination total and the absolute total all read 4.
  const auto r = calc::budget::pressureChannels(context(pv), 0, 100e3);
  ASSERT_EQ(r.lines.size(), 3u);
  EXPECT_EQ(r.lines[0],
            "Составляющая относительной погрешности атмосферного давления, обусловленная отклонением атмосферного "
            "давления от условно-постоянного значения ±4%");
  EXPECT_EQ(r.lines[1], "Относительная погрешность определения атмосферного давления ±4 %");
  EXPECT_EQ(r.lines[2], "Относительная погрешность измерений абсолютного давления газа ±4 %");
}

TEST(PressureChannels, SecondConverterAbsoluteErrorIsInMilliamperes) {
  // 0,02 mA at P = 0,4 MPa of 0 … 1,6 MPa: I = 16·0,25 + 4 = 8 mA, δ = 0,02/8·100 = 0,25 %.
  PassValues pv = gaugePoint();
  pv.pressure.rangeMax = 1.6e6;
  // The basic error is absolute in mA and the additional error is reduced. Indices 2 and 3 put
  // these two lines after the two lines that come before them in the output.
  pv.pressure.second = {.used = true, .errors = {.basic = {kAbs, 0.02}, .additional = {kRed, 0.1}, .addRule = 1}};
  const auto r = calc::budget::pressureChannels(context(pv), 0.4e6, 0);
  ASSERT_GE(r.lines.size(), 4u);
  EXPECT_EQ(r.lines[2],
            "Основная относительная погрешность второго преобразователя в измерительной цепи избыточного давления "
            "газа ±0,25%");
  // A reduced error is referred to the transducer's range: 0,1·1,6/0,4 = 0,4 %.
  EXPECT_EQ(r.lines[3],
            "Дополнительная относительная погрешность второго преобразователя в измерительной цепи избыточного "
            "давления газа ±0,4%");
}

}  // namespace
