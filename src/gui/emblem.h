#pragma once
// The program's emblem, drawn by the program itself: a gauge dial over a gas pipe with the
// flow arrow, on a blue plate. Its design size is 56 × 48.
#include <QPixmap>
#include <QRectF>
#include <QWidget>

class QPainter;

namespace tarikon::gui {

inline constexpr int kEmblemWidth = 56;
inline constexpr int kEmblemHeight = 48;

// Draws the emblem into `r`, scaled proportionally and centred.
void drawEmblem(QPainter& p, const QRectF& r);
// The emblem as a picture of the given width (height in proportion).
QPixmap emblemPixmap(int width = kEmblemWidth);

// Image1 of the About box: the emblem, drawn proportionally into the control.
class EmblemView : public QWidget {
  Q_OBJECT
 public:
  explicit EmblemView(QWidget* parent = nullptr);
  QSize sizeHint() const override { return {2 * kEmblemWidth, 2 * kEmblemHeight}; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override {}  // Image1Click: nothing
};

}  // namespace tarikon::gui
