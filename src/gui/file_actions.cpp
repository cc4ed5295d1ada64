#include "gui/file_actions.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>

#include "gui/main_window.h"
#include "gui/settings_window.h"
#include "io/du_file.h"
#include "text/quote.h"

namespace tarikon::gui {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

QFileDialog* makeDialog(QWidget* parent, const char* name, const char* title, QFileDialog::AcceptMode mode) {
  auto* d = new QFileDialog(parent, title);
  d->setObjectName(name);
  d->setNameFilter("Файлы \"Тарикон\"  (*.dU)");
  d->setDefaultSuffix("dU");
  d->setAcceptMode(mode);
  d->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  return d;
}

}  // namespace

FileActions::FileActions(MainWindow& w, std::filesystem::path startDir,
                         std::vector<std::filesystem::path> templateFolders)
    : QObject(&w), w_(w), start_{std::move(startDir), std::move(templateFolders)} {
  showMessage = [this](const QString& text) { QMessageBox::warning(&w_, "Тарикон", text); };
  // FormCreate: the data directory, the dialogs' folders at the start directory.
  io::createMainWindow(start_);
  open_ = makeDialog(&w_, "OpenDialog1", "Загрузка исходных данных", QFileDialog::AcceptOpen);
  save_ = makeDialog(&w_, "SaveDialog1", "Сохранение исходных данных", QFileDialog::AcceptSave);
  open_->setDirectory(q(start_.startDir.string()));
  save_->setDirectory(q(start_.startDir.string()));
  // TForm1 is created after the main window and reads the settings file.
  settingsWindow_ = std::make_unique<SettingsWindow>(start_.startDir, settings_);
  settingsWindow_->showMessage = [this](const QString& t) { if (showMessage) showMessage(t); };
  settingsWindow_->onNumer = [this](int n) { applyNumbering(n); };
  connect(settingsWindow_.get(), &QDialog::finished, &w_, [this] { w_.setEnabled(true); });
  w_.installEventFilter(this);
  w_.setActions({.save = [this] { N3Click(); }, .load = [this] { N4Click(); }, .settings = [this] { N8Click(); }});
}

FileActions::~FileActions() = default;

io::StartUpReport FileActions::startUp() {
  io::StartUpReport r = io::showMainWindow(w_.model(), start_, settings_);
  settings_ = r.settings.settings;
  settingsWindow_->present();
  if (settings_.mainWidth > 0 && settings_.mainHeight > 0) {
    w_.resize(settings_.mainWidth, settings_.mainHeight);
    w_.move(settings_.mainLeft, settings_.mainTop);
  }
  if (settings_.tipSavePath && !settings_.saveDir.empty()) save_->setDirectory(q(settings_.saveDir));
  open_->setDirectory(q(start_.startDir.string()));  // the open dialog starts at the start directory
  applyNumbering(settings_.numer);
  if (r.blocked()) block();
  for (const std::string& m : r.messages)
    if (showMessage) showMessage(q(m));
  return r;
}

void FileActions::block() {
  blocked_ = true;
  w_.setActions({});
  if (QWidget* area = w_.centralWidget()) {
    area->setEnabled(false);
    blockedPanel_ = new QLabel(q(io::kNoTemplates), &w_);
    blockedPanel_->setObjectName("PanelNoFiles");
    blockedPanel_->setAlignment(Qt::AlignCenter);
    blockedPanel_->setWordWrap(true);
    blockedPanel_->setStyleSheet("QLabel { background: palette(window); border: 1px solid gray; padding: 16px; }");
    blockedPanel_->setGeometry(area->geometry().adjusted(40, 80, -40, -80));
    blockedPanel_->show();
  }
}

void FileActions::applyNumbering(int numer) {
  form::Form& f = w_.model().form();
  f.setVisible("NomerR", numer == 1);
  f.setVisible("NomerRlabel", numer == 1);
  f.setEnabled("NomerR", numer == 1);
}

void FileActions::N3Click() {
  save_->selectFile(w_.saveFileName());
  if (save_->exec() != QDialog::Accepted || save_->selectedFiles().isEmpty()) return;
  saveTo(save_->selectedFiles().front());
}

