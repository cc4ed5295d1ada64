// GOST R 8.662-2009 and the 58-term equation with the AGA8-92DC tables: transcription of the
// tables, the published NIST check values, the method's checks, codes, coefficients and the
// stop test.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "aga8_reference.h"
#include "gas/aga8_core.h"
#include "gas/gost8662.h"
#include "gas/properties.h"

namespace {

using namespace tarikon::gas;
namespace ref = tarikon::test::aga8ref;

nlohmann::json detailJson() {
  std::ifstream in(std::string(TARIKON_DATA_DIR) + "/aga8/aga8_detail.json");
  return nlohmann::json::parse(in);
}

int componentByName(const std::string& name) {
  for (int c = 0; c < aga8::kComponentCount; ++c)
    if (aga8::kComponentIds[c] == name) return c;
  ADD_FAILURE() << "unknown component " << name;
  return 0;
}

// Every transcribed number equals the one in the data file, each component found by name.
TEST(Aga8Tables, EqualTheDataFile) {
  const nlohmann::json j = detailJson();
  EXPECT_EQ(aga8::kR, j["gas_constant"]["R"].get<double>());
  ASSERT_EQ(j["components"].size(), static_cast<std::size_t>(aga8::kComponentCount));
  for (const auto& c : j["components"]) {
    const auto& t = aga8::kDetailComponents[componentByName(c["id"])];
    SCOPED_TRACE(c["id"].get<std::string>());
    EXPECT_EQ(t.M, c["M"].get<double>());
    EXPECT_EQ(t.E, c["E"].get<double>());
    EXPECT_EQ(t.K, c["K"].get<double>());
    EXPECT_EQ(t.G, c["G"].get<double>());
    EXPECT_EQ(t.Q, c["Q"].get<double>());
    EXPECT_EQ(t.F, c["F"].get<double>());
    EXPECT_EQ(t.S, c["S"].get<double>());
    EXPECT_EQ(t.W, c["W"].get<double>());
  }
  ASSERT_EQ(j["binary"]["pairs"].size(), static_cast<std::size_t>(aga8::kBinaryCount));
  for (const auto& p : j["binary"]["pairs"]) {
    const int i = componentByName(p["i"]), k = componentByName(p["j"]);
    int found = 0;
    for (const auto& b : aga8::kDetailBinary) {
      if (!((b.i == i && b.j == k) || (b.i == k && b.j == i))) continue;
      ++found;
      EXPECT_EQ(b.E, p["E"].get<double>());
      EXPECT_EQ(b.U, p["U"].get<double>());
      EXPECT_EQ(b.K, p["K"].get<double>());
      EXPECT_EQ(b.G, p["G"].get<double>());
    }
    EXPECT_EQ(found, 1) << p["i"] << "-" << p["j"];
  }
  ASSERT_EQ(j["terms"].size(), static_cast<std::size_t>(aga8::kTermCount));
  for (const auto& t : j["terms"]) {
    const auto& r = aga8::kTerms[t["n"].get<int>() - 1];
    SCOPED_TRACE(t["n"].get<int>());
    EXPECT_EQ(r.a, t["a"].get<double>());
    EXPECT_EQ(r.b, t["b"].get<int>());
    EXPECT_EQ(r.c, t["c"].get<int>());
    EXPECT_EQ(r.k, t["k"].get<int>());
    EXPECT_EQ(r.u, t["u"].get<double>());
    EXPECT_EQ(r.g, t["g"].get<int>());
    EXPECT_EQ(r.q, t["q"].get<int>());
    EXPECT_EQ(r.f, t["f"].get<int>());
    EXPECT_EQ(r.s, t["s"].get<int>());
    EXPECT_EQ(r.w, t["w"].get<int>());
  }
  for (const auto& c : j["ideal_gas"]["components"]) {
    const auto& r = aga8::kIdealGas[componentByName(c["id"])];
    SCOPED_TRACE(c["id"].get<std::string>());
    EXPECT_EQ(r.B, c["B"].get<double>());
    EXPECT_EQ(r.C, c["C"].get<double>());
    EXPECT_EQ(r.D, c["D"].get<double>());
    EXPECT_EQ(r.E, c["E"].get<double>());
    EXPECT_EQ(r.F, c["F"].get<double>());
    EXPECT_EQ(r.G, c["G"].get<double>());
    EXPECT_EQ(r.H, c["H"].get<double>());
    EXPECT_EQ(r.I, c["I"].get<double>());
    EXPECT_EQ(r.J, c["J"].get<double>());
  }
  // The GOST tables differ only in hydrogen's F.
  for (int c = 0; c < aga8::kComponentCount; ++c) {
    const auto& a = aga8::kDetailParameters.components[c];
    const auto& g = aga8::kGost30319_3Parameters.components[c];
    EXPECT_EQ(g.F, c == aga8::kHydrogen ? 0.0 : a.F);
  }
}

// The NIST check values (C++ self-test, spreadsheet examples, Tables.xls, Rust tests) and the
// unmodified NIST code run on our grid, reproduced by the equation with the AGA8 tables.
TEST(Gost8662Equation, ReproducesNistValues) {
  const std::vector<ref::Row> rows = ref::readRows();
  int checked = 0;
  for (const ref::Row& row : rows) {
    const std::string origin = row.text("origin");
    if (origin != "nist-example" && origin != "nist-code-run") continue;
    SCOPED_TRACE(row.id());
    const aga8::Mixture mix = aga8::mixture(aga8::detailModel(), row.composition());
    const double T = *row.number("T_K");
    aga8::State s;
    if (auto D = row.number("D_input_mol_dm3")) {
      s = aga8::stateTD(mix, T, *D);
      EXPECT_NEAR(s.p, *row.number("p_MPa"), ref::tolerance(row, "p_MPa"));
    } else {
      const aga8::PTResult r = aga8::statePT(mix, T, *row.number("p_MPa"));
      ASSERT_EQ(r.status, aga8::SolveStatus::kOk);
      s = r.state;
    }
    const std::pair<const char*, double> values[] = {
        {"M_g_mol", mix.M},          {"Z", s.Z},
        {"molar_density_mol_dm3", s.rho}, {"mass_density_kg_m3", s.rhoMass},
        {"speed_of_sound_m_s", s.w}, {"kappa", s.kappa},
        {"cp_J_molK", s.cp},         {"cv_J_molK", s.cv},
    };
    for (const auto& [column, value] : values) {
      if (!row.number(column)) continue;
      EXPECT_NEAR(value, *row.number(column), ref::tolerance(row, column)) << column;
      ++checked;
    }
  }
  EXPECT_GT(checked, 0);
}

// A state without a gas root and an iteration limit that is too small are failures with codes.
TEST(Gost8662Equation, DensityFailuresAreReported) {
  aga8::Composition propane{};
  propane[aga8::kPropane] = 1;
  const aga8::Mixture liquid = aga8::mixture(aga8::detailModel(), propane);
  EXPECT_EQ(aga8::statePT(liquid, 250, 1.0).status, aga8::SolveStatus::kNoGasRoot);
  EXPECT_EQ(aga8::statePT(liquid, 250, 0.1).status, aga8::SolveStatus::kOk);

  fullcomp::Percent p{};
  p[aga8::kPropane] = 100;
  const Gost8662Core unchecked = gost8662Core(p, 250, 1.0, false);
  EXPECT_EQ(unchecked.code, fullcomp::kNoGasRoot);
  EXPECT_EQ(gost8662Message(unchecked.code),
            "Уравнение состояния не имеет решения для газовой фазы при заданных температуре и давлении");

  fullcomp::Percent methane{};
  methane[aga8::kMethane] = 100;
  const Gost8662Core limited = gost8662Core(methane, 300, 20, true, {.maxIterations = 1});
  EXPECT_EQ(limited.code, fullcomp::kNotConverged);
  EXPECT_EQ(gost8662Message(limited.code), "Расчет плотности газа не сошелся за допустимое число итераций");
  EXPECT_EQ(gost8662Core(methane, 300, 20, true).code, fullcomp::kOk);

  aga8::Composition none{};
  EXPECT_EQ(aga8::statePT(aga8::mixture(aga8::detailModel(), none), 300, 1).status,
            aga8::SolveStatus::kBadInput);
  const aga8::Mixture gas = aga8::mixture(aga8::detailModel(), propane);
  EXPECT_EQ(aga8::statePT(gas, NAN, 1).status, aga8::SolveStatus::kBadInput);
  EXPECT_EQ(aga8::statePT(gas, 300, -1).status, aga8::SolveStatus::kBadInput);
}

// Propane at 350 K and 5 MPa is a compressed liquid (its vapour pressure there is about 3 MPa):
// the isotherm of the equation rises from zero density, turns over below 5 MPa, falls through a
// loop and rises again through 5 MPa at a liquid density. Newton's method from the ideal-gas
// density jumps over the loop onto that root and meets no falling slope on its way, so only the
// gas-branch check stands between the liquid root and a result.
TEST(Gost8662Equation, LiquidRootBeyondTheLoopIsRejected) {
  aga8::Composition propane{};
  propane[aga8::kPropane] = 1;
  const aga8::Mixture mix = aga8::mixture(aga8::detailModel(), propane);
  const double T = 350, p = 5;
  auto at = [&](double rho) { return aga8::stateTD(mix, T, rho); };

  // The gas branch: from zero density while the slope stays positive; its highest pressure.
  double rho = 0, pMax = 0;
  for (; rho < 20; rho += 1e-3) {
    const aga8::State s = at(rho + 1e-3);
    if (!(1 + s.A.A1 > 0)) break;
    pMax = s.p;
  }
  ASSERT_LT(rho, 20) << "the isotherm has no loop";
  EXPECT_LT(pMax, 0.9 * p);  // no gas root anywhere near 5 MPa

  // The liquid root beyond the loop, where the isotherm rises again.
  double lo = rho, hi = 20;
  ASSERT_LT(at(lo).p, p);
  ASSERT_GT(at(hi).p, p);
  for (int i = 0; i < 200; ++i) {
    const double mid = 0.5 * (lo + hi);
    (at(mid).p < p ? lo : hi) = mid;
  }
  const aga8::State liquid = at(hi);
  EXPECT_GT(1 + liquid.A.A1, 0);
  EXPECT_GT(liquid.rhoMass, 400);
  EXPECT_LT(liquid.Z, 0.25);

  // Newton's method reaches that root, and the root is refused.
  const aga8::DensitySolution d = aga8::solveDensity(mix, T, p);
  EXPECT_EQ(d.status, aga8::SolveStatus::kNoGasRoot);
  EXPECT_NEAR(d.rho, liquid.rho, 1e-6 * liquid.rho);
  EXPECT_EQ(aga8::statePT(mix, T, p).status, aga8::SolveStatus::kNoGasRoot);
  EXPECT_EQ(aga8::zPT(mix, T, p).status, aga8::SolveStatus::kNoGasRoot);

  // The method's core gives the failure code, not a number.
  fullcomp::Percent percent{};
  percent[aga8::kPropane] = 100;
  const Gost8662Core core = gost8662Core(percent, T, p, false);
  EXPECT_EQ(core.code, fullcomp::kNoGasRoot);
  EXPECT_EQ(core.rho, 0);
  EXPECT_EQ(core.Z, 0);

  // Below the top of the gas branch the same isotherm gives its gas root.
  const aga8::PTResult gas = aga8::statePT(mix, T, 0.8 * pMax);
  ASSERT_EQ(gas.status, aga8::SolveStatus::kOk);
  EXPECT_LT(gas.state.rho, rho);
  EXPECT_NEAR(gas.state.p, 0.8 * pMax, 1e-9);
}

fullcomp::Percent pipelineGas() {
  fullcomp::Percent x{};
  x[aga8::kMethane] = 96.5;
  x[aga8::kEthane] = 1.8;
  x[aga8::kPropane] = 0.45;
  x[aga8::kNButane] = 0.1;
  x[aga8::kIsobutane] = 0.1;
  x[aga8::kNPentane] = 0.03;
  x[aga8::kIsopentane] = 0.04;
  x[aga8::kNHexane] = 0.05;
  x[aga8::kNitrogen] = 0.6;
  x[aga8::kCarbonDioxide] = 0.33;
  return x;
}

struct CheckCase {
  const char* name;
  void (*edit)(fullcomp::Percent&, double& T, double& p);
  int code;
};

// The checks, their codes and the sum tolerance of the method; the last failing check wins.
TEST(Gost8662Method, ChecksAndCodes) {
  const CheckCase cases[] = {
      {"pipeline gas", [](fullcomp::Percent&, double&, double&) {}, 0},
      {"nitrogen 1 %, methane 99 %",
       [](fullcomp::Percent& x, double&, double&) { x = {}; x[aga8::kNitrogen] = 1; x[aga8::kMethane] = 99; }, 0},
      {"methane 100 %", [](fullcomp::Percent& x, double&, double&) { x = {}; x[aga8::kMethane] = 100; }, 0},
      {"sum 100.04 %", [](fullcomp::Percent& x, double&, double&) { x[aga8::kMethane] += 0.04; }, 0},
      {"sum 100.06 %", [](fullcomp::Percent& x, double&, double&) { x[aga8::kMethane] += 0.06; }, 20},
      {"sum 99.8 %", [](fullcomp::Percent& x, double&, double&) { x[aga8::kMethane] -= 0.2; }, 20},
      {"ethane 10 %",
       [](fullcomp::Percent& x, double&, double&) { x[aga8::kEthane] = 10; x[aga8::kMethane] = 88.3; }, 0},
      {"ethane 10.01 %",
       [](fullcomp::Percent& x, double&, double&) { x[aga8::kEthane] = 10.01; x[aga8::kMethane] = 88.29; }, 4},
      {"p 0.1 MPa", [](fullcomp::Percent&, double&, double& p) { p = 0.1; }, 0},
      {"p 0.09 MPa", [](fullcomp::Percent&, double&, double& p) { p = 0.09; }, 19},
      {"p 30.01 MPa", [](fullcomp::Percent&, double&, double& p) { p = 30.01; }, 19},
      {"T 249 K", [](fullcomp::Percent&, double& T, double&) { T = 249; }, 18},
      {"T NaN", [](fullcomp::Percent&, double& T, double&) { T = NAN; }, 18},
      {"water 0.02 %",
       [](fullcomp::Percent& x, double&, double&) { x[aga8::kWater] = 0.02; x[aga8::kMethane] -= 0.02; }, 13},
      {"octanes and up 0.06 %",
       [](fullcomp::Percent& x, double&, double&) {
         x[aga8::kNOctane] = x[aga8::kNNonane] = x[aga8::kNDecane] = 0.02;
         x[aga8::kMethane] -= 0.06;
       },
       10},
      {"negative argon", [](fullcomp::Percent& x, double&, double&) { x[aga8::kArgon] = -0.01; x[aga8::kMethane] += 0.01; }, 17},
      {"nitrogen 25 % and T 400 K: the later check wins",
       [](fullcomp::Percent& x, double& T, double&) { x[aga8::kNitrogen] += 24.4; x[aga8::kMethane] -= 24.4; T = 400; }, 18},
      {"nitrogen 25 % and ethane 10.5 %",
       [](fullcomp::Percent& x, double&, double&) {
         x[aga8::kNitrogen] += 24.4;
         x[aga8::kEthane] += 8.7;
         x[aga8::kMethane] -= 33.1;
       },
       4},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.name);
    Gost8662Input in;
    in.x = pipelineGas();
    in.T = 283.15;
    in.p = 5;
    c.edit(in.x, in.T, in.p);
    const Gost8662Result r = gost8662Method(in);
    EXPECT_EQ(r.code, c.code) << gost8662Message(r.code);
  }
  EXPECT_EQ(gost8662Message(20), "Допустимое содержание прочих компонентов 0-0.05%");
  EXPECT_EQ(gost8662Message(19), "Допустимый диапазон давления 0-30 МПа");
  EXPECT_EQ(gost8662Message(10), "Допустипый диапазон молярной доли углеводородов с н-октана и выше 0-0.05");
  EXPECT_EQ(gost8662Message(0), "");
  EXPECT_EQ(gost8662Message(99), "");
}

