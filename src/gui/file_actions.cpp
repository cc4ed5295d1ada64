#include "gui/file_actions.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QCompleter>
#include <algorithm>
#include <utility>
#include <QFileDialog>
#include <QHeaderView>
#include <QListView>
#include <QScrollBar>
#include <QTreeView>
#include <QLabel>
#include <QMessageBox>

#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>
#include <QTimer>

#include "compare/point_file.h"
#include "gui/batch_dialog.h"
#include "gui/compare_dialog.h"
#include "gui/form_view.h"
#include "gui/main_menu.h"
#include "gui/main_window.h"
#include "gui/results_area.h"
#include "gui/settings_window.h"
#include "io/du_file.h"
#include "io/recovery.h"
#include "text/quote.h"
#include "window/document.h"
#include "window/geometry.h"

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
  fitFileList(*d);
  // The dialog is kept for the next use: its file-name completer's popup must not stay on
  // screen after it closes.
  QObject::connect(d, &QDialog::finished, d, [d] {
    for (QCompleter* c : d->findChildren<QCompleter*>())
      if (c->popup()) c->popup()->hide();
  });
  return d;
}

}  // namespace


FileActions::FileActions(MainWindow& w, std::filesystem::path startDir,
                         std::vector<std::filesystem::path> templateFolders, bool checkOnly)
    : QObject(&w), w_(w), start_{std::move(startDir), std::move(templateFolders), checkOnly} {
  showMessage = [this](const QString& text) { QMessageBox::warning(&w_, "Тарикон", text); };
  chooseFolder = [this] {
    // The folder checked last, remembered in the settings.
    const QString last = q(settings_.batchFolder);
    return gui::chooseFolder(&w_, "Проверка папки", last.isEmpty() ? open_->directory().absolutePath() : last);
  };
  chooseCompareFile = [this] {
    return chooseOpenFile(&w_, "Сравнение с файлом", open_->directory().absolutePath(),
                          "Файлы \"Тарикон\"  (*.dU)");
  };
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
  askRestore = [this](const QString& question, bool yesByDefault) {
    return QMessageBox::question(&w_, "Тарикон", question, QMessageBox::Yes | QMessageBox::No,
                                 yesByDefault ? QMessageBox::Yes : QMessageBox::No) == QMessageBox::Yes;
  };
  recoveryTimer_ = new QTimer(this);
  recoveryTimer_->setInterval(io::kRecoverySeconds * 1000);
  connect(recoveryTimer_, &QTimer::timeout, this, [this] { keepRecoveryCopy(); });
  w_.setActions({.save = [this] { return N3Click(); },
                 .saveAs = [this] { return saveAsClick(); },
                 .load = [this] { N4Click(); },
                 .checkFolder = [this] { ProverkaPapkiClick(); },
                 .compareFile = [this] { SravnitSFailomClick(); },
                 .settings = [this] { N8Click(); },
                 .open = [this](const QString& f) { openFile(f); }});
  recent_ = io::loadRecentFiles(start_.startDir, &recentUnread_);
  examples_ = io::findExamples(start_.templateFolders);
  QList<QPair<QString, QString>> ex;
  for (const auto& e : examples_) ex.append({q(e.stem().string()), q(e.string())});
  w_.menu().setExamples(ex);
  showRecent();
}

void FileActions::showRecent() {
  QStringList files;
  for (const std::string& f : recent_) files << q(f);
  w_.menu().setRecentFiles(files);
}

void FileActions::remember(const std::string& file) {
  window::rememberFile(recent_, file);
  if (start_.checkOnly) return;
  io::saveRecentFiles(start_.startDir, recent_);  // a failure costs only the list
  showRecent();
}

FileActions::~FileActions() = default;

