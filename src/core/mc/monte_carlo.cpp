// The Monte Carlo check: random streams, blocks of trials on worker threads, the adaptive stopping
// rule, the coverage interval and the summary figures.
#include "mc/monte_carlo.h"

#include <Random123/boxmuller.hpp>
#include <Random123/philox.h>
#include <Random123/uniform.hpp>

#include <algorithm>
#include <bit>
#include <chrono>
#include <limits>
#include <utility>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "mc/model.h"

namespace tarikon::mc {

namespace {

using Philox = r123::Philox4x64;
// The second word of the key tells this program's streams from any other use of the seed.
constexpr std::uint64_t kStreamTag = 0x54617269636f6e4dULL;
// Trials between two looks at the cancel flag and two updates of the trial counter.
constexpr std::uint64_t kCheckEvery = 256;
// The adaptive rule is asked from this many blocks on (10⁵ trials): fewer give too rough an
// estimate of the spread between blocks.
constexpr std::size_t kAdaptiveMinBlocks = 10;

// The random draws of one trial: Philox 4×64 at the counter (trial, block, word group), so every
// trial of every block has its own numbers whatever thread computes it.
class TrialStream {
 public:
  TrialStream(std::uint64_t seed, std::uint64_t block, std::uint64_t trial) {
    key_ = {{seed, kStreamTag}};
    ctr_ = {{trial, block, 0, 0}};
  }
  double normal() {
    if (haveSpare_) {
      haveSpare_ = false;
      return spare_;
    }
    const std::uint64_t a = next(), b = next();
    const r123::double2 n = r123::boxmuller(a, b);
    spare_ = n.y;
    haveSpare_ = true;
    return n.x;
  }
  double uniform() { return r123::uneg11<double>(next()); }

