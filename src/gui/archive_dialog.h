#pragma once
// "Анализ" → "Архив вычислителя…": a computing device's CSV archive opened, its columns mapped
// (proposed from the header, or as the user mapped them last time), and the period's error of
// the point on screen computed over it by the core (operation/period.h) on a worker thread, over
// a copy of the point, with progress and "Отмена". Shown: the period's figures, the volume's
// shares by accuracy level and the sources' terms (operation/period_summary.h), a chart of the
// records' errors over time with the flagged ones marked, the flagged records (a double-click
// tells the record's conditions and reasons) and "Экспорт CSV…" through the same CSV as
// tarikon-calc period -o.
#include <QDialog>
#include <QString>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "calc/main_form.h"
#include "calc/timer.h"
#include "operation/archive.h"
#include "operation/period.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;
QT_BEGIN_NAMESPACE
class QChartView;
QT_END_NAMESPACE

namespace tarikon::gui {

class ArchiveDialog : public QDialog {
  Q_OBJECT
 public:
  // The archive's columns the user maps, in the order of the mapping's boxes.
  enum Column { Time, Volume, Flow, Pressure, Temperature, DeviceVc, Duration, kColumns };

  ArchiveDialog(form::Form& form, char decimalSeparator, QWidget* parent = nullptr);
  ~ArchiveDialog() override;

  // Opens an archive: its header read and its columns proposed (the mapping remembered, where
  // it fits this header, else the usual header names). False (and a message) when it cannot be read.
  bool openArchive(const QString& file);
  // "Рассчитать": the period over the mapped columns, on the worker thread.
  void start();
  // "Отмена".
  void cancel();
  bool running() const { return worker_.joinable(); }
  // "Экспорт CSV…" to this file; false (after telling the user) when it was not written.
  bool exportCsv(const QString& file);
  // The conditions and reasons of flagged record `index` (as a double-click shows them).
  QString flaggedDetails(int index) const;

  // The last computed period and the pass of the window it was computed over.
  const std::optional<operation::Period>& period() const { return period_; }
  int periodPass() const { return periodPass_; }
  const QString& archiveFile() const { return file_; }

  QComboBox* columnBox(Column c) const { return columns_[c]; }
  QTreeWidget* figures() const { return figures_; }
  QTreeWidget* flagged() const { return flagged_; }
  QChartView* chartView() const { return chart_; }
  QLabel* status() const { return status_; }
  QProgressBar* progress() const { return progress_; }
  QPushButton* runButton() const { return run_; }
  QPushButton* cancelButton() const { return cancel_; }
  QPushButton* exportButton() const { return export_; }

  // The archive to open (a file dialog by default; tests give a name). Empty: cancelled.
  std::function<QString()> chooseArchive;
  // The file for "Экспорт CSV…" (a save dialog by default). Empty: cancelled.
  std::function<QString()> chooseCsvFile;
  // Messages for the user; a message box by default.
  std::function<void(const QString&)> showMessage;
  // The mapping remembered (settings, line 27) and remembering the one used.
  std::function<std::string()> rememberedColumns;
  std::function<void(const std::string&)> rememberColumns;
  // The number of the window's latest pass (the period belongs to it).
  std::function<int()> currentPass;

 signals:
  // A computation ended (computed, refused or cancelled).
  void finished();

 private:
  struct Outcome;
  operation::ArchiveColumns mapping() const;
  void onProgress(long done, long of);
  void onFinished(const std::shared_ptr<Outcome>& o);
  void showPeriod(const Outcome& o);
  void drawChart(const Outcome& o);
  void setRunning(bool on);

  form::Form& form_;
  char sep_;
  QString file_;
  QLabel* fileLabel_ = nullptr;
  std::array<QComboBox*, kColumns> columns_{};
  QPushButton* open_ = nullptr;
  QPushButton* run_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* export_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QLabel* status_ = nullptr;
  QTreeWidget* figures_ = nullptr;
  QTreeWidget* flagged_ = nullptr;
  QChartView* chart_ = nullptr;

  calc::ManualTimer timer_;
  std::unique_ptr<calc::MainForm> trial_;  // the copy of the point the worker computes over
  std::thread worker_;
  std::atomic<bool> cancelFlag_{false};
  int runPass_ = 0;

  std::optional<operation::Period> period_;
  int periodPass_ = 0;
  int pressureUnit_ = 0;
  std::vector<operation::PeriodRecord> flaggedRecords_;  // those the list shows
  std::string csv_;
};

}  // namespace tarikon::gui
