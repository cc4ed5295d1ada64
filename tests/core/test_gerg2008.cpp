// GERG-2008 residual part: the documented check value of the NIST reference code, the transcribed
// tables against the data file, the derivative used by the solver, and the density solution's failures.
#include "gas/gerg2008.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "gas/gerg2008_data.h"
#include "gerg2008_reference.h"

namespace g = tarikon::gas::gerg2008;

namespace {

double rel(double a, double b) { return std::fabs(a - b) / std::fabs(b); }

// "CH4=0.77824;N2=0.02;…" with the formulas of the component table.
g::Composition parseDirect(const std::string& text) {
  g::Composition x{};
  std::stringstream ss(text);
  std::string item;
  while (std::getline(ss, item, ';')) {
    const auto eq = item.find('=');
    const std::string formula = item.substr(0, eq);
    int found = -1;
    for (int i = 0; i < g::kComponentCount; ++i)
      if (formula == g::data::kComponents[static_cast<std::size_t>(i)].formula) found = i;
    if (found < 0) throw std::runtime_error("unknown formula " + formula);
    x[static_cast<std::size_t>(found)] = std::stod(item.substr(eq + 1));
  }
  return x;
}

const tarikon::test::ReferenceRow& documentRow() {
  static const auto rows = tarikon::test::readGergReference();
  for (const auto& r : rows)
    if (r.text("id") == "D01") return r;
  throw std::runtime_error("no D01");
}

}  // namespace

// NIST AGA8CODE/C/GERG2008.cpp test block: 21-component mixture at 400 K and 50000 kPa.
TEST(Gerg2008, DocumentedCheckValue) {
  const auto& row = documentRow();
  ASSERT_EQ(row.text("kind"), "document");
  const g::Composition x = parseDirect(row.text("x_direct"));
  const double T = row.require("T_K");
  const double p = row.require("p_MPa") * 1000;

  const g::DensitySolution s = g::density(x, T, p);
  ASSERT_EQ(s.code, g::kDensityFound);
  constexpr double kDocumentedMolarDensity = 12.79828626082062;  // mol/dm³, the documented value
  EXPECT_LE(rel(s.rho, kDocumentedMolarDensity), 1e-12) << s.rho;
  EXPECT_LE(rel(s.Z, row.require("Z")), 1e-12) << s.Z;
  EXPECT_LE(rel(g::molarMass(x), row.require("M_g_mol")), 1e-10);
  EXPECT_LE(rel(s.rho * g::molarMass(x), row.require("rho_kg_m3")), 1e-9);
  // The solution reproduces the pressure it was asked for.
  EXPECT_LE(rel(g::pressure(x, T, s.rho).p, p), 1e-12);
}