 private:
  std::uint64_t next() {
    if (left_ == 0) {
      out_ = Philox()(ctr_, key_);
      ++ctr_.v[2];
      left_ = 4;
    }
    return out_.v[4 - left_--];
  }
  Philox::key_type key_;
  Philox::ctr_type ctr_;
  Philox::ctr_type out_{};
  int left_ = 0;
  bool haveSpare_ = false;
  double spare_ = 0;
};

struct Block {
  std::vector<double> y;  // relative deviations of Vc, %, of the trials with a value
  std::uint64_t trials = 0, rejected = 0;
  std::uint64_t byCause[kCauseCount] = {};
  std::vector<std::uint64_t> byQuantity;
  std::uint64_t jointly = 0;
  double sum = 0, sumSq = 0;
  BlockEstimate estimate;
  bool cancelled = false;
};

double sampleSd(double sum, double sumSq, double n) {
  return n > 1 ? std::sqrt(std::max(0.0, (sumSq - sum * sum / n) / (n - 1))) : 0.0;
}

// A trial without a value: which input quantities take it out of the domain, each alone (the
// trial has a value with that quantity's deviations set back to zero).
void attribute(const Model& model, const std::vector<double>& e, Workspace& w, Block& out) {
  const std::vector<Input>& inputs = model.inputs();
  std::vector<double> trial(e);
  bool any = false;
  for (std::size_t q = 0; q < model.quantities().size(); ++q) {
    bool moved = false;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
      const bool own = static_cast<std::size_t>(inputs[i].quantity) == q;
      trial[i] = own ? 0.0 : e[i];
      moved = moved || (own && e[i] != 0);
    }
    double y = 0;
    if (moved && !model.evaluate(trial.data(), w, y)) {
      ++out.byQuantity[q];
      any = true;
    }
  }
  if (!any) ++out.jointly;
}

void runBlock(const Model& model, std::uint64_t seed, std::uint64_t index, std::uint64_t count,
              const std::atomic<bool>* cancel, std::atomic<std::uint64_t>& done, Block& out) {
  const std::vector<Input>& inputs = model.inputs();
  std::vector<double> e(inputs.size());
  Workspace w = model.workspace();
  out.y.reserve(count);
  out.byQuantity.assign(model.quantities().size(), 0);
  for (std::uint64_t t = 0; t < count; ++t) {
    if (t % kCheckEvery == kCheckEvery - 1) {
      done.fetch_add(kCheckEvery, std::memory_order_relaxed);
      if (cancel && cancel->load(std::memory_order_relaxed)) {
        out.cancelled = true;
        return;
      }
    }
    drawTrial(inputs, seed, index, t, e.data());
    double y = 0;
    if (const std::optional<Cause> cause = model.evaluate(e.data(), w, y)) {
      ++out.rejected;
      ++out.byCause[static_cast<std::size_t>(*cause)];
      attribute(model, e, w, out);
    } else {
      out.y.push_back(y);
      out.sum += y;
      out.sumSq += y * y;
    }
  }
  out.trials = count;
  done.fetch_add(count % kCheckEvery, std::memory_order_relaxed);
  if (!out.y.empty()) {
    // Kept sorted: the block's interval is read off, and the run's is selected across the
    // blocks without a second copy of every value.
    std::sort(out.y.begin(), out.y.end());
    const auto [lo, hi] = intervalRanks(out.y.size(), 0.95);
    const double n = static_cast<double>(out.y.size());
    out.estimate = {out.sum / n, sampleSd(out.sum, out.sumSq, n), out.y[lo], out.y[hi]};
  }
}

// A double's place in the order of doubles as an unsigned number (for bisection over values).
std::uint64_t orderKey(double d) {
  const auto bits = std::bit_cast<std::uint64_t>(d);
  return (bits >> 63) != 0 ? ~bits : bits | (std::uint64_t{1} << 63);
}
double fromOrderKey(std::uint64_t k) {
  return std::bit_cast<double>((k >> 63) != 0 ? k & ~(std::uint64_t{1} << 63) : ~k);
}

// The k-th smallest (from 0) of the values of sorted blocks, as if they were one list: the
// least value v with more than k values ≤ v, found by bisection over the order of doubles.
double kthOfSorted(const std::vector<Block>& blocks, std::size_t used, std::size_t k) {
  auto atMost = [&](double v) {
    std::size_t n = 0;
    for (std::size_t b = 0; b < used; ++b)
      n += static_cast<std::size_t>(std::upper_bound(blocks[b].y.begin(), blocks[b].y.end(), v) - blocks[b].y.begin());
    return n;
  };
  std::uint64_t lo = std::numeric_limits<std::uint64_t>::max(), hi = 0;
  for (std::size_t b = 0; b < used; ++b)
    if (!blocks[b].y.empty()) {
      lo = std::min(lo, orderKey(blocks[b].y.front()));
      hi = std::max(hi, orderKey(blocks[b].y.back()));
    }
  while (lo < hi) {
    const std::uint64_t mid = lo + (hi - lo) / 2;
    if (atMost(fromOrderKey(mid)) > k) hi = mid;
    else lo = mid + 1;
  }
  const double v = fromOrderKey(lo);
  return v == 0 ? 0.0 : v;
}

// Whether the share of trials without a value is above kMaxRejectedShare beyond doubt: by more
// than twice its standard deviation.
bool clearlyUndefined(std::uint64_t rejected, std::uint64_t trials) {
  if (trials == 0) return false;
  const double N = static_cast<double>(trials), p = static_cast<double>(rejected) / N;
  return p - 2 * std::sqrt(p * (1 - p) / N) > kMaxRejectedShare;
}

double mean(const std::vector<double>& v) {
  double s = 0;
  for (double x : v) s += x;
  return s / static_cast<double>(v.size());
}

// Twice the standard deviation of the mean of v.
double twiceSdOfMean(const std::vector<double>& v) {
  const double m = mean(v);
  double s = 0;
  for (double x : v) s += (x - m) * (x - m);
  const double h = static_cast<double>(v.size());
  return 2 * std::sqrt(s / (h * (h - 1)));
}

}  // namespace

void drawTrial(const std::vector<Input>& inputs, std::uint64_t seed, std::uint64_t block, std::uint64_t trial,
               double* e) {
  TrialStream rng(seed, block, trial);
  for (std::size_t i = 0; i < inputs.size(); ++i)
    e[i] = inputs[i].scale * (inputs[i].shape == Shape::Normal ? rng.normal() : rng.uniform());
}

std::pair<std::size_t, std::size_t> intervalRanks(std::size_t M, double p) {
  const double pm = p * static_cast<double>(M);
  std::size_t q = static_cast<std::size_t>(std::floor(pm + 0.5));
  if (q < 1) q = 1;
  if (q > M) q = M;
  // r = (M − q)/2, rounded up; the interval is [y(r), y(r+q)] in 1-based order, r ≥ 1 where M allows.
  std::size_t r = (M - q + 1) / 2;
  if (r < 1) r = 1;
  return {r - 1, std::min(M - 1, r + q - 1)};
}

