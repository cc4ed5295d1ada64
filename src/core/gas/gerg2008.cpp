// GERG-2008 residual part and the gas-branch density solution. See gerg2008.h.
#include "gas/gerg2008.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "gas/gerg2008_data.h"
#include "gas/slope_bound.h"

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

// Square and cube roots at compile time, by Newton's method from above.
constexpr double csqrt(double v) {
  if (!(v > 0)) return 0;
  double r = v > 1 ? v : 1.0;
  for (int i = 0; i < 2000; ++i) {
    const double next = 0.5 * (r + v / r);
    if (!(next < r)) break;
    r = next;
  }
  return r;
}
constexpr double ccbrt(double v) {
  if (!(v > 0)) return 0;
  double r = v > 1 ? v : 1.0;
  for (int i = 0; i < 2000; ++i) {
    const double next = (2 * r + v / (r * r)) / 3;
    if (!(next < r)) break;
    r = next;
  }
  return r;
}

// The composition-independent factors of the reducing functions of each pair i < j:
// βv·γv·(ρc,i^(−1/3) + ρc,j^(−1/3))³/8 and βT·γT·(Tc,i·Tc,j)^(1/2).
struct PairReducing {
  double volume = 0, temperature = 0;
};
constexpr std::array<PairReducing, kComponentCount*(kComponentCount - 1) / 2> makePairReducing() {
  std::array<PairReducing, kComponentCount*(kComponentCount - 1) / 2> r{};
  for (int i = 0; i < kComponentCount; ++i)
    for (int j = i + 1; j < kComponentCount; ++j) {
      const auto& ci = data::kComponents[static_cast<std::size_t>(i)];
      const auto& cj = data::kComponents[static_cast<std::size_t>(j)];
      const auto& b = data::kBinaryReducing[static_cast<std::size_t>(pairIndex(i, j))];
      const double s = ccbrt(1 / ci.rhoc) + ccbrt(1 / cj.rhoc);
      r[static_cast<std::size_t>(pairIndex(i, j))] = {b.betaV * b.gammaV * s * s * s / 8,
                                                      b.betaT * b.gammaT * csqrt(ci.Tc * cj.Tc)};
    }
  return r;
}
constexpr auto kPairReducing = makePairReducing();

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
      const auto& b = data::kBinaryReducing[static_cast<std::size_t>(pairIndex(i, j))];
      const auto& f = kPairReducing[static_cast<std::size_t>(pairIndex(i, j))];
      invRho += 2 * xi * xj * (xi + xj) / (b.betaV * b.betaV * xi + xj) * f.volume;
      T += 2 * xi * xj * (xi + xj) / (b.betaT * b.betaT * xi + xj) * f.temperature;
    }
  }
  return {T, 1 / invRho};
}

// The distinct temperature exponents t of all terms, and the index of each term's exponent, so
// that τ^t is computed once per exponent.
struct Exponents {
  int count = 0;
  double t[data::kPureTerms.size() + data::kDepartureTerms.size()] = {};
  int pure[data::kPureTerms.size()] = {};
  int departure[data::kDepartureTerms.size()] = {};
};
constexpr int exponentIndex(Exponents& e, double t) {
  for (int i = 0; i < e.count; ++i)
    if (e.t[i] == t) return i;
  e.t[e.count] = t;
  return e.count++;
}
constexpr Exponents makeExponents() {
  Exponents e{};
  for (std::size_t k = 0; k < data::kPureTerms.size(); ++k) e.pure[k] = exponentIndex(e, data::kPureTerms[k].t);
  for (std::size_t k = 0; k < data::kDepartureTerms.size(); ++k)
    e.departure[k] = exponentIndex(e, data::kDepartureTerms[k].t);
  return e;
}
constexpr Exponents kExponents = makeExponents();

// For each departure term, the first term of the same Gaussian shape (d, η, ε, β, γ): terms of
// one shape are added up into one coefficient, whichever pair or model they come from.
constexpr std::array<int, data::kDepartureTerms.size()> makeGaussShapes() {
  std::array<int, data::kDepartureTerms.size()> shape{};
  for (std::size_t k = 0; k < data::kDepartureTerms.size(); ++k) {
    const auto& t = data::kDepartureTerms[k];
    shape[k] = static_cast<int>(k);
    for (std::size_t j = 0; j < k; ++j) {
      const auto& u = data::kDepartureTerms[j];
      if (u.d == t.d && u.eta == t.eta && u.eps == t.eps && u.beta == t.beta && u.gamma == t.gamma) {
        shape[k] = static_cast<int>(j);
        break;
      }
    }
  }
  return shape;
}
constexpr auto kGaussShape = makeGaussShapes();

