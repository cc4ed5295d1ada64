/*
 * Provides the dialogs of the instrument catalogue: a chooser for one kind, an editor of one
 * entry's texts and field values, and a window over the whole catalogue. The two list dialogs are
 * built from the same parts: a search line, an entry list above a table of the selected entry's
 * fields, and a count. Both refill by searching the library with kShown as the limit. Selecting a
 * row fetches the full entry again by its id text before its fields are shown. The catalogue
 * window reopens its library on every refill, so each edit, removal or import writes through its
 * own Store and is seen by rereading.
 */
#include "gui/catalogue_dialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include "catalogue/apply.h"
#include "catalogue/exchange.h"
#include "form/field_names.h"
#include "io/safe_file.h"

namespace tarikon::gui {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }
QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// How many entries a list shows at most: the search narrows them.
constexpr std::size_t kShown = 500;

// The tables are read-only with single, whole-row selection, and the last column takes the width
// left over.
QTableWidget* table(const QStringList& header, QWidget* parent) {
  auto* t = new QTableWidget(0, static_cast<int>(header.size()), parent);
  t->setHorizontalHeaderLabels(header);
  t->setSelectionBehavior(QAbstractItemView::SelectRows);
  t->setSelectionMode(QAbstractItemView::SingleSelection);
  t->setEditTriggers(QAbstractItemView::NoEditTriggers);
  t->verticalHeader()->setVisible(false);
  t->horizontalHeader()->setStretchLastSection(true);
  return t;
}

QTableWidgetItem* cell(const QString& text) {
  auto* i = new QTableWidgetItem(text);
  // Clearing the editable flag keeps a cell read-only even in a table whose edit triggers are on,
  // such as the entry dialog's.
  i->setFlags(i->flags() & ~Qt::ItemIsEditable);
  return i;
}

// The column order must match the header passed to table: with withKind the kind's title goes
// second, which lines up the window's six columns and the chooser's five.
void fillEntries(QTableWidget* t, const std::vector<catalogue::Entry>& entries, bool withKind) {
  t->setRowCount(static_cast<int>(entries.size()));
  for (int r = 0; r < t->rowCount(); ++r) {
    const catalogue::Entry& e = entries[static_cast<std::size_t>(r)];
    int c = 0;
    t->setItem(r, c++, cell(q(e.idText())));
    if (withKind) {
      const catalogue::KindDef* k = catalogue::findKind(e.kind);
      // A kind missing from the catalogue's list is shown by its raw key.
      t->setItem(r, c++, cell(k ? q(k->title) : q(e.kind)));
    }
    t->setItem(r, c++, cell(q(e.type)));
    t->setItem(r, c++, cell(q(e.registerNo)));
    t->setItem(r, c++, cell(q(e.maker)));
    t->setItem(r, c++, cell(q(e.source)));
  }
  t->resizeColumnsToContents();
}

// The searches pass kShown as their limit, so reaching it is taken to mean the list was cut: 500
// entries give the hint to narrow the search, 499 the plain count.
QString countText(std::size_t shown) {
  return shown >= kShown ? QString("показаны первые %1; уточните поиск").arg(kShown)
                         : QString("записей: %1").arg(shown);
}

// What the choice and the catalogue show alike: the search field at the end of `row`, then the
// list of entries over the fields of the selected one, and the count under them.
struct ListParts {
  QLineEdit* search;
  QTableWidget* list;
  QTableWidget* fields;
  QLabel* count;
};
// The caller's row, which already holds its leading widgets, is added to the layout here, so those
// widgets must be placed before the call.
ListParts addListParts(QWidget* host, QVBoxLayout* layout, QHBoxLayout* row, const QStringList& header) {
  ListParts p{};
  p.search = new QLineEdit(host);
  p.search->setObjectName("CatalogueSearch");
  p.search->setClearButtonEnabled(true);
  row->addWidget(p.search, 1);
  layout->addLayout(row);
  auto* split = new QSplitter(Qt::Vertical, host);
  // Both tables are children of the splitter, the list above the fields.
  p.list = table(header, split);
  p.list->setObjectName("CatalogueList");
  p.fields = table({"Поле", "Значение"}, split);
  p.fields->setObjectName("CatalogueFields");
  split->addWidget(p.list);
  split->addWidget(p.fields);
  layout->addWidget(split, 1);
  p.count = new QLabel(host);
  layout->addWidget(p.count);
  return p;
}

