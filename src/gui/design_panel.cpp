/*
 * Builds the "design" panel: a table of allowed errors and an error map, both worked out on a
 * background thread. start() copies the form into a private trial calculation and starts a worker.
 * The worker computes the maps, then the allowed errors, and drops each into a mutex-guarded slot
 * tagged with a generation number. Queued calls to takeHanded move the results to the GUI thread,
 * and showMaps and showAllowed drop any result from an older generation. The Apply buttons write
 * values through the apply callback and record the old texts, so undoApply can restore them one
 * click at a time.
 */
#include "gui/design_panel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTableWidget>
#include <QToolTip>
#include <QVBoxLayout>

#include "gui/charts/error_map_chart.h"
#include "text/number.h"

namespace tarikon::gui {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// kColumns is the count of the columns before it and sizes the table.
enum Column { kCaption, kCurrent, kAllowed, kMargin, kUnit, kApply, kColumns };

// The drop-down's first item: the strictest requirement switched on; the fixed targets after it,
// then a limit in percent.
constexpr int kDefaultItem = 0;

}  // namespace

ErrorMapView::ErrorMapView(char sep, QWidget* parent) : QWidget(parent), sep_(sep) {
  setObjectName("DesignMap");
  setMinimumSize(560, 300);
  setMouseTracking(true);
}

void ErrorMapView::setMaps(const design::ErrorMaps& m) {
  maps_ = m;
  update();
}

void ErrorMapView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paintErrorMaps(p, QRectF(rect()), maps_, sep_);
}

// A tooltip request shows the text of the map node under the cursor, or hides the tooltip outside
// every map. The event is consumed either way.
bool ErrorMapView::event(QEvent* e) {
  if (e->type() == QEvent::ToolTip) {
    auto* h = static_cast<QHelpEvent*>(e);
    const std::string t = errorMapHover(QRectF(rect()), maps_, h->pos(), sep_);
    if (t.empty()) QToolTip::hideText();
    else QToolTip::showText(h->globalPos(), q(t), this);
    return true;
  }
  return QWidget::event(e);
}

DesignPanel::DesignPanel(form::Form& form, char sep, QWidget* parent) : QWidget(parent), form_(form), sep_(sep) {
  setObjectName("DesignPanel");
  // The worker computes on this separate form, which is filled from the panel's form in start(),
  // so the form on screen is never recalculated off the GUI thread.
  trial_ = std::make_unique<calc::MainForm>(timer_, sep);

  target_ = new QComboBox;
  target_->setObjectName("DesignTarget");
  percent_ = new QLineEdit;
  percent_->setObjectName("DesignPercent");
  percent_->setFixedWidth(70);
  percent_->setText(q(text::formatNumber(1, sep)));
  percent_->hide();
  status_ = new QLabel;
  status_->setObjectName("DesignStatus");
  status_->setWordWrap(true);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel("Требование:"));
  top->addWidget(target_);
  top->addWidget(percent_);
  top->addWidget(status_, 1);

  table_ = new QTableWidget(0, kColumns);
  table_->setObjectName("DesignAllowed");
  table_->setHorizontalHeaderLabels({"Погрешность", "Текущее", "Допустимое", "Запас", "Ед.", ""});
  table_->verticalHeader()->hide();
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setWordWrap(true);
  table_->horizontalHeader()->setSectionResizeMode(kCaption, QHeaderView::Stretch);
  for (int c = kCurrent; c < kColumns; ++c) table_->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
  table_->setMinimumWidth(520);

  mapView_ = new ErrorMapView(sep, this);
  auto* split = new QSplitter(Qt::Horizontal);
  auto* left = new QWidget;
  auto* leftLayout = new QVBoxLayout(left);
  leftLayout->setContentsMargins(0, 0, 0, 0);
  auto* allowedTitle = new QLabel("<b>Допустимые погрешности</b>");
  leftLayout->addWidget(allowedTitle);
  leftLayout->addWidget(table_, 1);
  auto* right = new QWidget;
  auto* rightLayout = new QVBoxLayout(right);
  rightLayout->setContentsMargins(0, 0, 0, 0);
  rightLayout->addWidget(new QLabel("<b>Карта погрешности</b>"));
  rightLayout->addWidget(mapView_, 1);
  split->addWidget(left);
  split->addWidget(right);
  split->setStretchFactor(0, 1);
  split->setStretchFactor(1, 1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 4, 0, 0);
  layout->addLayout(top);
  layout->addWidget(split, 1);
  setMinimumHeight(440);

  // activated fires only on a user choice. The rebuilding of the list in passShown, which also
  // blocks signals, does not restart the work.
  connect(target_, &QComboBox::activated, this, [this] { targetChanged(); });
  connect(percent_, &QLineEdit::editingFinished, this, [this] { targetChanged(); });
  // Ctrl+Z inside the panel reaches undoApply through the window's "Правка" → "Отменить".
  // An edit of the point makes the running computation pointless.
  observer_ = form_.addObserver([this](const form::Control&, form::Change what) {
    // Only value changes cancel. The worker sees the flag through its stop function and ends
    // early, and its result is dropped as cancelled.
    if (what == form::Change::Value) cancel();
  });
  // With no pass yet, the drop-down gets the default switches and the waiting message is shown.
  passShown(nullptr);
}

