/*
 * Puts "Экспорт…" into the report menu. update keeps it enabled only while the latest pass has
 * cells and no table is being computed. run asks for a file through the replaceable askFile, then
 * writeTo turns the latest pass into CSV bytes and writes them atomically. A failure reason goes
 * to showMessage.
 */
#include "gui/export_action.h"

#include <QAction>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>

#include "gui/file_choice.h"
#include "io/safe_file.h"
#include "report/export.h"
#include "text/quote.h"

namespace tarikon::gui {

ExportAction::ExportAction(QMenu& reportMenu, const calc::Recalc& recalc, char sep, QWidget& window)
    : QObject(&window), recalc_(recalc), sep_(sep) {
  action_ = reportMenu.addAction("Экспорт…");
  action_->setObjectName("ExportCsv");
  // The object is a child of the window, so the captured reference lives as long as it.
  askFile = [&window](const QString& proposed) {
    return chooseSaveFile(&window, "Экспорт", proposed, "Таблица CSV (*.csv)");
  };
  showMessage = [&window](const QString& text) { QMessageBox::warning(&window, "Тарикон", text); };
  connect(action_, &QAction::triggered, this, &ExportAction::run);
}

void ExportAction::update(bool tableRunning) {
  const calc::PassResult& r = *recalc_.result();
  action_->setEnabled(!tableRunning && !r.cells.empty());
}

QString ExportAction::writeTo(const QString& file) const {
  const std::string bytes = report::exportCsv(*recalc_.result(), sep_);
  const std::string name = file.toStdString();
  const io::SaveOutcome saved = io::writeFileAtomic(name, bytes);
  // Code 0 means the file was written; the empty string tells the caller that nothing failed.
  if (saved.code() == 0) return {};
  return QString::fromStdString(io::notWrittenMessage(name, saved.reason, true));
}

void ExportAction::run() {
  // When proposedName is not set, the fixed name is proposed; when askFile is not set, the file is
  // empty and nothing is written.
  const QString file = askFile ? askFile(proposedName ? proposedName() : QString("Тарикон.csv")) : QString();
  if (file.isEmpty()) return;
  if (const QString e = writeTo(file); !e.isEmpty() && showMessage) showMessage(e);
}

}  // namespace tarikon::gui