// Every number of the C++ tables equals its number in the data file.
TEST(Gerg2008, TablesMatchTheDataFile) {
  std::ifstream in(std::string(TARIKON_DATA_DIR) + "/gerg2008/data.json");
  ASSERT_TRUE(in);
  const nlohmann::json j = nlohmann::json::parse(in);
  namespace d = g::data;

  const auto& comps = j["components"]["table"];
  ASSERT_EQ(comps.size(), d::kComponents.size());
  for (std::size_t i = 0; i < comps.size(); ++i) {
    SCOPED_TRACE(comps[i]["name"].get<std::string>());
    EXPECT_EQ(comps[i]["formula"].get<std::string>(), d::kComponents[i].formula);
    EXPECT_EQ(comps[i]["M_g_per_mol"].get<double>(), d::kComponents[i].M);
    EXPECT_EQ(comps[i]["Tc_K"].get<double>(), d::kComponents[i].Tc);
    EXPECT_EQ(comps[i]["rhoc_mol_per_dm3"].get<double>(), d::kComponents[i].rhoc);
  }

  const auto& pure = j["pure_fluid_residual"]["components"];
  ASSERT_EQ(pure.size(), d::kPureFluids.size());
  std::size_t k = 0;
  for (std::size_t i = 0; i < pure.size(); ++i) {
    SCOPED_TRACE(pure[i]["formula"].get<std::string>());
    EXPECT_EQ(pure[i]["K_pol"].get<int>(), d::kPureFluids[i].kPol);
    EXPECT_EQ(pure[i]["K_exp"].get<int>(), d::kPureFluids[i].kExp);
    EXPECT_EQ(static_cast<int>(k), d::kPureFluids[i].first);
    for (const auto& t : pure[i]["terms_n_d_t_c"]) {
      ASSERT_LT(k, d::kPureTerms.size());
      EXPECT_EQ(t[0].get<double>(), d::kPureTerms[k].n);
      EXPECT_EQ(t[1].get<double>(), d::kPureTerms[k].d);
      EXPECT_EQ(t[2].get<double>(), d::kPureTerms[k].t);
      EXPECT_EQ(t[3].get<double>(), d::kPureTerms[k].c);
      ++k;
    }
  }
  EXPECT_EQ(k, d::kPureTerms.size());

  const auto& pairs = j["binary_reducing"]["pairs"];
  ASSERT_EQ(pairs.size(), d::kBinaryReducing.size());
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    const auto& b = d::kBinaryReducing[i];
    EXPECT_EQ(pairs[i][0].get<int>(), b.i);
    EXPECT_EQ(pairs[i][1].get<int>(), b.j);
    EXPECT_EQ(pairs[i][2].get<double>(), b.betaV);
    EXPECT_EQ(pairs[i][3].get<double>(), b.gammaV);
    EXPECT_EQ(pairs[i][4].get<double>(), b.betaT);
    EXPECT_EQ(pairs[i][5].get<double>(), b.gammaT);
  }

  const auto& weights = j["departure_weights"]["pairs"];
  ASSERT_EQ(weights.size(), d::kDepartureWeights.size());
  for (std::size_t i = 0; i < weights.size(); ++i) {
    EXPECT_EQ(weights[i][0].get<int>(), d::kDepartureWeights[i].i);
    EXPECT_EQ(weights[i][1].get<int>(), d::kDepartureWeights[i].j);
    EXPECT_EQ(weights[i][2].get<double>(), d::kDepartureWeights[i].F);
    EXPECT_EQ(weights[i][3].get<int>(), d::kDepartureWeights[i].model);
  }

  const auto& models = j["departure_functions"]["models"];
  ASSERT_EQ(models.size(), d::kDepartureModels.size());
  k = 0;
  for (std::size_t i = 0; i < models.size(); ++i) {
    EXPECT_EQ(models[i]["model"].get<int>(), d::kDepartureModels[i].model);
    EXPECT_EQ(models[i]["K_pol"].get<int>(), d::kDepartureModels[i].kPol);
    EXPECT_EQ(models[i]["K_exp"].get<int>(), d::kDepartureModels[i].kExp);
    EXPECT_EQ(static_cast<int>(k), d::kDepartureModels[i].first);
    for (const auto& t : models[i]["terms_n_d_t_eta_eps_beta_gamma"]) {
      ASSERT_LT(k, d::kDepartureTerms.size());
      const auto& term = d::kDepartureTerms[k];
      EXPECT_EQ(t[0].get<double>(), term.n);
      EXPECT_EQ(t[1].get<double>(), term.d);
      EXPECT_EQ(t[2].get<double>(), term.t);
      EXPECT_EQ(t[3].get<double>(), term.eta);
      EXPECT_EQ(t[4].get<double>(), term.eps);
      EXPECT_EQ(t[5].get<double>(), term.beta);
      EXPECT_EQ(t[6].get<double>(), term.gamma);
      ++k;
    }
  }
  EXPECT_EQ(k, d::kDepartureTerms.size());
  EXPECT_EQ(j["constants"]["R_J_per_mol_K"].get<double>(), g::kR);
}

