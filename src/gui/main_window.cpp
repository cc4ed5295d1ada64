#include "gui/main_window.h"

#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "calc/formula_variables.h"
#include "gui/about_box.h"
#include "gui/calculator_dialog.h"
#include "gui/control_points.h"
#include "gui/emblem.h"
#include "gui/form_view.h"
#include "gui/interface_font.h"
#include "gui/main_menu.h"
#include "gui/monte_carlo_panel.h"
#include "gui/page_arrangement.h"
#include "gui/qt_timer.h"
#include "gui/results_area.h"
#include "window/calculator.h"
#include "window/file_names.h"

namespace tarikon::gui {

MainWindow::MainWindow(char decimalSeparator, QWidget* parent) : QMainWindow(parent), sep_(decimalSeparator) {
  setObjectName("TForm2");
  setWindowTitle("    Тарикон");
  setWindowIcon(emblemPixmap(kEmblemWidth * 2));
  setFont(interfaceFont());
  resize(906, 640);
  setMinimumSize(905, 592);

  timer_ = std::make_unique<QtTimer>([this] { model_->recalc().TimerProvTimer(); });
  model_ = std::make_unique<calc::MainForm>(*timer_, decimalSeparator);
  form::Form& form = model_->form();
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
  pages_ = view_->buildPages(panel);
  lay->addWidget(pages_, 4);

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

  results_ = new ResultsArea(panel);
  results_->setMinimumHeight(110);
  lay->addWidget(results_, 1);
  setCentralWidget(panel);

  menu_ = new MainMenu(this);
  connect(menu_, &MainMenu::clearRequested, this, [this] { N7Click(); });
  connect(menu_, &MainMenu::aboutRequested, this, [this] { ByProgramMenuClick(); });
  connect(menu_, &MainMenu::saveRequested, this, [this] { if (actions_.save) view_->safely(actions_.save); });
  connect(menu_, &MainMenu::loadRequested, this, [this] { if (actions_.load) view_->safely(actions_.load); });
  connect(menu_, &MainMenu::previewRequested, this, [this] { if (actions_.preview) view_->safely(actions_.preview); });
  connect(menu_, &MainMenu::printRequested, this, [this] { if (actions_.print) view_->safely(actions_.print); });
  connect(menu_, &MainMenu::settingsRequested, this, [this] { if (actions_.settings) view_->safely(actions_.settings); });
  connect(menu_, &MainMenu::monteCarloRequested, this, &MainWindow::showMonteCarlo);

  calculator_ = std::make_unique<CalculatorDialog>(decimalSeparator);
  calculator_->setFont(interfaceFont());
  connect(calculator_.get(), &QDialog::finished, this, [this] { setEnabled(true); });
  connect(calculator_.get(), &CalculatorDialog::formulaAccepted, this, &MainWindow::acceptFormula);
  about_ = std::make_unique<AboutBox>();
  connect(about_.get(), &QDialog::finished, this, [this] { setEnabled(true); });

  nameObserver_ = form.addObserver([this](const form::Control& c, form::Change what) {
    if (what == form::Change::Value && c.name() == "NameIzmTrub") NameIzmTrubChange();
  });

  view_->safely([this] { model_->ClearInputs(); });
  NameIzmTrubChange();
  showResults();
}

MainWindow::~MainWindow() {
  // A Monte Carlo run still going is cancelled and its threads joined before the model goes.
  monteCarlo_.reset();
  // The cycle must not call back into widgets that are being destroyed.
  model_->recalc().onDisplay = nullptr;
  model_->recalc().onProgress = nullptr;
  model_->recalc().processEvents = nullptr;
  model_->form().removeObserver(nameObserver_);
  // The view observes the Form: it goes before the Form does.
  delete view_;
  view_ = nullptr;
}

void MainWindow::showMonteCarlo() {
  if (!monteCarlo_) {
    monteCarlo_ = std::make_unique<QDialog>(this);
    monteCarlo_->setObjectName("MonteCarloDialog");
    monteCarlo_->setWindowTitle("Проверка бюджета методом Монте-Карло");
    monteCarlo_->setFont(interfaceFont());
    auto* layout = new QVBoxLayout(monteCarlo_.get());
    monteCarloPanel_ = new MonteCarloPanel([this] { return model_->recalc().result(); }, monteCarlo_.get());
    layout->addWidget(monteCarloPanel_);
    monteCarlo_->resize(720, 620);
  }
  monteCarlo_->show();
  monteCarlo_->raise();
  monteCarlo_->activateWindow();
}

void MainWindow::setActions(Actions a) {
  actions_ = std::move(a);
  updateMenu();
}

void MainWindow::updateMenu() {
  const window::MenuFeatures features{.files = actions_.save && actions_.load,
                                      .report = actions_.preview && actions_.print,
                                      .settings = static_cast<bool>(actions_.settings)};
  menu_->apply(window::menuState(*model_->recalc().result(), tableRunning_, features));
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
  results_->show(r);
  table_->show(r.cells);
  updateMenu();
}

void MainWindow::N7Click() {
  view_->safely([this] { model_->ClearInputs(); });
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

void MainWindow::acceptFormula(const QString& field, const QString& formula, bool write) {
  view_->safely([&] {
    const std::string name = field.toStdString();
    if (write) model_->form().userSetText(name, formula.toStdString());
    else model_->form().notifyUserChange(name);
  });
}

}  // namespace tarikon::gui