// A line in red saying why a catalogue cannot be used.
QLabel* problemLabel(const QString& text, QWidget* host) {
  auto* l = new QLabel(text, host);
  l->setObjectName("CatalogueProblem");
  l->setWordWrap(true);
  l->setStyleSheet("color: #a00000");
  return l;
}

}  // namespace

void fillFieldTable(QTableWidget* t, const catalogue::Entry& e, const form::Form& f, bool editable) {
  // names is indexed by a control's position, so it must come from the same form that find
  // searches.
  const std::vector<form::FieldName> names = form::fieldNames(f);
  t->setRowCount(static_cast<int>(e.fields.size()));
  for (int r = 0; r < t->rowCount(); ++r) {
    // The rows follow the entry's own fields, not the form's; a field the form does not have keeps
    // its raw name.
    const auto& [name, value] = e.fields[static_cast<std::size_t>(r)];
    const form::Control* c = f.find(name);
    std::string where = name;
    if (c) {
      const form::FieldName& n = names[c->position];
      where = n.group.empty() ? n.caption : n.caption.empty() ? n.group : n.group + form::kNameSeparator + n.caption;
      if (where.empty()) where = name;
    }
    QTableWidgetItem* w = cell(q(where));
    // The tooltip keeps the raw field name even when a caption is shown.
    w->setToolTip(q(name));
    t->setItem(r, 0, w);
    // Editable tables have three columns: the stored value in column 1, which can be changed, and
    // its shown form in column 2; read-only tables show only the shown form, in column 1.
    if (editable) {
      t->setItem(r, 1, new QTableWidgetItem(q(value)));
      t->setItem(r, 2, cell(q(catalogue::shownValue(f, name, value))));
    } else {
      t->setItem(r, 1, cell(q(catalogue::shownValue(f, name, value))));
    }
  }
  // Only the name column is fitted; the last column stretches.
  t->resizeColumnToContents(0);
}

// --- choosing ------------------------------------------------------------------------------

CatalogueChooser::CatalogueChooser(const catalogue::Library& lib, const catalogue::KindDef& kind, const form::Form& f,
                                   QWidget* parent)
    : QDialog(parent), lib_(lib), kind_(kind), form_(f) {
  setObjectName("CatalogueChooser");
  setWindowTitle("Выбрать из справочника — " + q(kind.title));
  auto* layout = new QVBoxLayout(this);
  for (const std::string& p : lib.problems()) layout->addWidget(problemLabel(q(p), this));
  auto* row = new QHBoxLayout();
  row->addWidget(new QLabel("Поиск (тип, изготовитель, № в реестре):", this));
  const ListParts parts =
      addListParts(this, layout, row, {"Номер", "Тип", "№ в реестре", "Изготовитель", "Источник"});
  search_ = parts.search;
  list_ = parts.list;
  fields_ = parts.fields;
  count_ = parts.count;
  auto* buttons = new QDialogButtonBox(this);
  apply_ = buttons->addButton("Применить", QDialogButtonBox::AcceptRole);
  apply_->setObjectName("CatalogueApply");
  apply_->setEnabled(false);
  buttons->addButton("Отмена", QDialogButtonBox::RejectRole);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(search_, &QLineEdit::textChanged, this, [this] { refill(); });
  connect(list_, &QTableWidget::itemSelectionChanged, this, [this] { showSelected(); });
  connect(list_, &QTableWidget::cellDoubleClicked, this, [this] {
    if (selected_) accept();
  });
  resize(760, 520);
  refill();
}

