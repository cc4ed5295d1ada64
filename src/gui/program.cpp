/*
 * Builds the desktop program around one MainWindow. The constructor hands FileActions the start
 * directory and data folders, then replaces only the window's archive action. The archive dialog
 * is made on first use and reads and writes the settings' remembered columns and the current pass
 * through callbacks. startUp must follow construction because it goes through files_; only a
 * start-up that found templates and is not blocked adds ReportActions and its menu actions.
 */
#include "gui/program.h"

#include "gui/archive_dialog.h"
#include "gui/report_actions.h"
#include "gui/settings_window.h"

namespace tarikon::gui {

Program::Program(char sep, std::filesystem::path startDir, std::vector<std::filesystem::path> dataFolders,
                 bool checkOnly)
    : sep_(sep), start_(std::move(startDir)), window_(sep) {
  // This must come before the next line, which moves dataFolders into FileActions and leaves the
  // vector unusable here.
  window_.setHelpFolders(dataFolders);
  files_ = std::make_unique<FileActions>(window_, start_, std::move(dataFolders), checkOnly);
  // The window's actions are copied, one field is changed and the set is written back, so whatever
  // else they hold is kept.
  MainWindow::Actions actions = window_.actions();
  actions.archive = [this] { showArchive(); };
  window_.setActions(std::move(actions));
}

ArchiveDialog& Program::archive() {
  if (!archive_) {
    archive_ = new ArchiveDialog(window_.model().form(), sep_, &window_);
    FileActions& fa = *files_;
    // The callbacks capture the FileActions object and the window by reference rather than
    // capturing `this`.
    archive_->rememberedColumns = [&fa] { return fa.settings().archiveColumns; };
    archive_->rememberColumns = [&fa](const std::string& columns) { fa.settings().archiveColumns = columns; };
    MainWindow& w = window_;
    archive_->currentPass = [&w] { return w.model().recalc().result()->pass; };
  }
  return *archive_;
}

void Program::showArchive() {
  ArchiveDialog& a = archive();
  a.show();
  a.raise();
  // A file is asked for only while the dialog has no archive open and has a chooser; an empty
  // choice, such as a cancelled dialog, opens nothing.
  if (a.archiveFile().isEmpty() && a.chooseArchive)
    if (const QString f = a.chooseArchive(); !f.isEmpty()) a.openArchive(f);
}

Program::~Program() = default;

io::StartUpReport Program::startUp() {
  const io::StartUpReport started = files_->startUp();
  // On this path report_ stays null and no report items are added.
  if (!started.templates || files_->blocked()) return started;
  // Numbered and signed as the settings window says when the report is built.
  FileActions& fa = *files_;
  // Settings are read through a callback each time a report is built, so later changes in the
  // settings window take effect.
  report_ = new ReportActions(window_, window_.model(), sep_, *started.templates, [&fa] { return fa.reportSettings(); });
  // The report's items join those the files wired in; none of theirs is replaced.
  MainWindow::Actions actions = window_.actions();
  ReportActions* report = report_;
  actions.preview = [report] { report->N2_Click(); };
  actions.print = [report] { report->N9Click(); };
  actions.budgetExtra = [report](std::optional<report::ExtraSection> extra) {
    report->setBudgetExtra(std::move(extra));
  };
  // The period's page, while the period belongs to the pass on screen.
  report_->period = [this]() -> std::optional<report::ArchivePeriod> {
    // A period computed for pass 3 is dropped once pass 4 is on screen; with no dialog or no
    // period the page is left out too.
    if (!archive_ || !archive_->period() || archive_->periodPass() != window_.model().recalc().result()->pass)
      return std::nullopt;
    return report::ArchivePeriod{archive_->archiveFile().toStdString(), *archive_->period()};
  };
  window_.setActions(std::move(actions));
  return started;
}

}  // namespace tarikon::gui
