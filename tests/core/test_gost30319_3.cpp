// GOST 30319.3-2015: the GOST tables against their data file, the computed reference points
// (equation with F(H2) = 0 and the viscosity correlation), the grid mapping, checks and codes,
// method errors, influence coefficients and the stop test.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "aga8_reference.h"
#include "gas/aga8_core.h"
#include "gas/composition_memo.h"
#include "gas/gost30319_3.h"
#include "gas/gost30319_3_tables.h"
#include "gas/properties.h"

namespace {

using namespace tarikon::gas;
namespace ref = tarikon::test::aga8ref;
namespace tb = tarikon::gas::gost30319_3_tables;

// Linear search of aga8::kComponentIds for the name. On an unknown name it records a non-fatal
// failure and returns index 0, so the calling test goes on, and the reported failure marks the
// mismatch.
int componentByName(const std::string& name) {
  for (int c = 0; c < aga8::kComponentCount; ++c)
    if (aga8::kComponentIds[c] == name) return c;
  ADD_FAILURE() << "unknown component " << name;
  return 0;
}

// Returns a reference into rows to the first row whose id equals the component index. If none
// matches, it records a failure and falls back to rows[0], so rows must not be empty and must
// outlive the reference.
template <class Rows>
const auto& rowFor(const Rows& rows, int component) {
  for (const auto& r : rows)
    if (r.id == component) return r;
  ADD_FAILURE() << "no row for " << aga8::kComponentIds[component];
  return rows[0];
}

// The GOST tables of the data file: the equation's tables equal ours (with hydrogen's F of the
// GOST tables), and the viscosity tables are transcribed exactly.
TEST(Gost30319_3Tables, EqualTheDataFile) {
  // If the data file is missing, the stream is empty, nlohmann::json::parse throws, and the test
  // fails instead of passing with nothing compared.
  std::ifstream in(std::string(TARIKON_DATA_DIR) + "/aga8/gost30319_3.json");
  // Only the "tables" subtree is kept; every lookup below starts from it.
  const nlohmann::json t = nlohmann::json::parse(in)["tables"];
  const auto& par = aga8::kGost30319_3Parameters;
  // Each row is matched to a component by its id rather than by position, so the row order in the
  // file does not matter. EXPECT_EQ on doubles demands that the transcribed value equals the
  // parsed one exactly.
  for (const auto& r : t["A1_component_parameters"]["rows"]) {
    SCOPED_TRACE(r["id"].get<std::string>());
    const auto& c = par.components[componentByName(r["id"])];
    EXPECT_EQ(c.M, r["M"].get<double>());
    EXPECT_EQ(c.E, r["E"].get<double>());
    EXPECT_EQ(c.K, r["K"].get<double>());
    EXPECT_EQ(c.G, r["G"].get<double>());
    EXPECT_EQ(c.Q, r["Q"].get<double>());
    EXPECT_EQ(c.F, r["F"].get<double>());
    EXPECT_EQ(c.S, r["S"].get<double>());
    EXPECT_EQ(c.W, r["W"].get<double>());
  }
  // The data file lists 35 binary pairs; a missing or extra pair changes this count.
  EXPECT_EQ(t["A2_binary_parameters"]["pairs"].size(), 35u);
  for (const auto& p : t["A2_binary_parameters"]["pairs"]) {
    const int i = componentByName(p["i"]), j = componentByName(p["j"]);
    int found = 0;
    for (const auto& b : par.binary) {
      // A pair may be stored as (i, j) or (j, i). Counting the matches lets the check after the
      // loop fail both when the pair is absent and when it is stored twice.
      if (!((b.i == i && b.j == j) || (b.i == j && b.j == i))) continue;
      ++found;
      EXPECT_EQ(b.E, p["E"].get<double>());
      // The file's column V is compared with the table field U.
      EXPECT_EQ(b.U, p["V"].get<double>());
      EXPECT_EQ(b.K, p["K"].get<double>());
      EXPECT_EQ(b.G, p["G"].get<double>());
    }
    EXPECT_EQ(found, 1) << p["i"] << "-" << p["j"];
  }
  for (const auto& r : t["A3_equation_terms"]["rows"]) {
    // Term numbers in the file count from 1 and the table counts from 0, hence the − 1.
    const auto& term = aga8::kTerms[r["n"].get<int>() - 1];
    EXPECT_EQ(term.a, r["a"].get<double>());
    EXPECT_EQ(term.u, r["u"].get<double>());
    EXPECT_EQ(term.b, r["b"].get<int>());
    EXPECT_EQ(term.k, r["k"].get<int>());
  }
  for (const auto& r : t["A4_ideal_gas_heat_capacity"]["rows"]) {
    SCOPED_TRACE(r["id"].get<std::string>());
    const auto& g = aga8::kIdealGas[componentByName(r["id"])];
    // The nine coefficients and their column names are laid side by side so that one loop compares
    // them and names the column that differs.
    const double ours[] = {g.B, g.C, g.D, g.E, g.F, g.G, g.H, g.I, g.J};
    const char* names[] = {"B", "C", "D", "E", "F", "G", "H", "I", "J"};
    for (int k = 0; k < 9; ++k) EXPECT_EQ(ours[k], r[names[k]].get<double>()) << names[k];
  }
  for (const auto& r : t["A5_critical_parameters"]["rows"]) {
    const auto& c = rowFor(tb::kCritical, componentByName(r["id"]));
    EXPECT_EQ(c.Tc, r["Tc"].get<double>());
    EXPECT_EQ(c.rhoc, r["rho_c"].get<double>());
    EXPECT_EQ(c.omega, r["omega"].get<double>());
  }
  for (const auto& r : t["A6_dilute_gas_viscosity"]["rows"]) {
    const auto& c = rowFor(tb::kDilute, componentByName(r["id"]));
    EXPECT_EQ(c.k0, r["k0"].get<double>());
    EXPECT_EQ(c.k1, r["k1"].get<double>());
    EXPECT_EQ(c.k2, r["k2"].get<double>());
    EXPECT_EQ(c.k3, r["k3"].get<double>());
  }
  // ASSERT stops the test if the row count differs from the table size, before any row is used to
  // index kExcess.
  ASSERT_EQ(t["A7_residual_viscosity"]["rows"].size(), tb::kExcess.size());
  for (const auto& r : t["A7_residual_viscosity"]["rows"]) {
    const auto& e = tb::kExcess[r["n"].get<int>() - 1];
    EXPECT_EQ(e.c, r["c"].get<double>());
    EXPECT_EQ(e.r, r["r"].get<int>());
    EXPECT_EQ(e.t, r["t"].get<int>());
  }
  for (const auto& r : t["A8_transformation_parameters"]["rows"]) {
    const auto& c = rowFor(tb::kTransformation, componentByName(r["id"]));
    // File columns k1…k6 correspond to c.k[0]…c.k[5].
    for (int l = 0; l < 6; ++l) EXPECT_EQ(c.k[l], r["k" + std::to_string(l + 1)].get<double>());
  }
  for (int l = 0; l < 6; ++l)
    EXPECT_EQ(tb::kSigma[l], t["A8_transformation_parameters"]["sigma"][l].get<double>());
  EXPECT_EQ(tb::kViscosityPrefactor, t["constants"]["viscosity_prefactor"].get<double>());
  EXPECT_EQ(tb::kPseudoCriticalA, t["constants"]["pseudo_critical_pressure"]["a"].get<double>());
  EXPECT_EQ(tb::kPseudoCriticalB, t["constants"]["pseudo_critical_pressure"]["b"].get<double>());
}

// The computed GOST 30319.3 points (an independent implementation of the A0…A3 form with the
// GOST tables and the viscosity correlation), to 1e-9 relative.
TEST(Gost30319_3Equation, ReproducesComputedValues) {
  // Counts the rows actually compared. The final check against 57 catches a filter that silently
  // matches fewer rows.
  int rows = 0;
  for (const ref::Row& row : ref::readRows()) {
    // Only rows whose origin is "computed" belong to this equation; the rest of the reference
    // table is left to other tests.
    if (row.text("origin") != "computed") continue;
    SCOPED_TRACE(row.id());
    ++rows;
    // The mixture is built with the GOST model, which differs from the detail model in hydrogen's
    // F.
    const aga8::Mixture mix = aga8::mixture(aga8::gost30319_3Model(), row.composition());
    const double T = *row.number("T_K");
    const aga8::PTResult r = aga8::statePT(mix, T, *row.number("p_MPa"));
    // ASSERT, because a failed solve leaves a state whose values would only produce misleading
    // comparisons.
    ASSERT_EQ(r.status, aga8::SolveStatus::kOk);
    const aga8::State& s = r.state;
    // Column names paired with the computed values, so one loop compares them all and reports the
    // column.
    const std::pair<const char*, double> values[] = {
        {"M_g_mol", mix.M},
        {"Z", s.Z},
        {"molar_density_mol_dm3", s.rho},
        {"mass_density_kg_m3", s.rhoMass},
        {"speed_of_sound_m_s", s.w},
        {"kappa", s.kappa},
        {"cp_J_molK", s.cp},
        {"cv_J_molK", s.cv},
        {"viscosity_uPa_s", gost30319_3Viscosity(mix.x, T, s.rho, mix.M)},
    };
    // The tolerance is 1e-9 relative to the expected value. For example, Z = 0.9 allows a
    // difference of 9e-10; an expected value of 0 would demand exact equality.
    for (const auto& [column, value] : values) {
      const double expected = *row.number(column);
      EXPECT_NEAR(value, expected, 1e-9 * std::abs(expected)) << column;
    }
    // The same point through the method's core (absent components there are 1e-10; one gas
    // has more n-hexane than the method's range, so without the checks).
    fullcomp::Percent percent{};
    const aga8::Composition x = row.composition();
    // Fractions become mole percent for the core, e.g. 0.965 → 96.5.
    for (int c = 0; c < aga8::kComponentCount; ++c) percent[c] = 100 * x[c];
    // The last argument is false, so the range checks are skipped and the gas whose n-hexane lies
    // outside the method's range still yields a result.
    const Gost30319_3Core core = gost30319_3Core(percent, T, *row.number("p_MPa"), false);
    ASSERT_EQ(core.code, 0);
    // The core's tolerances are looser than 1e-9 because it takes absent components as 1e-10, not
    // zero: 1e-8 absolute for Z and κ, 1e-7 relative for density and viscosity.
    EXPECT_NEAR(core.Z, *row.number("Z"), 1e-8);
    EXPECT_NEAR(core.rho, *row.number("mass_density_kg_m3"), 1e-7 * core.rho);
    EXPECT_NEAR(core.kappa, *row.number("kappa"), 1e-7);
    EXPECT_NEAR(core.mu, *row.number("viscosity_uPa_s"), 1e-7 * core.mu);
  }
  EXPECT_EQ(rows, 57);
}

// Grid row k goes to vector position: 1→3, 2→4, 3→5, 4→7, 5→6, 6→9, 7→8, 8→10, 9→1, 10→2,
// 11→15, 12→20 (counted from 1); the other nine positions hold 1e-10 mole %.
TEST(Gost30319_3Method, GridToVector) {
  // Vector positions from the mapping above, counted from 1: grid row k (from 0) goes to
  // position[k].
  const int position[kGost30319_3GridSize] = {3, 4, 5, 7, 6, 9, 8, 10, 1, 2, 15, 20};
  std::array<double, kGost30319_3GridSize> grid{};
  // Row k holds the value k + 1, so every value in the vector identifies the row it came from.
  for (int k = 0; k < kGost30319_3GridSize; ++k) grid[k] = k + 1;
  const fullcomp::Percent v = gost30319_3Vector(grid);
  for (int c = 0; c < aga8::kComponentCount; ++c) {
    // Positions that no grid row maps to must hold 1e-10. For c = 2 (position 3), row k = 0
    // matches, so the expected value is 1.
    double expected = 1e-10;
    for (int k = 0; k < kGost30319_3GridSize; ++k)
      if (position[k] == c + 1) expected = k + 1;
    EXPECT_EQ(v[c], expected) << aga8::kComponentIds[c];
  }
}

// Grid order follows the comment below; the twelve values sum to 100 (96.5 + 1.8 + … + 0.33 =
// 100.00), with no hydrogen or helium.
std::array<double, kGost30319_3GridSize> pipelineGrid() {
  // метан, этан, пропан, и-бутан, н-бутан, и-пентан, н-пентан, н-гексан, азот, CO2, H2, He
  return {96.5, 1.8, 0.45, 0.1, 0.1, 0.04, 0.03, 0.05, 0.6, 0.33, 0, 0};
}

// One row of the check table: a name for the trace, the twelve grid percentages, T in K, p in MPa
// and the expected code.
struct CheckCase {
  const char* name;
  std::array<double, kGost30319_3GridSize> x;
  double T, p;
  int code;
};

// The checks and their codes; the last failing check wins.
TEST(Gost30319_3Method, ChecksAndCodes) {
  const auto g = pipelineGrid();
  // Copies the pipeline grid and overwrites the listed (row, value) pairs. Each case moves methane
  // so the sum stays 100 unless the sum itself is under test: ethane 10.5 with methane 87.8 plus
  // the other rows' 1.7 gives 100.0.
  auto with = [&g](std::initializer_list<std::pair<int, double>> edits) {
    auto x = g;
    for (auto [k, v] : edits) x[k] = v;
    return x;
  };
  // Sums of 100.1 pass and 100.2 fails, so the tolerance lies between. The combined cases pin the
  // rule that the last failing check decides the code: ethane 10.5 % together with T = 400 K gives
  // 18, not 4. {100} sets only the methane row.
  const CheckCase cases[] = {
      {"pipeline gas", g, 283.15, 5, 0},
      {"methane 100 %", {100}, 283.15, 5, 0},
      {"ethane 10.5 %", with({{0, 87.8}, {1, 10.5}}), 283.15, 5, 4},
      {"ethane 10 %", with({{0, 88.3}, {1, 10}}), 283.15, 5, 0},
      {"sum 99.8 %", with({{0, 96.3}}), 283.15, 5, 20},
      {"sum 100.1 %", with({{0, 96.6}}), 283.15, 5, 0},
      {"sum 100.2 %", with({{0, 96.7}}), 283.15, 5, 20},
      {"p 0.1 MPa", g, 283.15, 0.1, 0},
      {"p 0.09 MPa", g, 283.15, 0.09, 19},
      {"p 30 MPa", g, 283.15, 30, 0},
      {"p 30.5 MPa", g, 283.15, 30.5, 19},
      {"T 250 K", g, 250, 5, 0},
      {"T 350.1 K", g, 350.1, 5, 18},
      {"T NaN", g, NAN, 5, 18},
      {"methane 69 %", with({{0, 69}, {8, 28.1}}), 283.15, 5, 3},
      {"butanes 1.6 %", with({{0, 95.1}, {3, 0.8}, {4, 0.8}}), 283.15, 5, 6},
      {"pentanes 0.6 %", with({{0, 96.0}, {5, 0.3}, {6, 0.3}}), 283.15, 5, 7},
      {"hydrogen 11 %", with({{0, 85.5}, {10, 11}}), 283.15, 5, 11},
      {"helium 0.6 %", with({{0, 95.9}, {11, 0.6}}), 283.15, 5, 14},
      {"negative CO2", with({{0, 96.831}, {9, -0.001}}), 283.15, 5, 2},
      {"NaN propane", with({{2, NAN}}), 283.15, 5, 20},
      {"nitrogen 25 % and ethane 10.5 %", with({{0, 63.4}, {1, 10.5}, {8, 25}}), 283.15, 5, 4},
      {"ethane 10.5 % and T 400 K", with({{0, 87.8}, {1, 10.5}}), 400, 5, 18},
      {"ethane 10.5 % and sum 99 %", with({{0, 87}, {1, 10.5}}), 283.15, 5, 20},
  };
  // A fresh input per case, so no edit carries over and every field not set here keeps its
  // default.
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.name);
    Gost30319_3Input in;
    in.x = c.x;
    in.T = c.T;
    in.p = c.p;
    const Gost30319_3Result r = gost30319_3Method(in);
    // On a mismatch, the message of the code actually returned is printed.
    EXPECT_EQ(r.code, c.code) << gost30319_3Message(r.code);
  }
  EXPECT_EQ(gost30319_3Message(4), "Допустипый диапазон молярной доли этана от 0 до 10 %.");
  EXPECT_EQ(gost30319_3Message(13), "Допустипый диапазон молярной доли воды от 0 от 0,015 %.");
  EXPECT_EQ(gost30319_3Message(19), "Допустимый диапазон давления от 0 до 7,5 МПа.");
  EXPECT_EQ(gost30319_3Message(20), "Допустимое содержание прочих компонентов не более 0,15 %.");
  // Code 0 and codes outside the table, such as −3, give an empty message.
  EXPECT_EQ(gost30319_3Message(0), "");
  EXPECT_EQ(gost30319_3Message(-3), "");
}

