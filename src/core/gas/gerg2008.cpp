// GERG-2008 residual part and the gas-branch density solution. See gerg2008.h.
#include "gas/gerg2008.h"

#include <cmath>
#include <cstddef>

#include "gas/gerg2008_data.h"

namespace tarikon::gas::gerg2008 {
namespace {

constexpr int kMaxD = 10;  // highest exponent of δ in the tables
constexpr int kMaxC = 6;   // highest exponent c in exp(−δ^c)

constexpr int pairIndex(int i, int j) {  // 0-based i < j, in the order of data::kBinaryReducing
  return i * (2 * kComponentCount - i - 1) / 2 + (j - i - 1);
}

constexpr const data::DepartureModel* findModel(int model) {
  for (const auto& m : data::kDepartureModels)
    if (m.model == model) return &m;
  return nullptr;
}

constexpr bool hasModel(int model) {
  for (const auto& m : data::kDepartureModels)
    if (m.model == model) return true;
  return false;
}

// The transcribed tables have the shape the code below relies on.
constexpr bool tablesHaveExpectedShape() {
  if (data::kComponents.size() != kComponentCount || data::kPureFluids.size() != kComponentCount) return false;
  int next = 0;
  for (const auto& f : data::kPureFluids) {
    if (f.first != next) return false;
    for (int k = f.first; k < f.first + f.kPol + f.kExp; ++k) {
      const auto& t = data::kPureTerms[static_cast<std::size_t>(k)];
      if (t.d < 1 || t.d > kMaxD || t.c < 0 || t.c > kMaxC) return false;
      if ((k < f.first + f.kPol) != (t.c == 0)) return false;
    }
    next += f.kPol + f.kExp;
  }
  if (next != static_cast<int>(data::kPureTerms.size())) return false;
  for (int i = 0; i < kComponentCount; ++i)
    for (int j = i + 1; j < kComponentCount; ++j) {
      const auto& b = data::kBinaryReducing[static_cast<std::size_t>(pairIndex(i, j))];
      if (b.i != i + 1 || b.j != j + 1) return false;
    }
  if (data::kBinaryReducing.size() != kComponentCount * (kComponentCount - 1) / 2) return false;
  for (const auto& w : data::kDepartureWeights) {
    if (w.i < 1 || w.i >= w.j || w.j > kComponentCount || !hasModel(w.model)) return false;
  }
  for (const auto& t : data::kDepartureTerms)
    if (t.d < 1 || t.d > kMaxD) return false;
  return true;
}
static_assert(tablesHaveExpectedShape(), "GERG-2008 tables do not have the expected shape");

constexpr int gaussTermBound() {
  int n = 0;
  for (const auto& w : data::kDepartureWeights) n += findModel(w.model)->kExp;
  return n;
}

bool compositionUsable(const Composition& x) {
  double sum = 0;
  for (double v : x) {
    if (!std::isfinite(v) || v < 0) return false;
    sum += v;
  }
  return sum > 0;
}

Reducing reducingOf(const Composition& x) {
  double invRho = 0, T = 0;
  for (int i = 0; i < kComponentCount; ++i) {
    const double xi = x[static_cast<std::size_t>(i)];
    if (xi == 0) continue;
    const auto& ci = data::kComponents[static_cast<std::size_t>(i)];
    invRho += xi * xi / ci.rhoc;
    T += xi * xi * ci.Tc;
    for (int j = i + 1; j < kComponentCount; ++j) {
      const double xj = x[static_cast<std::size_t>(j)];
      if (xj == 0) continue;
      const auto& cj = data::kComponents[static_cast<std::size_t>(j)];
      const auto& b = data::kBinaryReducing[static_cast<std::size_t>(pairIndex(i, j))];
      const double s = std::cbrt(1 / ci.rhoc) + std::cbrt(1 / cj.rhoc);
      invRho += 2 * xi * xj * b.betaV * b.gammaV * (xi + xj) / (b.betaV * b.betaV * xi + xj) * s * s * s / 8;
      T += 2 * xi * xj * b.betaT * b.gammaT * (xi + xj) / (b.betaT * b.betaT * xi + xj) * std::sqrt(ci.Tc * cj.Tc);
    }
  }
  return {T, 1 / invRho};
}

// The residual part of one mixture along one isotherm. Every τ-dependent factor and every mole-fraction
// weight is folded into one coefficient per shape of the δ-dependence, so that each density costs a few
// powers and exponentials. Built anew for each (x, T); holds nothing between calls.
class Isotherm {
 public:
  Isotherm(const Composition& x, double T) : reducing_(reducingOf(x)) {
    const double tau = reducing_.T / T;
    const double lnTau = std::log(tau);
    for (int i = 0; i < kComponentCount; ++i) {
      const double xi = x[static_cast<std::size_t>(i)];
      if (xi == 0) continue;
      const auto& f = data::kPureFluids[static_cast<std::size_t>(i)];
      for (int k = f.first; k < f.first + f.kPol + f.kExp; ++k) {
        const auto& t = data::kPureTerms[static_cast<std::size_t>(k)];
        term_[static_cast<std::size_t>(t.d)][static_cast<std::size_t>(t.c)] += xi * t.n * std::exp(t.t * lnTau);
      }
    }
    for (const auto& w : data::kDepartureWeights) {
      const double weight = x[static_cast<std::size_t>(w.i - 1)] * x[static_cast<std::size_t>(w.j - 1)] * w.F;
      if (weight == 0) continue;
      const data::DepartureModel& m = *findModel(w.model);
      for (int k = m.first; k < m.first + m.kPol + m.kExp; ++k) {
        const auto& t = data::kDepartureTerms[static_cast<std::size_t>(k)];
        const double coefficient = weight * t.n * std::exp(t.t * lnTau);
        if (k < m.first + m.kPol)
          term_[static_cast<std::size_t>(t.d)][0] += coefficient;
        else
          gauss_[static_cast<std::size_t>(gaussCount_++)] = {coefficient, t.d, t.eta, t.eps, t.beta, t.gamma};
      }
    }
  }

