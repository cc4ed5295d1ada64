#include "gui/batch_dialog.h"
#include "gui/file_choice.h"
#include "gui/table_copy.h"

#include <QApplication>
#include <algorithm>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressDialog>
#include <QShortcut>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdlib>
#include <string_view>

#include "batch/output.h"
#include "calc/compressibility.h"
#include "calc/main_form.h"
#include "gui/charts/curve_chart.h"
#include "gui/report/report_pdf.h"
#include "io/du_file.h"
#include "io/settings.h"
#include "report/allowed_page.h"
#include "window/file_names.h"

namespace tarikon::gui {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

constexpr int kFileRole = Qt::UserRole;      // column 0: the file as the batch names it
constexpr int kSortRole = Qt::UserRole + 1;  // the number a figure column sorts by
constexpr int kIndexRole = Qt::UserRole + 2; // column 0: the row's index among the files
// How often the rows finished by the workers are put into the table.
constexpr int kTakeRowsMs = 100;

// Figures sort by value, blanks after them; texts by their characters.
class SortItem : public QTableWidgetItem {
 public:
  using QTableWidgetItem::QTableWidgetItem;
  bool operator<(const QTableWidgetItem& other) const override {
    const QVariant a = data(kSortRole), b = other.data(kSortRole);
    if (a.isValid() && b.isValid()) return a.toDouble() < b.toDouble();
    if (a.isValid() != b.isValid()) return a.isValid();
    return text().compare(other.text()) < 0;
  }
};

// A long heading on lines of at most 13 characters (a longer word on a line of its own), broken
// at blanks but never after "№", so that its column need not be as wide as the heading.
QString headingLines(const QString& heading) {
  constexpr qsizetype kLine = 13;  // characters
  QString out, line;
  for (const QString& word : heading.split(' ')) {
    if (line.isEmpty() || line.endsWith(QString::fromUtf8("№")) || line.size() + 1 + word.size() <= kLine) {
      line += (line.isEmpty() ? "" : " ") + word;
      continue;
    }
    out += line + '\n';
    line = word;
  }
  return out + line;
}

// The dialog shows the figures, the verdicts and the messages right after the file and the
// pipeline, and how the point is computed (the methods, the kind of calculation) after them: the
// columns kept in sight are those up to the file's problem.
constexpr int kFirstMethodColumn = 2, kModeColumn = 4, kMessagesColumn = 11, kProblemColumn = 12;
static_assert(std::string_view(batch::kHeadings[kFirstMethodColumn]) == "Метод пересчета");
static_assert(std::string_view(batch::kHeadings[kModeColumn]) == "Вид расчета");
static_assert(std::string_view(batch::kHeadings[kMessagesColumn]) == "Сообщения");
static_assert(kProblemColumn == batch::kColumns - 1);
// The messages and the file's problem are at most this wide, their texts wrapped (px).
constexpr int kLongTextWidth = 180;

// Rows that miss something are yellow like the control-point cells that miss a requirement;
// files that could not be read are pink.
const QColor kFailing(255, 255, 0);
const QColor kUnread(255, 190, 190);

}  // namespace