// A (T, p) point and the method errors of Z and κ expected at it.
struct RegionCase {
  double T, p, errZ, errKappa;
};

// Each point lies in a different region of the method's error table. The errors are compared with
// EXPECT_EQ, so they must be the table's values exactly.
TEST(Gost30319_3Method, MethodErrorRegions) {
  const RegionCase cases[] = {
      {260, 5, 0.1, 0.5},   {260, 6, 0.2, 0.5},   {260, 25, 0.4, 4.4}, {270, 10, 0.1, 1.8},
      {270, 15, 0.2, 4.4},  {290, 29, 0.1, 4.4},  {300, 19, 0.1, 1.8}, {300, 20, 0.1, 4.4},
      {300, 25, 0.2, 4.4},  {300, 5, 0.1, 0.5},   {320, 10, 0.1, 0.5}, {320, 20, 0.2, 1.8},
      {340, 0.2, 0.1, 0.5},
  };
  const fullcomp::Percent x = gost30319_3Vector(pipelineGrid());
  for (const RegionCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.T << " K, " << c.p << " MPa");
    // The last argument true turns the range checks on; every point here must pass them.
    const Gost30319_3Core r = gost30319_3Core(x, c.T, c.p, true);
    ASSERT_EQ(r.code, 0);
    EXPECT_EQ(r.errZ, c.errZ);
    EXPECT_EQ(r.errKappa, c.errKappa);
  }
}