void CatalogueChooser::refill() {
  // The chooser lists only entries of its own kind.
  entries_ = lib_.search(kind_.key, search_->text().toStdString(), kShown);
  fillEntries(list_, entries_, false);
  count_->setText(countText(entries_.size()));
  // With no entries no row can be selected, so showSelected is called directly to clear the fields
  // and disable Применить.
  if (!entries_.empty()) list_->selectRow(0);
  else showSelected();
}

void CatalogueChooser::showSelected() {
  const int r = list_->currentRow();
  // Reset first, so a failed lookup leaves nothing selected and Применить disabled.
  selected_.reset();
  // The selection check is needed because a current row can remain while no row is selected.
  if (r >= 0 && r < static_cast<int>(entries_.size()) && !list_->selectedItems().isEmpty()) {
    std::string why;
    // The full entry is fetched again by its id text; the reason for a failed find is dropped.
    selected_ = lib_.find(entries_[static_cast<std::size_t>(r)].idText(), why);
  }
  if (selected_) fillFieldTable(fields_, *selected_, form_);
  else fields_->setRowCount(0);
  apply_->setEnabled(selected_.has_value());
}

// --- an entry's texts ----------------------------------------------------------------------

CatalogueEntryDialog::CatalogueEntryDialog(catalogue::Entry entry, const form::Form& f, const QString& title,
                                           QWidget* parent)
    : QDialog(parent), entry_(std::move(entry)) {
  setObjectName("CatalogueEntryDialog");
  setWindowTitle(title);
  auto* layout = new QVBoxLayout(this);
  const catalogue::KindDef* k = catalogue::findKind(entry_.kind);
  layout->addWidget(new QLabel(k ? q(k->title) : q(entry_.kind), this));
  auto* form = new QFormLayout();
  auto line = [&](const char* name, const std::string& text) {
    auto* e = new QLineEdit(q(text), this);
    // The object name lets each line be found by name; its text starts as the entry's.
    e->setObjectName(name);
    return e;
  };
  type_ = line("EntryType", entry_.type);
  register_ = line("EntryRegister", entry_.registerNo);
  maker_ = line("EntryMaker", entry_.maker);
  source_ = line("EntrySource", entry_.source);
  source_->setPlaceholderText("например: описание типа, 12.03.2021");
  form->addRow("Тип:", type_);
  form->addRow("№ в Госреестре СИ:", register_);
  form->addRow("Изготовитель:", maker_);
  form->addRow("Источник:", source_);
  layout->addLayout(form);
  layout->addWidget(new QLabel("Поля, описывающие тип:", this));
  fields_ = table({"Поле", "Значение", "На странице"}, this);
  fields_->setObjectName("EntryFields");
  // Any key starts editing, so typing over a value in column 1 replaces it; columns 0 and 2 stay
  // read-only through their cell flags.
  fields_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
  fillFieldTable(fields_, entry_, f, true);
  layout->addWidget(fields_, 1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText("Сохранить");
  buttons->button(QDialogButtonBox::Cancel)->setText("Отмена");
  // Сохранить is enabled only while the type has non-blank text; this is checked on each change
  // and once right away.
  auto okEnabled = [this, buttons] {
    buttons->button(QDialogButtonBox::Ok)->setEnabled(!type_->text().trimmed().isEmpty());
  };
  connect(type_, &QLineEdit::textChanged, this, okEnabled);
  okEnabled();
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  resize(640, 560);
}

catalogue::Entry CatalogueEntryDialog::entry() const {
  // Starts from the entry given to the constructor, so the id, kind and field names are kept and
  // only the shown texts and values are taken back.
  catalogue::Entry e = entry_;
  e.type = type_->text().trimmed().toStdString();
  e.registerNo = register_->text().trimmed().toStdString();
  e.maker = maker_->text().trimmed().toStdString();
  e.source = source_->text().trimmed().toStdString();
  // Rows and fields are matched by index and bounded by both counts, so neither a shorter nor a
  // longer table goes out of range.
  for (int r = 0; r < fields_->rowCount() && r < static_cast<int>(e.fields.size()); ++r)
    e.fields[static_cast<std::size_t>(r)].second = fields_->item(r, 1)->text().toStdString();
  return e;
}

// --- the catalogue -------------------------------------------------------------------------

CatalogueWindow::CatalogueWindow(std::function<std::unique_ptr<catalogue::Library>()> open, const form::Form& f,
                                 QWidget* parent)
    : QDialog(parent), open_(std::move(open)), form_(f) {
  setObjectName("CatalogueWindow");
  setWindowTitle("Справочник средств измерений");
  ask = [this](const QString& question) {
    // No is the default button, so pressing Enter does not confirm a deletion.
    return QMessageBox::question(this, windowTitle(), question, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
  };
  tell = [this](const QString& text) { QMessageBox::warning(this, windowTitle(), text); };
  runEditor = [](CatalogueEntryDialog& d) { return d.exec() == QDialog::Accepted; };
  auto* layout = new QVBoxLayout(this);
  problems_ = problemLabel({}, this);
  layout->addWidget(problems_);
  auto* row = new QHBoxLayout();
  kind_ = new QComboBox(this);
  kind_->setObjectName("CatalogueKind");
  kind_->addItem("Все виды", QString());
  // "Все виды" carries an empty key as its data; each other item carries its kind's key, which
  // refill passes to the search.
  for (const catalogue::KindDef& k : catalogue::kinds()) kind_->addItem(q(k.title), q(k.key));
  row->addWidget(kind_);
  row->addWidget(new QLabel("Поиск:", this));
  const ListParts parts =
      addListParts(this, layout, row, {"Номер", "Вид", "Тип", "№ в реестре", "Изготовитель", "Источник"});
  search_ = parts.search;
  list_ = parts.list;
  fields_ = parts.fields;
  count_ = parts.count;
  auto* buttons = new QHBoxLayout();
  edit_ = new QPushButton("Изменить…", this);
  edit_->setObjectName("CatalogueEdit");
  remove_ = new QPushButton("Удалить", this);
  remove_->setObjectName("CatalogueRemove");
  auto* importButton = new QPushButton("Импорт…", this);
  importButton->setObjectName("CatalogueImport");
  auto* exportButton = new QPushButton("Экспорт…", this);
  exportButton->setObjectName("CatalogueExport");
  auto* close = new QPushButton("Закрыть", this);
  for (QPushButton* b : {edit_, remove_, importButton, exportButton}) buttons->addWidget(b);
  buttons->addStretch(1);
  buttons->addWidget(close);
  layout->addLayout(buttons);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  connect(kind_, &QComboBox::currentIndexChanged, this, [this] { refill(); });
  connect(search_, &QLineEdit::textChanged, this, [this] { refill(); });
  connect(list_, &QTableWidget::itemSelectionChanged, this, [this] { showSelected(); });
  connect(list_, &QTableWidget::cellDoubleClicked, this, [this] { editSelected(); });
  connect(edit_, &QPushButton::clicked, this, [this] { editSelected(); });
  connect(remove_, &QPushButton::clicked, this, [this] { removeSelected(); });
  connect(importButton, &QPushButton::clicked, this, [this] {
    const QString file = pickFile ? pickFile(false) : QString();
    if (!file.isEmpty()) importFrom(file);
  });
  connect(exportButton, &QPushButton::clicked, this, [this] {
    const QString file = pickFile ? pickFile(true) : QString();
    if (!file.isEmpty()) exportTo(file);
  });
  resize(900, 600);
  refill();
}

CatalogueWindow::~CatalogueWindow() = default;

void CatalogueWindow::refill() {
  // The library is reopened on every refill, so changes written through a Store since the last
  // refill are read back.
  lib_ = open_();
  QStringList lines;
  for (const std::string& p : lib_->problems()) lines << q(p);
  problems_->setText(lines.join("\n"));
  // The problem line is hidden when the library reports no problems.
  problems_->setVisible(!lines.isEmpty());
  entries_ = lib_->search(kind_->currentData().toString().toStdString(), search_->text().toStdString(), kShown);
  fillEntries(list_, entries_, true);
  count_->setText(countText(entries_.size()));
  if (!entries_.empty()) list_->selectRow(0);
  // showSelected runs even after row 0 is selected, so the fields and buttons follow the new
  // library when the selection itself did not change.
  showSelected();
}

const catalogue::Entry* CatalogueWindow::current() const {
  const int r = list_->currentRow();
  // Also null when the list has a current row but nothing selected.
  if (r < 0 || r >= static_cast<int>(entries_.size()) || list_->selectedItems().isEmpty()) return nullptr;
  return &entries_[static_cast<std::size_t>(r)];
}

void CatalogueWindow::showSelected() {
  const catalogue::Entry* e = current();
  std::string why;
  const std::optional<catalogue::Entry> full = e ? lib_->find(e->idText(), why) : std::nullopt;
  if (full) fillFieldTable(fields_, *full, form_);
  else fields_->setRowCount(0);
  // The company's catalogue is read-only here.
  const bool own = full && !full->company && lib_->user().available();
  edit_->setEnabled(own);
  remove_->setEnabled(own);
}

void CatalogueWindow::editSelected() {
  const catalogue::Entry* e = current();
  std::string why;
  std::optional<catalogue::Entry> full = e ? lib_->find(e->idText(), why) : std::nullopt;
  // Company entries are never edited, even by a double-click, which reaches here whatever the
  // state of the disabled button.
  if (!full || full->company) return;
  CatalogueEntryDialog d(*full, form_, "Запись справочника " + q(full->idText()), this);
  // After a failed check or update, the dialog reopens with the user's changes; success or cancel
  // ends the loop, and the list is refilled either way.
  while (runEditor(d)) {
    const catalogue::Entry changed = d.entry();
    catalogue::ValueChecker checker;
    std::string error = checker.check(changed);
    if (error.empty()) {
      // The user's file is opened for writing only after the check passes.
      auto writable = std::make_unique<catalogue::Store>(lib_->user().file(), catalogue::Store::Access::Write);
      error = writable->update(changed);
    }
    if (error.empty()) break;
    tell("Запись не сохранена: " + q(error));
  }
  refill();
}

void CatalogueWindow::removeSelected() {
  const catalogue::Entry* e = current();
  // Same guard as for editing; nothing is asked about a company entry.
  if (!e || e->company) return;
  if (!ask("Удалить из справочника запись " + q(e->idText()) + " «" + q(e->type) + "»?")) return;
  catalogue::Store writable(lib_->user().file(), catalogue::Store::Access::Write);
  if (const std::string error = writable.remove(e->id); !error.empty()) tell("Запись не удалена: " + q(error));
  refill();
}

void CatalogueWindow::importFrom(const QString& file) {
  std::string bytes, reason;
  // Any non-zero code counts as a failed read, and the message is built from the reader's reason.
  if (io::readWholeFile(file.toStdString(), bytes, &reason) != 0) {
    tell(q(io::unreadMessage(file.toStdString(), reason)));
    return;
  }
  catalogue::Imported in = catalogue::readImport(bytes);
  std::string error = in.error;
  if (error.empty()) {
    catalogue::Store writable(lib_->user().file(), catalogue::Store::Access::Write);
    // All imported entries are added in one call; on an error the user is told that nothing was
    // added.
    error = writable.add(in.entries);
  }
  if (!error.empty()) tell("Импорт не выполнен, ничего не добавлено: " + q(error));
  refill();
}

void CatalogueWindow::exportTo(const QString& file) {
  const std::vector<catalogue::Entry> all =
      lib_->search(kind_->currentData().toString().toStdString(), "", SIZE_MAX, true);
  const io::SaveOutcome s = io::writeFileAtomic(file.toStdString(), catalogue::exportCsv(all));
  // A non-zero code is reported with the writer's reason; the list is not refilled, since the
  // catalogue itself did not change.
  if (s.code() != 0) tell("Файл не записан: " + q(s.reason));
}

}  // namespace tarikon::gui
