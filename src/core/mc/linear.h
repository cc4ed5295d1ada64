#pragma once
// The budget's linear model with the Monte Carlo check's distributions: the output is a sum of
// independent zero-centred inputs, one normal part (the normal inputs together) and uniform
// parts, and its distribution is their convolution, computed here on a fine grid (no trials).
#include <vector>

namespace tarikon::mc {

// The half-width q of the probabilistically symmetric coverage interval [−q, q] with coverage
// probability p of N(0, σ²) + Σ U(−a_j, a_j). Non-positive half-widths are left out.
double linearHalfWidth(double sigma, const std::vector<double>& uniformHalfWidths, double p = 0.95);

// The quantile of the standard normal distribution at probability P (0 < P < 1).
double normalQuantile(double P);

}  // namespace tarikon::mc
