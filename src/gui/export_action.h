#pragma once
// "Отчет" → "Экспорт…": the control-point table, the result lines and the contributions of the
// latest pass into a CSV file that a spreadsheet opens directly (report/export.h).
#include <QObject>
#include <QString>
#include <functional>

#include "calc/recalc.h"

class QAction;
class QMenu;
class QWidget;

namespace tarikon::gui {

class ExportAction : public QObject {
  Q_OBJECT
 public:
  ExportAction(QMenu& reportMenu, const calc::Recalc& recalc, char sep, QWidget& window);

  QAction* action() const { return action_; }
  // Enabled while the latest pass has a table and it is not being computed.
  void update(bool tableRunning);
  // Writes the export of the latest pass into `file` through the program's safe writer (a FIFO,
  // a device or a folder is refused, the old file stays whole until the new one is complete);
  // "" on success, else the reason.
  QString writeTo(const QString& file) const;

  // The file to write, "" when the user cancels; a save dialog proposing `proposed` by default.
  std::function<QString(const QString& proposed)> askFile;
  // The name proposed: "<pipeline> № <number>.csv" (the window gives it).
  std::function<QString()> proposedName;
  // A failure for the user; a message box by default.
  std::function<void(const QString&)> showMessage;

 private:
  void run();
  const calc::Recalc& recalc_;
  char sep_;
  QAction* action_ = nullptr;
};

}  // namespace tarikon::gui
