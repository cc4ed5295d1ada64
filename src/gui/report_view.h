#pragma once
// The report's preview window: the composite report on A4 pages, one under the other, with
// zoom (kept for the next opening; Ctrl+wheel zooms, the wheel scrolls through the pages), page
// navigation, printing on the system's printers, saving as PDF, finding text and closing.
// Every page is drawn by ReportPages, as the printer and the PDF draw it.
#include <QDialog>
#include <QTextCursor>
#include <memory>
#include <vector>

#include "gui/report/report_pages.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QSpinBox;

class QPrinter;

namespace tarikon::gui {

class ReportView : public QDialog {
  Q_OBJECT
 public:
  ReportView(const QString& compositeHtml, const QString& title, QWidget* parent = nullptr,
             FigurePainter figure = {});
  ~ReportView() override;

  const ReportPages& pages() const { return *pages_; }
  int page() const { return page_; }
  double zoom() const { return zoom_; }  // 1.0: the page at its real size on the screen

  void showPage(int page);
  void setZoom(double zoom);
  void fitWidth();
  // "Найти": the next occurrence after the current one (from the start after the last);
  // false when the text does not occur.
  bool findNext(const QString& text);
  // "Печать": the system's print dialog, then every page on the chosen printer; a failure is
  // said in a message.
  void print();
  // Every page on `printer`: "" when printed, else why not. Printing to a file writes it as
  // "Сохранить" does (drawn whole, then put in place by the program's one safe writer), never
  // into the file in place.
  QString printOn(QPrinter& printer) const;
  // "Сохранить": every page into a PDF file; "" on success, else the reason.
  QString savePdf(const QString& file) const;
  void saveAs();
  // The file name "Сохранить PDF…" proposes (the pipeline's name and the calculation's number).
  void setPdfName(const QString& name) { pdfName_ = name; }
  QString pdfName() const { return pdfName_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void render();
  void scrollToPage(int page);
  int pageTop(int page) const;  // where page `page` starts in the column, pixels
  void followScroll();  // the page at the top of the view becomes the current page
  // The scroll bar moved by the program (the view moves with it, the current page stays).
  void scrollTo(int y);
  // The zoom box says the zoom shown: its item, or an item of its own for another zoom.
  void showZoom();
  std::unique_ptr<ReportPages> pages_;
  QString title_;
  int page_ = 0;
  double zoom_ = 1.0;
  bool fitted_ = false;     // the zoom follows the width of the view
  bool scrolling_ = false;  // scrollTo is moving the view
  QTextCursor found_;
  QString pdfName_;
  QScrollArea* scroll_ = nullptr;
  QWidget* sheets_ = nullptr;         // the pages, one under the other
  std::vector<QLabel*> sheet_;        // one per page
  QSpinBox* pageBox_ = nullptr;
  QLabel* pageCount_ = nullptr;
  QComboBox* zoomBox_ = nullptr;
  QLineEdit* findEdit_ = nullptr;
};

}  // namespace tarikon::gui
