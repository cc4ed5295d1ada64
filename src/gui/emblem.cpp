/*
 * Draws the emblem in its own design coordinates, 56 by 48 units, with a single uniform scale and
 * centred in the target rectangle. The picture and the widget both paint through drawEmblem, so
 * they always look the same. The painter's state is saved at the start and restored at the end, so
 * the caller's painter comes back unchanged.
 */
#include "gui/emblem.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace tarikon::gui {

void drawEmblem(QPainter& p, const QRectF& r) {
  // The smaller ratio keeps the proportions. For example, a 112×96 rectangle gives s = 2, and a
  // 112×48 rectangle gives min(2, 1) = 1.
  const double s = std::min(r.width() / kEmblemWidth, r.height() / kEmblemHeight);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  // Translation comes before scaling, so the offset is in device units: with 112×48 and s = 1 the
  // emblem starts at x = 56 − 28 = 28, so it sits centred.
  p.translate(r.center().x() - s * kEmblemWidth / 2, r.center().y() - s * kEmblemHeight / 2);
  p.scale(s, s);

  // The plate.
  QLinearGradient plate(0, 0, 0, kEmblemHeight);
  plate.setColorAt(0, QColor(0x2f, 0x6f, 0xb5));
  plate.setColorAt(1, QColor(0x15, 0x3d, 0x6e));
  p.setPen(QPen(QColor(0x0e, 0x2a, 0x4d), 1));
  p.setBrush(plate);
  // The half-unit inset and the width and height shortened by 1 keep the 1-wide pen inside the
  // design box.
  p.drawRoundedRect(QRectF(0.5, 0.5, kEmblemWidth - 1, kEmblemHeight - 1), 7, 7);

  // The pipe along the bottom with its flanges.
  QLinearGradient pipe(0, 33, 0, 43);
  pipe.setColorAt(0, QColor(0xe8, 0xec, 0xf0));
  pipe.setColorAt(0.5, QColor(0xb8, 0xc2, 0xcc));
  pipe.setColorAt(1, QColor(0x7d, 0x8a, 0x97));
  p.setPen(QPen(QColor(0x3a, 0x45, 0x50), 0.8));
  p.setBrush(pipe);
  p.drawRect(QRectF(4, 34, 48, 8));
  p.drawRect(QRectF(13, 32, 3, 12));
  p.drawRect(QRectF(40, 32, 3, 12));

  // The flow arrow inside the pipe.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xf2, 0x8c, 0x28));
  QPainterPath arrow;
  arrow.moveTo(20, 36.5);
  arrow.lineTo(31, 36.5);
  arrow.lineTo(31, 34.8);
  arrow.lineTo(36.5, 38);
  arrow.lineTo(31, 41.2);
  arrow.lineTo(31, 39.5);
  arrow.lineTo(20, 39.5);
  arrow.closeSubpath();
  p.drawPath(arrow);

  // The stem and the dial of the gauge.
  p.setPen(QPen(QColor(0x3a, 0x45, 0x50), 0.8));
  p.setBrush(QColor(0xb8, 0xc2, 0xcc));
  p.drawRect(QRectF(26.5, 27, 3, 7));
  const QPointF c(28, 17);
  const double R = 12.5;
  p.setPen(QPen(QColor(0x0e, 0x2a, 0x4d), 1.2));
  p.setBrush(QColor(0xfb, 0xfb, 0xf4));
  p.drawEllipse(c, R, R);

  // The scale: ticks over 270°, the last quarter in red.
  for (int i = 0; i <= 10; ++i) {
    // Tick i lies at 225° − 27°·i, so i = 0 is at 225° and i = 10 is at −45°, which spans 270° in
    // 11 ticks.
    const double a = qDegreesToRadians(225.0 - 27.0 * i);
    // The sine is negated because screen y grows downward.
    const QPointF dir(std::cos(a), -std::sin(a));
    // Ticks 8 to 10 take the second colour; ticks 0, 5 and 10 are thicker and reach 4.5 units
    // inward instead of 3.2.
    p.setPen(QPen(i >= 8 ? QColor(0xc8, 0x1e, 0x1e) : QColor(0x20, 0x20, 0x20), i % 5 == 0 ? 1.2 : 0.7));
    p.drawLine(c + dir * (R - 1.5), c + dir * (R - (i % 5 == 0 ? 4.5 : 3.2)));
  }

  // The needle and its hub.
  const double a = qDegreesToRadians(225.0 - 27.0 * 6.3);
  const QPointF tip = c + QPointF(std::cos(a), -std::sin(a)) * (R - 3);
  p.setPen(QPen(QColor(0xc8, 0x1e, 0x1e), 1.4, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(c, tip);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x20, 0x20, 0x20));
  p.drawEllipse(c, 1.8, 1.8);
  p.restore();
}

QPixmap emblemPixmap(int width) {
  // Integer division truncates: width 112 gives 96, and width 100 gives 85.
  const int height = width * kEmblemHeight / kEmblemWidth;
  QPixmap pm(width, height);
  // The transparent fill lets the area outside the rounded plate show through.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  drawEmblem(p, QRectF(0, 0, width, height));
  return pm;
}

EmblemView::EmblemView(QWidget* parent) : QWidget(parent) {
  setObjectName("Image1");
  setMinimumSize(kEmblemWidth, kEmblemHeight);
}

void EmblemView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  drawEmblem(p, QRectF(rect()));
}

}  // namespace tarikon::gui
