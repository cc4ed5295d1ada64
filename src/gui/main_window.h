#pragma once
// TForm2: the main window. It shows and edits the Form; the recalculation cycle decides what
// the results area and the control-point table show, and the menu follows the latest pass.
#include <QMainWindow>
#include <functional>
#include <memory>
#include <optional>

#include "calc/main_form.h"
#include "window/menu.h"

class QDialog;
class QTabWidget;

namespace tarikon::gui {

class AboutBox;
class CalculatorDialog;
class ControlPointTable;
class FormView;
class MainMenu;
class MonteCarloPanel;
class QtTimer;
class ResultsArea;

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  // decimalSeparator: the one of the system locale in the program; tests fix it.
  explicit MainWindow(char decimalSeparator, QWidget* parent = nullptr);
  ~MainWindow() override;

  calc::MainForm& model() { return *model_; }
  QtTimer& timer() { return *timer_; }
  FormView& view() { return *view_; }
  MainMenu& menu() { return *menu_; }
  ResultsArea& results() { return *results_; }
  ControlPointTable& controlPoints() { return *table_; }
  CalculatorDialog& calculator() { return *calculator_; }
  AboutBox& aboutBox() { return *about_; }

  // The actions of the menu items whose work lives elsewhere (files, report, settings): an
  // item stays disabled while its action is missing.
  struct Actions {
    std::function<void()> save, load, preview, print, settings;
  };
  void setActions(Actions a);

  // The default file name of the save dialog (SaveDialog1).
  const QString& saveFileName() const { return saveFileName_; }

  // The control-point table is being computed: its progress (nullopt when it is done).
  void showTableProgress(std::optional<int> position);

  // Handlers named after their controls.
  void ByProgramMenuClick();  // "О программе"
  // "Проверка методом Монте-Карло…": the panel in a window of its own, over the current pass.
  void showMonteCarlo();
  MonteCarloPanel* monteCarloPanel() { return monteCarloPanel_; }
  void N7Click();             // "Очистить окна ввода"
  void NameIzmTrubChange();
  void openCalculator(const QString& field);  // the "f(x).." button of an error field

 private:
  void showResults();  // the display step of the pass, on screen
  void updateMenu();
  void acceptFormula(const QString& field, const QString& formula, bool write);

  std::unique_ptr<QtTimer> timer_;
  std::unique_ptr<calc::MainForm> model_;
  char sep_;
  FormView* view_ = nullptr;
  QTabWidget* pages_ = nullptr;
  ResultsArea* results_ = nullptr;
  ControlPointTable* table_ = nullptr;
  MainMenu* menu_ = nullptr;
  // Windows of their own: they stay enabled while the main window is disabled for them.
  std::unique_ptr<CalculatorDialog> calculator_;
  std::unique_ptr<AboutBox> about_;
  std::unique_ptr<QDialog> monteCarlo_;
  MonteCarloPanel* monteCarloPanel_ = nullptr;
  Actions actions_;
  bool tableRunning_ = false;
  QString saveFileName_;
  int nameObserver_ = 0;
};

}  // namespace tarikon::gui
