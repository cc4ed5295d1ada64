#pragma once
// What run, form and report share: the input (a .dU file or the defaults), the edits given
// with --set, and the main form they are applied to, driven as the window would drive it.
#include <nlohmann/json_fwd.hpp>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "calc/main_form.h"
#include "calc/result.h"
#include "calc/timer.h"
#include "catalogue/store.h"
#include "command.h"

namespace tarikon::cli::session {

inline constexpr Option kDefaults{
    .name = "--defaults", .help = "вместо файла: значения после «Очистить окна ввода»", .inOperands = true};
inline constexpr Option kSep{.name = "--sep", .value = ",|.", .help = "десятичный разделитель полей ввода (по умолчанию \",\")"};
inline constexpr Option kSet{.name = "--set",
                             .value = "ИМЯ=ЗНАЧЕНИЕ",
                             .help = "правка, как ее сделал бы пользователь (см. ниже)",
                             .repeated = true};
inline constexpr Option kUse{.name = "--use",
                             .value = "ВИД=НОМЕР",
                             .help = "применить запись справочника средств измерений (до правок --set)",
                             .repeated = true};
inline constexpr Option kCatalogue{.name = "--catalogue",
                                   .value = "ФАЙЛ.sqlite",
                                   .help = "справочник пользователя (по умолчанию "
                                           "$XDG_DATA_HOME/tarikon/catalogue.sqlite)"};
inline constexpr Option kTarget{.name = "--target",
                                .value = "level=А|Б|В|Г|sto|decree|percent=X",
                                .help = "требование (по умолчанию — самое строгое из включенных в расчете)"};
inline constexpr std::string_view kInputOperands = "[ФАЙЛ.dU | --defaults]";
inline constexpr std::string_view kSetNote[] = {
    "--set: текст поля; номер пункта списка или переключателя от 0; 0 или 1 для флажка;",
    "ИМЯ[столбец,строка]=ТЕКСТ для ячейки таблицы (столбец и строка от 1).",
};

// Every command of the family reads its arguments the same way: a word starting with "-"
// is an option.
inline constexpr Syntax kSyntax{.optionWords = Syntax::OptionWords::Dash};

// The options of a command over one point: --defaults, --sep, --set, --use and --catalogue,
// then its own.
template <std::size_t N>
constexpr std::array<Option, N + 5> pointOptions(const Option (&own)[N]) {
  std::array<Option, N + 5> all{kDefaults, kSep, kSet, kUse, kCatalogue};
  for (std::size_t i = 0; i < N; ++i) all[i + 5] = own[i];
  return all;
}
// Its notes: those of --set, then its own.
template <std::size_t N>
constexpr std::array<std::string_view, N + 2> pointNotes(const std::string_view (&own)[N]) {
  std::array<std::string_view, N + 2> all{kSetNote[0], kSetNote[1]};
  for (std::size_t i = 0; i < N; ++i) all[i + 2] = own[i];
  return all;
}
// Its declaration: "[ФАЙЛ.dU | --defaults]" and the options.
constexpr CommandDecl pointDecl(std::string_view name, std::string_view summary, std::span<const Option> options,
                                std::span<const std::string_view> notes) {
  return {.name = name,
          .summary = summary,
          .leadingOperands = kInputOperands,
          .options = options,
          .notes = notes,
          .syntax = kSyntax};
}

// Reads the value of --target into `target`; "" or the message.
std::string readTarget(const Token& t, std::string& target);

struct Options {
  std::string file;
  std::string second;  // the operand after the point's, for a command that declares one
  bool defaults = false;
  char sep = ',';
  std::vector<std::string> sets;
  std::vector<std::string> uses;  // --use KIND=ID, in order
  std::string catalogue;          // --catalogue: the user's catalogue in place of the usual one
  bool json = false;
  bool plain = false;
  std::string save;
  std::string out;
  std::string templates;
  Args args;  // all the arguments, for a command that hands them over to the drawing program
};

struct Session {
  calc::ManualTimer timer;
  std::unique_ptr<calc::MainForm> main;
};

// Builds the main form and loads `file` into it as the window would at start-up. Returns 0, or
// 2 after printing why the file cannot be read whole.
int load(const std::string& cmd, const std::string& file, char sep, Io io, Session& s);

// Applies one --set (NAME=VALUE or GRID[col,row]=VALUE) as a user edit; "" or the message.
std::string applySet(form::Form& f, const std::string& assignment);

// A command's own options, read as the arguments are read: "" or the error text.
using OwnOptionReader = std::function<std::string(const Token&)>;

// Reads the arguments once, in order (the family's options into `o`, every other declared option
// handed to `own`), builds the main form from the file or the defaults and applies each --set as
// a user edit; `finish` checks the own options together after the reading. Returns 0 when the
// session is ready, otherwise the exit code after the error has been printed.
int open(const CommandDecl& decl, const Args& args, Io io, Options& o, Session& s, const OwnOptionReader& own = {},
         const std::function<std::string()>& finish = {});

// Reads a token of --use or --catalogue into `uses` or `catalogue`: false when it is neither,
// else true with the message in `error` ("" when the value was there).
bool readUseOption(const Token& t, std::vector<std::string>& uses, std::string& catalogue, std::string& error);

// The catalogue entries named by --use (KIND=ID), read from the user's catalogue (`catalogue`,
// "" the usual one) and the company's named in the settings. A catalogue that cannot be used is
// told on the error stream; an entry that cannot be had is an error: 0, or 2 after printing it.
int readUses(const std::string& cmd, const std::vector<std::string>& uses, const std::string& catalogue, Io io,
             std::vector<catalogue::Entry>& entries);

// The JSON text of `j`; invalid UTF-8 becomes U+FFFD, with a warning naming the file line of
// every input holding such bytes.
std::string jsonText(const nlohmann::json& j, const form::Form& f, const std::string& cmd, Io io);
// That warning alone, for every input of `f` whose text is not UTF-8 (`cmd` starts each line).
void warnNotUtf8(const form::Form& f, const std::string& cmd, Io io);

// One full recalculation pass, as the timer would start it. A failure inside the calculation is
// thrown as InternalFailure, which the dispatch reports with exit code 3.
calc::PassResultPtr recalculate(Session& s);

// A command without options of its own.
struct NoOwnOptions {
  std::string read(const Token&) { return ""; }
};

// The base of every command over one point (run, form, report, plot, mc, allow): the arguments
// read once against the declaration (an output file's extension checked by its option, the
// command's own options into `Own`, whose read(token) returns "" or the error text and whose
// finish(), when it has one, checks the options together), the point read from the file or the
// defaults and every --set applied, then the command's own work.
template <class Own = NoOwnOptions>
class PointCommandWith : public Command {
 public:
  int run(const Args& args, Io io) const final {
    Options o;
    o.args = args;
    Own own;
    Session s;
    const OwnOptionReader read = [&own](const Token& t) { return own.read(t); };
    const std::function<std::string()> finish = [&own]() -> std::string {
      if constexpr (requires { own.finish(); }) return own.finish();
      else return "";
    };
    if (const int rc = open(declaration(), args, io, o, s, read, finish)) return rc;
    return execute(o, own, s, io);
  }

 protected:
  // The command's work on the open session; its exit code.
  virtual int execute(const Options& o, const Own& own, Session& s, Io io) const = 0;
};

using PointCommand = PointCommandWith<>;

}  // namespace tarikon::cli::session
