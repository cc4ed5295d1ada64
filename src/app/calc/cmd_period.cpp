// tarikon-calc period: the error of a period's volume at standard conditions from a computing
// device's archive, each record computed by the pass at its own conditions.
#include <nlohmann/json.hpp>

#include <filesystem>

#include "calc/requirements.h"
#include "archive_options.h"
#include "io/safe_file.h"
#include "operation/period.h"
#include "operation/period_summary.h"
#include "session.h"
#include "text/csv.h"
#include "text/number.h"
#include "text/quote.h"

namespace tarikon::cli {
namespace {

// The only extension accepted for the -o record report.
constexpr std::string_view kCsv[] = {".csv"};

constexpr Option kOwnOptions[] = {
    kArchiveColumns,
    kArchiveUnits,
    {.name = "--json",
     .help = "ответ одной строкой JSON: records, computed, Vc, error, uncovered_share, levels, sources, flagged, device"},
    {.name = "-o", .alias = "--output", .value = "ОТЧЕТ.csv", .help = "записать каждую запись с ее результатом в CSV", .extensions = kCsv},
};

// The command's own options joined with the options every point command takes.
constexpr auto kOptions = session::pointOptions(kOwnOptions);

constexpr std::string_view kOwnNotes[] = {
    "АРХИВ.csv — архив вычислителя: строка заголовка, поля через \";\" или \",\", десятичная запятая или точка,",
    "время как ДД.ММ.ГГГГ ЧЧ:ММ[:СС] или ГГГГ-ММ-ДДTЧЧ:ММ[:СС]; давление — как его измеряет точка",
    "(избыточное или абсолютное). Продолжительность записи — время от предыдущей записи (первой —",
    "обычный шаг архива; после пропуска — тоже обычный шаг: пропуск называется, но не заполняется).",
    "Каждая запись рассчитывается как точка с объемом (или расходом × продолжительность), давлением и",
    "температурой записи. Погрешность периода: составляющая каждого источника складывается по записям",
    "линейно с весом Vc_i/Vc (погрешность средства измерений — одна и та же систематическая",
    "погрешность час за часом), затем составляющие источников — корень из суммы квадратов, как в бюджете.",
    "Код выхода: 0 — расчет выполнен, 1 — ни одна запись не рассчитана, 2 — ошибка в аргументах,",
    "файле или строках архива.",
};

constexpr auto kNotes = session::pointNotes(kOwnNotes);

// The point's usual operands come first and the archive comes last; the archive reaches execute as
// o.second.
constexpr CommandDecl kDecl{.name = "period",
                            .summary = "погрешность объема за период по архиву вычислителя",
                            .leadingOperands = session::kInputOperands,
                            .trailingOperands = "АРХИВ.csv",
                            .options = kOptions,
                            .notes = kNotes,
                            .syntax = session::kSyntax};

// Levels form an object keyed by level with its share of volume. "device" is null unless a device
// figure was given, so readers can tell "not compared" from a zero difference.
nlohmann::json periodJson(const operation::Period& p) {
  nlohmann::json j{{"records", p.records}, {"computed", p.computed}, {"Vc", p.Vc}, {"error", p.error},
                   {"uncertainty", p.uncertainty}, {"uncovered_share", p.uncoveredShare},
                   {"max_record_error", {{"value", p.maxRecordError}, {"row", p.maxRecordRow}}},
                   {"step_hours", p.stepHours}};
  j["levels"] = nlohmann::json::object();
  for (const auto& [level, share] : p.levels) j["levels"][level] = share;
  j["sources"] = nlohmann::json::array();
  for (const operation::PeriodSource& s : p.sources)
    j["sources"].push_back({{"name", s.key}, {"caption", s.name}, {"term", s.term}});
  j["flagged"] = nlohmann::json::array();
  for (const operation::PeriodFlag& f : p.flagged)
    j["flagged"].push_back({{"row", f.row}, {"time", f.time}, {"reasons", f.reasons}});
  j["flagged_count"] = p.flaggedCount;
  j["gaps"] = p.notes;
  j["gap_count"] = p.gapCount;
  j["device"] = p.deviceGiven ? nlohmann::json{{"max_difference", p.deviceMaxDifference}, {"flagged", p.deviceFlagged}}
                              : nlohmann::json(nullptr);
  return j;
}

// Prints the summary, then the levels only when there are any, then the per-source terms, the gap
// notes and the flagged records. For example, with gapCount 12 and 5 notes kept, the 5 notes are
// followed by a line giving the total of 12.
void writeText(std::ostream& os, const operation::Period& p, char sep) {
  for (const operation::PeriodLine& l : operation::periodSummary(p, sep)) os << l.caption << ": " << l.value << "\n";
  if (!p.levels.empty()) {
    os << "Доля объема по уровням точности:\n";
    for (const operation::PeriodLine& l : operation::periodLevels(p, sep)) os << "  " << l.caption << "\t" << l.value << "\n";
  }
  os << "Составляющие за период:\n";
  for (const operation::PeriodLine& l : operation::periodTerms(p, sep)) os << "  " << l.caption << "\t" << l.value << "\n";
  for (const std::string& n : p.notes) os << n << "\n";
  if (p.gapCount > static_cast<long>(p.notes.size()))
    os << "… всего пропусков: " << p.gapCount << "\n";
  if (p.flaggedCount > 0) {
    os << "Отмеченные записи:\n";
    for (const operation::PeriodFlag& f : p.flagged) {
      os << "  строка " << f.row << ", " << text::shownText(f.time) << ":";
      for (const std::string& r : f.reasons) os << " " << r << ";";
      os << "\n";
    }
    // More flags were counted than kept, so an ellipsis marks the records left out.
    if (p.flaggedCount > static_cast<long>(p.flagged.size())) os << "  …\n";
  }
}

// The archive's columns and units (--columns, --units).
struct PeriodArgs {
  operation::PeriodOptions po;
  // All parsing is left to readArchiveOption, which fills the column and unit settings.
  std::string read(const Token& t) { return readArchiveOption(t, po); }
};

class PeriodCommand final : public session::PointCommandWith<PeriodArgs> {
 public:
  const CommandDecl& declaration() const override { return kDecl; }

