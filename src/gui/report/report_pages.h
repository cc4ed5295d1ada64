#pragma once
// The composite report laid out on A4 pages: one layout and one drawing of a page, used by
// the preview, the printer and the PDF alike, so the three never differ.
//
// The layout is made once at a fixed resolution (kLayoutDpi); drawing a page on any device
// scales that layout to the device, so the lines break and the pages end in the same places
// whatever the device.
#include <QString>
#include <QTextCursor>
#include <QTextDocument>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

class QImage;
class QPainter;
class QPagedPaintDevice;

namespace tarikon::gui {

// Draws a figure of the report (the chart of the budget page) into a rectangle of the page.
using FigurePainter = std::function<void(QPainter&, const QRectF&)>;

class ReportPages {
 public:
  static constexpr int kLayoutDpi = 300;
  // A4 and its margins, millimetres.
  static constexpr double kPageWidthMm = 210, kPageHeightMm = 297;
  static constexpr double kLeftMm = 20, kRightMm = 10, kTopMm = 15, kBottomMm = 18;
  static constexpr double kHeaderMm = 7;  // the heading line above the text of every page

  // The heading line of every page comes from the document's head:
  // <meta name="page-header-left" content="…"/> and "page-header-right".
  // The image "tarikon-figure:curves" of the HTML (report/budget_page.h), if any, is drawn by
  // `figure` as vector graphics over the width of the text.
  explicit ReportPages(const QString& compositeHtml, FigurePainter figure = {});
  ~ReportPages();

  int pageCount() const;
  // The page's size in layout units (pixels at kLayoutDpi).
  QSizeF pageSize() const;
  // Draws page `page` (from 0) with its number; the painter's coordinates are the layout's
  // (scale it to the device first). `found` is drawn highlighted.
  void paintPage(QPainter& p, int page, const QTextCursor& found = {}) const;
  // Draws every page on a paged device (a printer or a PDF writer set to A4), one per sheet.
  bool paintAll(QPagedPaintDevice& device) const;
  // Writes every page into a PDF file, A4, with the document's title; "" on success, else why
  // the file was not written (the old file of that name is then left as it was).
  // The file's name is taken byte for byte (it need not be UTF-8).
  QString writePdf(const std::filesystem::path& file, const QString& title) const;
  // Page `page` as an image at `dpi` (the preview's zoom), white paper.
  QImage pageImage(int page, double dpi, const QTextCursor& found = {}) const;

  // Finds text after `from` (the start when null); the page of a hit.
  QTextCursor find(const QString& text, const QTextCursor& from) const;
  int pageOf(const QTextCursor& c) const;

  QString plainText() const { return doc_->toPlainText(); }
  const QTextDocument& document() const { return *doc_; }

 private:
  QRectF bodyRect() const;  // the text area of a page, layout units
  void placeFigures(FigurePainter figure);
  QString headerLeft_, headerRight_;
  std::unique_ptr<QImage> device_;  // the fixed-resolution device the layout is made for
  std::unique_ptr<QTextDocument> doc_;
  std::unique_ptr<QObject> figureHandler_;
};

// The default style of the report: a plain face for the headings and the table, a
// fixed-pitch face where the report counts characters (the lines and the conclusions).
QString reportStyleSheet();

}  // namespace tarikon::gui
