// tarikon-calc plot: the chart of the error over the flow range into an SVG, PNG or PDF file,
// drawn as the "Анализ" page draws it, without a display.
#include <filesystem>

#include "calc/result.h"
#include "session.h"
#include "drawing_program.h"
#ifdef TARIKON_REPORT_PDF
#include "design/error_map.h"
#include "gui/charts/curve_chart.h"
#include "gui/charts/error_map_chart.h"
#endif

namespace tarikon::cli {
namespace {

constexpr Option kOptions[] = {
    session::kDefaults,
    session::kSep,
    session::kSet,
    {.name = "-o",
     .alias = "--output",
     .value = "ФАЙЛ.svg|ФАЙЛ.png|ФАЙЛ.pdf",
     .help = "файл графика; вид по расширению",
     .required = true},
    {.name = "--map", .help = "карта погрешности по диапазонам температуры и давления (ρ и ρс) вместо кривых"},
    {.name = "--target",
     .value = "level=А|Б|В|Г|sto|decree|percent=X",
     .help = "требование, граница которого проведена на карте (по умолчанию — самое строгое из включенных)"},
};

constexpr std::string_view kNotes[] = {
    session::kSetNote[0],
    session::kSetNote[1],
    "Кривая на каждое условие таблицы контрольных точек (рабочая точка первой), контрольные точки",
    "и пределы включенных требований. Код выхода: 0 — график записан, 1 — таблица контрольных",
    "точек не рассчитана (есть блокирующее сообщение), 2 — ошибка в аргументах или файле.",
    "--map: значения в узлах сетки 40 × 40 при рабочем расходе и при наименьшем проверяемом расходе,",
    "вычисленные как ячейки таблицы контрольных точек; цвет — уровень точности измерений.",
};

constexpr CommandDecl kDecl{
    .name = "plot",
    .summary = "график погрешности по диапазону расхода в файл SVG, PNG или PDF",
    .leadingOperands = session::kInputOperands,
    .options = kOptions,
    .notes = kNotes,
    .syntax = session::kSyntax,
};

class PlotCommand final : public Command {
 public:
  const CommandDecl& declaration() const override { return kDecl; }
  int run(const Args& args, Io io) const override {
    bool map = false;
    std::string targetText;
    const std::string argError = scanArgs(kDecl, args, [&](const Token& t) -> std::string {
      if (t.is("--map")) map = true;
      if (!t.is("--target")) return "";
      if (t.missingValue || t.value->empty()) return "--target ждет level=…, sto, decree или percent=…";
      targetText = *t.value;
      return "";
    });
    if (!argError.empty()) return usageError(io, "plot: " + argError);
    if (!targetText.empty() && !map) return usageError(io, "plot: --target задается вместе с --map");
    session::Options o;
    session::Session s;
    if (int rc = session::open(kDecl, args, io, o, s)) return rc;
    std::string ext = std::filesystem::path(o.out).extension().string();
    for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (ext != ".svg" && ext != ".png" && ext != ".pdf")
      return usageError(io, "plot: вид файла по расширению: .svg, .png или .pdf: " + o.out);
#if defined(TARIKON_DRAWING_PROGRAM)
    return runDrawingProgram("plot", args, io);
#elif !defined(TARIKON_REPORT_PDF)
    return usageError(io, "plot: эта сборка не рисует графики (собрана без Qt)");
#else
    const calc::PassResultPtr result = session::recalculate(s, io);
    if (!result) return 3;
    const calc::PassResult& r = *result;
    if (!r.analysis.computed) {
      io.err << "plot: таблица контрольных точек не рассчитана";
      io.err << (r.messageLines.empty() ? "\n" : ":\n");
      for (const std::string& line : r.messageLines) io.err << line << "\n";
      return 1;
    }
    gui::ChartApplicationScope app;
    if (map) {
      std::string error;
      const std::optional<design::Target> target = design::chosenTarget(targetText, s.main->form(), r, error);
      if (!target) return usageError(io, "plot: " + error);
      const design::ErrorMaps maps = design::errorMaps(s.main->form(), r, *target);
      if (!maps.computed) {
        io.err << "plot: карта не построена: " << maps.failure << "\n";
        return 1;
      }
      if (const std::string e = gui::writeErrorMaps(maps, o.sep, o.out); !e.empty()) return usageError(io, "plot: " + e);
      return 0;
    }
    if (const std::string e = gui::writeCurveChart(r.analysis, o.sep, o.out); !e.empty())
      return usageError(io, "plot: " + e);
    return 0;
#endif
  }
};

}  // namespace

const Command& plotCommand() {
  static const PlotCommand command;
  return command;
}

}  // namespace tarikon::cli
