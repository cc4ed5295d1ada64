#include "gui/table_copy.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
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

namespace {

// The view's own Ctrl+C copies the current cell alone: this one takes the key first.
class CopyCells : public QObject {
 public:
  explicit CopyCells(QAbstractItemView& view) : QObject(&view), view_(view) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride) return false;
    auto* key = static_cast<QKeyEvent*>(e);
    if (!key->matches(QKeySequence::Copy)) return false;
    if (e->type() == QEvent::ShortcutOverride) {
      e->accept();  // the key comes to the view, not to a shortcut of the window
      return true;
    }
    QGuiApplication::clipboard()->setText(selectedCellsTsv(view_));
    return true;
  }

 private:
  QAbstractItemView& view_;
};

}  // namespace

void copyCellsOnCtrlC(QAbstractItemView& view) { view.installEventFilter(new CopyCells(view)); }

}  // namespace tarikon::gui
