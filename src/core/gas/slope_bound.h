#pragma once
// A bound on how fast the isothermal slope of the pressure can change with density, used to prove
// that dp/dρ stays positive between zero density and a root (the root is then on the gas branch).
//
// Both equations of state here (the 58-term equation and GERG-2008) are sums of terms of the shape
//   n·δ^d·exp(−δ^c)      (c = 0: no exponential)
// in a reduced density δ. Such a term adds n·s(δ) to the reduced slope
//   (∂p/∂ρ)_T / (R·T) = 1 + 2·δ·∂αr/∂δ + δ²·∂²αr/∂δ²,
//   s(δ) = [d(d+1) − c(2d+c+1)·δ^c + c²·δ^2c]·δ^d·exp(−δ^c),
// and terms of one shape can be added up before bounding. On an interval [a, b] of δ ≥ 0,
//   |s'(δ)| ≤ Σ_j |α_j|·(m_j·b^(m_j−1) + c·b^(m_j+c−1))·exp(−a^c),
// with α = (d(d+1), c(2d+c+1), c²) and m_j = d + j·c: every power is largest at b and the
// exponential at a.
#include <array>

namespace tarikon::gas::slope {

// Highest power of the right end that the bound needs for d ≤ kMaxD and c ≤ kMaxC.
constexpr int powersNeeded(int maxD, int maxC) { return maxD + 3 * maxC; }

// The bound on |s'| over [a, b] for the shape (d, c), given ea = exp(−a^c) (1 when c = 0) and
// bp[i] = b^i.
inline double shapeSlopeRate(int d, int c, double ea, const double* bp) {
  const double alpha[3] = {static_cast<double>(d * (d + 1)), static_cast<double>(c * (2 * d + c + 1)),
                           static_cast<double>(c * c)};
  double r = 0;
  for (int j = 0; j < 3; ++j) {
    if (alpha[j] == 0) continue;
    const int m = d + j * c;
    r += alpha[j] * (m * bp[m - 1] + c * bp[m + c - 1]);
  }
  return r * ea;
}

}  // namespace tarikon::gas::slope
