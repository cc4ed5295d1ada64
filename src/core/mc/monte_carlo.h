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
// A trial whose inputs leave the physical domain of the model (an absolute pressure or
// temperature, a density or a volume ≤ 0, a mole fraction outside 0…100 %) or for which the gas
// method has no gas state has no value. Such trials are counted by cause and by the input
// quantity that takes them there, never dropped silently: above kMaxRejectedShare of the trials
// the model is not defined for the stated knowledge and there is no interval; at or below it the
// interval is computed over the trials inside the domain and is conditional on it.
//
// Trials run in blocks of kBlockTrials, each block with its own counter-based random stream
// (Philox 4×64 of Random123, keyed by the seed, counting the block and the trial); blocks are
// merged in their order, so a seed and a number of trials give the same figures on any number of
// threads.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/result.h"
#include "mc/model.h"

namespace tarikon::mc {

// Trials per block: the batch of the adaptive procedure, max(100/(1 − 0.95), 10⁴).
inline constexpr std::uint64_t kBlockTrials = 10000;
// The adaptive procedure stops here at the latest (reported as not converged).
inline constexpr std::uint64_t kAdaptiveMaxTrials = 5'000'000;
// The values of every trial are kept (8 bytes each) until the interval is found: a run of fixed
// length asks for at most this many, so that it stays within about 128 MB.
inline constexpr std::uint64_t kMaxTrials = 16'000'000;
// Why more trials are refused.
std::string trialsLimitMessage();
// Bins of the histogram.
inline constexpr int kHistogramBins = 60;
// Above this share of trials without a value the model is not defined for the stated knowledge.
inline constexpr double kMaxRejectedShare = 0.01;

struct Options {
  std::uint64_t trials = 0;  // 0: adaptive (JCGM 101 7.9, two significant digits of u)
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

// The estimates of one block of trials (over its trials with a value): the mean, the standard
// deviation and the ends of the 95 % interval of the relative deviation of Vc, %.
struct BlockEstimate {
  double mean = 0, u = 0, low = 0, high = 0;
};

// What trials that no single input quantity takes out of the domain are counted under.
inline constexpr std::string_view kJointly = "несколько величин вместе";

// The trials without a value that an input quantity takes out of the domain: those that its
// deviation set back to zero would bring inside.
struct Rejection {
  std::string quantity;
  std::uint64_t trials = 0;
};

struct Result {
  bool ok = false;         // the run ended with its counts (and figures, when `defined`)
  bool cancelled = false;
  std::string error;       // why there is nothing
  std::uint64_t trials = 0;    // trials drawn
  std::uint64_t rejected = 0;  // of them, trials without a value
  std::uint64_t rejectedByCause[kCauseCount] = {};  // by Cause
  std::vector<Rejection> rejectedBy;  // by input quantity (a trial may count for several), in the model's order
  std::uint64_t rejectedJointly = 0;  // trials no single quantity takes out alone
  // The share of trials without a value is at most kMaxRejectedShare: the figures below exist
  // (conditional on the domain when rejected > 0).
  bool defined = false;
  bool adaptive = false;
  bool converged = true;     // adaptive: the estimates became stable (JCGM 101 7.9) before the limit
  double low = 0, high = 0;  // the 95 % coverage interval of the relative deviation of Vc, %
  double halfWidth = 0;      // (high − low)/2, %
  double budget = 0;         // the budget's δVc (error mode) or U (uncertainty mode), %
  double ratio = 0;          // halfWidth / budget
  double linear = 0;         // the budget's linear model with these distributions: its 95 % half-width, %
  double meanShift = 0;      // mean relative deviation of Vc, %
  double stdDev = 0;         // u: standard deviation of the relative deviation of Vc, %
  bool uncertaintyMode = false;
  bool allUniform = false;
  std::uint64_t seed = 0;
  int sources = 0;           // independent sources drawn
  // Histogram of the relative deviation: kHistogramBins counts over [histLow, histHigh] (%).
  double histLow = 0, histHigh = 0;
  std::vector<std::uint64_t> histogram;
  std::vector<BlockEstimate> blocks;  // the estimates of the blocks used, in their order

  double rejectedShare() const { return trials > 0 ? static_cast<double>(rejected) / static_cast<double>(trials) : 0.0; }
};

// Runs the check for the working point of a pass whose budget was combined.
Result run(const calc::PassResult& pass, const Options& options, const Hooks& hooks = {});

// ---- Pieces with their own tests ---------------------------------------------------------------

// The deviations of one trial (fractions, one per input), drawn from the random stream of the
// seed, the block and the trial.
void drawTrial(const std::vector<Input>& inputs, std::uint64_t seed, std::uint64_t block, std::uint64_t trial,
               double* e);

// The 95 % probabilistically symmetric coverage interval of sorted-or-not values (JCGM 101 7.7):
// q = round(0.95·M), r = (M − q)/2 (rounded up), [y(r), y(r+q)] in 1-based order statistics.
// The values are reordered.
struct Interval {
  double low = 0, high = 0;
};
Interval coverageInterval(std::vector<double>& values, double p = 0.95);
// Its order statistics: the 0-based places of the interval's ends among M values.
std::pair<std::size_t, std::size_t> intervalRanks(std::size_t M, double p);

// The adaptive stopping rule of JCGM 101 7.9 over the block estimates so far: stable when twice
// the standard deviation of the average of each of the blocks' means, standard deviations, lows
// and highs is at most the numerical tolerance of u(y) to two significant digits (u = c·10^l with
// c of two digits: half a unit of l). `u` is the standard deviation over every trial so far.
// `requiredBlocks` estimates how many blocks the rule will need (for a progress bar), from
// s ∝ 1/√h.
struct Stability {
  bool stable = false;
  double requiredBlocks = 0;
};
Stability adaptiveStability(const std::vector<BlockEstimate>& blocks, double u);

}  // namespace tarikon::mc
