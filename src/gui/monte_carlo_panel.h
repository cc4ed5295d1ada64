#pragma once
// "Монте-Карло": the Monte Carlo check of the budget of the current pass, run on worker threads
// with a progress bar and "Отмена", its figures beside the budget's δVc (or U) and a histogram of
// the relative deviation of Vc with both intervals drawn over it. The panel computes nothing
// itself: it hands the published pass result to mc::run and shows what comes back.
#include <QWidget>

#include <atomic>
#include <functional>
#include <optional>
#include <thread>

#include "calc/result.h"
#include "mc/monte_carlo.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace tarikon::gui {

class HistogramView;

class MonteCarloPanel : public QWidget {
  Q_OBJECT
 public:
  // `current` gives the latest published pass result when a run starts; numbers are written
  // with the decimal separator `sep`.
  explicit MonteCarloPanel(std::function<calc::PassResultPtr()> current, char sep = ',', QWidget* parent = nullptr);
  ~MonteCarloPanel() override;

  bool running() const { return worker_.joinable(); }
  // The last result and the pass it was computed for (none before the first run).
  const std::optional<mc::Result>& result() const { return result_; }
  int resultPass() const { return resultPass_; }

  void start();
  void cancel();
  // A pass was published: a result over an earlier pass is removed (a run over one is stopped),
  // and the panel says so.
  void passPublished(int pass);

 signals:
  void finished();

 private:
  void onProgress(const mc::Progress& p);
  void onFinished(const mc::Result& r, int pass);
  void showResult();
  void clearResult(const QString& why);

  std::function<calc::PassResultPtr()> current_;
  char sep_;
  QComboBox* trials_ = nullptr;
  QSpinBox* seed_ = nullptr;
  QCheckBox* uniform_ = nullptr;
  QPushButton* start_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QLabel* summary_ = nullptr;
  HistogramView* histogram_ = nullptr;

  std::thread worker_;
  std::atomic<bool> cancelFlag_{false};
  std::optional<mc::Result> result_;
  int resultPass_ = 0;
  int runPass_ = 0;  // the pass the run in progress is over
};

}  // namespace tarikon::gui