io::StartUpReport FileActions::startUp() {
  io::StartUpReport r = io::showMainWindow(w_.model(), start_, settings_);
  settings_ = r.settings.settings;
  settingsWindow_->present();
  {
    // As remembered (or as built), but never larger than a screen or off every screen.
    const bool remembered = settings_.mainWidth > 0 && settings_.mainHeight > 0;
    window::Rect wanted{w_.x(), w_.y(), w_.width(), w_.height()};
    if (remembered) wanted = {settings_.mainLeft, settings_.mainTop, settings_.mainWidth, settings_.mainHeight};
    // Never below the window's least size (it would grow past the fitted place).
    wanted.width = std::max(wanted.width, w_.minimumWidth());
    wanted.height = std::max(wanted.height, w_.minimumHeight());
    std::vector<window::Rect> screens;
    for (const QScreen* sc : QGuiApplication::screens()) {
      const QRect a = sc->availableGeometry();
      screens.push_back({a.x(), a.y(), a.width(), a.height()});
    }
    const window::Rect g = window::fitOnScreens(wanted, screens);
    w_.resize(g.width, g.height);
    if (remembered) w_.move(g.x, g.y);  // otherwise the window manager places it
  }
  if (settings_.pagesHeight > 0 && settings_.resultsHeight > 0)
    w_.pagesSplitter()->setSizes({settings_.pagesHeight, settings_.resultsHeight});
  w_.results().setTableShown(settings_.resultsTable);
  // The work as the last closing left it: its file, and whether it had unsaved changes.
  if (r.load.loaded() && !r.cleared) {
    std::error_code ec;
    const bool fileThere = !settings_.currentFile.empty() && std::filesystem::exists(settings_.currentFile, ec);
    w_.documentRestored(fileThere ? q(settings_.currentFile) : QString(), settings_.unsaved);
  }
  if (!r.settings.opened && r.cleared && !examples_.empty())
    w_.showStatus("Первый запуск: готовые примеры — «Исходные данные → Открыть пример»");
  if (!r.keptAside.empty())
    w_.showStatus(q("Последние введенные данные повреждены; они сохранены как " + text::guillemets(r.keptAside)));
  if (settings_.tipSavePath && !settings_.saveDir.empty()) save_->setDirectory(q(settings_.saveDir));
  open_->setDirectory(q(start_.startDir.string()));  // the open dialog starts at the start directory
  applyNumbering(settings_.numer);
  if (r.blocked()) block();
  // The lists the program keeps besides the settings: a file that exists and cannot be read.
  for (std::string& m : settingsWindow_->takeUnreadFiles()) r.messages.push_back(std::move(m));
  if (!recentUnread_.empty()) r.messages.push_back(std::exchange(recentUnread_, {}));
  for (const std::string& m : r.messages)
    if (showMessage) showMessage(q(m));
  if (!start_.checkOnly && !blocked_) {
    offerRecovery();
    w_.history().clear();  // what the start loaded is where the work begins
    // A slot of its own, unless the restored work goes on in the slot it came from.
    if (!recoverySlot_.held()) recoverySlot_ = io::freeSlot(start_.startDir);
    recoveryEdits_ = w_.model().form().userEdits();
    recoveryTimer_->start();
  }
  return r;
}

void FileActions::offerRecovery() {
  // Only copies whose windows are gone: a window working in this folder keeps its own.
  for (io::RecoveryCopy& c : io::leftCopies(start_.startDir)) {
    if (!askRestore || !askRestore(q(io::recoveryQuestion(c)), io::restoreByDefault(c))) {
      // Declined once, never offered again; kept where the user can still load it.
      std::string why;
      const std::string kept = io::keepRecoveryAside(start_.startDir, c, io::kDeclinedCopy, &why);
      w_.showStatus(q(kept.empty() ? why
                                   : "Несохраненные данные от " + c.when + " не восстановлены; они сохранены как " +
                                         text::guillemets(kept)));
      continue;
    }
    const io::RecoveryRestore r = io::restoreRecovery(w_.model(), start_.startDir, c);
    if (!r.restored) {
      if (showMessage) showMessage(q(r.message));
      continue;
    }
    // The work as it was: in its file, with changes not saved there; its copy stays in its slot
    // until this window replaces or removes it.
    w_.documentRestored(q(c.documentFile), true);
    w_.showStatus(q("Восстановлены несохраненные данные от " + c.when));
    recoverySlot_ = std::move(c.slot);
    recoveryWritten_ = true;
    return;
  }
}

