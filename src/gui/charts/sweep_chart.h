#pragma once
// The chart of a sweep: δVc (or U) over the values of one input, a value the pass refuses
// breaking the curve, the accuracy levels near the curve as dashed limits. One drawing for the
// panel "Зависимость от величины" of the page "Анализ" and tarikon-calc sweep -o.
#include <QtGlobal>
#include <string>

#include "operation/sweep.h"

QT_BEGIN_NAMESPACE
class QChart;
QT_END_NAMESPACE

namespace tarikon::gui {

// The chart of the sweep (the caller owns it); empty axes when no value was computed.
QChart* buildSweepChart(const operation::Sweep& s, char sep);

// Writes the chart by the file's extension (.svg, .png, .pdf); "" or what went wrong.
std::string writeSweepChart(const operation::Sweep& s, char sep, const std::string& file);

}  // namespace tarikon::gui
