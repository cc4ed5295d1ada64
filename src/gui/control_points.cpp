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
#include <algorithm>

namespace tarikon::gui {

namespace {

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
      cells_[static_cast<std::size_t>(row * kCols + col)] = l;
    }
  for (std::size_t i = 0; i < kHeaderNames.size(); ++i) {
    auto* l = new QLabel(kHeaderCaptions[i], this);
    l->setObjectName(kHeaderNames[i]);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    l->setFont(small);
    l->setAutoFillBackground(true);
    l->setBackgroundRole(QPalette::Base);
    l->raise();  // the headers lie over the cells they span
    headers_[i] = l;
  }
  layOut();
}

// The window's places: the upper four rows hold the condition values and the units, the lower
// six the control points; a row of the upper four is as much taller as its header needs.
QRect ControlPointTable::cellRect(int col, int row) const {
  int above = 0;
  for (int r = 0; r < std::min(row, kUpperRows); ++r) above += grow_[static_cast<std::size_t>(r)];
  if (row < kUpperRows) return {67 * col + 9, 23 * row + 19 + above, 70, 26 + grow_[static_cast<std::size_t>(row)]};
  return {67 * col + 9, 36 * (row - 1) + 5 + above, 70, 39};
}

// The temperature (or working density), pressure (or standard density) and flow headers over
// the first two columns of rows 0, 1 and 2; the result header over the condition columns of
// rows 2 and 3.
QRect ControlPointTable::headerRect(int i) const {
  const auto g = [this](int row) { return grow_[static_cast<std::size_t>(row)]; };
  switch (i) {
    case 0: return {12, 22, 132, 21 + g(0)};
    case 1: return {12, 45 + g(0), 132, 21 + g(1)};
    case 2: return {12, 68 + g(0) + g(1), 132, 21 + g(2)};
    default: return {146, 68 + g(0) + g(1), 333, 44 + g(2) + g(3)};
  }
}

void ControlPointTable::layOut() {
  // Each header is shown whole: a row grows by what its header's wrapped text needs beyond the
  // place it has (the result header spans rows 2 and 3, and row 3 grows by what row 2 did not give).
  constexpr int kAir = 2;  // pixels above and below the text together
  grow_ = {};
  for (int i = 0; i < 4; ++i) {
    const QRect r = headerRect(i);
    grow_[static_cast<std::size_t>(i)] = std::max(0, header(i)->heightForWidth(r.width()) + kAir - r.height());
  }
  for (int row = 0; row < kRows; ++row)
    for (int col = 0; col < kCols; ++col) cell(col, row)->setGeometry(cellRect(col, row));
  for (int i = 0; i < 4; ++i) header(i)->setGeometry(headerRect(i));
  if (sizeHint() != size()) updateGeometry();
  update();
}

QSize ControlPointTable::sizeHint() const {
  const QRect last = cellRect(kCols - 1, kRows - 1);
  return {last.right() + 1 + 6, last.bottom() + 1 + 6};
}

void ControlPointTable::paintEvent(QPaintEvent*) {
  const QRect first = cellRect(0, 0), last = cellRect(kCols - 1, kRows - 1);
  QPainter p(this);
  p.setPen(palette().color(QPalette::Dark));
  // One pixel outside the cells, where no cell paints over it.
  p.drawRect(first.left() - 1, first.top() - 1, last.right() - first.left() + 2, last.bottom() - first.top() + 2);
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
  bool changed = false;
  for (int i = 0; i < 4; ++i) {
    const QString t = QString::fromStdString(cells.headers[static_cast<std::size_t>(i)]);
    if (header(i)->text() != t) {
      header(i)->setText(t);
      changed = true;
    }
  }
  if (changed) layOut();
}

void ControlPointTable::copyToClipboard() const {
  QGuiApplication::clipboard()->setText(QString::fromStdString(report::controlPointsTsv(shown_)));
}

}  // namespace tarikon::gui
