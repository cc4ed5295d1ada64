/*
 * Prepares the form a command works on. readOptions parses the options shared by the family and
 * hands any other option to the command's `own` reader. open then builds a MainForm, loads the .dU
 * file or clears the inputs, applies the catalogue entries found by readUses, and applies each
 * --set in turn. Command-line edits therefore land over both the file and the catalogue.
 * recalculate runs the computation on the prepared session and throws on an internal error, while
 * jsonText serialises results after warnNotUtf8 has named the file lines whose text is not UTF-8.
 */
#include "session.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>

#include "catalogue/apply.h"
#include "catalogue/library.h"
#include "form/codec.h"
#include "io/du_file.h"
#include "io/du_lines.h"
#include "text/separator.h"
#include "text/quote.h"

namespace tarikon::cli::session {
namespace {

// Reads the options of the family into `o`; returns an error text or "".
std::string readOptions(const CommandDecl& decl, const Args& args, Options& o, const OwnOptionReader& own,
                        const std::function<std::string()>& finish) {
  // The names of the options that appeared; after scanning they are checked against the required
  // ones.
  std::vector<std::string_view> given;
  // A command with an operand after the point's (the archive of `period`) takes both in order.
  const bool trailing = !decl.trailingOperands.empty();
  std::vector<std::string> operands;
  const std::string error = scanArgs(decl, args, [&](const Token& t) -> std::string {
    if (t.kind == Token::Kind::Unknown) return unknownOption(t);
    if (t.option) given.push_back(t.option->name);
    // With a trailing operand, operands are only collected here; their meaning is decided by their
    // count after the scan.
    if (t.kind == Token::Kind::Operand && trailing) {
      operands.emplace_back(t.word);
      return "";
    }
    if (t.kind == Token::Kind::Operand) {
      if (!o.file.empty()) return extraOperand(t.word);
      o.file = t.word;
      return "";
    }
    if (t.is("--defaults")) {
      o.defaults = true;
    } else if (t.is("--json")) {
      o.json = true;
    } else if (t.is("--plain")) {
      o.plain = true;
    } else if (t.is("--sep")) {
      return readSeparator(t, o.sep);
    } else if (t.is("--set")) {
      if (t.missingValue) return "--set ждет ИМЯ=ЗНАЧЕНИЕ";
      o.sets.push_back(*t.value);
    } else if (std::string error; readUseOption(t, o.uses, o.catalogue, error)) {
      return error;
    } else if (t.is("--save")) {
      if (t.missingValue || t.value->empty()) return "--save ждет имя файла";
      o.save = *t.value;
    } else if (t.is("-o")) {
      if (t.missingValue || t.value->empty()) return "-o ждет имя файла";
      o.out = *t.value;
      return checkOutputFile(*t.option, o.out);
    } else if (t.is("--templates")) {
      if (t.missingValue) return "--templates ждет имя папки";
      o.templates = *t.value;
    } else if (own) {
      return own(t);
    }
    return "";
  });
  if (!error.empty()) return error;
  if (trailing) {
    // `period a.dU ARCH` gives file a.dU and second ARCH; with --defaults only ARCH is expected,
    // so front and back are the same operand.
    const std::size_t wanted = o.defaults ? 1 : 2;
    if (operands.size() > wanted) return extraOperand(operands[wanted]);
    if (operands.size() < wanted)
      return operands.empty() && !o.defaults ? "укажите файл .dU или --defaults"
                                             : "не задан " + std::string(decl.trailingOperands);
    if (!o.defaults) o.file = operands.front();
    o.second = operands.back();
  }
  // finish runs once all options are known and before the file-or-defaults check, so it may still
  // set either.
  if (finish)
    if (std::string e = finish(); !e.empty()) return e;
  // Exactly one of the two is required: a file together with --defaults is an error, and so is
  // neither.
  if (o.defaults == !o.file.empty()) return "укажите файл .dU или --defaults";
  for (const Option& opt : decl.options)
    if (opt.required && std::find(given.begin(), given.end(), opt.name) == given.end())
      return "не задан " + std::string(opt.name) + " " + std::string(opt.value);
  return "";
}

}  // namespace

// Applies one --set (NAME=VALUE or GRID[col,row]=VALUE) as a user edit; returns an error
// text or "".
std::string applySet(form::Form& f, const std::string& assignment) {
  const auto eq = assignment.find('=');
  // eq == 0 rejects "=5", which has no name.
  if (eq == std::string::npos || eq == 0) return "--set ждет ИМЯ=ЗНАЧЕНИЕ, получено: " + text::shownText(assignment);
  const std::string name = assignment.substr(0, eq);
  std::string value = assignment.substr(eq + 1);
  const auto br = name.find('[');
  // As typed in the window: a number, a formula or a grid cell takes the program's separator.
  if (br == std::string::npos) return catalogue::setAsTyped(f, name, value, form::Origin::CommandLine);
  value = text::toSeparator(value, f.decimalSeparator());
  const auto comma = name.find(',', br);
  const auto close = name.find(']', br);
  int col = 0, row = 0;
  // The name must be NAME[col,row] with ']' as its last character: "T[2,3]=1,5" gives name T, col
  // 2, row 3.
  if (comma == std::string::npos || close != name.size() - 1 ||
      !form::parseIndex(std::string_view(name).substr(br + 1, comma - br - 1), col) ||
      !form::parseIndex(std::string_view(name).substr(comma + 1, close - comma - 1), row))
    return "ячейка таблицы задается как ИМЯ[столбец,строка]: " + text::shownText(assignment);
  return form::setCellFromText(f, std::string_view(name).substr(0, br), col, row, value, form::Origin::CommandLine);
}

int load(const std::string& cmd, const std::string& file, char sep, Io io, Session& s) {
  // Each load builds a new MainForm in place of any earlier one, sharing the session's timer.
  s.main = std::make_unique<calc::MainForm>(s.timer, sep);
  // As the window starts: the inputs cleared, then the file loaded over them.
  const io::LoadOutcome l = io::openPointFile(*s.main, file);
  if (!l.loaded()) return usageError(io, cmd + ": " + io::loadFailureMessage(file, l));
  const std::string shown = text::guillemets(file);
  // A file that loaded with problems prints each one, prefixed with the file name, and still fails
  // with 2.
  if (!l.read.problems.empty()) {
    for (const std::string& p : l.read.problems) io.err << cmd << ": " << shown << ": " << p << "\n";
    return 2;
  }
  return 0;
}

int open(const CommandDecl& decl, const Args& args, Io io, Options& o, Session& s, const OwnOptionReader& own,
         const std::function<std::string()>& finish) {
  const std::string cmd(decl.name);
  const std::string err = readOptions(decl, args, o, own, finish);
  if (!err.empty()) return usageError(io, cmd + ": " + err);
  if (o.file.empty()) {
    s.main = std::make_unique<calc::MainForm>(s.timer, o.sep);
    s.main->ClearInputs();
  } else if (int rc = load(cmd, o.file, o.sep, io, s)) {
    return rc;
  }
  std::vector<catalogue::Entry> entries;
  // The catalogue is read after the file and before the --set edits, so later steps overwrite
  // earlier ones.
  if (const int rc = readUses(cmd, o.uses, o.catalogue, io, entries)) return rc;
  for (const catalogue::Entry& e : entries) {
    const catalogue::Applied a = catalogue::applyEntry(s.main->form(), e, form::Origin::CommandLine);
    if (!a.error.empty()) return usageError(io, cmd + ": --use " + e.kind + "=" + e.idText() + ": " + a.error);
    // A skipped field is only a warning, and the command goes on.
    for (const std::string& name : a.skipped)
      io.err << "tarikon-calc: " << cmd << ": --use " << e.kind << "=" << e.idText() << ": поле "
             << text::guillemets(name) << " недоступно для ввода и оставлено как было\n";
  }
  for (const std::string& set : o.sets) {
    const std::string e = applySet(s.main->form(), set);
    if (!e.empty()) return usageError(io, cmd + ": " + e);
  }
  return 0;
}

// The return value says whether the token was consumed. An empty --use value is accepted here, but
// an empty --catalogue value is not.
bool readUseOption(const Token& t, std::vector<std::string>& uses, std::string& catalogue, std::string& error) {
  if (t.is("--use")) {
    if (t.missingValue) error = "--use ждет ВИД=НОМЕР";
    else uses.push_back(*t.value);
    return true;
  }
  if (t.is("--catalogue")) {
    if (t.missingValue || t.value->empty()) error = "--catalogue ждет имя файла";
    else catalogue = *t.value;
    return true;
  }
  return false;
}

int readUses(const std::string& cmd, const std::vector<std::string>& uses, const std::string& catalogue, Io io,
             std::vector<catalogue::Entry>& entries) {
  // Without --use the catalogue is never opened, so its problems are not reported.
  if (uses.empty()) return 0;
  const std::filesystem::path cwd = std::filesystem::current_path();
  // --catalogue takes the place of the user catalogue, the company catalogue is located from the
  // working directory, and both are opened for reading.
  const catalogue::Library lib(catalogue.empty() ? catalogue::userCataloguePath() : std::filesystem::path(catalogue),
                               catalogue::companyCataloguePath(cwd), catalogue::Store::Access::Read);
  for (const std::string& p : lib.problems()) io.err << "tarikon-calc: " << cmd << ": " << p << "\n";
  for (const std::string& use : uses) {
    const auto eq = use.find('=');
    // In "ВИД=12" the part before '=' is looked up as a kind and "12" is passed to lib.find; with
    // no '=' the kind is null.
    const catalogue::KindDef* kind = eq == std::string::npos ? nullptr : catalogue::findKind(use.substr(0, eq));
    if (!kind)
      return usageError(io, cmd + ": --use ждет ВИД=НОМЕР, ВИД — один из: " + catalogue::kindKeys() +
                                "; получено: " + text::shownText(use));
    std::string why;
    std::optional<catalogue::Entry> e = lib.find(use.substr(eq + 1), why);
    if (!e) return usageError(io, cmd + ": --use " + text::shownText(use) + ": " + why);
    // An entry found by its number must also be of the kind that was named.
    if (e->kind != kind->key)
      return usageError(io, cmd + ": --use " + text::shownText(use) + ": запись " + e->idText() + " — " + e->kind +
                                ", а не " + std::string(kind->key));
    entries.push_back(std::move(*e));
  }
  return 0;
}

std::string jsonText(const nlohmann::json& j, const form::Form& f, const std::string& cmd, Io io) {
  warnNotUtf8(f, cmd, io);
  // The dump is compact (indent -1), not ASCII-escaped, and replaces invalid UTF-8 with U+FFFD
  // instead of throwing.
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void warnNotUtf8(const form::Form& f, const std::string& cmd, Io io) {
  // Texts come from files and the command line as bytes; JSON needs UTF-8, so a bad byte is
  // written as U+FFFD and the line of the file that brought it is named.
  const io::DuLineMap& map = io::duLineMap();
  // Lines are numbered from 1 to kDuLines inclusive, and n indexes map.lines directly.
  for (int n = 1; n <= io::kDuLines; ++n) {
    const io::DuLine& l = map.lines[static_cast<std::size_t>(n)];
    std::string value;
    // Only value and added lines not marked `earlier`, and grid cells, carry text to check; every
    // other role is skipped.
    if ((l.role == io::LineRole::Value || l.role == io::LineRole::Added) && !l.earlier)
      value = form::valueText(f.at(l.control->name));
    else if (l.role == io::LineRole::Cell) value = f.cell(l.control->name, l.col, l.row);
    else continue;
    bool bad = false;
    text::validUtf8(value, &bad);
    if (bad)
      io.err << cmd << ": строка " << n << " (" << io::describeLine(l)
             << "): текст не в UTF-8, неверные байты записаны как U+FFFD\n";
  }
}

std::string readTarget(const Token& t, std::string& target) {
  // An empty value counts as missing; the target text itself is not checked here.
  if (t.missingValue || t.value->empty()) return "--target ждет level=…, sto, decree или percent=…";
  target = *t.value;
  return "";
}

calc::PassResultPtr recalculate(Session& s) {
  calc::Recalc& recalc = s.main->recalc();
  recalc.TimerProvTimer();
  calc::PassResultPtr result = recalc.result();
  // An internal error is thrown as InternalFailure rather than returned with the result.
  if (!result->internalError.empty()) throw InternalFailure(result->internalError);
  return result;
}

}  // namespace tarikon::cli::session
