// GOST 30319.2-2015 (modified GERG-91): reference values, worked intermediate values, the
// influence coefficients and every failure code.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "gas/gost30319_2.h"
#include "gas/properties.h"

namespace tarikon::gas {
namespace {

double num(const std::string& s) {
  double v = 0;
  const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  EXPECT_TRUE(ec == std::errc() && ptr == s.data() + s.size()) << "not a number: " << s;
  return v;
}

struct RefRow {
  double rhoc, xN2, xCO2, T, p, Z, Zc, K;
  std::string note;
};

std::vector<RefRow> readReference() {
  std::ifstream f(std::string(TARIKON_DATA_DIR) + "/gost30319_2/reference_values.csv");
  EXPECT_TRUE(f.good());
  std::vector<RefRow> rows;
  std::string line;
  std::getline(f, line);  // header
  while (std::getline(f, line)) {
    if (line.empty()) continue;
    std::vector<std::string> c;
    std::stringstream ss(line);
    std::string cell;
    while (std::getline(ss, cell, ',')) c.push_back(cell);
    if (c.size() < 12) {
      ADD_FAILURE() << "short row: " << line;
      continue;
    }
    rows.push_back({num(c[0]), num(c[1]), num(c[2]), num(c[3]), num(c[4]), num(c[5]), num(c[6]),
                    num(c[7]), c[11]});
  }
  return rows;
}

Gost30319_2Inputs state(double rhoc, double xN2, double xCO2, double T, double p) {
  Gost30319_2Inputs in;
  in.rhoc = rhoc;
  in.xN2 = xN2;
  in.xCO2 = xCO2;
  in.T = T;
  in.p = p;
  return in;
}

// Z from the equation of state by successive substitution from the ideal gas, then Newton:
// an independent check of the closed-form root (converges to the gas root where it exists).
double iterateZ(const Gerg91Terms& t) {
  const double rhoId = t.b / 3.0;  // ideal-gas molar density, kmol/m³
  double Z = 1.0;
  for (int i = 0; i < 200; ++i) {
    const double r = rhoId / Z;
    Z = 1.0 + t.Bm * r + t.Cm * r * r;
  }
  for (int i = 0; i < 20; ++i) {  // g(Z) = Z³ − Z² − Bm·ρid·Z − Cm·ρid²
    const double g = Z * Z * Z - Z * Z - t.Bm * rhoId * Z - t.Cm * rhoId * rhoId;
    const double dg = 3 * Z * Z - 2 * Z - t.Bm * rhoId;
    Z -= g / dg;
  }
  return Z;
}

TEST(Gost30319_2, ReferenceValues) {
  const std::vector<RefRow> rows = readReference();
  ASSERT_EQ(rows.size(), 9u);
  for (const RefRow& row : rows) {
    SCOPED_TRACE(row.note);
    const Gost30319_2Inputs in = state(row.rhoc, row.xN2, row.xCO2, row.T, row.p);
    const Gost30319_2Result core = gost30319_2Core(in);
    ASSERT_EQ(core.code, kG302Ok);
    // The file gives 7 decimals: half a unit of the last digit is below 1e-7 relative.
    EXPECT_NEAR(core.Z, row.Z, 1e-7 * row.Z);
    EXPECT_NEAR(core.Zc, row.Zc, 1e-7 * row.Zc);
    EXPECT_NEAR(core.K, row.K, 1e-7 * row.K);

    const Gerg91Terms t = gerg91Terms(row.rhoc, std::max(row.xN2, 1e-10), std::max(row.xCO2, 1e-10),
                                      row.T, row.p);
    EXPECT_EQ(t.threeRoots, row.note.find("D<0") != std::string::npos);
    EXPECT_NEAR(t.Z, iterateZ(t), 1e-10);

    // ρ = M·p/(Z·R·T) with the molar mass 24.05525·Zc·ρc of the standard.
    EXPECT_NEAR(core.rho, 1000 * 24.05525 * row.rhoc * row.Zc * row.p / (8.31451 * row.T * row.Z),
                2e-7 * core.rho);

    // The full method works at every row, the range edges included.
    const Gost30319_2Result full = gost30319_2Method(in);
    ASSERT_EQ(full.code, kG302Ok);
    EXPECT_EQ(full.Z, core.Z);
    EXPECT_EQ(full.K, core.K);
  }
}

TEST(Gost30319_2, WorkedIntermediateValues) {
  const Gerg91Terms t = gerg91Terms(0.6799, 0.008858, 0.000668, 270.0, 2.001);
  struct Item {
    const char* name;
    double got, expected;
  };
  const Item items[] = {
      {"Zc", t.Zc, 0.9980829503},     {"Me", t.Me, 16.20059542},     {"H", t.H, 897.82807},
      {"B*", t.Bstar, 0.766875},      {"C*", t.Cstar, 0.92},         {"B1", t.B1, -0.05610046385},
      {"B2", t.B2, -0.011035455},     {"B3", t.B3, -0.15476753},     {"B23", t.B23, -0.053546541},
      {"C1", t.C1, 0.002771258281},   {"C2", t.C2, 0.0015386823},    {"C3", t.C3, 0.0053691113},
      {"C223", t.C223, 0.00211397901}, {"C233", t.C233, 0.00339078238}, {"Bm", t.Bm, -0.05559666264},
      {"Cm", t.Cm, 0.002754210189},   {"b", t.b, 2.674043338},       {"B0", t.B0, -0.1486678853},
      {"C0", t.C0, 0.01969400136},    {"A1", t.A1, 0.8513321147},    {"A0", t.A0, 0.806539174},
      {"D", t.D, 0.03348855332},      {"A2", t.A2, 0.8543218838},    {"Z", t.Z, 0.9502741007},
      {"K", t.Z / t.Zc, 0.9520993224},
  };
  for (const Item& i : items) {
    // The values carry 8 to 10 significant digits.
    EXPECT_NEAR(i.got, i.expected, 6e-9 * std::abs(i.expected)) << i.name;
  }
  EXPECT_FALSE(t.threeRoots);
}

TEST(Gost30319_2, AgreesWithTheNX19WorkedExampleOfTheStandard) {
  // GOST 30319.2-96, Appendix G (NX19 mod): K = 0.9520, 0.9473, 0.9844. GERG-91 mod gives
  // 0.9521, 0.9474, 0.9845 for the same gas and conditions.
  const struct {
    double T, p, K;
  } rows[] = {{270, 2.001, 0.9521}, {280, 2.494, 0.9474}, {290, 0.900, 0.9845}};
  for (const auto& r : rows) {
    const Gost30319_2Result g = gost30319_2Core(state(0.6799, 0.008858, 0.000668, r.T, r.p));
    ASSERT_EQ(g.code, kG302Ok);
    EXPECT_NEAR(g.K, r.K, 5e-5) << r.T;
  }
}

TEST(Gost30319_2, ThreeRealRootsGiveTheGasRoot) {
  // Heavy gas at low temperature: D < 0 from 0.1 MPa on. The largest root is the gas root that
  // an iteration from the ideal gas finds; (1 + 2·√A1)/3, the modulus shortcut, is wrong.
  for (const double p : {0.1, 1.0, 2.0, 3.5}) {
    const Gerg91Terms t = gerg91Terms(1.05, 1e-10, 1e-10, 250.0, p);
    SCOPED_TRACE(p);
    EXPECT_TRUE(t.threeRoots);
    EXPECT_NEAR(t.Z, iterateZ(t), 1e-10);
    // The residual of the cubic w³ − 3·A1·w − 2·A0 in w = 3Z − 1 vanishes.
    const double w = 3 * t.Z - 1;
    EXPECT_NEAR(w * w * w - 3 * t.A1 * w - 2 * t.A0, 0.0, 1e-12);
  }
  const Gost30319_2Result g = gost30319_2Core(state(0.97, 0, 0, 250.0, 4.0));
  ASSERT_EQ(g.code, kG302Ok);
  EXPECT_TRUE(gerg91Terms(0.97, 1e-10, 1e-10, 250.0, 4.0).threeRoots);
  EXPECT_NEAR(g.Z, iterateZ(gerg91Terms(0.97, 1e-10, 1e-10, 250.0, 4.0)), 1e-10);
}

TEST(Gost30319_2, AuxiliaryPropertiesAndInfluenceCoefficients) {
  // Hand evaluation of the formulas at the gas of the worked example, by a separate script.
  Gost30319_2Inputs in = state(0.6799, 0.008858, 0.000668, 270.0, 2.001);
  in.dT = 0.1;
  in.dp = 0.2;
  in.dxN2 = 3.0;
  in.dxCO2 = 5.0;
  in.drhoc = 0.5;
  const Gost30319_2Result core = gost30319_2Core(in);
  ASSERT_EQ(core.code, kG302Ok);
  EXPECT_NEAR(core.rho, 15.3115559039, 1e-9);
  EXPECT_NEAR(core.kappa, 1.31791093935, 1e-10);
  ASSERT_TRUE(core.mu.has_value());
  EXPECT_NEAR(*core.mu, 10.4017596049, 1e-9);
  EXPECT_NEAR(core.dkappa, 2.50004887031, 1e-9);
  EXPECT_EQ(core.kappaMethodError, 2.5);
  EXPECT_EQ(core.coef.thetaT, 0.0);

  const Gost30319_2Result m = gost30319_2Method(in);
  ASSERT_EQ(m.code, kG302Ok);
  EXPECT_NEAR(m.coef.thetaT, 0.1798754766, 1e-8);
  EXPECT_NEAR(m.coef.thetaP, -0.0523847142, 1e-8);
  EXPECT_NEAR(m.coef.thetaCO2, 0.0001083973731, 1e-9);
  EXPECT_NEAR(m.coef.thetaN2, 0.001302865468, 1e-9);
  EXPECT_NEAR(m.coef.thetaRhoc, -0.1236114239, 1e-8);
  // δρ propagates the pressure error with 1 − θp (ρ is proportional to p / Z).
  EXPECT_NEAR(m.drho, 0.2723180526, 1e-8);
  EXPECT_NEAR(m.dkappa, 2.511172226, 1e-8);
  EXPECT_EQ(m.sigmaCO2, 0.0);  // κ does not depend on carbon dioxide
  EXPECT_EQ(m.coef.errZc, 0.11);
  EXPECT_EQ(m.coef.errZ, 0.11);

  // κ method error 4.9 % at T ≤ 260 K and p > 6 MPa.
  EXPECT_EQ(gost30319_2Core(state(0.70, 0, 0, 260.0, 6.01)).kappaMethodError, 4.9);
  EXPECT_EQ(gost30319_2Core(state(0.70, 0, 0, 260.0, 6.0)).kappaMethodError, 2.5);
  EXPECT_EQ(gost30319_2Core(state(0.70, 0, 0, 260.01, 7.0)).kappaMethodError, 2.5);
}

TEST(Gost30319_2, MethodErrorTable) {
  const struct {
    double rhoc, p, errZc, errZ;
  } rows[] = {
      {0.66, 3.0, 0.11, 0.11},   {0.70, 3.0, 0.11, 0.11},   {0.70, 3.0001, 0.11, 0.16},
      {0.7001, 3.0, 0.13, 0.13}, {0.75, 3.0, 0.13, 0.13},   {0.75, 3.0001, 0.13, 0.17},
      {0.7501, 3.0, 0.12, 0.12}, {1.05, 3.0001, 0.12, 0.16},
  };
  for (const auto& r : rows) {
    const Gost30319_2Result g = gost30319_2Core(state(r.rhoc, 0.0, 0.0, 300.0, r.p));
    ASSERT_EQ(g.code, kG302Ok);
    EXPECT_EQ(g.coef.errZc, r.errZc) << r.rhoc << " " << r.p;
    EXPECT_EQ(g.coef.errZ, r.errZ) << r.rhoc << " " << r.p;
  }
}

// θX by one core call at the stepped value, as the method defines it.
double thetaAt(Gost30319_2Inputs in, double Gost30319_2Inputs::*field, double stepped) {
  const double K = gost30319_2Core(in).K;
  const double X = in.*field;
  in.*field = stepped;
  const Gost30319_2Result s = gost30319_2Core(in);
  EXPECT_EQ(s.code, kG302Ok);
  return X * (K - s.K) / (X - stepped) / K;
}

TEST(Gost30319_2, PressureStepRule) {
  const struct {
    double p, stepped;
  } rows[] = {{7.5, 7.48}, {7.45, 7.5}, {7.4, 1.01 * 7.4}, {3.0, 1.01 * 3.0}};
  for (const auto& r : rows) {
    const Gost30319_2Inputs in = state(0.72, 0.02, 0.01, 280.0, r.p);
    const Gost30319_2Result m = gost30319_2Method(in);
    ASSERT_EQ(m.code, kG302Ok) << r.p;
    EXPECT_DOUBLE_EQ(m.coef.thetaP, thetaAt(in, &Gost30319_2Inputs::p, r.stepped)) << r.p;
  }
}

TEST(Gost30319_2, ZeroNitrogenIsTakenAs1e10) {
  const Gost30319_2Inputs in = state(0.70, 0.0, 0.0, 280.0, 3.0);
  const Gost30319_2Result m = gost30319_2Method(in);
  ASSERT_EQ(m.code, kG302Ok);
  // A step of 1e-12 from 1e-10.
  const Gost30319_2Inputs floor = state(0.70, 1e-10, 1e-10, 280.0, 3.0);
  EXPECT_EQ(m.coef.thetaN2, thetaAt(floor, &Gost30319_2Inputs::xN2, 1.01 * 1e-10));
  EXPECT_EQ(m.coef.thetaCO2, thetaAt(floor, &Gost30319_2Inputs::xCO2, 1.01 * 1e-10));
  EXPECT_LT(std::abs(m.coef.thetaN2), 1e-8);
  EXPECT_EQ(m.Z, gost30319_2Core(floor).Z);
  // Negative fractions are raised the same way.
  EXPECT_EQ(gost30319_2Method(state(0.70, -0.01, -1.0, 280.0, 3.0)).Z, m.Z);
}

TEST(Gost30319_2, UpperRangeLimitsStepBack) {
  // +1 % from an upper limit would leave the range; the step goes back 1 % instead, so that a
  // valid input is computed rather than reported as out of range.
  const Gost30319_2Inputs in = state(1.05, 0.20, 0.0, 350.0, 5.0);
  const Gost30319_2Result m = gost30319_2Method(in);
  ASSERT_EQ(m.code, kG302Ok);
  EXPECT_DOUBLE_EQ(m.coef.thetaT, thetaAt(in, &Gost30319_2Inputs::T, 0.99 * 350.0));
  EXPECT_DOUBLE_EQ(m.coef.thetaRhoc, thetaAt(in, &Gost30319_2Inputs::rhoc, 1.05 * 0.99));
  EXPECT_DOUBLE_EQ(m.coef.thetaN2, thetaAt(in, &Gost30319_2Inputs::xN2, 0.99 * 0.20));
  const Gost30319_2Inputs co2 = state(0.90, 0.0, 0.20, 300.0, 7.5);
  const Gost30319_2Result m2 = gost30319_2Method(co2);
  ASSERT_EQ(m2.code, kG302Ok);
  EXPECT_DOUBLE_EQ(m2.coef.thetaCO2, thetaAt(co2, &Gost30319_2Inputs::xCO2, 0.99 * 0.20));
}

TEST(Gost30319_2, FailureCodesAndTexts) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    Gost30319_2Inputs in;
    int code;
    const char* text;
  } rows[] = {
      {state(0.70, 0.21, 0.0, 280, 3), 1, "Допустипый диапазон молярной доли азота от 0 до 20 %."},
      {state(0.70, nan, 0.0, 280, 3), 1, "Допустипый диапазон молярной доли азота от 0 до 20 %."},
      {state(0.70, 0.0, 0.2001, 280, 3), 2,
       "Допустипый диапазон молярной доли диоксида углерода от 0 до 20 %."},
      {state(0.70, 0.3, 0.3, 280, 3), 1, "Допустипый диапазон молярной доли азота от 0 до 20 %."},
      {state(0.659, 0.3, 0.0, 280, 3), 3,
       "Допустипый диапазон плотности при стандартных условиях от 0,66 до 1,05 кг/м3."},
      {state(1.0501, 0.0, 0.0, 280, 3), 3,
       "Допустипый диапазон плотности при стандартных условиях от 0,66 до 1,05 кг/м3."},
      {state(nan, 0.0, 0.0, 280, 3), 3,
       "Допустипый диапазон плотности при стандартных условиях от 0,66 до 1,05 кг/м3."},
      {state(0.5, 0.0, 0.0, 230, 3), 4, "Допустимый диапазон температур от 250 до 350 К."},
      {state(0.70, 0.0, 0.0, 350.01, 3), 4, "Допустимый диапазон температур от 250 до 350 К."},
      {state(0.70, 0.0, 0.0, 230, 0.05), 5, "Допустимый диапазон давления от 0,1 до 7,5 МПа."},
      {state(0.70, 0.0, 0.0, 280, 7.5001), 5, "Допустимый диапазон давления от 0,1 до 7,5 МПа."},
      {state(0.70, 0.0, 0.0, 280, inf), 5, "Допустимый диапазон давления от 0,1 до 7,5 МПа."},
      {state(0.70, 0.0, 0.0, 280, nan), 5, "Допустимый диапазон давления от 0,1 до 7,5 МПа."},
      // The gas root has vanished: the cubic's only root is liquid-like (Z = 0.143).
      {state(1.00, 0.0, 0.0, 250, 4.5), 6,
       "При заданных давлении и температуре газ такой плотности и состава не находится в газовом "
       "состоянии (двухфазная или жидкоподобная область)."},
      // Above the fold the single root runs into the dense region (Z = 0.29).
      {state(0.91, 0.0, 0.0, 250, 7.0), 6, nullptr},
      // ρc = 0.66 with 20 % nitrogen: the hydrocarbon part would have M = 12.8 kg/kmol.
      {state(0.66, 0.20, 0.0, 280, 3), 7,
       "Плотность при стандартных условиях не согласуется с молярными долями азота и диоксида "
       "углерода (углеводородная часть газа легче метана)."},
      // Here B1 > 0 and the square root of B1·B3 has no real value.
      {state(0.66, 0.05, 0.20, 300, 3), 7, nullptr},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << r.in.rhoc << " " << r.in.xN2 << " " << r.in.xCO2 << " "
                                    << r.in.T << " " << r.in.p);
    EXPECT_EQ(gost30319_2Core(r.in).code, r.code);
    const Gost30319_2Result m = gost30319_2Method(r.in);
    EXPECT_EQ(m.code, r.code);
    if (r.text) {
      EXPECT_EQ(gost30319_2Message(m.code), r.text);
    }
    EXPECT_FALSE(gost30319_2Message(m.code).empty());
  }
  EXPECT_TRUE(gost30319_2Message(0).empty());
  EXPECT_TRUE(gost30319_2Message(99).empty());
}

