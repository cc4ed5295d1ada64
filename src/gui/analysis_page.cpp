#include "gui/analysis_page.h"
#include "gui/table_copy.h"

#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QFontMetricsF>
#include <QLegend>
#include <QLegendMarker>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QPainter>
#include <QScatterSeries>
#include <QScrollArea>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QToolTip>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "gui/charts/curve_chart.h"
#include "gui/form_view.h"
#include "text/number.h"

namespace tarikon::gui {

namespace {

enum Column { kName, kValue, kCoefficient, kShare, kWithout, kColumns };
constexpr int kShareRole = Qt::UserRole + 1;

QString num(double v, int places, char sep) { return QString::fromStdString(text::formatRounded(v, places, sep)); }

// The share column: a horizontal bar as long as the share, the figure over it.
class ShareBarDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const double share = index.data(kShareRole).toDouble();
    const QRect r = option.rect.adjusted(2, 3, -2, -3);
    const bool term = !index.parent().isValid();
    p->save();
    p->fillRect(QRect(r.left(), r.top(), static_cast<int>(r.width() * std::clamp(share, 0.0, 100.0) / 100), r.height()),
                term ? QColor(70, 130, 180) : QColor(150, 190, 220));
    p->restore();
    QStyleOptionViewItem o = option;
    o.displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    QStyledItemDelegate::paint(p, o, index);
  }
};

// The name column: a name longer than the column wraps, and its row is as tall as its lines (the
// tree asks a row's height without the column's width, so the width is given here).
class WrappedNameDelegate : public QStyledItemDelegate {
 public:
  explicit WrappedNameDelegate(QTreeView* tree) : QStyledItemDelegate(tree), tree_(tree) {}
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    int depth = tree_->rootIsDecorated() ? 1 : 0;
    for (QModelIndex p = index.parent(); p.isValid(); p = p.parent()) ++depth;
    QStyleOptionViewItem o = option;
    o.rect = QRect(0, 0, std::max(1, tree_->columnWidth(index.column()) - depth * tree_->indentation()), 1 << 16);
    return QStyledItemDelegate::sizeHint(o, index);
  }

 private:
  QTreeView* tree_;
};

// The curves chart is at least this tall, and as tall as its legend needs (px); the room the
// chart's own background frame takes around the plot and legend.
constexpr int kMinChartHeight = 240, kChartFrameRoom = 24;
// What a legend entry takes beside its text's height: its marker's padding (px).
constexpr double kLegendRowRoom = 8;

}  // namespace

AnalysisPage::AnalysisPage(char decimalSeparator, QWidget* parent) : QWidget(parent), sep_(decimalSeparator) {
  setObjectName("AnalysisPage");
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(4, 4, 4, 4);
  summary_ = new QLabel(this);
  summary_->setObjectName("AnalysisSummary");
  summary_->setWordWrap(true);
  lay->addWidget(summary_);

  split_ = new QSplitter(Qt::Vertical, this);
  tree_ = new QTreeWidget(split_);
  tree_->setObjectName("AnalysisContributions");
  tree_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  copyCellsOnCtrlC(*tree_);
  tree_->setColumnCount(kColumns);
  tree_->setHeaderLabels({"Составляющая", "Значение, %", "Коэффициент влияния", "Доля, %", "Без этой составляющей, %"});
  tree_->setItemDelegateForColumn(kShare, new ShareBarDelegate(tree_));
  tree_->setRootIsDecorated(true);
  // A name longer than its column wraps onto further lines of its row; the rows are laid out
  // again when the column's width changes.
  tree_->setWordWrap(true);
  tree_->setUniformRowHeights(false);
  tree_->setItemDelegateForColumn(kName, new WrappedNameDelegate(tree_));
  connect(tree_->header(), &QHeaderView::sectionResized, tree_, [this](int section) {
    if (section == kName) tree_->doItemsLayout();
  });
  tree_->setAlternatingRowColors(true);
  tree_->header()->setStretchLastSection(false);
  tree_->header()->setSectionResizeMode(kName, QHeaderView::Stretch);
  tree_->setColumnWidth(kValue, 90);
  tree_->setColumnWidth(kCoefficient, 130);
  tree_->setColumnWidth(kShare, 170);
  tree_->setColumnWidth(kWithout, 170);

  chart_ = new QChartView(split_);
  chart_->setObjectName("AnalysisChart");
  chart_->setRenderHint(QPainter::Antialiasing);
  chart_->setMinimumHeight(kMinChartHeight);
  split_->addWidget(tree_);
  split_->addWidget(chart_);
  split_->setStretchFactor(0, 2);
  split_->setStretchFactor(1, 3);
  lay->addWidget(split_, 1);

  // The slot for a further panel (hidden while empty).
  slot_ = new QGroupBox(this);
  slot_->setObjectName("AnalysisExtraSlot");
  slotLayout_ = new QVBoxLayout(slot_);
  slotLayout_->setContentsMargins(4, 4, 4, 4);
  slot_->hide();
  lay->addWidget(slot_);
  showResult(calc::PassResult{});
}