// ∂p/∂ρ (from a2) agrees with a central difference of p (from a1), for every kind of term: the
// documented mixture (all pure, departure and Gaussian terms), at gas and dense states.
TEST(Gerg2008, PressureDerivativeMatchesDifference) {
  const g::Composition x = parseDirect(documentRow().text("x_direct"));
  struct Case {
    double T, rho;
  };
  for (const Case c : {Case{263.15, 0.05}, Case{300, 3}, Case{400, 12.8}, Case{500, 20}}) {
    const double h = c.rho * 1e-6;
    const double diff = (g::pressure(x, c.T, c.rho + h).p - g::pressure(x, c.T, c.rho - h).p) / (2 * h);
    EXPECT_NEAR(g::pressure(x, c.T, c.rho).dpdrho / diff, 1, 1e-7) << c.T << " K, " << c.rho << " mol/dm3";
  }
}

// Code 2 when there is no gas-branch root or the inputs cannot be used.
TEST(Gerg2008, DensityFailures) {
  g::Composition propane{};
  propane[g::kPropane] = 1;
  g::Composition methane{};
  methane[g::kMethane] = 1;
  g::Composition negative = methane;
  negative[g::kEthane] = -0.1;
  g::Composition nan = methane;
  nan[g::kEthane] = std::numeric_limits<double>::quiet_NaN();
  const g::Composition empty{};
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    g::Composition x;
    double T, p;
  };
  const Case cases[] = {
      {"propane 300 K, 5 MPa: the gas branch turns over near 1 MPa", propane, 300, 5000},
      {"negative fraction", negative, 300, 5000},
      {"NaN fraction", nan, 300, 5000},
      {"all fractions zero", empty, 300, 5000},
      {"T zero", methane, 0, 5000},
      {"T NaN", methane, std::nan(""), 5000},
      {"p negative", methane, 300, -1},
      {"p infinite", methane, 300, inf},
  };
  for (const Case& c : cases) {
    const g::DensitySolution s = g::density(c.x, c.T, c.p);
    EXPECT_EQ(s.code, g::kNoGasRoot) << c.what;
  }
  // Propane below its vapour pressure is gas and is found.
  EXPECT_EQ(g::density(propane, 300, 500).code, g::kDensityFound);
}

// Propane at 350 K and 5 MPa is a compressed liquid: the isotherm rises from zero density, turns
// over below 5 MPa and reaches 5 MPa again only at a liquid density beyond the loop. That root is
// refused with code 2.
TEST(Gerg2008, LiquidRootBeyondTheLoopIsRejected) {
  g::Composition propane{};
  propane[g::kPropane] = 1;
  const double T = 350, p = 5000;
  double rho = 0, pMax = 0;
  for (; rho < 15; rho += 1e-3) {
    const g::PressureState s = g::pressure(propane, T, rho + 1e-3);
    if (!(s.dpdrho > 0)) break;
    pMax = s.p;
  }
  ASSERT_LT(rho, 15) << "the isotherm has no loop";
  EXPECT_LT(pMax, 0.9 * p);
  double lo = rho, hi = 15;
  ASSERT_LT(g::pressure(propane, T, lo).p, p);
  ASSERT_GT(g::pressure(propane, T, hi).p, p);
  for (int i = 0; i < 200; ++i) {
    const double mid = 0.5 * (lo + hi);
    (g::pressure(propane, T, mid).p < p ? lo : hi) = mid;
  }
  const g::PressureState liquid = g::pressure(propane, T, hi);
  EXPECT_GT(liquid.dpdrho, 0);
  EXPECT_LT(liquid.Z, 0.25);

  const g::DensitySolution s = g::density(propane, T, p);
  EXPECT_EQ(s.code, g::kNoGasRoot);
  EXPECT_EQ(s.rho, 0);

  const g::DensitySolution gas = g::density(propane, T, 0.8 * pMax);
  ASSERT_EQ(gas.code, g::kDensityFound);
  EXPECT_LT(gas.rho, rho);
}
