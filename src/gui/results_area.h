#pragma once
// Panel2, the results area under the pages: the messages memo Memo2 and the results memo
// Memo1 with the splitter Splitter1 between them, the status strip Panel3 with ProgressBar1
// and InitTextStr, and the report text Memo3, which is never shown.
#include <QWidget>
#include <optional>

#include "calc/result.h"

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QSplitter;

namespace tarikon::gui {

class ResultsArea : public QWidget {
  Q_OBJECT
 public:
  explicit ResultsArea(QWidget* parent = nullptr);

  // The display step of a pass: the messages on pale yellow, or the results on pale green.
  void show(const calc::PassResult& r);
  // The control-point table is being computed: the bar at its position and the bold status
  // text; nullopt hides both.
  void showTableProgress(std::optional<int> position);
  // A failure of the program itself, on the status strip ("" clears it).
  void showFailure(const QString& text);

  QPlainTextEdit* memo1() const { return memo1_; }
  QPlainTextEdit* memo2() const { return memo2_; }
  QPlainTextEdit* memo3() const { return memo3_; }
  QLabel* status() const { return status_; }
  QProgressBar* progress() const { return progress_; }

 private:
  QPlainTextEdit* memo1_ = nullptr;  // results
  QPlainTextEdit* memo2_ = nullptr;  // messages
  QPlainTextEdit* memo3_ = nullptr;  // report text
  QSplitter* splitter_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QLabel* status_ = nullptr;
};

}  // namespace tarikon::gui