  const Reducing& reducing() const { return reducing_; }

  DensityDerivatives at(double rho) const {
    const double delta = rho / reducing_.rho;
    std::array<double, kMaxD + 1> dPow{};
    dPow[0] = 1;
    for (int d = 1; d <= kMaxD; ++d) dPow[static_cast<std::size_t>(d)] = dPow[static_cast<std::size_t>(d - 1)] * delta;
    DensityDerivatives r;
    for (int c = 0; c <= kMaxC; ++c) {
      // exp(−δ^c) and its shape factors; c = 0 marks the polynomial terms n δ^d τ^t.
      const double dc = c == 0 ? 0 : dPow[static_cast<std::size_t>(c)];
      const double e = c == 0 ? 1 : std::exp(-dc);
      for (int d = 1; d <= kMaxD; ++d) {
        const double coefficient = term_[static_cast<std::size_t>(d)][static_cast<std::size_t>(c)];
        if (coefficient == 0) continue;
        const double v = coefficient * dPow[static_cast<std::size_t>(d)] * e;
        const double A = d - c * dc;
        r.a1 += A * v;
        r.a2 += (A * A - d - c * (c - 1) * dc) * v;
      }
    }
    for (int k = 0; k < gaussCount_; ++k) {
      const Gauss& g = gauss_[static_cast<std::size_t>(k)];
      const double v = g.coefficient * dPow[static_cast<std::size_t>(g.d)] *
                       std::exp(-g.eta * (delta - g.eps) * (delta - g.eps) - g.beta * (delta - g.gamma));
      const double A = g.d - 2 * g.eta * delta * (delta - g.eps) - g.beta * delta;
      r.a1 += A * v;
      r.a2 += (A * A - g.d - 2 * g.eta * delta * delta) * v;
    }
    return r;
  }

  PressureState pressureAt(double rho, double T) const {
    const DensityDerivatives r = at(rho);
    const double RT = kR * T;
    return {rho * RT * (1 + r.a1), 1 + r.a1, RT * (1 + 2 * r.a1 + r.a2)};
  }

