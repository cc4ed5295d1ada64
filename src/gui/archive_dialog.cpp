/*
 * Reads an archive CSV, lets the user map its columns, computes the error of every record on a
 * worker thread and shows the period's figures, a chart and the flagged records. openArchive reads
 * the header and fills the column boxes. start copies the main form's state into a private trial
 * form and launches the worker, which posts progress and finally an Outcome back to the GUI thread
 * as queued calls. onFinished joins the worker and either keeps the previous result, on cancel or
 * failure, or stores the new period, CSV text and flagged records and redraws. Each std::function
 * hook is checked before it is called.
 */
#include "gui/archive_dialog.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QMessageBox>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScatterSeries>
#include <QSplitter>
#include <QTreeWidget>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/charts/curve_chart.h"
#include "io/safe_file.h"
#include "operation/period_summary.h"

namespace tarikon::gui {

namespace {

// fromStdString reads the bytes as UTF-8.
QString q(const std::string& s) { return QString::fromStdString(s); }

// Captions of the boxes; index c refers to the same box here, in kMember and in kFound, so the
// three arrays must stay in the same order.
constexpr const char* kColumnCaptions[ArchiveDialog::kColumns] = {
    "Время", "Объем Vр, м³", "или расход Q, м³/ч", "Давление P", "Температура t, °C", "Vc вычислителя, м³",
    "Продолжительность, ч"};
// The mapping's member of each box.
constexpr std::string operation::ArchiveColumns::*kMember[ArchiveDialog::kColumns] = {
    &operation::ArchiveColumns::time, &operation::ArchiveColumns::V,  &operation::ArchiveColumns::Q,
    &operation::ArchiveColumns::p,    &operation::ArchiveColumns::t,  &operation::ArchiveColumns::Vc,
    &operation::ArchiveColumns::dur};
constexpr int operation::ArchiveLayout::*kFound[ArchiveDialog::kColumns] = {
    &operation::ArchiveLayout::time, &operation::ArchiveLayout::V,  &operation::ArchiveLayout::Q,
    &operation::ArchiveLayout::p,    &operation::ArchiveLayout::t,  &operation::ArchiveLayout::Vc,
    &operation::ArchiveLayout::dur};

// The chart draws at most this many points of a curve (a longer archive: the least and the
// largest error of each stretch of time) and of the flagged marks.
constexpr std::size_t kChartPoints = 4000;
// Resolution of the progress bar: done/of is scaled to 0…1000, e.g. 250 of 1000 records gives 250,
// and 1 of 3 gives 333.
constexpr int kProgressSteps = 1000;

// The device's clock as the chart's time axis shows it (the axis shows local time).
qint64 chartTime(std::int64_t seconds) {
  const QDateTime utc = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
  // Takes the instant's UTC date and time and reads them again as local time, so the axis prints
  // the device's clock unchanged: 10:00 UTC shows as 10:00 in any time zone.
  return QDateTime(utc.date(), utc.time()).toMSecsSinceEpoch();
}

}  // namespace

// What the worker hands over.
struct ArchiveDialog::Outcome {
  // One record for the chart: its time, its error (drawn as U for an uncertainty period), whether
  // it was computed and whether it was flagged.
  struct Point {
    std::int64_t seconds;
    double dVc;
    bool computed, flagged;
  };
  operation::Period period;
  std::vector<Point> points;
  // At most keepFlagged records, kept whole for the details shown on double click.
  std::vector<operation::PeriodRecord> flagged;
  std::string csv;
  // The pass number taken at start, stored as periodPass_ on success.
  int pass = 0;
};

ArchiveDialog::ArchiveDialog(form::Form& form, char sep, QWidget* parent)
    : QDialog(parent), form_(form), sep_(sep) {
  setObjectName("ArchiveDialog");
  setWindowTitle("Архив вычислителя");
  resize(1180, 780);
  // Default hooks; they can be replaced after construction.
  showMessage = [this](const QString& text) { QMessageBox::warning(this, "Тарикон", text); };
  chooseArchive = [this] {
    return QFileDialog::getOpenFileName(this, "Архив вычислителя", file_.isEmpty() ? QString() : QFileInfo(file_).path(),
                                        "Архивы CSV (*.csv *.txt);;Все файлы (*)");
  };
  chooseCsvFile = [this] {
    // Proposes "Период <archive name>.csv" beside the open archive, or a bare name when none is
    // open.
    const QString proposed = file_.isEmpty() ? QString("Период.csv") : QFileInfo(file_).path() + "/Период " + QFileInfo(file_).completeBaseName() + ".csv";
    return QFileDialog::getSaveFileName(this, "Экспорт CSV", proposed, "Файлы CSV (*.csv)");
  };

  auto* lay = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  open_ = new QPushButton("Открыть архив…", this);
  open_->setObjectName("ArchiveOpen");
  fileLabel_ = new QLabel("Архив не открыт.", this);
  fileLabel_->setObjectName("ArchiveFile");
  fileLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  top->addWidget(open_);
  top->addWidget(fileLabel_, 1);
  lay->addLayout(top);

  auto* map = new QGridLayout;
  for (int c = 0; c < kColumns; ++c) {
    columns_[c] = new QComboBox(this);
    columns_[c]->setObjectName(QString("ArchiveColumn%1").arg(c));
    columns_[c]->setMinimumContentsLength(14);
    columns_[c]->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    map->addWidget(new QLabel(kColumnCaptions[c], this), c / 4 * 2, c % 4);
    // Four boxes per row: box c sits at grid row c/4*2+1 under its caption at row c/4*2, in column
    // c%4; e.g. box 5 is at row 3, column 1.
    map->addWidget(columns_[c], c / 4 * 2 + 1, c % 4);
  }
  lay->addLayout(map);

  auto* runRow = new QHBoxLayout;
  run_ = new QPushButton("Рассчитать", this);
  run_->setObjectName("ArchiveRun");
  cancel_ = new QPushButton("Отмена", this);
  cancel_->setObjectName("ArchiveCancel");
  progress_ = new QProgressBar(this);
  progress_->setObjectName("ArchiveProgress");
  progress_->setRange(0, kProgressSteps);
  progress_->setValue(0);
  runRow->addWidget(run_);
  runRow->addWidget(cancel_);
  runRow->addWidget(progress_, 1);
  lay->addLayout(runRow);
  status_ = new QLabel(this);
  status_->setObjectName("ArchiveStatus");
  status_->setWordWrap(true);
  lay->addWidget(status_);

  auto* split = new QSplitter(Qt::Horizontal, this);
  figures_ = new QTreeWidget(split);
  figures_->setObjectName("PeriodFigures");
  figures_->setColumnCount(2);
  figures_->setHeaderLabels({"Величина", "Значение"});
  figures_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  chart_ = new QChartView(split);  // its own chart is kept and refilled
  chart_->setObjectName("PeriodChart");
  chart_->setRenderHint(QPainter::Antialiasing);
  chart_->setMinimumSize(420, 300);
  split->addWidget(figures_);
  split->addWidget(chart_);
  split->setStretchFactor(0, 2);
  split->setStretchFactor(1, 3);
  split->setSizes({610, 570});
  lay->addWidget(split, 3);

  lay->addWidget(new QLabel("Отмеченные записи (двойной щелчок — условия записи и причины):", this));
  flagged_ = new QTreeWidget(this);
  flagged_->setObjectName("PeriodFlagged");
  flagged_->setColumnCount(3);
  flagged_->setHeaderLabels({"Строка", "Время", "Причины"});
  flagged_->setRootIsDecorated(false);
  flagged_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  flagged_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  lay->addWidget(flagged_, 2);

  auto* bottom = new QHBoxLayout;
  export_ = new QPushButton("Экспорт CSV…", this);
  export_->setObjectName("ArchiveExport");
  auto* close = new QPushButton("Закрыть", this);
  bottom->addWidget(export_);
  bottom->addStretch(1);
  bottom->addWidget(close);
  lay->addLayout(bottom);

  connect(open_, &QPushButton::clicked, this, [this] {
    const QString f = chooseArchive ? chooseArchive() : QString();
    if (!f.isEmpty()) openArchive(f);
  });
  connect(run_, &QPushButton::clicked, this, [this] { start(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { cancel(); });
  connect(export_, &QPushButton::clicked, this, [this] {
    const QString f = chooseCsvFile ? chooseCsvFile() : QString();
    if (!f.isEmpty()) exportCsv(f);
  });
  connect(close, &QPushButton::clicked, this, &QDialog::close);
  connect(flagged_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
    // The item's top-level index is used as the index into the kept flagged records.
    if (showMessage) showMessage(flaggedDetails(flagged_->indexOfTopLevelItem(item)));
  });
  // The worker computes with this trial form and its own timer, not with form_.
  trial_ = std::make_unique<calc::MainForm>(timer_, sep);
  setRunning(false);
  run_->setEnabled(false);
}

ArchiveDialog::~ArchiveDialog() {
  // The worker captures this, so it is asked to stop and joined before the members go away.
  cancelFlag_ = true;
  if (worker_.joinable()) worker_.join();
}

bool ArchiveDialog::openArchive(const QString& file) {
  // Refused while a run is in progress.
  if (running()) return false;
  const std::filesystem::path path = file.toStdString();
  // The mapping remembered where it fits this header, else the usual names.
  operation::ArchiveLayout layout;
  // why is seeded non-empty, so the default reading below runs unless the remembered mapping both
  // parses and fits this header.
  std::string why = "нет";
  operation::ArchiveColumns remembered;
  const std::string text = rememberedColumns ? rememberedColumns() : std::string();
  if (!text.empty() && operation::parseArchiveColumns(text, remembered).empty())
    why = operation::readArchiveHeader(path, remembered, layout);
  // A remembered mapping that does not fit is dropped along with the layout it produced, and the
  // header is read again with the usual names.
  if (!why.empty()) {
    layout = {};
    why = operation::readArchiveHeader(path, {}, layout);
  }
  // Only a missing header refuses the file; a non-empty why with a header still opens it and asks
  // the user to pick the columns.
  if (layout.header.empty()) {
    if (showMessage) showMessage(q(why.empty() ? std::string("в архиве нет строки заголовка") : why));
    return false;
  }
  file_ = file;
  fileLabel_->setText(file);
  for (int c = 0; c < kColumns; ++c) {
    QComboBox* box = columns_[c];
    box->clear();
    // Entry 0 is the unused column; its data is the first character of kColumnNotUsed.
    box->addItem("—", QString::fromUtf8(operation::kColumnNotUsed.data(), 1));
    for (std::size_t i = 0; i < layout.header.size(); ++i)
      box->addItem(QString("%1: %2").arg(i + 1).arg(q(layout.header[i])), q(layout.columnKey(static_cast<int>(i))));
    // kFound holds the 0-based column found, so +1 skips the "—" entry; a found value of -1
    // selects "—".
    box->setCurrentIndex(layout.*kFound[c] + 1);
  }
  status_->setText(why.empty() ? QString("Столбцы предложены по заголовку архива; проверьте их и нажмите «Рассчитать».")
                               : q("Укажите столбцы: " + why));
  run_->setEnabled(true);
  return true;
}

operation::ArchiveColumns ArchiveDialog::mapping() const {
  operation::ArchiveColumns m;
  // Reads each box's item data into the mapping's member for that box.
  for (int c = 0; c < kColumns; ++c) m.*kMember[c] = columns_[c]->currentData().toString().toStdString();
  return m;
}

// Export needs a finished period and its CSV text, Run needs an open file, and the boxes are
// locked so the mapping cannot change during a run.
void ArchiveDialog::setRunning(bool on) {
  open_->setEnabled(!on);
  run_->setEnabled(!on && !file_.isEmpty());
  cancel_->setEnabled(on);
  export_->setEnabled(!on && period_.has_value() && !csv_.empty());
  for (QComboBox* box : columns_) box->setEnabled(!on);
}

void ArchiveDialog::start() {
  // Ignored while running or with no archive open.
  if (running() || file_.isEmpty()) return;
  const operation::ArchiveColumns columns = mapping();
  // The mapping is remembered before the run, so it is kept even if the run fails or is cancelled.
  if (rememberColumns) rememberColumns(operation::archiveColumnsText(columns));
  // The trial form takes the main form's current inputs on the GUI thread, before the worker
  // starts.
  trial_->form().copyStateFrom(form_);
  cancelFlag_ = false;
  runPass_ = currentPass ? currentPass() : 0;
  progress_->setValue(0);
  status_->setText("Идет чтение архива…");
  setRunning(true);
  const std::filesystem::path path = file_.toStdString();
  const char sep = sep_;
  // Values the worker needs are copied into the lambda rather than read from members later.
  const int pass = runPass_;
  worker_ = std::thread([this, path, columns, sep, pass] {
    auto o = std::make_shared<Outcome>();
    o->pass = pass;
    // Recalculates the working point on the trial form first; the period is computed only when
    // that result has reportEnabled set, else the outcome carries only a failure text.
    trial_->recalc().TimerProvTimer();
    if (!trial_->recalc().result()->reportEnabled) {
      o->period.failure = "расчет точки не выполнен: есть сообщения об ошибках ввода. Исправьте исходные данные.";
    } else {
      operation::PeriodCsv csv(sep);
      operation::PeriodOptions po;
      po.columns = columns;
      // Called from the worker thread, so the flag is an atomic.
      po.cancel = [this] { return cancelFlag_.load(); };
      po.progress = [this](long done, long of) {
        // Each progress report is posted to the GUI thread as a queued call to onProgress.
        QMetaObject::invokeMethod(this, [this, done, of] { onProgress(done, of); }, Qt::QueuedConnection);
      };
      // Every record goes to the CSV; only computed or flagged ones become chart points, and
      // flagged records are stored whole until keepFlagged of them are kept.
      po.onRecord = [&](const operation::PeriodRecord& r) {
        csv.add(r);
        const bool flagged = !r.reasons.empty();
        if (r.computed || flagged) o->points.push_back({r.seconds, r.dVc, r.computed, flagged});
        if (flagged && o->flagged.size() < po.keepFlagged) o->flagged.push_back(r);
      };
      o->period = operation::periodError(*trial_, path, po);
      o->csv = csv.text();
    }
    // The outcome is shared, so the queued call can carry it to the GUI thread after this lambda
    // has returned.
    QMetaObject::invokeMethod(this, [this, o] { onFinished(o); }, Qt::QueuedConnection);
  });
}

void ArchiveDialog::cancel() { cancelFlag_ = true; }

void ArchiveDialog::onProgress(long done, long of) {
  // Progress arriving after the run ended, or with no total, is ignored.
  if (!running() || of <= 0) return;
  progress_->setValue(static_cast<int>(static_cast<double>(done) / static_cast<double>(of) * kProgressSteps));
  status_->setText(QString("Идет расчет записей: %1 из %2").arg(done).arg(of));
}

void ArchiveDialog::onFinished(const std::shared_ptr<Outcome>& o) {
  // The worker posts this call as its last step, so the join waits at most for its lambda to
  // return.
  if (worker_.joinable()) worker_.join();
  // On cancel or failure the previous period, CSV text and flagged records stay, so Export still
  // offers the earlier result.
  if (o->period.cancelled) {
    progress_->setValue(0);
    status_->setText("Расчет отменен; показан прежний результат, если он был.");
  } else if (!o->period.failure.empty()) {
    progress_->setValue(0);
    std::string text = o->period.failure;
    for (const std::string& m : o->period.problems) text += "\n" + m;
    // When more problems were counted than carried, the surplus is stated: 5 carried of 12 counted
    // adds "… и еще 7".
    if (o->period.problemCount > static_cast<long>(o->period.problems.size()))
      text += "\n… и еще " + std::to_string(o->period.problemCount - static_cast<long>(o->period.problems.size()));
    status_->setText(q(text));
  } else {
    progress_->setValue(kProgressSteps);
    period_ = o->period;
    periodPass_ = o->pass;
    pressureUnit_ = o->period.pressureUnit;
    csv_ = o->csv;
    flaggedRecords_ = o->flagged;
    std::string notes;
    for (const std::string& n : o->period.notes) notes += (notes.empty() ? "" : "\n") + n;
    // With no record computed, a leading sentence precedes the notes; otherwise the notes alone
    // are the status.
    status_->setText(o->period.computed > 0 ? q(notes) : q("Ни одна запись не рассчитана." + (notes.empty() ? "" : "\n" + notes)));
    showPeriod(*o);
  }
  setRunning(false);
  emit finished();
}

void ArchiveDialog::showPeriod(const Outcome& o) {
  const operation::Period& p = o.period;
  figures_->clear();
  // Adds the lines under a bold title row, or at top level when the title is empty.
  auto group = [&](const QString& title, const std::vector<operation::PeriodLine>& lines) {
    QTreeWidgetItem* parent = nullptr;
    if (!title.isEmpty()) {
      parent = new QTreeWidgetItem(figures_, {title});
      QFont bold = parent->font(0);
      bold.setBold(true);
      parent->setFont(0, bold);
    }
    for (const operation::PeriodLine& l : lines) {
      const QStringList texts = {q(l.caption), q(l.value)};
      auto* item = parent ? new QTreeWidgetItem(parent, texts) : new QTreeWidgetItem(figures_, texts);
      item->setToolTip(1, texts[1]);
    }
  };
  group({}, operation::periodSummary(p, sep_));
  // The levels group appears only when the period has level shares.
  if (!p.levels.empty()) group("Доля объема по уровням точности", operation::periodLevels(p, sep_));
  group("Составляющие за период", operation::periodTerms(p, sep_));
  figures_->expandAll();

  flagged_->clear();
  for (const operation::PeriodRecord& r : o.flagged) {
    std::string reasons;
    for (const std::string& s : r.reasons) reasons += (reasons.empty() ? "" : "; ") + s;
    auto* item = new QTreeWidgetItem(flagged_, {QString::number(r.row), q(r.time), q(reasons)});
    item->setToolTip(2, q(reasons));
  }
  // When more records were flagged than kept, a closing row gives the total and points to the CSV
  // export.
  if (p.flaggedCount > static_cast<long>(o.flagged.size()))
    new QTreeWidgetItem(flagged_, {"…", QString("всего отмечено: %1").arg(p.flaggedCount), "полный список — в экспорте CSV"});
  drawChart(o);
}

void ArchiveDialog::drawChart(const Outcome& o) {
  QChart* chart = chart_->chart();
  chart->removeAllSeries();
  // The chart is reused: its series are removed, and its axes are removed and deleted here.
  for (QAbstractAxis* a : chart->axes()) {
    chart->removeAxis(a);
    delete a;
  }
  writeNumbersWith(*chart, sep_);
  chart->legend()->setAlignment(Qt::AlignBottom);
  chart->setTitle(o.period.uncertainty ? "U записей, %" : "δVc записей, %");
  auto* curve = new QLineSeries;
  curve->setName(o.period.uncertainty ? "U записи" : "δVc записи");
  auto* marked = new QScatterSeries;
  marked->setName("отмеченные");
  marked->setColor(QColor(200, 40, 40));
  marked->setMarkerSize(7);
  auto* refused = new QScatterSeries;
  refused->setName("не рассчитаны");
  refused->setColor(QColor(120, 120, 120));
  refused->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
  refused->setMarkerSize(7);

  std::vector<const Outcome::Point*> computed, flaggedPoints;
  for (const Outcome::Point& pt : o.points) {
    if (pt.computed) computed.push_back(&pt);
    if (pt.flagged) flaggedPoints.push_back(&pt);
  }
  double lo = 0, hi = 0;
  bool any = false;
  auto extend = [&](double v) {
    lo = any ? std::min(lo, v) : v;
    hi = any ? std::max(hi, v) : v;
    any = true;
  };
  // A long archive: each stretch of time by its least and its largest error, in their order.
  const std::size_t stretch = computed.size() <= kChartPoints ? 1 : (2 * computed.size() + kChartPoints - 1) / kChartPoints;
  for (std::size_t i = 0; i < computed.size(); i += stretch) {
    const std::size_t end = std::min(computed.size(), i + stretch);
    const auto [least, most] = std::minmax_element(computed.begin() + static_cast<std::ptrdiff_t>(i),
                                                   computed.begin() + static_cast<std::ptrdiff_t>(end),
                                                   [](const auto* a, const auto* b) { return a->dVc < b->dVc; });
    // The two extremes are appended in time order so the line never runs backwards; a stretch of
    // one record appends it once.
    const auto* first = (*least)->seconds <= (*most)->seconds ? *least : *most;
    const auto* second = first == *least ? *most : *least;
    curve->append(static_cast<double>(chartTime(first->seconds)), first->dVc);
    if (second != first) curve->append(static_cast<double>(chartTime(second->seconds)), second->dVc);
    extend(first->dVc);
    extend(second->dVc);
  }
  // Flagged marks are thinned to every n-th: 9000 flagged gives every 3rd, 3000 marks.
  const std::size_t every = flaggedPoints.size() <= kChartPoints ? 1 : (flaggedPoints.size() + kChartPoints - 1) / kChartPoints;
  for (std::size_t i = 0; i < flaggedPoints.size(); i += every) {
    const Outcome::Point& pt = *flaggedPoints[i];
    if (pt.computed) marked->append(static_cast<double>(chartTime(pt.seconds)), pt.dVc);
    else refused->append(static_cast<double>(chartTime(pt.seconds)), 0);
  }
  std::int64_t first = 0, last = 0;
  // The time range runs from the first to the last point in archive order; with no points both
  // stay 0.
  if (!o.points.empty()) first = o.points.front().seconds, last = o.points.back().seconds;
  auto* x = new QDateTimeAxis;
  x->setFormat("dd.MM hh:mm");
  x->setTitleText("Время записи");
  x->setTickCount(5);
  auto* y = new QValueAxis;
  y->setTitleText(o.period.uncertainty ? "U, %" : "δVc, %");
  y->setLabelFormat("%.3g");
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);
  for (QXYSeries* s : std::initializer_list<QXYSeries*>{curve, marked, refused}) {
    // Empty mark series are dropped so the legend shows no empty entries; the curve is always
    // added, even when empty.
    if (s->count() == 0 && s != curve) {
      delete s;
      continue;
    }
    chart->addSeries(s);
    s->attachAxis(x);
    s->attachAxis(y);
  }
  x->setRange(QDateTime::fromMSecsSinceEpoch(chartTime(first)),
              QDateTime::fromMSecsSinceEpoch(chartTime(last > first ? last : first + 3600)));
  // The range starts at 0, or at the least error if that is negative, and ends 15% above the
  // largest; e.g. a largest error of 0.8 ends it at 0.92, and with no positive error it ends at 1.
  y->setRange(std::min(0.0, lo), any && hi > 0 ? hi * 1.15 : 1);
  y->applyNiceNumbers();
}

QString ArchiveDialog::flaggedDetails(int index) const {
  // An index past the kept records, such as that of the closing "…" row, gives an empty text.
  if (index < 0 || index >= static_cast<int>(flaggedRecords_.size())) return {};
  return q(operation::recordConditions(flaggedRecords_[static_cast<std::size_t>(index)], pressureUnit_, sep_));
}

bool ArchiveDialog::exportCsv(const QString& file) {
  // Nothing is written until a run has produced CSV text; returns false without a message.
  if (csv_.empty()) return false;
  const io::SaveOutcome saved = io::writeFileAtomic(file.toStdString(), csv_);
  // A code of 0 is success; otherwise the reason goes to showMessage when it is set.
  if (saved.code() == 0) return true;
  if (showMessage) showMessage(q(io::notWrittenMessage(file.toStdString(), saved.reason, true)));
  return false;
}

}  // namespace tarikon::gui
