/*
 * Paints a design's error maps side by side with a shared legend below, and describes the node
 * under a pointer. paintErrorMaps derives one measure, unit, from the rectangle and the default
 * font, splits the rectangle into equal areas with areasOf and lays each map out with frameOf as a
 * title band over a grid of nx by ny cells. paintMap fills the cells by level, outlines where the
 * requirement changes between met and not met, and draws ticks, titles and marks. errorMapHover
 * repeats unitOf, areasOf and frameOf for the same rectangle, so a pointer position falls on the
 * cell painted there. writeErrorMaps sends the painting through writeFigure.
 */
#include "gui/charts/error_map_chart.h"

#include <QFont>
#include <QFontInfo>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "calc/requirements.h"
#include "gui/charts/curve_chart.h"
#include "text/number.h"
#include "text/ticks.h"

namespace tarikon::gui {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// The maps' uncertainty flag selects which level list is counted; the count sets both the colour
// scale and the legend swatches.
std::size_t levelCount(const design::ErrorMaps& m) {
  return m.uncertainty ? calc::kUncertaintyLevels.size() : calc::kErrorLevels.size();
}

// The colour of a level: from green (А) through yellow to red (the last level); dark red where
// no level is reached; grey where there is no value.
QColor levelColour(int level, std::size_t count) {
  // A negative level means no level is reached.
  if (level < 0) return QColor(120, 20, 20);
  // f spreads the levels over 0 to 1: with 5 levels, level 2 gives f = 0.5 and a hue of 60°,
  // yellow; with one level f is 0, green.
  const double f = count > 1 ? static_cast<double>(level) / static_cast<double>(count - 1) : 0;
  // Hue 120° (green) to 0° (red).
  return QColor::fromHsvF(static_cast<float>((1 - f) * 120.0 / 360.0), 0.55f, 0.95f);
}
// Colour of cells whose meets entry is negative.
const QColor kNoValue(215, 215, 215);

// Passes 4 and the value to text::OkruglZnach before formatting; the hover uses it for node
// coordinates.
std::string number4(double v, char sep) { return text::formatNumber(text::OkruglZnach(4, v), sep); }

// Where one map is painted: its title band and the plot.
struct Frame {
  // plot is the grid area and title the band above it; node ix starts at plot.left() + ix * cw.
  QRectF plot;
  QRectF title;
  double cw = 0, ch = 0;  // a node's cell
};

// Offsets are in units: the title band takes 2.6, and the plot starts 2.8 down and 5.5 in from the
// left, leaving room for the y tick labels and rotated title, with 1 unit kept on the right and
// 3.6 at the bottom for the x labels and title.
Frame frameOf(const QRectF& area, const design::ErrorMap& m, double unit) {
  Frame f;
  f.title = QRectF(area.left(), area.top(), area.width(), unit * 2.6);
  f.plot = QRectF(area.left() + unit * 5.5, area.top() + unit * 2.8, area.width() - unit * 6.5,
                  area.height() - unit * 2.8 - unit * 3.6);
  // max(1, …) keeps a grid with no nodes from dividing by zero.
  f.cw = f.plot.width() / std::max(1, m.nx);
  f.ch = f.plot.height() / std::max(1, m.ny);
  return f;
}

// The legend's height in units: the swatches on up to two lines, then the key of the marks on up
// to two lines (the texts are at least the window's font, so a narrow map wraps them).
constexpr double kLegendUnits = 7.4;

// The areas of the maps side by side, above the legend.
std::vector<QRectF> areasOf(const QRectF& rect, const design::ErrorMaps& maps, double unit) {
  std::vector<QRectF> out;
  // With no maps one full-width area is still made; every area leaves kLegendUnits of height at
  // the bottom for paintLegend.
  const std::size_t n = std::max<std::size_t>(1, maps.maps.size());
  const double legend = kLegendUnits * unit;
  const double w = rect.width() / static_cast<double>(n);
  for (std::size_t i = 0; i < n; ++i)
    out.emplace_back(rect.left() + w * static_cast<double>(i), rect.top(), w, rect.height() - legend);
  return out;
}

// The map's measure: its texts are at least as large as the window's font.
double unitOf(const QRectF& rect) {
  // least is the default font's pixel size over 0.95, so the legend text at 0.95 unit is never
  // smaller than that font. Example: a 1000 by 560 rect gives min(12.5, 14) = 12.5; a 13-pixel
  // font makes least about 13.7, which wins.
  const double least = QFontInfo(QFont()).pixelSize() / 0.95;
  return std::max(least, std::min(rect.width() / 80, rect.height() / 40));
}

// A data value on an axis of nodes: node i at the middle of cell i.
double position(double v, double lo, double hi, int n, double start, double cell) {
  // Nodes sit at cell centres, so a value becomes a fractional node index. Example: lo 0, hi 10, n
  // 5, v 5 gives f = 2, the centre of the third cell; when lo equals hi the value lands mid-grid.
  const double f = hi != lo ? (v - lo) / (hi - lo) * (n - 1) : (n - 1) / 2.0;
  return start + (f + 0.5) * cell;
}

void paintMap(QPainter& p, const Frame& f, const design::ErrorMaps& maps, const design::ErrorMap& m, double unit,
              char sep) {
  QFont font = p.font();
  font.setPixelSize(static_cast<int>(unit * 1.05));
  font.setBold(true);
  p.setFont(font);
  p.setPen(Qt::black);
  p.drawText(f.title, Qt::AlignCenter | Qt::TextWordWrap, q(m.title));
  font.setBold(false);
  p.setFont(font);
  const std::size_t count = levelCount(maps);
  // Cells, the lower y at the bottom.
  p.setPen(Qt::NoPen);
  // Values are stored row by row at iy * nx + ix, with row 0 drawn at the bottom.
  for (int iy = 0; iy < m.ny; ++iy)
    for (int ix = 0; ix < m.nx; ++ix) {
      const auto i = static_cast<std::size_t>(iy * m.nx + ix);
      // Each cell is half a device unit wider and taller than its step, so neighbours overlap and
      // no seams show with antialiasing off.
      const QRectF cell(f.plot.left() + ix * f.cw, f.plot.bottom() - (iy + 1) * f.ch, f.cw + 0.5, f.ch + 0.5);
      p.setBrush(m.meets[i] < 0 ? kNoValue : levelColour(m.level[i], count));
      p.drawRect(cell);
    }
  // The target's boundary: the edges between a node that meets it and one that does not.
  QPen boundary(QColor(20, 40, 160));
  boundary.setWidthF(unit * 0.3);
  boundary.setCapStyle(Qt::RoundCap);
  p.setPen(boundary);
  auto meets = [&](int ix, int iy) { return m.meets[static_cast<std::size_t>(iy * m.nx + ix)]; };
  // Only the right and top edges of each node are tested, so a shared edge is looked at once; it
  // is drawn only when both nodes have a value and their meets entries differ.
  for (int iy = 0; iy < m.ny; ++iy)
    for (int ix = 0; ix < m.nx; ++ix) {
      const int a = meets(ix, iy);
      if (a < 0) continue;
      const double left = f.plot.left() + ix * f.cw, bottom = f.plot.bottom() - iy * f.ch;
      if (ix + 1 < m.nx && meets(ix + 1, iy) >= 0 && meets(ix + 1, iy) != a)
        p.drawLine(QPointF(left + f.cw, bottom), QPointF(left + f.cw, bottom - f.ch));
      if (iy + 1 < m.ny && meets(ix, iy + 1) >= 0 && meets(ix, iy + 1) != a)
        p.drawLine(QPointF(left, bottom - f.ch), QPointF(left + f.cw, bottom - f.ch));
    }
  // Frame and axes.
  p.setPen(QPen(Qt::black, std::max(1.0, unit * 0.08)));
  p.setBrush(Qt::NoBrush);
  p.drawRect(f.plot);
  // Ticks span the first and last node coordinates and are placed by position, so a tick can fall
  // between node centres.
  const double x0 = maps.xs.front(), x1 = maps.xs.back(), y0 = maps.ys.front(), y1 = maps.ys.back();
  // Round ticks (as the curves and the histogram have), placed where their values lie between the nodes.
  for (double v : text::roundTicks(x0, x1, 4)) {
    const double x = position(v, x0, x1, m.nx, f.plot.left(), f.cw);
    p.drawLine(QPointF(x, f.plot.bottom()), QPointF(x, f.plot.bottom() + unit * 0.4));
    p.drawText(QRectF(x - unit * 4, f.plot.bottom() + unit * 0.5, unit * 8, unit * 1.3), Qt::AlignCenter,
               q(text::formatNumber(v, sep)));
  }
  for (double v : text::roundTicks(y0, y1, 4)) {
    // position is measured from zero and subtracted from the plot bottom, because y grows downward
    // on the painter.
    const double y = f.plot.bottom() - position(v, y0, y1, m.ny, 0, f.ch);
    p.drawLine(QPointF(f.plot.left() - unit * 0.4, y), QPointF(f.plot.left(), y));
    p.drawText(QRectF(f.plot.left() - unit * 5.4, y - unit * 0.7, unit * 4.9, unit * 1.4),
               Qt::AlignRight | Qt::AlignVCenter, q(text::formatNumber(v, sep)));
  }
  p.drawText(QRectF(f.plot.left(), f.plot.bottom() + unit * 1.8, f.plot.width(), unit * 1.4), Qt::AlignCenter,
             q(maps.xTitle));
  p.save();
  // After the move and the -90° turn the title's rectangle is centred on the new origin.
  p.translate(f.plot.left() - unit * 5.2, f.plot.center().y());
  p.rotate(-90);
  p.drawText(QRectF(-f.plot.height() / 2, -unit * 0.2, f.plot.height(), unit * 1.4), Qt::AlignCenter, q(maps.yTitle));
  p.restore();
  // The conditions and the working point.
  for (const design::MapMark& mark : m.marks) {
    const QPointF at(position(mark.x, x0, x1, m.nx, f.plot.left(), f.cw),
                     f.plot.bottom() - (position(mark.y, y0, y1, m.ny, 0, f.ch)));
    // A mark labelled Р is the working point: a larger white square instead of the filled circles
    // of the conditions.
    const bool working = mark.label == "Р";
    p.setPen(QPen(Qt::black, std::max(1.0, unit * 0.12)));
    p.setBrush(working ? QColor(255, 255, 255) : QColor(30, 30, 30));
    const double r = unit * (working ? 0.55 : 0.42);
    if (working) p.drawRect(QRectF(at.x() - r, at.y() - r, 2 * r, 2 * r));
    else p.drawEllipse(at, r, r);
    // The working point's letter below it, the conditions' numbers above: the working condition
    // (3) and the working point share their place.
    QRectF label(at.x() + r * 0.8, working ? at.y() + r * 0.3 : at.y() - unit * 1.5, unit * 2, unit * 1.3);
    // A label that would cross the plot's right edge moves to the left of the mark; one that would
    // rise above the top moves below it.
    if (label.right() > f.plot.right()) label.moveRight(at.x() - r * 0.8);
    if (label.top() < f.plot.top()) label.moveTop(at.y() + r * 0.5);
    p.setPen(Qt::black);
    p.drawText(label, Qt::AlignCenter, q(mark.label));
  }
}

void paintLegend(QPainter& p, const QRectF& rect, const design::ErrorMaps& maps, double unit) {
  QFont font = p.font();
  font.setPixelSize(static_cast<int>(unit * 0.95));
  font.setBold(false);
  p.setFont(font);
  const QRectF band(rect.left() + unit, rect.bottom() - unit * (kLegendUnits - 0.4), rect.width() - 2 * unit,
                    unit * (kLegendUnits - 0.6));
  double x = band.left();
  double y = band.top() + unit * 0.3;
  const std::size_t count = levelCount(maps);
  auto swatch = [&](const QColor& c, const QString& text) {
    const double w = p.fontMetrics().horizontalAdvance(text) + unit * 0.6;
    // A swatch wraps only when it is not first on its line, so a text wider than the band stays on
    // a line of its own instead of wrapping again.
    if (x > band.left() && x + unit * 1.5 + w > band.right()) {  // on to the next line
      x = band.left();
      y += unit * 1.5;
    }
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(c);
    p.drawRect(QRectF(x, y, unit * 1.3, unit * 1.1));
    p.drawText(QRectF(x + unit * 1.5, y - unit * 0.1, w, unit * 1.3), Qt::AlignLeft | Qt::AlignVCenter, text);
    x += unit * 1.5 + w + unit * 0.3;
  };
  // One swatch per level, named by calc::levelName for the matching kind of calculation, then the
  // colours for no level reached and no value.
  for (std::size_t i = 0; i < count; ++i)
    swatch(levelColour(static_cast<int>(i), count),
           "уровень " + q(std::string(calc::levelName(maps.uncertainty ? form::Raschet::Uncertainty : form::Raschet::Errors,
                                                        static_cast<int>(i)))));
  swatch(levelColour(-1, count), "уровень не достигается");
  swatch(kNoValue, "нет значения");
  // The boundary key starts below the last line of swatches, wherever the wrapping ended.
  const double y2 = y + unit * 1.7;
  QPen boundary(QColor(20, 40, 160));
  boundary.setWidthF(unit * 0.3);
  p.setPen(boundary);
  p.drawLine(QPointF(band.left(), y2 + unit * 0.6), QPointF(band.left() + unit * 1.4, y2 + unit * 0.6));
  p.setPen(Qt::black);
  const QString what = maps.uncertainty ? "неопределенност" : "погрешност";
  p.drawText(QRectF(band.left() + unit * 1.7, y2, band.width() - unit * 1.7, band.bottom() - y2),
             Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
             "граница требования: " + q(maps.targetName) + ";   ● 1–5 — условия таблицы контрольных точек;   □ Р — "
             "рабочая точка;   цвет — уровень по " + what + "и");
}

}  // namespace

