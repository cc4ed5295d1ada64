#pragma once
// Panel2, the results area under the pages: the summary strip on top, the messages memo Memo2
// over the results with the splitter Splitter1 between them, the status strip Panel3 with
// ProgressBar1 and InitTextStr, and the report text Memo3, which is never shown. The results are
// shown as text (the memo Memo1) or as a table of caption, value and unit (ResultsTable), by the
// tabs "Текст" and "Таблица" (ResultsTabs).
#include <QWidget>
#include <optional>

#include "calc/result.h"
#include "window/results_table.h"
#include "window/summary.h"

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QSplitter;
class QTabWidget;
class QTableWidget;

namespace tarikon::gui {

class ResultsArea : public QWidget {
  Q_OBJECT
 public:
  explicit ResultsArea(QWidget* parent = nullptr);

  // The display step of a pass: the messages on pale yellow and the results on pale green
  // (both when the only messages leave the report enabled), with the summary strip above.
  void show(const calc::PassResultPtr& r, const window::Summary& summary);
  // The control-point table is being computed: the bar at its position and the bold status
  // text; nullopt hides both.
  void showTableProgress(std::optional<int> position);
  // A failure of the program itself, on the status strip ("" clears it).
  void showFailure(const QString& text);

  QPlainTextEdit* memo1() const { return memo1_; }
  QTableWidget* resultsTable() const { return table_; }
  QTabWidget* resultsTabs() const { return tabs_; }
  // Whether the results are shown as the table (the tab stays as chosen from pass to pass).
  bool tableShown() const;
  void setTableShown(bool table);
  QPlainTextEdit* memo2() const { return memo2_; }
  QLabel* status() const { return status_; }
  QLabel* summary() const { return summary_; }
  // A message of the shown pass, by its line in the messages memo (nullptr for none).
  const calc::RaisedMessage* messageAtLine(int line) const;

 signals:
  // A message line was clicked, or Enter was pressed on it.
  void messageActivated(int line);
  // The help of a message line was asked for (its context menu).
  void messageHelpRequested(int line);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  QProgressBar* progress() const { return progress_; }

 private:
  QPlainTextEdit* memo1_ = nullptr;  // results
  QPlainTextEdit* memo2_ = nullptr;  // messages
  QPlainTextEdit* memo3_ = nullptr;  // report text
  QTabWidget* tabs_ = nullptr;       // "Текст" (Memo1) and "Таблица"
  QTableWidget* table_ = nullptr;    // the results as caption, value, unit
  QSplitter* splitter_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QLabel* status_ = nullptr;
  QLabel* summary_ = nullptr;
  calc::PassResultPtr shown_;
  std::vector<window::ResultsTableRow> tableRows_;  // the rows the table shows
  bool failureShown_ = false;
};

}  // namespace tarikon::gui
