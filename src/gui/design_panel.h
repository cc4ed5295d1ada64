#pragma once
// "Допустимые погрешности" and "Карта погрешности" on the page "Анализ": after each pass the
// point is copied into a form of the panel's own and, on a worker thread, the allowed error of
// each stated-error input for the chosen requirement and the error maps are computed (design/);
// the next edit cancels the computation. A row of the table can be applied to its field as an
// edit the user could have typed (Ctrl+Z in the field, or in the panel, takes it back).
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "calc/main_form.h"
#include "calc/timer.h"
#include "design/allowed.h"
#include "design/error_map.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace tarikon::gui {

class ErrorMapView;

class DesignPanel : public QWidget {
  Q_OBJECT
 public:
  DesignPanel(form::Form& form, char decimalSeparator, QWidget* parent = nullptr);
  ~DesignPanel() override;

  // A pass was shown: the design of its point is computed anew (a running one is cancelled).
  void passShown(const calc::PassResultPtr& r);
  // The running computation stops; its answer, of a point that is gone, is never shown.
  void cancel();
  bool running() const { return worker_.joinable(); }

  // Puts a value into a field as the user's edit (set by the window: the field's widget keeps
  // its own undo).
  std::function<void(const std::string& name, const std::string& text)> apply;
  // Applies row `row` of the table (the last row: every instrument error times the factor).
  void applyRow(int row);
  // Takes the last application back.
  void undoApply();

  const design::AllowedErrors& allowed() const { return allowed_; }
  const design::ErrorMaps& maps() const { return maps_; }
  QTableWidget* table() const { return table_; }
  QComboBox* targetBox() const { return target_; }
  QLineEdit* percentField() const { return percent_; }
  ErrorMapView* mapView() const { return mapView_; }
  QLabel* status() const { return status_; }

 signals:
  // The allowed errors of the latest pass are shown.
  void computed();

 private:
  void start();
  void stopWorker();
  void showMaps(design::ErrorMaps maps, int generation);
  void showAllowed(design::AllowedErrors allowed, int generation);
  // Shows what the worker has handed over (called through the window's event queue).
  Q_INVOKABLE void takeHanded();
  void targetChanged();

  // What the worker hands over, with the generation it was computed for: put and taken under the
  // lock; the queued call of takeHanded only says that something is there.
  std::mutex handedMutex_;
  std::optional<std::pair<design::ErrorMaps, int>> handedMaps_;
  std::optional<std::pair<design::AllowedErrors, int>> handedAllowed_;

  form::Form& form_;
  char sep_;
  int observer_ = 0;
  QComboBox* target_ = nullptr;
  QLineEdit* percent_ = nullptr;
  QLabel* status_ = nullptr;
  QTableWidget* table_ = nullptr;
  ErrorMapView* mapView_ = nullptr;

  calc::ManualTimer timer_;
  std::unique_ptr<calc::MainForm> trial_;  // the worker's copy of the point
  calc::PassResultPtr pass_;               // the pass shown last
  std::thread worker_;
  std::atomic<bool> cancelFlag_{false};
  int generation_ = 0;
  design::AllowedErrors allowed_;
  design::ErrorMaps maps_;
  // What each application replaced: the fields and their texts before.
  std::vector<std::vector<std::pair<std::string, std::string>>> applied_;
};

// The maps drawn by the charts library, with the value under the cursor as a tooltip.
class ErrorMapView : public QWidget {
 public:
  ErrorMapView(char sep, QWidget* parent);
  void setMaps(const design::ErrorMaps& m);
  const design::ErrorMaps& maps() const { return maps_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  bool event(QEvent* e) override;

 private:
  char sep_;
  design::ErrorMaps maps_;
};

}  // namespace tarikon::gui
