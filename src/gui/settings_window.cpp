/*
 * Builds the settings dialog: three pages of controls (general options, users, report) and the
 * handlers behind them, all editing the Settings record the caller owns through `s_`. `present`
 * copies that record into the controls and `collect` copies them back; `LoadSettings` reads the
 * files and then presents, and `SaveSettings` collects and then writes. The users' cards (position
 * and name) are shown in Edit1 and Edit2, and `shownUser_` and `cardEdited_` track them, so
 * `keepCard` runs before any step that would replace or discard the shown card. Questions, new
 * names and messages go through the replaceable `confirm`, `askName` and `showMessage` hooks.
 */
#include "gui/settings_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "gui/file_choice.h"
#include "report/sections.h"

namespace tarikon::gui {
namespace {

// What a window's title bar needs beside its title: the icon and the buttons (px).
constexpr int kTitleBarRoom = 160;

// Returns the same pointer with its exact type, so a widget can be made, named and stored in one
// expression.
template <class W>
W* named(W* w, const char* name) {
  w->setObjectName(name);
  return w;
}

QString q(const std::string& s) { return QString::fromStdString(s); }

// The user a signer's list shows: "" for its first item ("по умолчанию" or "нет").
std::string chosen(const QComboBox* c) {
  // Index 0 (the first item) and -1 (an empty list) both give "". Other items return their data,
  // not their text, so an item shown as "X (удален)" still yields "X".
  return c->currentIndex() <= 0 ? std::string() : c->currentData().toString().toStdString();
}

}  // namespace

// LoadSettings must come last, because it calls present and NamePolChange, which use every control
// built here.
SettingsWindow::SettingsWindow(std::filesystem::path startDir, io::Settings& settings, QWidget* parent)
    : QDialog(parent), startDir_(std::move(startDir)), s_(settings) {
  setObjectName("TForm1");
  setWindowTitle("Настройка");
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setModal(true);
  auto* lay = new QVBoxLayout(this);
  auto* tabs = named(new QTabWidget(this), "PageControl1");
  lay->addWidget(tabs);

  auto* general = new QWidget(tabs);
  auto* gl = new QVBoxLayout(general);
  auto* row = new QHBoxLayout;
  tipZap_ = named(new QCheckBox("При запуске загружать файл:", general), "TipZap");
  tipZap_->setToolTip(
      "Если ВЫ отметите этот пункт, то при каждом запуске программы \n"
      "будет происходить загрузка исходных данных из указанного файла. \n"
      "В противном случае, программа будет загружать данные, \n"
      "сформированные при последнем сеансе работы");
  nameFileZap_ = named(new QLineEdit(general), "NameFileZap");
  // Wide enough for its caption "Последние введенные данные" in full.
  nameFileZap_->setMinimumWidth(nameFileZap_->fontMetrics().horizontalAdvance(QString(io::kLastDataCaption)) + 24);
  button3_ = named(new QPushButton("...", general), "Button3");
  row->addWidget(tipZap_);
  row->addWidget(nameFileZap_, 1);
  row->addWidget(button3_);
  gl->addLayout(row);
  tipPos_ = named(new QCheckBox("Запоминать позицию и размер окна при выходе из программы ", general), "TipPos");
  tipSavePath_ = named(new QCheckBox("Запоминать пути при сохранении и загрузке исходных данных", general), "TipSavePath");
  gl->addWidget(tipPos_);
  gl->addWidget(tipSavePath_);
  auto* nrow = new QHBoxLayout;
  nrow->addWidget(new QLabel("Нумерация расчетов", general));
  numer_ = named(new QComboBox(general), "Numer");
  numer_->addItems({"Автоматическая", "Произвольная"});
  nrow->addWidget(numer_, 1);
  gl->addLayout(nrow);
  auto* srow = new QHBoxLayout;
  srow->addWidget(new QLabel("Десятичный разделитель", general));
  separator_ = named(new QComboBox(general), "Separator");
  separator_->addItems({"как в системе", "запятая", "точка"});
  separator_->setToolTip("Разделитель целой и дробной части чисел в полях ввода, результатах и отчете.\n"
                         "Файлы .dU читаются при любом разделителе. Действует после перезапуска программы.");
  srow->addWidget(separator_, 1);
  gl->addLayout(srow);
  auto* snote = new QLabel("(новый разделитель действует после перезапуска программы)", general);
  snote->setStyleSheet("color: #555;");
  gl->addWidget(snote);
  // The company's catalogue of instrument types: a file shared by the organisation, opened for
  // reading only, beside the user's own.
  auto* crow = new QHBoxLayout;
  crow->addWidget(new QLabel("Справочник СИ организации:", general));
  companyCatalogue_ = named(new QLineEdit(general), "CompanyCatalogue");
  companyCatalogue_->setPlaceholderText("не используется");
  companyCatalogue_->setToolTip("Файл справочника типов средств измерений, общего для организации (например, на сетевом\n"
                                "диске). Программа только читает его; свои типы пользователь сохраняет в личный справочник.\n"
                                "Относительный путь считается от папки запуска программы.");
  companyBrowse_ = named(new QPushButton("...", general), "CompanyCatalogueBrowse");
  crow->addWidget(companyCatalogue_, 1);
  crow->addWidget(companyBrowse_);
  gl->addLayout(crow);
  gl->addStretch(1);
  tabs->addTab(general, "Общие");

  auto* usersPage = new QWidget(tabs);
  auto* ul = new QVBoxLayout(usersPage);
  auto* uf = new QFormLayout;
  namePol_ = named(new QComboBox(usersPage), "NamePol");
  edit1_ = named(new QLineEdit(usersPage), "Edit1");
  edit2_ = named(new QLineEdit(usersPage), "Edit2");
  uf->addRow("Пользователь:", namePol_);
  uf->addRow("Должность", edit1_);
  uf->addRow("И.О. Фамилия", edit2_);
  ul->addLayout(uf);
  nameUmolch_ = named(new QCheckBox("устанавливать по умолчанию", usersPage), "NameUmolch");
  ul->addWidget(nameUmolch_);
  auto* urow = new QHBoxLayout;
  button5_ = named(new QPushButton("Добавить нового пользователя", usersPage), "Button5");
  renameUser_ = named(new QPushButton("Переименовать…", usersPage), "RenameUser");
  deleteUser_ = named(new QPushButton("Удалить…", usersPage), "DeleteUser");
  urow->addWidget(button5_);
  urow->addWidget(renameUser_);
  urow->addWidget(deleteUser_);
  urow->addStretch(1);
  ul->addLayout(urow);
  polBox_ = named(new QGroupBox("Введите имя нового пользователя", usersPage), "PolBox");
  auto* pf = new QFormLayout(polBox_);
  // The initial text is cleared by Button5Click before the group is first shown.
  nameNewPol_ = named(new QLineEdit("NameNewPol", polBox_), "NameNewPol");
  edit3_ = named(new QLineEdit(polBox_), "Edit3");
  edit4_ = named(new QLineEdit(polBox_), "Edit4");
  pf->addRow("Пользователь:", nameNewPol_);
  pf->addRow("Должность", edit3_);
  pf->addRow("И.О. Фамилия", edit4_);
  auto* pb = new QHBoxLayout;
  button6_ = named(new QPushButton("Сохранить", polBox_), "Button6");
  button9_ = named(new QPushButton("Отмена", polBox_), "Button9");
  pb->addWidget(button6_);
  pb->addWidget(button9_);
  pf->addRow(pb);
  ul->addWidget(polBox_);
  ul->addStretch(1);
  tabs->addTab(usersPage, "Пользователи");

  auto* reportPage = named(new QWidget(tabs), "ReportPage");
  auto* rl = new QVBoxLayout(reportPage);
  auto* orgBox = named(new QGroupBox("Организация (в начале каждого отчета)", reportPage), "OrgBox");
  auto* of = new QFormLayout(orgBox);
  orgName_ = named(new QLineEdit(orgBox), "OrgName");
  orgDepartment_ = named(new QLineEdit(orgBox), "OrgDepartment");
  orgAddress_ = named(new QLineEdit(orgBox), "OrgAddress");
  of->addRow("Наименование", orgName_);
  of->addRow("Подразделение", orgDepartment_);
  of->addRow("Адрес", orgAddress_);
  rl->addWidget(orgBox);
  auto* signBox = named(new QGroupBox("Подписи (должность и фамилия — из карточки пользователя)", reportPage), "SignBox");
  auto* sf = new QFormLayout(signBox);
  author_ = named(new QComboBox(signBox), "Author");
  checker_ = named(new QComboBox(signBox), "Checker");
  approver_ = named(new QComboBox(signBox), "Approver");
  sf->addRow("Составил", author_);
  sf->addRow("Проверил", checker_);
  sf->addRow("Утвердил", approver_);
  rl->addWidget(signBox);
  auto* sectionBox = named(new QGroupBox("Разделы отчета после расчета", reportPage), "SectionBox");
  auto* sl = new QVBoxLayout(sectionBox);
  // One check box per entry, pushed in the same order, so present and collect can pair
  // sections_[i] with kSectionNames[i] by index.
  for (const report::SectionName& n : report::kSectionNames) {
    auto* box = new QCheckBox(QString::fromUtf8(n.title.data(), static_cast<int>(n.title.size())), sectionBox);
    box->setObjectName(n.section == report::Section::Allowed ? QString("AllowedPage")
                                                              : "Section_" + QString::fromLatin1(n.key.data(), static_cast<int>(n.key.size())));
    if (n.section == report::Section::Allowed)
      box->setToolTip("Для самого строгого из включенных требований: наибольшая погрешность каждого средства\n"
                      "измерений, при которой требование еще выполняется (страница \"Анализ\").");
    if (n.section == report::Section::MonteCarlo)
      box->setToolTip("Результат последней проверки на странице \"Анализ\" по текущему расчету.");
    sl->addWidget(box);
    sections_.push_back(box);
  }
  rl->addWidget(sectionBox);
  rl->addStretch(1);
  tabs->addTab(reportPage, "Отчет");

  auto* buttons = new QHBoxLayout;
  auto* button1 = named(new QPushButton("Сохранить настройки", this), "Button1");
  auto* button4 = named(new QPushButton("По умолчанию", this), "Button4");
  auto* button2 = named(new QPushButton("Закрыть", this), "Button2");
  buttons->addWidget(button1);
  buttons->addWidget(button4);
  buttons->addStretch(1);
  buttons->addWidget(button2);
  lay->addLayout(buttons);

  // clicked, activated and textEdited fire only on user actions, not on setChecked,
  // setCurrentIndex or setText. That is why present, LoadSettings and the user handlers call
  // TipZapClick, NumerChange and NamePolChange themselves.
  connect(tipZap_, &QCheckBox::clicked, this, [this] { TipZapClick(); });
  connect(numer_, &QComboBox::activated, this, [this] { NumerChange(); });
  connect(namePol_, &QComboBox::activated, this, [this] { NamePolChange(); });
  connect(button5_, &QPushButton::clicked, this, [this] { Button5Click(); });
  connect(nameNewPol_, &QLineEdit::textEdited, this, [this] { NameNewPolChange(); });
  connect(button6_, &QPushButton::clicked, this, [this] { Button6Click(); });
  connect(button9_, &QPushButton::clicked, this, [this] { Button9Click(); });
  connect(button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(button4, &QPushButton::clicked, this, [this] { Button4Click(); });
  for (QLineEdit* e : {edit1_, edit2_})
    connect(e, &QLineEdit::textEdited, this, [this] { cardEdited_ = !shownUser_.isEmpty(); });
  connect(renameUser_, &QPushButton::clicked, this, [this] { RenameUserClick(); });
  connect(deleteUser_, &QPushButton::clicked, this, [this] { DeleteUserClick(); });
  // "No" is the default button, so a question dismissed by Enter keeps nothing.
  confirm = [this](const QString& question) {
    return QMessageBox::question(this, "Настройка", question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
  };
  askName = [this](const QString& current) {
    // Wide enough for its whole title: the window's frame would cut it ("Переи… ателя").
    QInputDialog d(this);
    d.setWindowTitle("Переименовать пользователя");
    d.setLabelText("Новое имя:");
    d.setTextValue(current);
    d.setInputMode(QInputDialog::TextInput);
    // (the dialog's layout sets its size from its parts: the field is made wide enough)
    if (auto* field = d.findChild<QLineEdit*>())
      field->setMinimumWidth(d.fontMetrics().horizontalAdvance(d.windowTitle()) + kTitleBarRoom);
    // Cancel gives "", which RenameUserClick treats as no change.
    return d.exec() == QDialog::Accepted ? d.textValue() : QString();
  };
  connect(companyBrowse_, &QPushButton::clicked, this, [this] {
    const QString current = companyCatalogue_->text().trimmed();
    // The browser starts at the catalogue already entered, or at the start directory when the
    // field is empty.
    const QString f = QFileDialog::getOpenFileName(this, "Справочник СИ организации",
                                                   current.isEmpty() ? q(startDir_.string()) : current,
                                                   "Справочники (*.sqlite);;Все файлы (*)");
    if (!f.isEmpty()) companyCatalogue_->setText(f);
  });
  connect(button3_, &QPushButton::clicked, this, [this] {
    // "...": the start-up file is chosen among the .dU files.
    const QString f = chooseOpenFile(this, "Загрузка исходных данных", q((startDir_ / "Kvoc").string()),
                                                   "Файлы \"Тарикон\"  (*.dU)");
    if (f.isEmpty()) return;
    // The record keeps the full chosen path, while the field shows only its file name.
    s_.chooserFile = f.toStdString();
    nameFileZap_->setText(q(io::fileNameOf(s_.chooserFile)));
  });

  // FormCreate: the new-user group hidden, no default user ticked, the settings read.
  polBox_->hide();
  nameUmolch_->setChecked(false);
  // Both stay disabled until NamePolChange finds a selected user.
  renameUser_->setEnabled(false);
  deleteUser_->setEnabled(false);
  LoadSettings();
}

void SettingsWindow::present() {
  tipZap_->setChecked(s_.tipZap);
  // TipZapClick at the end replaces this text: it shows the chooser file's name when TipZap is
  // ticked, otherwise the "last data" caption.
  nameFileZap_->setText(q(s_.nameFileZap));
  tipPos_->setChecked(s_.tipPos);
  tipSavePath_->setChecked(s_.tipSavePath);
  numer_->setCurrentIndex(s_.numer);
  // A stored value outside 0..2 shows as item 0, "как в системе"; for example, 5 shows as 0.
  separator_->setCurrentIndex(s_.separator >= 0 && s_.separator <= 2 ? s_.separator : 0);
  for (std::size_t i = 0; i < sections_.size(); ++i) sections_[i]->setChecked(s_.sections.has(report::kSectionNames[i].section));
  companyCatalogue_->setText(q(s_.companyCatalogue));
  orgName_->setText(q(s_.orgName));
  orgDepartment_->setText(q(s_.orgDepartment));
  orgAddress_->setText(q(s_.orgAddress));
  // Without keepShown the signer lists follow the record's author, checker and approver.
  fillSigners();
  TipZapClick();
}

void SettingsWindow::collect() {
  s_.tipZap = tipZap_->isChecked();
  // Stores the field's text as shown, which is the chooser file's name or, with TipZap off, the
  // kLastDataCaption text.
  s_.nameFileZap = nameFileZap_->text().toStdString();
  s_.tipPos = tipPos_->isChecked();
  s_.tipSavePath = tipSavePath_->isChecked();
  s_.numer = numer_->currentIndex();
  s_.separator = separator_->currentIndex();
  for (std::size_t i = 0; i < sections_.size(); ++i) s_.sections.set(report::kSectionNames[i].section, sections_[i]->isChecked());
  s_.companyCatalogue = companyCatalogue_->text().trimmed().toStdString();
  // simplified trims the ends and turns each inner run of whitespace into one space, so "  A   B "
  // is stored as "A B".
  s_.orgName = orgName_->text().simplified().toStdString();
  s_.orgDepartment = orgDepartment_->text().simplified().toStdString();
  s_.orgAddress = orgAddress_->text().simplified().toStdString();
  // The first item is "by default" or "nobody"; the others are the users' names (a removed one
  // shown marked keeps its name as data).
  s_.author = chosen(author_);
  s_.checker = chosen(checker_);
  s_.approver = chosen(approver_);
  // The default user changes only while the box is ticked; unticked, the previous default index
  // stays.
  if (nameUmolch_->isChecked()) s_.defaultUser = namePol_->currentIndex();
}

std::string SettingsWindow::LoadSettings() {
  const io::SettingsRead r = io::loadSettings(startDir_, s_);
  // `s_` is the caller's record, so the caller sees the loaded values at once.
  s_ = r.settings;
  // Users are read only when the settings file opened; otherwise the user list keeps what it held.
  if (r.opened) {
    std::string unread;
    if (auto names = io::loadUsers(startDir_, &unread)) {
      users_ = *names;
      namePol_->clear();
      for (const auto& n : users_) namePol_->addItem(q(n));
      namePol_->setCurrentIndex(s_.defaultUser);
      // Called directly because setCurrentIndex does not emit activated.
      NamePolChange();
    } else {
      // No usable users file means no default user. A non-empty `unread` means a file existed but
      // could not be read.
      s_.defaultUser = -1;
      if (!unread.empty()) tellUnread(unread);
    }
  }
  present();
  // Tells the caller the numbering mode, even when it did not change.
  NumerChange();
  return r.problem;
}

// collect runs first, so the file gets exactly what the controls show.
std::string SettingsWindow::SaveSettings() {
  collect();
  return io::saveSettings(startDir_, s_);
}

// Only these four controls change; the record and the file stay as they are until "Сохранить
// настройки". The separator, the sections and the organisation keep their values.
void SettingsWindow::DefaultSettings() {
  tipZap_->setChecked(false);
  TipZapClick();
  tipSavePath_->setChecked(true);
  tipPos_->setChecked(true);
  numer_->setCurrentIndex(0);
  NumerChange();
}

// The file field and its "..." button are usable only while TipZap is ticked.
void SettingsWindow::TipZapClick() {
  const bool on = tipZap_->isChecked();
  nameFileZap_->setEnabled(on);
  button3_->setEnabled(on);
  nameFileZap_->setText(on ? q(io::fileNameOf(s_.chooserFile)) : QString(io::kLastDataCaption));
}

void SettingsWindow::fillSigners(bool keepShown, const std::string& renamedFrom, const std::string& renamedTo) {
  auto fill = [&](QComboBox* c, const QString& first, std::string current) {
    // The current choice is read before clear(), which would lose it.
    if (keepShown) current = chosen(c);
    // A renamed signer keeps its selection under its new name, e.g. renamedFrom "A", renamedTo
    // "B": "A" becomes "B" before the search.
    if (!renamedFrom.empty() && current == renamedFrom) current = renamedTo;
    c->clear();
    c->addItem(first);
    // Each user item carries its name as data, which findData and `chosen` rely on.
    for (const std::string& u : users_) c->addItem(q(u), q(u));
    if (current.empty()) {
      c->setCurrentIndex(0);
      return;
    }
    const int i = c->findData(q(current));
    if (i >= 0) {
      c->setCurrentIndex(i);
      return;
    }
    // A name that is no longer a user is appended and marked. For example, users {"A","B"} and
    // current "C" give "нет", "A", "B", "C (удален)", with index 3 selected, and `chosen` still
    // returns "C".
    c->addItem(q(current) + " (удален)", q(current));
    c->setCurrentIndex(c->count() - 1);
  };
  fill(author_, "пользователь по умолчанию", s_.author);
  fill(checker_, "нет", s_.checker);
  fill(approver_, "нет", s_.approver);
}

void SettingsWindow::NumerChange() {
  // onNumer may be unset; then the change is only kept in the control.
  if (onNumer) onNumer(numer_->currentIndex());
}

io::UserCard SettingsWindow::signatory() const {
  if (namePol_->currentIndex() < 0) return {};
  // Reads the card saved on disk for the selected name, so unsaved edits in Edit1 and Edit2 are
  // not included. A missing or unreadable card gives an empty one.
  return io::loadUserCard(startDir_, namePol_->currentText().toStdString()).value_or(io::UserCard{});
}

bool SettingsWindow::keepCard(bool ask) {
  if (!cardEdited_ || shownUser_.isEmpty()) return true;
  // The name is copied before the question, and the card is saved or restored under it.
  const QString user = shownUser_;
  // With no `confirm` hook, or with `ask` false, the card is saved without a question.
  if (ask && confirm && !confirm("Должность или фамилия пользователя «" + user + "» изменены. Сохранить их?")) {
    // Dropped: the saved texts come back.
    cardEdited_ = false;
    // A card that cannot be loaded gives empty texts.
    const io::UserCard saved = io::loadUserCard(startDir_, user.toStdString()).value_or(io::UserCard{});
    edit1_->setText(q(saved.position));
    edit2_->setText(q(saved.name));
    return true;
  }
  const std::string err =
      io::saveUserCard(startDir_, user.toStdString(), {edit1_->text().toStdString(), edit2_->text().toStdString()});
  // On failure `cardEdited_` stays true, so the next keepCard tries again.
  if (!err.empty()) {
    if (showMessage) showMessage(q("Пользователь «" + user.toStdString() + "»: " + err));
    return false;
  }
  cardEdited_ = false;
  return true;
}

void SettingsWindow::closeEvent(QCloseEvent* e) {
  // The result is ignored: the window closes even when the card could not be saved.
  keepCard();
  QDialog::closeEvent(e);
}

void SettingsWindow::NamePolChange() {
  // The card shown before is kept or dropped before another one takes its place.
  if (cardEdited_ && shownUser_ != namePol_->currentText()) keepCard();
  cardEdited_ = false;
  const bool any = namePol_->currentIndex() >= 0;
  renameUser_->setEnabled(any);
  deleteUser_->setEnabled(any);
  shownUser_ = any ? namePol_->currentText() : QString();
  if (!any) {
    edit1_->clear();
    edit2_->clear();
    return;
  }
  std::string unread;
  if (auto card = io::loadUserCard(startDir_, namePol_->currentText().toStdString(), &unread)) {
    edit1_->setText(q(card->position));
    edit2_->setText(q(card->name));
  } else if (!unread.empty()) {
    tellUnread(unread);
  } else {
    // No card yet: the texts of the user shown before are not this user's.
    edit1_->clear();
    edit2_->clear();
  }
}

void SettingsWindow::tellUnread(const std::string& message) {
  // During construction `showMessage` is not set yet, because LoadSettings runs inside the
  // constructor, so messages then are queued for takeUnreadFiles.
  if (showMessage) showMessage(q(message));
  else unreadFiles_.push_back(message);
}

void SettingsWindow::RenameUserClick() {
  const int i = namePol_->currentIndex();
  if (i < 0 || !askName) return;
  const QString name = askName(namePol_->currentText());
  // A cancelled dialog or an unchanged name does nothing.
  if (name.isEmpty() || name == namePol_->currentText()) return;
  const std::string err = io::renameUser(startDir_, users_, static_cast<std::size_t>(i), name.toStdString());
  if (!err.empty()) {
    if (showMessage) showMessage(q(err));
    return;
  }
  // The old text is taken before setItemText replaces it; fillSigners needs it to find the signers
  // to move.
  const std::string before = namePol_->itemText(i).toStdString();
  namePol_->setItemText(i, name);
  // Any unsaved edits stay marked and will be saved under the new name.
  shownUser_ = name;
  fillSigners(true, before, name.toStdString());
}

void SettingsWindow::DeleteUserClick() {
  const int i = namePol_->currentIndex();
  if (i < 0) return;
  if (confirm && !confirm("Удалить пользователя «" + namePol_->currentText() + "» вместе с его должностью и фамилией?"))
    return;
  const std::string err = io::deleteUser(startDir_, users_, static_cast<std::size_t>(i));
  if (!err.empty()) {
    if (showMessage) showMessage(q(err));
    return;
  }
  s_.defaultUser = io::defaultUserAfterDelete(s_.defaultUser, static_cast<std::size_t>(i));
  // Cleared before removeItem and NamePolChange, so the deleted user's card is not saved again
  // under its name.
  cardEdited_ = false;  // the card went with its user
  namePol_->removeItem(i);
  // removeItem emits no activated, so the new current user's card is loaded here.
  NamePolChange();
  fillSigners(true);
}

void SettingsWindow::Button5Click() {
  // Any edits to the shown card are dealt with first, before the new-user group takes over.
  keepCard();
  polBox_->show();
  nameNewPol_->clear();
  // A new user starts with empty fields, not with those of the user shown.
  edit3_->clear();
  edit4_->clear();
  // Saving stays disabled until NameNewPolChange sees a long enough name. The user list and the
  // default box are locked while the group is open.
  button6_->setEnabled(false);
  namePol_->setEnabled(false);
  nameUmolch_->setEnabled(false);
}

void SettingsWindow::NameNewPolChange() {
  // More than one byte: one Cyrillic letter is enough, one Latin letter is not.
  if (nameNewPol_->text().toStdString().size() > 1) button6_->setEnabled(true);
}

void SettingsWindow::Button6Click() {
  const std::string name = nameNewPol_->text().toStdString();
  const std::string err =
      io::addUser(startDir_, users_, name, {edit3_->text().toStdString(), edit4_->text().toStdString()});
  if (!err.empty()) {
    // The group stays open so that the name can be corrected.
    if (showMessage) showMessage(q(err));
    return;
  }
  nameUmolch_->setEnabled(true);
  namePol_->setEnabled(true);
  polBox_->hide();
  // The new user is appended and selected, and NamePolChange then shows its card.
  namePol_->addItem(q(name));
  namePol_->setCurrentIndex(namePol_->count() - 1);
  NamePolChange();
  fillSigners(true);  // the signers' lists take the new user, keeping what they show
}

void SettingsWindow::Button9Click() {
  // Nothing is written; the group just closes and the user list unlocks.
  polBox_->hide();
  nameUmolch_->setEnabled(true);
  namePol_->setEnabled(true);
}

void SettingsWindow::Button1Click() {
  // "Сохранить настройки" saves the card shown as well, without asking.
  if (!keepCard(false)) return;
  const std::string err = SaveSettings();
  // A write error is reported, but the window still closes.
  if (!err.empty() && showMessage) showMessage(q(std::string(io::kSettingsFile) + ": " + err));
  close();
}

void SettingsWindow::Button2Click() {
  keepCard();
  close();
  // Reloading after closing discards any unsaved control changes and resets the record from the
  // file, so the next opening shows the saved state.
  LoadSettings();
}

// Only the controls change; "Сохранить настройки" is still needed to write them.
void SettingsWindow::Button4Click() { DefaultSettings(); }

}  // namespace tarikon::gui