// A pure methane composition gives one composition coefficient, methane's.
TEST(Gost30319_3Method, PureMethane) {
  Gost30319_3Input in;
  // Only the first grid row, methane, is set; the other rows are zero.
  in.x = {100};
  in.T = 283.15;
  in.p = 5;
  const Gost30319_3Result r = gost30319_3Method(in);
  ASSERT_EQ(r.code, 0);
  EXPECT_GT(r.coef.thetaX[0], 0);
  // Rows at zero percent receive no composition coefficient at all, not merely a small one.
  for (int k = 1; k < kGost30319_3GridSize; ++k) EXPECT_EQ(r.coef.thetaX[k], 0) << k;
}

// Influence coefficients: relative sensitivities of Z for T and p (step ×0.9999), composition
// coefficients of K for the components present; δρ, δρc and δκ by their formulas.
TEST(Gost30319_3Method, InfluenceCoefficients) {
  Gost30319_3Input in;
  in.x = pipelineGrid();
  // 0.1 % hydrogen is taken from methane, so the sum stays 100 and hydrogen is present with a
  // coefficient of its own.
  in.x[10] = 0.1;  // hydrogen
  in.x[0] -= 0.1;
  in.T = 283.15;
  in.p = 5;
  const Gost30319_3Result r = gost30319_3Method(in);
  ASSERT_EQ(r.code, 0);
  // DOUBLE_EQ allows a few ulps of difference for the division.
  EXPECT_DOUBLE_EQ(r.K, r.Z / r.Zc);

  // Rebuilds the method's mixture along the same path, grid → vector → fractions, so the reference
  // differences use the same composition.
  const aga8::Mixture mix =
      aga8::mixture(aga8::gost30319_3Model(), fullcomp::toFractions(gost30319_3Vector(in.x)));
  auto Z = [&](double T, double p) { return aga8::statePT(mix, T, p).state.Z; };
  const double h = 1e-5;
  // A central difference divided by Z gives the relative sensitivity (T/Z)·dZ/dT, the quantity θT
  // stands for; the pressure line below does the same for p.
  const double dZdT = (Z(in.T * (1 + h), in.p) - Z(in.T * (1 - h), in.p)) / (2 * h) / r.Z;
  const double dZdp = (Z(in.T, in.p * (1 + h)) - Z(in.T, in.p * (1 - h))) / (2 * h) / r.Z;
  // A forward difference with a step of 1e-4 against a central one.
  EXPECT_NEAR(r.coef.thetaT, dZdT, 1e-3 * std::abs(dZdT));
  EXPECT_NEAR(r.coef.thetaP, dZdp, 1e-3 * std::abs(dZdp));
  // At 283.15 K and 5 MPa, Z rises with T and falls with p, and the signed coefficients must show
  // it.
  EXPECT_GT(r.coef.thetaT, 0);
  EXPECT_LT(r.coef.thetaP, 0);

  for (int k = 0; k < kGost30319_3GridSize; ++k) {
    SCOPED_TRACE(kGost30319_3GenitiveNames[k]);
    // Every present component of this grid exceeds 0.005 %, the smallest being n-pentane at 0.03.
    // Helium at 0 must get exactly zero.
    if (in.x[k] > 0.005) EXPECT_GT(r.coef.thetaX[k], 0);
    else EXPECT_EQ(r.coef.thetaX[k], 0);
  }

  // The same gas with uncertainties δT = 0.2, δp = 0.5 and 2 for every component.
  Gost30319_3Input u = in;
  u.dT = 0.2;
  u.dp = 0.5;
  u.dx.fill(2.0);
  const Gost30319_3Result ru = gost30319_3Method(u);
  // The density error propagates pressure with 1 − θp (ρ is proportional to p / Z).
  ASSERT_LT(ru.coef.thetaP, 0);
  // The expected δρ is the root-sum-square of the temperature term (θT + 1)·δT, the pressure term,
  // the two equation errors, and 2·θx for each component.
  double s = std::pow((1 - ru.coef.thetaP) * 0.5, 2) + std::pow((ru.coef.thetaT + 1) * 0.2, 2) +
             std::pow(ru.coef.errZc, 2) + std::pow(ru.coef.errZ, 2);
  for (double t : ru.coef.thetaX) s += std::pow(2 * t, 2);
  EXPECT_DOUBLE_EQ(ru.drho, std::sqrt(s));
  // Here the control-point density error must equal δρ exactly.
  EXPECT_EQ(ru.drhoPoints, ru.drho);
  EXPECT_EQ(ru.drhoc, ru.coef.errZc);
  EXPECT_EQ(ru.dkappa, 0.5);  // 283.15 K, 5 MPa: p < 0.06·T − 9
  // The viscosity of this gas in µPa·s is expected between 10 and 15.
  EXPECT_GT(ru.mu, 10);
  EXPECT_LT(ru.mu, 15);
}

