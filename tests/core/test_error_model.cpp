// The error model shared by every measuring channel: conversion of stated errors into relative
// errors, addition into a channel, condition-constant quantities, and the written lines.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/budget/error_model.h"

using namespace tarikon::calc::budget;
using tarikon::form::Raschet;

namespace {

constexpr ErrorKind Rel = ErrorKind::Relative, Red = ErrorKind::Reduced, Abs = ErrorKind::Absolute,
                    None = ErrorKind::None;

TEST(ErrorKindTest, GoesByTheExactShownText) {
  struct Case {
    const char* shown;
    ErrorKind kind;
  };
  const Case cases[] = {{"относительная", Rel},          {"приведенная", Red},    {"абсолютная", Abs},
                        {"абсолютная, кг/м³", None},     {"Относительная", None}, {"", None},
                        {"относительная ", None}};
  for (const Case& c : cases) EXPECT_EQ(errorKindOfText(c.shown), c.kind) << c.shown;
  EXPECT_EQ(errorKindOfIndex(0), Rel);
  EXPECT_EQ(errorKindOfIndex(1), Red);
  EXPECT_EQ(errorKindOfIndex(2), None);
  EXPECT_EQ(errorKindOfIndex(-1), None);
}

TEST(ErrorModelTest, PrimaryInstrument) {
  struct Case {
    ErrorKind kind;
    double e, x, xN, expected;
  };
  const Case cases[] = {
      {Rel, 1.5, 50, 100, 1.5},
      {Red, 1, 50, 100, 2},        // a reduced 1 % of 100 m³/h at 50 m³/h
      {Red, 1, 100, 100, 1},       // at the upper limit the reduced error is itself
      {Abs, 0.5, 50, 100, 1},      // 0.5 m³/h of 50 m³/h
      {Abs, 1000, 1e5, 0, 1},      // 1 kPa of 100 kPa
      {None, 3, 50, 100, 0},       // an unknown kind contributes nothing
      {Red, 1, 0, 100, 0},         // no division by a zero value
      {Abs, 1, 0, 100, 0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(primaryError({c.kind, c.e}, c.x, c.xN), c.expected, 1e-12) << c.e << " " << c.x;
}

TEST(ErrorModelTest, SignalCurrent) {
  EXPECT_DOUBLE_EQ(signalCurrent(0, 100), 4);
  EXPECT_DOUBLE_EQ(signalCurrent(50, 100), 12);
  EXPECT_DOUBLE_EQ(signalCurrent(100, 100), 20);
  EXPECT_DOUBLE_EQ(signalCurrent(-50, -50, 150), 4);
  EXPECT_DOUBLE_EQ(signalCurrent(50, -50, 150), 12);
  EXPECT_DOUBLE_EQ(signalCurrent(150, -50, 150), 20);
  EXPECT_DOUBLE_EQ(signalCurrent(10, 0), 4);  // no range: the lower current
  EXPECT_DOUBLE_EQ(signalCurrent(10, 5, 5), 4);
}

TEST(ErrorModelTest, Converter) {
  struct Case {
    ErrorKind kind;
    double e, I;
    Signal signal;
    double expected;
  };
  const Case cases[] = {
      {Red, 0.1, 4, Signal::Current, 0.5},   // at the lower limit
      {Red, 0.1, 20, Signal::Current, 0.1},  // at the upper limit
      {Red, 0.1, 12, Signal::Current, 0.1 * 20 / 12},
      {Abs, 0.02, 12, Signal::Current, 0.02 / 12 * 100},  // 0.1666… %
      {Abs, 0.016, 16, Signal::Current, 0.1},
      {Abs, 1, 12, Signal::Pulse, 0.01},  // 1 pulse per 10000, whatever the current
      {Rel, 0.25, 12, Signal::Pulse, 0.25},
      {Rel, 0.25, 12, Signal::Current, 0.25},
      {Red, 0.1, 12, Signal::Pulse, 0.1 * 20 / 12},
      {None, 0.25, 12, Signal::Current, 0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(converterError({c.kind, c.e}, c.I, c.signal), c.expected, 1e-12) << c.e << " " << c.I;
  // The temperature channel's second and third converters refer a reduced error to I itself.
  EXPECT_NEAR(currentReferredError({Red, 0.1}, 4), 2.5, 1e-12);
  EXPECT_NEAR(currentReferredError({Abs, 0.02}, 12), 0.02 / 12 * 100, 1e-12);
  EXPECT_NEAR(currentReferredError({Rel, 0.3}, 12), 0.3, 1e-12);
  EXPECT_EQ(currentReferredError({None, 0.3}, 12), 0);
}

TEST(ErrorModelTest, TemperatureInstrument) {
  struct Case {
    ErrorKind kind;
    double e, t, tLo, tHi, expected;
  };
  const Case cases[] = {
      {Rel, 0.1, 20, -50, 50, 0.1},
      {Red, 0.25, 20, -50, 50, 100 * 0.25 / 293.15},     // a span of 100 °C
      {Abs, 0.5, 20, -50, 50, 100 * 0.5 / 293.15},       // 0.5 °C at 293.15 K
      {Abs, 0.5, -273.15, -50, 50, 0},                   // no division by zero kelvin
      {None, 0.5, 20, -50, 50, 0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(temperatureError({c.kind, c.e}, c.t, c.tLo, c.tHi), c.expected, 1e-12) << c.e << " " << c.t;
  // A class B thermometer (0.3 + 0.005·|t|) at 20 °C and at −20 °C.
  EXPECT_NEAR(thermometerToleranceError(0.3, 0.005, 20), 0.4 / 293.15 * 100, 1e-12);
  EXPECT_NEAR(thermometerToleranceError(0.3, 0.005, -20), 0.4 / 253.15 * 100, 1e-12);
}

TEST(ErrorModelTest, AddingInstruments) {
  struct Case {
    double b, a;
    int rule;
    double expected;
  };
  const Case cases[] = {{1, 0.5, 1, 2.25}, {1, 0.5, 0, 1.25}, {1, 0.5, 2, 1.25}, {1, 0.5, -1, 1.25}, {0, 0, 1, 0}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(instrumentContribution(c.b, c.a, c.rule), c.expected) << c.rule;

  ChannelSum s;
  EXPECT_EQ(s.error(), 0);
  s.add(1, 0.5, 1);  // 2.25
  s.add(1, 0.5, 0);  // 1.25
  EXPECT_DOUBLE_EQ(s.sum(), 3.5);
  EXPECT_DOUBLE_EQ(s.error(), std::sqrt(3.5));
}

TEST(ErrorModelTest, CorrectedConstant) {
  // 100 kPa with a deviation of ±1 kPa and a determination error of 0.5 %.
  const CorrectedConstant r = correctedConstantError(1000, 0.5, 0, 1e5);
  EXPECT_NEAR(r.deviation, 200 / std::sqrt(3.0) / 100, 1e-12);  // ≈ 1.155
  EXPECT_NEAR(r.deviation, 1.1547005383792515, 1e-12);
  EXPECT_DOUBLE_EQ(r.determination, 0.5);
  EXPECT_NEAR(r.total, 1.2583057392117916, 1e-12);  // ≈ 1.258
  EXPECT_EQ(formatComponent(r.deviation, ','), "1,155");
  EXPECT_EQ(formatComponent(r.total, ','), "1,258");
  // The determination error stated absolutely: 500 Pa of 100 kPa is 0.5 %.
  EXPECT_NEAR(correctedConstantError(1000, 500, 1, 1e5).total, 1.2583057392117916, 1e-12);
  // Another kind index contributes no determination error.
  EXPECT_EQ(correctedConstantError(0, 500, 2, 1e5).total, 0);
  // A zero value gives nothing, not an infinity.
  const CorrectedConstant z = correctedConstantError(1000, 0.5, 0, 0);
  EXPECT_EQ(z.deviation, 0);
  EXPECT_EQ(z.determination, 0);
  EXPECT_EQ(z.total, 0);
  EXPECT_EQ(correctedConstantError(1000, 0.5, 1, 1e-11).total, 0);
}

TEST(ErrorModelTest, ConstantNotCorrected) {
  EXPECT_NEAR(halfWidthError(96e3, 104e3), 4, 1e-12);                     // atmospheric pressure
  EXPECT_NEAR(uniformRangeError(0.3e6, 0.5e6), 28.867513459481287, 1e-9);  // gauge pressure ≈ 28.87 %
  EXPECT_NEAR(uniformRangeError(0.7, 0.8), 7.698003589195010, 1e-12);      // density 0.7 … 0.8 ≈ 7.698 %
  EXPECT_EQ(halfWidthError(0, 0), 0);
  EXPECT_EQ(uniformRangeError(-1, 1), 0);
  EXPECT_EQ(halfWidthError(5e-11, 0), 0);
}

TEST(ErrorModelTest, WrittenNumbers) {
  struct Case {
    double v;
    char sep;
    const char* text;
  };
  const Case cases[] = {
      {0.0625, ',', "0,063"},  {-0.0625, ',', "-0,063"}, {0.0624, ',', "0,062"},
      {0.02 / 12 * 100, ',', "0,167"}, {0.5, ',', "0,5"},  {2, ',', "2"},
      {2.0004, ',', "2"},      {1.25, '.', "1.25"},      {0, ',', "0"},
      {-0.0001, ',', "0"},     {1234.5678, ',', "1234,568"},
  };
  for (const Case& c : cases) EXPECT_EQ(formatComponent(c.v, c.sep), c.text) << c.v;
}

TEST(ErrorModelTest, LinesInBothWordings) {
  const LineText t{"Основная относительная погрешность расходомера (счетчика) ±",
                   "Относительная стандартная неопределенность, обусловленная основной погрешностью расходомера "
                   "(счетчика) ±",
                   "%"};
  EXPECT_EQ(budgetLine(t, 1, Raschet::Errors, ','), "Основная относительная погрешность расходомера (счетчика) ±1%");
  // The uncertainty is half the error: 1 % is written 0,5.
  EXPECT_EQ(budgetLine(t, 1, Raschet::Uncertainty, ','),
            "Относительная стандартная неопределенность, обусловленная основной погрешностью расходомера "
            "(счетчика) ±0,5%");
  EXPECT_EQ(budgetLine(t, 0.02 / 12 * 100, Raschet::Errors, ','),
            "Основная относительная погрешность расходомера (счетчика) ±0,167%");
  // Half of 0.16666… is 0.08333…, rounded after halving.
  EXPECT_EQ(budgetLine(t, 0.02 / 12 * 100, Raschet::Uncertainty, '.'),
            "Относительная стандартная неопределенность, обусловленная основной погрешностью расходомера "
            "(счетчика) ±0.083%");
  // Halving before rounding: 0.125 is written 0,063 (0.0625 rounded away from zero).
  EXPECT_EQ(budgetLine({"a ", "b ", " %"}, 0.125, Raschet::Uncertainty, ','), "b 0,063 %");
  EXPECT_EQ(budgetLine({"a ", "b ", " %"}, 0.125, Raschet::Errors, ','), "a 0,125 %");

  WrittenLines out;
  LineWriter off(out, Raschet::Errors, ',', false);
  off(t, 1);
  off.raw({.text = "x", .caption = "x"}, 1);
  off.instrumentParts(0, 1, 2, 1);
  EXPECT_TRUE(out.lines.empty());
  EXPECT_TRUE(out.parts.empty());
  LineWriter on(out, Raschet::Uncertainty, ',', true);
  on({"a ", "b ", "%"}, 3);
  on.raw({.text = "x", .caption = "x"}, 7);
  ASSERT_EQ(out.lines.size(), 2u);
  // Each line keeps its caption as written, never cut back out of the line.
  ASSERT_EQ(out.records.size(), 2u);
  EXPECT_EQ(out.records[0].caption, "b");
  EXPECT_EQ(out.records[1].caption, "x");
  EXPECT_EQ(out.records[0].text, out.lines[0]);
  EXPECT_EQ(out.records[0].value, "1,5");
  EXPECT_EQ(out.records[0].unit, "%");
  EXPECT_EQ(out.lines[0], "b 1,5%");
  EXPECT_EQ(out.lines[1], "x");
  EXPECT_EQ(out.values, (std::vector<double>{1.5, 7}));
  // Added arithmetically an instrument is one part of both lines; geometrically two parts.
  on.instrumentParts(0, 3, 4, 1);
  ASSERT_EQ(out.parts.size(), 1u);
  EXPECT_EQ(out.parts[0].lines, (std::vector<std::size_t>{0, 1}));
  EXPECT_DOUBLE_EQ(out.parts[0].variance, 49);
  EXPECT_DOUBLE_EQ(out.parts[0].shown, 8.5);
  on.instrumentParts(0, 3, 4, 0);
  ASSERT_EQ(out.parts.size(), 3u);
  EXPECT_DOUBLE_EQ(out.parts[1].variance, 9);
  EXPECT_DOUBLE_EQ(out.parts[2].variance, 16);
}

}  // namespace
