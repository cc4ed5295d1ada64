// tarikon-calc help: the help of an input (as F1 shows it in the window) or of a numbered message,
// read from the program's help data, with the facts of a point after "Очистить окна ввода".
#include <charconv>

#include "calc/main_form.h"
#include "calc/messages.h"
#include "calc/timer.h"
#include "command.h"
#include "help/help.h"
#include "text/quote.h"

namespace tarikon::cli {
namespace {

// The value ",|." only names the two choices; run accepts exactly "," or "." and keeps its first
// character as the separator.
constexpr Option kOptions[] = {
    {.name = "--sep", .value = ",|.", .help = "десятичный разделитель чисел в справке (по умолчанию \",\")"},
};

constexpr std::string_view kNotes[] = {
    "ПОЛЕ — имя поля ввода, как в файле .dU и в --set (например, PizbStr); СООБЩЕНИЕ — номер от 1 до 232.",
    "Единицы, варианты и диапазоны берутся из таблиц программы для точки после «Очистить окна ввода».",
};

constexpr CommandDecl kDecl{
    .name = "help",
    .summary = "справка по полю ввода или по нумерованному сообщению",
    .trailingOperands = "ПОЛЕ|СООБЩЕНИЕ",
    .options = kOptions,
    .notes = kNotes,
    .syntax = {.optionWords = Syntax::OptionWords::Dash},
};

class HelpCommand final : public Command {
 public:
  const CommandDecl& declaration() const override { return kDecl; }
  int run(const Args& args, Io io) const override;
};

// Each token goes through the callback, which returns an empty string when it accepts the token
// and an error text otherwise; a non-empty error from scanArgs becomes a usage error. The key must
// then be read as a message number or as an input's name.
int HelpCommand::run(const Args& args, Io io) const {
  char sep = ',';
  std::string key;
  bool haveKey = false;
  const std::string error = scanArgs(kDecl, args, [&](const Token& t) -> std::string {
    // Unknown tokens are checked first, and operands next, so the missing-value test below only
    // ever applies to options.
    if (t.kind == Token::Kind::Unknown) return "неизвестный параметр: " + text::shownText(t.word);
    if (t.kind == Token::Kind::Operand) {
      // Exactly one key is allowed: a second operand is refused rather than replacing the first.
      if (haveKey) return "больше одного имени: " + text::shownText(t.word);
      key = t.word;
      haveKey = true;
      return "";
    }
    if (t.missingValue) return "нет значения для " + std::string(t.word);
    if (t.is("--sep")) {
      if (*t.value != "," && *t.value != ".") return "разделитель должен быть \",\" или \".\": " + text::shownText(*t.value);
      sep = (*t.value)[0];
    }
    return "";
  });
  if (!error.empty()) return usageError(io, "help: " + error);
  if (!haveKey) return usageError(io, "help: не указано поле или номер сообщения");

  // The help reads its facts from the form's tables after ClearInputs, so it describes the point
  // after "Очистить окна ввода" and not any loaded file.
  calc::ManualTimer timer;
  calc::MainForm main(timer, sep);
  main.ClearInputs();
  int n = 0;
  // Only a key that is wholly an int is a message number: "12" gives message 12, while "12a" fails
  // the end check and "99999999999" fails with out-of-range; both fall through to the field
  // lookup. "-3" parses and is then refused by the range check.
  const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), n);
  if (ec == std::errc() && end == key.data() + key.size()) {
    if (n < 1 || n > calc::kMessageCount)
      return usageError(io, "help: нет сообщения с номером " + text::shownText(key) + " (номера от 1 до " +
                                std::to_string(calc::kMessageCount) + ")");
    io.out << help::messageHelp(main.form(), n, sep);
    return 0;
  }
  // The name must belong to a control whose kind is an input; an unknown name and a control that
  // is not an input get the same error.
  const form::Control* c = main.form().find(key);
  if (c == nullptr || !form::isInput(c->kind()))
    return usageError(io, "help: нет поля ввода с именем " + text::quoted(key) +
                              " (имена полей — в tarikon-calc form --defaults)");
  io.out << help::controlHelp(main.form(), key, sep);
  return 0;
}

}  // namespace

// A function-local static, so the one command object is built on the first call and then shared.
const Command& helpCommand() {
  static const HelpCommand command;
  return command;
}

}  // namespace tarikon::cli