TEST(Gost30319_2, SweepOfTheRange) {
  // Every state of the range either fails with 6 or 7 or gives the gas root of the equation,
  // finite by-products and a working method with influence coefficients.
  int ok = 0, noGas = 0, inconsistent = 0;
  for (double rhoc = 0.66; rhoc <= 1.0501; rhoc += 0.035)
    for (const double xN2 : {0.0, 0.05, 0.2})
      for (const double xCO2 : {0.0, 0.1, 0.2})
        for (double T = 250; T <= 350; T += 12.5)
          for (const double p : {0.1, 0.5, 1.5, 3.0, 4.5, 6.0, 7.5}) {
            const Gost30319_2Inputs in = state(rhoc, xN2, xCO2, T, p);
            const Gost30319_2Result g = gost30319_2Core(in);
            if (g.code == kG302NoGasRoot) {
              ++noGas;
              continue;
            }
            if (g.code == kG302Inconsistent) {
              ++inconsistent;
              EXPECT_LT(gerg91Terms(rhoc, std::max(xN2, 1e-10), std::max(xCO2, 1e-10), T, p).Me, 15.8);
              continue;
            }
            ASSERT_EQ(g.code, kG302Ok);
            ++ok;
            SCOPED_TRACE(testing::Message() << rhoc << " " << xN2 << " " << xCO2 << " " << T << " " << p);
            const Gerg91Terms t = gerg91Terms(rhoc, std::max(xN2, 1e-10), std::max(xCO2, 1e-10), T, p);
            EXPECT_NEAR(g.Z, iterateZ(t), 1e-9);
            EXPECT_GE(g.Z, 0.5);
            EXPECT_TRUE(std::isfinite(g.rho) && g.rho > 0);
            EXPECT_TRUE(std::isfinite(g.kappa) && g.kappa > 1);
            if (g.mu) {
              EXPECT_GT(*g.mu, 0);
            }
            const Gost30319_2Result m = gost30319_2Method(in);
            if (m.code == kG302Ok) {
              EXPECT_TRUE(std::isfinite(m.drho) && std::isfinite(m.dkappa));
            } else {
              EXPECT_TRUE(m.code == kG302NoGasRoot || m.code == kG302Inconsistent) << m.code;
            }
          }
  EXPECT_GT(ok, 0);
  EXPECT_GT(noGas, 0);
  EXPECT_GT(inconsistent, 0);
}

