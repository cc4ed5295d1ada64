/*
 * Builds a Qt Charts chart of an analysis's error curves and limit lines, and draws it, any other
 * chart or any figure into a painter or a file. buildCurveChart makes two value axes, one line
 * series per curve with a marker series hidden from the legend, then the limit lines up to an axis
 * top worked out from the curves and limits; setRoundTicks sets the range and step of each axis.
 * paintChart lays a chart out at a fixed size in a temporary scene and scales it into the target
 * rectangle; paintCurveChart, curveFigure and writeCurveChart all go through it. writeFigure picks
 * SVG, PNG or PDF by extension, draws into a memory buffer and only then passes the bytes to the
 * atomic writer.
 */
#include "gui/charts/curve_chart.h"

#include <QApplication>
#include <QBuffer>
#include <QChart>
#include <QGraphicsScene>
#include <QImage>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QScatterSeries>
#include <QSvgGenerator>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "text/ticks.h"
#include "io/extension.h"
#include "io/safe_file.h"
#include "text/number.h"
#include "text/quote.h"

namespace tarikon::gui {

namespace {

// Curve colours: the working point dark, the conditions in distinct hues.
const QColor kCurveColours[] = {QColor(0, 0, 0),       QColor(31, 119, 180), QColor(44, 160, 44),
                                QColor(148, 103, 189), QColor(255, 127, 14), QColor(214, 39, 40)};
// Colours of the limit lines, picked by the numeric value of LimitSegment::Kind in
// buildCurveChart.
const QColor kLimitColours[] = {QColor(120, 120, 120), QColor(200, 0, 0), QColor(160, 80, 0)};

QString q(const std::string& s) { return QString::fromStdString(s); }

// Finds a curve's value by exact equality with one of its sampled flows; a mark that matches none
// of them gets NaN, and buildCurveChart then leaves it off the marker series.
double valueAt(const calc::ErrorCurve& c, double flow) {
  for (std::size_t i = 0; i < c.flows.size(); ++i)
    if (c.flows[i] == flow) return c.values[i];
  return NAN;
}

// A round upper bound of the value axis.
double niceCeil(double v) {
  // Zero, negative values and NaN all fail this test and give an axis top of 1.
  if (!(v > 0)) return 1;
  // p is the power of ten at or below v, and the first multiple in the list that reaches v is
  // returned. Example: v = 1.575 gives p = 1, 1.5 falls short, so 2; v = 0.37 gives p = 0.1 and
  // 0.4.
  const double p = std::pow(10.0, std::floor(std::log10(v)));
  for (double m : {1.0, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0, 8.0, 10.0})
    if (m * p >= v) return m * p;
  return 10 * p;
}

}  // namespace

void writeNumbersWith(QChart& chart, char sep) {
  // A comma selects the Russian locale, which writes decimal commas; any other character gives the
  // C locale with a point.
  chart.setLocale(sep == ',' ? QLocale(QLocale::Russian, QLocale::Russia) : QLocale::c());
  chart.setLocalizeNumbers(true);
}

QChart* buildCurveChart(const calc::Analysis& a, char sep) {
  // The chart is returned without an owner; paintChart hands it to a scene, which frees it.
  auto* chart = new QChart();
  chart->setAnimationOptions(QChart::NoAnimation);
  writeNumbersWith(*chart, sep);
  chart->setTitle(a.uncertainty ? "Расширенная неопределенность расхода при стандартных условиях по диапазону"
                                : "Относительная погрешность расхода при стандартных условиях по диапазону");
  chart->legend()->setAlignment(Qt::AlignRight);
  auto* x = new QValueAxis;
  x->setTitleText("Расход при рабочих условиях, м³/ч");
  x->setLabelFormat("%.4g");
  auto* y = new QValueAxis;
  y->setTitleText(a.uncertainty ? "U, %" : "δ, %");
  y->setLabelFormat("%.4g");
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);

