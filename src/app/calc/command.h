#pragma once
// The commands of tarikon-calc as objects. Each command declares its operands and options
// (name, value placeholder, help line); the usage text is generated from those declarations,
// and the same declarations drive the reading of the arguments. Every text a user sees is
// the program's own and in Russian, including the usage errors, so the words and the exit
// codes stay under our control.
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tarikon::cli {

using Args = std::vector<std::string>;

// The exit codes of every command (the usage text and README list them).
namespace exit_code {
inline constexpr int kOk = 0;        // done
inline constexpr int kFailed = 1;    // the computation failed or a message blocks it
inline constexpr int kUsage = 2;     // a usage error, a file that cannot be read or written
inline constexpr int kInternal = 3;  // a failure inside the program
}  // namespace exit_code

// A failure inside the program found while a command runs (a calculation that threw): the
// dispatch reports it and exits with exit_code::kInternal; no command maps it itself.
class InternalFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The two output streams of a command.
struct Io {
  std::ostream& out;
  std::ostream& err;
};

// One declared option.
struct Option {
  std::string_view name{};       // "--sep"
  std::string_view alias{};      // another spelling ("--output" beside "-o"), or empty
  std::string_view value{};      // the value placeholder; empty for a flag
  std::string_view help{};       // one line
  bool repeated = false;         // may be given several times ("..." in the synopsis)
  bool required = false;         // shown without brackets in the synopsis
  bool inOperands = false;       // already named in the command's operands ("[ФАЙЛ.dU | --defaults]")
  // An output file's option: the kinds of file it writes, by extension (".svg"), whatever the
  // case of the extension the user writes.
  std::span<const std::string_view> extensions{};
};

// How a command reads its arguments.
struct Syntax {
  // Which undeclared words are taken for options (and reported as unknown): "--x…" only,
  // any word starting with "-", or every word (the command has no operands).
  enum class OptionWords { DoubleDash, Dash, All };
  OptionWords optionWords = OptionWords::Dash;
  bool doubleDashEndsOptions = false;  // after "--" every word is an operand
  bool unknownTakesValue = false;      // an unknown option consumes the next word as its value
};

struct CommandDecl {
  std::string_view name{};
  std::string_view summary{};          // one line: what the command does
  std::string_view leadingOperands{};  // the synopsis before the options
  std::string_view trailingOperands{}; // the synopsis after the options
  std::span<const Option> options{};
  std::span<const std::string_view> notes{};  // lines printed after the options
  Syntax syntax{};
};

// One word (or option with its value) read from the arguments.
struct Token {
  enum class Kind { Option, Unknown, Operand };
  Kind kind = Kind::Operand;
  const Option* option = nullptr;      // the declared option (Kind::Option)
  std::string_view word;               // as written
  const std::string* value = nullptr;  // the value of an option; null for a flag or when it is missing
  bool missingValue = false;           // the option takes a value and the arguments ended

  bool is(std::string_view optionName) const { return option != nullptr && option->name == optionName; }
};

// Reads the arguments in order against the command's declaration and hands every token to `on`; stops at the
// first error text `on` returns and returns it ("" when all were accepted).
template <typename OnToken>
std::string scanArgs(const CommandDecl& decl, const Args& args, OnToken&& on);

class Command {
 public:
  virtual ~Command() = default;
  virtual const CommandDecl& declaration() const = 0;
  // Runs with the arguments after the command's name; returns the exit code
  // (2: a usage error or an unreadable file).
  virtual int run(const Args& args, Io io) const = 0;
};

// The commands in the order of the usage text.
const Command& evalCommand();
const Command& gasCommand();
const Command& runCommand();
const Command& formCommand();
const Command& plotCommand();
const Command& reportCommand();
const Command& mcCommand();
const Command& allowCommand();
const Command& sweepCommand();
const Command& periodCommand();
const Command& batchCommand();
const Command& diffCommand();
const Command& catalogueCommand();
const Command& helpCommand();
std::span<const Command* const> allCommands();

// Prints "tarikon-calc: <text>" on the error stream and returns 2.
int usageError(Io io, std::string_view text);
// A command refusing its work because of the point: "<command>: <reason>", then, when the pass
// raised messages, ":" (unless the reason ends with "." or ":") and their lines; returns
// exit_code::kFailed.
int refuse(Io io, std::string_view command, std::string_view reason, std::span<const std::string> messageLines = {});

// The messages about words of the command line, which are text of unknown origin: quoted and
// cut (text/quote.h) wherever they are repeated.
std::string unknownOption(const Token& t);                    // "неизвестный параметр: …"
std::string extraOperand(std::string_view word);              // "лишний аргумент: …"
// Reads the value of --sep into `sep`; "" or the message.
std::string readSeparator(const Token& t, char& sep);

// The index of the extension of `file` among the option's extensions, −1 when it has none of them.
int outputKind(const Option& o, std::string_view file);
// "" when `file` may be written by the output option `o`; else the message: "-o ждет файл .svg,
// .png или .pdf: «…»".
std::string checkOutputFile(const Option& o, std::string_view file);

// The usage text generated from the declarations of all commands, with the exit codes.
std::string usageText();

// The words of a command's synopsis after its name: the operands and each option as
// "[--name VALUE]..." (the usage text, the manual page).
std::string synopsisItem(const Option& o);
std::vector<std::string> synopsisItems(const CommandDecl& c);

// --- implementation of scanArgs ---------------------------------------------------------

const Option* findOption(const CommandDecl& decl, std::string_view word);
bool looksLikeOption(const Syntax& syntax, std::string_view word);

template <typename OnToken>
std::string scanArgs(const CommandDecl& decl, const Args& args, OnToken&& on) {
  bool optionsDone = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    Token t;
    t.word = args[i];
    if (!optionsDone && decl.syntax.doubleDashEndsOptions && t.word == "--") {
      optionsDone = true;
      continue;
    }
    bool takesValue = false;
    if (optionsDone) {
      t.kind = Token::Kind::Operand;
    } else if ((t.option = findOption(decl, t.word))) {
      t.kind = Token::Kind::Option;
      takesValue = !t.option->value.empty();
    } else if (looksLikeOption(decl.syntax, t.word)) {
      t.kind = Token::Kind::Unknown;
      takesValue = decl.syntax.unknownTakesValue;
    }
    if (takesValue) {
      if (i + 1 < args.size()) t.value = &args[++i];
      else t.missingValue = true;
    }
    std::string error = on(t);
    if (!error.empty()) return error;
  }
  return "";
}

}  // namespace tarikon::cli