// The observer is removed first so no callback reaches a panel being destroyed. The worker is
// joined because it uses this object.
DesignPanel::~DesignPanel() {
  form_.removeObserver(observer_);
  stopWorker();
}

void DesignPanel::cancel() { cancelFlag_ = true; }

void DesignPanel::stopWorker() {
  // The flag is set before joining so a running search stops early instead of being waited out.
  cancelFlag_ = true;
  if (worker_.joinable()) worker_.join();
}

void DesignPanel::targetChanged() {
  // The last item is "предел, %", and only then is the percent field needed.
  percent_->setVisible(target_->currentIndex() == target_->count() - 1);
  if (pass_) start();
}

void DesignPanel::passShown(const calc::PassResultPtr& r) {
  pass_ = r;
  // The drop-down in the words of the calculation kind and the class selected.
  const int keep = target_->currentIndex();
  target_->blockSignals(true);
  target_->clear();
  target_->addItem("самое строгое из включенных");
  // Before the first pass (at construction) the switches as a pass starts them.
  const calc::RequirementSwitches switches = r ? r->setup.switches : calc::RequirementSwitches{};
  for (const design::TargetChoice& c : design::targetChoices(switches, sep_)) target_->addItem(q(c.name));
  target_->addItem("предел, %");
  target_->setCurrentIndex(keep >= 0 && keep < target_->count() ? keep : kDefaultItem);
  target_->blockSignals(false);
  start();
}

