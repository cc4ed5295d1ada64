#pragma once
// The desktop program as `tarikon` puts it together: the main window, its files and start-up
// (FileActions) and, once the start-up has found the report templates, "Отчет" → "Просмотр" /
// "Печать" built from them. The program's main and the window tests that go through the
// start-up use this one assembly, so a menu item wired in one is wired in the other. "Анализ" →
// "Архив вычислителя…" opens the archive dialog, whose mapping of columns the settings keep
// (line 27) and whose period, while it belongs to the pass on screen, the report's page shows.
#include <filesystem>
#include <memory>
#include <vector>

#include "gui/file_actions.h"
#include "gui/main_window.h"
#include "io/startup.h"

namespace tarikon::gui {

class ArchiveDialog;
class ReportActions;

class Program {
 public:
  // startDir: the start directory; dataFolders: where the templates, the guide and the
  // examples are looked for; checkOnly: `tarikon --check` (nothing written or moved).
  Program(char sep, std::filesystem::path startDir, std::vector<std::filesystem::path> dataFolders,
          bool checkOnly = false);
  ~Program();

  MainWindow& window() { return window_; }
  FileActions& files() { return *files_; }
  // Null until the start-up found the templates (and while the working area is blocked).
  ReportActions* report() { return report_; }
  // The archive dialog (made the first time it is asked for; owned by the window).
  ArchiveDialog& archive();
  // "Анализ" → "Архив вычислителя…": the dialog shown, an archive asked for when none is open.
  void showArchive();

  // FormShow, then the report's menu items added to those the files wired in.
  io::StartUpReport startUp();

 private:
  char sep_;
  std::filesystem::path start_;
  MainWindow window_;
  std::unique_ptr<FileActions> files_;
  ReportActions* report_ = nullptr;  // owned by the window
  ArchiveDialog* archive_ = nullptr;  // owned by the window
};

}  // namespace tarikon::gui
