// tarikon-calc diff: two metering points side by side, what differs in their inputs and in
// their results.
#include "compare/compare.h"
#include "compare/output.h"
#include "session.h"
#include "text/quote.h"

namespace tarikon::cli {
namespace {

constexpr Option kOptions[] = {
    session::kSep,
    {.name = "--json", .help = "ответ одной строкой JSON: inputs, totals, lines, cells, messages"},
};

constexpr std::string_view kNotes[] = {
    "Каждый файл загружается и рассчитывается так же, как в tarikon-calc run ФАЙЛ.",
    "Входные данные, скрытые или недоступные в обоих файлах, не сравниваются; используемые только в",
    "одном из файлов перечисляются один раз. Числа сравниваются как числа (\"0,5\" = \"0.5\").",
    "Затем: итоги, уровень точности и требования, строки результата, ячейки контрольных точек,",
    "блокирующие сообщения.",
    "Код выхода: 0 — различий нет, 1 — есть различия, 2 — файл не прочитан или ошибка в аргументах.",
};

constexpr CommandDecl kDecl{
    .name = "diff",
    .summary = "сравнение двух точек учета: что различается во входных данных и в результате",
    .leadingOperands = "A.dU B.dU",
    .options = kOptions,
    .notes = kNotes,
    .syntax = session::kSyntax,
};

// After readOptions succeeds, files holds exactly two paths, A first and B second.
struct DiffOptions {
  std::vector<std::string> files;
  char sep = ',';
  bool json = false;
};

// A third operand is refused as soon as it is seen. Fewer than two is caught only after the whole
// scan, so option errors are reported first.
std::string readOptions(const Args& args, DiffOptions& o) {
  const std::string error = scanArgs(kDecl, args, [&](const Token& t) -> std::string {
    if (t.kind == Token::Kind::Unknown) return "неизвестный параметр: " + text::shownText(t.word);
    if (t.kind == Token::Kind::Operand) {
      if (o.files.size() == 2) return "лишний аргумент: " + text::shownText(t.word);
      o.files.emplace_back(t.word);
    } else if (t.is("--json")) {
      o.json = true;
    } else if (t.is("--sep")) {
      // Only "," or "." is accepted, and its single character is stored. For example, "--sep ;" is
      // refused.
      if (t.missingValue || (*t.value != "," && *t.value != ".")) return "--sep ждет \",\" или \".\"";
      o.sep = (*t.value)[0];
    }
    return "";
  });
  if (!error.empty()) return error;
  if (o.files.size() != 2) return "укажите два файла .dU";
  return "";
}

class DiffCommand final : public Command {
 public:
  const CommandDecl& declaration() const override { return kDecl; }
  int run(const Args& args, Io io) const override {
    DiffOptions o;
    if (const std::string e = readOptions(args, o); !e.empty()) return usageError(io, "diff: " + e);
    session::Session a, b;
    // Both files are loaded before either is calculated. The first load that fails returns its own
    // exit code, and B is not loaded if A fails.
    if (int rc = session::load("diff", o.files[0], o.sep, io, a)) return rc;
    if (int rc = session::load("diff", o.files[1], o.sep, io, b)) return rc;
    const calc::PassResultPtr ra = session::recalculate(a);
    const calc::PassResultPtr rb = session::recalculate(b);
    // Each side pairs the form as loaded with its own calculation result, so differences in inputs
    // and in results come out of one comparison.
    const compare::Comparison c = compare::comparePoints({a.main->form(), *ra}, {b.main->form(), *rb});
    if (o.json) {
      // Bytes that are not UTF-8 become U+FFFD in the JSON; each file's lines holding them are named.
      session::warnNotUtf8(a.main->form(), "diff: " + text::guillemets(o.files[0]), io);
      session::warnNotUtf8(b.main->form(), "diff: " + text::guillemets(o.files[1]), io);
      io.out << compare::toJson(c) << "\n";
    } else {
      // The text output labels the two sides A and B and also names their files.
      const compare::Names names{"A", "B", o.files[0], o.files[1]};
      io.out << compare::toText(c, names, o.sep);
    }
    // Follows the exit codes in the notes: 0 when the comparison found nothing, 1 when it found
    // differences. A file that is not read has already returned through load.
    return c.empty() ? 0 : 1;
  }
};

}  // namespace

// One instance, built on the first call and shared by every later call.
const Command& diffCommand() {
  static const DiffCommand command;
  return command;
}

}  // namespace tarikon::cli
