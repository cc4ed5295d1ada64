#include "gui/results_area.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSplitter>
#include <QVBoxLayout>

namespace tarikon::gui {

namespace {

// Background colours of the two memos.
const QColor kResultsColour(0xe6, 0xff, 0xe6);   // pale green
const QColor kMessagesColour(0xff, 0xff, 0xae);  // pale yellow

QPlainTextEdit* makeMemo(const char* name, QWidget* parent) {
  auto* m = new QPlainTextEdit(parent);
  m->setObjectName(name);
  m->setReadOnly(true);
  m->setLineWrapMode(QPlainTextEdit::NoWrap);
  return m;
}

void setBackground(QPlainTextEdit* m, const QColor& c) {
  QPalette p = m->palette();
  p.setColor(QPalette::Base, c);
  m->setPalette(p);
}

QString joined(const std::vector<std::string>& lines) {
  QStringList l;
  for (const auto& s : lines) l << QString::fromStdString(s);
  return l.join('\n');
}

}  // namespace

ResultsArea::ResultsArea(QWidget* parent) : QWidget(parent) {
  setObjectName("Panel2");
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(2);

  splitter_ = new QSplitter(Qt::Horizontal, this);
  splitter_->setObjectName("Splitter1");
  splitter_->setChildrenCollapsible(false);
  memo2_ = makeMemo("Memo2", splitter_);
  memo1_ = makeMemo("Memo1", splitter_);
  memo1_->setMinimumWidth(200);
  setBackground(memo1_, kResultsColour);
  setBackground(memo2_, palette().color(QPalette::Button));
  memo1_->hide();
  splitter_->setSizes({291, 615});
  lay->addWidget(splitter_, 1);

  auto* panel3 = new QWidget(this);
  panel3->setObjectName("Panel3");
  panel3->setFixedHeight(24);
  auto* lay3 = new QHBoxLayout(panel3);
  lay3->setContentsMargins(2, 1, 2, 1);
  progress_ = new QProgressBar(panel3);
  progress_->setObjectName("ProgressBar1");
  progress_->setRange(0, 100);
  progress_->setTextVisible(false);
  progress_->setFixedWidth(200);
  progress_->hide();
  status_ = new QLabel(panel3);
  status_->setObjectName("InitTextStr");
  QPalette sp = status_->palette();
  sp.setColor(QPalette::WindowText, Qt::blue);
  status_->setPalette(sp);
  lay3->addWidget(progress_);
  lay3->addWidget(status_, 1);
  lay->addWidget(panel3);

  memo3_ = makeMemo("Memo3", this);
  memo3_->hide();
}

void ResultsArea::show(const calc::PassResult& r) {
  if (r.messagesShown) {
    const QString text = joined(r.messageLines);
    if (memo2_->toPlainText() != text) memo2_->setPlainText(text);
    setBackground(memo2_, kMessagesColour);
    memo1_->hide();
    memo2_->show();
  } else {
    const QString text = joined(r.results);
    if (memo1_->toPlainText() != text) memo1_->setPlainText(text);
    memo2_->clear();
    setBackground(memo2_, palette().color(QPalette::Button));
    memo2_->hide();
    memo1_->show();
  }
  showFailure(r.internalError.empty() ? QString() : QString::fromStdString("Ошибка расчета: " + r.internalError));
}

void ResultsArea::showTableProgress(std::optional<int> position) {
  QFont f = status_->font();
  if (position) {
    progress_->setValue(std::min(*position, progress_->maximum()));  // beyond the maximum: a full bar
    progress_->show();
    f.setBold(true);
    status_->setFont(f);
    status_->setText("Производится расчет погрешностей");
    status_->show();
  } else {
    progress_->hide();
    f.setBold(false);
    status_->setFont(f);
    status_->clear();
  }
}

void ResultsArea::showFailure(const QString& text) {
  if (!progress_->isVisible()) status_->setText(text);
}

}  // namespace tarikon::gui
