#include "gas/aga8_core.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "gas/slope_bound.h"

namespace tarikon::gas::aga8 {

namespace {

constexpr int kVirialTerms = 18;  // terms 1..18 enter the second virial coefficient
constexpr int kFirstDensityTerm = 12;  // index of term 13, the first with C*_n
constexpr int kPairCount = kComponentCount * (kComponentCount + 1) / 2;

// --- compile-time arithmetic for the derived tables -------------------------------------

// Square root by Newton's method from above (within one unit in the last place).
constexpr double csqrt(double v) {
  if (!(v > 0)) return 0;
  double x = v > 1 ? v : 1.0;
  for (int i = 0; i < 2000; ++i) {
    const double next = 0.5 * (x + v / x);
    if (!(next < x)) break;
    x = next;
  }
  return x;
}

constexpr double ipow(double v, int n) {
  double r = 1;
  for (int i = 0; i < n; ++i) r *= v;
  return r;
}

// v^u for u a multiple of 0.5 (every exponent of the tables is).
constexpr double halfPow(double v, double u) {
  const bool negative = u < 0;
  const int twice = static_cast<int>(negative ? -2 * u : 2 * u);
  double r = ipow(v, twice / 2);
  if (twice % 2) r *= csqrt(v);
  return negative ? 1.0 / r : r;
}

}  // namespace

// Composition-independent terms of one pair i ≤ j, with the factor 2 of the off-diagonal
// pairs of the symmetric double sums folded in.
struct PairTerms {
  int i = 0, j = 0;
  double size = 0;    // (K_ij^5 − 1)·(K_i K_j)^2.5, for K^5
  double energy = 0;  // (U_ij^5 − 1)·(E_i E_j)^2.5, for U^5
  double orient = 0;  // (G*_ij − 1)·(G_i + G_j), for G
  double virial[kVirialTerms] = {};  // B*_nij·E_ij^u_n·(K_i K_j)^1.5 (×2 off the diagonal)
};

struct Model {
  Parameters par{};
  double K25[kComponentCount] = {};  // K_i^2.5
  double E25[kComponentCount] = {};  // E_i^2.5
  PairTerms pairs[kPairCount] = {};
};

namespace {

constexpr BinaryParameters binaryOf(const Parameters& par, int i, int j) {
  for (const BinaryParameters& b : par.binary)
    if ((b.i == i && b.j == j) || (b.i == j && b.j == i)) return b;
  return {static_cast<Component>(i), static_cast<Component>(j), 1.0, 1.0, 1.0, 1.0};
}

constexpr Model makeModel(const Parameters& par) {
  Model m{};
  m.par = par;
  for (int i = 0; i < kComponentCount; ++i) {
    m.K25[i] = halfPow(par.components[i].K, 2.5);
    m.E25[i] = halfPow(par.components[i].E, 2.5);
  }
  int n = 0;
  for (int i = 0; i < kComponentCount; ++i) {
    for (int j = i; j < kComponentCount; ++j, ++n) {
      const ComponentParameters& ci = par.components[i];
      const ComponentParameters& cj = par.components[j];
      const BinaryParameters b = binaryOf(par, i, j);
      const double twice = i == j ? 1.0 : 2.0;
      PairTerms& pt = m.pairs[n];
      pt.i = i;
      pt.j = j;
      if (i != j) {
        pt.size = twice * (ipow(b.K, 5) - 1) * halfPow(ci.K * cj.K, 2.5);
        pt.energy = twice * (ipow(b.U, 5) - 1) * halfPow(ci.E * cj.E, 2.5);
        pt.orient = (b.G - 1) * (ci.G + cj.G);
      }
      const double Eij = b.E * csqrt(ci.E * cj.E);
      const double Gij = b.G * (ci.G + cj.G) / 2;
      const double K15 = halfPow(ci.K * cj.K, 1.5);
      for (int t = 0; t < kVirialTerms; ++t) {
        const Term& term = kTerms[t];
        double bs = 1;
        if (term.g) bs *= Gij + 1 - term.g;
        if (term.q) bs *= ci.Q * cj.Q + 1 - term.q;
        if (term.f) bs *= csqrt(ci.F * cj.F) + 1 - term.f;
        if (term.s) bs *= ci.S * cj.S + 1 - term.s;
        if (term.w) bs *= ci.W * cj.W + 1 - term.w;
        pt.virial[t] = twice * bs * halfPow(Eij, term.u) * K15;
      }
    }
  }
  return m;
}

constexpr Model kDetailModel = makeModel(kDetailParameters);
constexpr Model kGost30319_3Model = makeModel(kGost30319_3Parameters);

bool finitePositive(double v) { return std::isfinite(v) && v > 0; }

// Twice the smallest and the largest temperature exponent of the terms (all are multiples of 0.5).
constexpr int twiceU(bool largest) {
  int r = 0;
  for (const Term& t : kTerms) {
    const int u2 = static_cast<int>(2 * t.u);
    if (largest ? u2 > r : u2 < r) r = u2;
  }
  return r;
}
constexpr int kTwiceUMax = twiceU(true);
constexpr int kTwiceUMin = twiceU(false);
static_assert(kTwiceUMin <= 0 && kTwiceUMax >= 0);

constexpr bool halfExponents() {
  for (const Term& t : kTerms)
    if (2 * t.u != static_cast<int>(2 * t.u)) return false;
  return true;
}
static_assert(halfExponents(), "every u is a multiple of 0.5");

// v^-u for every u of the terms from one square root: powers of v^±0.5 built by halving the
// exponent, so that each carries a few roundings at most.
class HalfPowers {
 public:
  explicit HalfPowers(double v) {
    fill(down_, 1 / std::sqrt(v));  // (v^-0.5)^j
    fill(up_, std::sqrt(v));        // (v^0.5)^j
  }
  // v^(−u) for u a multiple of 0.5 within the range of the terms.
  double minusU(double u) const {
    const int j = static_cast<int>(2 * u);
    return j >= 0 ? down_[j] : up_[-j];
  }
  // v^u.
  double plusU(double u) const { return minusU(-u); }

