// Associated gas, GERG-2008 in place of GSSSD MR 113-03: the reference rows computed by an independent
// implementation, the codes and their order, the humidity reading, the remainder, the influence
// coefficients, the stop callback and the replaceable equation.
#include "gas/mr113.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "gas/properties.h"
#include "gerg2008_reference.h"

using namespace tarikon::gas;

namespace {

double rel(double a, double b) { return std::fabs(a - b) / std::fabs(b); }

// Grid columns of the reference table, in the order of the rows of sost_113.
constexpr const char* kGridColumns[kMr113Rows] = {"CH4",    "C2H6",   "C3H8",   "iC4H10", "nC4H10",
                                                  "iC5H12", "nC5H12", "C6H14",  "C7H16",  "C8H18",
                                                  "N2",     "CO2",    "H2S",    "O2",     "remainder"};

Mr113Inputs inputsOf(const tarikon::test::ReferenceRow& row) {
  Mr113Inputs in;
  for (int i = 0; i < kMr113Rows; ++i) in.x[static_cast<std::size_t>(i)] = row.require(kGridColumns[i]);
  in.humidity = row.require("humidity_g_m3");
  in.T = row.require("T_K");
  in.p = row.require("p_MPa");
  return in;
}

const std::vector<tarikon::test::ReferenceRow>& referenceRows() {
  static const auto rows = tarikon::test::readGergReference();
  return rows;
}

// The lean gas of the reference rows S01…S07.
Mr113Inputs leanGas(double T, double p, double humidity = 0) {
  Mr113Inputs in;
  in.x = {85, 5, 3, 0.6, 1.0, 0.3, 0.3, 0.2, 0.1, 0.05, 2.5, 1.5, 0.4, 0.05, 0};
  in.T = T;
  in.p = p;
  in.humidity = humidity;
  return in;
}

}  // namespace

// Every computed row: Z, Zc, K to 1e-8 and the densities to 1e-7 (relative); every F row: its code.
TEST(Mr113, ReferenceRows) {
  int computed = 0, failing = 0;
  for (const auto& row : referenceRows()) {
    const std::string id = row.text("id");
    if (row.text("kind") != "computed") continue;
    SCOPED_TRACE(id + " " + row.text("note"));
    const Mr113Inputs in = inputsOf(row);
    const int expected = static_cast<int>(row.require("expected_code"));
    const Mr113Result r = mr113Properties(in);
    ASSERT_EQ(r.code, expected);
    EXPECT_EQ(mr113(in).code, expected);  // the full method agrees
    if (expected != 0) {
      ++failing;
      continue;
    }
    ++computed;
    EXPECT_LE(rel(r.Z, row.require("Z")), 1e-8) << r.Z;
    EXPECT_LE(rel(r.Zc, row.require("Zc")), 1e-8) << r.Zc;
    EXPECT_LE(rel(r.K, row.require("K")), 1e-8) << r.K;
    EXPECT_LE(rel(r.rho, row.require("rho_kg_m3")), 1e-7) << r.rho;
    EXPECT_LE(rel(r.rhoc, row.require("rhoc_kg_m3")), 1e-7) << r.rhoc;
    EXPECT_LE(rel(r.molarMass, row.require("M_g_mol")), 1e-9);
    EXPECT_NEAR(r.waterFraction, row.require("x_H2O"), 1e-10);
  }
  EXPECT_GT(computed, 0);
  EXPECT_GT(failing, 0);
}

