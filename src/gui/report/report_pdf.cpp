/*
 * Lays the composite report HTML out through ReportPages and writes it either as one PDF file or
 * as one PNG image per page in a folder. Each function opens its own GuiScope before building the
 * pages, so drawing works without a display. Both return an empty string on success and a message
 * naming the file otherwise.
 */
#include "gui/report/report_pdf.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "gui/offscreen_application.h"
#include "gui/report/report_pages.h"
#include "io/safe_file.h"
#include "text/quote.h"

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
  // An empty error from writePdf means success; any other text is wrapped with the file's name.
  return e.isEmpty() ? "" : io::notWrittenMessage(file.string(), e.toStdString());
}

std::string writeReportPng(const std::string& compositeHtml, const std::filesystem::path& folder, double dpi,
                           FigurePainter figure) {
  GuiScope gui;
  const ReportPages pages(QString::fromStdString(compositeHtml), std::move(figure));
  for (int i = 0; i < pages.pageCount(); ++i) {
    // File names count pages from 1, so index 0 becomes page-1.png.
    const auto name = folder / ("page-" + std::to_string(i + 1) + ".png");
    // Each image is encoded to PNG in memory first, so a failed encoding stops before its file is
    // touched, and the bytes reach disk only through the atomic writer.
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    // The first failure ends the loop; pages already written stay in the folder.
    if (!pages.pageImage(i, dpi).save(&png, "PNG")) return "не удалось нарисовать страницу " + std::to_string(i + 1);
    const QByteArray& bytes = png.data();
    const io::SaveOutcome o =
        io::writeFileAtomic(name, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (o.status != io::SaveStatus::Saved) return io::notWrittenMessage(name.string(), o.reason);
  }
  return "";
}

}  // namespace tarikon::gui