BatchDialog::BatchDialog(char sep, QWidget* parent) : QDialog(parent), sep_(sep) {
  setObjectName("BatchDialog");
  setWindowTitle("Проверка папки");
  resize(1300, 560);
  showMessage = [this](const QString& text) { QMessageBox::warning(this, "Тарикон", text); };
  chooseCsvFile = [this] {
    return chooseSaveFile(this, "Экспорт CSV", proposedCsvFile(), "Файлы CSV (*.csv)");
  };

  auto* lay = new QVBoxLayout(this);
  folder_ = new QLabel(this);
  folder_->setObjectName("BatchFolder");
  lay->addWidget(folder_);

  auto* bar = new QHBoxLayout;
  bar->addWidget(new QLabel("Показать:", this));
  filter_ = new QComboBox(this);
  filter_->setObjectName("BatchFilter");
  for (const batch::FilterChoice& c : batch::filterChoices()) filter_->addItem(q(c.caption), q(c.key));
  bar->addWidget(filter_);
  search_ = new QLineEdit(this);
  search_->setObjectName("BatchSearch");
  search_->setPlaceholderText("Поиск по файлу или трубопроводу");
  search_->setClearButtonEnabled(true);
  bar->addWidget(search_, 1);
  shown_ = new QLabel(this);
  shown_->setObjectName("BatchShown");
  bar->addWidget(shown_);
  next_ = new QPushButton("Следующая точка с замечаниями", this);
  next_->setObjectName("BatchNext");
  next_->setToolTip("F3: открыть в окне программы следующую точку с блокирующими сообщениями,\n"
                    "несоблюдением требований или непрочитанным файлом");
  bar->addWidget(next_);
  reports_ = new QPushButton("Отчеты по выбранным…", this);
  reports_->setObjectName("BatchReports");
  reports_->setEnabled(false);
  bar->addWidget(reports_);
  lay->addLayout(bar);
  connect(filter_, &QComboBox::currentIndexChanged, this, [this] {
    applyFilter();
    if (onFilterChanged) onFilterChanged(filterKey(), searchText().toStdString());
  });
  connect(search_, &QLineEdit::textChanged, this, [this] {
    applyFilter();
    if (onFilterChanged) onFilterChanged(filterKey(), searchText().toStdString());
  });
  connect(next_, &QPushButton::clicked, this, [this] { nextWithRemarks(); });
  auto* f3 = new QShortcut(QKeySequence(Qt::Key_F3), this);
  connect(f3, &QShortcut::activated, this, [this] { nextWithRemarks(); });
  connect(reports_, &QPushButton::clicked, this, [this] { reportsForSelected(); });
  chooseReportFolder = [this] {
    return chooseFolder(this, "Папка для отчетов", q(root_.string()));
  };

  table_ = new QTableWidget(0, batch::kColumns, this);
  table_->setObjectName("BatchTable");
  QStringList headings;
  for (const char* h : batch::kHeadings) headings << headingLines(QString::fromUtf8(h));
  table_->setHorizontalHeaderLabels(headings);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  copyCellsOnCtrlC(*table_);
  // While a check runs the table does not sort itself (each row would sort all of them again): a
  // click on a heading sorts once, and the end of the check sorts by the heading chosen.
  table_->horizontalHeader()->setSortIndicatorShown(true);
  table_->horizontalHeader()->setSectionsClickable(true);
  table_->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
  connect(table_->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this, [this](int column, Qt::SortOrder order) {
    if (!table_->isSortingEnabled()) table_->sortItems(column, order);
  });
  table_->verticalHeader()->hide();
  // A name narrower than its column wraps on more lines; a word wider than it keeps its ends.
  table_->setWordWrap(true);
  table_->setTextElideMode(Qt::ElideMiddle);
  for (int c = kFirstMethodColumn; c <= kModeColumn; ++c)
    table_->horizontalHeader()->moveSection(table_->horizontalHeader()->visualIndex(c), batch::kColumns - 1);
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->resizeColumnsToContents();  // (no rows yet: each column as wide as its heading)
  lay->addWidget(table_, 1);
  connect(table_, &QTableWidget::itemSelectionChanged, this,
          [this] { reports_->setEnabled(!running_ && !selectedFiles().empty()); });
  connect(table_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
    if (const QTableWidgetItem* it = table_->item(row, 0)) emit openRequested(it->data(kFileRole).toString());
  });

  takeTimer_ = new QTimer(this);
  takeTimer_->setInterval(kTakeRowsMs);
  connect(takeTimer_, &QTimer::timeout, this, &BatchDialog::takeRows);

  auto* bottom = new QHBoxLayout;
  progress_ = new QProgressBar(this);
  progress_->setObjectName("BatchProgress");
  bottom->addWidget(progress_, 1);
  status_ = new QLabel(this);
  status_->setObjectName("BatchStatus");
  bottom->addWidget(status_);
  cancel_ = new QPushButton("Отмена", this);
  cancel_->setObjectName("BatchCancel");
  connect(cancel_, &QPushButton::clicked, this, &BatchDialog::cancel);
  bottom->addWidget(cancel_);
  export_ = new QPushButton("Экспорт CSV…", this);
  export_->setObjectName("BatchExport");
  export_->setEnabled(false);
  connect(export_, &QPushButton::clicked, this, [this] {
    const QString file = chooseCsvFile ? chooseCsvFile() : QString();
    if (!file.isEmpty()) exportCsv(file);
  });
  bottom->addWidget(export_);
  auto* close = new QPushButton("Закрыть", this);
  close->setObjectName("BatchClose");
  connect(close, &QPushButton::clicked, this, &QDialog::close);
  bottom->addWidget(close);
  lay->addLayout(bottom);
}