void DesignPanel::start() {
  // Only one worker may use the trial form at a time. The generation step makes any result still
  // queued from an earlier run stale.
  stopWorker();
  ++generation_;
  const bool ready = pass_ && pass_->reportEnabled && !pass_->tested.empty();
  if (!ready) {
    allowed_ = {};
    maps_ = {};
    table_->setRowCount(0);
    mapView_->setMaps(maps_);
    status_->setText("Допустимые погрешности и карта появятся, когда расчет заполнит таблицу контрольных точек.");
    return;
  }
  // The target: the default is decided with the point's result on the worker.
  std::optional<design::Target> chosen;
  const int item = target_->currentIndex();
  const std::vector<design::TargetChoice> choices = design::targetChoices(pass_->setup.switches, sep_);
  // Item 0 leaves chosen empty, so the worker picks the default target from the point's result.
  // Item 2 maps to choices[1].
  if (item >= 1 && item <= static_cast<int>(choices.size())) chosen = choices[static_cast<std::size_t>(item - 1)].target;
  // A value of 0, a negative value, a value above 100, NaN or unparsable text is refused. Nothing
  // is recomputed then, and the previous table and map stay.
  if (item == target_->count() - 1) {
    const std::optional<double> v = text::parseDecimalAnySep(percent_->text().toStdString());
    if (!v || !(*v > 0) || *v > 100) {
      status_->setText("Предел в процентах — число больше 0 и не больше 100.");
      return;
    }
    chosen = design::Target{.kind = design::Target::Kind::Percent, .percent = *v};
  }
  // The snapshot is taken before the thread starts. Later edits reach the worker only as a cancel.
  trial_->form().copyStateFrom(form_);
  cancelFlag_ = false;
  status_->setText("Идет расчет…");
  const int generation = generation_;
  worker_ = std::thread([this, chosen, generation] {
    const std::function<bool()> stop = [this] { return cancelFlag_.load(); };
    trial_->recalc().TimerProvTimer();
    calc::PassResultPtr base = trial_->recalc().result();
    const design::Target t = chosen ? *chosen : design::defaultTarget(*base);
    design::ErrorMaps maps = design::errorMaps(trial_->form(), *base, t, 40, stop);
    base.reset();  // the search's passes refill the result in place
    {
      std::lock_guard lock(handedMutex_);
      // emplace replaces a result of the same kind not yet taken, so only the latest waits.
      handedMaps_.emplace(std::move(maps), generation);
    }
    // The queued call runs takeHanded on the GUI thread, and it is found by name, so it must stay
    // invokable. The map appears before the slower allowed-error search ends.
    QMetaObject::invokeMethod(this, "takeHanded", Qt::QueuedConnection);
    if (stop()) return;
    design::AllowedErrors a = design::allowedErrors(*trial_, t, {.cancel = stop});
    {
      std::lock_guard lock(handedMutex_);
      handedAllowed_.emplace(std::move(a), generation);
    }
    QMetaObject::invokeMethod(this, "takeHanded", Qt::QueuedConnection);
  });
}

void DesignPanel::takeHanded() {
  std::optional<std::pair<design::ErrorMaps, int>> maps;
  std::optional<std::pair<design::AllowedErrors, int>> allowed;
  {
    std::lock_guard lock(handedMutex_);
    // Both slots are emptied under the lock and shown after it is released. When one call takes
    // both results, the second queued call finds nothing.
    maps.swap(handedMaps_);
    allowed.swap(handedAllowed_);
  }
  if (maps) showMaps(std::move(maps->first), maps->second);
  if (allowed) showAllowed(std::move(allowed->first), allowed->second);
}

void DesignPanel::showMaps(design::ErrorMaps maps, int generation) {
  if (generation != generation_ || maps.cancelled) return;
  maps_ = std::move(maps);
  mapView_->setMaps(maps_);
}

