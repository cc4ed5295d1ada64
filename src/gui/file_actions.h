#pragma once
// The main window's files: "Исходные данные" → "Сохранить" / "Загрузить" with the dialogs
// SaveDialog1 and OpenDialog1, "Настройка программы" with TForm1, and the start-up and closing
// of the window (Kvoc, the settings, the last-entered data). It attaches itself to a main
// window; the window knows nothing of it but its menu actions.
#include <QObject>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "gui/file_choice.h"
#include "io/recovery.h"
#include "io/settings.h"
#include "io/startup.h"
#include "report/report.h"

class QFileDialog;
class QLabel;
class QTimer;

namespace tarikon::gui {


class BatchDialog;
class CompareDialog;
class MainWindow;
class SettingsWindow;

class FileActions : public QObject {
  Q_OBJECT
 public:
  // startDir: the current directory when the window is created; templateFolders: where the
  // report templates are looked for; checkOnly: `tarikon --check`, which looks at the start-up
  // and writes or moves no file.
  FileActions(MainWindow& w, std::filesystem::path startDir, std::vector<std::filesystem::path> templateFolders,
              bool checkOnly = false);
  ~FileActions() override;

  // FormShow: settings, last-entered data or clearing, the first pass.
  io::StartUpReport startUp();

  // "Сохранить": to the current file, through the dialog only before the first save;
  // "Сохранить как…": through the dialog. True when the work is saved.
  bool N3Click();
  bool saveAsClick();
  // "Загрузить": asks about unsaved changes, then the dialog.
  void N4Click();
  // A file chosen in the menu (a recent file, an example): asks about unsaved changes, then
  // loads it; a file that is gone is named in a message and leaves the recent list.
  bool openFile(const QString& file);
  // Without a dialog and without asking.
  bool saveTo(const QString& file);
  bool loadFrom(const QString& file);
  const std::vector<std::string>& recentFiles() const { return recent_; }
  const std::vector<std::filesystem::path>& examples() const { return examples_; }
  // A file named on the command line, after the start-up: read as "Загрузить" reads it (unsaved
  // work, such as work just restored after a crash, is asked about first); a file that is
  // missing or cannot be read is named in a message and the program goes on as started.
  // Nothing is read while the working area is blocked.
  bool loadGiven(const QString& file);
  // The last file loaded was read only in part (some lines refused or missing).
  bool lastLoadPartial() const { return lastLoadPartial_; }
  // "Проверить папку…": a folder chosen, then checked in the batch dialog (kept between uses).
  void ProverkaPapkiClick();
  BatchDialog& checkFolder(const QString& folder);
  // "Сравнить с файлом…": a file chosen, loaded and computed beside the point on screen, and
  // what differs shown in the comparison window (kept between uses).
  void SravnitSFailomClick();
  // False (after telling the user) when the file could not be read whole.
  bool compareWith(const QString& file);
  CompareDialog* compareDialog() { return compare_.get(); }
  // "Настройка программы".
  void N8Click();
  // FormClose: the last-entered data and the settings written.
  void shutDown();

  QFileDialog& openDialog() { return *open_; }
  QFileDialog& saveDialog() { return *save_; }
  SettingsWindow& settingsWindow() { return *settingsWindow_; }
  io::Settings& settings() { return settings_; }
  bool blocked() const { return blocked_; }
  // What a report reads of the settings when it is built: the numbering, the organisation, the
  // sections, and who signs (the author named in the settings, otherwise the user chosen in the
  // settings window; who checked and approved it), with the warnings of users no longer there.
  report::ReportSettings reportSettings();

  // Messages for the user; a message box by default, tests catch them.
  std::function<void(const QString&)> showMessage;
  // The question whether to take back the work a crash left unsaved (Да / Нет, the button
  // offered first: "Да" when yesByDefault); tests answer it. "Нет" keeps the copy aside.
  std::function<bool(const QString& question, bool yesByDefault)> askRestore;
  // Writes this window's recovery copy when the work has unsaved edits it does not hold yet,
  // removes it when nothing is unsaved; run every io::kRecoverySeconds by a timer started at
  // start-up.
  void keepRecoveryCopy();
  // The slot this window keeps its copy in (held from the start-up to the end of the window).
  const io::RecoverySlot& recoverySlot() const { return recoverySlot_; }
  QTimer& recoveryTimer() { return *recoveryTimer_; }
  // The folder for "Проверить папку…" (the system's folder dialog by default); empty: cancelled.
  std::function<QString()> chooseFolder;
  // The file for "Сравнить с файлом…" (the system's file dialog by default); empty: cancelled.
  std::function<QString()> chooseCompareFile;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void applyNumbering(int numer);
  void offerRecovery();
  bool load(const QString& file, bool tellUnread);
  void block();
  void remember(const std::string& file);
  void showRecent();

  MainWindow& w_;
  io::StartUp start_;
  io::Settings settings_;
  QFileDialog* open_ = nullptr;
  QFileDialog* save_ = nullptr;
  std::unique_ptr<SettingsWindow> settingsWindow_;
  std::unique_ptr<BatchDialog> batch_;
  std::unique_ptr<CompareDialog> compare_;
  QLabel* blockedPanel_ = nullptr;
  bool blocked_ = false;
  bool shutDownDone_ = false;
  bool lastLoadPartial_ = false;
  QTimer* recoveryTimer_ = nullptr;
  io::RecoverySlot recoverySlot_;
  std::uint64_t recoveryEdits_ = 0;  // the Form's count of user edits the recovery copy holds
  bool recoveryWritten_ = false;
  std::vector<std::string> recent_;
  std::string recentUnread_;  // Kvoc/recent.dU exists and could not be read (told at start-up)
  std::vector<std::filesystem::path> examples_;
};

}  // namespace tarikon::gui
