#pragma once
// The page "Анализ": the budget of the volume at standard conditions as a Pareto table (terms
// sorted by their share of the combined variance, each with a bar and its instrument lines
// unfolding under it) and the chart of the error over the flow range, both from the latest
// pass. A further panel (a Monte Carlo result) can be put at the foot of the page.
#include <QWidget>

#include "calc/result.h"

class QGroupBox;
class QScrollArea;
class QTabWidget;
class QLabel;
class QSplitter;
class QTreeWidget;
class QVBoxLayout;
QT_BEGIN_NAMESPACE
class QChartView;
QT_END_NAMESPACE

namespace tarikon::gui {

class AnalysisPage : public QWidget {
  Q_OBJECT
 public:
  explicit AnalysisPage(char decimalSeparator, QWidget* parent = nullptr);

  // Shows the contributions and the curves of a pass (empty when the pass computed none).
  void showResult(const calc::PassResult& r);
  // Puts `panel` into the page's slot below the chart (the page owns it from then on) and
  // shows the slot under `title`.
  void setExtraPanel(QWidget* panel, const QString& title);
  // Adds `panel` below the chart (the page owns it).
  void addPanel(QWidget* panel);

  QTreeWidget* contributions() const { return tree_; }
  QChartView* chartView() const { return chart_; }
  // The text of the hover over a point of a curve or a limit, "" elsewhere.
  QString hoverText(const QString& series, const QPointF& at) const;

 private:
  void fillTree(const calc::Analysis& a);
  void fillChart(const calc::Analysis& a);

  char sep_;
  QLabel* summary_ = nullptr;
  QSplitter* split_ = nullptr;
  QTreeWidget* tree_ = nullptr;
  QChartView* chart_ = nullptr;
  QGroupBox* slot_ = nullptr;
  QVBoxLayout* slotLayout_ = nullptr;
  calc::Analysis shown_;
};

class FormView;
// Adds the tab "Анализ" to the pages, right after "Расчет погрешностей" (TabSheet11): a scroll
// area (so that the page's charts never squeeze the results area under the pages) to put the
// AnalysisPage in.
QScrollArea* addAnalysisTab(QTabWidget& pages, FormView& view);

}  // namespace tarikon::gui
