/*
 * Runs a Monte Carlo check of the current calculation pass on a worker thread and shows its
 * summary and a histogram of the relative deviation of Vc. start() takes the pass from the
 * `current_` callback, builds the run options from the controls and launches `worker_`; progress
 * and the final result are posted back to the GUI thread as queued calls to onProgress and
 * onFinished. A result is kept only while its pass number matches the latest pass: passPublished
 * and onFinished both compare pass numbers and drop figures that belong to replaced data. The
 * destructor raises the cancel flag and joins the worker before the panel goes away.
 */
#include "gui/monte_carlo_panel.h"

#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGraphicsLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QPen>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QCategoryAxis>

#include <algorithm>
#include <cmath>

#include "mc/summary.h"

namespace tarikon::gui {

namespace {

// The progress bar runs from 0 to this value; a fraction of 0.4567 shows as 456.
constexpr int kProgressSteps = 1000;

// The trial counts offered; 0 is the adaptive run.
struct TrialChoice {
  const char* text;
  std::uint64_t trials;
};
// The combo box lists these in order, so the item index picks the entry here.
constexpr TrialChoice kTrialChoices[] = {
    {"адаптивно (две значащие цифры)", 0}, {"100 000", 100000}, {"1 000 000", 1000000}, {"10 000 000", 10000000}};

QString number(double v, int places, char sep) { return QString::fromStdString(text::formatRounded(v, places, sep)); }

// A value axis from `low` to `high` whose labels the number writer writes (with the program's
// separator, not the C format of QValueAxis): five ticks, as many places as keep them apart.
QCategoryAxis* numberAxis(double low, double high, char sep) {
  auto* a = new QCategoryAxis;
  a->setRange(low, high);
  a->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  constexpr int kTicks = 5;
  // Tries 2 to 8 places and stops at the first that writes the five ticks with no two alike; at 8
  // places it stops regardless.
  for (int places = 2; places <= 8; ++places) {
    QStringList labels;
    // Ticks sit at low + (high − low)·i/4, so a range of −2 to 2 gives −2, −1, 0, 1, 2.
    for (int i = 0; i < kTicks; ++i) labels << number(low + (high - low) * i / (kTicks - 1), places, sep);
    if (labels.removeDuplicates() > 0 && places < 8) continue;
    for (int i = 0; i < labels.size(); ++i) a->append(labels[i], low + (high - low) * i / (kTicks - 1));
    break;
  }
  return a;
}

// A vertical line from 0 to `top` at x.
QLineSeries* verticalLine(double x, double top, const QColor& color, Qt::PenStyle style, const QString& name) {
  auto* s = new QLineSeries;
  s->append(x, 0);
  s->append(x, top);
  QPen pen(color);
  pen.setWidthF(2);
  pen.setStyle(style);
  s->setPen(pen);
  s->setName(name);
  return s;
}

}  // namespace

// The histogram of the relative deviation of Vc with the Monte Carlo interval and the budget's
// interval drawn over it (Qt Charts).
class HistogramView : public QChartView {
 public:
  HistogramView(char sep, QWidget* parent) : QChartView(new QChart, parent), sep_(sep) {
    setObjectName("McHistogram");
    setRenderHint(QPainter::Antialiasing);
    chart()->legend()->setAlignment(Qt::AlignBottom);
    chart()->setMargins(QMargins(4, 4, 4, 4));
    setMinimumSize(420, kMinimumHeight);
  }

  // removeAllSeries deletes the series, but removeAxis only detaches an axis, so each axis is
  // deleted here.
  void clear() {
    QChart* c = chart();
    c->removeAllSeries();
    for (QAbstractAxis* a : c->axes()) {
      c->removeAxis(a);
      delete a;
    }
  }

