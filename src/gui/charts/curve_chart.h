#pragma once
// The chart of the error over the flow range: one curve per condition (the working point
// first), the control points as markers and the limits of the requirements as horizontal lines.
// One drawing for the "Анализ" page, tarikon-calc plot and the report's budget page.
#include <QApplication>
#include <QRectF>
#include <QSize>
#include <functional>
#include <memory>
#include <string>

#include "calc/result.h"
#include "gui/offscreen_application.h"

class QPainter;
QT_BEGIN_NAMESPACE
class QChart;
class QValueAxis;
QT_END_NAMESPACE

namespace tarikon::gui {

// The axes of a chart write their numbers with the program's decimal separator.
void writeNumbersWith(QChart& chart, char sep);

// The chart of the analysis (the caller owns it); empty axes when there are no curves.
QChart* buildCurveChart(const calc::Analysis& a, char sep);

// The axis over [lo, hi] with about `n` round ticks (text/ticks.h), as every chart marks its axes.
void setRoundTicks(QValueAxis& axis, double lo, double hi, int n = 8);

// The size the chart is laid out at before it is scaled into a rectangle: its fonts keep their
// proportion to the chart on any device.
inline constexpr QSize kCurveChartLayoutSize{1000, 560};

// Draws the chart into `rect` of any painter: vector graphics on SVG, PDF and the printer.
// `layout` is the size the chart is laid out at: a smaller one gives larger letters.
void paintCurveChart(QPainter& p, const QRectF& rect, const calc::Analysis& a, char sep,
                     QSize layout = kCurveChartLayoutSize);

// Draws any chart laid out at `layout` into `rect` (the chart is taken over and freed).
void paintChart(QPainter& p, const QRectF& rect, QChart* chart, QSize layout);

// The chart of a pass as a figure of the report's budget page (report_pages.h).
std::function<void(QPainter&, const QRectF&)> curveFigure(calc::PassResultPtr result, char sep);

// Writes the chart by the file's extension (.svg, .png, .pdf); "" or what went wrong.
std::string writeCurveChart(const calc::Analysis& a, char sep, const std::string& file);

// Writes a drawing by the file's extension: SVG of `size`, PNG of twice the size, an A4 landscape
// PDF; through the program's safe writer. "" or what went wrong.
std::string writeFigure(const std::string& file, QSize size, const char* title,
                        const std::function<void(QPainter&, const QRectF&)>& paint);

// A widget application on the offscreen platform while no application exists (tarikon-calc):
// the chart is a graphics widget.
using ChartApplicationScope = OffscreenApplication<QApplication>;

}  // namespace tarikon::gui
