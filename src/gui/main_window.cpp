#include "gui/main_window.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "gui/form_view.h"
#include "gui/qt_timer.h"

namespace tarikon::gui {

namespace {

QPlainTextEdit* makeMemo(const char* name, const char* colour, QWidget* parent) {
  auto* m = new QPlainTextEdit(parent);
  m->setObjectName(name);
  m->setReadOnly(true);
  m->setStyleSheet(QString("QPlainTextEdit { background: %1; }").arg(colour));
  return m;
}

// Background colours of the results area.
constexpr const char* kResultsColour = "#e6ffe6";     // pale green
constexpr const char* kMessagesColour = "#ffffae";    // pale yellow
constexpr const char* kButtonFaceColour = "palette(button)";

}  // namespace

MainWindow::MainWindow(char decimalSeparator, QWidget* parent) : QMainWindow(parent) {
  setObjectName("TForm2");
  setWindowTitle("    Тарикон");
  resize(906, 640);
  setMinimumSize(905, 592);

  timer_ = std::make_unique<QtTimer>([this] { model_->recalc().TimerProvTimer(); });
  model_ = std::make_unique<calc::MainForm>(*timer_, decimalSeparator);
  calc::Recalc& r = model_->recalc();
  r.processEvents = [] { QCoreApplication::processEvents(); };
  r.onDisplay = [this] { showResults(); };

  auto* panel = new QWidget(this);
  panel->setObjectName("RaschetPanel");
  auto* lay = new QVBoxLayout(panel);
  lay->setContentsMargins(2, 2, 2, 2);

  view_ = new FormView(model_->form(), this);
  view_->onError = [this](const std::string& what) {
    status_->setText(QString::fromStdString("Ошибка: " + what));
  };
  pages_ = view_->buildPages(panel);
  lay->addWidget(pages_, 4);

  auto* panel2 = new QWidget(panel);
  panel2->setObjectName("Panel2");
  auto* lay2 = new QVBoxLayout(panel2);
  lay2->setContentsMargins(0, 0, 0, 0);
  splitter_ = new QSplitter(Qt::Horizontal, panel2);
  splitter_->setObjectName("Splitter1");
  memo2_ = makeMemo("Memo2", kButtonFaceColour, splitter_);
  memo1_ = makeMemo("Memo1", kResultsColour, splitter_);
  memo1_->hide();
  lay2->addWidget(splitter_, 1);

  auto* panel3 = new QWidget(panel2);
  panel3->setObjectName("Panel3");
  panel3->setFixedHeight(24);
  auto* lay3 = new QHBoxLayout(panel3);
  lay3->setContentsMargins(2, 0, 2, 0);
  progress_ = new QProgressBar(panel3);
  progress_->setObjectName("ProgressBar1");
  progress_->hide();
  status_ = new QLabel(panel3);
  status_->setObjectName("InitTextStr");
  status_->setStyleSheet("color: blue;");
  lay3->addWidget(progress_);
  lay3->addWidget(status_, 1);
  lay2->addWidget(panel3);
  panel2->setMinimumHeight(110);
  lay->addWidget(panel2, 1);
  setCentralWidget(panel);

  model_->ClearInputs();
  showResults();
}

MainWindow::~MainWindow() {
  // The cycle must not call back into widgets that are being destroyed.
  model_->recalc().onDisplay = nullptr;
  model_->recalc().processEvents = nullptr;
  // The view observes the Form: it goes before the Form does.
  delete view_;
  view_ = nullptr;
}

void MainWindow::showResults() {
  const calc::PassResult& r = *model_->recalc().result();
  if (r.messagesShown) {
    memo2_->setPlainText(QString::fromStdString([&] {
      std::string s;
      for (const auto& l : r.messageLines) s += l + "\n";
      return s;
    }()));
    memo2_->setStyleSheet(QString("QPlainTextEdit { background: %1; }").arg(kMessagesColour));
    memo1_->hide();
    memo2_->show();
  } else {
    std::string s;
    for (const auto& l : r.results) s += l + "\n";
    memo1_->setPlainText(QString::fromStdString(s));
    memo2_->clear();
    memo2_->setStyleSheet(QString("QPlainTextEdit { background: %1; }").arg(kButtonFaceColour));
    memo2_->hide();
    memo1_->show();
  }
  status_->setText(r.internalError.empty() ? QString() : QString::fromStdString("Ошибка расчета: " + r.internalError));
}

}  // namespace tarikon::gui
