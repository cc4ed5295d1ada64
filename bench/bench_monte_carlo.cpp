// The Monte Carlo check of the budget: 10⁶ trials of a pTZ metering point on two threads, for
// each gas method, the composition drawn from its uncertainties (GOST 31371.7-2020, method А).
// Targets: at most 2 s with GOST 30319.2 and 10 s with GOST R 8.662 on a two-core machine. On a
// shared machine the real time grows with the load; the process CPU time (both threads) halved
// is what two free cores take.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_gases.h"
#include "calc/main_form.h"
#include "form/codec.h"
#include "mc/monte_carlo.h"

using namespace tarikon;

namespace {

struct Set {
  std::string name, value;
};

const std::vector<Set> kPoint = {
    {"Tstr", "10"},          {"PizbStr", "0,5"},      {"PbarStr", "750"},       {"Tip_rst", "0"},
    {"RstStr", "0,68"},      {"N2Str", "1"},          {"CO2Str", "0,5"},        {"RstSisStr", "0,3"},
    {"N2SisStr", "2"},       {"CO2SisStr", "2"},      {"CompPogrStr", "0,05"},  {"QpredMinStr", "10"},
    {"QpredMaxStr", "100"},  {"Diap1minStr", "10"},   {"dP1sisstr", "1"},       {"T11str", "0,15"},
    {"T12str", "0,002"},     {"TminStr", "-50"},      {"TmaxStr", "50"},        {"PizbPredstr", "1,6"},
    {"P1sisstr", "0,25"},    {"TipIzmBar", "0"},      {"PbarMinStr", "600"},    {"PbarMaxStr", "800"},
    {"PbarPogrStr", "0,2"},  {"KT1str", "100"},       {"KT2str", "50"},         {"KT3str", "10"},
    {"KTTminStr", "0"},      {"KTTmaxStr", "20"},     {"KTPminStr", "0,4"},     {"KTPmaxStr", "1,2"},
};

// The 21 components of the benchmark gas into the grid of GOST R 8.662 (rows in vector order).
std::vector<Set> gost8662() {
  std::vector<Set> s = {{"metod", "2"}, {"TipPogrMetan", "1"}};
  const gas::fullcomp::Percent x = bench::gas21();
  for (std::size_t i = 0; i < x.size(); ++i) {
    std::string v = std::to_string(x[i]);
    for (char& c : v)
      if (c == '.') c = ',';
    s.push_back({"sost_iso[1," + std::to_string(i + 1) + "]", v});
  }
  return s;
}

const std::vector<std::vector<Set>> kMethods = {
    {},
    {{"metod", "1"}, {"TipPogrMetan", "1"}, {"sostav[1,1]", "95"}, {"sostav[1,2]", "3"}, {"sostav[1,3]", "1"},
     {"sostav[1,9]", "0,7"}, {"sostav[1,10]", "0,3"}},
    gost8662(),
    {{"sreda", "1"}, {"TipPogrMetan", "1"}, {"sost_113[1,1]", "80"}, {"sost_113[1,2]", "10"},
     {"sost_113[1,3]", "6"}, {"sost_113[1,11]", "3"}, {"sost_113[1,12]", "1"}, {"sost_113[1,16]", "5"}},
};

std::string apply(form::Form& f, const std::vector<Set>& sets) {
  for (const Set& s : sets) {
    std::string err;
    if (auto b = s.name.find('['); b != std::string::npos)
      err = form::setCellFromText(f, s.name.substr(0, b), std::stoi(s.name.substr(b + 1)),
                                  std::stoi(s.name.substr(s.name.find(',', b) + 1)), s.value, form::Origin::User);
    else
      err = form::setFromText(f, s.name, s.value, form::Origin::User);
    if (!err.empty()) return s.name + ": " + err;
  }
  return "";
}

// range(0): 0 GOST 30319.2, 1 GOST 30319.3, 2 GOST R 8.662, 3 associated gas; range(1): trials.
void BM_MonteCarlo(benchmark::State& state) {
  calc::ManualTimer timer;
  calc::MainForm main(timer, ',');
  main.ClearInputs();
  std::string refused = apply(main.form(), kPoint);
  if (refused.empty()) refused = apply(main.form(), kMethods[static_cast<std::size_t>(state.range(0))]);
  if (!refused.empty()) {
    state.SkipWithError(refused.c_str());
    return;
  }
  main.recalc().TimerProvTimer();
  const calc::PassResult& pass = *main.recalc().result();
  if (!pass.messages.empty()) {
    state.SkipWithError(pass.messageLines.front().c_str());
    return;
  }
  const mc::Options options{.trials = static_cast<std::uint64_t>(state.range(1)), .seed = 1, .threads = 2};
  mc::Result r;
  for (auto _ : state) {
    r = mc::run(pass, options);
    benchmark::DoNotOptimize(r.halfWidth);
  }
  if (!r.ok) {
    state.SkipWithError(r.error.c_str());
    return;
  }
  state.counters["sources"] = r.sources;
  state.counters["ratio"] = r.ratio;
  state.counters["linear"] = r.linear;
  state.counters["rejected"] = static_cast<double>(r.rejected);
  state.counters["trials_per_s"] =
      benchmark::Counter(static_cast<double>(r.trials), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_MonteCarlo)
    ->Args({0, 1000000})
    ->Args({1, 1000000})
    ->Args({2, 1000000})
    ->Args({3, 100000})
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Iterations(1);

}  // namespace
