// One recalculation pass of a pTZ metering point with six control points (30 cells, five
// conditions), the contributions of the budget and the six curves over the flow range, for each
// of the four gas methods.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "calc/main_form.h"
#include "form/codec.h"

using namespace tarikon;

namespace {

struct Set {
  std::string name, value;
};

const std::vector<Set> kPoint = {
    {"Tstr", "10"}, {"PizbStr", "0,5"}, {"PbarStr", "750"}, {"Tip_rst", "0"}, {"RstStr", "0,68"},
    {"N2Str", "1"}, {"CO2Str", "0,5"}, {"CompPogrStr", "0,05"}, {"QpredMinStr", "10"}, {"QpredMaxStr", "100"},
    {"Diap1minStr", "10"}, {"dP1sisstr", "1"}, {"T11str", "0,15"}, {"T12str", "0,002"}, {"TminStr", "-50"},
    {"TmaxStr", "50"}, {"PizbPredstr", "1,6"}, {"TipIzmBar", "0"}, {"PbarMinStr", "600"}, {"PbarMaxStr", "800"},
    {"KT1str", "100"}, {"KT2str", "80"}, {"KT3str", "60"}, {"KT4str", "40"}, {"KT5str", "20"}, {"KT6str", "10"},
    {"KTTminStr", "0"}, {"KTTmaxStr", "20"}, {"KTPminStr", "0,4"}, {"KTPmaxStr", "1,2"}, {"pr_Uroven", "1"},
};

const std::vector<std::vector<Set>> kMethods = {
    {},
    {{"metod", "1"}, {"sostav[1,1]", "95"}, {"sostav[1,2]", "3"}, {"sostav[1,3]", "1"}, {"sostav[1,9]", "0,7"},
     {"sostav[1,10]", "0,3"}},
    {{"metod", "2"}, {"sost_iso[1,3]", "95"}, {"sost_iso[1,4]", "3"}, {"sost_iso[1,5]", "1"},
     {"sost_iso[1,1]", "0,7"}, {"sost_iso[1,2]", "0,3"}},
    {{"sreda", "1"}, {"sost_113[1,1]", "80"}, {"sost_113[1,2]", "10"}, {"sost_113[1,3]", "6"},
     {"sost_113[1,11]", "3"}, {"sost_113[1,12]", "1"}, {"sost_113[1,16]", "5"}},
};

// Each setting as a user's edit through the value codec; returns the form's refusal, or "".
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

// range(0): 0 GOST 30319.2, 1 GOST 30319.3, 2 GOST R 8.662, 3 associated gas.
void BM_PassWithSixControlPoints(benchmark::State& state) {
  calc::ManualTimer timer;
  calc::MainForm main(timer, ',');
  main.ClearInputs();
  std::string refused = apply(main.form(), kPoint);
  if (refused.empty()) refused = apply(main.form(), kMethods[static_cast<std::size_t>(state.range(0))]);
  if (!refused.empty()) {
    state.SkipWithError(refused.c_str());
    return;
  }
  calc::Recalc& r = main.recalc();
  r.TimerProvTimer();
  if (!r.result()->messages.empty() || r.result()->cells.at(6, 9).empty() || !r.result()->analysis.computed) {
    state.SkipWithError("the metering point does not run to a full table");
    return;
  }
  for (auto _ : state) {
    r.ProverkaSoob();
    benchmark::DoNotOptimize(r.result()->totals.dqc);
    benchmark::DoNotOptimize(r.result()->analysis.curves.back().values.back());
  }
}
BENCHMARK(BM_PassWithSixControlPoints)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace
