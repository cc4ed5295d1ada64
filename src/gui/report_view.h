#pragma once
// The report's preview window: the composite report on A4 pages, with zoom, page
// navigation, printing on the system's printers, saving as PDF, finding text and closing.
// Every page is drawn by ReportPages, as the printer and the PDF draw it.
#include <QDialog>
#include <QTextCursor>
#include <memory>

#include "gui/report/report_pages.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QSpinBox;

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
  // "Печать": the system's print dialog, then every page on the chosen printer.
  void print();
  // "Сохранить": every page into a PDF file; "" on success, else the reason.
  QString savePdf(const QString& file) const;
  void saveAs();

 private:
  void render();
  std::unique_ptr<ReportPages> pages_;
  QString title_;
  int page_ = 0;
  double zoom_ = 1.0;
  QTextCursor found_;
  QScrollArea* scroll_ = nullptr;
  QLabel* sheet_ = nullptr;
  QSpinBox* pageBox_ = nullptr;
  QLabel* pageCount_ = nullptr;
  QComboBox* zoomBox_ = nullptr;
  QLineEdit* findEdit_ = nullptr;
};

}  // namespace tarikon::gui