BatchDialog::~BatchDialog() { stopWorker(); }

void BatchDialog::stopWorker() {
  stop_ = true;
  if (worker_.joinable()) worker_.join();
  stop_ = false;
  takeTimer_->stop();
  std::lock_guard lock(pendingMutex_);
  pending_.clear();
  doneCount_ = 0;
}

void BatchDialog::start(const std::filesystem::path& folder) {
  stopWorker();
  const int generation = ++generation_;
  table_->setSortingEnabled(false);
  table_->horizontalHeader()->setSortIndicatorShown(true);  // (turning sorting off hides it)
  table_->setRowCount(0);
  table_->resizeColumnsToContents();
  root_ = folder;
  folder_->setText("Папка: " + q(folder.string()));
  files_.clear();
  rows_.clear();
  partial_.clear();
  progress_->setRange(0, 0);  // busy until the files are found
  export_->setEnabled(false);
  reports_->setEnabled(false);
  running_ = true;
  cancel_->setEnabled(true);
  status_->setText("Поиск файлов .dU…");
  // The worker finds the files (a large or slow folder must not stop the window), tells this
  // thread the list, then reports each row; the calls arrive here in that order.
  worker_ = std::jthread([this, folder, sep = sep_, generation] {
    const std::vector<batch::FoundFile> files = batch::findPointFiles({folder}, &stop_);
    QMetaObject::invokeMethod(
        this, [this, generation, files] {
          if (generation == generation_) listed(files);
        },
        Qt::QueuedConnection);
    if (!files.empty() && !stop_.load()) {
      batch::Hooks hooks;
      hooks.cancel = &stop_;
      // The rows wait for the window's timer: one call per row would keep the window busy.
      hooks.onRow = [this](std::size_t index, const batch::PointRow& row, std::size_t done) {
        std::lock_guard lock(pendingMutex_);
        pending_.emplace_back(index, row);
        doneCount_ = done;
      };
      batch::checkPoints(files, {.sep = sep}, hooks);
    }
    const bool cancelled = stop_.load();
    QMetaObject::invokeMethod(
        this, [this, generation, cancelled] {
          if (generation == generation_) done(cancelled);
        },
        Qt::QueuedConnection);
  });
}

void BatchDialog::listed(const std::vector<batch::FoundFile>& files) {
  files_ = files;
  rows_.assign(files_.size(), std::nullopt);
  progress_->setRange(0, static_cast<int>(std::max<std::size_t>(files_.size(), 1)));
  progress_->setValue(0);
  status_->setText(QString("0 из %1").arg(files_.size()));
  takeTimer_->start();
}

void BatchDialog::cancel() {
  if (running_) stop_ = true;
}

void BatchDialog::takeRows() {
  std::vector<std::pair<std::size_t, batch::PointRow>> got;
  std::size_t doneCount = 0;
  {
    std::lock_guard lock(pendingMutex_);
    got.swap(pending_);
    doneCount = doneCount_;
  }
  if (got.empty()) return;
  table_->setUpdatesEnabled(false);
  table_->setRowCount(table_->rowCount() + static_cast<int>(got.size()));
  const int first = table_->rowCount() - static_cast<int>(got.size());
  int r = first;
  for (const auto& [index, row] : got) {
    rows_[index] = row;
    addRow(static_cast<std::size_t>(r++), index, row);
  }
  fitColumns(first);  // the names readable while the check runs
  applyFilter();
  table_->setUpdatesEnabled(true);
  progress_->setValue(static_cast<int>(doneCount));
  status_->setText(QString("%1 из %2").arg(doneCount).arg(files_.size()));
}