  double top = 0;
  for (std::size_t i = 0; i < a.curves.size(); ++i) {
    const calc::ErrorCurve& c = a.curves[i];
    auto* s = new QLineSeries;
    s->setName(q(c.label));
    // Colours cycle by curve index over six entries, so a seventh curve repeats the first; the
    // working curve is also wider and dashed.
    QPen pen(kCurveColours[i % std::size(kCurveColours)]);
    pen.setWidthF(c.working ? 2.5 : 1.5);
    if (c.working) pen.setStyle(Qt::DashLine);
    s->setPen(pen);
    for (std::size_t k = 0; k < c.flows.size(); ++k) {
      // Non-finite values are not appended, and top only takes finite ones, so a NaN cannot
      // stretch the axis.
      if (!std::isfinite(c.values[k])) continue;
      s->append(c.flows[k], c.values[k]);
      top = std::max(top, c.values[k]);
    }
    chart->addSeries(s);
    s->attachAxis(x);
    s->attachAxis(y);
    if (c.marks.empty()) continue;
    auto* m = new QScatterSeries;
    m->setName(q(c.label) + " — контрольные точки");
    m->setMarkerSize(c.working ? 11 : 8);
    m->setColor(pen.color());
    m->setBorderColor(Qt::white);
    for (double f : c.marks)
      if (const double v = valueAt(c, f); std::isfinite(v)) m->append(f, v);
    chart->addSeries(m);
    m->attachAxis(x);
    m->attachAxis(y);
    // The control-point series is hidden from the legend, so each curve is listed there once.
    for (QLegendMarker* lm : chart->legend()->markers(m)) lm->setVisible(false);
  }

  // The value axis reaches over the highest curve, the limits of the Decree and the class, and
  // the first level above the curves; levels far above are left out.
  double axisTop = top * 1.15;
  // firstLevel is the lowest level at or above the highest curve value; levels above it do not
  // widen the axis. Example: top 1.2 gives 1.38; a class limit of 1.5 gives 1.575; levels 1.0, 1.5
  // and 2.5 make firstLevel 1.5, again 1.575; niceCeil returns 2, and the 2.5 level is then
  // skipped.
  double firstLevel = INFINITY;
  for (const calc::LimitSegment& l : a.limits) {
    if (l.kind == calc::LimitSegment::Kind::Level) {
      if (l.value >= top) firstLevel = std::min(firstLevel, l.value);
    } else {
      axisTop = std::max(axisTop, l.value * 1.05);
    }
  }
  if (std::isfinite(firstLevel)) axisTop = std::max(axisTop, firstLevel * 1.05);
  axisTop = niceCeil(axisTop);
  std::set<std::string> named;
  bool levelNamed = false;
  for (const calc::LimitSegment& l : a.limits) {
    // A limit above the rounded axis top is left out whole, not clipped.
    if (l.value > axisTop) continue;
    auto* s = new QLineSeries;
    const bool level = l.kind == calc::LimitSegment::Kind::Level;
    const std::size_t kind = static_cast<std::size_t>(l.kind);
    QPen pen(kLimitColours[kind]);
    pen.setStyle(level ? Qt::DotLine : Qt::DashDotLine);
    pen.setWidthF(level ? 1.0 : 2.0);
    s->setPen(pen);
    s->append(l.from, l.value);
    s->append(l.to, l.value);
    chart->addSeries(s);
    s->attachAxis(x);
    s->attachAxis(y);
    // The levels are named once in the legend and each on the hover; a limit of several bands
    // once.
    bool shown = false;
    // Each level keeps its own name and value for the hover; only the first level drawn keeps a
    // legend entry, renamed to the common title, and the markers of the others are hidden.
    if (level) {
      s->setName(q(l.name + ": " + text::formatNumber(l.value, sep) + " %"));
      shown = !levelNamed;
      levelNamed = true;
      if (shown) s->setName("Уровни точности");
      s->setProperty("hoverName", q(l.name + ": " + text::formatNumber(l.value, sep) + " %"));
    } else {
      s->setName(q(l.name));
      // set::insert gives true only the first time a name is seen, so a limit split over several
      // flow bands gets one legend entry.
      shown = named.insert(l.name).second;
      s->setProperty("hoverName", q(l.name + ": " + text::formatNumber(l.value, sep) + " %"));
    }
    for (QLegendMarker* lm : chart->legend()->markers(s)) lm->setVisible(shown);
  }
  // When Qmax does not exceed Qmin the flow axis spans Qmin to Qmin + 1, so its range is never
  // empty.
  const double lo = a.Qmin, hi = a.Qmax > a.Qmin ? a.Qmax : a.Qmin + 1;
  setRoundTicks(*x, lo, hi);
  setRoundTicks(*y, 0, axisTop);
  return chart;
}

