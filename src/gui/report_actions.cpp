/*
 * Builds the report from the form and the latest calculation pass and opens it in a modal preview
 * window. FormOtchet runs the steps in order: it flushes pending events, loads the templates,
 * recalculates, reads the settings, builds the report under the calculation counter, and merges
 * the filled templates with the pages after the table into one HTML document. It hands that
 * document to a ReportView kept in view_. Failures and waits reach the user only through the
 * showMessage and showWaiting hooks.
 */
#include "gui/report_actions.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

#include "gui/charts/curve_chart.h"
#include "gui/main_window.h"
#include "gui/report_view.h"
#include "io/settings.h"
#include "report/allowed_page.h"
#include "window/file_names.h"

namespace tarikon::gui {

ReportActions::ReportActions(QWidget& window, calc::MainForm& model, char sep, std::filesystem::path templatesFolder,
                             std::function<report::ReportSettings()> settings)
    : QObject(&window), window_(window), model_(model), sep_(sep), templates_(std::move(templatesFolder)),
      settings_(std::move(settings)) {
  // Default hooks: warnings go to a message box over the window. Waiting notes go to the status
  // strip only when the window is a MainWindow; otherwise nothing is shown.
  showMessage = [this](const QString& text) { QMessageBox::warning(&window_, "Тарикон", text); };
  showWaiting = [this](const QString& text) {
    if (auto* w = qobject_cast<MainWindow*>(&window_)) w->showStatus(text);
  };
}

ReportActions::~ReportActions() = default;

void ReportActions::N2_Click() { FormOtchet(); }
void ReportActions::N9Click() { FormOtchet(); }

bool ReportActions::FormOtchet() {
  // Pending window events first, so the result is that of the last edit's pass.
  QApplication::processEvents();
  const auto templates = report::loadTemplates(templates_);
  if (!templates) {
    if (showMessage) showMessage(QString::fromStdString(io::kNoTemplates));
    return false;
  }
  const calc::PassResultPtr result = model_.recalc().result();
  // A pass that does not allow a report ends here without any message.
  if (!result->reportEnabled) return false;
  report::ReportSettings s = settings_ ? settings_() : report::ReportSettings{};
  // Another report holding the counter is waited for a bounded time, the window drawn meanwhile
  // and saying so.
  bool told = false;
  // The note is shown once per build, on the first call. Every call repaints the window while
  // excluding user input, so the user cannot change the form during the wait.
  s.counterWait.waiting = [&](std::chrono::milliseconds) {
    if (!told && showWaiting) showWaiting(QStringLiteral("Счетчик расчетов занят другой программой; ожидание…"));
    told = true;
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return true;
  };
  // A counterWait set on this object overrides the limit that the settings give.
  if (counterWait) s.counterWait.most = *counterWait;
  if (!s.warnings.empty() && showMessage) {
    QString text;
    for (const std::string& w : s.warnings) text += QString::fromStdString(w) + "\n";
    showMessage(text.trimmed());
  }
  const report::BuildOutcome built =
      report::FormOtchet(model_.form(), *result, report::figuresOf(*result), sep_, s);
  if (!built.report) {
    if (showMessage) showMessage(QString::fromStdString("Счетчик расчетов " + std::string(io::kCounterFile) + ": " + built.error));
    return false;
  }
  const std::string html =
      report::compositeHtml(report::fillReport(*built.report, *templates),
                            report::pagesAfterTable(model_.form(), *result, sep_, s.sections, budgetExtra_,
                                                    period ? period() : std::nullopt));
  const QString title =
      QStringLiteral("Погрешности — расчет № %1")
          .arg(QString::fromStdString(built.report->variables.common("RaschetNumber").value_or("")));
  // Assigning view_ destroys the previous preview, if there is one, after the new one has been
  // made.
  view_ = std::make_unique<ReportView>(QString::fromStdString(html), title, &window_, curveFigure(result, sep_));
  view_->setPdfName(QString::fromStdString(window::reportPdfFileName(
      model_.form().text("NameIzmTrub"), built.report->variables.common("RaschetNumber").value_or(""))));
  view_->setWindowModality(Qt::ApplicationModal);
  view_->show();
  return true;
}

}  // namespace tarikon::gui
