/*
 * Shows the report pages as images in a scrolling column, with a toolbar for zoom, page
 * navigation, search, printing and saving to PDF. Each sheet is a QLabel whose pixmap render
 * redraws from ReportPages at the current zoom. render, showPage and followScroll keep page_, the
 * scroll bar and the page box in step; scrolling_ tells scrolls made by the program apart from the
 * user's. The chosen zoom is stored in a file-level variable so the next preview opens at it, and
 * a stored 0 means fitting to the width.
 */
#include "gui/report_view.h"
#include "gui/file_choice.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QFile>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace tarikon::gui {
namespace {

// The fixed zoom choices in increasing order; showZoom relies on that order to place an extra item
// among them.
constexpr double kZooms[] = {0.5, 0.75, 1.0, 1.25, 1.5, 2.0};
constexpr int kPageGap = 12;  // pixels between two pages

// The zoom of the last preview, for the next one (0: fitted to the width).
double lastZoom = 1.0;

// A flat (auto-raised) tool button with its object name, text and tooltip.
QToolButton* toolButton(QWidget* parent, const QString& name, const QString& text, const QString& tip) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setText(text);
  b->setToolTip(tip);
  b->setAutoRaise(true);
  return b;
}

}  // namespace

ReportView::ReportView(const QString& compositeHtml, const QString& title, QWidget* parent, FigurePainter figure)
    : QDialog(parent), pages_(std::make_unique<ReportPages>(compositeHtml, std::move(figure))), title_(title) {
  setObjectName("ReportView");
  setWindowTitle(title.isEmpty() ? QStringLiteral("Погрешности") : title);
  setWindowFlag(Qt::WindowMaximizeButtonHint);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  auto* bar = new QHBoxLayout;
  layout->addLayout(bar);

  // Zoom.
  auto* zoomOut = toolButton(this, "ZoomOut", "−", "Уменьшить");
  zoomBox_ = new QComboBox(this);
  zoomBox_->setObjectName("ZoomBox");
  // Each item carries its zoom as data, e.g. 1.25 shown as "125 %". The fit-to-width item carries
  // 0.0, which the handlers treat as the fit case.
  for (double z : kZooms) zoomBox_->addItem(QString::number(z * 100) + " %", z);
  zoomBox_->addItem("По ширине", 0.0);
  auto* zoomIn = toolButton(this, "ZoomIn", "+", "Увеличить");
  bar->addWidget(zoomOut);
  bar->addWidget(zoomBox_);
  bar->addWidget(zoomIn);
  bar->addSpacing(12);
  // Pages.
  auto* first = toolButton(this, "FirstPage", "|◀", "Первая страница");
  auto* prev = toolButton(this, "PrevPage", "◀", "Предыдущая страница");
  pageBox_ = new QSpinBox(this);
  pageBox_->setObjectName("PageBox");
  // The page box counts from 1, while page_ counts from 0.
  pageBox_->setRange(1, pages_->pageCount());
  pageCount_ = new QLabel(QStringLiteral("из %1").arg(pages_->pageCount()), this);
  auto* next = toolButton(this, "NextPage", "▶", "Следующая страница");
  auto* last = toolButton(this, "LastPage", "▶|", "Последняя страница");
  for (QWidget* w : {static_cast<QWidget*>(first), static_cast<QWidget*>(prev), static_cast<QWidget*>(pageBox_),
                     static_cast<QWidget*>(pageCount_), static_cast<QWidget*>(next), static_cast<QWidget*>(last)})
    bar->addWidget(w);
  bar->addSpacing(12);
  // Find.
  findEdit_ = new QLineEdit(this);
  findEdit_->setObjectName("FindEdit");
  findEdit_->setPlaceholderText("Найти");
  findEdit_->setClearButtonEnabled(true);
  findEdit_->setMaximumWidth(220);
  auto* findButton = new QPushButton("Найти", this);
  findButton->setObjectName("FindButton");
  findButton->setAutoDefault(false);
  bar->addWidget(findEdit_);
  bar->addWidget(findButton);
  bar->addStretch(1);
  // Print, save, close.
  auto* printButton = new QPushButton("Печать…", this);
  printButton->setObjectName("PrintButton");
  auto* saveButton = new QPushButton("Сохранить PDF…", this);
  saveButton->setObjectName("SaveButton");
  auto* closeButton = new QPushButton("Закрыть", this);
  closeButton->setObjectName("CloseButton");
  for (QPushButton* b : {printButton, saveButton, closeButton}) {
    b->setAutoDefault(false);
    bar->addWidget(b);
  }

  scroll_ = new QScrollArea(this);
  scroll_->setObjectName("Sheets");
  scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  scroll_->setBackgroundRole(QPalette::Dark);
  sheets_ = new QWidget;
  sheets_->setObjectName("SheetColumn");
  auto* column = new QVBoxLayout(sheets_);
  column->setContentsMargins(kPageGap, kPageGap, kPageGap, kPageGap);
  column->setSpacing(kPageGap);
  // With SetFixedSize, the column takes the size its sheets need, so the scroll area scrolls over
  // all of them.
  column->setSizeConstraint(QLayout::SetFixedSize);
  // One framed label per page; render sets their pixmaps and sizes later.
  for (int i = 0; i < pages_->pageCount(); ++i) {
    auto* sheet = new QLabel(sheets_);
    sheet->setObjectName("Sheet");
    sheet->setFrameShape(QFrame::Box);
    column->addWidget(sheet, 0, Qt::AlignHCenter);
    sheet_.push_back(sheet);
  }
  scroll_->setWidget(sheets_);
  // The filter on the viewport lets eventFilter take Ctrl+wheel before the scroll area scrolls.
  scroll_->viewport()->installEventFilter(this);
  layout->addWidget(scroll_, 1);
  // Scrolling by the user updates the current page; followScroll ignores scrolls made by scrollTo.
  connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { followScroll(); });

  // Item data above zero is a fixed zoom; zero selects fitting to the width.
  connect(zoomBox_, &QComboBox::activated, this, [this](int i) {
    const double z = zoomBox_->itemData(i).toDouble();
    if (z > 0) setZoom(z);
    else fitWidth();
  });
  // The buttons step by a factor of 1.25, e.g. 1.0 → 1.25 → 1.5625, which showZoom lists as an
  // extra "156 %" item.
  connect(zoomIn, &QToolButton::clicked, this, [this] { setZoom(zoom_ * 1.25); });
  connect(zoomOut, &QToolButton::clicked, this, [this] { setZoom(zoom_ / 1.25); });
  connect(first, &QToolButton::clicked, this, [this] { showPage(0); });
  // These may step past either end; showPage clamps them.
  connect(prev, &QToolButton::clicked, this, [this] { showPage(page_ - 1); });
  connect(next, &QToolButton::clicked, this, [this] { showPage(page_ + 1); });
  connect(last, &QToolButton::clicked, this, [this] { showPage(pages_->pageCount() - 1); });
  // Updates made by the program block this signal, so this handler runs only on the user's edits.
  connect(pageBox_, &QSpinBox::valueChanged, this, [this](int v) { showPage(v - 1); });
  // A message appears only when a non-empty text is not found.
  const auto find = [this] {
    if (!findNext(findEdit_->text()) && !findEdit_->text().isEmpty())
      QMessageBox::information(this, windowTitle(), QStringLiteral("Текст «%1» не найден").arg(findEdit_->text()));
  };
  connect(findButton, &QPushButton::clicked, this, find);
  connect(findEdit_, &QLineEdit::returnPressed, this, find);
  connect(printButton, &QPushButton::clicked, this, &ReportView::print);
  connect(saveButton, &QPushButton::clicked, this, &ReportView::saveAs);
  connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
  new QShortcut(QKeySequence::Find, findEdit_, [this] { findEdit_->setFocus(); findEdit_->selectAll(); });
  new QShortcut(QKeySequence::FindNext, this, find);
  new QShortcut(QKeySequence::Print, this, [this] { print(); });
  new QShortcut(QKeySequence::ZoomIn, this, [this] { setZoom(zoom_ * 1.25); });
  new QShortcut(QKeySequence::ZoomOut, this, [this] { setZoom(zoom_ / 1.25); });
  new QShortcut(QKeySequence(Qt::Key_PageDown), this, [this] { showPage(page_ + 1); });
  new QShortcut(QKeySequence(Qt::Key_PageUp), this, [this] { showPage(page_ - 1); });

  resize(1000, 860);
  // The zoom of the previous preview.
  if (lastZoom > 0) {
    // A stored fixed zoom is applied at once.
    zoom_ = lastZoom;
    showZoom();
    render();
  } else {
    fitted_ = true;
    showZoom();
    render();
    // Fitting is deferred to the event loop, so it runs after the constructor returns and reads
    // the viewport width the dialog has then. Until it runs, the pages show at the default zoom.
    QTimer::singleShot(0, this, [this] { fitWidth(); });
  }
}