// Influence coefficients: signed relative sensitivities for T and p, steps ×1.00001, the other
// components renormalised; δρ and the control-point value from their formulas.
TEST(Gost8662Method, InfluenceCoefficients) {
  Gost8662Input in;
  in.x = pipelineGas();
  in.T = 283.15;
  in.p = 5;
  const Gost8662Result r = gost8662Method(in);
  ASSERT_EQ(r.code, 0);
  EXPECT_DOUBLE_EQ(r.K, r.Z / r.Zc);

  // Central differences of the equation itself with a much smaller step.
  const aga8::Mixture mix = aga8::mixture(aga8::detailModel(), fullcomp::toFractions(in.x));
  auto Z = [&](double T, double p) { return aga8::statePT(mix, T, p).state.Z; };
  auto rho = [&](double T, double p) { return aga8::statePT(mix, T, p).state.rhoMass; };
  const double h = 1e-4;
  const double dZdT = (Z(in.T * (1 + h), in.p) - Z(in.T * (1 - h), in.p)) / (2 * h) / r.Z;
  const double dZdp = (Z(in.T, in.p * (1 + h)) - Z(in.T, in.p * (1 - h))) / (2 * h) / r.Z;
  const double dRdp = (rho(in.T, in.p * (1 + h)) - rho(in.T, in.p * (1 - h))) / (2 * h) / r.rho;
  EXPECT_NEAR(r.coef.thetaT, dZdT, 1e-4 * std::abs(dZdT));
  EXPECT_NEAR(r.coef.thetaP, dZdp, 1e-4 * std::abs(dZdp));
  EXPECT_NEAR(r.thetaPRho, dRdp, 1e-4 * std::abs(dRdp));
  EXPECT_GT(r.coef.thetaT, 0);
  EXPECT_LT(r.coef.thetaP, 0);
  // ρ = p·M/(Z·R·T): its pressure sensitivity is 1 − θp.
  EXPECT_NEAR(r.thetaPRho, 1 - r.coef.thetaP, 1e-4);
  EXPECT_NEAR(r.thetaTRho, -1 - r.coef.thetaT, 1e-4);

  // Components above 5e-5 get a coefficient; absent ones none.
  for (int l = 0; l < kGost8662GridSize; ++l) {
    SCOPED_TRACE(kGost8662GenitiveNames[l]);
    if (in.x[l] > 0) {
      EXPECT_GT(r.coef.thetaX[l], 0);
      EXPECT_GT(r.thetaXRho[l], 0);
    } else {
      EXPECT_EQ(r.coef.thetaX[l], 0);
      EXPECT_EQ(r.thetaXRho[l], 0);
    }
  }

  // Above about 20 MPa Z rises with pressure: the signed coefficient says so.
  Gost8662Input high = in;
  high.p = 30;  // the step of the upper limit goes down
  const Gost8662Result rh = gost8662Method(high);
  ASSERT_EQ(rh.code, 0);
  EXPECT_GT(rh.coef.thetaP, 0);

  // δρ and the control-point value.
  Gost8662Input u = in;
  u.dT = 0.2;
  u.dp = 0.5;
  u.dx.fill(1.0);
  const Gost8662Result ru = gost8662Method(u);
  double sRho = std::pow(0.5 * ru.thetaPRho, 2) + std::pow(0.2 * ru.thetaTRho, 2) + std::pow(ru.coef.errZ, 2);
  double sK = std::pow(0.5 * ru.coef.thetaP, 2) + std::pow(0.2 * ru.coef.thetaT, 2) +
              std::pow(ru.coef.errZc, 2) + std::pow(ru.coef.errZ, 2);
  for (int l = 0; l < kGost8662GridSize; ++l) {
    sRho += std::pow(ru.thetaXRho[l], 2);
    sK += std::pow(ru.coef.thetaX[l], 2);
  }
  EXPECT_DOUBLE_EQ(ru.drho, std::sqrt(sRho));
  EXPECT_DOUBLE_EQ(ru.drhoPoints, std::sqrt(sK));
  EXPECT_EQ(ru.drhoc, ru.coef.errZc);
  EXPECT_EQ(ru.coef.errZc, 0.1);
}

