// tarikon-calc sweep: δVc (or U), the accuracy level and the verdicts of a point as one numeric
// input goes through a range of values, each computed by the pass with that value typed.
#include <nlohmann/json.hpp>

#include "calc/requirements.h"
#include "drawing_program.h"
#include "io/safe_file.h"
#include "operation/sweep.h"
#include "session.h"
#include "text/quote.h"
#ifdef TARIKON_REPORT_PDF
#include "gui/charts/curve_chart.h"
#include "gui/charts/sweep_chart.h"
#endif

namespace tarikon::cli {
namespace {

// Required, so the synopsis shows it without brackets. SweepArgs::read matches tokens against this
// same name.
constexpr Option kOver{.name = "--over",
                       .value = "ИМЯ=ОТ:ДО[:N]",
                       .help = "поле ввода и диапазон его значений (N значений, по умолчанию 50)",
                       .required = true};

// The order is the index outputKind returns for a chart file. For example, "a.png" maps to 1.
constexpr std::string_view kChartKinds[] = {".svg", ".png", ".pdf"};

constexpr Option kOwnOptions[] = {
    kOver,
    {.name = "--json", .help = "ответ одной строкой JSON: input, unit, points (value, dVc, level, decree1847, sto)"},
    {.name = "-o",
     .alias = "--output",
     .value = "ФАЙЛ.svg|ФАЙЛ.png|ФАЙЛ.pdf",
     .help = "записать и график зависимости (как на странице «Анализ»); вид по расширению",
     .extensions = kChartKinds},
};

constexpr auto kOptions = session::pointOptions(kOwnOptions);

constexpr std::string_view kOwnNotes[] = {
    "Для каждого значения поля — расчет, как его выполнила бы программа с этим значением в поле:",
    "δVc (или U), уровень точности, соблюдение Постановления № 1847 и класса по СТО (где они включены).",
    "ИМЯ — имя поля, как в --set (Tstr, PizbStr, Qstr, rst_str, поля погрешностей …).",
    "-o: график — кривая δVc (U) по значениям, уровни точности рядом с ней пунктиром.",
    "Код выхода: 0 — расчет выполнен хотя бы при одном значении, 1 — ни при одном,",
    "2 — ошибка в аргументах, файле или при записи графика.",
};

constexpr auto kNotes = session::pointNotes(kOwnNotes);

constexpr CommandDecl kDecl =
    session::pointDecl("sweep", "зависимость погрешности от величины: расчет при ряде значений одного поля",
                       kOptions, kNotes);

// An empty optional becomes JSON null, so a requirement that was not asked for stays
// distinguishable from one that was met or not met.
nlohmann::json optional(const std::optional<bool>& v) { return v ? nlohmann::json(*v) : nlohmann::json(nullptr); }

// The input and its range (--over).
struct SweepArgs {
  operation::SweepRange range;
  // Returns "" for every token that is not --over, leaving it to the other readers. missingValue
  // is tested before *t.value is read, because the value pointer is null in that case. Any text
  // returned by parseSweepRange ends the scan as a usage error.
  std::string read(const Token& t) {
    if (!t.is(kOver.name)) return "";
    if (t.missingValue) return "--over ждет ИМЯ=ОТ:ДО[:N]";
    return operation::parseSweepRange(*t.value, range);
  }
};

class SweepCommand final : public session::PointCommandWith<SweepArgs> {
 public:
  const CommandDecl& declaration() const override { return kDecl; }

