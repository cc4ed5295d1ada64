#include "gui/report/report_pdf.h"

#include <QGuiApplication>

#include "gui/offscreen_application.h"
#include "gui/report/report_pages.h"
#include "io/safe_file.h"

namespace tarikon::gui {
namespace {

// A GUI application for the drawing; the offscreen platform needs no display.
using GuiScope = OffscreenApplication<QGuiApplication>;

}  // namespace

std::string writeReportPdf(const std::string& compositeHtml, const std::filesystem::path& file,
                           const std::string& title, FigurePainter figure) {
  GuiScope gui;
  const ReportPages pages(QString::fromStdString(compositeHtml), std::move(figure));
  const QString e = pages.writePdf(file, QString::fromStdString(title));
  return e.isEmpty() ? "" : io::notWrittenMessage(file.string(), e.toStdString());
}

}  // namespace tarikon::gui