void FileActions::N4Click() {
  if (open_->exec() != QDialog::Accepted || open_->selectedFiles().isEmpty()) return;
  loadFrom(open_->selectedFiles().front());
}

bool FileActions::saveTo(const QString& file) {
  std::string error;
  const std::string bytes = io::writeDu(w_.model().form(), w_.model().keptLine, &error);
  if (!error.empty()) {
    if (showMessage) showMessage(q(error));
    return false;
  }
  const std::filesystem::path path = io::resolve(start_.startDir, file.toStdString());
  const io::SaveOutcome o = io::writeFileAtomic(path, bytes);
  if (o.status == io::SaveStatus::NotCreated) {
    // Not created (no folder, no permission, not a regular file): the dialog's folder stays as it was.
    if (showMessage) showMessage(q("Файл не сохранен: " + text::shownText(path.string()) + "\n" + o.reason));
    return false;
  }
  if (o.status != io::SaveStatus::Saved) {
    // The old file is left whole; the reason is the system's.
    if (showMessage) showMessage(q("Ошибка записи файла " + text::shownText(path.string()) + ":\n" + o.reason));
    return false;
  }
  save_->setDirectory(q(io::folderOf(path.string())));
  settings_.saveDir = io::folderOf(path.string());
  return true;
}

bool FileActions::loadFrom(const QString& file) { return load(file, false); }

bool FileActions::loadGiven(const QString& file) {
  if (blocked_) return false;
  return load(file, true);
}

bool FileActions::load(const QString& file, bool tellUnread) {
  const io::LoadOutcome o = io::LoadInputData(w_.model(), start_.startDir, file.toStdString());
  if (o.code != 0) {
    // Nothing changed. The open dialog only offers files that exist, so only a file named
    // elsewhere is worth a message.
    if (tellUnread && showMessage) showMessage(q(io::unreadFileMessage(file.toStdString(), o)));
    return false;
  }
  if (o.read.wrongFormat) {
    if (showMessage) showMessage(io::kWrongFormat);
    return false;
  }
  const std::string name = io::resolve(start_.startDir, file.toStdString()).string();
  open_->setDirectory(q(io::folderOf(name)));
  settings_.openDir = io::folderOf(name);
  settings_.chooserFile = name;
  if (!o.read.problems.empty() && showMessage) {
    // Reading stopped or a value did not fit: the lines before stay applied; say which.
    QString text = "Файл прочитан не полностью:\n";
    constexpr std::size_t kShown = 20;  // a message box of a damaged file stays readable
    const auto& problems = o.read.problems;
    for (std::size_t i = 0; i < problems.size() && i < kShown; ++i) text += q(problems[i]) + "\n";
    if (problems.size() > kShown) text += q("… и еще " + std::to_string(problems.size() - kShown) + "\n");
    showMessage(text);
  }
  return true;
}

void FileActions::N8Click() {
  w_.setEnabled(false);
  settingsWindow_->present();
  settingsWindow_->show();
  settingsWindow_->move(w_.geometry().center() - settingsWindow_->rect().center());
}

void FileActions::shutDown() {
  if (shutDownDone_) return;
  shutDownDone_ = true;
  settingsWindow_->collect();
  settings_.mainWidth = w_.width();
  settings_.mainHeight = w_.height();
  settings_.mainTop = w_.y();
  settings_.mainLeft = w_.x();
  settings_.setWidth = settingsWindow_->width();
  settings_.setHeight = settingsWindow_->height();
  settings_.setTop = settingsWindow_->y();
  settings_.setLeft = settingsWindow_->x();
  if (!settings_.tipSavePath) {
    settings_.openDir.clear();
    settings_.saveDir.clear();
  } else {
    settings_.openDir = open_->directory().absolutePath().toStdString() + "/";
    settings_.saveDir = save_->directory().absolutePath().toStdString() + "/";
  }
  // Without asking; a failure to write the last-entered data is not shown.
  io::closeMainWindow(w_.model(), start_, settings_);
}

bool FileActions::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &w_ && event->type() == QEvent::Close) shutDown();
  return QObject::eventFilter(watched, event);
}

}  // namespace tarikon::gui
