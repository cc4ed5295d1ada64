#pragma once
// Arrangements of pages that read better than the generic rows.
namespace tarikon::gui {

class FormView;

// "Расчет погрешностей": the control points and their ranges of change on the left, the
// control-point table beside them, so that the whole table is seen at once; the six control
// flow rates two per line under their kind and unit.
void arrangeErrorsPage(FormView& view);

// "Параметры расчета": the requirements to check (the Decree, the STO and its class) indented
// under "Проверить соблюдение…", whose options they are.
void arrangeParametersPage(FormView& view);

}  // namespace tarikon::gui