void paintErrorMaps(QPainter& p, const QRectF& rect, const design::ErrorMaps& maps, char sep) {
  p.save();
  // Antialiasing is turned off for the cells and lines; save and restore give the caller back its
  // hints.
  p.setRenderHint(QPainter::Antialiasing, false);
  p.fillRect(rect, Qt::white);
  const double unit = unitOf(rect);
  // Uncomputed maps or maps without x nodes get only a message: the failure text when there is
  // one, otherwise a note that the map comes after the calculation.
  if (!maps.computed || maps.xs.empty()) {
    QFont font = p.font();
    font.setPixelSize(static_cast<int>(unit * 1.1));
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(rect, Qt::AlignCenter | Qt::TextWordWrap,
               q(maps.failure.empty() ? std::string("Карта появится, когда расчет заполнит таблицу контрольных точек.")
                                      : "Карта не построена: " + maps.failure + "."));
    p.restore();
    return;
  }
  const std::vector<QRectF> areas = areasOf(rect, maps, unit);
  for (std::size_t i = 0; i < maps.maps.size(); ++i)
    paintMap(p, frameOf(areas[i], maps.maps[i], unit), maps, maps.maps[i], unit, sep);
  paintLegend(p, rect, maps, unit);
  p.restore();
}

// Gives an empty string when nothing is computed or the point is on no plot.
std::string errorMapHover(const QRectF& rect, const design::ErrorMaps& maps, QPointF at, char sep) {
  if (!maps.computed || maps.xs.empty()) return {};
  const double unit = unitOf(rect);
  const std::vector<QRectF> areas = areasOf(rect, maps, unit);
  for (std::size_t i = 0; i < maps.maps.size(); ++i) {
    const design::ErrorMap& m = maps.maps[i];
    const Frame f = frameOf(areas[i], m, unit);
    if (!f.plot.contains(at)) continue;
    // A point on the plot's right or top edge divides to nx or ny, so the index is clamped into
    // the grid.
    const int ix = std::clamp(static_cast<int>((at.x() - f.plot.left()) / f.cw), 0, m.nx - 1);
    const int iy = std::clamp(static_cast<int>((f.plot.bottom() - at.y()) / f.ch), 0, m.ny - 1);
    const double v = m.at(ix, iy);
    const auto k = static_cast<std::size_t>(iy * m.nx + ix);
    std::string s = maps.xTitle + ": " + number4(maps.xs[static_cast<std::size_t>(ix)], sep) + "; " + maps.yTitle +
                    ": " + number4(maps.ys[static_cast<std::size_t>(iy)], sep) + " — ";
    if (std::isnan(v)) return s + "нет значения";
    // The ± sign is shown only for errors, and the level name is added only when a level is
    // reached.
    s += (maps.uncertainty ? "" : "±") + text::formatNumber(text::OkruglZnach(2, v), sep) + " %";
    if (m.level[k] >= 0)
      s += " (" + std::string(calc::levelName(maps.uncertainty ? form::Raschet::Uncertainty : form::Raschet::Errors,
                                              m.level[k])) + ")";
    s += m.meets[k] ? ", требование выполняется" : ", требование не выполняется";
    return s;
  }
  return {};
}

std::string writeErrorMaps(const design::ErrorMaps& maps, char sep, const std::string& file) {
  return writeFigure(file, kErrorMapLayoutSize, "Тарикон: карта погрешности",
                     [&](QPainter& p, const QRectF& rect) { paintErrorMaps(p, rect, maps, sep); });
}

}  // namespace tarikon::gui