// The kept compositions give what the equation gives, bit for bit: for both models on the same
// fractions (their hydrogen differs), for more compositions than are kept (so entries are
// replaced and asked for again), and for a composition that differs in one bit only.
TEST(CompositionMemo, GivesWhatTheEquationGives) {
  // Compares the object representations with memcmp, including any padding bytes, so
  // equal-but-differently-stored values would count as different.
  auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  aga8::Composition base = fullcomp::toFractions(gost30319_3Vector(pipelineGrid()));
  // Two percent hydrogen makes the two models' results differ on the same fractions.
  base[aga8::kHydrogen] = 0.02;
  base[aga8::kMethane] -= 0.02;
  std::vector<aga8::Composition> xs;
  // Forty compositions, each made by perturbComponent from component k % 21 and factor 1 − 1e-3·(k
  // + 1); k = 22 gives component 1 and factor 0.977.
  for (int k = 0; k < 40; ++k) xs.push_back(fullcomp::perturbComponent(base, k % 21, 1 - 1e-3 * (k + 1)));
  aga8::Composition bit = base;
  // nextafter toward 1.0 yields the next larger double, so bit differs from base in one ethane bit
  // only.
  bit[aga8::kEthane] = std::nextafter(bit[aga8::kEthane], 1.0);
  xs.push_back(base);
  xs.push_back(bit);
  const aga8::SolverOptions tight{50, 1e-9};
  // The second round asks again for compositions the first round stored or displaced.
  for (int round = 0; round < 2; ++round)
    for (std::size_t i = 0; i < xs.size(); ++i)
      for (const aga8::Model* model : {&aga8::gost30319_3Model(), &aga8::detailModel()}) {
        SCOPED_TRACE(testing::Message() << "round " << round << ", composition " << i);
        const aga8::Mixture fresh = aga8::mixture(*model, xs[i]);
        // The memoised mixture must match a freshly built one byte for byte.
        EXPECT_TRUE(same(fullcomp::mixtureOf(*model, xs[i]), fresh));
        for (const aga8::SolverOptions& o : {aga8::SolverOptions{}, tight}) {
          const aga8::PTResult want = aga8::statePT(fresh, kStandardT, kStandardP, o);
          const aga8::PTResult got = fullcomp::standardState(*model, xs[i], o);
          ASSERT_EQ(got.status, want.status);
          // Equal iteration counts require the memoised path to run the same solve, not merely
          // reach a close answer.
          EXPECT_EQ(got.iterations, want.iterations);
          EXPECT_TRUE(same(got.state, want.state));
        }
      }
}