 protected:
  // The point is first computed once at its own inputs; an archive is only worked through when
  // that pass allows a report. The options are copied because the const argument cannot take the
  // record callback.
  int execute(const session::Options& o, const PeriodArgs& a, session::Session& s, Io io) const override {
    operation::PeriodOptions po = a.po;
    const calc::PassResultPtr first = session::recalculate(s);
    if (!first->reportEnabled)
      return refuse(io, "period", "расчет точки не выполнен: есть сообщения об ошибках ввода", first->messageLines);
    std::optional<operation::PeriodCsv> csv;
    if (!o.out.empty()) {
      csv.emplace(o.sep);
      // The callback keeps a reference to csv, which lives until execute returns and so outlives
      // periodError's calls.
      po.onRecord = [&](const operation::PeriodRecord& r) { csv->add(r); };
    }
    // Each archive record is computed by the pass at its own conditions, and each one is passed to
    // onRecord when a CSV is wanted.
    const operation::Period p = operation::periodError(*s.main, o.second, po);
    // A failed archive is a usage error. Only the problems kept are listed, and the rest are
    // counted, e.g. 3 listed of 10 prints "… и еще 7".
    if (!p.failure.empty()) {
      io.err << "period: " << p.failure << "\n";
      for (const std::string& m : p.problems) io.err << "period: " << m << "\n";
      if (p.problemCount > static_cast<long>(p.problems.size()))
        io.err << "period: … и еще " << p.problemCount - static_cast<long>(p.problems.size()) << "\n";
      return exit_code::kUsage;
    }
    // The CSV is written only after the archive was computed, so a failed archive writes no report
    // file from here.
    if (csv) {
      const io::SaveOutcome saved = io::writeFileAtomic(o.out, csv->text());
      if (saved.code() != 0) {
        io.err << "period: " << io::notWrittenMessage(o.out, saved.reason) << "\n";
        return exit_code::kUsage;
      }
    }
    if (o.json) io.out << session::jsonText(periodJson(p), s.main->form(), "period", io) << "\n";
    else writeText(io.out, p, o.sep);
    // Records that were read but none computed give kFailed rather than a usage error.
    return p.computed > 0 ? exit_code::kOk : exit_code::kFailed;
  }
};

}  // namespace

const Command& periodCommand() {
  static const PeriodCommand command;
  return command;
}

}  // namespace tarikon::cli