TEST(Gost30319_2, GasRootNearItsEnd) {
  // ρc = 1.00 at 250 K: the gas root still exists at 4.0 MPa (Z = 0.523, three real roots) and
  // is gone by 4.5 MPa. Near the line the state itself is computed, but the 1 % steps of the
  // influence coefficients cross it, so the method with influence coefficients fails.
  const Gost30319_2Result at4 = gost30319_2Core(state(1.00, 0, 0, 250, 4.0));
  ASSERT_EQ(at4.code, kG302Ok);
  EXPECT_NEAR(at4.Z, 0.523, 5e-4);
  EXPECT_EQ(gost30319_2Core(state(1.00, 0, 0, 250, 4.02)).code, kG302Ok);
  EXPECT_EQ(gost30319_2Method(state(1.00, 0, 0, 250, 4.02)).code, kG302NoGasRoot);
}

TEST(Gost30319_2, ViscosityBelowThePseudoCriticalTemperature) {
  // ρc = 1.05 without inerts: Tpc = 250.49 K. At 250 K the pressure correction would make the
  // viscosity negative (−18.8 µPa·s at 2 MPa); it is left out, the rest is computed.
  const Gost30319_2Result g = gost30319_2Method(state(1.05, 0, 0, 250.0, 2.0));
  ASSERT_EQ(g.code, kG302Ok);
  EXPECT_FALSE(g.mu.has_value());
  EXPECT_GT(g.kappa, 1.0);
  EXPECT_TRUE(gost30319_2Method(state(1.05, 0, 0, 251.0, 2.0)).mu.has_value());
  EXPECT_FALSE(gost30319_2Viscosity(250.0, 2.0, 0.0, 0.0, 1.05).has_value());
}

