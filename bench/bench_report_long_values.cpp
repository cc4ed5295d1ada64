// A report of a metering point whose texts are very long (a pipeline name of 1 MB, as a
// damaged or hostile file may hold): building the text, filling the templates and laying out
// and drawing the PDF pages. What is drawn of a value is bounded, so the time is too.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "calc/main_form.h"
#include "gui/report/report_pdf.h"
#include "report/report.h"
#include "util/temp_dir.h"

using namespace tarikon;

namespace {

struct Point {
  calc::ManualTimer timer;
  calc::MainForm main{timer, ','};
  test::TempDir temp{"tarikon-bench"};
  const std::filesystem::path& dir = temp.path();
  explicit Point(std::size_t nameBytes) {
    main.ClearInputs();
    form::Form& f = main.form();
    for (auto [n, v] : {std::pair{"Tstr", "10"}, {"PizbStr", "0,5"}, {"PbarStr", "750"}, {"RstStr", "0,68"},
                        {"PizbPredstr", "1,6"}, {"QpredMinStr", "10"}, {"QpredMaxStr", "100"}})
      f.userSetText(n, v);
    f.userSetText("NameIzmTrub", std::string(nameBytes, 'N'));
    main.recalc().TimerProvTimer();
  }
};

void BM_ReportWithLongName(benchmark::State& state) {
  Point p(static_cast<std::size_t>(state.range(0)));
  const auto templates = report::loadTemplates(TARIKON_DATA_DIR);
  if (!templates) {
    state.SkipWithError("no templates");
    return;
  }
  const calc::PassResult& r = *p.main.recalc().result();
  report::ReportSettings s{.startDir = p.dir, .numer = 1, .signatory = {}};
  for (auto _ : state) {
    const report::BuildOutcome built = report::FormOtchet(p.main.form(), r, report::figuresOf(r), ',', s);
    const std::string html = report::compositeHtml(report::fillReport(*built.report, *templates));
    benchmark::DoNotOptimize(gui::writeReportPdf(html, p.dir / "r.pdf", "bench"));
  }
}
BENCHMARK(BM_ReportWithLongName)->Arg(100)->Arg(120'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace
