// tarikon-calc run: one recalculation pass driven as the window would drive it, and what
// the pass shows.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>

#include "calc/result.h"
#include "io/du_file.h"
#include "report/export.h"
#include "session.h"
#include "text/columns.h"
#include "text/quote.h"
#include "window/summary.h"

namespace tarikon::cli {
namespace {

constexpr Option kOwnOptions[] = {
    {.name = "--json", .help = "ответ одной строкой JSON: messages, results, table, totals, report_enabled, blocking, shown, requirements, contributions, curves"},
    {.name = "--plain", .help = "вывод без сводной строки и выравнивания: строки как в окне, таблица через табуляцию"},
    {.name = "--save", .value = "ФАЙЛ.dU", .help = "сохранить данные в файл .dU"},
};

constexpr auto kOptions = session::pointOptions(kOwnOptions);

constexpr std::string_view kOwnNotes[] = {
    "Выводит сводную строку (δVc или U, уровень точности, соблюдение требований), затем сообщения или",
    "строки результата и таблицу контрольных точек, если она заполнена.",
    "Код выхода: 0 — без блокирующих сообщений, 1 — есть блокирующее сообщение, 2 — ошибка в",
    "аргументах или файле.",
};

constexpr auto kNotes = session::pointNotes(kOwnNotes);

constexpr CommandDecl kDecl = session::pointDecl(
    "run", "расчет, как его выполнило бы окно программы через секунду после правки", kOptions, kNotes);

nlohmann::json resultJson(const calc::PassResult& r) {
  nlohmann::json j;
  j["messages"] = nlohmann::json::array();
  for (const calc::RaisedMessage& m : r.messages) j["messages"].push_back({{"n", m.n}, {"text", m.text}});
  j["results"] = r.results();
  nlohmann::json table = nlohmann::json::array();
  for (int row = 0; row < calc::ControlPointCells::kRows; ++row) {
    nlohmann::json line = nlohmann::json::array();
    for (int col = 0; col < calc::ControlPointCells::kCols; ++col) line.push_back(r.cells.at(col, row));
    table.push_back(line);
  }
  j["table"] = table;
  j["totals"] = {{"dqc", r.totals.dqc}, {"dVc", r.totals.dVc}, {"Vc", r.totals.Vc}};
  j["report_enabled"] = r.reportEnabled;
  j["blocking"] = r.blocking;
  static constexpr const char* kShown[] = {"none", "results", "messages", "messages+results"};
  j["shown"] = kShown[static_cast<int>(r.shown())];
  const calc::RequirementVerdicts& v = r.verdicts;
  nlohmann::json req = nlohmann::json::object();
  if (v.levelAsked()) req["level"] = {{"figure", v.figureLevel}, {"points_met", v.levelMet}, {"worst", v.worstLevel}};
  if (v.decreeAsked()) req["decree1847"] = v.decreeMet;
  if (v.classAsked()) req["sto_class"] = {{"class", v.switches.className}, {"met", v.classMet}};
  j["requirements"] = req;
  // The budget as shares (percent figures as numbers) and the curves over the flow range,
  // the working point first; both empty unless the control-point table was filled.
  const calc::Analysis& a = r.analysis;
  j["contributions"] = nlohmann::json::array();
  for (const calc::Contribution& c : a.contributions) {
    nlohmann::json lines = nlohmann::json::array();
    for (const calc::ContributionLine& l : c.lines)
      lines.push_back({{"text", l.text}, {"value", l.value}, {"share", l.share}});
    j["contributions"].push_back({{"name", c.name},
                                  {"value", c.value},
                                  {"coefficient", c.coefficient},
                                  {"share", c.share},
                                  {"without", c.without},
                                  {"lines", lines}});
  }
  j["curves"] = nlohmann::json::array();
  for (const calc::ErrorCurve& c : a.curves) {
    nlohmann::json curve;
    if (a.densityConversion) curve = {{"rho", c.x}, {"rhoc", c.y}};
    else curve = {{"T", c.x}, {"p", c.y}};
    curve["flows"] = c.flows;
    curve["values"] = c.values;
    j["curves"].push_back(curve);
  }
  return j;
}

// For scripts (--plain): the shown memos (the messages, the results under them when no message
// blocks), then the control-point table (tab-separated) when it has any text.
void writePlain(std::ostream& os, const calc::PassResult& r) {
  for (const auto& line : r.shownLines()) os << line << "\n";
  if (r.cells.empty()) return;
  os << "\n";
  for (int row = 0; row < calc::ControlPointCells::kRows; ++row) {
    for (int col = 0; col < calc::ControlPointCells::kCols; ++col) os << (col ? "\t" : "") << r.cells.at(col, row);
    os << "\n";
  }
}

// For a person at a terminal: the line of the summary strip first, then the shown memos, then the
// control-point table in aligned columns, each cell on one line, its empty rows left out.
void writeReadable(std::ostream& os, const calc::PassResult& r, const form::Form& f) {
  const window::Summary summary = window::summaryOf(r, f.decimalSeparator());
  if (!summary.text.empty()) os << summary.text << "\n\n";
  for (const auto& line : r.shownLines()) os << line << "\n";
  if (r.cells.empty()) return;
  std::vector<std::vector<std::string>> all = report::controlPointRows(r.cells, "  ");
  // The heading of the results spans the condition columns in the window: here it stands above
  // the table, so that it does not widen the first of them.
  std::string heading;
  if (r.cells.at(2, 2).empty()) std::swap(heading, all[2][2]);
  std::vector<std::vector<std::string>> rows;
  for (auto& row : all)
    if (std::any_of(row.begin(), row.end(), [](const std::string& c) { return !c.empty(); })) rows.push_back(std::move(row));
  os << "\n";
  if (!heading.empty()) os << heading << "\n";
  os << text::alignedRows(rows);
}

class RunCommand final : public session::PointCommand {
 public:
  const CommandDecl& declaration() const override { return kDecl; }

 protected:
  int execute(const session::Options& o, const session::NoOwnOptions&, session::Session& s, Io io) const override {
    const calc::PassResultPtr result = session::recalculate(s);
    const calc::PassResult& r = *result;
    if (!o.save.empty()) {
      const io::SaveOutcome saved = io::SaveInputData(*s.main, std::filesystem::current_path(), o.save);
      if (saved.code() != 0) {
        io.err << "run: " << io::notWrittenMessage(o.save, saved.reason) << "\n";
        return exit_code::kUsage;
      }
    }
    if (o.json) io.out << session::jsonText(resultJson(r), s.main->form(), "run", io) << "\n";
    else if (o.plain) writePlain(io.out, r);
    else writeReadable(io.out, r, s.main->form());
    return r.reportEnabled ? exit_code::kOk : exit_code::kFailed;
  }
};

}  // namespace

const Command& runCommand() {
  static const RunCommand command;
  return command;
}

}  // namespace tarikon::cli