  void show(const mc::Result& r) {
    clear();
    QChart* c = chart();
    const std::size_t n = r.histogram.size();
    // An empty histogram or an undefined result leaves the chart blank after clear().
    if (n == 0 || !r.defined) return;
    // Bin width: from −0.5 to 0.5 with 50 bins it is 0.02.
    const double width = (r.histHigh - r.histLow) / static_cast<double>(n);
    // Rejected trials are left out, so the density sums to one over the accepted trials only.
    const double total = static_cast<double>(r.trials - r.rejected);
    // Probability density, 1/%, as a step line.
    auto* upper = new QLineSeries;
    double top = 0;
    for (std::size_t i = 0; i < n; ++i) {
      // 200 of 10 000 accepted trials in a bin 0.02 wide give 0.02 / 0.02 = 1 per %.
      const double d = static_cast<double>(r.histogram[i]) / total / width;
      const double x0 = r.histLow + width * static_cast<double>(i);
      // Two points per bin give the line a flat top across the bin's whole width.
      upper->append(x0, d);
      upper->append(x0 + width, d);
      top = std::max(top, d);
    }
    auto* area = new QAreaSeries(upper);
    upper->setParent(area);  // the area series does not own its line; the chart deletes the area
    area->setName("Монте-Карло");
    area->setColor(QColor(160, 190, 230));
    area->setBorderColor(QColor(70, 110, 170));
    c->addSeries(area);
    // The interval lines reach 8% above the tallest bin, and the y axis goes 2% past them.
    const double lineTop = top * 1.08;
    const QString budget = r.uncertaintyMode ? "±U по бюджету" : "±δVc по бюджету";
    // The budget lines are symmetric about zero, while the Monte Carlo interval (low, high) may
    // not be.
    QLineSeries* b1 = verticalLine(-r.budget, lineTop, QColor(200, 40, 40), Qt::DashLine, budget);
    QLineSeries* b2 = verticalLine(r.budget, lineTop, QColor(200, 40, 40), Qt::DashLine, budget);
    QLineSeries* m1 = verticalLine(r.low, lineTop, QColor(20, 60, 140), Qt::SolidLine, "95 % интервал");
    QLineSeries* m2 = verticalLine(r.high, lineTop, QColor(20, 60, 140), Qt::SolidLine, "95 % интервал");
    for (QLineSeries* s : {b1, b2, m1, m2}) c->addSeries(s);

    QCategoryAxis* x = numberAxis(r.histLow, r.histHigh, sep_);
    x->setTitleText("Относительное отклонение Vc, %");
    QCategoryAxis* y = numberAxis(0, lineTop * 1.02, sep_);
    y->setTitleText("Плотность вероятности, 1/%");
    c->addAxis(x, Qt::AlignBottom);
    c->addAxis(y, Qt::AlignLeft);
    // Attaches every series, the area included, to both axes; the axes must be added to the chart
    // first.
    for (QAbstractSeries* s : c->series()) {
      s->attachAxis(x);
      s->attachAxis(y);
    }
    // One legend entry per kind of line.
    const auto markers = c->legend()->markers();
    // Each pair of lines shares a name, so the second marker of each pair is hidden.
    for (QLegendMarker* m : markers)
      if (m->series() == b2 || m->series() == m2) m->setVisible(false);
    fitAxisTitle();
  }

 protected:
  // A new size changes the plot height, so the minimum height is worked out again.
  void resizeEvent(QResizeEvent* event) override {
    QChartView::resizeEvent(event);
    fitAxisTitle();
  }

 private:
  // The y title runs along the plot's height, and a chart cuts a title longer than that: the
  // view is at least as tall as the title needs beside what the legend, the x axis and the
  // margins take (which do not depend on the height).
  void fitAxisTitle() {
    const QList<QAbstractAxis*> axes = chart()->axes(Qt::Vertical);
    // Nothing to fit before a y axis exists or before the chart has a size.
    if (axes.isEmpty() || chart()->size().height() <= 0) return;
    // Activating the layout first makes plotArea() reflect the current axes and legend.
    if (QGraphicsLayout* l = chart()->layout()) l->activate();
    const QAbstractAxis* y = axes.front();
    const int title = QFontMetrics(y->titleFont()).horizontalAdvance(y->titleText()) + kTitleRoom;
    // With a chart 300 high and a plot 220 high, besides is 80.
    const int besides = static_cast<int>(std::ceil(chart()->size().height() - chart()->plotArea().height()));
    // A title 250 wide plus 12, with besides 80 and a frame of 1, needs 344, which beats the floor
    // of 260.
    const int need = std::max(kMinimumHeight, title + besides + 2 * frameWidth());
    if (need != minimumHeight()) setMinimumHeight(need);
  }