// The checks in their order, the limits inclusive, and the exact suffix texts.
TEST(Mr113, ChecksAndCodes) {
  struct Case {
    const char* what;
    Mr113Inputs in;
    int code;
  };
  Mr113Inputs twoComponents = leanGas(293.15, 5);
  twoComponents.x = {90, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0, 0, 0};
  Mr113Inputs twoAndRemainder = twoComponents;
  twoAndRemainder.x[kMr113Methane] = 89.99;
  twoAndRemainder.x[kMr113Remainder] = 0.01;
  Mr113Inputs negative = leanGas(293.15, 5);
  negative.x[kMr113Ethane] = -0.5;
  negative.x[kMr113Methane] = 85.5;
  Mr113Inputs sumHigh = leanGas(293.15, 5);
  sumHigh.x[kMr113Remainder] = 0.02;
  Mr113Inputs sumAtTolerance = leanGas(293.15, 5);
  sumAtTolerance.x[kMr113Remainder] = 0.01;
  Mr113Inputs nanRow = leanGas(293.15, 5);
  nanRow.x[kMr113Oxygen] = std::nan("");
  Mr113Inputs badEverything = leanGas(262, 20);
  badEverything.x[kMr113Methane] = 10;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {"263.15 K (−10 °C) is accepted", leanGas(263.15, 5), 0},
      {"263 K and 500 K are the limits", leanGas(263, 5), 0},
      {"500 K", leanGas(500, 5), 0},
      {"262 K", leanGas(262, 5), kMr113TemperatureOutOfRange},
      {"500.01 K", leanGas(500.01, 5), kMr113TemperatureOutOfRange},
      {"T not a number", leanGas(nan, 5), kMr113TemperatureOutOfRange},
      {"0.1 MPa and 15 MPa are the limits", leanGas(293.15, 0.1), 0},
      {"15 MPa", leanGas(293.15, 15), 0},
      {"0.0999 MPa", leanGas(293.15, 0.0999), kMr113PressureOutOfRange},
      {"p not a number", leanGas(293.15, nan), kMr113PressureOutOfRange},
      {"temperature before pressure, before composition", badEverything, kMr113TemperatureOutOfRange},
      {"a negative component", negative, kMr113SumNot100},
      {"sum 100.02", sumHigh, kMr113SumNot100},
      {"sum 100.01 is accepted", sumAtTolerance, 0},
      {"a row not a number", nanRow, kMr113SumNot100},
      {"two components", twoComponents, kMr113TooFewComponents},
      {"the remainder does not count as a component", twoAndRemainder, kMr113TooFewComponents},
      {"humidity 1200 g/m³", leanGas(293.15, 5, 1200), kMr113NotComputable},
      {"humidity negative", leanGas(293.15, 5, -1), kMr113NotComputable},
      {"humidity 1000 g/m³ at 350 K, 0.5 MPa is computed", leanGas(350, 0.5, 1000), 0},
      {"water-rich gas at 293.15 K, 15 MPa: no gas root", leanGas(293.15, 15, 500), kMr113NotComputable},
  };
  for (const Case& c : cases) EXPECT_EQ(mr113Properties(c.in).code, c.code) << c.what;

  EXPECT_EQ(mr113Message(1), "Давление газа должно быть в пределах от 0.1 до 15 МПа");
  EXPECT_EQ(mr113Message(2), "При заданных параметрах невозможно расчитать свойства газа");
  EXPECT_EQ(mr113Message(3), "Допустимый диапазон температуры от минус 10 до 227 гр.С");
  EXPECT_EQ(mr113Message(4), "Сумма компонентов не равна 100%");
  EXPECT_EQ(mr113Message(5), "Число компонентов смеси должно быть не менее 3");
  EXPECT_EQ(mr113Message(0), "");
  EXPECT_EQ(mr113Message(kMr113Stopped), "");
}