 private:
  struct Gauss {
    double coefficient = 0;
    int d = 0;
    double eta = 0, eps = 0, beta = 0, gamma = 0;
  };
  Reducing reducing_;
  std::array<std::array<double, kMaxC + 1>, kMaxD + 1> term_{};  // by d and c
  std::array<Gauss, static_cast<std::size_t>(gaussTermBound())> gauss_{};
  int gaussCount_ = 0;
};

bool finite(const PressureState& s) {
  return std::isfinite(s.p) && std::isfinite(s.Z) && std::isfinite(s.dpdrho);
}

}  // namespace

double molarMass(const Composition& x) {
  double M = 0;
  for (int i = 0; i < kComponentCount; ++i)
    M += x[static_cast<std::size_t>(i)] * data::kComponents[static_cast<std::size_t>(i)].M;
  return M;
}

Reducing reducing(const Composition& x) { return reducingOf(x); }

DensityDerivatives residual(const Composition& x, double T, double rho) { return Isotherm(x, T).at(rho); }

PressureState pressure(const Composition& x, double T, double rho) { return Isotherm(x, T).pressureAt(rho, T); }

DensitySolution density(const Composition& x, double T, double p) {
  constexpr double kStartFactor = 0.5;     // of the ideal-gas density
  constexpr double kMarchFactor = 1.05;
  constexpr double kReducedDensityCap = 4;
  constexpr int kMarchSteps = 400;
  constexpr double kPressureTolerance = 1e-12;  // relative
  constexpr double kStepTolerance = 1e-13;      // in ln ρ
  constexpr int kRefineSteps = 100;

  DensitySolution s;
  if (!(std::isfinite(T) && T > 0 && std::isfinite(p) && p > 0) || !compositionUsable(x)) return s;
  const Isotherm iso(x, T);
  const double rhoR = iso.reducing().rho;
  if (!(std::isfinite(rhoR) && rhoR > 0 && std::isfinite(iso.reducing().T) && iso.reducing().T > 0)) return s;
  auto eval = [&](double rho) {
    ++s.evaluations;
    return iso.pressureAt(rho, T);
  };

  // March up the isotherm until p is bracketed.
  double rhoA = kStartFactor * p / (kR * T);
  const PressureState a = eval(rhoA);
  if (!finite(a) || !(a.p < p) || !(a.dpdrho > 0)) return s;
  double rhoB = rhoA;
  PressureState b = a;
  for (int step = 0;; ++step) {
    if (step == kMarchSteps) return s;
    rhoB = kMarchFactor * rhoA;
    if (rhoB / rhoR > kReducedDensityCap) return s;
    b = eval(rhoB);
    if (!finite(b) || !(b.dpdrho > 0)) return s;  // the isotherm stopped rising below p
    if (b.p >= p) break;
    rhoA = rhoB;
  }

  // Refine in ln ρ inside the bracket [lo, hi], where p(lo) < p ≤ p(hi).
  double lo = std::log(rhoA), hi = std::log(rhoB);
  double lnRho = hi, rho = rhoB;
  PressureState cur = b;
  for (int step = 0;; ++step) {
    const double residualP = p - cur.p;
    if (std::fabs(residualP) <= kPressureTolerance * p) break;
    if (step == kRefineSteps) return s;
    const double newton = residualP / (rho * cur.dpdrho);
    double next = lnRho + newton;
    if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
    if (std::fabs(next - lnRho) < kStepTolerance) break;
    lnRho = next;
    rho = std::exp(lnRho);
    cur = eval(rho);
    if (!finite(cur)) return s;
    if (cur.p < p)
      lo = lnRho;
    else
      hi = lnRho;
  }

  if (!(cur.dpdrho > 0 && std::isfinite(rho) && rho > 0 && cur.Z > 0)) return s;
  s.code = kDensityFound;
  s.rho = rho;
  s.Z = cur.Z;
  s.dpdrho = cur.dpdrho;
  return s;
}

}  // namespace tarikon::gas::gerg2008
