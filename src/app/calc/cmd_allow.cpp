// tarikon-calc allow: the largest error each stated-error input of a metering point may have
// while the point still meets an accuracy requirement.
#include <nlohmann/json.hpp>

#include "calc/result.h"
#include "design/allowed.h"
#include "session.h"
#include "text/number.h"

namespace tarikon::cli {
namespace {

constexpr Option kOwnOptions[] = {
    session::kTarget,
    {.name = "--json",
     .help = "ответ одной строкой JSON: target, met, inputs (name, caption, current, allowed, margin, unit, status), "
             "common_factor"},
};

// Built at compile time from the two own options through session::pointOptions, so the option
// table is fixed before any command runs.
constexpr auto kOptions = session::pointOptions(kOwnOptions);

constexpr std::string_view kOwnNotes[] = {
    "Для каждой заданной погрешности, входящей в бюджет, — наибольшее значение того же вида и в тех",
    "же единицах, при котором требование выполняется в рабочей точке и во всех проверяемых ячейках",
    "таблицы контрольных точек (остальные входы без изменений), и запас (допустимое / текущее).",
    "level — уровень точности измерений, sto — класс по СТО Газпром 5.37-2020, выбранный в расчете,",
    "decree — Постановление Правительства РФ № 1847, percent=X — предел X %.",
    "Код выхода: 0 — расчет выполнен, 1 — таблица контрольных точек не рассчитана (есть сообщения),",
    "2 — ошибка в аргументах или файле.",
};

constexpr auto kNotes = session::pointNotes(kOwnNotes);

constexpr CommandDecl kDecl = session::pointDecl(
    "allow", "допустимые погрешности средств измерений для требования к точности", kOptions, kNotes);

using Status = design::AllowedInput::Status;

// Gives each Status its JSON key; a value outside the five enumerators falls through to an empty
// view.
std::string_view statusKey(Status s) {
  switch (s) {
    case Status::Allowed: return "allowed";
    case Status::NoLimit: return "no_limit";
    case Status::Unreachable: return "unreachable";
    case Status::NotMonotone: return "not_monotone";
    case Status::Formula: return "formula";
  }
  return {};
}

nlohmann::json inputJson(const design::AllowedInput& a) {
  nlohmann::json j{{"name", a.input.name},
                   {"caption", a.input.caption},
                   {"current", a.current},
                   {"unit", a.input.unit},
                   {"status", statusKey(a.status)}};
  // When design::applicable says no value applies, allowed is written as null rather than a
  // meaningless number.
  const bool value = design::applicable(a);
  j["allowed"] = value ? nlohmann::json(a.allowed) : nlohmann::json(nullptr);
  // Margin is allowed over current, so it is null when current is zero or negative; for example,
  // current 0.5 and allowed 1.5 would give a margin of 3.
  j["margin"] = value && a.current > 0 ? nlohmann::json(a.margin) : nlohmann::json(nullptr);
  // "text" appears only for the Formula status and "exceeding" only when there are entries, so
  // these keys are absent rather than empty.
  if (a.status == Status::Formula) j["text"] = a.text;
  if (!a.exceeding.empty()) j["exceeding"] = a.exceeding;
  return j;
}

// Writes fields in the column order of the header line; each exceeding entry goes on its own line,
// indented by two tabs under its row.
void writeRow(std::ostream& os, const design::AllowedInput& a, char sep) {
  os << a.input.caption << "\t" << design::currentText(a, sep) << "\t" << design::allowedText(a, sep) << "\t"
     << design::marginText(a, sep) << "\t" << a.input.unit << "\n";
  for (const std::string& e : a.exceeding) os << "\t\t" << e << "\n";
}

// The requirement asked for (--target), "" for the strictest one switched on.
struct AllowOptions {
  std::string target;
  // Only --target is handled here; every other token gets "" so the shared point options stay with
  // the base class.
  std::string read(const Token& t) { return t.is(session::kTarget.name) ? session::readTarget(t, target) : ""; }
};

class AllowCommand final : public session::PointCommandWith<AllowOptions> {
 public:
  const CommandDecl& declaration() const override { return kDecl; }

 protected:
  // The recalculation comes first because chosenTarget picks the requirement from that result. A
  // bad target is a usage error (exit 2), while a failed allowedErrors goes to refuse with the
  // pass's message lines (exit 1 in the notes).
  int execute(const session::Options& o, const AllowOptions& own, session::Session& s, Io io) const override {
    const calc::PassResultPtr result = session::recalculate(s);
    const form::Form& f = s.main->form();
    std::string error;
    const std::optional<design::Target> target = design::chosenTarget(own.target, *result, error);
    if (!target) return usageError(io, "allow: " + error);
    const design::AllowedErrors a = design::allowedErrors(*s.main, *target);
    if (!a.computed) return refuse(io, "allow", a.failure, result->messageLines);
    if (o.json) {
      nlohmann::json j{{"target", a.targetName}, {"met", a.metNow}, {"inputs", nlohmann::json::array()}};
      for (const design::AllowedInput& in : a.inputs) j["inputs"].push_back(inputJson(in));
      // common_factor repeats the common entry's allowed value as a plain number or null; the full
      // entry follows under "common".
      j["common_factor"] = design::applicable(a.common) ? nlohmann::json(a.common.allowed) : nlohmann::json(nullptr);
      j["common"] = inputJson(a.common);
      io.out << session::jsonText(j, f, "allow", io) << "\n";
      return 0;
    }
    io.out << "Требование: " << a.targetName << " — " << (a.metNow ? "выполняется" : "не выполняется") << "\n";
    io.out << "Погрешность\tТекущее значение\tДопустимое значение\tЗапас\tЕдиница\n";
    for (const design::AllowedInput& in : a.inputs) writeRow(io.out, in, o.sep);
    // The common entry is always written last, after the per-input rows.
    writeRow(io.out, a.common, o.sep);
    return 0;
  }
};

}  // namespace

const Command& allowCommand() {
  // A function-local static is built on the first call and the same instance is returned after
  // that.
  static const AllowCommand command;
  return command;
}

}  // namespace tarikon::cli