void AnalysisPage::setExtraPanel(QWidget* panel, const QString& title) {
  while (QLayoutItem* item = slotLayout_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  slot_->setTitle(title);
  if (panel) slotLayout_->addWidget(panel);
  slot_->setVisible(panel != nullptr);
}

void AnalysisPage::addPanel(QWidget* panel) {
  split_->addWidget(panel);
  split_->setStretchFactor(split_->count() - 1, 4);
}

void AnalysisPage::showResult(const calc::PassResult& r) {
  shown_ = r.analysis;
  const calc::Analysis& a = shown_;
  if (!a.computed) {
    summary_->setText("Составляющие и кривые появятся, когда расчет заполнит таблицу контрольных точек.");
  } else {
    const QString what = a.uncertainty ? "Относительная расширенная неопределенность" : "Относительная погрешность";
    summary_->setText(what + " объема, приведенного к стандартным условиям, в рабочей точке: " +
                      (a.uncertainty ? "" : "±") + num(a.total, 3, sep_) + " %. Доли — в сумме квадратов составляющих.");
  }
  fillTree(a);
  fillChart(a);
}

void AnalysisPage::fillTree(const calc::Analysis& a) {
  tree_->clear();
  for (const calc::Contribution* c : calc::byShare(a.contributions)) {
    auto* item = new QTreeWidgetItem(tree_);
    item->setText(kName, QString::fromStdString(c->name));
    item->setText(kValue, num(c->value, 3, sep_));
    item->setText(kCoefficient, num(c->coefficient, 5, sep_));
    item->setText(kShare, num(c->share, 2, sep_));
    item->setData(kShare, kShareRole, c->share);
    item->setText(kWithout, num(c->without, 3, sep_));
    QFont bold = item->font(kName);
    bold.setBold(true);
    item->setFont(kName, bold);
    for (const calc::ContributionLine* l : calc::byShare(c->lines)) {
      auto* sub = new QTreeWidgetItem(item);
      sub->setText(kName, QString::fromStdString(l->text));
      sub->setToolTip(kName, QString::fromStdString(l->text));
      sub->setText(kValue, num(l->value, 3, sep_));
      sub->setText(kShare, num(l->share, 2, sep_));
      sub->setData(kShare, kShareRole, l->share);
      sub->setText(kWithout, num(l->without, 3, sep_));
      for (int col = kValue; col < kColumns; ++col) sub->setTextAlignment(col, Qt::AlignRight | Qt::AlignVCenter);
    }
    for (int col = kValue; col < kColumns; ++col) item->setTextAlignment(col, Qt::AlignRight | Qt::AlignVCenter);
  }
  // The largest term shows its lines at once.
  if (tree_->topLevelItemCount() > 0) tree_->topLevelItem(0)->setExpanded(true);
}

QString AnalysisPage::hoverText(const QString& series, const QPointF& at) const {
  const std::string name = series.toStdString();
  const QString sign = shown_.uncertainty ? "U = " : "δ = ±";
  for (const calc::ErrorCurve& c : shown_.curves) {
    if (c.label != name && c.label + " — контрольные точки" != name) continue;
    if (c.flows.empty()) return {};
    // The computed point nearest to the cursor along the flow.
    std::size_t best = 0;
    for (std::size_t i = 1; i < c.flows.size(); ++i)
      if (std::fabs(c.flows[i] - at.x()) < std::fabs(c.flows[best] - at.x())) best = i;
    return series + "\nQ = " + num(c.flows[best], 3, sep_) + " м³/ч\n" + sign + num(c.values[best], 3, sep_) + " %";
  }
  return series;
}

void AnalysisPage::fillChart(const calc::Analysis& a) {
  QChart* chart = buildCurveChart(a, sep_);
  for (QAbstractSeries* s : chart->series()) {
    const QString hoverName = s->property("hoverName").toString();
    auto hover = [this, s, hoverName](const QPointF& p, bool state) {
      if (!state) {
        QToolTip::hideText();
        return;
      }
      QToolTip::showText(QCursor::pos(), hoverName.isEmpty() ? hoverText(s->name(), p) : hoverName, chart_);
    };
    if (auto* line = qobject_cast<QLineSeries*>(s)) connect(line, &QLineSeries::hovered, this, hover);
  }
  QChart* old = chart_->chart();
  chart_->setChart(chart);
  delete old;
  // Never lower than the legend beside the plot needs with the title above it: the page scrolls
  // rather than cut the legend.
  const QMarginsF m = chart->margins();
  int entries = 0;
  for (QLegendMarker* marker : chart->legend()->markers()) entries += marker->isVisible();
  const double legend = chart->legend()->isVisible()
                            ? std::max(chart->legend()->effectiveSizeHint(Qt::PreferredSize).height(),
                                       entries * (QFontMetricsF(chart->legend()->font()).height() + kLegendRowRoom))
                            : 0;
  const double title = chart->title().isEmpty() ? 0 : 2 * QFontMetricsF(chart->titleFont()).height();
  chart_->setMinimumHeight(std::max(kMinChartHeight, static_cast<int>(std::ceil(legend + title + m.top() + m.bottom())) +
                                                         2 * chart_->frameWidth() + kChartFrameRoom));
}

QScrollArea* addAnalysisTab(QTabWidget& pages, FormView& view) {
  int at = pages.count();
  if (QWidget* errors = view.widget("TabSheet11"))
    for (int i = 0; i < pages.count(); ++i)
      if (pages.widget(i) == errors || pages.widget(i)->isAncestorOf(errors)) at = i + 1;
  // In a scroll area, so that the page's charts never squeeze the results area under the pages.
  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  pages.insertTab(at, scroll, "Анализ");
  return scroll;
}

}  // namespace tarikon::gui
