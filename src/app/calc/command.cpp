// Reading arguments against the declared options, and the usage text generated from them.
#include "command.h"

#include <array>
#include <sstream>

#include "io/extension.h"
#include "text/quote.h"
#include "text/columns.h"

namespace tarikon::cli {
namespace {

using text::columns;

// Measured in columns(), not bytes, so Cyrillic text wraps at its printed width.
constexpr std::size_t kWidth = 100;       // the synopsis wraps beyond this many characters
constexpr std::size_t kHelpColumn = 24;   // where the help line of an option starts

// "  tarikon-calc <name> <operands> <options> <operands>", wrapped with an indent.
void writeSynopsis(std::ostream& os, const CommandDecl& c) {
  const std::vector<std::string> items = synopsisItems(c);
  std::string line = "  tarikon-calc " + std::string(c.name);
  for (const std::string& item : items) {
    if (columns(line) + 1 + columns(item) > kWidth) {
      os << line << "\n";
      line = "      " + item;
    } else {
      line += " " + item;
    }
  }
  os << line << "\n";
}

// Pads the left part so the help starts at kHelpColumn. For example, "  --json" is 8 columns and
// gets 16 spaces. A left part of 23 or more columns cannot leave the two-space gap, so it gets
// exactly two spaces and its help starts later.
void writeOptionLine(std::ostream& os, std::string left, std::string_view help) {
  left = "  " + left;
  const std::size_t w = columns(left);
  if (w + 2 > kHelpColumn) left += "  ";
  else left += std::string(kHelpColumn - w, ' ');
  os << left << help << "\n";
}

void writeOptions(std::ostream& os, const CommandDecl& c) {
  os << "\n" << c.name << ": " << c.summary << "\n";
  for (const Option& o : c.options) {
    std::string left(o.name);
    if (!o.alias.empty()) left += ", " + std::string(o.alias);
    if (!o.value.empty()) left += " " + std::string(o.value);
    writeOptionLine(os, left, o.help);
  }
  for (std::string_view note : c.notes) os << "  " << note << "\n";
}

}  // namespace

// Example: an optional repeated option "--set" with value "X" gives "[--set X]...". A required
// option, like --over, appears bare.
std::string synopsisItem(const Option& o) {
  std::string item(o.name);
  if (!o.value.empty()) item += " " + std::string(o.value);
  if (!o.required) item = "[" + item + "]";
  if (o.repeated) item += "...";
  return item;
}

std::vector<std::string> synopsisItems(const CommandDecl& c) {
  std::vector<std::string> items;
  // Options marked inOperands are skipped because the operand text already names them.
  if (!c.leadingOperands.empty()) items.emplace_back(c.leadingOperands);
  for (const Option& o : c.options)
    if (!o.inOperands) items.push_back(synopsisItem(o));
  if (!c.trailingOperands.empty()) items.emplace_back(c.trailingOperands);
  return items;
}

const Option* findOption(const CommandDecl& decl, std::string_view word) {
  for (const Option& o : decl.options)
    if (o.name == word || (!o.alias.empty() && o.alias == word)) return &o;
  return nullptr;
}

bool looksLikeOption(const Syntax& syntax, std::string_view word) {
  switch (syntax.optionWords) {
    case Syntax::OptionWords::DoubleDash:
      // A bare "--" is not taken for an option. scanArgs may treat it as the end of options.
      return word.size() > 2 && word.substr(0, 2) == "--";
    case Syntax::OptionWords::Dash:
      return !word.empty() && word[0] == '-';
    case Syntax::OptionWords::All:
      return true;
  }
  // Reached only for a value outside the three enumerators.
  return false;
}

int usageError(Io io, std::string_view text) {
  io.err << "tarikon-calc: " << text << "\n";
  return exit_code::kUsage;
}

int refuse(Io io, std::string_view command, std::string_view reason, std::span<const std::string> messageLines) {
  // The messages follow the reason after a colon, unless the reason ends its sentence itself.
  const bool ended = reason.ends_with('.') || reason.ends_with(':');
  // Example: reason "точка не рассчитана" with two message lines prints "cmd: точка не
  // рассчитана:" and then the two lines. A reason ending in "." gets no added colon. Without
  // messages there is only the reason line.
  io.err << command << ": " << reason << (messageLines.empty() || ended ? "\n" : ":\n");
  for (const std::string& line : messageLines) io.err << line << "\n";
  return exit_code::kFailed;
}

std::string unknownOption(const Token& t) { return "неизвестный параметр: " + text::shownText(t.word); }

std::string extraOperand(std::string_view word) { return "лишний аргумент: " + text::shownText(word); }

std::string readSeparator(const Token& t, char& sep) {
  // missingValue is tested first, so a null value pointer is never dereferenced. Only the exact
  // one-character words "," and "." are accepted.
  if (t.missingValue || (*t.value != "," && *t.value != ".")) return "--sep ждет \",\" или \".\"";
  sep = (*t.value)[0];
  return "";
}

int outputKind(const Option& o, std::string_view file) {
  const std::string ext = io::extensionOf(file);
  // The first matching extension wins. A file whose extension matches none gives −1.
  for (std::size_t i = 0; i < o.extensions.size(); ++i)
    if (o.extensions[i] == ext) return static_cast<int>(i);
  return -1;
}

std::string checkOutputFile(const Option& o, std::string_view file) {
  if (outputKind(o, file) >= 0) return "";
  std::string kinds;
  for (std::size_t i = 0; i < o.extensions.size(); ++i) {
    // Builds ".svg, .png или .pdf": a comma before each middle item and "или" before the last. A
    // single extension stands alone.
    if (i) kinds += i + 1 == o.extensions.size() ? " или " : ", ";
    kinds += o.extensions[i];
  }
  return std::string(o.name) + " ждет файл " + kinds + ": " + text::guillemets(file);
}

std::span<const Command* const> allCommands() {
  // Filled once on the first call. This array's order is the order of the usage text, the manual
  // page and the completion script.
  static const std::array<const Command*, 14> commands = {
      &evalCommand(),  &gasCommand(),    &runCommand(),    &formCommand(),      &reportCommand(),
      &mcCommand(),    &allowCommand(),  &sweepCommand(),  &periodCommand(),    &plotCommand(),
      &batchCommand(), &diffCommand(),   &catalogueCommand(), &helpCommand()};
  return commands;
}

std::string usageText() {
  std::ostringstream os;
  os << "Использование:\n"
     << "  tarikon-calc --version\n"
     << "  tarikon-calc --help\n";
  // All synopses come first as one block, then each command's summary, options and notes.
  for (const Command* c : allCommands()) writeSynopsis(os, c->declaration());
  for (const Command* c : allCommands()) writeOptions(os, c->declaration());
  os << "\nКоды выхода: 0 — выполнено, 1 — расчет не выполнен или есть блокирующее сообщение (см. команду),\n"
     << "2 — ошибка в аргументах, файл не прочитан или не записан, 3 — внутренняя ошибка программы.\n";
  return os.str();
}

}  // namespace tarikon::cli
