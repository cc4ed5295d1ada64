#include "gui/program.h"

#include "gui/report_actions.h"
#include "gui/settings_window.h"

namespace tarikon::gui {

Program::Program(char sep, std::filesystem::path startDir, std::vector<std::filesystem::path> dataFolders,
                 bool checkOnly)
    : sep_(sep), start_(std::move(startDir)), window_(sep) {
  window_.setHelpFolders(dataFolders);
  files_ = std::make_unique<FileActions>(window_, start_, std::move(dataFolders), checkOnly);
}

Program::~Program() = default;

io::StartUpReport Program::startUp() {
  const io::StartUpReport started = files_->startUp();
  if (!started.templates || files_->blocked()) return started;
  // Numbered and signed as the settings window says when the report is built.
  FileActions& fa = *files_;
  report_ = new ReportActions(window_, window_.model(), sep_, *started.templates, [&fa] { return fa.reportSettings(); });
  // The report's items join those the files wired in; none of theirs is replaced.
  MainWindow::Actions actions = window_.actions();
  ReportActions* report = report_;
  actions.preview = [report] { report->N2_Click(); };
  actions.print = [report] { report->N9Click(); };
  actions.budgetExtra = [report](std::optional<report::ExtraSection> extra) {
    report->setBudgetExtra(std::move(extra));
  };
  window_.setActions(std::move(actions));
  return started;
}

}  // namespace tarikon::gui