// At the lower limits of T and p the step goes up instead of being clamped to no change.
TEST(Gost30319_3Method, StepAtTheRangeLimits) {
  Gost30319_3Input in;
  in.x = pipelineGrid();
  // 250 K and 0.1 MPa are the lowest values ChecksAndCodes accepts.
  in.T = 250;
  in.p = 0.1;
  const Gost30319_3Result atLimits = gost30319_3Method(in);
  in.T = 250.1;
  in.p = 0.10001;
  const Gost30319_3Result inside = gost30319_3Method(in);
  ASSERT_EQ(atLimits.code, 0);
  // Within 1 % of a point just inside the limits. A nonzero θp shows the pressure step was taken
  // rather than clamped away.
  EXPECT_NEAR(atLimits.coef.thetaT, inside.coef.thetaT, 0.01 * inside.coef.thetaT);
  EXPECT_NEAR(atLimits.coef.thetaP, inside.coef.thetaP, 0.01 * std::abs(inside.coef.thetaP));
  EXPECT_NE(atLimits.coef.thetaP, 0);
}

TEST(Gost30319_3Method, StopsWhenInputsChange) {
  Gost30319_3Input in;
  in.x = pipelineGrid();
  in.T = 283.15;
  in.p = 5;
  int calls = 0;
  // A stop test that never stops lets the method finish with code 0.
  EXPECT_EQ(gost30319_3Method(in, [&calls] { ++calls; return false; }).code, 0);
  // 1 + 12 = 13 calls: one more than the grid's rows.
  EXPECT_EQ(calls, 1 + kGost30319_3GridSize);
  // Returning true at the first call cancels with kCancelled.
  const Gost30319_3Result first = gost30319_3Method(in, [] { return true; });
  EXPECT_EQ(first.code, fullcomp::kCancelled);
  EXPECT_EQ(gost30319_3Message(first.code), "Расчет прерван: исходные данные изменены.");
  int n = 0;
  // Stopping at the third call leaves n at 3, so the stop test is not called again after
  // cancellation.
  EXPECT_EQ(gost30319_3Method(in, [&n] { return ++n == 3; }).code, fullcomp::kCancelled);
  EXPECT_EQ(n, 3);
}