std::string trialsLimitMessage() {
  return "не более " + std::to_string(kMaxTrials / 1'000'000) +
         " 000 000 испытаний: значения всех испытаний хранятся в памяти для интервала (8 байт на испытание, " +
         std::to_string(kMaxTrials * sizeof(double) / 1'000'000) + " МБ)";
}

Interval coverageInterval(std::vector<double>& values, double p) {
  Interval iv;
  const std::size_t M = values.size();
  if (M == 0) return iv;
  const auto [lo, hi] = intervalRanks(M, p);
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(lo), values.end());
  iv.low = values[lo];
  std::nth_element(values.begin() + static_cast<std::ptrdiff_t>(lo), values.begin() + static_cast<std::ptrdiff_t>(hi),
                   values.end());
  iv.high = values[hi];
  return iv;
}

Stability adaptiveStability(const std::vector<BlockEstimate>& blocks, double u) {
  Stability st;
  const std::size_t h = blocks.size();
  if (h < 2) return st;
  std::vector<double> means, us, lows, highs;
  for (const BlockEstimate& b : blocks) {
    means.push_back(b.mean);
    us.push_back(b.u);
    lows.push_back(b.low);
    highs.push_back(b.high);
  }
  u = std::fabs(u);
  if (!(u > 0)) {
    st.stable = true;
    st.requiredBlocks = static_cast<double>(h);
    return st;
  }
  // u = c·10^l with c an integer of two significant digits; the tolerance is half a unit of l.
  const double l = std::floor(std::log10(u)) - 1;
  const double tolerance = 0.5 * std::pow(10.0, l);
  double worst = 0;
  for (const std::vector<double>* v : {&means, &us, &lows, &highs}) worst = std::max(worst, twiceSdOfMean(*v));
  st.stable = worst <= tolerance;
  // 2s falls as 1/√h.
  const double ratio = worst / tolerance;
  st.requiredBlocks = std::max(static_cast<double>(h), static_cast<double>(h) * ratio * ratio);
  return st;
}

