#pragma once
// Ctrl+C on a table or tree of the window: the selected cells as tab-separated text, one value
// per cell, rows in the order shown, for a spreadsheet.
#include <QString>

class QAbstractItemView;

namespace tarikon::gui {

// The selected cells of `view` (the current one when nothing is selected) as tab-separated
// rows; cells not selected in a row that has selected ones are left empty.
QString selectedCellsTsv(const QAbstractItemView& view);

// Ctrl+C while `view` (or a child of it) has the focus puts selectedCellsTsv on the clipboard.
void copyCellsOnCtrlC(QAbstractItemView& view);

}  // namespace tarikon::gui
