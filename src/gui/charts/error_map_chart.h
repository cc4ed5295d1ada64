#pragma once
// The error map drawn with QPainter: the value at each node of the control-point ranges coloured by
// the accuracy level it reaches, the target's boundary, the five conditions and the working point.
// One drawing for the "Анализ" page and tarikon-calc plot --map.
#include <QRectF>
#include <QSize>
#include <string>

#include "design/error_map.h"

class QPainter;

namespace tarikon::gui {

inline constexpr QSize kErrorMapLayoutSize{1100, 560};

// The maps side by side with one legend below them, into `rect` of any painter.
void paintErrorMaps(QPainter& p, const QRectF& rect, const design::ErrorMaps& maps, char sep);

// The map node under a point of `rect` as painted: its text ("t = 10 °C, P = 0,5 МПа: ±0,85 % (Б)"),
// or "" outside every map.
std::string errorMapHover(const QRectF& rect, const design::ErrorMaps& maps, QPointF at, char sep);

// Writes the maps by the file's extension (.svg, .png, .pdf); "" or what went wrong.
std::string writeErrorMaps(const design::ErrorMaps& maps, char sep, const std::string& file);

}  // namespace tarikon::gui
