#pragma once
// TForm2: the main window. It shows and edits the Form; the recalculation cycle decides what
// the results area and the control-point table show, and the menu follows the latest pass.
#include <QMainWindow>
#include <QPointer>
#include <filesystem>
#include <vector>
#include <functional>
#include <memory>
#include <optional>

#include "calc/main_form.h"
#include "form/history.h"
#include "form/snapshot.h"
#include "report/budget_page.h"
#include "window/document.h"
#include "window/menu.h"

class QScrollArea;
class QSplitter;
class QDialog;
class QTabWidget;

namespace tarikon::gui {

class AboutBox;
class AnalysisPage;
class ExportAction;
class CalculatorDialog;
class ControlPointTable;
class FieldGuide;
class FormView;
class HelpWindow;
class MainMenu;
class MonteCarloPanel;
class DesignPanel;
class CatalogueActions;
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
  // The page "Анализ" (built now when it has not been shown yet).
  AnalysisPage& analysis();
  ExportAction& exportAction() { return *export_; }
  CalculatorDialog& calculator() { return *calculator_; }
  AboutBox& aboutBox() { return *about_; }
  HelpWindow& help() { return *help_; }
  // Every change of the inputs as steps to take back and bring again ("Правка").
  form::EditHistory& history() { return *history_; }
  // A change made by code that replaces inputs (a load) as one step of the history; then, when
  // it took place, `then` (which names the document: documentLoaded, documentRestored) runs and
  // the step keeps the document as it leaves it, so that Ctrl+Z takes the document back too.
  void recordChange(const std::string& what, const std::function<void()>& change,
                    const std::function<void()>& then = {});
  // "Правка" → "Отменить …" (Ctrl+Z) and "Повторить …" (Ctrl+Y, Ctrl+Shift+Z).
  void editUndo();
  void editRedo();
  FieldGuide& fieldGuide() { return *fieldGuide_; }
  // The catalogue of instrument types: the buttons of the instrument pages and its menu item.
  CatalogueActions& catalogue() { return *catalogue_; }
  // Where the guide is looked for (the folders of the report templates).
  void setHelpFolders(std::vector<std::filesystem::path> folders);

  // The actions of the menu items whose work lives elsewhere (files, report, settings): an
  // item stays disabled while its action is missing. `save` writes to the current file (through
  // the dialog before the first save) and says whether the work is saved; `open` loads a file
  // named by the menu (a recent file, an example).
  struct Actions {
    // Each may be left out (the menu item is then disabled).
    std::function<bool()> save{}, saveAs{};
    std::function<void()> load{}, checkFolder{}, compareFile{}, preview{}, print{}, settings{};
    // "Анализ" → "Архив вычислителя…"
    std::function<void()> archive{};
    std::function<void(const QString&)> open{};
    // The Monte Carlo section of the report's budget page: set after a run over the current
    // pass, cleared (nullopt) when a later pass replaces that one.
    std::function<void(std::optional<report::ExtraSection>)> budgetExtra{};
  };
  void setActions(Actions a);
  const Actions& actions() const { return actions_; }

  // The default file name of the save dialog (SaveDialog1).
  const QString& saveFileName() const { return saveFileName_; }

  // The work as a document: its file and whether it has changes not saved there.
  const window::Document& document() const { return document_; }
  bool unsaved() const;
  // The work was saved to, or loaded from, `file`: the title follows.
  void documentSaved(const QString& file);
  void documentLoaded(const QString& file);
  // The state the last closing left (Kvoc/paramwin.dU holds the work): its file and whether it
  // had changes not saved there.
  void documentRestored(const QString& file, bool unsaved);

  // Before the work is replaced (clearing, loading, closing, opening a point from elsewhere):
  // while there are unsaved changes, asks "Сохранить изменения в «…»?" (Сохранить / Не
  // сохранять / Отмена). True when the caller may go on: saved, not to be saved, or nothing to
  // save; false for "Отмена" or a save that did not happen.
  bool confirmUnsavedChanges();
  // The question itself; a message box by default, tests answer it.
  std::function<window::SaveAnswer(const QString& question)> askSave;

  // The splitter between the pages and the results area.
  QSplitter* pagesSplitter() const { return pagesSplitter_; }
  // A line on the status strip.
  void showStatus(const QString& text);

  // The control-point table is being computed: its progress (nullopt when it is done).
  void showTableProgress(std::optional<int> position);

  // Handlers named after their controls.
  void ByProgramMenuClick();  // "О программе"
  // "Проверка методом Монте-Карло…": the page "Анализ" with the Monte Carlo panel in view.
  void showMonteCarlo();
  MonteCarloPanel* monteCarloPanel();
  void N7Click();             // "Очистить окна ввода" (asks first; a step of the edit history)
  void NameIzmTrubChange();
  void openCalculator(const QString& field);  // the "f(x).." button of an error field
  // F1: the help of the input that has the focus, of the message under the cursor in the
  // messages memo, or else the guide ("Справка" → "Руководство").
  void helpKey();

 private:
  // The parts of the construction, in their order.
  void setUpWindow();
  void createModelAndCycle();
  void buildPagesAndResults();
  void buildMenu();
  void buildDialogsAndHelp();
  void watchTheForm();
  void startWithClearedInputs();

  void showResults();  // the display step of the pass, on screen
  void monteCarloFinished();
  void updateMenu();
  void acceptFormula(const QString& field, const QString& formula, bool write);
  // Puts a value into a field as a typed edit (its widget keeps the undo).
  void applyValue(const std::string& name, const std::string& value);
  void updateTitle();
  void goToMessage(int line);
  bool eventFilter(QObject* watched, QEvent* event) override;

  std::unique_ptr<QtTimer> timer_;
  std::unique_ptr<calc::MainForm> model_;
  char sep_;
  FormView* view_ = nullptr;
  QTabWidget* pages_ = nullptr;
  ResultsArea* results_ = nullptr;
  ControlPointTable* table_ = nullptr;
  void buildAnalysis();
  QScrollArea* analysisTab_ = nullptr;  // the tab "Анализ"
  AnalysisPage* analysis_ = nullptr;    // its page, once it has been shown
  ExportAction* export_ = nullptr;
  MainMenu* menu_ = nullptr;
  QPointer<MonteCarloPanel> monteCarloPanel_;  // on the page "Анализ" (which owns it)
  QPointer<DesignPanel> designPanel_;          // on the page "Анализ" (which owns it)
  bool budgetExtraSet_ = false;
  // Windows of their own: they stay enabled while the main window is disabled for them.
  std::unique_ptr<CalculatorDialog> calculator_;
  std::unique_ptr<AboutBox> about_;
  HelpWindow* help_ = nullptr;
  FieldGuide* fieldGuide_ = nullptr;
  CatalogueActions* catalogue_ = nullptr;
  Actions actions_;
  bool tableRunning_ = false;
  QString saveFileName_;
  int nameObserver_ = 0;
  QSplitter* pagesSplitter_ = nullptr;
  window::Document document_;
  std::unique_ptr<form::EditHistory> history_;
  void updateEditMenu();
};

}  // namespace tarikon::gui
