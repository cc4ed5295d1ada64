// tarikon-calc plot: the chart of the error over the flow range into an SVG, PNG or PDF file,
// drawn as the "Анализ" page draws it, without a display.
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

constexpr std::string_view kChartKinds[] = {".svg", ".png", ".pdf"};

constexpr Option kOwnOptions[] = {
    {.name = "-o",
     .alias = "--output",
     .value = "ФАЙЛ.svg|ФАЙЛ.png|ФАЙЛ.pdf",
     .help = "файл графика; вид по расширению",
     .required = true,
     .extensions = kChartKinds},
    {.name = "--map", .help = "карта погрешности по диапазонам температуры и давления (ρ и ρс) вместо кривых"},
    session::kTarget,
};
constexpr auto kOptions = session::pointOptions(kOwnOptions);

constexpr std::string_view kOwnNotes[] = {
    "Кривая на каждое условие таблицы контрольных точек (рабочая точка первой), контрольные точки",
    "и пределы включенных требований. Код выхода: 0 — график записан, 1 — таблица контрольных",
    "точек не рассчитана (есть блокирующее сообщение), 2 — ошибка в аргументах или файле.",
    "--map: значения в узлах сетки 40 × 40 при рабочем расходе и при наименьшем проверяемом расходе,",
    "вычисленные как ячейки таблицы контрольных точек; цвет — уровень точности измерений.",
};
constexpr auto kNotes = session::pointNotes(kOwnNotes);

constexpr CommandDecl kDecl = session::pointDecl(
    "plot", "график погрешности по диапазону расхода в файл SVG, PNG или PDF", kOptions, kNotes);

class PlotCommand final : public session::PointCommand {
 public:
  const CommandDecl& declaration() const override { return kDecl; }

 protected:
  int execute(const Args& args, const session::Options& o, session::Session& s, Io io) const override {
    bool map = false;
    std::string targetText;
    if (const std::string argError = session::readTarget(kDecl, args, targetText, "--map", &map); !argError.empty()) return usageError(io, "plot: " + argError);
    if (!targetText.empty() && !map) return usageError(io, "plot: --target задается вместе с --map");
#if defined(TARIKON_DRAWING_PROGRAM)
    (void)o;
    (void)s;
    return runDrawingProgram("plot", args, io);
#elif !defined(TARIKON_REPORT_PDF)
    (void)args;
    (void)o;
    (void)s;
    return usageError(io, "plot: эта сборка не рисует графики (собрана без Qt)");
#else
    (void)args;
    const calc::PassResultPtr result = session::recalculate(s, io);
    if (!result) return exit_code::kInternal;
    const calc::PassResult& r = *result;
    if (!r.analysis.computed) {
      io.err << "plot: таблица контрольных точек не рассчитана";
      io.err << (r.messageLines.empty() ? "\n" : ":\n");
      for (const std::string& line : r.messageLines) io.err << line << "\n";
      return exit_code::kFailed;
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
    return exit_code::kOk;
#endif
  }
};

}  // namespace

const Command& plotCommand() {
  static const PlotCommand command;
  return command;
}

}  // namespace tarikon::cli