void BatchDialog::addRow(std::size_t at, std::size_t index, const batch::PointRow& row) {
  const std::vector<std::string> cells = batch::rowCells(row, sep_);
  const QColor mark = row.unreadable() ? kUnread : kFailing;
  const int r = static_cast<int>(at);
  for (int c = 0; c < batch::kColumns; ++c) {
    auto* item = new SortItem(q(cells[static_cast<std::size_t>(c)]));
    if (row.failing()) item->setBackground(mark);
    table_->setItem(r, c, item);
  }
  // The path below the chosen folder is enough to find the file; the full one opens it.
  QTableWidgetItem* file = table_->item(r, 0);
  file->setData(kFileRole, q(row.file));
  file->setData(kIndexRole, static_cast<qulonglong>(index));
  const std::filesystem::path below = std::filesystem::path(row.file).lexically_relative(root_);
  file->setText(q(below.empty() || *below.begin() == ".." ? row.file : below.string()));
  // The file and the pipeline may be narrower than their texts: the whole text on hovering.
  file->setToolTip(q(row.file));
  table_->item(r, 1)->setToolTip(table_->item(r, 1)->text());
  auto figure = [&](int col, const std::optional<double>& v) {
    if (!v) return;
    table_->item(r, col)->setText(q(text::formatRounded(*v, 3, sep_)));
    table_->item(r, col)->setData(kSortRole, *v);
  };
  figure(5, row.dqc);
  figure(6, row.dVc);
  if (row.problem) table_->item(r, batch::kColumns - 1)->setToolTip(q(*row.problem));
}

void BatchDialog::done(bool cancelled) {
  if (worker_.joinable()) worker_.join();
  takeTimer_->stop();
  takeRows();
  // Sorted once, by the heading chosen (the file's path unless another was clicked).
  table_->setSortingEnabled(true);
  running_ = false;
  cancel_->setEnabled(false);
  if (progress_->maximum() == 0) progress_->setRange(0, 1);  // stopped while still searching
  if (files_.empty() && !cancelled) {
    status_->setText("Файлы .dU не найдены");
    emit finished();
    return;
  }
  const std::vector<batch::PointRow> got = rows();
  std::size_t failing = 0, unread = 0;
  for (const auto& r : got) {
    if (r.unreadable()) ++unread;
    else if (r.failing()) ++failing;
  }
  QString text = QString("Файлов: %1; без замечаний: %2; с замечаниями: %3; не прочитано: %4")
                     .arg(got.size())
                     .arg(got.size() - failing - unread)
                     .arg(failing)
                     .arg(unread);
  partial_.clear();
  if (cancelled) {
    partial_ = QString("Проверка остановлена: проверено %1 из %2 файлов").arg(got.size()).arg(files_.size());
    text = QString("Остановлено: проверено %1 из %2. ").arg(got.size()).arg(files_.size()) + text;
  }
  status_->setText(text);
  fitColumns();
  export_->setEnabled(!got.empty());
  reports_->setEnabled(!selectedFiles().empty());
  applyFilter();
  emit finished();
}

void BatchDialog::fitColumns(int firstNewRow) {
  QHeaderView* h = table_->horizontalHeader();
  const int fileWas = h->sectionSize(0), nameWas = h->sectionSize(1);
  table_->resizeColumnsToContents();
  for (int c : {kMessagesColumn, kProblemColumn})
    h->resizeSection(c, std::max(std::min(h->sectionSize(c), kLongTextWidth), h->sectionSizeHint(c)));
  // The columns up to the file's problem in sight: the file and the pipeline give up what they
  // need, each keeping at least its heading's width.
  int others = 0;
  for (int v = 2; v <= h->visualIndex(kProblemColumn); ++v) others += h->sectionSize(h->logicalIndex(v));
  const int room = table_->viewport()->width() - others;
  int file = h->sectionSize(0), name = h->sectionSize(1);
  if (file + name > room) {
    // The file tells which point a row is: it gets the larger share.
    const int fileShare = room * 3 / 5;
    if (name <= room - fileShare) file = room - name;
    else if (file <= fileShare) name = room - file;
    else name = room - (file = fileShare);
    h->resizeSection(0, std::max(file, h->sectionSizeHint(0)));
    h->resizeSection(1, std::max(name, h->sectionSizeHint(1)));
  }
  // The rows as high as their wrapped texts: all of them when a width changed.
  if (h->sectionSize(0) != fileWas || h->sectionSize(1) != nameWas) firstNewRow = 0;
  for (int row = firstNewRow; row < table_->rowCount(); ++row) table_->resizeRowToContents(row);
}