// At the upper temperature limit the step goes down instead of being clamped to no change.
TEST(Gost8662Method, StepAtTheRangeLimit) {
  Gost8662Input in;
  in.x = pipelineGas();
  in.p = 10;
  in.T = 350;
  const Gost8662Result atLimit = gost8662Method(in);
  in.T = 349.9;
  const Gost8662Result inside = gost8662Method(in);
  ASSERT_EQ(atLimit.code, 0);
  EXPECT_GT(atLimit.coef.thetaT, 0);
  EXPECT_NEAR(atLimit.coef.thetaT, inside.coef.thetaT, 0.01 * inside.coef.thetaT);
}

// The stop test runs after the base evaluations and before every component.
TEST(Gost8662Method, StopsWhenInputsChange) {
  Gost8662Input in;
  in.x = pipelineGas();
  in.T = 283.15;
  in.p = 5;
  int calls = 0;
  const Gost8662Result all = gost8662Method(in, [&calls] { ++calls; return false; });
  EXPECT_EQ(all.code, 0);
  EXPECT_EQ(calls, 1 + kGost8662GridSize);

  const Gost8662Result first = gost8662Method(in, [] { return true; });
  EXPECT_EQ(first.code, fullcomp::kCancelled);
  EXPECT_EQ(gost8662Message(first.code), "Расчет прерван: исходные данные изменены");

  int n = 0;
  const Gost8662Result later = gost8662Method(in, [&n] { return ++n == 5; });
  EXPECT_EQ(later.code, fullcomp::kCancelled);
  EXPECT_EQ(n, 5);
}

