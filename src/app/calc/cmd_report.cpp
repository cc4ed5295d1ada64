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

constexpr std::string_view kReportKinds[] = {".pdf", ".html", ".htm", ".txt"};
enum ReportKind { kPdf, kHtml, kHtm, kTxt };

constexpr Option kOwnOptions[] = {
    {.name = "-o",
     .alias = "--output",
     .value = "ФАЙЛ.pdf|ФАЙЛ.html|ФАЙЛ.txt",
     .help = "файл отчета; вид по расширению",
     .required = true,
     .extensions = kReportKinds},
    {.name = "--templates",
     .value = "ПАПКА",
     .help = "где взять Ot.lrf и Tbl.lrf (по умолчанию: текущий каталог, затем каталог данных программы)"},
};

constexpr auto kOptions = session::pointOptions(kOwnOptions);

constexpr std::string_view kOwnNotes[] = {
    "Номер расчета дает счетчик Kvoc/n.dU текущего каталога (как в окне программы); подпись —",
    "пользователь по умолчанию из настроек Kvoc. PDF — страницы A4, как в окне просмотра.",
    "Код выхода: 0 — отчет записан, 1 — отчет недоступен (есть блокирующее сообщение) или счетчик",
    "не читается, 2 — ошибка в аргументах, файле или шаблонах.",
};

constexpr auto kNotes = session::pointNotes(kOwnNotes);

constexpr CommandDecl kDecl =
    session::pointDecl("report", "отчет о расчете в файл PDF, HTML или текст", kOptions, kNotes);

class ReportCommand final : public session::PointCommand {
 public:
  const CommandDecl& declaration() const override { return kDecl; }

 protected:
  int execute(const session::Options& o, const session::NoOwnOptions&, session::Session& s, Io io) const override {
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
    if (kind != kTxt) {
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

    const calc::PassResultPtr result = session::recalculate(s);
    const calc::PassResult& r = *result;
    if (!r.reportEnabled) return refuse(io, "report", "отчет недоступен, пока есть сообщения", r.messageLines);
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
        settings.allowedPage && kind != kTxt ? report::allowedPageHtml(s.main->form(), o.sep) : std::string());
    std::string failed;
    if (kind != kPdf) {
      std::string bytes;
      if (kind == kTxt) {
        bytes = report::plainText(rep);
        if (const std::string budget = report::budgetPageText(r, o.sep); !budget.empty()) bytes += "\n" + budget;
      } else {
        bytes = report::compositeHtml(report::fillReport(rep, *templates), pages);
      }
      const io::SaveOutcome saved = io::writeFileAtomic(o.out, bytes);
      if (saved.status != io::SaveStatus::Saved)
        failed = io::notWrittenMessage(o.out, saved.reason);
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