std::vector<batch::PointRow> BatchDialog::rows() const {
  std::vector<batch::PointRow> out;
  for (const auto& r : rows_)
    if (r) out.push_back(*r);
  return out;
}

QString BatchDialog::proposedCsvFile() const {
  // The folder's name, beside the folder.
  const std::filesystem::path folder = root_.filename().empty() ? root_.parent_path() : root_;
  return q((folder.parent_path() / (folder.filename().string() + ".csv")).string());
}

bool BatchDialog::exportCsv(const QString& file) {
  const io::SaveOutcome saved = io::writeFileAtomic(file.toStdString(), batch::toCsv(rows(), sep_, partial_.toStdString()));
  if (saved.code() == 0) return true;
  if (showMessage) showMessage(q(io::notWrittenMessage(file.toStdString(), saved.reason, true)));
  return false;
}

void BatchDialog::setFilter(const std::string& key, const QString& search) {
  const int i = filter_->findData(q(key));
  filter_->setCurrentIndex(i >= 0 ? i : 0);
  search_->setText(search);
  applyFilter();
}

std::string BatchDialog::filterKey() const { return filter_->currentData().toString().toStdString(); }

QString BatchDialog::searchText() const { return search_->text(); }

void BatchDialog::applyFilter() {
  const batch::Filter filter = batch::Filter::parse(filterKey()).value_or(batch::Filter());
  const std::string search = search_->text().trimmed().toStdString();
  int shown = 0;
  for (int r = 0; r < table_->rowCount(); ++r) {
    const QTableWidgetItem* it = table_->item(r, 0);
    if (!it) continue;
    const std::size_t index = it->data(kIndexRole).toULongLong();
    const bool show = index < rows_.size() && rows_[index] && filter.matches(*rows_[index]) &&
                      batch::matchesSearch(*rows_[index], search);
    table_->setRowHidden(r, !show);
    shown += show ? 1 : 0;
  }
  shown_->setText(QString("показано %1 из %2").arg(shown).arg(table_->rowCount()));
}

int BatchDialog::shownRows() const {
  int n = 0;
  for (int r = 0; r < table_->rowCount(); ++r) n += table_->isRowHidden(r) ? 0 : 1;
  return n;
}

bool BatchDialog::nextWithRemarks() {
  const int count = table_->rowCount();
  const int from = table_->currentRow();
  for (int step = 1; step <= count; ++step) {
    const int r = (from + step + count) % count;
    if (table_->isRowHidden(r)) continue;
    const QTableWidgetItem* it = table_->item(r, 0);
    const std::size_t index = it ? it->data(kIndexRole).toULongLong() : rows_.size();
    if (index >= rows_.size() || !rows_[index] || !rows_[index]->failing()) continue;
    table_->setCurrentCell(r, 0);
    table_->selectRow(r);
    table_->scrollToItem(table_->item(r, 0));
    emit openRequested(it->data(kFileRole).toString());
    // Back to the list, to go on with F3.
    raise();
    activateWindow();
    return true;
  }
  if (showMessage) showMessage("Среди показанных точек нет точек с замечаниями.");
  return false;
}

std::vector<std::string> BatchDialog::selectedFiles() const {
  std::vector<std::string> out;
  for (int r = 0; r < table_->rowCount(); ++r) {
    if (table_->isRowHidden(r)) continue;
    const QTableWidgetItem* it = table_->item(r, 0);
    if (it && it->isSelected()) out.push_back(it->data(kFileRole).toString().toStdString());
  }
  return out;
}

