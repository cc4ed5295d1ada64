#pragma once
// "Зависимость от величины" on the page "Анализ": the error of the point (δVc or U) over a range
// of one numeric input chosen from a list, the others held; each value is the pass with that value
// typed (operation/sweep.h) over a copy of the point, drawn with the accuracy levels as limits.
#include <QWidget>

#include <memory>
#include <vector>

#include "calc/main_form.h"
#include "calc/timer.h"
#include "operation/sweep.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
QT_BEGIN_NAMESPACE
class QChartView;
QT_END_NAMESPACE

namespace tarikon::gui {

class SweepPanel : public QWidget {
  Q_OBJECT
 public:
  SweepPanel(form::Form& form, char decimalSeparator, QWidget* parent = nullptr);

  // A pass was shown: the list of inputs follows the point (the chart stays until asked again).
  void passShown();
  // Sweeps the chosen input over the range typed and draws it.
  void build();

  QComboBox* inputBox() const { return input_; }
  QLineEdit* fromField() const { return from_; }
  QLineEdit* toField() const { return to_; }
  QSpinBox* countBox() const { return count_; }
  QChartView* chartView() const { return chart_; }
  QLabel* status() const { return status_; }
  const operation::Sweep& shown() const { return shown_; }

 private:
  void inputChosen();
  void draw();

  form::Form& form_;
  char sep_;
  QComboBox* input_ = nullptr;
  QLineEdit* from_ = nullptr;
  QLineEdit* to_ = nullptr;
  QSpinBox* count_ = nullptr;
  QPushButton* build_ = nullptr;
  QLabel* status_ = nullptr;
  QChartView* chart_ = nullptr;
  std::vector<operation::SweepInput> inputs_;
  calc::ManualTimer timer_;
  std::unique_ptr<calc::MainForm> trial_;
  operation::Sweep shown_;
};

}  // namespace tarikon::gui
