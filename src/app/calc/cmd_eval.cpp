// tarikon-calc eval: the value of an error formula as an error field would read it (a plain
// number first, blanks and sign included, then the formula). Variable values are read with "."
// or "," alike; the formula itself uses the chosen separator ("," by default).
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "command.h"
#include "formula/evaluator.h"
#include "text/number.h"
#include "text/quote.h"
#include "text/number_reader.h"

namespace tarikon::cli {
namespace {

constexpr Option kOptions[] = {
    {.name = "--sep", .value = ",|.", .help = "десятичный разделитель в выражении и ответе (по умолчанию \",\")"},
    {.name = "--var",
     .value = "ИМЯ=ЗНАЧЕНИЕ",
     .help = "значение переменной формулы (число с \".\" или \",\")",
     .repeated = true},
    {.name = "--json", .help = "ответ одной строкой JSON: code, message, value"},
    {.name = "--", .help = "конец параметров: дальше выражение, даже если оно начинается с \"-\""},
};

constexpr std::string_view kNotes[] = {
    "Код выхода: 0 — значение вычислено, 1 — ошибка в выражении (ее текст в потоке ошибок).",
};

constexpr CommandDecl kDecl{
    .name = "eval",
    .summary = "значение формулы погрешности, как его прочитало бы поле ввода",
    .trailingOperands = "ВЫРАЖЕНИЕ",
    .options = kOptions,
    .notes = kNotes,
    .syntax = {.optionWords = Syntax::OptionWords::DoubleDash, .doubleDashEndsOptions = true},
};

class EvalCommand final : public Command {
 public:
  const CommandDecl& declaration() const override { return kDecl; }
  int run(const Args& args, Io io) const override;
};

// Reads the options and the single expression, then runs the same reading an error field does. The
// result goes out as JSON or as a number, and any error text always goes to the error stream.
int EvalCommand::run(const Args& args, Io io) const {
  char sep = ',';
  bool json = false;
  std::optional<std::string> expr;
  formula::MapVariables vars;
  const std::string error = scanArgs(kDecl, args, [&](const Token& t) -> std::string {
    if (t.kind == Token::Kind::Unknown) return unknownOption(t);
    if (t.kind == Token::Kind::Operand) {
      // Only one expression is allowed; a second operand is refused with its text.
      if (expr) return "больше одного выражения: " + text::shownText(t.word);
      expr = t.word;
      return "";
    }
    // Options without a value never set missingValue, so for --json this check does nothing and
    // the branch below still sets the flag.
    if (t.missingValue) return "нет значения для " + text::shownText(t.word);
    if (t.is("--json")) {
      json = true;
    } else if (t.is("--sep")) {
      return readSeparator(t, sep);
    } else if (t.is("--var")) {
      const std::string& v = *t.value;
      // Splits at the first '=', so the value part may itself contain '='. For example, "a=1=2"
      // gives the name a and the value text "1=2", which then fails as not a number.
      const auto eq = v.find('=');
      if (eq == std::string::npos) return "ожидается --var ИМЯ=ЗНАЧЕНИЕ, получено: " + text::shownText(v);
      const std::string name = v.substr(0, eq);
      // The name is mapped to its canonical spelling, and the value is stored under that spelling,
      // so different spellings reach the same variable.
      const std::string_view canonical = formula::canonicalVariable(name);
      if (canonical.empty()) return "неизвестная переменная: " + text::shownText(name);
      // The value accepts "." or "," whatever --sep says, so "1,5" and "1.5" both give 1.5.
      const auto num = text::parseDecimalAnySep(std::string_view(v).substr(eq + 1));
      if (!num) return "не число для " + text::shownText(name) + ": " + text::shownText(v.substr(eq + 1));
      vars.set(std::string(canonical), *num);
    }
    return "";
  });
  if (!error.empty()) return usageError(io, "eval: " + error);
  if (!expr) return usageError(io, "eval: не указано выражение");

  // The field's reader: the text as a plain number, or else as a formula over the variables.
  formula::Result r;
  // The reader tries the text as a plain number with sep first and calls this fallback only when
  // that fails. The fallback keeps the formula's full result in r, so its code is there for
  // errorText later.
  const text::NumberReader reader{sep, [&](std::string_view text) {
                                    r = formula::evaluate(text, vars, sep);
                                    return text::Reading{.code = r.code, .value = r.value};
                                  }};
  const text::Reading read = reader.readDetailed(*expr);
  // A successful reading rebuilds r from its value, because for a plain number the fallback never
  // ran and r would otherwise hold nothing from it.
  if (read.ok()) r = formula::Result{.value = read.value};
  // JSON is printed even when there is an error, with its code and message. Plain output prints a
  // value only on success. In both modes an error also goes to the error stream and gives kFailed.
  if (json) {
    nlohmann::json j;
    j["code"] = r.code;
    j["message"] = formula::errorText(r);
    j["value"] = r.value;
    io.out << j.dump() << "\n";
  } else if (r.code == 0) {
    io.out << text::formatNumber(r.value, sep) << "\n";
  }
  if (r.code != 0) {
    io.err << formula::errorText(r) << "\n";
    return exit_code::kFailed;
  }
  return exit_code::kOk;
}

}  // namespace

// One instance, built on the first call and shared by every later call.
const Command& evalCommand() {
  static const EvalCommand command;
  return command;
}

}  // namespace tarikon::cli