  static constexpr int kMinimumHeight = 260;
  static constexpr int kTitleRoom = 12;  // the chart's own padding around a title
  char sep_;
};

// `current_` may be empty; start and onFinished then behave as if there were no pass.
MonteCarloPanel::MonteCarloPanel(std::function<calc::PassResultPtr()> current, char sep, QWidget* parent)
    : QWidget(parent), current_(std::move(current)), sep_(sep) {
  setObjectName("MonteCarloPanel");
  auto* settings = new QGridLayout;
  settings->addWidget(new QLabel("Число испытаний:"), 0, 0);
  trials_ = new QComboBox;
  trials_->setObjectName("McTrials");
  for (const TrialChoice& c : kTrialChoices) trials_->addItem(c.text);
  settings->addWidget(trials_, 0, 1);
  settings->addWidget(new QLabel("Зерно генератора:"), 1, 0);
  seed_ = new QSpinBox;
  seed_->setObjectName("McSeed");
  // The seed accepts any non-negative int and is widened to 64 bits in start.
  seed_->setRange(0, 2147483647);
  seed_->setValue(1);
  settings->addWidget(seed_, 1, 1);
  uniform_ = new QCheckBox("все пределы — равномерное распределение");
  uniform_->setObjectName("McUniform");
  settings->addWidget(uniform_, 2, 0, 1, 2);
  settings->setColumnStretch(2, 1);

  start_ = new QPushButton("Запустить");
  start_->setObjectName("McStart");
  cancel_ = new QPushButton("Отмена");
  cancel_->setObjectName("McCancel");
  // Cancel is enabled by start and disabled again in onFinished, so it is active only during a
  // run.
  cancel_->setEnabled(false);
  progress_ = new QProgressBar;
  progress_->setObjectName("McProgress");
  progress_->setRange(0, kProgressSteps);
  progress_->setValue(0);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(start_);
  buttons->addWidget(progress_, 1);
  buttons->addWidget(cancel_);

  auto* about = new QLabel(QString::fromStdString(
      "Проверка бюджета: распределения составляющих переносятся через модель приведения объема к стандартным "
      "условиям (ГОСТ 34100.3.1-2017). " + mc::distributionsText(sep_)));
  about->setObjectName("McDistributions");
  about->setWordWrap(true);
  summary_ = new QLabel;
  summary_->setObjectName("McSummary");
  summary_->setWordWrap(true);
  summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  histogram_ = new HistogramView(sep_, this);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(about);
  layout->addLayout(settings);
  layout->addLayout(buttons);
  layout->addWidget(summary_);
  layout->addWidget(histogram_, 1);

  connect(start_, &QPushButton::clicked, this, &MonteCarloPanel::start);
  connect(cancel_, &QPushButton::clicked, this, &MonteCarloPanel::cancel);
}

// The worker captures `this`, so it must stop and be joined before the members go; queued calls
// still pending for the destroyed panel are not run.
MonteCarloPanel::~MonteCarloPanel() {
  cancelFlag_ = true;
  if (worker_.joinable()) worker_.join();
}

void MonteCarloPanel::start() {
  // Nothing happens while a run is under way or when there is no current pass.
  if (running()) return;
  const calc::PassResultPtr pass = current_ ? current_() : nullptr;
  if (!pass) return;
  mc::Options o;
  // The clamp maps an index of −1 (nothing selected) to the first, adaptive entry.
  o.trials = kTrialChoices[std::clamp(trials_->currentIndex(), 0, static_cast<int>(std::size(kTrialChoices)) - 1)].trials;
  o.seed = static_cast<std::uint64_t>(seed_->value());
  o.allUniform = uniform_->isChecked();
  // Cleared before the thread starts, so a cancel from an earlier run cannot stop this one.
  cancelFlag_ = false;
  start_->setEnabled(false);
  cancel_->setEnabled(true);
  progress_->setValue(0);
  summary_->setText("Идет расчет…");
  // Remembered so that passPublished can tell whether the running check still belongs to the
  // latest data.
  runPass_ = pass->pass;
  worker_ = std::thread([this, pass, o] {
    mc::Hooks hooks;
    hooks.cancel = &cancelFlag_;
    hooks.progress = [this](const mc::Progress& p) {
      // Widgets are touched only on the GUI thread, so each progress report is queued there.
      QMetaObject::invokeMethod(this, [this, p] { onProgress(p); }, Qt::QueuedConnection);
    };
    mc::Result r = mc::run(*pass, o, hooks);
    // The pass number travels with the result so that onFinished can check it against the latest
    // pass.
    const int passNo = pass->pass;
    QMetaObject::invokeMethod(this, [this, r = std::move(r), passNo] { onFinished(r, passNo); },
                              Qt::QueuedConnection);
  });
}

// Only raises the flag the worker reads through hooks.cancel; the buttons are reset when
// onFinished arrives.
void MonteCarloPanel::cancel() { cancelFlag_ = true; }

namespace {
const char* const kStale = "Исходные данные изменились: результат проверки по прежним данным удален. "
                           "Нажмите «Запустить», чтобы проверить текущий расчет.";
}  // namespace

// With a run on pass 7, publishing pass 8 cancels the run and clears any result kept for pass 7.
void MonteCarloPanel::passPublished(int pass) {
  if (running() && runPass_ != pass) cancel();  // its figures would belong to the data gone
  if (result_ && resultPass_ != pass) clearResult(kStale);
}

void MonteCarloPanel::clearResult(const QString& why) {
  result_.reset();
  // Zero marks that no result is kept.
  resultPass_ = 0;
  progress_->setValue(0);
  histogram_->clear();
  summary_->setText(why);
}

void MonteCarloPanel::onProgress(const mc::Progress& p) {
  // Progress reports that arrive after the run has ended are ignored.
  if (!running()) return;
  progress_->setValue(static_cast<int>(p.fraction * kProgressSteps));
  summary_->setText(QString("Идет расчет… испытаний: %1").arg(p.trials));
}

void MonteCarloPanel::onFinished(const mc::Result& r, int pass) {
  // The worker has already posted this call as its last step, so the join waits at most for the
  // thread to exit.
  if (worker_.joinable()) worker_.join();
  start_->setEnabled(true);
  cancel_->setEnabled(false);
  const calc::PassResultPtr now = current_ ? current_() : nullptr;
  // A pass published during the run makes even a completed result stale, so it is dropped.
  if (!now || now->pass != pass) {
    clearResult(kStale);
    emit finished();
    return;
  }
  // A run that is not ok shows its error text and keeps no result.
  if (!r.ok) {
    progress_->setValue(0);
    summary_->setText(QString::fromStdString(r.error));
    emit finished();
    return;
  }
  progress_->setValue(kProgressSteps);
  result_ = r;
  resultPass_ = pass;
  showResult();
  emit finished();
}

// Captions and values are HTML-escaped because the label renders rich text; values are shown in
// bold.
void MonteCarloPanel::showResult() {
  const mc::Result& r = *result_;
  const mc::Summary sum = mc::summaryOf(r, sep_);
  QString s;
  for (const mc::SummaryRow& row : sum.rows)
    s += QString("%1: <b>%2</b><br>")
             .arg(QString::fromStdString(row.caption).toHtmlEscaped(), QString::fromStdString(row.value).toHtmlEscaped());
  // The last note names the distributions, which the panel states above its settings.
  for (std::size_t i = 0; i + 1 < sum.notes.size(); ++i)
    s += "<br>" + QString::fromStdString(sum.notes[i]).toHtmlEscaped();
  summary_->setText(s);
  // The histogram is redrawn from the same kept result as the summary.
  histogram_->show(r);
}

}  // namespace tarikon::gui