// Humidity: grams of water per m³ of dry gas at 293.15 K, 101.325 kPa. Values of the independent
// implementation for this reading (6 significant digits).
TEST(Mr113, Humidity) {
  EXPECT_EQ(mr113WaterFraction(0), 0);
  EXPECT_NEAR(mr113WaterFraction(1000), 1000 / (1000 + 748.916), 1e-6);
  struct Case {
    double f, T, p, xw, Z, rho, rhoc, K;
  };
  for (const Case c : {Case{5, 303.15, 0.5, 0.006632, 0.988213, 3.94584, 0.81935, 0.990868},
                       Case{300, 373.15, 0.2, 0.286010, 0.995738, 1.24267, 0.80192, 1.000678}}) {
    const Mr113Result r = mr113Properties(leanGas(c.T, c.p, c.f));
    ASSERT_EQ(r.code, 0);
    EXPECT_NEAR(r.waterFraction, c.xw, 1e-6);
    EXPECT_NEAR(r.Z, c.Z, 1e-6);
    EXPECT_LE(rel(r.rho, c.rho), 1e-5);
    EXPECT_LE(rel(r.rhoc, c.rhoc), 1e-5);
    EXPECT_NEAR(r.K, c.K, 1e-6);
  }
}

// The remainder is spread over the named rows in proportion: moving part of every row into the
// remainder changes nothing.
TEST(Mr113, RemainderIsSpreadInProportion) {
  const Mr113Inputs plain = leanGas(293.15, 5, 20);
  Mr113Inputs withRemainder = plain;
  for (int i = 0; i < kMr113NamedRows; ++i) withRemainder.x[static_cast<std::size_t>(i)] *= 1 - 0.01 / 100;
  withRemainder.x[kMr113Remainder] = 0.01;
  const Mr113Result a = mr113Properties(plain), b = mr113Properties(withRemainder);
  ASSERT_EQ(a.code, 0);
  ASSERT_EQ(b.code, 0);
  EXPECT_LE(rel(b.Z, a.Z), 1e-13);
  EXPECT_LE(rel(b.Zc, a.Zc), 1e-13);
  EXPECT_LE(rel(b.rho, a.rho), 1e-13);
  EXPECT_LE(rel(b.rhoc, a.rhoc), 1e-13);
}

// θT and θp are pure signed sensitivities of K; the density coefficients are those of ρ = p·M/(Z·R·T),
// so with the 1.01 steps both are tied by ρ'/ρ = 1.01·Z/Z' (pressure) and Z/(1.01·Z') (temperature).
TEST(Mr113, TemperatureAndPressureCoefficients) {
  for (const Mr113Inputs& in : {leanGas(293.15, 5), leanGas(263.15, 15, 10), leanGas(450, 1)}) {
    const Mr113Result r = mr113(in);
    ASSERT_EQ(r.code, 0);
    const double zRatioT = 1 + 0.01 * r.record.thetaT;  // Z(1.01 T)/Z
    const double zRatioP = 1 + 0.01 * r.record.thetaP;  // Z(1.01 p)/Z
    EXPECT_NEAR(r.thetaTRho, (1 / (1.01 * zRatioT) - 1) / 0.01, 1e-9);
    EXPECT_NEAR(r.thetaPRho, (1.01 / zRatioP - 1) / 0.01, 1e-9);
  }
  // Below the Boyle temperature Z rises with T and falls with p.
  const Mr113Result r = mr113(leanGas(293.15, 5));
  EXPECT_GT(r.record.thetaT, 0);
  EXPECT_LT(r.record.thetaP, 0);
  EXPECT_LT(r.record.thetaT, 1);
  EXPECT_GT(r.record.thetaP, -1);
}