ReportView::~ReportView() = default;

void ReportView::showPage(int page) {
  // Out-of-range requests are clamped to the first or last page, e.g. -1 from "previous" on the
  // first page.
  page_ = std::clamp(page, 0, pages_->pageCount() - 1);
  scrollToPage(page_);
  // Blocking the box's signal stops its valueChanged handler from calling showPage again.
  QSignalBlocker block(pageBox_);
  pageBox_->setValue(page_ + 1);
}

// Every sheet is taken to be as high as the first. With sheets 800 px high, page 2 starts at
// 2*(800+12) = 1624.
int ReportView::pageTop(int page) const {
  // The column lays the pages out with kPageGap around and between them.
  return page * (sheet_.front()->height() + kPageGap);
}

void ReportView::scrollToPage(int page) { scrollTo(pageTop(page)); }

void ReportView::scrollTo(int y) {
  // The bar's signal is what moves the pages in the view: it must not be blocked.
  const bool was = std::exchange(scrolling_, true);
  scroll_->verticalScrollBar()->setValue(y);
  scrolling_ = was;
}

void ReportView::followScroll() {
  // Scrolls made by scrollTo keep page_ as the program set it.
  if (scrolling_) return;
  // The current page is the one under the upper third of the view.
  const int y = scroll_->verticalScrollBar()->value() + scroll_->viewport()->height() / 3;
  int page = 0;
  for (int i = 0; i < static_cast<int>(sheet_.size()); ++i)
    if (pageTop(i) <= y) page = i;
  page_ = page;
  QSignalBlocker block(pageBox_);
  pageBox_->setValue(page_ + 1);
}

