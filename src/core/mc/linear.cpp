#include "mc/linear.h"

#include <algorithm>
#include <cmath>

namespace tarikon::mc {

namespace {

// Grid points on each side of zero. The distribution function is kept at the points and taken
// as linear between them; each convolution with a uniform is then exact but for the new
// function's own interpolation, an error of order (step/width)².
constexpr int kHalfPoints = 16384;
// The normal part is followed to ±kNormalReach σ (its mass beyond is below 10⁻¹⁴).
constexpr double kNormalReach = 8;

double normalCdf(double z) { return 0.5 * std::erfc(-z / std::sqrt(2.0)); }

}  // namespace

double normalQuantile(double P) {
  // Bisection on the distribution function: 200 halvings reach the resolution of a double.
  double lo = -40, hi = 40;
  for (int i = 0; i < 200 && hi - lo > 0; ++i) {
    const double mid = 0.5 * (lo + hi);
    (normalCdf(mid) < P ? lo : hi) = mid;
  }
  return 0.5 * (lo + hi);
}

double linearHalfWidth(double sigma, const std::vector<double>& uniformHalfWidths, double p) {
  std::vector<double> a;
  for (double w : uniformHalfWidths)
    if (w > 0) a.push_back(w);
  sigma = std::fabs(sigma);
  const double P = 0.5 * (1 + p);
  if (a.empty()) return sigma * normalQuantile(P);
  std::sort(a.begin(), a.end());  // the same figures whatever the order of the inputs

  double R = kNormalReach * sigma;
  for (double w : a) R += w;
  const int n = 2 * kHalfPoints + 1;
  const double h = R / kHalfPoints;
  auto at = [&](int k) { return (k - kHalfPoints) * h; };

  // G: the distribution function at the points; I: its integral from −R.
  std::vector<double> G(static_cast<std::size_t>(n)), I(static_cast<std::size_t>(n)), next(G.size());
  std::size_t first = 0;
  if (sigma > 0) {
    for (int k = 0; k < n; ++k) G[static_cast<std::size_t>(k)] = normalCdf(at(k) / sigma);
  } else {
    for (int k = 0; k < n; ++k) G[static_cast<std::size_t>(k)] = std::clamp((at(k) + a[0]) / (2 * a[0]), 0.0, 1.0);
    first = 1;
  }
  // ∫ G from −R to t, G linear between the points, 0 below −R and 1 above R.
  auto integral = [&](double t) {
    if (t <= -R) return 0.0;
    if (t >= R) return I.back() + (t - R);
    const double u = (t + R) / h;
    const int k = std::min(n - 2, static_cast<int>(u));
    const double tau = u - k;
    const std::size_t i = static_cast<std::size_t>(k);
    return I[i] + h * (tau * G[i] + 0.5 * tau * tau * (G[i + 1] - G[i]));
  };
  for (std::size_t j = first; j < a.size(); ++j) {
    I[0] = 0;
    for (std::size_t k = 1; k < G.size(); ++k) I[k] = I[k - 1] + 0.5 * h * (G[k - 1] + G[k]);
    // The distribution function of X + U(−a, a) is the mean of G over [y − a, y + a].
    for (int k = 0; k < n; ++k)
      next[static_cast<std::size_t>(k)] = (integral(at(k) + a[j]) - integral(at(k) - a[j])) / (2 * a[j]);
    G.swap(next);
  }
  // The point where G reaches P, between two grid points.
  const auto it = std::lower_bound(G.begin() + kHalfPoints, G.end(), P);
  if (it == G.end()) return R;
  const std::size_t k = static_cast<std::size_t>(it - G.begin());
  const double g1 = G[k], g0 = G[k - 1];
  const double y1 = at(static_cast<int>(k));
  return g1 > g0 ? y1 - h * (g1 - P) / (g1 - g0) : y1;
}

}  // namespace tarikon::mc
