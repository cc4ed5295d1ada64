#pragma once
// "Отчет" → "Просмотр" (N2_) and "Печать" (N9): both build the report (FormOtchet) from the
// inputs and the latest pass and show it in the preview window, from which it is printed,
// saved as PDF or searched. The main window hands these two to its menu.
#include <QObject>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "calc/main_form.h"
#include "report/budget_page.h"
#include "report/period_page.h"
#include "report/report.h"

class QWidget;

namespace tarikon::gui {

class ReportView;

class ReportActions : public QObject {
  Q_OBJECT
 public:
  // templatesFolder: where Ot.lrf and Tbl.lrf were found at start-up; settings: the numbering
  // and the user who signs, as the settings window holds them when the report is built.
  ReportActions(QWidget& window, calc::MainForm& model, char sep, std::filesystem::path templatesFolder,
                std::function<report::ReportSettings()> settings);
  ~ReportActions() override;

  void N2_Click();  // "Просмотр"
  void N9Click();   // "Печать"
  // FormOtchet: the report built and shown; false (and a message) when it cannot be built.
  bool FormOtchet();

  ReportView* view() const { return view_.get(); }
  // A section of its own at the foot of the budget page (a Monte Carlo result); none by default.
  void setBudgetExtra(std::optional<report::ExtraSection> extra) { budgetExtra_ = std::move(extra); }
  // The period's error of an archive computed over the current pass, for its page; none by default.
  std::function<std::optional<report::ArchivePeriod>()> period;
  // Messages for the user; a message box by default.
  std::function<void(const QString&)> showMessage;
  // Said while another report holds the calculation counter (the main window's status strip).
  std::function<void(const QString&)> showWaiting;
  // How long that is waited for (io::kCounterWait unless set).
  std::optional<std::chrono::milliseconds> counterWait;

 private:
  QWidget& window_;
  calc::MainForm& model_;
  char sep_;
  std::filesystem::path templates_;
  std::function<report::ReportSettings()> settings_;
  std::unique_ptr<ReportView> view_;
  std::optional<report::ExtraSection> budgetExtra_;
};

}  // namespace tarikon::gui
