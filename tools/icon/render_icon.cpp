// tarikon-icon: the program's icon for the desktop, rendered from the emblem the About box shows
// (the one drawing, src/gui/emblem.cpp) onto a square transparent canvas.
//   tarikon-icon SIZE OUT.png
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <cstdlib>

#include "gui/emblem.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: tarikon-icon SIZE OUT.png\n", stderr);
    return 2;
  }
  const int size = std::atoi(argv[1]);
  if (size < 16 || size > 1024) {
    std::fputs("tarikon-icon: SIZE from 16 to 1024\n", stderr);
    return 2;
  }
  // Raster painting into an image only: no application object and no display are needed.
  QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  {
    QPainter p(&img);
    // The emblem is wider than high: centred, with a small margin as icon themes expect.
    const double margin = size / 32.0;
    tarikon::gui::drawEmblem(p, QRectF(margin, margin, size - 2 * margin, size - 2 * margin));
  }
  if (!img.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
    std::fprintf(stderr, "tarikon-icon: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
