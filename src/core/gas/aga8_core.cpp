#include "gas/aga8_core.h"

#include <cmath>
#include <cstddef>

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

// Residual complexes at reduced density σ with the temperature-dependent term coefficients:
// d_n = a_n τ^-u_n D_n and v_n = a_n τ^-u_n U_n of the GOST form (U_n = C_n, D_n as there).
struct TermCoefficients {
  double d[kTermCount];
  double v[kTermCount];
};

TermCoefficients termCoefficients(const Mixture& mix, double T) {
  TermCoefficients c{};
  for (int n = 0; n < kTermCount; ++n) {
    const Term& t = kTerms[n];
    const double tu = t.u == 0 ? 1.0 : std::pow(T, -t.u);
    const double cn = mix.Cstar[n] * tu;  // zero below term 13
    c.v[n] = n >= kFirstDensityTerm ? cn : 0.0;
    c.d[n] = n < kVirialTerms ? t.a * tu * mix.B[n] / mix.K3 - cn : 0.0;
  }
  return c;
}

template <bool kAll>
Complexes sumComplexes(const TermCoefficients& c, double sigma) {
  double sb[10];
  sb[0] = 1;
  for (int i = 1; i < 10; ++i) sb[i] = sb[i - 1] * sigma;
  double ex[5];  // exp(−σ^k)
  ex[0] = 1;
  for (int k = 1; k <= 4; ++k) ex[k] = std::exp(-sb[k]);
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

// Points between zero density and the root at which dp/dρ must be positive.
constexpr int kStabilitySamples = 16;

}  // namespace

const Model& detailModel() { return kDetailModel; }
const Model& gost30319_3Model() { return kGost30319_3Model; }

Mixture mixture(const Model& model, const Composition& x) {
  Mixture m;
  m.x = x;
  const auto& comp = model.par.components;
  double k5 = 0, u5 = 0, G = 0, Q = 0, F = 0;
  for (int i = 0; i < kComponentCount; ++i) {
    m.M += x[i] * comp[i].M;
    k5 += x[i] * model.K25[i];
    u5 += x[i] * model.E25[i];
    G += x[i] * comp[i].G;
    Q += x[i] * comp[i].Q;
    F += x[i] * x[i] * comp[i].F;
  }
  k5 *= k5;
  u5 *= u5;
  for (const PairTerms& pt : model.pairs) {
    const double xx = x[pt.i] * x[pt.j];
    k5 += xx * pt.size;
    u5 += xx * pt.energy;
    G += xx * pt.orient;
    for (int n = 0; n < kVirialTerms; ++n) m.B[n] += xx * pt.virial[n];
  }
  m.K3 = std::pow(k5, 0.6);
  const double U = std::pow(u5, 0.2);
  const double Q2 = Q * Q;
  for (int n = kFirstDensityTerm; n < kTermCount; ++n) {
    const Term& t = kTerms[n];
    double c = t.a;
    if (t.g) c *= G + 1 - t.g;
    if (t.q) c *= Q2 + 1 - t.q;
    if (t.f) c *= F + 1 - t.f;
    if (t.u != 0) c *= std::pow(U, t.u);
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

DensitySolution solveDensity(const Mixture& mix, double T, double p, const SolverOptions& options) {
  DensitySolution out;
  if (!finitePositive(T) || !finitePositive(p) || !finitePositive(mix.K3) ||
      !finitePositive(mix.M))
    return out;
  const TermCoefficients c = termCoefficients(mix, T);
  // π/τ of the standard: the reduced density of the ideal gas at (T, p).
  const double sigmaIdeal = 1000 * p * mix.K3 / (kR * T);
  double sigma = sigmaIdeal;
  for (int it = 1; it <= options.maxIterations; ++it) {
    const Complexes A = sumComplexes<false>(c, sigma);
    const double slope = 1 + A.A1;
    out.iterations = it;
    out.rho = sigma / mix.K3;
    if (!(slope > 0)) {
      out.status = SolveStatus::kNoGasRoot;
      return out;
    }
    const double f = sigmaIdeal - (1 + A.A0) * sigma;  // > 0 below the root
    const double delta = f / slope;
    sigma += delta;
    out.rho = sigma / mix.K3;
    if (!std::isfinite(sigma) || !(sigma > 0)) {
      out.status = SolveStatus::kNotConverged;
      return out;
    }
    if (std::abs(delta) <= options.tolerance * sigma) {
      out.status = SolveStatus::kOk;
      break;
    }
  }
  if (out.status != SolveStatus::kOk) {
    out.status = SolveStatus::kNotConverged;
    return out;
  }
  // The root is on the gas branch only when the pressure rises all the way from zero density
  // to it. Newton's method from the ideal-gas density can jump over a van der Waals loop (or
  // approach a liquid-like root from above) without meeting a negative slope, so the slope is
  // checked at evenly spaced points as well.
  for (int k = 1; k <= kStabilitySamples; ++k) {
    const double s = sigma * k / kStabilitySamples;
    if (!(1 + sumComplexes<false>(c, s).A1 > 0)) {
      out.status = SolveStatus::kNoGasRoot;
      return out;
    }
  }
  return out;
}

PTResult statePT(const Mixture& mix, double T, double p, const SolverOptions& options) {
  PTResult r;
  const DensitySolution d = solveDensity(mix, T, p, options);
  r.status = d.status;
  r.iterations = d.iterations;
  if (d.status == SolveStatus::kOk) r.state = stateTD(mix, T, d.rho);
  return r;
}

}  // namespace tarikon::gas::aga8
