// The catalogue of instrument types: a search over 100 000 entries (the worst case, a text no
// entry holds, and a common one whose first page is found at once; by kind and in any kind),
// and applying an entry to a page of a filled-in point, alone and with the pass it starts.
// The database lives in a temporary folder made here and removed at the end.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench_point.h"
#include "calc/main_form.h"
#include "calc/timer.h"
#include "catalogue/apply.h"
#include "catalogue/store.h"
#include "form/codec.h"
#include "util/temp_dir.h"

using namespace tarikon;
namespace fs = std::filesystem;

namespace {

constexpr int kEntries = 100000;
// Kinds cycle by i % 7 and makers by i % 6, so each kind and each maker holds roughly an equal
// share of the 100 000 entries.
const char* const kKinds[] = {"flowmeter", "device", "temperature", "pressure", "atmospheric", "density",
                              "standard-density"};
const char* const kMakers[] = {"Метран", "Элемер", "Эмерсон", "Турбулентность-Дон", "Газдевайс", "Yokogawa"};

// Field values use a comma as the decimal mark, matching the ',' separator the main forms here are
// built with.
catalogue::Entry thermometer() {
  catalogue::Entry e;
  e.kind = "temperature";
  e.type = "ТСП Метран-206";
  e.fields = {{"T11tip", "0"}, {"Tclass", "2"},   {"T1tipPogr", "2"}, {"T1sisstr", "0,3"},
              {"TipAddT1", "1"}, {"TminStr", "-50"}, {"TmaxStr", "150"}, {"Tvyh1", "2"}};
  return e;
}

struct Catalogue {
  test::TempDir temp{"tarikon_bench_catalogue"};
  // Initialised from temp, which is declared first, so the folder already exists when dir is read.
  fs::path dir = temp.path();
  std::unique_ptr<catalogue::Store> store;
  Catalogue() {
    catalogue::Store w(dir / "catalogue.sqlite", catalogue::Store::Access::Write);
    std::vector<catalogue::Entry> all;
    all.reserve(kEntries);
    for (int i = 0; i < kEntries; ++i) {
      catalogue::Entry e = thermometer();
      e.kind = kKinds[i % 7];
      // 7919 shares no factor with 100 000, so i * 7919 % kEntries visits every number from 0 to
      // 99 999 exactly once in shuffled order (i = 1 gives 7919, i = 13 gives 2947); the product
      // stays below 8 × 10⁸, within int.
      e.type = "Тип-" + std::to_string(i * 7919 % kEntries);
      e.maker = kMakers[i % 6];
      // For example, i = 2345 gives "12345-5".
      e.registerNo = std::to_string(10000 + i) + "-" + std::to_string(i % 30);
      all.push_back(std::move(e));
    }
    // All entries are written through the write store in a single add call; the read store is then
    // opened on the same file.
    w.add(all);
    store = std::make_unique<catalogue::Store>(dir / "catalogue.sqlite", catalogue::Store::Access::Read);
  }
  // The read store is released before the folder is removed, and the error_code keeps a failed
  // removal from throwing out of the destructor.
  ~Catalogue() {
    store.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

// A function-local static, so the 100 000 entries are written once, on the first call; search
// calls it before its timed loop.
Catalogue& shared() {
  static Catalogue c;
  return c;
}

// At most 500 results are asked for; found keeps the count from the last iteration for the "found"
// counter.
void search(benchmark::State& state, const char* kind, const char* text) {
  Catalogue& c = shared();
  std::size_t found = 0;
  for (auto _ : state) {
    found = c.store->search(kind, text, 500).size();
    benchmark::DoNotOptimize(found);
  }
  state.counters["found"] = static_cast<double>(found);
}

void BM_SearchNothingFound(benchmark::State& s) { search(s, "", "нет такого типа"); }
void BM_SearchNothingFoundOfAKind(benchmark::State& s) { search(s, "pressure", "нет такого типа"); }
void BM_SearchCommonText(benchmark::State& s) { search(s, "", "метран"); }
void BM_SearchRegisterNumber(benchmark::State& s) { search(s, "temperature", "12345-"); }
void BM_SearchEverything(benchmark::State& s) { search(s, "", ""); }
BENCHMARK(BM_SearchNothingFound)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchNothingFoundOfAKind)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchCommonText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchRegisterNumber)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchEverything)->Unit(benchmark::kMillisecond);

// Clears the form, enters the shared point and runs one pass, so each benchmark starts from a
// filled-in, computed page.
struct Point {
  calc::ManualTimer timer;
  calc::MainForm main{timer, ','};
  Point() {
    main.ClearInputs();
    for (const bench::Set& s : bench::kPoint) form::setFromText(main.form(), s.name, s.value, form::Origin::User);
    main.recalc().TimerProvTimer();
  }
};

// Two entries applied in turn, so that every application changes the page.
void BM_ApplyEntry(benchmark::State& state) {
  Point p;
  catalogue::Entry a = thermometer(), b = thermometer();
  b.type = "ТСМУ-205";
  b.fields = {{"T11tip", "1"}, {"T1tipPogr", "2"}, {"T1sisstr", "0,25"}, {"TipAddT1", "0"}, {"Tvyh1", "1"}};
  bool flip = false;
  for (auto _ : state) {
    // Toggled before use, so the first iteration applies a and later ones alternate with b.
    flip = !flip;
    benchmark::DoNotOptimize(catalogue::applyEntry(p.main.form(), flip ? a : b, form::Origin::User));
  }
}
BENCHMARK(BM_ApplyEntry)->Unit(benchmark::kMicrosecond);

void BM_ApplyEntryAndPass(benchmark::State& state) {
  Point p;
  catalogue::Entry a = thermometer(), b = thermometer();
  b.type = "ТСМУ-205";
  b.fields = {{"Tclass", "1"}, {"T1sisstr", "0,25"}};
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    catalogue::applyEntry(p.main.form(), flip ? a : b, form::Origin::User);
    // The ManualTimer never fires on its own; calling the pass here times it together with the
    // application.
    p.main.recalc().TimerProvTimer();
  }
}
BENCHMARK(BM_ApplyEntryAndPass)->Unit(benchmark::kMillisecond);

// The pass without an application, as a baseline to subtract from BM_ApplyEntryAndPass.
void BM_PassAlone(benchmark::State& state) {
  Point p;
  for (auto _ : state) {
    p.main.form().userSetText("Tstr", "10");
    p.main.recalc().TimerProvTimer();
  }
}
BENCHMARK(BM_PassAlone)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
