#include "gas/gost8662.h"

#include <cmath>

#include "gas/composition_memo.h"

namespace tarikon::gas {

namespace {

using fullcomp::kStandardP;
using fullcomp::kStandardT;

constexpr std::string_view kMessages[] = {
    "",
    "Допустипый диапазон молярной доли азота 0-20%",
    "Допустипый диапазон молярной доли диоксида углерода 0-20%",
    "Допустипый диапазон молярной доли метана 70-100%",
    "Допустипый диапазон молярной доли этана 0-10%",
    "Допустипый диапазон молярной доли пропана 0-3.5%",
    "Допустипый диапазон молярной доли бутанов 0-1.5%",
    "Допустипый диапазон молярной доли пентанов 0-0.5%",
    "Допустипый диапазон молярной доли н-гексана 0-0.1%",
    "Допустипый диапазон молярной доли н-гептана 0-0.05%",
    "Допустипый диапазон молярной доли углеводородов с н-октана и выше 0-0.05",
    "Допустипый диапазон молярной доли водорода 0-10%",
    "Допустипый диапазон молярной доли оксида углерода 0-3%",
    "Допустипый диапазон молярной доли воды 0-0.015%",
    "Допустипый диапазон молярной доли гелия 0-0.5%",
    "Допустипый диапазон молярной доли кислорода 0-0.02%",
    "Допустипый диапазон молярной доли сероводорода 0-0.02%",
    "Допустипый диапазон молярной доли аргона 0-0.02%",
    "Допустимый диапазон температур 250-350 К",
    "Допустимый диапазон давления 0-30 МПа",
    "Допустимое содержание прочих компонентов 0-0.05%",
    "Расчет плотности газа не сошелся за допустимое число итераций",
    "Уравнение состояния не имеет решения для газовой фазы при заданных температуре и давлении",
    "Расчет прерван: исходные данные изменены",
};
static_assert(std::size(kMessages) == fullcomp::kLastCode + 1);

aga8::Mixture mixtureOf(const aga8::Composition& x) { return fullcomp::mixtureOf(aga8::detailModel(), x); }

// Core from the solution of a state on the composition functions of a mixture.
Gost8662Core coreOfState(const aga8::Mixture& mix, const aga8::PTResult& s, double T, double p) {
  Gost8662Core r;
  if (s.status != aga8::SolveStatus::kOk) {
    r.code = fullcomp::codeOf(s.status);
    return r;
  }
  r.rho = s.state.rhoMass;
  r.Z = s.state.Z;
  r.w = s.state.w;
  r.M = mix.M;
  r.errZ = fullcomp::methodErrorZ(T, p);
  return r;
}

// Core on the composition functions of a mixture. With `check` off T and p are clamped.
Gost8662Core coreOnMixture(const aga8::Mixture& mix, double T, double p, bool check,
                           const aga8::SolverOptions& solver) {
  if (!check) {
    T = fullcomp::clampT(T);
    p = fullcomp::clampP(p);
  }
  return coreOfState(mix, aga8::statePT(mix, T, p, solver), T, p);
}

// Z and density of a perturbed state (check off: T and p clamped), without the speed of sound.
Gost8662Core perturbedOnMixture(const aga8::Mixture& mix, double T, double p,
                                const aga8::SolverOptions& solver) {
  Gost8662Core r;
  const aga8::ZResult s = aga8::zPT(mix, fullcomp::clampT(T), fullcomp::clampP(p), solver);
  if (s.status != aga8::SolveStatus::kOk) {
    r.code = fullcomp::codeOf(s.status);
    return r;
  }
  r.rho = s.rhoMass;
  r.Z = s.Z;
  r.M = mix.M;
  return r;
}

// The same at standard conditions (inside the clamping range), from the standard state of the
// composition: Z and the densities are those the solution alone gives.
Gost8662Core perturbedAtStandard(const aga8::Mixture& mix, const aga8::SolverOptions& solver) {
  Gost8662Core r;
  const aga8::PTResult s = fullcomp::standardState(aga8::detailModel(), mix.x, solver);
  if (s.status != aga8::SolveStatus::kOk) {
    r.code = fullcomp::codeOf(s.status);
    return r;
  }
  r.rho = s.state.rhoMass;
  r.Z = s.state.Z;
  r.M = mix.M;
  return r;
}

}  // namespace

std::string_view gost8662Message(int code) {
  if (code < 1 || code > fullcomp::kLastCode) return {};
  return kMessages[code];
}

Gost8662Core gost8662Core(const fullcomp::Percent& x, double T, double p, bool check,
                          const aga8::SolverOptions& solver) {
  if (check) {
    const int code = fullcomp::checkInputs(x, T, p, kGost8662SumMin, kGost8662SumMax);
    if (code) {
      Gost8662Core r;
      r.code = code;
      return r;
    }
  }
  return coreOnMixture(mixtureOf(fullcomp::toFractions(x)), T, p, check, solver);
}

Gost8662Result gost8662Method(const Gost8662Input& in, const aga8::InputsChanged& inputsChanged,
                              const aga8::SolverOptions& solver) {
  Gost8662Result r;
  // Both base states are checked and, where the checks pass, solved on one mixture.
  const aga8::Composition x = fullcomp::toFractions(in.x);
  const int stdCheck = fullcomp::checkInputs(in.x, kStandardT, kStandardP, kGost8662SumMin, kGost8662SumMax);
  const int workCheck = fullcomp::checkInputs(in.x, in.T, in.p, kGost8662SumMin, kGost8662SumMax);
  if (workCheck) {
    r.code = workCheck;
    return r;
  }
  const aga8::Mixture mix = mixtureOf(x);
  Gost8662Core atStd;
  atStd.code = stdCheck;
  if (!stdCheck)
    atStd = coreOfState(mix, fullcomp::standardState(aga8::detailModel(), x, solver), kStandardT, kStandardP);
  const Gost8662Core work = coreOnMixture(mix, in.T, in.p, true, solver);
  // The working state is checked on everything the standard state is checked on, and more:
  // its code is the one of the last failing check.
  if (work.code || atStd.code) {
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
  r.w = work.w;
  r.coef.errZ = work.errZ;

  auto stop = [&inputsChanged] { return inputsChanged && inputsChanged(); };
  if (stop()) {
    r.code = fullcomp::kCancelled;
    return r;
  }

  // Temperature and pressure: signed relative sensitivities of Z (hence of K) and of ρ.
  {
    const double T1 = fullcomp::stepWithin(in.T, kGost8662Step, fullcomp::kTMin, fullcomp::kTMax);
    const Gost8662Core c = perturbedOnMixture(mix, T1, in.p, solver);
    if (c.code) {
      r.code = c.code;
      return r;
    }
    r.coef.thetaT = in.T * (c.Z - work.Z) / (T1 - in.T) / work.Z;
    r.thetaTRho = in.T * (c.rho - work.rho) / (T1 - in.T) / work.rho;
  }
  {
    const double p1 = fullcomp::stepWithin(in.p, kGost8662Step, fullcomp::kPMin, fullcomp::kPMax);
    const Gost8662Core c = perturbedOnMixture(mix, in.T, p1, solver);
    if (c.code) {
      r.code = c.code;
      return r;
    }
    r.coef.thetaP = in.p * (c.Z - work.Z) / (p1 - in.p) / work.Z;
    r.thetaPRho = in.p * (c.rho - work.rho) / (p1 - in.p) / work.rho;
  }
  // Composition: the others renormalised so that the sum stays the same.
  for (int l = 0; l < kGost8662GridSize; ++l) {
    if (stop()) {
      r.code = fullcomp::kCancelled;
      return r;
    }
    if (!(x[l] > fullcomp::kCoefficientFractionMin)) continue;
    const aga8::Composition y = fullcomp::perturbComponent(x, l, kGost8662Step);
    const aga8::Mixture mixY = mixtureOf(y);
    const Gost8662Core work1 = perturbedOnMixture(mixY, in.T, in.p, solver);
    if (work1.code) {
      r.code = work1.code;
      return r;
    }
    const Gost8662Core std1 = perturbedAtStandard(mixY, solver);
    if (std1.code) {
      r.code = std1.code;
      return r;
    }
    const double dx = std::abs(x[l] - y[l]);
    r.thetaXRho[l] = std::abs(r.rho - work1.rho) / dx * x[l] / r.rho;
    r.coef.thetaX[l] = std::abs(r.K - work1.Z / std1.Z) / dx * x[l] / r.K;
  }

  double sRho = std::pow(in.dp * r.thetaPRho, 2) + std::pow(in.dT * r.thetaTRho, 2) +
                r.coef.errZ * r.coef.errZ;
  double sK = std::pow(in.dp * r.coef.thetaP, 2) + std::pow(in.dT * r.coef.thetaT, 2) +
              r.coef.errZc * r.coef.errZc + r.coef.errZ * r.coef.errZ;
  for (int l = 0; l < kGost8662GridSize; ++l) {
    if (!(x[l] > kGost8662UncertaintyFractionMin)) continue;
    sRho += std::pow(in.dx[l] * r.thetaXRho[l], 2);
    sK += std::pow(in.dx[l] * r.coef.thetaX[l], 2);
  }
  r.drho = std::sqrt(sRho);
  r.drhoPoints = std::sqrt(sK);
  return r;
}

}  // namespace tarikon::gas