void FileActions::keepRecoveryCopy() {
  const std::uint64_t edits = w_.model().form().userEdits();
  if (!w_.unsaved()) {
    if (recoveryWritten_) io::removeRecovery(start_.startDir, recoverySlot_);
    recoveryWritten_ = false;
    recoveryEdits_ = edits;
    return;
  }
  if (edits == recoveryEdits_) return;
  // A failure is tried again at the next tick; the work itself is untouched by it.
  if (io::writeRecovery(w_.model(), start_.startDir, recoverySlot_, w_.document().file()).status ==
      io::SaveStatus::Saved) {
    recoveryWritten_ = true;
    recoveryEdits_ = edits;
  }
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

bool FileActions::N3Click() {
  if (!w_.document().file().empty()) return saveTo(q(w_.document().file()));
  return saveAsClick();
}

bool FileActions::saveAsClick() {
  if (!w_.document().file().empty()) save_->selectFile(q(w_.document().file()));
  else save_->selectFile(w_.saveFileName());
  if (save_->exec() != QDialog::Accepted || save_->selectedFiles().isEmpty()) return false;
  return saveTo(save_->selectedFiles().front());
}

void FileActions::N4Click() {
  if (!w_.confirmUnsavedChanges()) return;
  if (open_->exec() != QDialog::Accepted || open_->selectedFiles().isEmpty()) return;
  loadFrom(open_->selectedFiles().front());
}

bool FileActions::openFile(const QString& file) {
  if (!w_.confirmUnsavedChanges()) return false;
  const std::string name = file.toStdString();
  const bool example = std::any_of(examples_.begin(), examples_.end(),
                                   [&](const std::filesystem::path& e) { return e.string() == name; });
  if (example) {
    // An example is opened as new work: saving it asks for a file of the user's own.
    io::LoadOutcome o;
    const auto read = [&] { return o.loaded(); };
    w_.recordChange("открытие примера", [&] { o = io::LoadInputData(w_.model(), start_.startDir, name); },
                    [&] {
                      if (read()) w_.documentRestored(QString(), false);
                    });
    if (!read()) {
      if (showMessage) showMessage(q(io::loadFailureMessage(name, o, true)));
      return false;
    }
    w_.showStatus("Открыт пример: " + file);
    return true;
  }
  std::error_code ec;
  if (!std::filesystem::exists(io::resolve(start_.startDir, name), ec)) {
    const io::LoadOutcome missing{.status = io::LoadStatus::NotFound};
    if (showMessage) showMessage(q(io::loadFailureMessage(name, missing, true) + "\nОн убран из списка последних файлов."));
    window::forgetFile(recent_, name);
    io::saveRecentFiles(start_.startDir, recent_);
    showRecent();
    return false;
  }
  return load(file, true);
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
  if (o.status != io::SaveStatus::Saved) {
    // Not created (no folder, no permission, not a regular file), or not written whole (the old
    // file is left whole): the reason is the system's, and the dialog's folder stays as it was.
    if (showMessage) showMessage(q(io::notWrittenMessage(path.string(), o.reason, true)));
    return false;
  }
  save_->setDirectory(q(io::folderOf(path.string())));
  settings_.saveDir = io::folderOf(path.string());
  w_.documentSaved(q(path.string()));
  remember(path.string());
  w_.showStatus("Сохранено: " + q(path.string()));
  return true;
}

bool FileActions::loadFrom(const QString& file) { return load(file, false); }

bool FileActions::loadGiven(const QString& file) {
  if (blocked_) return false;
  // Work restored after a crash, or left unsaved at the last closing, is not dropped unasked.
  if (!start_.checkOnly && !w_.confirmUnsavedChanges()) return false;
  return load(file, true);
}

bool FileActions::load(const QString& file, bool tellUnread) {
  io::LoadOutcome o;
  const std::string name = io::resolve(start_.startDir, file.toStdString()).string();
  // The step keeps the document too: Ctrl+Z takes the file name and its saved state back.
  w_.recordChange("загрузку файла", [&] { o = io::LoadInputData(w_.model(), start_.startDir, file.toStdString()); },
                  [&] {
                    if (o.loaded()) w_.documentLoaded(q(name));
                  });
  lastLoadPartial_ = o.loaded() && !o.read.problems.empty();
  if (!o.loaded()) {
    // Nothing changed. The open dialog only offers files that exist, so only a file named
    // elsewhere is worth a message; a file of another format always is.
    if ((tellUnread || o.status == io::LoadStatus::WrongFormat) && showMessage)
      showMessage(q(io::loadFailureMessage(file.toStdString(), o, true)));
    return false;
  }
  open_->setDirectory(q(io::folderOf(name)));
  settings_.openDir = io::folderOf(name);
  settings_.chooserFile = name;
  remember(name);
  w_.showStatus("Загружено: " + q(name));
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

void FileActions::ProverkaPapkiClick() {
  const QString folder = chooseFolder ? chooseFolder() : QString();
  if (folder.isEmpty()) return;
  checkFolder(folder);
}

BatchDialog& FileActions::checkFolder(const QString& folder) {
  if (!batch_) {
    batch_ = std::make_unique<BatchDialog>(w_.model().recalc().reader().sep);
    // The point opens as a recent file does: unsaved changes asked about first, a file that
    // cannot be read named in a message.
    connect(batch_.get(), &BatchDialog::openRequested, this, [this](const QString& file) { openFile(file); });
    // The filter and the search as they were left last time, and remembered when they change.
    batch_->setFilter(settings_.batchFilter, q(settings_.batchSearch));
    batch_->onFilterChanged = [this](const std::string& key, const std::string& search) {
      settings_.batchFilter = key;
      settings_.batchSearch = search;
    };
    batch_->templates = [this]() -> std::optional<report::Templates> {
      const auto folder = io::findReportTemplates(start_.templateFolders);
      return folder ? report::loadTemplates(*folder) : std::nullopt;
    };
    batch_->reportSettings = [this] { return reportSettings(); };
  }
  const std::filesystem::path chosen = io::resolve(start_.startDir, folder.toStdString());
  settings_.batchFolder = chosen.string();
  batch_->start(chosen);
  batch_->show();
  batch_->raise();
  return *batch_;
}

report::ReportSettings FileActions::reportSettings() {
  const io::Settings& set = settings_;
  report::Signers who = report::readSigners(start_.startDir, set.author, -1, set.checker, set.approver);
  if (set.author.empty()) {
    const io::UserCard card = settingsWindow().signatory();
    who.author = {card.position, card.name};
  }
  return report::ReportSettings{.startDir = start_.startDir,
                                .numer = set.numer,
                                .signatory = who.author,
                                .sections = set.sections,
                                .organisation = {set.orgName, set.orgDepartment, set.orgAddress},
                                .checker = who.checker,
                                .approver = who.approver,
                                .warnings = who.warnings};
}

void FileActions::SravnitSFailomClick() {
  const QString file = chooseCompareFile ? chooseCompareFile() : QString();
  if (!file.isEmpty()) compareWith(file);
}

bool FileActions::compareWith(const QString& file) {
  calc::Recalc& recalc = w_.model().recalc();
  // An edit whose pass has not run yet: the point on screen is computed first.
  if (recalc.timer().enabled()) recalc.TimerProvTimer();
  const std::filesystem::path path = io::resolve(start_.startDir, file.toStdString());
  const compare::PointFile other(path, recalc.reader().sep);
  if (!other.ok()) {
    if (showMessage) showMessage("Файл не сравнить: " + q(other.problem()));
    return false;
  }
  const calc::PassResultPtr here = recalc.result();
  const compare::Comparison c = compare::comparePoints({w_.model().form(), *here}, other.point());
  if (!compare_) {
    compare_ = std::make_unique<CompareDialog>();
    connect(compare_.get(), &CompareDialog::fieldRequested, this, [this](const QString& control) {
      w_.raise();
      w_.activateWindow();
      if (!w_.view().focusControl(control.toStdString()))
        w_.showStatus("Поле " + control + " сейчас не показано");
    });
  }
  const std::string shownFile = path.filename().string();
  const QString heading = "На экране: " + (w_.document().file().empty() ? QString("данные без файла")
                                                                         : q(w_.document().file())) +
                          "\nФайл: " + q(path.string());
  compare_->setProposedCsvFile(q((path.parent_path() / ("Сравнение с " + path.stem().string() + ".csv")).string()));
  compare_->show(c, {"На экране", "В файле " + shownFile}, recalc.reader().sep, heading);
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
  const QList<int> sizes = w_.pagesSplitter()->sizes();
  if (sizes.size() == 2 && sizes[0] > 0 && sizes[1] > 0) {
    settings_.pagesHeight = sizes[0];
    settings_.resultsHeight = sizes[1];
  }
  settings_.resultsTable = w_.results().tableShown();
  settings_.currentFile = w_.document().file();
  settings_.unsaved = w_.unsaved();
  if (!settings_.tipSavePath) {
    settings_.openDir.clear();
    settings_.saveDir.clear();
  } else {
    settings_.openDir = open_->directory().absolutePath().toStdString() + "/";
    settings_.saveDir = save_->directory().absolutePath().toStdString() + "/";
  }
  // Without asking; a failure to write the last-entered data is not shown, and then the
  // recovery copy stays for the next start.
  recoveryTimer_->stop();
  const std::vector<std::string> errors = io::closeMainWindow(w_.model(), start_, settings_);
  const bool lastDataWritten = std::none_of(errors.begin(), errors.end(), [](const std::string& e) {
    return e.rfind(io::kLastDataFile, 0) == 0;
  });
  if (lastDataWritten) io::removeRecovery(start_.startDir, recoverySlot_);
}

bool FileActions::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &w_ && event->type() == QEvent::Close && !shutDownDone_) {
    // Unsaved work is never dropped without a question; "Отмена" keeps the window open.
    if (!blocked_ && !w_.confirmUnsavedChanges()) {
      event->ignore();
      return true;
    }
    shutDown();
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace tarikon::gui
