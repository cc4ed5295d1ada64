// tarikon-calc batch: many metering points checked at once, one row per file.
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>

#include "batch/batch.h"
#include "batch/filter.h"
#include "batch/output.h"
#include "form/codec.h"
#include "io/du_file.h"
#include "session.h"
#include "text/quote.h"

namespace tarikon::cli {
namespace {

// Upper bound for -j; only 1 to 256 threads are accepted.
constexpr unsigned kMaxJobs = 256;

constexpr std::string_view kOutputKinds[] = {".csv", ".json"};
enum OutputKind { kCsv, kJson };

constexpr Option kOptions[] = {
    {.name = "-o",
     .alias = "--output",
     .value = "ФАЙЛ.csv|ФАЙЛ.json",
     .help = "записать строки в файл CSV или JSON",
     .extensions = kOutputKinds},
    {.name = "-j", .alias = "--jobs", .value = "N", .help = "число потоков (по умолчанию — по числу ядер)"},
    session::kSep,
    {.name = "--baseline", .value = "ПАПКА", .help = "сравнить каждый файл с файлом того же относительного пути в ПАПКЕ"},
    session::kUse,
    session::kCatalogue,
    {.name = "--filter",
     .value = "fails|blocking|level=УРОВЕНЬ|changed",
     .help = "вывести только такие точки (несколько --filter — все условия сразу)",
     .repeated = true},
};

constexpr std::string_view kNotes[] = {
    "ПУТЬ: файл .dU или папка; в папках и вложенных папках берутся все файлы .dU, по порядку путей.",
    "Каждый файл загружается и рассчитывается так же, как в tarikon-calc run ФАЙЛ.",
    "Строка на файл: путь, трубопровод, метод пересчета, метод расчета свойств газа, вид расчета,",
    "δqc и δVc (%), уровень точности, соблюдение требований, блокирующие сообщения, ошибка файла.",
    "CSV: UTF-8 с BOM, поля через \";\", числа с десятичным разделителем --sep. Без -o — таблица.",
    "--baseline: еще столбцы «изменено входных данных» (сколько входных данных различается, как в",
    "tarikon-calc diff, или почему не сравнивались) и «δVc было» (δVc файла из ПАПКИ).",
    "--use ВИД=НОМЕР: каждая точка проверяется с этим средством измерений из справочника (запись",
    "применяется после загрузки файла, как ее применил бы пользователь); с --baseline — что изменилось.",
    "--filter fails — не соблюдено включенное требование (Постановление, СТО, уровень не достигнут),",
    "blocking — есть блокирующее сообщение, level=В — уровень в рабочей или худшей контрольной точке",
    "В или хуже, changed — с --baseline: входные данные изменены или сравнить не удалось. Отбор тот же,",
    "что в окне «Проверить папку…»; код выхода — по всем точкам.",
    "Код выхода: 0 — все точки рассчитаны и соблюдают включенные требования, 1 — есть блокирующие",
    "сообщения или несоблюдение требований, 2 — файл не прочитан или ошибка в аргументах;",
    "с --baseline также, когда файл из ПАПКИ есть, но не прочитан, или ни одна точка не сравнена.",
};

constexpr CommandDecl kDecl{
    .name = "batch",
    .summary = "проверка многих точек учета: таблица по файлам .dU и папкам",
    .leadingOperands = "ПУТЬ...",
    .options = kOptions,
    .notes = kNotes,
    .syntax = session::kSyntax,
};

struct BatchOptions {
  std::vector<std::filesystem::path> paths;
  std::string out;
  // 0 means no -j was given and the thread count is left to batch::checkPoints.
  unsigned jobs = 0;
  char sep = ',';
  std::optional<std::filesystem::path> baseline;
  std::vector<std::string> uses;
  std::string catalogue;
  std::vector<batch::Filter> filters;
};

// scanArgs hands each token to the callback, and a non-empty answer is the error. The checks after
// the scan need every option already read: --filter changed may come before --baseline on the
// line.
std::string readOptions(const Args& args, BatchOptions& o) {
  const std::string error = scanArgs(kDecl, args, [&](const Token& t) -> std::string {
    if (t.kind == Token::Kind::Unknown) return unknownOption(t);
    if (t.kind == Token::Kind::Operand) {
      o.paths.emplace_back(std::string(t.word));
      return "";
    }
    if (t.is("-o")) {
      if (t.missingValue || t.value->empty()) return "-o ждет имя файла";
      o.out = *t.value;
      return checkOutputFile(*t.option, o.out);
    } else if (t.is("-j")) {
      int n = 0;
      // Rejects a missing value, text that does not parse, and numbers out of range; "-j 0" and
      // "-j 300" both get the same message.
      if (t.missingValue || !form::parseIndex(*t.value, n) || n < 1 || n > static_cast<int>(kMaxJobs))
        return "-j ждет число потоков от 1 до " + std::to_string(kMaxJobs);
      o.jobs = static_cast<unsigned>(n);
    } else if (t.is("--baseline")) {
      std::error_code ec;
      if (t.missingValue || t.value->empty()) return "--baseline ждет папку";
      // The error_code overload keeps is_directory from throwing; a missing or unreadable path
      // reads as "not a directory".
      if (!std::filesystem::is_directory(*t.value, ec)) return "--baseline: не папка: " + text::guillemets(*t.value);
      o.baseline = *t.value;
    } else if (t.is("--sep")) {
      return readSeparator(t, o.sep);
    } else if (std::string error; session::readUseOption(t, o.uses, o.catalogue, error)) {
      return error;
    } else if (t.is("--filter")) {
      std::string why;
      const auto f = t.missingValue ? std::nullopt : batch::Filter::parse(*t.value, &why);
      // A parse failure with no reason of its own, or a missing value, gets the generic list of
      // filter forms.
      if (!f) return "--filter: " + (why.empty() ? std::string("ждет fails, blocking, level=УРОВЕНЬ или changed") : why);
      o.filters.push_back(*f);
    }
    return "";
  });
  if (!error.empty()) return error;
  if (o.paths.empty()) return "укажите файлы .dU или папки";
  for (const batch::Filter& f : o.filters)
    if (f.kind() == batch::Filter::Kind::Changed && !o.baseline) return "--filter changed ждет --baseline ПАПКА";
  return "";
}

// A bar on the terminal: "[#####.....]  12/40"; redrawn when it changes, erased at the end.
class ProgressBar {
 public:
  // Draws on the given stream; total is the number of files to check.
  ProgressBar(std::ostream& os, std::size_t total) : os_(os), total_(total) {}
  void show(std::size_t done) {
    constexpr std::size_t kWidth = 40;
    // Fills in proportion to done over total; with total 40 and done 12, 12 of 40 cells are '#'.
    // With a total of 0 the bar is drawn full, which avoids dividing by zero.
    const std::size_t filled = total_ ? done * kWidth / total_ : kWidth;
    // Redraws only when the filled width changes, except at done == total, so the final count is
    // always shown. shown_ starts at the largest size_t, so the first call always draws.
    if (filled == shown_ && done != total_) return;
    shown_ = filled;
    os_ << "\r[" << std::string(filled, '#') << std::string(kWidth - filled, '.') << "]  " << done << "/" << total_
        << std::flush;
  }
  // A carriage return followed by the ANSI erase-line sequence clears the bar so the table starts
  // on a clean line.
  void erase() { os_ << "\r\033[K" << std::flush; }

