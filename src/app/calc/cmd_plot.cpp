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

// The chart's kind follows the extension of the -o file.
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

// The error map (--map) and its requirement (--target).
struct PlotOptions {
  // --map switches the output from the curves to the error map, and --target names that map's
  // requirement.
  bool map = false;
  std::string target;
  std::string read(const Token& t) {
    if (t.is("--map")) map = true;
    // Only the --target token goes through readTarget; any other token is accepted here unchanged.
    return t.is(session::kTarget.name) ? session::readTarget(t, target) : "";
  }
  // Runs after every token is read, so --target is refused only when --map never appeared,
  // whatever their order.
  std::string finish() const { return !target.empty() && !map ? "--target задается вместе с --map" : ""; }
};

class PlotCommand final : public session::PointCommandWith<PlotOptions> {
 public:
  const CommandDecl& declaration() const override { return kDecl; }

 protected:
  // The build decides the path: a build with the drawing program hands the whole argument list to
  // it, a build without PDF support refuses, and only the remaining build draws here.
  int execute(const session::Options& o, const PlotOptions& own, session::Session& s, Io io) const override {
#if defined(TARIKON_DRAWING_PROGRAM)
    (void)own;
    (void)s;
    return runDrawingProgram("plot", o.args, io);
#elif !defined(TARIKON_REPORT_PDF)
    (void)o;
    (void)own;
    (void)s;
    return usageError(io, "plot: эта сборка не рисует графики (собрана без Qt)");
#else
    const calc::PassResultPtr result = session::recalculate(s);
    const calc::PassResult& r = *result;
    // Both kinds of chart need the control-point table, so a pass that did not compute it is
    // refused before anything is drawn.
    if (!r.analysis.computed) return refuse(io, "plot", "таблица контрольных точек не рассчитана", r.messageLines);
    // Kept alive until return, so both chart writers below run inside the scope.
    gui::ChartApplicationScope app;
    if (own.map) {
      std::string error;
      // An empty error on a missing target cannot happen: chosenTarget fills error whenever it
      // returns nothing, and that text becomes the usage error.
      const std::optional<design::Target> target = design::chosenTarget(own.target, r, error);
      if (!target) return usageError(io, "plot: " + error);
      const design::ErrorMaps maps = design::errorMaps(s.main->form(), r, *target);
      // Maps that are not computed are refused with the failure from errorMaps, not treated as an
      // argument error.
      if (!maps.computed) return refuse(io, "plot", "карта не построена: " + maps.failure);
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