TEST(Gost30319_2, KeyedAdapterTakesMolePercent) {
  MethodInputs in;
  in.T = 270.0;
  in.p = 2.001;
  in.rhoc = 0.6799;
  in.n2 = 0.8858;
  in.co2 = 0.0668;
  const Properties p = computeByKey("gost30319.2", in);
  ASSERT_EQ(p.code, 0);
  EXPECT_TRUE(p.message.empty());
  EXPECT_NEAR(*p.Z, 0.9502741007, 1e-9);
  EXPECT_NEAR(*p.K, 0.9520993224, 1e-9);
  EXPECT_EQ(*p.rhoc, 0.6799);
  EXPECT_NEAR(*p.rho, 15.3115559039, 1e-9);
  EXPECT_NEAR(*p.mu, 10.4017596049, 1e-9);
  EXPECT_NEAR(*p.w, 18.591 * std::sqrt(*p.K * *p.kappa * 270.0 / 0.6799), 1e-12);

  in.T = 230.0;
  const Properties bad = computeByKey("gost30319.2", in);
  EXPECT_EQ(bad.code, 4);
  EXPECT_EQ(bad.message, "Допустимый диапазон температур от 250 до 350 К.");
  EXPECT_FALSE(bad.Z.has_value());
}

}  // namespace
}  // namespace tarikon::gas
