#pragma once
// Arrangements of pages that read better than the generic rows.
namespace tarikon::gui {

class FormView;

// "Расчет погрешностей": the control points and their ranges of change on the left, the
// control-point table beside them, so that the whole table is seen at once; the six control
// flow rates two per line under their kind and unit.
void arrangeErrorsPage(FormView& view);

}  // namespace tarikon::gui
