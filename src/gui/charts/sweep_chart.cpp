/*
 * Builds the sweep chart and writes it to a file. The points of the sweep go into one or more line
 * series, and a point the pass did not compute starts a new piece. The x and y ranges are tracked
 * while the points are added. When any value was computed, the accuracy levels near the curve are
 * added as dashed lines. The axes are then given round ticks over the ranges. The file writer
 * paints this same chart at the curve layout size.
 */
#include "gui/charts/sweep_chart.h"

#include <QChart>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QValueAxis>
#include <algorithm>
#include <vector>

#include "calc/requirements.h"
#include "gui/charts/curve_chart.h"
#include "text/number.h"

namespace tarikon::gui {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

QChart* buildSweepChart(const operation::Sweep& s, char sep) {
  auto* chart = new QChart;
  chart->legend()->setAlignment(Qt::AlignBottom);
  writeNumbersWith(*chart, sep);
  auto* curve = new QLineSeries;
  curve->setName(s.uncertainty ? "U, %" : "δVc, %");
  double lo = 0, hi = 0, xlo = 0, xhi = 0;
  bool any = false;
  // A value the pass refuses breaks the curve: each computed stretch is drawn on its own.
  QLineSeries* piece = curve;
  std::vector<QLineSeries*> pieces = {curve};
  for (const operation::SweepPoint& p : s.points) {
    if (!p.computed) {
      // A new piece starts only if the current one already has points, so a run of refused values
      // opens one piece, not one per value.
      if (piece->count() > 0) {
        piece = new QLineSeries;
        // Every piece takes the first series' colour, so the broken curve reads as one line.
        piece->setColor(curve->color());
        pieces.push_back(piece);
      }
      continue;
    }
    piece->append(p.value, p.dVc);
    // The first computed point seeds all four bounds.
    if (!any) lo = hi = p.dVc, xlo = xhi = p.value;
    lo = std::min(lo, p.dVc), hi = std::max(hi, p.dVc), xlo = std::min(xlo, p.value), xhi = std::max(xhi, p.value);
    any = true;
  }
  auto* x = new QValueAxis;
  auto* y = new QValueAxis;
  x->setTitleText(qs(s.caption + (s.unit.empty() ? "" : ", " + s.unit)));
  y->setTitleText(s.uncertainty ? "U, %" : "δVc, %");
  x->setLabelFormat("%.6g");
  y->setLabelFormat("%.3g");
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);
  for (QLineSeries* l : pieces) {
    // A piece left empty by trailing refused values is deleted rather than added. The first series
    // is kept even when empty, so the chart always has its axes and its named legend entry.
    if (l->count() == 0 && l != curve) {
      delete l;
      continue;
    }
    chart->addSeries(l);
    l->attachAxis(x);
    l->attachAxis(y);
    if (l != curve) l->setName(QString());
  }
  // Only the first piece carries a name, so hiding the markers with empty labels leaves one legend
  // entry for the whole curve.
  for (QLegendMarker* m : chart->legend()->markers())
    if (m->label().isEmpty()) m->setVisible(false);
  if (any) {
    // The accuracy levels as limits, as on the curves over the flow range: those near the curve.
    const bool unc = s.uncertainty;
    // With lo = 0.2 and hi = 0.5, the band is 0.1 to 0.9: a level at 0.25 is drawn and a level at
    // 1.0 is skipped.
    const double below = lo * 0.5, above = hi * 1.6 + 0.1;
    auto levels = [&](auto const& table) {
      for (const calc::AccuracyLevel& l : table) {
        if (l.threshold < below || l.threshold > above) continue;
        auto* line = new QLineSeries;
        line->setName(QString("Уровень %1: %2 %").arg(QString::fromUtf8(l.name.data(), static_cast<qsizetype>(l.name.size()))).arg(qs(text::formatNumber(l.threshold, sep))));
        QPen pen(Qt::DashLine);
        pen.setColor(QColor(200, 80, 40));
        line->setPen(pen);
        line->append(xlo, l.threshold);
        line->append(xhi, l.threshold);
        chart->addSeries(line);
        line->attachAxis(x);
        line->attachAxis(y);
        // Raising hi to each drawn threshold keeps every level line inside the y range set below.
        hi = std::max(hi, l.threshold);
      }
    };
    if (unc) levels(calc::kUncertaintyLevels);
    else levels(calc::kErrorLevels);
    // A sweep with a single computed value gives xhi == xlo, so the x range becomes xlo to xlo +
    // 1.
    setRoundTicks(*x, xlo, xhi > xlo ? xhi : xlo + 1);
    setRoundTicks(*y, 0, hi * 1.1 > 0 ? hi * 1.1 : 1);
  }
  return chart;
}

std::string writeSweepChart(const operation::Sweep& s, char sep, const std::string& file) {
  return writeFigure(file, kCurveChartLayoutSize, "Тарикон: зависимость погрешности от величины", [&](QPainter& p, const QRectF& rect) {
    paintChart(p, rect, buildSweepChart(s, sep), kCurveChartLayoutSize);
  });
}

}  // namespace tarikon::gui