TEST(Gost30319_3Method, DensityFailuresHaveCodes) {
  Gost30319_3Input in;
  in.x = pipelineGrid();
  in.T = 283.15;
  in.p = 20;
  // An empty stop test and one iteration: at 20 MPa a single step cannot meet the convergence
  // test.
  const Gost30319_3Result r = gost30319_3Method(in, {}, {.maxIterations = 1});
  EXPECT_EQ(r.code, fullcomp::kNotConverged);
  EXPECT_EQ(gost30319_3Message(r.code), "Расчет плотности газа не сошелся за допустимое число итераций.");

  fullcomp::Percent propane{};
  propane[aga8::kPropane] = 100;
  // Pure propane at 250 K and 1 MPa, with checks off, has no gas-phase root.
  const Gost30319_3Core liquid = gost30319_3Core(propane, 250, 1, false);
  EXPECT_EQ(liquid.code, fullcomp::kNoGasRoot);
  EXPECT_EQ(gost30319_3Message(liquid.code),
            "Уравнение состояния не имеет решения для газовой фазы при заданных температуре и давлении.");
}

// The method behind the common face: keys, w = 18.591·√(K·κ·T/ρc), components it does not take.
TEST(Gost30319_3Properties, ByKey) {
  MethodInputs in;
  in.T = 293.15;
  in.p = 7.5;
  // The keyed composition sums to 100.0.
  in.x = {{"c1", 97}, {"c2", 1.5}, {"c3", 0.3}, {"nc4", 0.05}, {"ic4", 0.05}, {"n2", 0.8}, {"co2", 0.3}};
  const Properties p = computeByKey("gost30319.3", in);
  ASSERT_EQ(p.code, 0) << p.message;
  // The ru_pipeline gas of the reference table; the absent components are 1e-10 here.
  EXPECT_NEAR(*p.Z, 0.866126266409205, 1e-8);
  EXPECT_NEAR(*p.mu, 12.7540693196451, 1e-6);
  EXPECT_NEAR(*p.kappa, 1.40564179753013, 1e-7);
  // Checks the sound-speed formula with exactly the returned K, κ and ρc.
  EXPECT_DOUBLE_EQ(*p.w, 18.591 * std::sqrt(*p.K * *p.kappa * in.T / *p.rhoc));
  EXPECT_NEAR(*p.K, *p.Z / *p.Zc, 1e-15);

  // A component the method does not take gives code −1 and a message naming the key.
  in.x.push_back({"o2", 0.01});
  const Properties bad = computeByKey("gost30319.3", in);
  EXPECT_EQ(bad.code, -1);
  EXPECT_NE(bad.message.find("o2"), std::string::npos);

  in.x.back() = {"c2", 10.5};
  EXPECT_EQ(computeByKey("gost30319.3", in).code, -1);  // given twice

  // The method's own ethane check (code 4) and its message pass unchanged through computeByKey.
  in.x = {{"c1", 89.5}, {"c2", 10.5}};
  const Properties ethane = computeByKey("gost30319.3", in);
  EXPECT_EQ(ethane.code, 4);
  EXPECT_EQ(ethane.message, "Допустипый диапазон молярной доли этана от 0 до 10 %.");
}

}  // namespace
