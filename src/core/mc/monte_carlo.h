#pragma once
// The Monte Carlo check of the budget (GOST 34100.3.1-2017, JCGM 101:2008): the distributions of
// the budget's sources are propagated through the conversion of the volume to standard
// conditions, and the 95 % probabilistically symmetric coverage interval of the relative deviation
// of Vc is set beside the budget's δVc (or U).
//
// The model of a trial, with every source drawn from its distribution:
//   pTZ  Vc = V·(p/pc)·(Tc/T)/K, K recomputed by the pass's gas method at the trial's T, p and gas
//        (ρc, N2, CO2, or the composition), times the method errors of Z and Zc;
//   T    Vc = V·Tc/T, the pressure taken as constant: where the budget states a deviation of the
//        real pressure from it, the true Vc moves with p/p₀;
//   ρ    Vc = V·ρ/ρc;
// V carries the flow channel and the time, and the computing device's component multiplies the
// result. A device whose error covers the direct effect of T and p leaves them only in K.
//
// Trials run in blocks of kBlockTrials, each block with its own counter-based random stream
// (Philox 4×64 of Random123, keyed by the seed, counting the block and the trial); blocks are
// merged in their order, so a seed and a number of trials give the same figures on any number of
// threads.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "calc/result.h"

namespace tarikon::mc {

// Trials per block: the batch of the adaptive procedure, max(100/(1 − 0.95), 10⁴).
inline constexpr std::uint64_t kBlockTrials = 10000;
// The adaptive procedure stops here at the latest (reported as not converged).
inline constexpr std::uint64_t kAdaptiveMaxTrials = 5'000'000;
// Bins of the histogram.
inline constexpr int kHistogramBins = 60;

struct Options {
  std::uint64_t trials = 0;  // 0: adaptive (two significant digits of the half-width stable)
  std::uint64_t seed = 1;
  int threads = 0;           // 0: as many as the machine has
  bool allUniform = false;   // "все пределы — равномерное распределение"
};

// The running state, for a progress bar: trials done and the estimated fraction of the run.
struct Progress {
  std::uint64_t trials = 0;
  double fraction = 0;
};

struct Hooks {
  // Called from the thread that runs, at least ten times a second while trials run.
  std::function<void(const Progress&)> progress;
  // Set from any thread to stop; the run then ends as cancelled.
  const std::atomic<bool>* cancel = nullptr;
};

struct Result {
  bool ok = false;         // figures computed
  bool cancelled = false;
  std::string error;       // why there are no figures
  std::uint64_t trials = 0;  // trials in the figures
  std::uint64_t failed = 0;  // trials where the gas method had no gas state (left out)
  bool adaptive = false;
  bool converged = true;     // adaptive: the half-width became stable before the limit
  double low = 0, high = 0;  // the 95 % coverage interval of the relative deviation of Vc, %
  double halfWidth = 0;      // (high − low)/2, %
  double budget = 0;         // the budget's δVc (error mode) or U (uncertainty mode), %
  double ratio = 0;          // halfWidth / budget
  double meanShift = 0;      // mean relative deviation of Vc, %
  double stdDev = 0;         // standard deviation of the relative deviation, %
  bool uncertaintyMode = false;
  bool allUniform = false;
  std::uint64_t seed = 0;
  int sources = 0;           // independent sources drawn
  // Histogram of the relative deviation: kHistogramBins counts over [histLow, histHigh] (%).
  double histLow = 0, histHigh = 0;
  std::vector<std::uint64_t> histogram;
};

// Runs the check for the working point of a pass whose budget was combined.
Result run(const calc::PassResult& pass, const Options& options, const Hooks& hooks = {});

// ---- Pieces with their own tests ---------------------------------------------------------------

// The 95 % probabilistically symmetric coverage interval of sorted-or-not values (JCGM 101 7.7):
// q = round(0.95·M), r = (M − q)/2 (rounded up), [y(r), y(r+q)] in 1-based order statistics.
// The values are reordered.
struct Interval {
  double low = 0, high = 0;
};
Interval coverageInterval(std::vector<double>& values, double p = 0.95);

// The adaptive stopping rule over the per-block estimates so far (JCGM 101 7.9 with two
// significant digits of the half-width): stable when twice the standard deviation of the mean of
// the block means, lows, highs and half-widths is at most half a unit of the second significant
// digit of the half-width.
// The half-width that sets the tolerance is the mean of the blocks' half-widths. `requiredBlocks`
// estimates how many blocks the rule will need (for a progress bar), from s ∝ 1/√h.
struct BlockEstimate {
  double mean = 0, low = 0, high = 0;
};
struct Stability {
  bool stable = false;
  double requiredBlocks = 0;
};
Stability adaptiveStability(const std::vector<BlockEstimate>& blocks);

}  // namespace tarikon::mc
