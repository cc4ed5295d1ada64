/*
 * A panel that sweeps one numeric input of the shown point over a typed range and charts the
 * result. passShown rebuilds the list of inputs from form_ and, through inputChosen, proposes a
 * range around the field's current value. build copies the state of form_ into the panel's own
 * trial_ form, recalculates it, runs operation::sweep on it and keeps the result in shown_. draw
 * then turns shown_ into the status text and a fresh chart. Every sweep runs on trial_, which has
 * its own ManualTimer.
 */
#include "gui/sweep_panel.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QPainter>
#include <QPushButton>
#include <QScatterSeries>
#include <QSpinBox>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "gui/charts/sweep_chart.h"
#include "text/number.h"

namespace tarikon::gui {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

SweepPanel::SweepPanel(form::Form& form, char sep, QWidget* parent) : QWidget(parent), form_(form), sep_(sep) {
  setObjectName("SweepPanel");
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 4, 0, 0);
  auto* title = new QLabel("<b>Зависимость от величины</b>", this);
  lay->addWidget(title);
  auto* row = new QHBoxLayout;
  input_ = new QComboBox(this);
  input_->setObjectName("SweepInput");
  input_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  input_->setMinimumContentsLength(30);
  from_ = new QLineEdit(this);
  from_->setObjectName("SweepFrom");
  to_ = new QLineEdit(this);
  to_->setObjectName("SweepTo");
  count_ = new QSpinBox(this);
  count_->setObjectName("SweepCount");
  // At least two values are needed for a curve; the spin box caps the count at 1000.
  count_->setRange(2, 1000);
  count_->setValue(operation::kSweepDefaultCount);
  build_ = new QPushButton("Построить", this);
  build_->setObjectName("SweepBuild");
  row->addWidget(new QLabel("Величина:", this));
  row->addWidget(input_, 1);
  row->addWidget(new QLabel("от", this));
  row->addWidget(from_);
  row->addWidget(new QLabel("до", this));
  row->addWidget(to_);
  row->addWidget(new QLabel("значений:", this));
  row->addWidget(count_);
  row->addWidget(build_);
  lay->addLayout(row);
  status_ = new QLabel(this);
  status_->setObjectName("SweepStatus");
  status_->setWordWrap(true);
  lay->addWidget(status_);
  chart_ = new QChartView(this);
  chart_->setObjectName("SweepChart");
  chart_->setRenderHint(QPainter::Antialiasing);
  chart_->setMinimumHeight(260);  // the view's own empty chart until the first sweep
  lay->addWidget(chart_, 1);
  // timer_ is declared before trial_, so it is constructed before trial_ and destroyed after it.
  trial_ = std::make_unique<calc::MainForm>(timer_, sep);
  connect(input_, &QComboBox::currentIndexChanged, this, [this] { inputChosen(); });
  connect(build_, &QPushButton::clicked, this, [this] { build(); });
  // Enter in either range field builds, just like the button.
  for (QLineEdit* e : {from_, to_}) connect(e, &QLineEdit::returnPressed, this, [this] { build(); });
  // Called last, once the signals are connected, so the first list also fills the range fields.
  passShown();
}

void SweepPanel::passShown() {
  // The choice is read before the list is cleared so that the same input can be chosen again in
  // the rebuilt list.
  const QString chosen = input_->currentData().toString();
  inputs_ = operation::sweepableInputs(form_);
  // Without the blocker, clear, addItem and setCurrentIndex would emit currentIndexChanged and
  // inputChosen would overwrite a range the user had typed.
  const QSignalBlocker block(input_);
  input_->clear();
  for (const operation::SweepInput& in : inputs_)
    input_->addItem(qs(in.caption + (in.unit.empty() ? "" : ", " + in.unit)), qs(in.name));
  int at = input_->findData(chosen.isEmpty() ? QString("Tstr") : chosen);
  if (at < 0) at = 0;
  input_->setCurrentIndex(at);
  // The range is reset only for a first or a lost choice. If Tstr was chosen and is still listed,
  // the fields keep their text; if it vanished, index 0 is taken and its name differs, so a new
  // range is proposed.
  if (chosen.isEmpty() || input_->currentData().toString() != chosen) inputChosen();
}

void SweepPanel::inputChosen() {
  const std::string name = input_->currentData().toString().toStdString();
  // An empty list gives an empty name; a name the form lacks leaves the fields as they are.
  if (name.empty() || !form_.find(name)) return;
  // About the value in the field: ±50 % of it (−1 … 1 about 0).
  const double v = text::parseDecimal(form_.text(name), sep_).value_or(0);
  // For example, v = 10 gives half 5 and the range 5 … 15; v = −4 gives −6 … −2; an unreadable
  // field counts as 0 and gives −1 … 1.
  const double half = v == 0 ? 1 : std::fabs(v) / 2;
  from_->setText(qs(text::formatNumber(text::OkruglZnach(6, v - half), sep_)));
  to_->setText(qs(text::formatNumber(text::OkruglZnach(6, v + half), sep_)));
}

void SweepPanel::build() {
  operation::SweepRange r;
  r.name = input_->currentData().toString().toStdString();
  // The bounds are read with parseDecimalAnySep, not with the sep_-bound parser that wrote them.
  const std::optional<double> from = text::parseDecimalAnySep(from_->text().toStdString());
  const std::optional<double> to = text::parseDecimalAnySep(to_->text().toStdString());
  // On bad input, shown_ and the chart stay as they were.
  if (r.name.empty() || !from || !to) {
    status_->setText("Задайте величину и границы диапазона числами.");
    return;
  }
  r.from = *from;
  r.to = *to;
  r.count = count_->value();
  // trial_ is reloaded from the shown point on every build, so nothing from the previous sweep
  // carries over.
  trial_->form().copyStateFrom(form_);
  trial_->recalc().TimerProvTimer();
  shown_ = operation::sweep(*trial_, r);
  draw();
}

void SweepPanel::draw() {
  const operation::Sweep& s = shown_;
  if (!s.failure.empty()) {
    status_->setText(qs(s.failure));
  } else {
    long refused = 0;
    for (const operation::SweepPoint& p : s.points) refused += p.computed ? 0 : 1;
    // The status is empty when every value computed; otherwise it shows the count and the refusal
    // of the first failing point. find_if cannot reach end here, since refused > 0.
    status_->setText(refused == 0 ? QString()
                                  : QString("Расчет не выполнен при %1 из %2 значений: %3")
                                        .arg(refused)
                                        .arg(s.points.size())
                                        .arg(qs(std::find_if(s.points.begin(), s.points.end(), [](const auto& p) {
                                                  return !p.computed;
                                                })->refusal)));
  }
  QChart* chart = buildSweepChart(s, sep_);
  // setChart does not delete the chart it replaces, so the old one is deleted by hand, after the
  // view has let go of it.
  QChart* old = chart_->chart();
  chart_->setChart(chart);
  delete old;
}

}  // namespace tarikon::gui
