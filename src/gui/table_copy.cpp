#include "gui/table_copy.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QShortcut>
#include <algorithm>
#include <map>
#include <set>

#include "report/export.h"

namespace tarikon::gui {

QString selectedCellsTsv(const QAbstractItemView& view) {
  QModelIndexList chosen = view.selectionModel() ? view.selectionModel()->selectedIndexes() : QModelIndexList{};
  if (chosen.isEmpty() && view.currentIndex().isValid()) chosen << view.currentIndex();
  // Rows in the order shown (a tree's lines under their term), columns left to right.
  std::map<int, std::map<int, QString>> cells;
  std::set<int> columns;
  for (const QModelIndex& i : chosen) {
    const QRect at = view.visualRect(i);
    if (!at.isValid()) continue;  // under a collapsed term: not shown, not copied
    cells[at.top()][i.column()] = i.data(Qt::DisplayRole).toString();
    columns.insert(i.column());
  }
  std::vector<std::vector<std::string>> rows;
  for (const auto& [row, byColumn] : cells) {
    std::vector<std::string> r;
    for (int c : columns) {
      const auto it = byColumn.find(c);
      r.push_back(it == byColumn.end() ? std::string() : it->second.toStdString());
    }
    rows.push_back(std::move(r));
  }
  return QString::fromStdString(report::tsv(rows));
}

void copyCellsOnCtrlC(QAbstractItemView& view) {
  auto* copy = new QShortcut(QKeySequence::Copy, &view, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
  copy->setObjectName("CopyCells");
  QObject::connect(copy, &QShortcut::activated, &view, [&view] {
    QGuiApplication::clipboard()->setText(selectedCellsTsv(view));
  });
}

}  // namespace tarikon::gui
