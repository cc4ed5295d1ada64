#include "gui/control_points.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QShortcut>

#include "report/export.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPalette>
#include <QVariant>

namespace tarikon::gui {

namespace {

struct Rect {
  int left, top, width, height;
};

// Cell (col, row): the upper four rows hold the condition values and the units, the lower
// six the control points.
Rect cellRect(int col, int row) {
  if (row < 4) return {67 * col + 9, 23 * row + 19, 70, 26};
  return {67 * col + 9, 36 * (row - 1) + 5, 70, 39};
}

constexpr std::array<Rect, 4> kHeaders = {{
    {12, 22, 132, 21},   // temperature (or working density)
    {12, 45, 132, 21},   // pressure (or standard density)
    {12, 68, 132, 21},   // flow rate
    {146, 68, 333, 44},  // result over the condition columns
}};
constexpr std::array<const char*, 4> kHeaderNames = {"HeaderT", "HeaderP", "HeaderQ", "HeaderResult"};
constexpr std::array<const char*, 4> kHeaderCaptions = {"Температура", "Давление", "Расход",
                                                        "Расход/неопределенность"};

}  // namespace

ControlPointTable::ControlPointTable(QWidget* parent) : QWidget(parent) {
  // Ctrl+C copies the table while the focus is in it (a click on the table gives it the focus).
  setFocusPolicy(Qt::ClickFocus);
  auto* copy = new QShortcut(QKeySequence::Copy, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
  copy->setObjectName("ControlPointsCopy");
  connect(copy, &QShortcut::activated, this, [this] { copyToClipboard(); });
  setObjectName("ControlPointTable");
  QFont small = font();
  small.setPointSizeF(small.pointSizeF() * 0.9);
  for (int row = 0; row < kRows; ++row)
    for (int col = 0; col < kCols; ++col) {
      auto* l = new QLabel(QString("%1,%2").arg(col).arg(row), this);
      l->setObjectName(QString("Cell_%1_%2").arg(col).arg(row));
      l->setAlignment(Qt::AlignCenter);
      l->setWordWrap(true);
      l->setFont(small);
      l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
      l->setAutoFillBackground(true);
      l->setBackgroundRole(QPalette::Base);
      const Rect r = cellRect(col, row);
      l->setGeometry(r.left, r.top, r.width, r.height);
      cells_[static_cast<std::size_t>(row * kCols + col)] = l;
    }
  for (std::size_t i = 0; i < kHeaders.size(); ++i) {
    auto* l = new QLabel(kHeaderCaptions[i], this);
    l->setObjectName(kHeaderNames[i]);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    l->setFont(small);
    l->setAutoFillBackground(true);
    l->setBackgroundRole(QPalette::Base);
    const Rect& r = kHeaders[i];
    l->setGeometry(r.left, r.top, r.width, r.height);
    l->raise();  // the headers lie over the cells they span
    headers_[i] = l;
  }
}

QSize ControlPointTable::sizeHint() const {
  const Rect last = cellRect(kCols - 1, kRows - 1);
  return {last.left + last.width + 6, last.top + last.height + 6};
}

void ControlPointTable::paintEvent(QPaintEvent*) {
  const Rect first = cellRect(0, 0), last = cellRect(kCols - 1, kRows - 1);
  QPainter p(this);
  p.setPen(palette().color(QPalette::Dark));
  // One pixel outside the cells, where no cell paints over it.
  p.drawRect(first.left - 1, first.top - 1, last.left + last.width - first.left + 1, last.top + last.height - first.top + 1);
}

void ControlPointTable::show(const calc::ControlPointCells& cells) {
  shown_ = cells;
  for (int row = 0; row < kRows; ++row)
    for (int col = 0; col < kCols; ++col) {
      QLabel* l = cell(col, row);
      const QString t = QString::fromStdString(cells.at(col, row));
      if (l->text() != t) l->setText(t);
      // A cell whose error does not meet a requirement is shown on yellow.
      const bool yellow = cells.highlighted(col, row);
      if (l->property("highlighted").toBool() != yellow) {
        l->setProperty("highlighted", yellow);
        QPalette p = l->palette();
        p.setColor(QPalette::Base, yellow ? QColor(255, 255, 0) : palette().color(QPalette::Base));
        l->setPalette(p);
      }
    }
  for (int i = 0; i < 4; ++i) header(i)->setText(QString::fromStdString(cells.headers[static_cast<std::size_t>(i)]));
}

void ControlPointTable::copyToClipboard() const {
  QGuiApplication::clipboard()->setText(QString::fromStdString(report::controlPointsTsv(shown_)));
}

}  // namespace tarikon::gui