void DesignPanel::showAllowed(design::AllowedErrors a, int generation) {
  // The final result of the current run means the worker is ending. Joining here leaves no
  // joinable thread for the next start.
  if (worker_.joinable() && generation == generation_) worker_.join();
  if (generation != generation_ || a.cancelled) return;
  allowed_ = std::move(a);
  if (!allowed_.computed) {
    table_->setRowCount(0);
    status_->setText(q("Не рассчитано: " + allowed_.failure + "."));
    emit computed();
    return;
  }
  status_->setText(q(allowed_.targetName + (allowed_.metNow ? ": выполняется" : ": не выполняется") +
                     ". Допустимое — наибольшее значение при остальных без изменений, в рабочей точке и во всех "
                     "проверяемых ячейках таблицы контрольных точек."));
  // With 3 inputs there are 4 rows: rows 0–2 are the inputs and row 3 is the common multiplier in
  // bold.
  const int rows = static_cast<int>(allowed_.inputs.size()) + 1;
  table_->setRowCount(rows);
  for (int row = 0; row < rows; ++row) {
    const design::AllowedInput& in =
        row + 1 < rows ? allowed_.inputs[static_cast<std::size_t>(row)] : allowed_.common;
    auto cell = [&](int col, const std::string& s, Qt::Alignment align = Qt::AlignRight | Qt::AlignVCenter) {
      auto* item = new QTableWidgetItem(q(s));
      item->setTextAlignment(align);
      // When a row lists other sources that exceed their allowance at the working point, they
      // appear in the tooltip of every cell of that row.
      if (!in.exceeding.empty()) {
        QString tip = "Остальные источники в рабочей точке:";
        for (const std::string& e : in.exceeding) tip += "\n" + q(e);
        item->setToolTip(tip);
      }
      table_->setItem(row, col, item);
      return item;
    };
    QTableWidgetItem* caption = cell(kCaption, in.input.caption, Qt::AlignLeft | Qt::AlignVCenter);
    if (row + 1 == rows) {
      QFont bold = caption->font();
      bold.setBold(true);
      caption->setFont(bold);
    }
    cell(kCurrent, design::currentText(in, sep_));
    QTableWidgetItem* allowed = cell(kAllowed, design::allowedText(in, sep_));
    // A value that cannot be applied is shown in dark red, and its button is disabled below.
    if (!design::applicable(in)) allowed->setForeground(QColor(160, 0, 0));
    cell(kMargin, design::marginText(in, sep_));
    cell(kUnit, in.input.unit, Qt::AlignLeft | Qt::AlignVCenter);
    auto* button = new QPushButton("Применить");
    button->setObjectName("DesignApply");
    button->setEnabled(design::applicable(in));
    button->setToolTip(row + 1 == rows ? "Умножить все погрешности средств измерений на допустимый множитель"
                                       : "Записать допустимое значение в поле");
    // Only the row number is captured. applyRow reads allowed_ as it stands at click time.
    connect(button, &QPushButton::clicked, this, [this, row] { applyRow(row); });
    table_->setCellWidget(row, kApply, button);
  }
  table_->resizeRowsToContents();
  emit computed();
}

void DesignPanel::applyRow(int row) {
  // Valid rows are 0 to inputs.size(); the last of them is the common row.
  if (!apply || row < 0 || row > static_cast<int>(allowed_.inputs.size())) return;
  std::vector<std::pair<std::string, std::string>> fields;
  auto put = [&](const std::string& name, double v) {
    // The field's current text is saved before the new value is written, which is what undoApply
    // restores.
    fields.emplace_back(name, form_.text(name));
    apply(name, text::formatNumber(v, form_.decimalSeparator()));
  };
  if (row < static_cast<int>(allowed_.inputs.size())) {
    const design::AllowedInput& in = allowed_.inputs[static_cast<std::size_t>(row)];
    if (!design::applicable(in)) return;
    const std::string name = in.input.name;  // `in` goes with the next pass
    put(name, in.allowed);
  } else {
    const design::AllowedInput& c = allowed_.common;
    if (!design::applicable(c)) return;
    // The inputs are copied for the same reason `name` is copied above.
    const std::vector<design::AllowedInput> inputs = allowed_.inputs;
    for (const design::AllowedInput& in : inputs)
      if (in.input.instrument && in.status != design::AllowedInput::Status::Formula && in.current > 0)
        put(in.input.name, in.current * c.allowed);
  }
  // One click makes one undo step. A click that wrote nothing adds none.
  if (!fields.empty()) applied_.push_back(std::move(fields));
}

void DesignPanel::undoApply() {
  if (applied_.empty() || !apply) return;
  const auto fields = std::move(applied_.back());
  applied_.pop_back();
  // Fields are restored in reverse order of writing.
  for (auto it = fields.rbegin(); it != fields.rend(); ++it) apply(it->first, it->second);
}

}  // namespace tarikon::gui
