#pragma once
// The report as a PDF file without a window: tarikon-calc draws it on Qt's offscreen
// platform, through the same pages as the preview and the printer.
#include <filesystem>
#include <string>

#include "gui/report/report_pages.h"

namespace tarikon::gui {

// Lays out the composite report (HTML) on A4 pages and writes the PDF. Creates the GUI
// application on the offscreen platform when none exists. "" on success, else the reason.
std::string writeReportPdf(const std::string& compositeHtml, const std::filesystem::path& file,
                           const std::string& title, FigurePainter figure = {});

// Page images of the same report (PNG files page-1.png, … in a folder): the screenshots of the report.
std::string writeReportPng(const std::string& compositeHtml, const std::filesystem::path& folder, double dpi,
                           FigurePainter figure = {});

}  // namespace tarikon::gui
