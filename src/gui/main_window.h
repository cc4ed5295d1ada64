#pragma once
// TForm2: the main window. It shows and edits the Form; the recalculation cycle decides
// what the results area shows.
#include <QMainWindow>
#include <memory>

#include "calc/main_form.h"

class QPlainTextEdit;
class QProgressBar;
class QLabel;
class QSplitter;
class QTabWidget;

namespace tarikon::gui {

class FormView;
class QtTimer;

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  // decimalSeparator: the one of the system locale in the program; tests fix it.
  explicit MainWindow(char decimalSeparator, QWidget* parent = nullptr);
  ~MainWindow() override;

  calc::MainForm& model() { return *model_; }
  QtTimer& timer() { return *timer_; }
  FormView& view() { return *view_; }

 private:
  void showResults();  // the display step of the pass, on screen

  std::unique_ptr<QtTimer> timer_;
  std::unique_ptr<calc::MainForm> model_;
  FormView* view_ = nullptr;
  QTabWidget* pages_ = nullptr;
  QPlainTextEdit* memo1_ = nullptr;  // results
  QPlainTextEdit* memo2_ = nullptr;  // messages
  QSplitter* splitter_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QLabel* status_ = nullptr;
};

}  // namespace tarikon::gui
