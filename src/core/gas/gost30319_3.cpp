/*
 * Computes natural-gas properties from a full composition with the GOST 30319.3 model tables.
 * gost30319_3Method maps the 12-component grid to the mole-% vector, then to fractions and one
 * mixture. It checks and solves the standard and working states, then re-solves with T, p and each
 * component perturbed, with checks off, to get influence coefficients, and combines these with the
 * input errors into δρ. coreOnMixture clamps when unchecked and solves; coreOfState turns the
 * solution into a Gost30319_3Core or turns a failed solver status into a code. The inputsChanged
 * callback is polled between stages, and a true answer returns kCancelled with the fields filled
 * so far.
 */
#include "gas/gost30319_3.h"

#include <cmath>

#include "gas/composition_memo.h"
#include "gas/gost30319_3_tables.h"

namespace tarikon::gas {

namespace {

namespace tb = gost30319_3_tables;
using fullcomp::kStandardP;
using fullcomp::kStandardT;

// Indexed by result code: index 0 is the empty success text, and each later index matches a
// fullcomp code.
constexpr std::string_view kMessages[] = {
    "",
    "Допустипый диапазон молярной доли азота от 0 до 20 %.",
    "Допустипый диапазон молярной доли диоксида углерода от 0 до 20 %.",
    "Допустипый диапазон молярной доли метана от 70 до 100 %.",
    "Допустипый диапазон молярной доли этана от 0 до 10 %.",
    "Допустипый диапазон молярной доли пропана от 0 до 3,5 %.",
    "Допустипый диапазон молярной доли бутанов от 0 до 1,5 %.",
    "Допустипый диапазон молярной доли пентанов от 0 до 0,5 %.",
    "Допустипый диапазон молярной доли н-гексана от 0 до 0,1 %.",
    "Допустипый диапазон молярной доли н-гептана от 0 до 0,05 %.",
    "Допустипый диапазон молярной доли углеводородов начиная с н-октана и выше от 0 до 0,05 %.",
    "Допустипый диапазон молярной доли водорода от 0 до 10 %.",
    "Допустипый диапазон молярной доли оксида углерода от 0 до 3 %.",
    "Допустипый диапазон молярной доли воды от 0 от 0,015 %.",
    "Допустипый диапазон молярной доли гелия от 0 от 0,5 %.",
    "Допустипый диапазон молярной доли кислорода от 0 до 0,02 %.",
    "Допустипый диапазон молярной доли сероводорода от 0 до 0,02 %.",
    "Допустипый диапазон молярной доли аргона от 0 до 0,02 %.",
    "Допустимый диапазон температур от 250 до 350 К.",
    "Допустимый диапазон давления от 0 до 7,5 МПа.",
    "Допустимое содержание прочих компонентов не более 0,15 %.",
    "Расчет плотности газа не сошелся за допустимое число итераций.",
    "Уравнение состояния не имеет решения для газовой фазы при заданных температуре и давлении.",
    "Расчет прерван: исходные данные изменены.",
};
// A result code added without a message fails to compile, which keeps the bounds test in
// gost30319_3Message valid.
static_assert(std::size(kMessages) == fullcomp::kLastCode + 1);

// Method error of the adiabatic exponent, percent.
double methodErrorKappa(double T, double p) {
  // Piecewise over the (T, p) plane. At T = 300 K the bounds are 9 and 20 MPa, so p = 5 gives 0.5
  // %, p = 15 gives 1.8 % and p = 25 gives 4.4 %.
  if (p < 0.06 * T - 9) return 0.5;
  if (p < 0.2 * T - 40) return 1.8;
  return 4.4;
}

// Every mixture here is built on the GOST 30319.3 model, so the base and perturbed states share
// one parameter set.
aga8::Mixture mixtureOf(const aga8::Composition& x) {
  return fullcomp::mixtureOf(aga8::gost30319_3Model(), x);
}

// Core from the solution of a state on the composition functions of a mixture. The viscosity
// is computed only when asked for (the perturbed states do not need it).
Gost30319_3Core coreOfState(const aga8::Mixture& mix, const aga8::PTResult& s, double T, double p,
                            bool viscosity) {
  Gost30319_3Core r;
  // On a failed solve only the code is set; all properties stay 0.
  if (s.status != aga8::SolveStatus::kOk) {
    r.code = fullcomp::codeOf(s.status);
    return r;
  }
  r.rho = s.state.rhoMass;
  r.Z = s.state.Z;
  r.kappa = s.state.kappa;
  r.w = s.state.w;
  r.M = mix.M;
  // The method errors depend on T and p alone, not on composition.
  r.errZ = fullcomp::methodErrorZ(T, p);
  r.errKappa = methodErrorKappa(T, p);
  // s.state.rho is the molar density the viscosity correlation expects, unlike r.rho, which is the
  // mass density.
  if (viscosity) r.mu = gost30319_3Viscosity(mix.x, T, s.state.rho, mix.M);
  return r;
}

// Core on the composition functions of a mixture. With `check` off T and p are clamped.
Gost30319_3Core coreOnMixture(const aga8::Mixture& mix, double T, double p, bool check,
                              bool viscosity, const aga8::SolverOptions& solver) {
  // Checked callers have already validated T and p, so only unchecked perturbed states are
  // clamped.
  if (!check) {
    T = fullcomp::clampT(T);
    p = fullcomp::clampP(p);
  }
  return coreOfState(mix, aga8::statePT(mix, T, p, solver), T, p, viscosity);
}

// Core at standard conditions (inside the clamping range, so the same with `check` on or off).
Gost30319_3Core coreAtStandard(const aga8::Composition& x, bool viscosity,
                               const aga8::SolverOptions& solver) {
  // The T and p passed here feed only the method-error rules; the solution itself comes from
  // standardState.
  return coreOfState(mixtureOf(x), fullcomp::standardState(aga8::gost30319_3Model(), x, solver),
                     kStandardT, kStandardP, viscosity);
}

// Z at (T, p) and Zc at standard conditions of a perturbed composition, check flag off.
struct PerturbedK {
  int code = fullcomp::kOk;
  double Z = 0, Zc = 0;
};
// Both states use the perturbed composition with viscosity off; a failure at (T, p) returns before
// the standard state is solved.
PerturbedK perturbedK(const aga8::Composition& x, double T, double p,
                      const aga8::SolverOptions& solver) {
  PerturbedK r;
  const Gost30319_3Core work = coreOnMixture(mixtureOf(x), T, p, false, false, solver);
  if (work.code) {
    r.code = work.code;
    return r;
  }
  const Gost30319_3Core atStd = coreAtStandard(x, false, solver);
  if (atStd.code) {
    r.code = atStd.code;
    return r;
  }
  r.Z = work.Z;
  r.Zc = atStd.Z;
  return r;
}

}  // namespace

std::string_view gost30319_3Message(int code) {
  // Code 0 and any code outside 1…kLastCode give an empty view.
  if (code < 1 || code > fullcomp::kLastCode) return {};
  return kMessages[code];
}

fullcomp::Percent gost30319_3Vector(const std::array<double, kGost30319_3GridSize>& grid) {
  fullcomp::Percent v;
  // Vector positions the grid does not set keep kGost30319_3AbsentPercent.
  v.fill(kGost30319_3AbsentPercent);
  for (int k = 0; k < kGost30319_3GridSize; ++k) v[kGost30319_3GridComponents[k]] = grid[k];
  return v;
}

Gost30319_3Core gost30319_3Core(const fullcomp::Percent& x, double T, double p, bool check,
                                const aga8::SolverOptions& solver) {
  if (check) {
    const int code =
        fullcomp::checkInputs(x, T, p, kGost30319_3SumMin, kGost30319_3SumMax);
    if (code) {
      Gost30319_3Core r;
      r.code = code;
      return r;
    }
  }
  // check is passed on, so clamping happens only when it is off; viscosity is always computed on
  // this path.
  return coreOnMixture(mixtureOf(fullcomp::toFractions(x)), T, p, check, true, solver);
}

double gost30319_3Viscosity(const aga8::Composition& x, double T, double rho, double M) {
  constexpr int N = tb::kViscosityComponentCount;
  const auto& comp = aga8::kGost30319_3Parameters.components;
  double xi[N], Mi[N], mu0i[N], vi[N], Tci[N];
  // Reduced temperature for the A.6 cubic, evaluated by Horner's rule below: T = 300 K gives t =
  // 3.
  const double t = T / 100;
  double omega = 0;
  double phi[6];
  // φ starts at σ and adds mole-weighted A.8 rows; methane's row is zero, so pure methane keeps φ
  // = σ.
  for (int l = 0; l < 6; ++l) phi[l] = tb::kSigma[l];
  for (int i = 0; i < N; ++i) {
    const aga8::Component c = tb::kCritical[i].id;
    xi[i] = x[c];
    Mi[i] = comp[c].M;
    const tb::DiluteViscosity& d = tb::kDilute[i];
    mu0i[i] = d.k0 + t * (d.k1 + t * (d.k2 + t * d.k3));
    // Cube root of the critical molar volume M/ρc, used by the pseudo-critical combining rule.
    vi[i] = std::cbrt(Mi[i] / tb::kCritical[i].rhoc);
    Tci[i] = tb::kCritical[i].Tc;
    omega += xi[i] * tb::kCritical[i].omega;
    for (int l = 0; l < 6; ++l) phi[l] += xi[i] * tb::kTransformation[i].k[l];
  }
  // Dilute mixture by Wilke's rule.
  double mu0 = 0;
  for (int i = 0; i < N; ++i) {
    double denom = 0;
    for (int j = 0; j < N; ++j) {
      // For i = j, a = 2 and the term is xi·4/√16 = xi, so a pure gas gets μ0 = μ0i.
      const double a = 1 + std::sqrt(mu0i[i] / mu0i[j]) * std::pow(Mi[j] / Mi[i], 0.25);
      denom += xi[j] * a * a / std::sqrt(8 * (1 + Mi[i] / Mi[j]));
    }
    mu0 += xi[i] * mu0i[i] / denom;
  }
  // Pseudo-critical point.
  double s3 = 0, s3T = 0;
  for (int i = 0; i < N; ++i) {
    for (int j = 0; j < N; ++j) {
      // For a pure gas (2v)³/8 = v³ = M/ρc, so ρPc becomes the molar critical density ρc/M and TPc
      // becomes Tc.
      const double v = vi[i] + vi[j];
      const double xx = xi[i] * xi[j] * v * v * v;
      s3 += xx;
      s3T += xx * std::sqrt(Tci[i] * Tci[j]);
    }
  }
  const double rhoPc = 1 / (s3 / 8);
  const double TPc = rhoPc * s3T / 8;
  // The pressure rule is scaled by the mole-weighted acentric factor summed above.
  const double pPc =
      1e-3 * aga8::kR * rhoPc * TPc * (tb::kPseudoCriticalA - tb::kPseudoCriticalB * omega);
  // Excess term in the reduced state.
  const double omegaR = rho / rhoPc;
  const double tauR = T / TPc;
  const double X = phi[0] * std::pow(omegaR, phi[1]) * std::pow(tauR, phi[2]);
  const double Y = phi[3] * std::pow(omegaR, phi[4]) * std::pow(tauR, phi[5]);
  double excess = 0;
  // Each A.7 term is c·X^r/Y^t, with integer exponents from the table.
  for (const tb::ExcessTerm& e : tb::kExcess) excess += e.c * std::pow(X, e.r) * std::pow(Y, -e.t);
  return mu0 + tb::kViscosityPrefactor * std::sqrt(M) * std::cbrt(pPc * pPc) *
                   std::pow(TPc, -1.0 / 6) * excess;
}

Gost30319_3Result gost30319_3Method(const Gost30319_3Input& in,
                                    const aga8::InputsChanged& inputsChanged,
                                    const aga8::SolverOptions& solver) {
  Gost30319_3Result r;
  // One vector, composition and mixture serve both base states and both T and p perturbations.
  const fullcomp::Percent vec = gost30319_3Vector(in.x);
  const aga8::Composition x = fullcomp::toFractions(vec);
  const aga8::Mixture mix = mixtureOf(x);

  // Each state checked as gost30319_3Core checks it.
  auto checked = [&](double T, double p, bool standard) {
    if (const int code = fullcomp::checkInputs(vec, T, p, kGost30319_3SumMin, kGost30319_3SumMax)) {
      Gost30319_3Core c;
      c.code = code;
      return c;
    }
    return standard ? coreAtStandard(x, true, solver) : coreOnMixture(mix, T, p, true, true, solver);
  };
  // Both base states are always evaluated, even when the first one fails.
  const Gost30319_3Core atStd = checked(kStandardT, kStandardP, true);
  const Gost30319_3Core work = checked(in.T, in.p, false);
  // The working state is checked on everything the standard state is checked on, and more:
  // its code is the one of the last failing check.
  if (work.code || atStd.code) {
    // The working-state code is preferred, since its checks include those of the standard state.
    r.code = work.code ? work.code : atStd.code;
    return r;
  }
  r.Zc = atStd.Z;
  r.rhoc = atStd.rho;
  r.coef.errZc = atStd.errZ;
  r.drhoc = atStd.errZ;
  r.Z = work.Z;
  r.K = work.Z / atStd.Z;
  r.rho = work.rho;
  r.kappa = work.kappa;
  r.dkappa = work.errKappa;
  r.mu = work.mu;
  r.coef.errZ = work.errZ;

  // An empty callback never cancels.
  auto stop = [&inputsChanged] { return inputsChanged && inputsChanged(); };
  if (stop()) {
    r.code = fullcomp::kCancelled;
    return r;
  }

  // Temperature and pressure: relative sensitivities of Z (Zc does not depend on them).
  {
    // Finite-difference relative slope θT = T·(Z − Z1)/((T − T1)·Z); Zc is unchanged because it
    // does not depend on T.
    const double T1 = fullcomp::stepWithin(in.T, kGost30319_3Step, fullcomp::kTMin, fullcomp::kTMax);
    // Check off, so T1 is clamped, and viscosity is skipped.
    const Gost30319_3Core c = coreOnMixture(mix, T1, in.p, false, false, solver);
    if (c.code) {
      r.code = c.code;
      return r;
    }
    r.coef.thetaT = in.T * (work.Z - c.Z) / (in.T - T1) / work.Z;
  }
  {
    const double p1 = fullcomp::stepWithin(in.p, kGost30319_3Step, fullcomp::kPMin, fullcomp::kPMax);
    const Gost30319_3Core c = coreOnMixture(mix, in.T, p1, false, false, solver);
    if (c.code) {
      r.code = c.code;
      return r;
    }
    r.coef.thetaP = in.p * (work.Z - c.Z) / (in.p - p1) / work.Z;
  }
  // Composition: the others renormalised so that the sum stays the same.
  const double ratio = r.Zc / r.Z;  // Zc/Z = 1/K
  for (int k = 0; k < kGost30319_3GridSize; ++k) {
    if (stop()) {
      r.code = fullcomp::kCancelled;
      return r;
    }
    const int l = kGost30319_3GridComponents[k];
    // Components at or below the threshold, and NaN fractions, are skipped; their θx stays 0.
    if (!(x[l] > fullcomp::kCoefficientFractionMin)) continue;
    const aga8::Composition y = fullcomp::perturbComponent(x, l, kGost30319_3Step);
    const PerturbedK c = perturbedK(y, in.T, in.p, solver);
    if (c.code) {
      r.code = c.code;
      return r;
    }
    // The absolute value drops the sign, so θx is a magnitude, unlike θT and θp.
    r.coef.thetaX[k] = std::abs(ratio - c.Zc / c.Z) / std::abs(x[l] - y[l]) * x[l] / ratio;
  }

  // ρ = p·M / (Z·R·T): the pressure error enters with 1 − θp, the temperature error with 1 + θT.
  double s = std::pow((1 - r.coef.thetaP) * in.dp, 2) + std::pow((r.coef.thetaT + 1) * in.dT, 2) +
             r.coef.errZc * r.coef.errZc + r.coef.errZ * r.coef.errZ;
  // Root-sum-square of every contribution; skipped components add nothing because their θx is 0.
  for (int k = 0; k < kGost30319_3GridSize; ++k) s += std::pow(r.coef.thetaX[k] * in.dx[k], 2);
  r.drho = std::sqrt(s);
  // Here the control-point error is the same δρ.
  r.drhoPoints = r.drho;
  return r;
}

}  // namespace tarikon::gas