// The method behind the common face: keys, results, and keys it does not know.
TEST(Gost8662Properties, ByKey) {
  MethodInputs in;
  in.T = 293.15;
  in.p = 7.5;
  in.x = {{"c1", 97}, {"c2", 1.5}, {"c3", 0.3}, {"nc4", 0.05}, {"ic4", 0.05}, {"n2", 0.8}, {"co2", 0.3}};
  const Properties p = computeByKey("gost8662", in);
  ASSERT_EQ(p.code, 0) << p.message;
  // The ru_pipeline gas of the reference table; the absent components are 1e-10 here.
  EXPECT_NEAR(*p.Z, 0.866126266409205, 1e-8);
  EXPECT_NEAR(*p.K, *p.Z / *p.Zc, 1e-15);
  EXPECT_TRUE(p.rho && p.rhoc && p.w);
  EXPECT_FALSE(p.kappa);
  EXPECT_FALSE(p.mu);

  in.x.push_back({"xx", 1});
  const Properties bad = computeByKey("gost8662", in);
  EXPECT_EQ(bad.code, -1);
  EXPECT_NE(bad.message.find("«xx»"), std::string::npos);

  in.x.back() = {"c1", 1};
  EXPECT_EQ(computeByKey("gost8662", in).code, -1);

  in.x.pop_back();
  in.p = 0.09;
  const Properties range = computeByKey("gost8662", in);
  EXPECT_EQ(range.code, 19);
  EXPECT_EQ(range.message, "Допустимый диапазон давления 0-30 МПа");
}

}  // namespace