void setRoundTicks(QValueAxis& axis, double lo, double hi, int n) {
  axis.setRange(lo, hi);
  axis.setTickType(QValueAxis::TicksDynamic);
  // With the anchor at 0 the ticks fall on multiples of the step from text::roundStep, not on
  // steps counted from lo.
  axis.setTickAnchor(0);
  axis.setTickInterval(text::roundStep(hi - lo, n));
}

void paintCurveChart(QPainter& p, const QRectF& rect, const calc::Analysis& a, char sep, QSize layoutSize) {
  paintChart(p, rect, buildCurveChart(a, sep), layoutSize);
}

void paintChart(QPainter& p, const QRectF& rect, QChart* chart, QSize layoutSize) {
  QGraphicsScene scene;
  // The chart is deleted together with the stack scene when this function returns.
  scene.addItem(chart);  // the scene owns it
  const QRectF layout(QPointF(0, 0), QSizeF(layoutSize));
  // Fonts are sized in layout units, so rendering the layoutSize scene into rect makes a smaller
  // layoutSize give larger letters; KeepAspectRatio leaves margins when rect has another shape.
  chart->setGeometry(layout);
  scene.setSceneRect(layout);
  // save and restore keep the antialiasing hint out of the caller's painter.
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  scene.render(&p, rect, layout, Qt::KeepAspectRatio);
  p.restore();
}

std::function<void(QPainter&, const QRectF&)> curveFigure(calc::PassResultPtr result, char sep) {
  // The lambda holds the pass result, so it outlives this call; a null result paints nothing.
  return [result = std::move(result), sep](QPainter& p, const QRectF& rect) {
    // On the A4 page the letters keep the size of the report's small print.
    if (result) paintCurveChart(p, rect, result->analysis, sep, QSize(760, 426));
  };
}

std::string writeCurveChart(const calc::Analysis& a, char sep, const std::string& file) {
  return writeFigure(file, kCurveChartLayoutSize, "Тарикон: погрешность по диапазону расхода",
                     [&](QPainter& p, const QRectF& rect) { paintCurveChart(p, rect, a, sep); });
}

std::string writeFigure(const std::string& file, QSize size, const char* title,
                        const std::function<void(QPainter&, const QRectF&)>& paint) {
  const std::string ext = io::extensionOf(file);
  // Drawn into memory, then written as every file of the program is: the old file stays whole
  // until the new one is complete, and only a regular file is replaced.
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  bool drawn = false;
  // An unknown extension returns its message before anything is drawn.
  if (ext == ".svg") {
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(title);
    QPainter p;
    if (p.begin(&svg)) {
      paint(p, QRectF(QPointF(0, 0), QSizeF(size)));
      drawn = p.end();
    }
  } else if (ext == ".png") {
    // PNG is rendered at twice the size on white, and the paint rectangle doubles with it, so the
    // bitmap has twice the pixels in each direction.
    QImage img(size * 2, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    paint(p, QRectF(QPointF(0, 0), QSizeF(size * 2)));
    p.end();
    drawn = img.save(&buffer, "PNG");
  } else if (ext == ".pdf") {
    QPdfWriter pdf(&buffer);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageOrientation(QPageLayout::Landscape);
    pdf.setTitle(title);
    QPainter p;
    if (p.begin(&pdf)) {
      // The PDF painter covers the whole A4 landscape page in the writer's device units.
      paint(p, QRectF(QPointF(0, 0), QSizeF(pdf.width(), pdf.height())));
      drawn = p.end();
    }
  } else {
    return "вид файла по расширению: .svg, .png или .pdf: " + file;
  }
  // drawn stays false when QPainter::begin or end fails or the image cannot be encoded, and then
  // no file is written.
  if (!drawn) return "не удалось нарисовать график для " + text::guillemets(file);
  const QByteArray& bytes = buffer.data();
  const io::SaveOutcome saved =
      io::writeFileAtomic(file, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  // Success is the empty string; any other save status becomes the writer's message.
  if (saved.status != io::SaveStatus::Saved) return io::notWrittenMessage(file, saved.reason);
  return "";
}

}  // namespace tarikon::gui