bool ReportView::eventFilter(QObject* watched, QEvent* event) {
  // Ctrl+wheel zooms about the page under the view; the wheel alone scrolls the pages.
  if (watched == scroll_->viewport() && event->type() == QEvent::Wheel) {
    auto* wheel = static_cast<QWheelEvent*>(event);
    if (wheel->modifiers() & Qt::ControlModifier) {
      // One wheel notch is 120 units, and each notch multiplies the zoom by 1.25. A delta smaller
      // than a notch gives 0 steps and no change, but the event is still consumed.
      const int steps = wheel->angleDelta().y() / 120;
      if (steps != 0) setZoom(zoom_ * std::pow(1.25, steps));
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void ReportView::setZoom(double zoom) {
  // The zoom is kept between 25 % and 400 %, and any explicit zoom ends fitting to the width.
  zoom_ = std::clamp(zoom, 0.25, 4.0);
  lastZoom = zoom_;
  fitted_ = false;
  showZoom();
  render();
}

void ReportView::showZoom() {
  // Items added for unlisted zooms are marked with this role and removed first, so at most one
  // such item exists at a time.
  constexpr int kOwnItem = Qt::UserRole + 1;  // the item of a zoom the list does not hold
  for (int i = zoomBox_->count() - 1; i >= 0; --i)
    if (zoomBox_->itemData(i, kOwnItem).toBool()) zoomBox_->removeItem(i);
  if (fitted_) {
    zoomBox_->setCurrentIndex(zoomBox_->findData(0.0));
    return;
  }
  int i = -1;
  // A listed zoom matches within 1e-9; the fit item's 0 is skipped.
  for (int k = 0; k < zoomBox_->count(); ++k)
    if (const double z = zoomBox_->itemData(k).toDouble(); z > 0 && std::abs(z - zoom_) < 1e-9) i = k;
  if (i < 0) {
    // In its place among the others, e.g. "156 %" between "150 %" and "200 %".
    i = 0;
    // Walks past the positive zooms smaller than zoom_. The fit item's 0 stops the walk, so a zoom
    // above 200 % goes just before "По ширине".
    while (i < zoomBox_->count() && zoomBox_->itemData(i).toDouble() > 0 && zoomBox_->itemData(i).toDouble() < zoom_)
      ++i;
    zoomBox_->insertItem(i, QString::number(std::lround(zoom_ * 100)) + " %", zoom_);
    zoomBox_->setItemData(i, true, kOwnItem);
  }
  zoomBox_->setCurrentIndex(i);
}

void ReportView::fitWidth() {
  const double screenDpi = logicalDpiX();
  // The page width converted from layout units to screen pixels at zoom 1.
  const double widthAtOne = pages_->pageSize().width() / ReportPages::kLayoutDpi * screenDpi;
  // The room for a page: the viewport width minus the column margin on both sides and 4 px more.
  const double available = scroll_->viewport()->width() - 2 * kPageGap - 4;
  zoom_ = std::clamp(available / widthAtOne, 0.25, 4.0);
  // Storing 0 makes the next preview fit to its width as well.
  lastZoom = 0;
  fitted_ = true;
  showZoom();
  render();
}

bool ReportView::findNext(const QString& text) {
  // Searches after the last match. A miss after a previous match retries once from the start, so
  // the search wraps around.
  QTextCursor c = pages_->find(text, found_);
  if (c.isNull() && !found_.isNull()) c = pages_->find(text, QTextCursor());  // wrap to the start
  found_ = c;
  // Rendering with a null found_ removes the highlight of the previous match.
  if (c.isNull()) {
    render();
    return false;
  }
  // page_ is set before render, so render keeps the view on the match's page; showPage then
  // scrolls to that page's top.
  page_ = pages_->pageOf(c);
  render();
  showPage(page_);
  return true;
}

void ReportView::print() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(title_);
  printer.setPageSize(QPageSize(QPageSize::A4));
  QPrintDialog dialog(&printer, this);
  dialog.setWindowTitle("Печать отчета");
  // A cancelled dialog prints nothing and shows no message.
  if (dialog.exec() != QDialog::Accepted) return;
  if (const QString e = printOn(printer); !e.isEmpty()) QMessageBox::warning(this, windowTitle(), e);
}

QString ReportView::printOn(QPrinter& printer) const {
  // "Печать в файл" (Qt's print dialog writes a PDF there).
  if (!printer.outputFileName().isEmpty()) return savePdf(printer.outputFileName());
  // Otherwise every page is painted on the printer itself.
  return pages_->paintAll(printer) ? QString() : QStringLiteral("Отчет не напечатан");
}

QString ReportView::savePdf(const QString& file) const {
  // The path is converted with Qt's file-name encoding before it becomes a std::string.
  const QString e = pages_->writePdf(QFile::encodeName(file).toStdString(), title_);
  return e.isEmpty() ? QString() : QStringLiteral("Не удалось записать файл %1: %2").arg(file, e);
}

void ReportView::saveAs() {
  const QString file = chooseSaveFile(this, "Сохранить отчет", pdfName_, "PDF (*.pdf)");
  if (file.isEmpty()) return;
  // Appends ".pdf" unless the name already ends with it, in any letter case.
  const QString target = file.endsWith(".pdf", Qt::CaseInsensitive) ? file : file + ".pdf";
  if (const QString e = savePdf(target); !e.isEmpty()) QMessageBox::warning(this, windowTitle(), e);
}

void ReportView::render() {
  // Every page at the zoom; the view stays on the same place of the current page.
  QScrollBar* bar = scroll_->verticalScrollBar();
  const int height = sheet_.front()->height();
  // The offset into the current page as a fraction of its height, e.g. 200 px into an 800 px page
  // gives 0.25. It is reapplied after the pages change size.
  const double within = height > 0 ? static_cast<double>(bar->value() - pageTop(page_)) / height : 0.0;
  // Pages are drawn at the screen's DPI times the zoom times the device pixel ratio, so they stay
  // sharp on high-density screens.
  const double dpi = logicalDpiX() * zoom_ * devicePixelRatioF();
  // Only the page that holds the match gets the cursor to highlight.
  const int foundPage = found_.isNull() ? -1 : pages_->pageOf(found_);
  for (std::size_t i = 0; i < sheet_.size(); ++i) {
    const int page = static_cast<int>(i);
    QImage img = pages_->pageImage(page, dpi, foundPage == page ? found_ : QTextCursor());
    img.setDevicePixelRatio(devicePixelRatioF());
    sheet_[i]->setPixmap(QPixmap::fromImage(img));
    const int frame = 2 * sheet_[i]->frameWidth();
    // The label's fixed size is the image's logical size plus the frame on both sides.
    sheet_[i]->setFixedSize(sheet_[i]->pixmap().deviceIndependentSize().toSize() + QSize(frame, frame));
  }
  sheets_->layout()->activate();  // the column takes its new size now, and the scroll bar its range
  // The fraction is clamped to the page, so the view lands within the current page even if it was
  // in a gap.
  scrollTo(pageTop(page_) + static_cast<int>(std::clamp(within, 0.0, 1.0) * sheet_.front()->height()));
  QSignalBlocker block(pageBox_);
  pageBox_->setValue(page_ + 1);
}

}  // namespace tarikon::gui
