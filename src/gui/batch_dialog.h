#pragma once
// "Исходные данные" → "Проверить папку…": every .dU file of a folder and its subfolders loaded
// and computed as tarikon-calc batch does it, on worker threads, while the window stays
// responsive. The rows fill the table in batches as they are computed (sorted once at the end,
// or when a heading is clicked); failing rows are marked; "Отмена" stops the files not yet started; "Экспорт CSV…" writes the rows as the command does;
// a double-click asks the main window to open the point.
#include <QDialog>
#include <QString>
#include <atomic>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "batch/batch.h"
#include "batch/filter.h"
#include "report/report.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTimer;

namespace tarikon::gui {

class BatchDialog : public QDialog {
  Q_OBJECT
 public:
  // sep: the decimal separator of the input fields (the window's).
  BatchDialog(char sep, QWidget* parent = nullptr);
  ~BatchDialog() override;

  // Starts checking the folder; a check still running is stopped first.
  void start(const std::filesystem::path& folder);
  // "Отмена": no further file is started; the rows computed so far stay.
  void cancel();
  bool running() const { return running_; }
  // The rows received so far, in the order of the files.
  std::vector<batch::PointRow> rows() const;
  // "Экспорт CSV…" to this file; false (after telling the user) when it could not be written.
  bool exportCsv(const QString& file);
  // The file "Экспорт CSV…" proposes: the folder's name with ".csv", beside the folder.
  QString proposedCsvFile() const;

  QTableWidget& table() { return *table_; }
  QProgressBar& progress() { return *progress_; }

  // The file for "Экспорт CSV…" (a save dialog by default; tests give a name). Empty: cancelled.
  std::function<QString()> chooseCsvFile;
  // Messages for the user; a message box by default.
  std::function<void(const QString&)> showMessage;

  // The filter (a batch::Filter key) and the search: rows that do not match are hidden.
  void setFilter(const std::string& key, const QString& search);
  std::string filterKey() const;
  QString searchText() const;
  // Told when the filter or the search changes (the main window remembers them).
  std::function<void(const std::string& key, const std::string& search)> onFilterChanged;
  // The rows shown (in the table's order) and whether a table row is shown.
  int shownRows() const;
  // "Следующая точка с замечаниями" (F3): the next shown row after the current one (from the top
  // after the last) with a remark (a blocking message, a requirement not met, a file not read) is
  // selected and its point opened in the main window; the folder check stays open to go on.
  // False when no shown row has one.
  bool nextWithRemarks();

  // "Отчеты по выбранным…": a report (PDF) of each selected point into a folder, each with its
  // own number, named by its pipeline and number; a progress window with "Отмена". The folder,
  // the templates and the report settings come from these (tests give them).
  std::function<QString()> chooseReportFolder;
  std::function<std::optional<report::Templates>()> templates;
  std::function<report::ReportSettings()> reportSettings;
  // The files of the selected shown rows, in the table's order.
  std::vector<std::string> selectedFiles() const;
  // Writes the reports of `files` into `folder`; the number written. A folder that cannot be
  // written writes nothing and takes no number (told).
  int reportsInto(const std::vector<std::string>& files, const QString& folder);

 signals:
  // A double-click on the row of this file.
  void openRequested(const QString& file);
  // The check ended: all files done, or cancelled.
  void finished();

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  // The worker found these files: the table and the progress are made ready for their rows.
  void listed(const std::vector<batch::FoundFile>& files);
  // The rows the workers finished since the last call, into the table at once.
  void takeRows();
  void addRow(std::size_t at, std::size_t index, const batch::PointRow& row);
  void done(bool cancelled);
  // The columns as wide as their contents, the file and the pipeline narrower (their texts
  // wrapped on more lines) when the verdicts and the messages would not be in sight otherwise;
  // the rows from `firstNewRow` as high as their texts (every row when a width changed).
  void fitColumns(int firstNewRow = 0);
  void stopWorker();
  void applyFilter();
  void reportsForSelected();

  char sep_;
  QLabel* folder_ = nullptr;
  QLabel* status_ = nullptr;
  QTableWidget* table_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* export_ = nullptr;
  QComboBox* filter_ = nullptr;
  QLineEdit* search_ = nullptr;
  QLabel* shown_ = nullptr;
  QPushButton* next_ = nullptr;
  QPushButton* reports_ = nullptr;
  std::filesystem::path root_;
  std::vector<batch::FoundFile> files_;
  std::vector<std::optional<batch::PointRow>> rows_;
  std::atomic<bool> stop_{false};
  // Rows finished by the workers and not yet in the table, with the count done so far.
  std::mutex pendingMutex_;
  std::vector<std::pair<std::size_t, batch::PointRow>> pending_;
  std::size_t doneCount_ = 0;
  QTimer* takeTimer_ = nullptr;
  std::jthread worker_;
  bool running_ = false;
  QString partial_;  // what the CSV says of a check stopped before its end ("" when whole)
  int generation_ = 0;  // rows of an earlier check that arrive late are dropped
};

}  // namespace tarikon::gui