void BatchDialog::reportsForSelected() {
  const std::vector<std::string> files = selectedFiles();
  if (files.empty()) {
    if (showMessage) showMessage("Выберите строки точек, для которых нужны отчеты.");
    return;
  }
  const QString folder = chooseReportFolder ? chooseReportFolder() : QString();
  if (!folder.isEmpty()) reportsInto(files, folder);
}

int BatchDialog::reportsInto(const std::vector<std::string>& files, const QString& folder) {
  const std::filesystem::path dir = folder.toStdString();
  // The folder first: when it cannot be written nothing is computed and no number is used.
  if (const std::string p = io::outputFolderProblem(dir); !p.empty()) {
    if (showMessage) showMessage("В папку " + folder + " нельзя записать отчеты: " + q(p));
    return 0;
  }
  const std::optional<report::Templates> t = templates ? templates() : std::nullopt;
  if (!t) {
    if (showMessage) showMessage(q(io::kNoTemplates));
    return 0;
  }
  const report::ReportSettings settings = reportSettings ? reportSettings() : report::ReportSettings{};
  QStringList problems;
  for (const std::string& w : settings.warnings) problems << q(w);
  QProgressDialog progress("Отчеты…", "Отмена", 0, static_cast<int>(files.size()), this);
  progress.setObjectName("BatchReportProgress");
  progress.setWindowTitle("Отчеты по выбранным точкам");
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(0);
  int written = 0;
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (progress.wasCanceled()) break;
    const std::string& file = files[i];
    progress.setLabelText(q(std::filesystem::path(file).filename().string()));
    progress.setValue(static_cast<int>(i));
    QApplication::processEvents();
    // Loaded and computed as tarikon-calc report does it, then numbered and drawn.
    calc::ManualTimer timer;
    calc::MainForm point(timer, sep_);
    const io::LoadOutcome loaded = io::openPointFile(point, file);
    if (!loaded.loaded()) {
      problems << q(io::loadFailureMessage(file, loaded));
      continue;
    }
    if (!loaded.read.problems.empty()) {
      problems << q(file) + ": файл прочитан не полностью";
      continue;
    }
    point.recalc().TimerProvTimer();
    const calc::PassResultPtr result = point.recalc().result();
    if (!result->reportEnabled) {
      problems << q(file) + ": отчет недоступен, пока есть блокирующие сообщения";
      continue;
    }
    const report::BuildOutcome built =
        report::FormOtchet(point.form(), *result, report::figuresOf(*result), sep_, settings);
    if (!built.report) {
      problems << "Счетчик расчетов " + q(io::kCounterFile) + ": " + q(built.error);
      break;  // the next ones would fail alike
    }
    const std::string number = built.report->variables.common("RaschetNumber").value_or("");
    const std::filesystem::path target = window::unusedReportPath(dir, point.form().text("NameIzmTrub"), number, "pdf");
    const std::string html = report::compositeHtml(report::fillReport(*built.report, *t),
                                                   report::pagesAfterTable(point.form(), *result, sep_, settings.sections));
    const std::string failed = writeReportPdf(html, target, "Тарикон: расчет № " + number, curveFigure(result, sep_));
    if (!failed.empty()) problems << q(target.string()) + ": " + q(failed);
    else ++written;
  }
  const bool cancelled = progress.wasCanceled();
  progress.setValue(static_cast<int>(files.size()));
  QString text = QString("Записано отчетов: %1 из %2 в папку %3").arg(written).arg(files.size()).arg(folder);
  if (cancelled) text += " (остановлено)";
  if (!problems.isEmpty()) text += "\n" + problems.join("\n");
  status_->setText(QString("Записано отчетов: %1 из %2").arg(written).arg(files.size()));
  if (showMessage && (!problems.isEmpty() || cancelled)) showMessage(text);
  return written;
}

void BatchDialog::closeEvent(QCloseEvent* e) {
  cancel();
  QDialog::closeEvent(e);
}

}  // namespace tarikon::gui