// Composition coefficients: only rows above 1e-5 %, none for the remainder; a row near 100 % steps
// downwards; the humidity has its own pair of coefficients.
TEST(Mr113, CompositionCoefficients) {
  Mr113Inputs in = leanGas(293.15, 5, 10);
  in.x[kMr113Oxygen] = 0;
  in.x[kMr113Octane] = 0.00001;  // not above 1e-5 %
  in.x[kMr113Methane] = 85 + 0.05 + 0.05 - 0.00001 - 0.01;
  in.x[kMr113Remainder] = 0.01;
  const Mr113Result r = mr113(in);
  ASSERT_EQ(r.code, 0);
  for (int i = 0; i < kMr113Rows; ++i) {
    const auto k = static_cast<std::size_t>(i);
    SCOPED_TRACE(kMr113Genitive[k]);
    if (i == kMr113Oxygen || i == kMr113Octane || i == kMr113Remainder) {
      EXPECT_EQ(r.record.theta[k], 0);
      EXPECT_EQ(r.thetaRho[k], 0);
    } else {
      EXPECT_GT(r.record.theta[k], 0);
      EXPECT_GT(r.thetaRho[k], 0);
      EXPECT_TRUE(std::isfinite(r.record.theta[k]));
    }
  }
  EXPECT_GT(r.thetaHumidity, 0);
  EXPECT_GT(r.thetaHumidityRho, 0);

  Mr113Inputs nearlyPure = leanGas(293.15, 5);
  nearlyPure.x = {99.5, 0.3, 0, 0, 0, 0, 0, 0, 0, 0, 0.2, 0, 0, 0, 0};
  const Mr113Result pure = mr113(nearlyPure);
  ASSERT_EQ(pure.code, 0);
  EXPECT_GT(pure.record.theta[kMr113Methane], 0);
  EXPECT_TRUE(std::isfinite(pure.record.theta[kMr113Methane]));
}

// δρ and the control-point value combine the coefficients with the uncertainties as stated.
TEST(Mr113, DensityErrorAndControlPointValue) {
  Mr113Inputs in = leanGas(293.15, 5, 10);
  const Mr113Result none = mr113(in);
  ASSERT_EQ(none.code, 0);
  const double methodOnly = std::hypot(kMr113MethodErrorZc, kMr113MethodErrorZ);
  EXPECT_DOUBLE_EQ(none.dRho, methodOnly);
  EXPECT_DOUBLE_EQ(none.controlPointError, methodOnly);
  EXPECT_EQ(none.dRhoc, kMr113MethodErrorZc);
  EXPECT_EQ(none.record.methodErrorZc, 0.2);

  in.dT = 0.3;
  in.dp = 0.5;
  in.dx[kMr113Methane] = 0.1;
  in.dx[kMr113Nitrogen] = 2;
  in.dHumidity = 5;
  const Mr113Result r = mr113(in);
  ASSERT_EQ(r.code, 0);
  const auto sq = [](double v) { return v * v; };
  EXPECT_NEAR(r.dRho,
              std::sqrt(sq(r.thetaTRho * 0.3) + sq(r.thetaPRho * 0.5) + sq(methodOnly) +
                        sq(r.thetaRho[kMr113Methane] * 0.1) + sq(r.thetaRho[kMr113Nitrogen] * 2) +
                        sq(r.thetaHumidityRho * 5)),
              1e-12);
  EXPECT_NEAR(r.controlPointError,
              std::sqrt(sq((1 + r.record.thetaT) * 0.3) + sq((1 - r.record.thetaP) * 0.5) + sq(methodOnly) +
                        sq(r.record.theta[kMr113Methane] * 0.1) + sq(r.record.theta[kMr113Nitrogen] * 2) +
                        sq(r.thetaHumidity * 5)),
              1e-12);
}

// The stop callback is asked before every further evaluation and ends the method at once.
TEST(Mr113, StopsWhenAsked) {
  const Mr113Inputs in = leanGas(293.15, 5, 10);
  int asked = 0;
  const Mr113Result full = mr113(in, [&] {
    ++asked;
    return false;
  });
  ASSERT_EQ(full.code, 0);
  EXPECT_EQ(asked, 2 + 14 + 1);  // T, p, 14 present rows, humidity
  for (int stopAt : {1, 2, 5, 17}) {
    int n = 0;
    const Mr113Result r = mr113(in, [&] { return ++n == stopAt; });
    EXPECT_EQ(r.code, kMr113Stopped) << stopAt;
    EXPECT_EQ(n, stopAt);
  }
}