 protected:
  int execute(const session::Options& o, const SweepArgs& a, session::Session& s, Io io) const override {
    // The chart is handled before any computation. Depending on the build, the arguments go to a
    // separate drawing program, are refused, or the target file is checked for writability.
    if (!o.out.empty()) {
#if defined(TARIKON_DRAWING_PROGRAM)
      // The whole argument list is handed over, and that program's exit code becomes this
      // command's.
      return runDrawingProgram("sweep", o.args, io);
#elif !defined(TARIKON_REPORT_PDF)
      return usageError(io, "sweep: эта сборка не рисует графики (собрана без Qt)");
#endif
      // The file is checked before the work: nothing is computed for a chart that cannot be written.
      if (const std::string why = io::whyNotWritable(o.out); !why.empty())
        return usageError(io, "sweep: " + io::notWrittenMessage(o.out, why));
    }
    // One pass runs on the loaded point first. Its result is not kept; the sweep then works from
    // s.main.
    session::recalculate(s);
    const operation::Sweep sw = operation::sweep(*s.main, a.range);
    // A failure of the sweep as a whole is a usage error (exit 2), not a point that was merely
    // left uncomputed.
    if (!sw.failure.empty()) return usageError(io, "sweep: " + sw.failure);
#ifdef TARIKON_REPORT_PDF
    // The chart is written before anything goes to io.out, so a write failure exits 2 with no
    // table printed.
    if (!o.out.empty()) {
      gui::ChartApplicationScope app;
      if (const std::string e = gui::writeSweepChart(sw, o.sep, o.out); !e.empty()) return usageError(io, "sweep: " + e);
    }
#endif
    const form::Form& f = s.main->form();
    // One computed point is enough for exit 0, as the notes promise. If every value was refused,
    // the exit is 1.
    bool any = false;
    for (const operation::SweepPoint& p : sw.points) any = any || p.computed;
    if (o.json) {
      nlohmann::json j{{"input", sw.input}, {"caption", sw.caption}, {"unit", sw.unit}, {"points", nlohmann::json::array()}};
      for (const operation::SweepPoint& p : sw.points) {
        nlohmann::json point{{"value", p.value}};
        point["dVc"] = p.computed ? nlohmann::json(p.dVc) : nlohmann::json(nullptr);
        // Three states: no level at all gives null, an empty level gives the kNoLevel text, and
        // otherwise the level's own name.
        point["level"] = p.level ? nlohmann::json(p.level->empty() ? std::string(calc::kNoLevel) : *p.level)
                                 : nlohmann::json(nullptr);
        point["decree1847"] = optional(p.decree);
        point["sto"] = optional(p.sto);
        // refusal appears only for points the pass did not compute. For computed points the key is
        // absent.
        if (!p.computed) point["refusal"] = p.refusal;
        j["points"].push_back(point);
      }
      io.out << session::jsonText(j, f, "sweep", io) << "\n";
      return any ? exit_code::kOk : exit_code::kFailed;
    }
    // Picks how summaryLine formats the figure, following whether the sweep computed U or δVc.
    const form::Raschet mode = sw.uncertainty ? form::Raschet::Uncertainty : form::Raschet::Errors;
    io.out << sw.caption << (sw.unit.empty() ? "" : ", " + sw.unit) << "\n";
    io.out << "Значение\t" << (sw.uncertainty ? "U" : "δVc") << ", %\tУровень\tПост. № 1847\tКласс по СТО\n";
    // An empty optional, meaning the requirement was not evaluated, prints as a dash rather than a
    // verdict.
    auto yesNo = [](const std::optional<bool>& v) -> std::string {
      return v ? (*v ? "выполняется" : "не выполняется") : "—";
    };
    for (const operation::SweepPoint& p : sw.points) {
      io.out << p.text << "\t";
      // An uncomputed row keeps its value text and then the refusal in place of the remaining four
      // columns.
      if (!p.computed) {
        io.out << "расчет не выполнен: " << p.refusal << "\n";
        continue;
      }
      io.out << calc::summaryLine(p.dVc, mode, o.sep).value << "\t"
             << (p.level ? (p.level->empty() ? std::string(calc::kNoLevel) : *p.level) : "—") << "\t"
             << yesNo(p.decree) << "\t" << yesNo(p.sto) << "\n";
    }
    // Same exit rule as the JSON branch.
    return any ? exit_code::kOk : exit_code::kFailed;
  }
};

}  // namespace

const Command& sweepCommand() {
  // Built once on first call and shared by every caller through the returned reference.
  static const SweepCommand command;
  return command;
}

}  // namespace tarikon::cli
