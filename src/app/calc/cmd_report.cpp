// tarikon-calc report: the report of a calculation into a file, built as "Отчет" builds it
// in the window and drawn on A4 pages through the same pages as the preview; or the reports of
// many points into a folder, one per point, each with its own number.
#include <algorithm>
#include <filesystem>
#include <functional>

#include "archive_options.h"
#include "batch/batch.h"
#include "calc/result.h"
#include "io/safe_file.h"
#include "io/settings.h"
#include "mc/monte_carlo.h"
#include "report/allowed_page.h"
#include "report/budget_page.h"
#include "report/period_page.h"
#include "report/report.h"
#include "report/sections.h"
#include "session.h"
#include "text/quote.h"
#include "window/file_names.h"
#include "drawing_program.h"
#ifdef TARIKON_REPORT_PDF
#include "gui/charts/curve_chart.h"
#include "gui/report/report_pdf.h"
#endif

namespace tarikon::cli {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kReportKinds[] = {".pdf", ".html", ".htm", ".txt"};
enum ReportKind { kPdf, kHtml, kHtm, kTxt };

constexpr Option kOwnOptions[] = {
    {.name = "-o",
     .alias = "--output",
     .value = "ФАЙЛ.pdf|ФАЙЛ.html|ФАЙЛ.txt|ПАПКА/",
     .help = "файл отчета, вид по расширению; для многих точек — папка (имя кончается на «/»)",
     .required = true,
     .extensions = kReportKinds},
    {.name = "--templates",
     .value = "ПАПКА",
     .help = "где взять Ot.lrf и Tbl.lrf (по умолчанию: текущий каталог, затем каталог данных программы)"},
    {.name = "--sections",
     .value = "СПИСОК",
     .help = "разделы после расчета через запятую: budget, chart, allowed, mc, period (или all, none)"},
    {.name = "--format", .value = "pdf|html|txt", .help = "вид отчетов в папке -o ПАПКА/ (по умолчанию pdf)"},
    {.name = "--archive", .value = "АРХИВ.csv", .help = "архив вычислителя: страница погрешности объема за период (раздел period)"},
    kArchiveColumns,
    kArchiveUnits,
};

constexpr auto kOptions = session::pointOptions(kOwnOptions);

constexpr std::string_view kOwnNotes[] = {
    "Номер расчета дает счетчик Kvoc/n.dU текущего каталога (как в окне программы); подпись —",
    "пользователь по умолчанию из настроек Kvoc, там же организация, проверивший и утвердивший.",
    "PDF — страницы A4, как в окне просмотра.",
    "--sections: budget — составляющие погрешности, chart — график погрешности в диапазоне расхода,",
    "allowed — допустимые погрешности средств измерений, mc — проверка методом Монте-Карло",
    "(запускается с настройками по умолчанию), period — погрешность объема за период по архиву",
    "--archive (как в команде period). Без --sections — разделы из настроек программы.",
    "Многие точки: report ФАЙЛ.dU... | ПАПКА -o ПАПКА/ — отчет на каждую точку, каждому свой номер,",
    "имя файла — трубопровод и номер («ГРС-1 № 12.pdf»); номер берется, только когда отчет",
    "записывается: в папку, куда нельзя писать, не пишется ничего и номера не расходуются.",
    "Код выхода: 0 — отчет записан, 1 — отчет недоступен (есть блокирующее сообщение) или счетчик",
    "не читается, 2 — ошибка в аргументах, файле или шаблонах.",
};

constexpr auto kNotes = session::pointNotes(kOwnNotes);

constexpr CommandDecl kDecl = {.name = "report",
                               .summary = "отчет о расчете в файл PDF, HTML или текст; отчеты многих точек в папку",
                               .leadingOperands = "[ФАЙЛ.dU... | ПАПКА | --defaults]",
                               .options = kOptions,
                               .notes = kNotes,
                               .syntax = session::kSyntax};

// What the report command reads besides the point.
struct ReportArgs {
  std::vector<std::string> operands;
  std::string out;
  std::optional<report::Sections> sections;  // --sections; nothing: the settings'
  int format = kPdf;                         // of the reports written into a folder
  bool defaults = false;
  std::string archive;                       // --archive: the period's page
  operation::PeriodOptions period;           // its --columns, --units
};

// The options of the report itself (the point's options are the session's to read).
std::string readReportArgs(const Args& args, ReportArgs& a) {
  return scanArgs(kDecl, args, [&](const Token& t) -> std::string {
    if (t.kind == Token::Kind::Unknown) return unknownOption(t);
    if (t.kind == Token::Kind::Operand) {
      a.operands.emplace_back(t.word);
    } else if (t.is("--defaults")) {
      a.defaults = true;
    } else if (t.is("-o")) {
      if (!t.missingValue) a.out = *t.value;
    } else if (t.is("--sections")) {
      if (t.missingValue) return "--sections ждет список разделов: " + report::Sections::keys();
      std::string why;
      a.sections = report::Sections::parse(*t.value, &why);
      if (!a.sections) return "--sections: " + why;
    } else if (t.is("--archive")) {
      if (t.missingValue) return "--archive ждет файл архива вычислителя (.csv)";
      a.archive = *t.value;
    } else if (const std::string e = readArchiveOption(t, a.period); !e.empty()) {
      return e;
    } else if (t.is("--format")) {
      const std::string v = t.missingValue ? std::string() : *t.value;
      if (v == "pdf") a.format = kPdf;
      else if (v == "html") a.format = kHtml;
      else if (v == "txt") a.format = kTxt;
      else return "--format ждет pdf, html или txt, получено: " + text::quoted(v);
    }
    return "";
  });
}

bool isFolder(const std::string& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

// The templates: the folder given, or the current directory and the program's data folder.
std::optional<report::Templates> findTemplates(const std::string& given) {
  std::vector<fs::path> folders;
  if (!given.empty()) {
    folders.emplace_back(given);
  } else {
    std::error_code ec;
    const auto self = fs::read_symlink("/proc/self/exe", ec);
    folders = io::templateFolders(fs::current_path(), ec ? fs::path() : self.parent_path());
  }
  const auto folder = io::findReportTemplates(folders);
  return folder ? report::loadTemplates(*folder) : std::nullopt;
}

// Everything one report needs that is the same for every point.
struct Job {
  int kind = kPdf;
  char sep = ',';
  const report::Templates* templates = nullptr;  // none for text
  report::ReportSettings settings;
  bool runMonteCarlo = false;  // mc named in --sections
  std::string archive;         // --archive: the period computed for the report's page
  operation::PeriodOptions period;
};

// What became of one point's report.
struct Written {
  int code = 0;        // 0 written; otherwise the exit code, the reason told
  std::string number;  // the calculation's number (taken only when the report is built)
  fs::path file;
};

// The report of the open point: computed, numbered, written to the file `target` gives for its
// pipeline and number (`target` is asked only once the number is known).
Written writeReport(session::Session& s, const Job& job, const std::function<fs::path(const std::string& pipeline,
                                                                                      const std::string& number)>& target,
                    const std::string& cmd, Io io) {
  Written w;
  const calc::PassResultPtr result = session::recalculate(s);
  const calc::PassResult& r = *result;
  if (!r.reportEnabled) {
    io.err << cmd << "отчет недоступен, пока есть сообщения:\n";
    for (const std::string& line : r.messageLines) io.err << line << "\n";
    return {1, {}, {}};
  }
  std::optional<report::ExtraSection> monteCarlo;
  if (job.runMonteCarlo) {
    const mc::Result m = mc::run(r, {});
    if (m.ok) monteCarlo = report::monteCarloSection(m, job.sep);
    else io.err << cmd << "проверка методом Монте-Карло не выполнена: " << m.error << "\n";
  }
  // The period's page: the archive computed before a number is taken, so that an archive that
  // cannot be read uses none.
  std::optional<report::ArchivePeriod> period;
  if (!job.archive.empty() && job.settings.sections.has(report::Section::Period)) {
    operation::Period p = operation::periodError(*s.main, job.archive, job.period);
    if (!p.failure.empty() || p.computed == 0) {
      io.err << cmd << "архив " << text::guillemets(job.archive) << ": "
             << (p.failure.empty() ? std::string("ни одна запись не рассчитана") : p.failure) << "\n";
      for (const std::string& m : p.problems) io.err << cmd << m << "\n";
      return {exit_code::kUsage, {}, {}};
    }
    period = report::ArchivePeriod{job.archive, std::move(p)};
  }
  // The number is taken (under the counter's lock) before the report is drawn: reports made at
  // once never share a number, and a report that then fails leaves a gap.
  const report::BuildOutcome built = report::FormOtchet(s.main->form(), r, report::figuresOf(r), job.sep, job.settings);
  if (!built.report) {
    io.err << cmd << "счетчик расчетов " << io::kCounterFile << ": " << built.error << "\n";
    return {1, {}, {}};
  }
  const report::Report& rep = *built.report;
  w.number = rep.variables.common("RaschetNumber").value_or("");
  w.file = target(s.main->form().text("NameIzmTrub"), w.number);
  const report::Sections& sections = job.settings.sections;
  // The pages after the table as the sections ask (the text has no page of allowed errors).
  auto pages = [&] { return report::pagesAfterTable(s.main->form(), r, job.sep, sections, monteCarlo, period); };
  std::string failed;
  if (job.kind != kPdf) {
    std::string bytes;
    if (job.kind == kTxt) {
      bytes = report::plainText(rep);
      if (const std::string budget = report::budgetPageText(r, job.sep, sections, monteCarlo); !budget.empty())
        bytes += "\n" + budget;
      if (period && sections.has(report::Section::Period)) bytes += "\n" + report::periodPageText(*period, job.sep);
    } else {
      bytes = report::compositeHtml(report::fillReport(rep, *job.templates), pages());
    }
    const io::SaveOutcome saved = io::writeFileAtomic(w.file, bytes);
    if (saved.status != io::SaveStatus::Saved)
      failed = io::notWrittenMessage(w.file.string(), saved.reason);
  } else {
#ifdef TARIKON_REPORT_PDF
    const std::string html = report::compositeHtml(report::fillReport(rep, *job.templates), pages());
    const std::string title = "Тарикон: расчет № " + w.number;
    // The chart of the budget page is a graphics widget: a widget application first.
    gui::ChartApplicationScope app;
    failed = gui::writeReportPdf(html, w.file.string(), title, gui::curveFigure(result, job.sep));
#else
    failed = "эта сборка не рисует PDF (собрана без Qt)";
#endif
  }
  if (!failed.empty()) {
    io.err << cmd << failed << "\n";
    w.code = exit_code::kUsage;
  }
  return w;
}

// The settings of every report: read from Kvoc, --sections over them; the warnings told once.
std::optional<Job> prepareJob(const ReportArgs& a, int kind, char sep, const std::optional<report::Templates>& loaded,
                              Io io, int& code) {
  Job job;
  job.kind = kind;
  job.sep = sep;
  if (kind != kTxt && !loaded) {
    code = usageError(io, std::string("report: ") + io::kNoTemplates);
    return std::nullopt;
  }
  const fs::path startDir = fs::current_path();
  if (const std::string p = io::dataDirProblem(startDir); !p.empty()) {
    io.err << "report: счетчик расчетов " << io::kCounterFile << " не может быть записан: " << p << "\n";
    code = 1;
    return std::nullopt;
  }
  job.settings = report::readReportSettings(startDir);
  for (const std::string& w : job.settings.warnings) io.err << "report: предупреждение: " << w << "\n";
  if (a.sections) {
    job.settings.sections = *a.sections;
    job.runMonteCarlo = a.sections->has(report::Section::MonteCarlo);
  }
  job.archive = a.archive;
  job.period = a.period;
  return job;
}

// The templates option's value, as the session's options read it.
std::string templatesOption(const Args& args) {
  std::string out;
  scanArgs(kDecl, args, [&](const Token& t) -> std::string {
    if (t.is("--templates") && !t.missingValue) out = *t.value;
    return "";
  });
  return out;
}

// One point: the file or the defaults, with every --set, as the other point commands open it.
class SingleReport final : public session::PointCommand {
 public:
  const CommandDecl& declaration() const override { return kDecl; }

 protected:
  int execute(const session::Options& o, const session::NoOwnOptions&, session::Session& s, Io io) const override {
    ReportArgs a;
    if (const std::string e = readReportArgs(o.args, a); !e.empty()) return usageError(io, "report: " + e);
    const int kind = outputKind(kOwnOptions[0], o.out);
#if defined(TARIKON_DRAWING_PROGRAM)
    if (kind == kPdf) return runDrawingProgram("report", o.args, io);
#else
#ifndef TARIKON_REPORT_PDF
    if (kind == kPdf) return usageError(io, "report: эта сборка не рисует PDF (собрана без Qt)");
#endif
#endif
    // The templates first: without them the window would not let a report be built either.
    std::optional<report::Templates> templates;
    if (kind != kTxt) templates = findTemplates(o.templates);
    int code = 0;
    std::optional<Job> job = prepareJob(a, kind, o.sep, templates, io, code);
    if (!job) return code;
    job->templates = templates ? &*templates : nullptr;
    const fs::path out = o.out;
    return writeReport(s, *job, [&](const std::string&, const std::string&) { return out; }, "report: ", io).code;
  }
};

// The options of the point that every point of a folder report takes: --sep and --set.
struct PointEdits {
  char sep = ',';
  std::vector<std::string> sets;
};

class ReportCommand final : public Command {
 public:
  const CommandDecl& declaration() const override { return kDecl; }

  int run(const Args& args, Io io) const override {
    ReportArgs a;
    if (const std::string e = readReportArgs(args, a); !e.empty()) return usageError(io, "report: " + e);
    const bool intoFolder = !a.out.empty() && (a.out.back() == '/' || isFolder(a.out));
    bool manyPoints = a.operands.size() > 1;
    for (const std::string& p : a.operands) manyPoints = manyPoints || isFolder(p);
    if (!intoFolder && !manyPoints) return single_.run(args, io);
    if (!intoFolder)
      return usageError(io, "report: для нескольких точек -o — папка, имя которой кончается на «/»: " +
                                text::guillemets(a.out));
    if (a.defaults) return usageError(io, "report: --defaults не сочетается с -o ПАПКА/");
    if (!a.archive.empty()) return usageError(io, "report: --archive — архив одной точки, он не сочетается с -o ПАПКА/");
    if (a.operands.empty()) return usageError(io, "report: укажите файлы .dU или папки");
    return manyReports(args, a, io);
  }

 private:
  int manyReports(const Args& args, const ReportArgs& a, Io io) const {
#if defined(TARIKON_DRAWING_PROGRAM)
    if (a.format == kPdf) return runDrawingProgram("report", args, io);
#elif !defined(TARIKON_REPORT_PDF)
    if (a.format == kPdf) return usageError(io, "report: эта сборка не рисует PDF (собрана без Qt)");
#endif
    PointEdits edits;
    if (const std::string e = scanArgs(kDecl, args, [&](const Token& t) -> std::string {
          if (t.is("--sep")) return readSeparator(t, edits.sep);
          if (t.is("--set") && !t.missingValue) edits.sets.push_back(*t.value);
          return "";
        });
        !e.empty())
      return usageError(io, "report: " + e);
    // The folder first: when it cannot be written nothing is computed and no number is used.
    const fs::path folder = a.out;
    if (const std::string p = io::outputFolderProblem(folder); !p.empty())
      return usageError(io, "report: в папку " + text::guillemets(a.out) + " нельзя записать отчеты: " + p);
    std::vector<fs::path> named(a.operands.begin(), a.operands.end());
    const std::vector<batch::FoundFile> files = batch::findPointFiles(named);
    if (files.empty()) return usageError(io, "report: файлы .dU не найдены");
    const std::string templatesFolder = templatesOption(args);
    std::optional<report::Templates> templates;
    if (a.format != kTxt) templates = findTemplates(templatesFolder);
    int code = 0;
    std::optional<Job> job = prepareJob(a, a.format, edits.sep, templates, io, code);
    if (!job) return code;
    job->templates = templates ? &*templates : nullptr;
    const std::string extension = a.format == kTxt ? "txt" : a.format == kHtml ? "html" : "pdf";
    int worst = 0;
    std::size_t written = 0;
    for (const batch::FoundFile& f : files) {
      const std::string shown = text::guillemets(f.path.string());
      if (!f.problem.empty()) {
        io.err << "report: " << shown << ": " << f.problem << "\n";
        worst = std::max(worst, static_cast<int>(exit_code::kUsage));
        continue;
      }
      session::Session s;
      if (const int rc = session::load("report", f.path.string(), edits.sep, io, s)) {
        worst = std::max(worst, rc);
        continue;
      }
      std::string setError;
      for (const std::string& set : edits.sets)
        if (setError.empty()) setError = session::applySet(s.main->form(), set);
      if (!setError.empty()) return usageError(io, "report: " + setError);
      const Written w = writeReport(
          s, *job,
          [&](const std::string& pipeline, const std::string& number) {
            return window::unusedReportPath(folder, pipeline, number, extension);
          },
          "report: " + shown + ": ", io);
      if (w.code != 0) {
        worst = std::max(worst, w.code);
        continue;
      }
      ++written;
      io.out << w.number << "\t" << f.path.string() << "\t" << w.file.string() << "\n";
    }
    io.err << "report: отчетов записано: " << written << " из " << files.size() << "\n";
    return worst;
  }

  SingleReport single_;
};

}  // namespace

const Command& reportCommand() {
  static const ReportCommand command;
  return command;
}

}  // namespace tarikon::cli