Result run(const calc::PassResult& pass, const Options& options, const Hooks& hooks) {
  Result res;
  res.seed = options.seed;
  res.allUniform = options.allUniform;
  res.adaptive = options.trials == 0;
  if (options.trials > kMaxTrials) {
    res.error = trialsLimitMessage();
    return res;
  }
  res.uncertaintyMode = pass.setup.mode == form::Raschet::Uncertainty;
  res.budget = pass.totals.dVc;
  std::unique_ptr<Model> model = Model::build(pass, options.allUniform, res.error);
  if (!model) return res;
  res.sources = static_cast<int>(model->inputs().size());
  res.linear = model->linearHalfWidth();

  const std::uint64_t target = res.adaptive ? kAdaptiveMaxTrials : options.trials;
  const std::size_t blockCount = static_cast<std::size_t>((target + kBlockTrials - 1) / kBlockTrials);
  auto trialsOf = [&](std::size_t k) {
    const std::uint64_t first = static_cast<std::uint64_t>(k) * kBlockTrials;
    return std::min(kBlockTrials, target - first);
  };
  int threads = options.threads > 0 ? options.threads : static_cast<int>(std::thread::hardware_concurrency());
  threads = std::max(1, std::min<int>(threads, static_cast<int>(blockCount)));

  std::vector<Block> blocks(blockCount);
  std::unique_ptr<std::atomic<bool>[]> finished(new std::atomic<bool>[blockCount]);
  for (std::size_t k = 0; k < blockCount; ++k) finished[k] = false;
  std::atomic<std::size_t> next{0};
  std::atomic<bool> stop{false};
  std::atomic<std::uint64_t> done{0};
  std::mutex mutex;
  std::condition_variable wake;

  auto worker = [&] {
    for (;;) {
      if (stop.load() || (hooks.cancel && hooks.cancel->load())) break;
      const std::size_t k = next.fetch_add(1);
      if (k >= blockCount) break;
      runBlock(*model, options.seed, k, trialsOf(k), hooks.cancel, done, blocks[k]);
      {
        std::lock_guard<std::mutex> lock(mutex);
        finished[k] = true;
      }
      wake.notify_one();
    }
  };
  std::vector<std::thread> pool;
  pool.reserve(static_cast<std::size_t>(threads));
  for (int i = 0; i < threads; ++i) pool.emplace_back(worker);

  // The coordinator: the blocks finished in order, the adaptive rule over them, progress.
  std::size_t ready = 0, used = 0;
  std::vector<BlockEstimate> estimates;
  double required = static_cast<double>(blockCount);
  bool cancelled = false;
  std::uint64_t drawn = 0, rejected = 0;
  double n = 0, sum = 0, sumSq = 0;
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(mutex);
      wake.wait_for(lock, std::chrono::milliseconds(50),
                    [&] { return ready < blockCount && finished[ready].load(); });
    }
    if (hooks.cancel && hooks.cancel->load()) {
      cancelled = true;
      stop = true;
      break;
    }
    while (ready < blockCount && finished[ready].load()) {
      const Block& b = blocks[ready];
      ++ready;
      if (!res.adaptive) continue;
      drawn += b.trials;
      rejected += b.rejected;
      n += static_cast<double>(b.y.size());
      sum += b.sum;
      sumSq += b.sumSq;
      if (!b.y.empty()) estimates.push_back(b.estimate);
      if (ready < kAdaptiveMinBlocks) continue;
      // Beyond doubt more trials without a value than the model allows: no interval to refine.
      if (clearlyUndefined(rejected, drawn)) {
        used = ready;
        stop = true;
        break;
      }
      if (estimates.size() >= kAdaptiveMinBlocks) {
        const Stability st = adaptiveStability(estimates, sampleSd(sum, sumSq, n));
        required = st.requiredBlocks;
        if (st.stable) {
          used = ready;
          stop = true;
          break;
        }
      }
    }
    if (hooks.progress) {
      Progress p;
      p.trials = done.load();
      const double total = res.adaptive ? std::max(required, 1.0) * static_cast<double>(kBlockTrials)
                                        : static_cast<double>(target);
      p.fraction = std::min(res.adaptive && used == 0 ? 0.99 : 1.0, static_cast<double>(p.trials) / total);
      hooks.progress(p);
    }
    if (used > 0) break;
    if (ready == blockCount) {
      used = blockCount;
      res.converged = !res.adaptive;
      break;
    }
  }
  stop = true;
  for (std::thread& t : pool) t.join();
  if (cancelled) {
    res.cancelled = true;
    res.error = "Расчет отменен.";
    return res;
  }

  // The counts and figures from the blocks used, merged in their order.
  std::size_t values = 0;
  std::vector<std::uint64_t> byQuantity(model->quantities().size(), 0);
  double total = 0, totalSq = 0;
  for (std::size_t k = 0; k < used; ++k) {
    const Block& b = blocks[k];
    values += b.y.size();
    res.trials += b.trials;
    res.rejected += b.rejected;
    for (int c = 0; c < kCauseCount; ++c) res.rejectedByCause[c] += b.byCause[c];
    for (std::size_t q = 0; q < byQuantity.size() && q < b.byQuantity.size(); ++q) byQuantity[q] += b.byQuantity[q];
    res.rejectedJointly += b.jointly;
    total += b.sum;
    totalSq += b.sumSq;
    if (!b.y.empty()) res.blocks.push_back(b.estimate);
  }
  for (std::size_t q = 0; q < byQuantity.size(); ++q)
    if (byQuantity[q] > 0) res.rejectedBy.push_back({model->quantities()[q], byQuantity[q]});
  res.ok = true;
  res.defined = values > 0 && res.rejectedShare() <= kMaxRejectedShare;
  if (!res.defined) return res;
  const double N = static_cast<double>(values);
  res.meanShift = total / N;
  res.stdDev = sampleSd(total, totalSq, N);
  // Over the sorted blocks as they are: the values are kept once.
  const auto [lo, hi] = intervalRanks(values, 0.95);
  res.low = kthOfSorted(blocks, used, lo);
  res.high = kthOfSorted(blocks, used, hi);
  res.halfWidth = (res.high - res.low) / 2;
  res.ratio = res.budget > 0 ? res.halfWidth / res.budget : 0.0;

  // Histogram over the interval and the budget's ±δVc, with a margin on both sides.
  const double reach = std::max({std::fabs(res.low), std::fabs(res.high), res.budget});
  res.histLow = -1.35 * reach;
  res.histHigh = 1.35 * reach;
  res.histogram.assign(kHistogramBins, 0);
  const double width = (res.histHigh - res.histLow) / kHistogramBins;
  if (width > 0)
    for (std::size_t k = 0; k < used; ++k)
      for (double y : blocks[k].y) {
        const double b = std::floor((y - res.histLow) / width);
        if (b >= 0 && b < kHistogramBins) ++res.histogram[static_cast<std::size_t>(b)];
      }
  return res;
}

}  // namespace tarikon::mc
