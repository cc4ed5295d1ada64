#pragma once
// Round ticks of a chart's axis: steps of 1, 2, 2,5 or 5 times a power of ten, the ticks at the
// multiples of the step. The curves, the histogram and the error map mark their axes with them.
#include <vector>

namespace tarikon::text {

// A round step for about `n` ticks over `span` (1 when the span is not positive).
double roundStep(double span, int n);

// The multiples of roundStep(hi − lo, n) from lo to hi, written without the noise of binary
// fractions (0,3, not 0,30000000000000004); lo alone when hi ≤ lo.
std::vector<double> roundTicks(double lo, double hi, int n);

}  // namespace tarikon::text
