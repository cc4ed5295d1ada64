#pragma once
// "Исходные данные" → "Сравнить с файлом…": the point on screen beside a point of a file, in two
// columns: the inputs that differ grouped by page, then the figures of the result that differ,
// each value that differs highlighted. A double-click on an input asks the main window to go
// to its field; "Экспорт CSV…" writes the comparison for a spreadsheet through the program's
// safe writer. It only shows the comparison the core made.
#include <QDialog>
#include <QString>
#include <functional>

#include "compare/compare.h"
#include "compare/output.h"

class QLabel;
class QPushButton;
class QTreeWidget;

namespace tarikon::gui {

class CompareDialog : public QDialog {
  Q_OBJECT
 public:
  explicit CompareDialog(QWidget* parent = nullptr);

  // Shows a comparison; `heading` says which two points it is of.
  void show(const compare::Comparison& c, const compare::Names& names, char sep, const QString& heading);
  // "Экспорт CSV…" to this file; false (after telling the user) when it could not be written.
  bool exportCsv(const QString& file);

  QTreeWidget& tree() { return *tree_; }
  // The name "Экспорт CSV…" proposes: "Сравнение с ФАЙЛ.csv" beside the compared file.
  const QString& proposedCsvFile() const { return proposedCsv_; }
  void setProposedCsvFile(QString file) { proposedCsv_ = std::move(file); }

  // The file for "Экспорт CSV…" (a save dialog by default; tests give a name). Empty: cancelled.
  std::function<QString()> chooseCsvFile;
  // Messages for the user; a message box by default.
  std::function<void(const QString&)> showMessage;

 signals:
  // A double-click on an input: the control to go to.
  void fieldRequested(const QString& control);

 private:
  QString proposedCsv_;
  QLabel* heading_ = nullptr;
  QTreeWidget* tree_ = nullptr;
  QPushButton* export_ = nullptr;
  std::string csv_;
};

}  // namespace tarikon::gui