 private:
  static constexpr int kSize = std::max(kTwiceUMax, -kTwiceUMin) + 1;
  static_assert(kSize >= 2);
  static void fill(double* t, double base) {
    t[0] = 1;
    t[1] = base;
    for (int j = 2; j < kSize; ++j) t[j] = t[j / 2] * t[j - j / 2];
  }
  double down_[kSize];
  double up_[kSize];
};

// Shapes σ^b·exp(−σ^k) of the exponential terms, in order of first appearance, and the shape of
// every term (−1 for the terms without exponential).
struct ShapeTable {
  int count = 0;
  int b[kTermCount] = {}, k[kTermCount] = {};
  int of[kTermCount] = {};
};
constexpr ShapeTable makeShapes() {
  ShapeTable s{};
  for (int n = 0; n < kTermCount; ++n) {
    const Term& t = kTerms[n];
    s.of[n] = -1;
    if (!t.c) continue;
    for (int g = 0; g < s.count; ++g)
      if (s.b[g] == t.b && s.k[g] == t.k) s.of[n] = g;
    if (s.of[n] < 0) {
      s.b[s.count] = t.b;
      s.k[s.count] = t.k;
      s.of[n] = s.count++;
    }
  }
  return s;
}
constexpr ShapeTable kShapes = makeShapes();

constexpr int maxOf(bool density) {
  int r = 0;
  for (const Term& t : kTerms) r = std::max(r, density ? t.b : t.k);
  return r;
}
constexpr int kMaxB = maxOf(true);
constexpr int kMaxK = maxOf(false);

// Residual complexes at reduced density σ with the temperature-dependent term coefficients:
// d_n = a_n τ^-u_n D_n and v_n = a_n τ^-u_n U_n of the GOST form (U_n = C_n, D_n as there).
// For the slope bound the same coefficients are added up by shape: poly[b] multiplies σ^b in
// 1 + A1 (polynomial terms and the D part of the others), shape[g] the exponential shape g.
struct TermCoefficients {
  double d[kTermCount];
  double v[kTermCount];
  double poly[kMaxB + 1];
  double shape[kTermCount];
};

TermCoefficients termCoefficients(const Mixture& mix, double T) {
  TermCoefficients c{};
  const HalfPowers tau(T);
  const double invK3 = 1 / mix.K3;
  for (int n = 0; n < kTermCount; ++n) {
    const Term& t = kTerms[n];
    const double tu = tau.minusU(t.u);
    const double cn = mix.Cstar[n] * tu;  // zero below term 13
    c.v[n] = n >= kFirstDensityTerm ? cn : 0.0;
    c.d[n] = n < kVirialTerms ? t.a * tu * mix.B[n] * invK3 - cn : 0.0;
    c.poly[t.b] += (t.b + 1) * t.b * (c.d[n] + (t.c ? 0.0 : c.v[n]));
    if (t.c) c.shape[kShapes.of[n]] += c.v[n];
  }
  return c;
}

// exp(−σ^k) for k = 0…kMaxK.
using Exponentials = std::array<double, kMaxK + 1>;

template <bool kAll>
Complexes sumComplexes(const TermCoefficients& c, double sigma, Exponentials* exOut = nullptr) {
  static_assert(kMaxB < 10 && kMaxK < 10);
  double sb[10];
  sb[0] = 1;
  for (int i = 1; i < 10; ++i) sb[i] = sb[i - 1] * sigma;
  Exponentials ex;
  ex[0] = 1;
  for (int k = 1; k <= kMaxK; ++k) ex[k] = std::exp(-sb[k]);
  if (exOut) *exOut = ex;
  Complexes A;
  for (int n = 0; n < kTermCount; ++n) {
    const Term& t = kTerms[n];
    const double b = t.b;
    double e = 1, s = 0;
    if (t.c) {
      e = ex[t.k];
      s = t.k * sb[t.k];  // c·k·σ^k
    }
    const double D = c.d[n];
    const double U = c.v[n] * e;
    const double p = sb[t.b];
    const double base = b * D + (b - s) * U;
    A.A0 += p * base;
    A.A1 += p * ((b + 1) * b * D + ((b - s) * (b - s + 1) - s * t.k) * U);
    if constexpr (kAll) {
      A.A2 += p * (1 - t.u) * base;
      A.A3 += p * (1 - t.u) * t.u * (D + U);
    }
  }
  return A;
}

State stateFrom(const Mixture& mix, double T, double rho, const Complexes& A) {
  State s;
  s.T = T;
  s.rho = rho;
  s.A = A;
  s.Z = 1 + A.A0;
  s.p = rho * kR * T * s.Z / 1000;
  s.rhoMass = rho * mix.M;
  s.cp0R = idealCp0R(mix.x, T);
  const double cvR = s.cp0R - 1 + A.A3;
  s.cv = kR * cvR;
  s.cp = s.cv + kR * (1 + A.A2) * (1 + A.A2) / (1 + A.A1);
  const double W = 1 + A.A1 + (1 + A.A2) * (1 + A.A2) / cvR;
  s.w = std::sqrt(1000 * kR * T / mix.M * W);
  s.kappa = W / s.Z;
  return s;
}

// sup |d(1 + A1)/dσ| over [a, b], from the exponentials at a.
double slopeRate(const TermCoefficients& c, const Exponentials& exA, double b) {
  constexpr int kPowers = slope::powersNeeded(kMaxB, kMaxK);
  double bp[kPowers + 1];
  bp[0] = 1;
  for (int i = 1; i <= kPowers; ++i) bp[i] = bp[i - 1] * b;
  double r = 0;
  for (int d = 1; d <= kMaxB; ++d)
    if (c.poly[d] != 0) r += std::abs(c.poly[d]) * slope::shapeSlopeRate(d, 0, 1.0, bp);
  for (int g = 0; g < kShapes.count; ++g)
    if (c.shape[g] != 0)
      r += std::abs(c.shape[g]) *
           slope::shapeSlopeRate(kShapes.b[g], kShapes.k[g], exA[kShapes.k[g]], bp);
  return r;
}

// Points between zero density and the root at which dp/dρ must be positive when the bound does
// not settle the question.
constexpr int kStabilitySamples = 16;
// Steps of the proof by the bound before the samples take over.
constexpr int kProofSteps = 3;

// Whether dp/dρ > 0 on the whole of [0, σr], given hr = 1 + A1 > 0 at the root σr.
//
// From a point a where h = 1 + A1 is known, h stays positive up to a + h(a)/L, L a bound of |h'|
// beyond a (slopeRate); once the interval left between a and the root is covered from both ends,
//   h(a) + h(σr) > L·(σr − a),
// the slope is positive everywhere below the root. This proves the common case with no
// evaluation at all (at zero density h = 1). Where the bound is too wide to finish in a few
// steps that are longer than the spacing of the samples below, the rest of the interval is sampled at evenly spaced points: the root is then
// accepted exactly when no sample shows a slope that is not positive.
bool slopePositiveBelow(const TermCoefficients& c, double sigmaRoot, double hRoot) {
  constexpr double kMargin = 1 + 1e-9;  // for the roundings in h and in the bound
  double a = 0, ha = 1;
  Exponentials exA;
  exA.fill(1.0);
  for (int step = 0; step < kProofSteps; ++step) {
    if (ha + hRoot > kMargin * slopeRate(c, exA, sigmaRoot) * (sigmaRoot - a)) return true;
    double w = sigmaRoot - a;
    // Halve the step until the bound covers it; a step shorter than the spacing of the samples
    // would cost more than the samples.
    const double shortest = sigmaRoot / kStabilitySamples;
    while (w >= shortest && kMargin * w * slopeRate(c, exA, a + w) > 0.5 * ha) w *= 0.5;
    if (w < shortest) break;
    a += w;
    ha = 1 + sumComplexes<false>(c, a, &exA).A1;
    if (!(ha > 0)) return false;
  }
  for (int k = 1; k < kStabilitySamples; ++k) {
    const double s = sigmaRoot * k / kStabilitySamples;
    if (s <= a) continue;
    if (!(1 + sumComplexes<false>(c, s).A1 > 0)) return false;
  }
  return true;
}

}  // namespace

const Model& detailModel() { return kDetailModel; }
const Model& gost30319_3Model() { return kGost30319_3Model; }

Mixture mixture(const Model& model, const Composition& x) {
  Mixture m;
  m.x = x;
  const auto& comp = model.par.components;
  double k5 = 0, u5 = 0, G = 0, Q = 0, F = 0;
  int present[kComponentCount];
  int count = 0;
  for (int i = 0; i < kComponentCount; ++i) {
    if (x[i] == 0) continue;  // adds nothing to any sum
    present[count++] = i;
    m.M += x[i] * comp[i].M;
    k5 += x[i] * model.K25[i];
    u5 += x[i] * model.E25[i];
    G += x[i] * comp[i].G;
    Q += x[i] * comp[i].Q;
    F += x[i] * x[i] * comp[i].F;
  }
  k5 *= k5;
  u5 *= u5;
  // Pairs i ≤ j are stored row by row: pair (i, j) at i·N − i(i−1)/2 + (j − i).
  for (int a = 0; a < count; ++a) {
    const int i = present[a];
    const PairTerms* row = model.pairs + (i * kComponentCount - i * (i - 1) / 2 - i);
    for (int b = a; b < count; ++b) {
      const int j = present[b];
      const PairTerms& pt = row[j];
      const double xx = x[i] * x[j];
      k5 += xx * pt.size;
      u5 += xx * pt.energy;
      G += xx * pt.orient;
      for (int n = 0; n < kVirialTerms; ++n) m.B[n] += xx * pt.virial[n];
    }
  }
  m.K3 = std::pow(k5, 0.6);
  const double U = std::pow(u5, 0.2);
  const HalfPowers powU(U);
  const double Q2 = Q * Q;
  for (int n = kFirstDensityTerm; n < kTermCount; ++n) {
    const Term& t = kTerms[n];
    double c = t.a;
    if (t.g) c *= G + 1 - t.g;
    if (t.q) c *= Q2 + 1 - t.q;
    if (t.f) c *= F + 1 - t.f;
    if (t.u != 0) c *= powU.plusU(t.u);
    m.Cstar[n] = c;
  }
  return m;
}

Complexes complexes(const Mixture& mix, double T, double rho) {
  return sumComplexes<true>(termCoefficients(mix, T), mix.K3 * rho);
}

double idealCp0R(const Composition& x, double T) {
  auto sinhTerm = [T](double c, double theta) {
    if (c == 0 || theta == 0) return 0.0;
    const double r = theta / T;
    const double q = r / std::sinh(r);
    return c * q * q;
  };
  auto coshTerm = [T](double c, double theta) {
    if (c == 0 || theta == 0) return 0.0;
    const double r = theta / T;
    const double q = r / std::cosh(r);
    return c * q * q;
  };
  double sum = 0;
  for (int i = 0; i < kComponentCount; ++i) {
    if (x[i] == 0) continue;
    const IdealGasParameters& g = kIdealGas[i];
    sum += x[i] * (g.B + sinhTerm(g.C, g.D) + coshTerm(g.E, g.F) + sinhTerm(g.G, g.H) +
                   coshTerm(g.I, g.J));
  }
  return sum;
}

State stateTD(const Mixture& mix, double T, double rho) {
  return stateFrom(mix, T, rho, complexes(mix, T, rho));
}

namespace {

// The density solution with the complexes at the root (valid when the status is kOk).
struct Solved {
  DensitySolution d;
  Complexes A;
};

Solved solve(const Mixture& mix, const TermCoefficients& c, double T, double p,
             const SolverOptions& options) {
  Solved out;
  // π/τ of the standard: the reduced density of the ideal gas at (T, p).
  const double sigmaIdeal = 1000 * p * mix.K3 / (kR * T);
  double sigma = sigmaIdeal;
  for (int it = 1; it <= options.maxIterations; ++it) {
    const Complexes A = sumComplexes<false>(c, sigma);
    const double slope = 1 + A.A1;
    out.d.iterations = it;
    out.d.rho = sigma / mix.K3;
    if (!(slope > 0)) {
      out.d.status = SolveStatus::kNoGasRoot;
      return out;
    }
    const double f = sigmaIdeal - (1 + A.A0) * sigma;  // > 0 below the root
    const double delta = f / slope;
    sigma += delta;
    out.d.rho = sigma / mix.K3;
    if (!std::isfinite(sigma) || !(sigma > 0)) {
      out.d.status = SolveStatus::kNotConverged;
      return out;
    }
    if (std::abs(delta) <= options.tolerance * sigma) {
      out.d.status = SolveStatus::kOk;
      break;
    }
  }
  if (out.d.status != SolveStatus::kOk) {
    out.d.status = SolveStatus::kNotConverged;
    return out;
  }
  // The root is on the gas branch only when the pressure rises all the way from zero density
  // to it. Newton's method from the ideal-gas density can jump over a van der Waals loop (or
  // approach a liquid-like root from above) without meeting a negative slope, so the slope is
  // checked at the root and proved positive below it.
  out.A = sumComplexes<true>(c, sigma);
  const double hRoot = 1 + out.A.A1;
  if (!(hRoot > 0) || !slopePositiveBelow(c, sigma, hRoot)) out.d.status = SolveStatus::kNoGasRoot;
  return out;
}

bool usable(const Mixture& mix, double T, double p) {
  return finitePositive(T) && finitePositive(p) && finitePositive(mix.K3) && finitePositive(mix.M);
}

}  // namespace

DensitySolution solveDensity(const Mixture& mix, double T, double p, const SolverOptions& options) {
  if (!usable(mix, T, p)) return {};
  return solve(mix, termCoefficients(mix, T), T, p, options).d;
}

PTResult statePT(const Mixture& mix, double T, double p, const SolverOptions& options) {
  PTResult r;
  if (!usable(mix, T, p)) return r;
  const Solved s = solve(mix, termCoefficients(mix, T), T, p, options);
  r.status = s.d.status;
  r.iterations = s.d.iterations;
  if (s.d.status == SolveStatus::kOk) r.state = stateFrom(mix, T, s.d.rho, s.A);
  return r;
}

ZResult zPT(const Mixture& mix, double T, double p, const SolverOptions& options) {
  ZResult r;
  if (!usable(mix, T, p)) return r;
  const Solved s = solve(mix, termCoefficients(mix, T), T, p, options);
  r.status = s.d.status;
  r.iterations = s.d.iterations;
  if (s.d.status != SolveStatus::kOk) return r;
  r.rho = s.d.rho;
  r.Z = 1 + s.A.A0;
  r.rhoMass = s.d.rho * mix.M;
  return r;
}

}  // namespace tarikon::gas::aga8