 private:
  std::ostream& os_;
  std::size_t total_;
  std::size_t shown_ = static_cast<std::size_t>(-1);
};

// The bar is shown only when err is the real std::cerr and stderr is a terminal; a test stream or
// a redirect gets no bar.
bool errIsTerminal(const Io& io) { return &io.err == &std::cerr && ::isatty(STDERR_FILENO) == 1; }

// The width of the terminal the table is shown on; 0 when the output goes to a file or a pipe
// (the paths are then written whole).
std::size_t outTerminalWidth(const Io& io) {
  if (&io.out != &std::cout || ::isatty(STDOUT_FILENO) != 1) return 0;
  winsize w{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &w) == 0 && w.ws_col > 0) return w.ws_col;
  // Falls back to 80 columns when the terminal size cannot be read or reports 0 columns.
  return 80;
}

class BatchCommand final : public Command {
 public:
  const CommandDecl& declaration() const override { return kDecl; }
  // Order matters: arguments, --use entries, file discovery and output checks all fail before any
  // point is computed. The filters then decide only what is printed; error reports and the exit
  // code cover every row.
  int run(const Args& args, Io io) const override {
    BatchOptions o;
    if (const std::string e = readOptions(args, o); !e.empty()) return usageError(io, "batch: " + e);
    std::vector<catalogue::Entry> use;
    if (const int rc = session::readUses("batch", o.uses, o.catalogue, io, use)) return rc;
    const std::vector<batch::FoundFile> files = batch::findPointFiles(o.paths);
    if (files.empty()) return usageError(io, "batch: файлы .dU не найдены");
    if (!o.out.empty()) {
      // Writing the result over one of the points would destroy it: refused before any work.
      const std::filesystem::path target = batch::canonicalName(o.out);
      for (const batch::FoundFile& f : files)
        if (batch::canonicalName(f.path) == target)
          return usageError(io, "batch: файл вывода " + text::guillemets(o.out) + " — один из проверяемых файлов");
      // A file that cannot be written is said before the points are computed, not after.
      if (const std::string why = io::whyNotWritable(o.out); !why.empty())
        return usageError(io, "batch: файл вывода " + text::guillemets(o.out) + " не записать: " + why);
    }

    std::optional<ProgressBar> bar;
    if (errIsTerminal(io)) bar.emplace(io.err, files.size());
    batch::Hooks hooks;
    // The hook captures the bar by reference and redraws it with the running count of finished
    // points.
    if (bar) hooks.onRow = [&](std::size_t, const batch::PointRow&, std::size_t done) { bar->show(done); };
    const std::vector<batch::PointRow> rows =
        batch::checkPoints(files, {.sep = o.sep, .jobs = o.jobs, .baseline = o.baseline, .use = use}, hooks);
    if (bar) bar->erase();
    std::vector<batch::PointRow> shown;
    for (const batch::PointRow& r : rows)
      if (std::all_of(o.filters.begin(), o.filters.end(), [&](const batch::Filter& f) { return f.matches(r); }))
        shown.push_back(r);

    if (o.out.empty()) {
      io.out << batch::toTable(shown, o.sep, outTerminalWidth(io));
      // The "selected N of M" line is printed only when filters were given.
      if (!o.filters.empty()) io.out << "Отобрано: " << shown.size() << " из " << rows.size() << "\n";
    } else {
      const bool json = outputKind(kOptions[0], o.out) == kJson;
      const std::string bytes = json ? batch::toJson(shown) : batch::toCsv(shown, o.sep);
      const io::SaveOutcome saved = io::writeFileAtomic(o.out, bytes);
      if (saved.code() != 0) {
        io.err << "batch: " << io::notWrittenMessage(o.out, saved.reason) << "\n";
        // A failed write of the output file exits with the usage code (2), as an unwritable file
        // does elsewhere.
        return exit_code::kUsage;
      }
    }
    // Internal errors are reported for all rows, including those the filters hid.
    for (const batch::PointRow& r : rows)
      if (r.internalError) io.err << "tarikon-calc: " << text::guillemets(r.file) << ": " << *r.problem << "\n";
    // Warns when --baseline was given but no row holds a baseline without a problem. The reason
    // shown is taken from the first row that has a baseline, and is left out when no row has one.
    if (o.baseline && !rows.empty() &&
        std::none_of(rows.begin(), rows.end(), [](const batch::PointRow& r) { return r.baseline && r.baseline->problem.empty(); })) {
      const auto why = std::find_if(rows.begin(), rows.end(), [](const batch::PointRow& r) { return r.baseline.has_value(); });
      io.err << "batch: ни одна точка не сравнена с папкой " << text::guillemets(o.baseline->string())
             << (why != rows.end() ? ": " + text::shownText(why->baseline->problem) : std::string()) << "\n";
    }
    // The exit code is taken from all rows, not only the shown ones, as the notes state.
    return batch::exitCode(rows);
  }
};

}  // namespace

const Command& batchCommand() {
  // One instance, built on the first call and returned every time after.
  static const BatchCommand command;
  return command;
}

}  // namespace tarikon::cli