// The residual part of one mixture along one isotherm. Every τ-dependent factor and every mole-fraction
// weight is folded into one coefficient per shape of the δ-dependence, so that each density costs a few
// powers and exponentials. Built anew for each (x, T); holds nothing between calls.
class Isotherm {
 public:
  Isotherm(const Composition& x, double T) : reducing_(reducingOf(x)) {
    const double tau = reducing_.T / T;
    const double lnTau = std::log(tau);
    std::array<double, static_cast<std::size_t>(kExponents.count)> tauPow{};
    std::array<bool, static_cast<std::size_t>(kExponents.count)> known{};
    auto tauTo = [&](int index) {
      const auto i = static_cast<std::size_t>(index);
      if (!known[i]) {
        tauPow[i] = std::exp(kExponents.t[i] * lnTau);
        known[i] = true;
      }
      return tauPow[i];
    };
    for (int i = 0; i < kComponentCount; ++i) {
      const double xi = x[static_cast<std::size_t>(i)];
      if (xi == 0) continue;
      const auto& f = data::kPureFluids[static_cast<std::size_t>(i)];
      for (int k = f.first; k < f.first + f.kPol + f.kExp; ++k) {
        const auto& t = data::kPureTerms[static_cast<std::size_t>(k)];
        term_[static_cast<std::size_t>(t.d)][static_cast<std::size_t>(t.c)] +=
            xi * t.n * tauTo(kExponents.pure[static_cast<std::size_t>(k)]);
      }
    }
    // Gaussian terms of one shape (the same model for several pairs, or equal parameters in
    // different models) are added up into one coefficient.
    std::array<int, data::kDepartureTerms.size()> slot;
    slot.fill(-1);
    for (const auto& w : data::kDepartureWeights) {
      const double weight = x[static_cast<std::size_t>(w.i - 1)] * x[static_cast<std::size_t>(w.j - 1)] * w.F;
      if (weight == 0) continue;
      const data::DepartureModel& m = *findModel(w.model);
      for (int k = m.first; k < m.first + m.kPol + m.kExp; ++k) {
        const auto& t = data::kDepartureTerms[static_cast<std::size_t>(k)];
        const double coefficient = weight * t.n * tauTo(kExponents.departure[static_cast<std::size_t>(k)]);
        if (k < m.first + m.kPol) {
          term_[static_cast<std::size_t>(t.d)][0] += coefficient;
        } else {
          int& s = slot[static_cast<std::size_t>(kGaussShape[static_cast<std::size_t>(k)])];
          if (s < 0) {
            s = gaussCount_++;
            gauss_[static_cast<std::size_t>(s)] = {0.0, t.d, t.eta, t.eps, t.beta, t.gamma};
          }
          gauss_[static_cast<std::size_t>(s)].coefficient += coefficient;
        }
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

  // A bound on |dh/dδ| over [a, b] (0 ≤ a ≤ b) for the reduced slope h = (∂p/∂ρ)_T / (R·T) =
  // 1 + 2·a1 + a2 as a function of δ = ρ/ρr. The polynomial and exponential terms by shape (see
  // slope_bound.h); a Gaussian term C·δ^d·exp(E), E = −η(δ−ε)² − β(δ−γ), adds C·P·δ^d·exp(E) to h
  // with P = 2A + A² − d − 2ηδ² and A = d − 2ηδ(δ−ε) − βδ, whose derivative
  // (d·δ^(d−1)·P + δ^d·P' + δ^d·P·E')·exp(E) is bounded term by term with |δ| ≤ b and E at its
  // largest on [a, b].
  double slopeRate(double a, double b) const {
    constexpr int kPowers = slope::powersNeeded(kMaxD, kMaxC);
    double bp[kPowers + 1];
    bp[0] = 1;
    for (int i = 1; i <= kPowers; ++i) bp[i] = bp[i - 1] * b;
    double r = 0;
    double ap = 1;  // a^c
    for (int c = 0; c <= kMaxC; ++c) {
      if (c > 0) ap *= a;
      double ea = -1;  // exp(−a^c), computed when a shape of this c is present
      for (int d = 1; d <= kMaxD; ++d) {
        const double coefficient = term_[static_cast<std::size_t>(d)][static_cast<std::size_t>(c)];
        if (coefficient == 0) continue;
        if (ea < 0) ea = c == 0 ? 1.0 : std::exp(-ap);
        r += std::abs(coefficient) * slope::shapeSlopeRate(d, c, ea, bp);
      }
    }
    for (int k = 0; k < gaussCount_; ++k) {
      const Gauss& g = gauss_[static_cast<std::size_t>(k)];
      if (g.coefficient == 0) continue;
      auto E = [&g](double x) { return -g.eta * (x - g.eps) * (x - g.eps) - g.beta * (x - g.gamma); };
      double Emax = std::max(E(a), E(b));
      if (g.eta > 0) {
        const double top = g.eps - g.beta / (2 * g.eta);
        if (top > a && top < b) Emax = std::max(Emax, E(top));
      }
      const double eps = std::abs(g.eps), beta = std::abs(g.beta), eta = std::abs(g.eta);
      const double A = g.d + 2 * eta * b * (b + eps) + beta * b;
      const double dA = 2 * eta * (2 * b + eps) + beta;
      const double P = 2 * A + A * A + g.d + 2 * eta * b * b;
      const double dP = 2 * dA + 2 * A * dA + 4 * eta * b;
      const double dE = 2 * eta * (b + eps) + beta;
      const double bd = bp[g.d];
      r += std::abs(g.coefficient) * (g.d * bp[g.d - 1] * P + bd * dP + bd * P * dE) * std::exp(Emax);
    }
    return r;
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

namespace {

// The march: the isotherm is walked upwards from half the ideal-gas density by factors of 1.05
// until p is bracketed, every point with a rising isotherm, then refined by Newton steps in ln ρ
// kept inside the bracket. Used where the direct solution below cannot prove its root.
DensitySolution march(const Isotherm& iso, double T, double p) {
  constexpr double kStartFactor = 0.5;     // of the ideal-gas density
  constexpr double kMarchFactor = 1.05;
  constexpr double kReducedDensityCap = 4;
  constexpr int kMarchSteps = 400;
  constexpr double kPressureTolerance = 1e-12;  // relative
  constexpr double kStepTolerance = 1e-13;      // in ln ρ
  constexpr int kRefineSteps = 100;

  DensitySolution s;
  const double rhoR = iso.reducing().rho;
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

// Whether h = (∂p/∂ρ)_T / (R·T) is positive for every δ in [0, δr], given hr = h(δr) > 0. From a
// point a with h(a) known, h stays positive up to a + h(a)/L with L = slopeRate beyond a; the
// interval left to the root is settled once h(a) + h(δr) > L·(δr − a). A few steps only: what
// they cannot settle is left to the march.
bool provenRising(const Isotherm& iso, double T, double deltaRoot, double hRoot, int& evaluations) {
  constexpr int kProofSteps = 4;
  constexpr double kMargin = 1 + 1e-9;
  const double rhoR = iso.reducing().rho;
  double a = 0, ha = 1;
  for (int step = 0; step < kProofSteps; ++step) {
    if (ha + hRoot > kMargin * iso.slopeRate(a, deltaRoot) * (deltaRoot - a)) return true;
    double w = deltaRoot - a;
    const double shortest = deltaRoot / 16;
    while (w >= shortest && kMargin * w * iso.slopeRate(a, a + w) > 0.5 * ha) w *= 0.5;
    if (w < shortest) return false;
    a += w;
    ++evaluations;
    ha = iso.pressureAt(a * rhoR, T).dpdrho / (kR * T);
    if (!(ha > 0)) return false;
  }
  return false;
}

}  // namespace

DensitySolution density(const Composition& x, double T, double p) {
  constexpr double kPressureTolerance = 1e-12;  // relative
  constexpr double kStepTolerance = 1e-13;      // in ln ρ
  constexpr double kMaxStep = 0.5;              // in ln ρ
  constexpr int kNewtonSteps = 30;
  constexpr double kDirectReducedDensityCap = 3.5;

  DensitySolution s;
  if (!(std::isfinite(T) && T > 0 && std::isfinite(p) && p > 0) || !compositionUsable(x)) return s;
  const Isotherm iso(x, T);
  const double rhoR = iso.reducing().rho;
  if (!(std::isfinite(rhoR) && rhoR > 0 && std::isfinite(iso.reducing().T) && iso.reducing().T > 0)) return s;

  // Newton steps in ln ρ from the ideal-gas density, kept inside the bracket they build; the root
  // is accepted when the isotherm is proved to rise all the way to it. Anything else (a falling
  // isotherm on the way, no convergence, a root that the march would not reach in the same way)
  // goes to the march, which then decides.
  const double rhoIdeal = p / (kR * T);
  int evaluations = 0;
  double lo = -HUGE_VAL, hi = HUGE_VAL;
  double lnRho = std::log(rhoIdeal), rho = rhoIdeal;
  PressureState cur;
  bool converged = false;
  for (int step = 0; step < kNewtonSteps; ++step) {
    ++evaluations;
    cur = iso.pressureAt(rho, T);
    if (!finite(cur) || !(cur.dpdrho > 0)) break;
    const double residualP = p - cur.p;
    if (std::fabs(residualP) <= kPressureTolerance * p) {
      converged = true;
      break;
    }
    if (cur.p < p)
      lo = lnRho;
    else
      hi = lnRho;
    double next = lnRho + std::clamp(residualP / (rho * cur.dpdrho), -kMaxStep, kMaxStep);
    if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
    if (std::fabs(next - lnRho) < kStepTolerance) {
      converged = true;
      break;
    }
    lnRho = next;
    rho = std::exp(lnRho);
  }
  if (converged && cur.Z > 0 && std::isfinite(rho) && rho / rhoR <= kDirectReducedDensityCap &&
      rho > 0.5 * rhoIdeal * (1 + 1e-9) &&
      provenRising(iso, T, rho / rhoR, cur.dpdrho / (kR * T), evaluations)) {
    s.code = kDensityFound;
    s.rho = rho;
    s.Z = cur.Z;
    s.dpdrho = cur.dpdrho;
    s.evaluations = evaluations;
    return s;
  }
  s = march(iso, T, p);
  s.evaluations += evaluations;
  return s;
}

}  // namespace tarikon::gas::gerg2008
