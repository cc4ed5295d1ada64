#include "gui/main_window.h"

#include <QScrollArea>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>
#include <any>

#include "calc/formula_variables.h"
#include "form/field_names.h"
#include "gui/about_box.h"
#include "gui/analysis_page.h"
#include "gui/calculator_dialog.h"
#include "gui/control_points.h"
#include "gui/emblem.h"
#include "gui/export_action.h"
#include "gui/field_guide.h"
#include "gui/form_view.h"
#include "gui/help_window.h"
#include "gui/interface_font.h"
#include "gui/main_menu.h"
#include "gui/catalogue_actions.h"
#include "gui/design_panel.h"
#include "gui/sweep_panel.h"
#include "gui/monte_carlo_panel.h"
#include "gui/page_arrangement.h"
#include "gui/qt_timer.h"
#include "gui/results_area.h"
#include "gui/wheel_guard.h"
#include "window/calculator.h"
#include "window/field_marks.h"
#include "window/file_names.h"
#include "window/summary.h"

namespace tarikon::gui {

namespace {
// What a load or a clearing replaces besides the inputs, kept with its step of the history.
struct DocumentSide {
  window::Document document;
  std::string keptLine;
};
}  // namespace

MainWindow::MainWindow(char decimalSeparator, QWidget* parent) : QMainWindow(parent), sep_(decimalSeparator) {
  setUpWindow();
  createModelAndCycle();
  buildPagesAndResults();
  buildMenu();
  buildDialogsAndHelp();
  watchTheForm();
  startWithClearedInputs();
}

// The window itself: its name, title, icon, font and size.
void MainWindow::setUpWindow() {
  WheelGuard::install();
  setObjectName("TForm2");
  setWindowTitle("    Тарикон");
  setWindowIcon(emblemPixmap(kEmblemWidth * 2));
  setFont(interfaceFont());
  resize(906, 640);
  setMinimumSize(905, 592);
}

// The main form, its cycle on the one-second timer and the edit history, and what the cycle tells
// the window (the control-point table's run and progress, each pass displayed).
void MainWindow::createModelAndCycle() {
  timer_ = std::make_unique<QtTimer>([this] { model_->recalc().TimerProvTimer(); });
  model_ = std::make_unique<calc::MainForm>(*timer_, sep_);
  history_ = std::make_unique<form::EditHistory>(model_->form());
  calc::Recalc& r = model_->recalc();
  // The control-point phase runs the event loop between its cells with the ready flag clear:
  // meanwhile the report menu is disabled and the status strip says so.
  r.processEvents = [this] {
    if (!model_->recalc().ready && !tableRunning_) {
      tableRunning_ = true;
      updateMenu();
      results_->showTableProgress(0);
    }
    QCoreApplication::processEvents();
  };
  r.onDisplay = [this] { showResults(); };
  // The table's progress: a position while it runs, −1 when it ends.
  r.onProgress = [this](int position) {
    showTableProgress(position < 0 ? std::nullopt : std::optional<int>(position));
  };
}

// The pages of inputs over the results area, the control-point table in its box, the field guide
// and the tab "Анализ" (built when first shown).
void MainWindow::buildPagesAndResults() {
  form::Form& form = model_->form();
  // The density sub-pages get their long captions when the window is first shown.
  for (auto [page, caption] : {std::pair{"TabSheet3", "Плотность газа при рабочих условиях"},
                               std::pair{"TabSheet5", "Плотность газа при стандартных условиях"}})
    if (form.find(page)) form.setCaption(page, caption);

  auto* panel = new QWidget(this);
  panel->setObjectName("RaschetPanel");
  auto* lay = new QVBoxLayout(panel);
  lay->setContentsMargins(4, 4, 4, 4);
  lay->setSpacing(4);

  view_ = new FormView(form, this);
  view_->onError = [this](const std::string& what) {
    results_->showFailure(QString::fromStdString("Ошибка: " + what));
  };
  connect(view_, &FormView::formulaRequested, this, &MainWindow::openCalculator);
  // The pages over the results area, with a splitter the user moves (remembered with the
  // settings).
  pagesSplitter_ = new QSplitter(Qt::Vertical, panel);
  pagesSplitter_->setObjectName("PagesSplitter");
  pagesSplitter_->setChildrenCollapsible(false);
  pages_ = view_->buildPages(pagesSplitter_);
  pagesSplitter_->addWidget(pages_);
  lay->addWidget(pagesSplitter_, 1);

  // The control-point table inside GroupBox1.
  if (auto* box = qobject_cast<QGroupBox*>(view_->widget("GroupBox1"))) {
    table_ = new ControlPointTable(box);
    auto* grid = qobject_cast<QGridLayout*>(box->layout());
    if (grid) grid->addWidget(table_, grid->rowCount(), 0, 1, 3, Qt::AlignLeft | Qt::AlignTop);
  } else {
    table_ = new ControlPointTable(panel);
    table_->hide();
  }
  arrangeErrorsPage(*view_);
  arrangeParametersPage(*view_);
  fieldGuide_ = new FieldGuide(*view_, form, sep_, this);
  fieldGuide_->attach();
  // The page "Анализ" is built when it is first shown (its charts and panels cost the start as
  // much as a page of inputs); until then its tab holds an empty scroll area.
  analysisTab_ = addAnalysisTab(*pages_, *view_);
  connect(pages_, &QTabWidget::currentChanged, this, [this](int i) {
    if (pages_->widget(i) == analysisTab_) buildAnalysis();
  });

  results_ = new ResultsArea(pagesSplitter_);
  results_->setMinimumHeight(110);
  pagesSplitter_->addWidget(results_);
  pagesSplitter_->setStretchFactor(0, 4);
  pagesSplitter_->setStretchFactor(1, 1);
  pagesSplitter_->setSizes({470, 170});
  connect(results_, &ResultsArea::messageActivated, this, &MainWindow::goToMessage);
  setCentralWidget(panel);
}

// The main menu and what each of its items runs.
void MainWindow::buildMenu() {
  menu_ = new MainMenu(this);
  export_ = new ExportAction(*menu_->N1, model_->recalc(), sep_, *this);
  export_->proposedName = [this] {
    const form::Form& f = model_->form();
    return QString::fromStdString(window::numberedFileName(f.text("NameIzmTrub"), f.text("NomerR"), "csv"));
  };
  connect(menu_, &MainMenu::clearRequested, this, [this] { N7Click(); });
  connect(menu_, &MainMenu::aboutRequested, this, [this] { ByProgramMenuClick(); });
  connect(menu_, &MainMenu::saveRequested, this, [this] { if (actions_.save) view_->safely([this] { actions_.save(); }); });
  connect(menu_, &MainMenu::saveAsRequested, this, [this] { if (actions_.saveAs) view_->safely([this] { actions_.saveAs(); }); });
  connect(menu_, &MainMenu::loadRequested, this, [this] { if (actions_.load) view_->safely(actions_.load); });
  connect(menu_, &MainMenu::checkFolderRequested, this, [this] {
    if (actions_.checkFolder) view_->safely(actions_.checkFolder);
  });
  connect(menu_, &MainMenu::compareFileRequested, this, [this] {
    if (actions_.compareFile) view_->safely(actions_.compareFile);
  });
  connect(menu_, &MainMenu::archiveRequested, this, [this] {
    if (actions_.archive) view_->safely(actions_.archive);
  });
  connect(menu_, &MainMenu::openRequested, this, [this](const QString& file) {
    if (actions_.open) view_->safely([&] { actions_.open(file); });
  });
  connect(menu_, &MainMenu::undoRequested, this, &MainWindow::editUndo);
  connect(menu_, &MainMenu::redoRequested, this, &MainWindow::editRedo);
  connect(menu_, &MainMenu::previewRequested, this, [this] { if (actions_.preview) view_->safely(actions_.preview); });
  connect(menu_, &MainMenu::printRequested, this, [this] { if (actions_.print) view_->safely(actions_.print); });
  connect(menu_, &MainMenu::reportRefused, this, [this] {
    const window::MenuFeatures features{.files = actions_.save && actions_.load,
                                        .report = actions_.preview && actions_.print,
                                        .settings = static_cast<bool>(actions_.settings)};
    results_->showFailure(QString::fromStdString(
        window::reportUnavailableReason(*model_->recalc().result(), tableRunning_, features)));
  });
  connect(menu_, &MainMenu::settingsRequested, this, [this] { if (actions_.settings) view_->safely(actions_.settings); });
  connect(menu_, &MainMenu::monteCarloRequested, this, &MainWindow::showMonteCarlo);
  catalogue_ = new CatalogueActions(*this);
}

// The calculator of formulas, the about box, the help window and F1.
void MainWindow::buildDialogsAndHelp() {
  form::Form& form = model_->form();
  calculator_ = std::make_unique<CalculatorDialog>(sep_);
  calculator_->setFont(interfaceFont());
  connect(calculator_.get(), &QDialog::finished, this, [this] { setEnabled(true); });
  connect(calculator_.get(), &CalculatorDialog::formulaAccepted, this, &MainWindow::acceptFormula);
  about_ = std::make_unique<AboutBox>();
  help_ = new HelpWindow(form, sep_, this);
  connect(help_, &HelpWindow::fieldRequested, this, [this](const QString& name) {
    if (!view_->focusControl(name.toStdString())) showStatus("Поле " + name + " сейчас не показано");
    else activateWindow();
  });
  connect(menu_, &MainMenu::guideRequested, this, [this] { help_->showGuide(); });
  auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
  f1->setObjectName("F1Shortcut");
  connect(f1, &QShortcut::activated, this, &MainWindow::helpKey);
  connect(results_, &ResultsArea::messageHelpRequested, this, [this](int line) {
    if (const calc::RaisedMessage* m = results_->messageAtLine(line)) help_->showMessage(m->n);
  });
  connect(about_.get(), &QDialog::finished, this, [this] { setEnabled(true); });
}

// The title after the pipeline's name, the question before losing work, the keys taken before a
// field takes them, and a field's typing sealed as one step when it loses the focus.
void MainWindow::watchTheForm() {
  form::Form& form = model_->form();
  nameObserver_ = form.addObserver([this](const form::Control& c, form::Change what) {
    if (what != form::Change::Value) return;
    if (c.name() == "NameIzmTrub") NameIzmTrubChange();
    updateTitle();
  });

  askSave = [this](const QString& question) {
    QMessageBox box(QMessageBox::Question, "Тарикон", question, QMessageBox::NoButton, this);
    QPushButton* save = box.addButton("Сохранить", QMessageBox::AcceptRole);
    box.addButton("Не сохранять", QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton("Отмена", QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save) return window::SaveAnswer::Save;
    if (box.clickedButton() == cancel || !box.clickedButton()) return window::SaveAnswer::Cancel;
    return window::SaveAnswer::DontSave;
  };
  // Ctrl+Z and Ctrl+Y are the history's, even from inside a field (whose own undo would
  // otherwise take the key).
  qApp->installEventFilter(this);
  // Typing in a field is one step until the field loses the focus.
  connect(qApp, &QApplication::focusChanged, this, [this] { history_->seal(); });
}

// The first state: the inputs cleared, with nothing to take back, and the first pass shown.
void MainWindow::startWithClearedInputs() {
  view_->safely([this] { model_->ClearInputs(); });
  history_->clear();  // the window's first state is nothing to take back
  history_->onChange = [this] {
    updateTitle();
    updateEditMenu();
  };
  // A load or a clearing replaces the document with the inputs: its step keeps both.
  history_->takeBeside = [this] { return std::any(DocumentSide{document_, model_->keptLine}); };
  history_->putBeside = [this](const std::any& a) {
    const auto& side = std::any_cast<const DocumentSide&>(a);
    document_ = side.document;
    model_->keptLine = side.keptLine;
  };
  document_.reset(history_->state());
  NameIzmTrubChange();
  updateTitle();
  showResults();
}

MainWindow::~MainWindow() {
  // The history goes with the members, before the widgets: a focus change while they are taken
  // down must not reach it.
  disconnect(qApp, &QApplication::focusChanged, this, nullptr);
  // A Monte Carlo run still going is cancelled and its threads joined before the model goes.
  delete monteCarloPanel_.data();
  delete designPanel_.data();
  qApp->removeEventFilter(this);
  // The cycle must not call back into widgets that are being destroyed.
  model_->recalc().onDisplay = nullptr;
  model_->recalc().onProgress = nullptr;
  model_->recalc().processEvents = nullptr;
  model_->form().removeObserver(nameObserver_);
  // The view observes the Form: it goes before the Form does.
  delete view_;
  view_ = nullptr;
}

void MainWindow::buildAnalysis() {
  if (analysis_) return;
  analysis_ = new AnalysisPage(sep_);
  analysisTab_->setWidget(analysis_);
  // The Monte Carlo check at the foot of "Анализ", over the pass published when a run starts.
  monteCarloPanel_ = new MonteCarloPanel([this] { return model_->recalc().result(); }, sep_);
  analysis_->setExtraPanel(monteCarloPanel_, "Монте-Карло");
  // The allowed errors and the error map, computed on a worker after each pass.
  designPanel_ = new DesignPanel(model_->form(), sep_);
  designPanel_->apply = [this](const std::string& name, const std::string& text) { applyValue(name, text); };
  analysis_->addPanel(designPanel_);
  // The error over a range of one input, drawn when asked.
  analysis_->addPanel(new SweepPanel(model_->form(), sep_));
  connect(monteCarloPanel_, &MonteCarloPanel::finished, this, &MainWindow::monteCarloFinished);
  // What the page shows of the pass on screen.
  const calc::PassResultPtr r = model_->recalc().result();
  analysis_->showResult(*r);
  monteCarloPanel_->passPublished(r->pass);
  designPanel_->passShown(r);
}

AnalysisPage& MainWindow::analysis() {
  buildAnalysis();
  return *analysis_;
}

void MainWindow::showMonteCarlo() {
  pages_->setCurrentWidget(analysisTab_);
  buildAnalysis();
  if (!monteCarloPanel_) return;
  if (auto* scroll = qobject_cast<QScrollArea*>(pages_->currentWidget())) scroll->ensureWidgetVisible(monteCarloPanel_);
  monteCarloPanel_->setFocus();
}

MonteCarloPanel* MainWindow::monteCarloPanel() {
  buildAnalysis();
  return monteCarloPanel_.data();
}

void MainWindow::monteCarloFinished() {
  if (!monteCarloPanel_) return;
  const std::optional<mc::Result>& r = monteCarloPanel_->result();
  // Only a result over the pass on screen goes into the report; a cancelled or failed run
  // leaves the section as it was.
  if (!r || monteCarloPanel_->resultPass() != model_->recalc().result()->pass) return;
  budgetExtraSet_ = true;
  if (actions_.budgetExtra) actions_.budgetExtra(report::monteCarloSection(*r, sep_));
}

void MainWindow::setActions(Actions a) {
  actions_ = std::move(a);
  updateMenu();
}

void MainWindow::updateMenu() {
  const window::MenuFeatures features{.files = actions_.save && actions_.load,
                                      .checkFolder = static_cast<bool>(actions_.checkFolder),
                                      .compareFile = static_cast<bool>(actions_.compareFile),
                                      .archive = static_cast<bool>(actions_.archive),
                                      .report = actions_.preview && actions_.print,
                                      .settings = static_cast<bool>(actions_.settings)};
  menu_->apply(window::menuState(*model_->recalc().result(), tableRunning_, features));
  if (export_) export_->update(tableRunning_);
}

void MainWindow::showTableProgress(std::optional<int> position) {
  tableRunning_ = position.has_value();
  results_->showTableProgress(position);
  updateMenu();
}

void MainWindow::showResults() {
  const calc::PassResult& r = *model_->recalc().result();
  if (tableRunning_) {
    tableRunning_ = false;
    results_->showTableProgress(std::nullopt);
  }
  results_->show(model_->recalc().result(), window::summaryOf(r, sep_));
  table_->show(r.cells);
  if (analysis_) analysis_->showResult(r);
  fieldGuide_->setMarks(window::fieldMarks(r, model_->form()));
  if (monteCarloPanel_) monteCarloPanel_->passPublished(r.pass);
  if (designPanel_) designPanel_->passShown(model_->recalc().result());
  // The inputs the sweep offers follow the point.
  if (analysis_)
    if (auto* sweep = analysis_->findChild<SweepPanel*>("SweepPanel")) sweep->passShown();
  // The report's Monte Carlo section belongs to the pass it was run over.
  if (budgetExtraSet_ && (!monteCarloPanel_ || monteCarloPanel_->resultPass() != r.pass)) {
    budgetExtraSet_ = false;
    if (actions_.budgetExtra) actions_.budgetExtra(std::nullopt);
  }
  updateMenu();
}

bool MainWindow::unsaved() const { return document_.unsaved(history_->state()); }

void MainWindow::updateTitle() {
  const QString title = QString::fromStdString(document_.title(history_->state()));
  if (windowTitle() != title) setWindowTitle(title);
}

namespace {
const char* const kUndoPromise = "Окна ввода очищены. Вернуть прежние данные: Ctrl+Z";
}  // namespace

void MainWindow::documentSaved(const QString& file) {
  document_.savedAs(file.toStdString(), history_->state());
  // The file now holds these inputs: a step that brings its document back says so.
  history_->forEachBeside([&](std::any& a) {
    std::any_cast<DocumentSide&>(a).document.fileNowHolds(document_.file(), history_->state());
  });
  updateTitle();
}

void MainWindow::documentLoaded(const QString& file) {
  // What the file holds is not changed by reading it: the steps' documents stay as they are.
  document_.savedAs(file.toStdString(), history_->state());
  updateTitle();
}

void MainWindow::documentRestored(const QString& file, bool unsavedWork) {
  document_.reset(history_->state(), file.toStdString());
  if (unsavedWork) document_.markUnsaved();
  updateTitle();
}

void MainWindow::showStatus(const QString& text) { results_->showFailure(text); }

bool MainWindow::confirmUnsavedChanges() {
  if (!unsaved()) return true;
  const window::SaveAnswer answer =
      askSave ? askSave(QString::fromStdString(document_.saveQuestion())) : window::SaveAnswer::Cancel;
  bool saved = false;
  if (answer == window::SaveAnswer::Save) {
    if (actions_.save) view_->safely([&] { saved = actions_.save(); });
    saved = saved && !unsaved();
  }
  return window::mayProceed(answer, saved);
}

void MainWindow::N7Click() {
  if (!confirmUnsavedChanges()) return;
  bool cleared = false;
  view_->safely([&] {
    recordChange("очистку окон ввода", [this] { model_->ClearInputs(); }, [&] {
      document_.reset(history_->state());
      cleared = true;
    });
  });
  if (!cleared) return;
  updateTitle();
  showStatus(kUndoPromise);
}

void MainWindow::recordChange(const std::string& what, const std::function<void()>& change,
                              const std::function<void()>& then) {
  const bool stepped = history_->record(what, change);
  if (!then) return;
  then();
  if (stepped) history_->retakeBeside();
}

void MainWindow::updateEditMenu() {
  menu_->setUndoRedo(QString::fromStdString(history_->undoName()), QString::fromStdString(history_->redoName()));
}

void MainWindow::editUndo() {
  // The design panel takes back its own applications of allowed values.
  if (designPanel_ && designPanel_->isAncestorOf(QApplication::focusWidget())) {
    designPanel_->undoApply();
    return;
  }
  view_->safely([this] { history_->undo(); });
}

void MainWindow::editRedo() {
  view_->safely([this] { history_->redo(); });
}

void MainWindow::setHelpFolders(std::vector<std::filesystem::path> folders) { help_->setFolders(std::move(folders)); }

void MainWindow::helpKey() {
  QWidget* focus = QApplication::focusWidget();
  if (focus && isAncestorOf(focus)) {
    const std::string field = fieldGuide_->controlOf(focus);
    if (!field.empty()) {
      help_->showControl(field);
      return;
    }
    if (focus == results_->memo2() || results_->memo2()->isAncestorOf(focus)) {
      if (const calc::RaisedMessage* m = results_->messageAtLine(results_->memo2()->textCursor().blockNumber())) {
        help_->showMessage(m->n);
        return;
      }
    }
  }
  help_->showGuide();
}

void MainWindow::goToMessage(int line) {
  const calc::RaisedMessage* m = results_->messageAtLine(line);
  if (!m) return;
  const std::string target = window::messageTarget(*m);
  if (target.empty() || !view_->focusControl(target))
    showStatus(QString("Сообщение [%1] не относится к одному полю ввода").arg(m->n));
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride) {
    auto* w = qobject_cast<QWidget*>(watched);
    auto* ke = static_cast<QKeyEvent*>(event);
    // Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z in a field of this window are the window's: the history
    // takes the field's typing back as one step (the field's own undo would make a new edit).
    if (w && w->window() == this &&
        (ke->matches(QKeySequence::Undo) || ke->matches(QKeySequence::Redo) ||
         ke->keyCombination() == QKeyCombination(Qt::CTRL, Qt::Key_Y) ||
         ke->keyCombination() == QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_Z)))
      return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::NameIzmTrubChange() {
  saveFileName_ = QString::fromStdString(window::saveDialogFileName(model_->form().text("NameIzmTrub")));
}

void MainWindow::ByProgramMenuClick() {
  setEnabled(false);
  about_->showOver(this);
}

void MainWindow::openCalculator(const QString& field) {
  view_->safely([&] {
    const std::string name = field.toStdString();
    const form::Form& form = model_->form();
    const calc::PassValues& pv = model_->recalc().values();
    calculator_->openFor(name, form.text(name), std::make_unique<calc::PassVariables>(pv, form),
                         [this, &pv, &form](std::string_view key) { return window::variableHint(key, pv, form, sep_); });
    setEnabled(false);
  });
}

void MainWindow::applyValue(const std::string& name, const std::string& value) {
  // One step of the history named after what it did and where, so that "Правка" says what
  // Ctrl+Z takes back.
  const form::Control* c = model_->form().find(name);
  const std::string where = c ? form::fieldNames(model_->form())[c->position].full() : name;
  history_->record("применение допустимого значения «" + where + "»", [&] {
    // Through the field's widget, so that Ctrl+Z in the field takes it back like a typed edit.
    if (auto* e = qobject_cast<QLineEdit*>(view_->widget(name))) {
      e->selectAll();
      e->insert(QString::fromStdString(window::barsShown(value)));
    }
    view_->safely([&] { model_->form().userSetText(name, value); });
  });
}

void MainWindow::acceptFormula(const QString& field, const QString& formula, bool write) {
  view_->safely([&] {
    const std::string name = field.toStdString();
    if (write) model_->form().userSetText(name, formula.toStdString());
    else model_->form().notifyUserChange(name);
  });
}

}  // namespace tarikon::gui
