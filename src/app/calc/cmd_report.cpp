// tarikon-calc report: the report of a calculation into a file, built as "Отчет" builds it
// in the window and drawn on A4 pages through the same pages as the preview.
#include <filesystem>

#include "calc/result.h"
#include "io/safe_file.h"
#include "io/settings.h"
#include "report/allowed_page.h"
#include "report/budget_page.h"
#include "report/report.h"
#include "session.h"
#include "text/quote.h"
#include "drawing_program.h"
#ifdef TARIKON_REPORT_PDF
#include "gui/charts/curve_chart.h"
#include "gui/report/report_pdf.h"
#endif

namespace tarikon::cli {
namespace {

constexpr Option kOptions[] = {
    session::kDefaults,
    session::kSep,
    session::kSet,
    {.name = "-o",
     .alias = "--output",
     .value = "ФАЙЛ.pdf|ФАЙЛ.html|ФАЙЛ.txt",
     .help = "файл отчета; вид по расширению",
     .required = true},
    {.name = "--templates",
     .value = "ПАПКА",
     .help = "где взять Ot.lrf и Tbl.lrf (по умолчанию: текущий каталог, затем каталог данных программы)"},
};

constexpr std::string_view kNotes[] = {
    session::kSetNote[0],
    session::kSetNote[1],
    "Номер расчета дает счетчик Kvoc/n.dU текущего каталога (как в окне программы); подпись —",
    "пользователь по умолчанию из настроек Kvoc. PDF — страницы A4, как в окне просмотра.",
    "Код выхода: 0 — отчет записан, 1 — отчет недоступен (есть блокирующее сообщение) или счетчик",
    "не читается, 2 — ошибка в аргументах, файле или шаблонах.",
};

constexpr CommandDecl kDecl{
    .name = "report",
    .summary = "отчет о расчете в файл PDF, HTML или текст",
    .leadingOperands = session::kInputOperands,
    .options = kOptions,
    .notes = kNotes,
    .syntax = session::kSyntax,
};

std::string extensionOf(const std::string& file) {
  std::string ext = std::filesystem::path(file).extension().string();
  for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return ext;
}


class ReportCommand final : public Command {
 public:
  const CommandDecl& declaration() const override { return kDecl; }
  int run(const Args& args, Io io) const override {
    session::Options o;
    session::Session s;
    if (int rc = session::open(kDecl, args, io, o, s)) return rc;
    const std::string ext = extensionOf(o.out);
    if (ext != ".pdf" && ext != ".html" && ext != ".htm" && ext != ".txt")
      return usageError(io, "report: вид отчета по расширению файла: .pdf, .html или .txt: " + text::shownText(o.out));
#if defined(TARIKON_DRAWING_PROGRAM)
    if (ext == ".pdf") return runDrawingProgram("report", args, io);
#elif !defined(TARIKON_REPORT_PDF)
    if (ext == ".pdf") return usageError(io, "report: эта сборка не рисует PDF (собрана без Qt)");
#endif
    // The templates first: without them the window would not let a report be built either.
    std::optional<report::Templates> templates;
    if (ext != ".txt") {
      const std::filesystem::path cwd = std::filesystem::current_path();
      std::vector<std::filesystem::path> folders;
      if (!o.templates.empty()) {
        folders.emplace_back(o.templates);
      } else {
        std::error_code ec;
        const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
        folders = io::templateFolders(cwd, ec ? std::filesystem::path() : self.parent_path());
      }
      const auto folder = io::findReportTemplates(folders);
      if (folder) templates = report::loadTemplates(*folder);
      if (!templates) return usageError(io, std::string("report: ") + io::kNoTemplates);
    }

    const calc::PassResultPtr result = session::recalculate(s, io);
    if (!result) return 3;
    const calc::PassResult& r = *result;
    if (!r.reportEnabled) {
      io.err << "report: отчет недоступен, пока есть сообщения:\n";
      for (const std::string& line : r.messageLines) io.err << line << "\n";
      return 1;
    }
    const std::filesystem::path startDir = std::filesystem::current_path();
    // The number is taken (under the counter's lock) before the report is drawn: reports made at
    // once never share a number, and a report that then fails leaves a gap.
    if (const std::string p = io::dataDirProblem(startDir); !p.empty()) {
      io.err << "report: счетчик расчетов " << io::kCounterFile << " не может быть записан: " << p << "\n";
      return 1;
    }
    report::ReportSettings settings = report::readReportSettings(startDir);
    for (const std::string& w : settings.warnings) io.err << "report: предупреждение: " << w << "\n";
    const report::BuildOutcome built = report::FormOtchet(s.main->form(), r, report::figuresOf(r), o.sep, settings);
    if (!built.report) {
      io.err << "report: счетчик расчетов " << io::kCounterFile << ": " << built.error << "\n";
      return 1;
    }
    const report::Report& rep = *built.report;
    // The budget page, and the allowed errors when the settings ask for them.
    const std::string pages = report::pagesAfterTable(
        report::budgetPageHtml(r, o.sep),
        settings.allowedPage && ext != ".txt" ? report::allowedPageHtml(s.main->form(), o.sep) : std::string());
    std::string failed;
    if (ext != ".pdf") {
      std::string bytes;
      if (ext == ".txt") {
        bytes = report::plainText(rep);
        if (const std::string budget = report::budgetPageText(r, o.sep); !budget.empty()) bytes += "\n" + budget;
      } else {
        bytes = report::compositeHtml(report::fillReport(rep, *templates), pages);
      }
      const io::SaveOutcome saved = io::writeFileAtomic(o.out, bytes);
      if (saved.status != io::SaveStatus::Saved)
        failed = "файл не записан: " + text::guillemets(o.out) + ": " + saved.reason;
    } else {
#ifdef TARIKON_REPORT_PDF
      const std::string html =
          report::compositeHtml(report::fillReport(rep, *templates), pages);
      const std::string title = "Тарикон: расчет № " + rep.variables.common("RaschetNumber").value_or("");
      // The chart of the budget page is a graphics widget: a widget application first.
      gui::ChartApplicationScope app;
      failed = gui::writeReportPdf(html, o.out, title, gui::curveFigure(result, o.sep));
#endif
    }
    if (!failed.empty()) return usageError(io, "report: " + failed);
    return 0;
  }
};

}  // namespace

const Command& reportCommand() {
  static const ReportCommand command;
  return command;
}

}  // namespace tarikon::cli
