#include "text/ticks.h"

#include <algorithm>
#include <cmath>

#include "text/number.h"

namespace tarikon::text {

double roundStep(double span, int n) {
  const double raw = span / std::max(1, n);
  if (!(raw > 0) || !std::isfinite(raw)) return 1;
  const double p = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
    if (m * p >= raw) return m * p;
  return 10 * p;
}

std::vector<double> roundTicks(double lo, double hi, int n) {
  if (!(hi > lo)) return {lo};
  const double step = roundStep(hi - lo, n);
  std::vector<double> out;
  // A hair of slack so that a bound on a multiple of the step is a tick of its own.
  const double slack = step * 1e-9;
  for (double k = std::ceil((lo - slack) / step); k * step <= hi + slack; ++k) {
    const double v = k * step;
    out.push_back(std::fabs(v) < slack ? 0.0 : OkruglZnach(12, v));
  }
  return out;
}

}  // namespace tarikon::text