namespace {

int ideal_calls = 0;

// An ideal gas in place of the equation: shows that the method runs on any equation given to it.
Mr113State idealGas(const Mr113Grid&, double, double T, double p) {
  ++ideal_calls;
  Mr113State s;
  s.code = kMr113Ok;
  s.Z = 1;
  s.molarMass = 16;
  s.rho = p * 1e6 * 16e-3 / (8.314472 * T);
  return s;
}

// Fails everywhere except at the two states of the plain properties.
Mr113State failsWhenPerturbed(const Mr113Grid& x, double humidity, double T, double p) {
  if (T != 293.15 && T != kMr113StandardT) return {};
  if (p != 5 && p != kMr113StandardP) return {};
  return mr113Gerg2008State(x, humidity, T, p);
}

}  // namespace

TEST(Mr113, EquationIsReplaceable) {
  ideal_calls = 0;
  const Mr113Result r = mr113(leanGas(293.15, 5), {}, idealGas);
  ASSERT_EQ(r.code, 0);
  EXPECT_EQ(r.K, 1);
  EXPECT_EQ(r.record.thetaT, 0);
  EXPECT_EQ(r.record.thetaP, 0);
  EXPECT_NEAR(r.thetaPRho, 1, 1e-12);
  EXPECT_NEAR(r.thetaTRho, (1 / 1.01 - 1) / 0.01, 1e-12);
  EXPECT_EQ(ideal_calls, 2 + 2 + 2 * 14);

  EXPECT_EQ(mr113Properties(leanGas(293.15, 5), failsWhenPerturbed).code, 0);
  EXPECT_EQ(mr113(leanGas(293.15, 5), {}, failsWhenPerturbed).code, kMr113NotComputable);
}

// The method as callers that name it by key see it.
TEST(Mr113, ByKey) {
  MethodInputs in;
  in.T = 293.15;
  in.p = 5;
  const Mr113Inputs lean = leanGas(293.15, 5);
  for (int i = 0; i < kMr113Rows; ++i)
    in.x.emplace_back(std::string(kMr113Keys[static_cast<std::size_t>(i)]), lean.x[static_cast<std::size_t>(i)]);
  const Properties p = computeByKey("mr113", in);
  ASSERT_EQ(p.code, 0) << p.message;
  const Mr113Result r = mr113Properties(lean);
  EXPECT_EQ(*p.Z, r.Z);
  EXPECT_EQ(*p.Zc, r.Zc);
  EXPECT_EQ(*p.K, r.K);
  EXPECT_EQ(*p.rho, r.rho);
  EXPECT_EQ(*p.rhoc, r.rhoc);
  EXPECT_FALSE(p.kappa);
  EXPECT_FALSE(p.mu);
  EXPECT_FALSE(p.w);

  MethodInputs cold = in;
  cold.T = 262;
  const Properties failed = computeByKey("mr113", cold);
  EXPECT_EQ(failed.code, kMr113TemperatureOutOfRange);
  EXPECT_EQ(failed.message, mr113Message(kMr113TemperatureOutOfRange));

  MethodInputs unknown = in;
  unknown.x.emplace_back("h2o", 0.1);
  const Properties refused = computeByKey("mr113", unknown);
  EXPECT_EQ(refused.code, -1);
  EXPECT_NE(refused.message.find("h2o"), std::string::npos);
  EXPECT_NE(refused.message.find("влажност"), std::string::npos);

  MethodInputs twice = in;
  twice.x.emplace_back("c1", 0);
  EXPECT_EQ(computeByKey("mr113", twice).code, -1);
}

// Every text that names the method says that GERG-2008 stands in for MR 113-03.
TEST(Mr113, TextsNameTheSubstitution) {
  for (std::string_view text : {kMr113MediumNote, kMr113MethodTitle, kMr113FailureText}) {
    EXPECT_NE(text.find("GERG-2008"), std::string_view::npos) << text;
    EXPECT_NE(text.find("МР 113-03"), std::string_view::npos) << text;
  }
}
