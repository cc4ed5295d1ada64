/*
 * Fills a dialog with a comparison of two points and lets the user export it. The core's
 * comparison is shown as a tree in which inputs are grouped by page and results by section. Each
 * value that differs is painted yellow, and a side where the input is not used is grey italic.
 * show() builds the tree and the CSV text in one step. exportCsv() later writes that stored CSV.
 * Double-clicking an input row emits the control name it carries. The file chooser and the message
 * display are replaceable function members.
 */
#include "gui/compare_dialog.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "gui/file_choice.h"
#include "io/safe_file.h"

namespace tarikon::gui {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Only rows that have a control set this data. Group rows have none, so a double-click on them
// emits nothing.
constexpr int kControlRole = Qt::UserRole;  // column 0 of an input: the control to go to

// A value that differs is yellow like a control-point cell that misses a requirement; the side
// of a point that does not use an input is grey.
const QColor kDiffers(255, 255, 0);
const QColor kNotUsed(110, 110, 110);

}  // namespace

CompareDialog::CompareDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("CompareDialog");
  setWindowTitle("Сравнение с файлом");
  resize(1200, 640);
  // These defaults can be replaced after construction, so export and its error messages can run
  // without modal dialogs.
  showMessage = [this](const QString& text) { QMessageBox::warning(this, "Тарикон", text); };
  chooseCsvFile = [this] {
    return chooseSaveFile(this, "Экспорт CSV", proposedCsv_, "Файлы CSV (*.csv)");
  };

  auto* lay = new QVBoxLayout(this);
  heading_ = new QLabel(this);
  heading_->setObjectName("CompareHeading");
  heading_->setWordWrap(true);
  heading_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  lay->addWidget(heading_);

  tree_ = new QTreeWidget(this);
  tree_->setObjectName("CompareTree");
  tree_->setColumnCount(3);
  tree_->setRootIsDecorated(true);
  tree_->setUniformRowHeights(true);
  tree_->setAlternatingRowColors(false);
  tree_->header()->setStretchLastSection(true);
  tree_->header()->setSectionResizeMode(0, QHeaderView::Interactive);
  lay->addWidget(tree_, 1);
  connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int) {
    const QString control = item->data(0, kControlRole).toString();
    if (!control.isEmpty()) emit fieldRequested(control);
  });

  auto* bottom = new QHBoxLayout;
  auto* hint = new QLabel("Двойной щелчок по входному параметру переходит к его полю.", this);
  hint->setObjectName("CompareHint");
  bottom->addWidget(hint, 1);
  export_ = new QPushButton("Экспорт CSV…", this);
  export_->setObjectName("CompareExport");
  connect(export_, &QPushButton::clicked, this, [this] {
    const QString file = chooseCsvFile ? chooseCsvFile() : QString();
    if (!file.isEmpty()) exportCsv(file);
  });
  bottom->addWidget(export_);
  auto* close = new QPushButton("Закрыть", this);
  close->setObjectName("CompareClose");
  connect(close, &QPushButton::clicked, this, &QDialog::close);
  bottom->addWidget(close);
  lay->addLayout(bottom);
}

void CompareDialog::show(const compare::Comparison& c, const compare::Names& names, char sep,
                         const QString& heading) {
  // The CSV is built here from the same comparison, so a later export writes exactly what this
  // call showed.
  csv_ = compare::toCsv(c, names, sep);
  tree_->clear();
  tree_->setHeaderLabels({"Что различается", q(names.a), q(names.b)});
  const std::vector<compare::Row> rows = compare::rowsOf(c, names, sep);
  // The first count covers every differing row, results included. The second counts only the
  // inputs of the comparison.
  heading_->setText(heading + "\n" +
                    (rows.empty() ? QString("Различий нет.")
                                  : QString("Различий: %1, из них входных данных: %2")
                                        .arg(rows.size())
                                        .arg(c.inputs.size())));
  QTreeWidgetItem* group = nullptr;
  std::string groupKey;
  QFont bold = tree_->font();
  bold.setBold(true);
  for (const compare::Row& r : rows) {
    // Inputs grouped by their page, the result by its section.
    const std::string key = r.section == compare::kInputs ? r.section + " › " + r.page : r.section;
    // A group is opened only when the key changes from the previous row. Rows with the same key
    // therefore share a group only when they come one after another.
    if (!group || key != groupKey) {
      groupKey = key;
      group = new QTreeWidgetItem(tree_, {q(key)});
      group->setFirstColumnSpanned(true);
      group->setFont(0, bold);
      group->setExpanded(true);
    }
    auto* item = new QTreeWidgetItem(group, {q(r.what), q(r.a), q(r.b)});
    if (!r.control.empty()) {
      item->setData(0, kControlRole, q(r.control));
      item->setToolTip(0, q(r.control));
    }
    for (int col : {1, 2}) {
      // Here compare::kNotUsed is the text marking an unused side. The kNotUsed used on the next
      // line is this file's grey colour.
      const bool unused = (col == 1 ? r.a : r.b) == compare::kNotUsed;
      if (unused) {
        item->setForeground(col, kNotUsed);
        QFont italic = tree_->font();
        italic.setItalic(true);
        item->setFont(col, italic);
      } else {
        item->setBackground(col, kDiffers);
      }
      // The tooltip repeats the full value, which may be cut off in a narrow column.
      item->setToolTip(col, item->text(col));
    }
  }
  tree_->setColumnWidth(0, 560);
  tree_->setColumnWidth(1, 280);
  export_->setEnabled(true);
  // The base show is named explicitly because this class's show(...) hides it. raise and
  // activateWindow then bring an already open dialog to the front.
  QDialog::show();
  raise();
  activateWindow();
}

bool CompareDialog::exportCsv(const QString& file) {
  const io::SaveOutcome saved = io::writeFileAtomic(file.toStdString(), csv_);
  // A code of 0 means the file was written. Any other outcome tells the user the reason through
  // showMessage, when one is set.
  if (saved.code() == 0) return true;
  if (showMessage) showMessage(q(io::notWrittenMessage(file.toStdString(), saved.reason, true)));
  return false;
}

}  // namespace tarikon::gui
