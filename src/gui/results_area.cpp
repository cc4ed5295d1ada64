/*
 * Builds the lower part of the main window. It holds a summary strip, a vertical splitter with the
 * messages memo above tabs that show the results as text and as a table, a status line with a
 * progress bar, and a hidden memo3_. show takes a pass result and a summary, refills only what
 * changed, and sizes the splitter so the messages take a few lines. Clicks and Enter on a message
 * line, and the message context menu, emit that line's number; messageAtLine maps the line back to
 * a message through the result kept in shown_. The status line is shared by the progress display
 * and failure messages.
 */
#include "gui/results_area.h"

#include <QMenu>

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <algorithm>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextBlock>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "gui/table_copy.h"
#include "window/results_table.h"

namespace tarikon::gui {

namespace {

// Background colours of the two memos.
const QColor kResultsColour(0xe6, 0xff, 0xe6);   // pale green
const QColor kResultsAlternate(0xd6, 0xf5, 0xd6);  // every other row of the table
const QColor kMessagesColour(0xff, 0xff, 0xae);  // pale yellow
// The summary strip: met, not met, input errors.
const char* kSummaryStyle[] = {
    "QLabel { padding: 3px 6px; }",
    "QLabel { padding: 3px 6px; background: #f6d5a8; color: #5a2d00; font-weight: bold; }",
    "QLabel { padding: 3px 6px; background: #bff0bf; color: #0b3d0b; font-weight: bold; }",
    "QLabel { padding: 3px 6px; background: #fff27a; color: #4a3c00; font-weight: bold; }",
};

// A read-only memo without wrapping; callers change the wrap mode where needed.
QPlainTextEdit* makeMemo(const char* name, QWidget* parent) {
  auto* m = new QPlainTextEdit(parent);
  m->setObjectName(name);
  m->setReadOnly(true);
  m->setLineWrapMode(QPlainTextEdit::NoWrap);
  return m;
}

// Changes only the Base role, the background behind the text.
void setBackground(QPlainTextEdit* m, const QColor& c) {
  QPalette p = m->palette();
  p.setColor(QPalette::Base, c);
  m->setPalette(p);
}

// The lines a memo shows, a wrapped text counting each of its lines.
int shownLines(const QPlainTextEdit& m) {
  // The width text can use: the viewport width minus the document margin on both sides.
  const int width = m.viewport()->width() - 2 * static_cast<int>(m.document()->documentMargin());
  const QFontMetrics fm(m.font());
  int lines = 0;
  // Each block is measured wrapped at that width inside a very tall rectangle, then counted in
  // line spacings, at least 1. Integer division means a block 3.4 spacings high counts as 3. A
  // width of at least 1 covers a viewport not yet laid out.
  for (QTextBlock b = m.document()->begin(); b.isValid(); b = b.next())
    lines += std::max(1, fm.boundingRect(QRect(0, 0, std::max(width, 1), 1 << 20), Qt::TextWordWrap, b.text()).height() /
                             fm.lineSpacing());
  return lines;
}

// Lines are joined with '\n', so an empty vector gives an empty string.
QString joined(const std::vector<std::string>& lines) {
  QStringList l;
  for (const auto& s : lines) l << QString::fromStdString(s);
  return l.join('\n');
}

QTableWidget* makeTable(QWidget* parent) {
  // One column per entry of calc::kResultColumns; fillTable adds the rows.
  auto* t = new QTableWidget(0, static_cast<int>(calc::kResultColumns.size()), parent);
  t->setObjectName("ResultsTable");
  QStringList headers;
  for (const char* h : calc::kResultColumns) headers << QString::fromUtf8(h);
  t->setHorizontalHeaderLabels(headers);
  t->setEditTriggers(QAbstractItemView::NoEditTriggers);
  t->setSelectionBehavior(QAbstractItemView::SelectItems);
  t->setSelectionMode(QAbstractItemView::ExtendedSelection);
  t->setWordWrap(false);
  t->setTextElideMode(Qt::ElideRight);
  t->verticalHeader()->hide();
  t->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  // The caption column takes the spare width; the value and unit columns fit their contents.
  t->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  t->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  t->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
  t->setAlternatingRowColors(true);
  QPalette p = t->palette();
  p.setColor(QPalette::Base, kResultsColour);
  p.setColor(QPalette::AlternateBase, kResultsAlternate);
  t->setPalette(p);
  t->setToolTip("Ctrl+C или правая кнопка — копировать выделенные ячейки (через табуляцию)");
  return t;
}

// The rows as read-only cells: the value right-aligned, the levels in bold, a long caption whole
// in its tooltip.
void fillTable(QTableWidget* t, const std::vector<window::ResultsTableRow>& rows) {
  // Clears all cells and resizes to the new row count; every cell is created anew.
  t->clearContents();
  t->setRowCount(static_cast<int>(rows.size()));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const window::ResultsTableRow& row = rows[i];
    // The columns in order: caption, value, unit; c indexes this array.
    const std::string* cells[] = {&row.caption, &row.value, &row.unit};
    for (int c = 0; c < 3; ++c) {
      auto* item = new QTableWidgetItem(QString::fromStdString(*cells[c]));
      // Selectable and enabled only, so cells can be copied but not edited.
      item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
      if (c == 0) item->setToolTip(item->text());
      if (c == 1) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // A row with a level set is bold in all three cells.
      if (row.level) {
        QFont f = item->font();
        f.setBold(true);
        item->setFont(f);
      }
      t->setItem(static_cast<int>(i), c, item);
    }
  }
}

}  // namespace

ResultsArea::ResultsArea(QWidget* parent) : QWidget(parent) {
  setObjectName("Panel2");
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(2);

  summary_ = new QLabel(this);
  summary_->setObjectName("SummaryStrip");
  summary_->setWordWrap(true);
  summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // The plain style, index 0, until the first pass sets the summary's own style.
  summary_->setStyleSheet(kSummaryStyle[0]);
  lay->addWidget(summary_);

  // The messages above the results: when both are shown, the results stay in sight under them.
  splitter_ = new QSplitter(Qt::Vertical, this);
  splitter_->setObjectName("Splitter1");
  // Dragging cannot collapse either pane to nothing.
  splitter_->setChildrenCollapsible(false);
  memo2_ = makeMemo("Memo2", splitter_);
  // A message is read whole: a long one wraps at the edge (a line is still one message).
  memo2_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  // The results as their text or as a table; the tab chosen stays from pass to pass.
  tabs_ = new QTabWidget(splitter_);
  tabs_->setObjectName("ResultsTabs");
  tabs_->setDocumentMode(true);
  memo1_ = makeMemo("Memo1", tabs_);
  memo1_->setMinimumWidth(200);
  setBackground(memo1_, kResultsColour);
  // The messages memo has the button colour while empty and pale yellow once it shows messages.
  setBackground(memo2_, palette().color(QPalette::Button));
  table_ = makeTable(tabs_);
  tabs_->addTab(memo1_, "Текст");
  tabs_->addTab(table_, "Таблица");
  tabs_->setTabToolTip(0, "Результаты расчета строками текста");
  tabs_->setTabToolTip(1, "Результаты расчета таблицей: величина, значение, единица — для копирования в электронную таблицу");
  tabs_->hide();
  // Ctrl+C and the menu's "Копировать" both copy the selected cells through the same tab-separated
  // helper.
  copyCellsOnCtrlC(*table_);
  table_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(table_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    QMenu menu(table_);
    QAction* copy = menu.addAction("Копировать", table_, [this] {
      QGuiApplication::clipboard()->setText(selectedCellsTsv(*table_));
    });
    copy->setShortcut(QKeySequence::Copy);
    // Copying is disabled while the table has no rows.
    copy->setEnabled(table_->rowCount() > 0);
    menu.addAction("Выделить все", table_, &QTableWidget::selectAll)->setShortcut(QKeySequence::SelectAll);
    menu.exec(table_->viewport()->mapToGlobal(pos));
  });
  // An initial split of 100:200; show resizes it once messages and results are both shown.
  splitter_->setSizes({100, 200});
  lay->addWidget(splitter_, 1);
  memo2_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // Filters on both the viewport (mouse clicks) and the memo itself (keys); eventFilter tells them
  // apart.
  memo2_->viewport()->installEventFilter(this);
  memo2_->installEventFilter(this);
  memo2_->viewport()->setCursor(Qt::PointingHandCursor);
  memo2_->setToolTip("Щелчок — к полю, вызвавшему сообщение; F1 или правая кнопка — справка по сообщению");
  memo2_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(memo2_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    // The block under the pointer is the line number, which is also the message index while
    // messages are shown.
    const int line = memo2_->cursorForPosition(pos).blockNumber();
    const calc::RaisedMessage* m = messageAtLine(line);
    QMenu menu(memo2_);
    // Help is offered only when the line maps to a message.
    if (m) menu.addAction(QString("Справка по сообщению [%1]").arg(m->n), this, [this, line] { emit messageHelpRequested(line); });
    // Copying is enabled only when text is selected.
    menu.addAction("Копировать", memo2_, &QPlainTextEdit::copy)->setEnabled(memo2_->textCursor().hasSelection());
    menu.exec(memo2_->viewport()->mapToGlobal(pos));
  });

  auto* panel3 = new QWidget(this);
  panel3->setObjectName("Panel3");
  // A strip fixed at 24 px that holds the progress bar and the status text.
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

void ResultsArea::show(const calc::PassResultPtr& result, const window::Summary& summary) {
  // The result is kept so messageAtLine can map clicked lines to messages later.
  shown_ = result;
  const calc::PassResult& r = *result;
  summary_->setText(QString::fromStdString(summary.text));
  // The summary state indexes kSummaryStyle, so its values must stay within the four styles.
  summary_->setStyleSheet(kSummaryStyle[static_cast<int>(summary.state)]);
  if (r.messagesShown) {
    const QString text = joined(r.messageLines);
    // The text is reset only when it changed, so the cursor and scroll position survive a pass
    // with the same messages.
    if (memo2_->toPlainText() != text) memo2_->setPlainText(text);
    setBackground(memo2_, kMessagesColour);
    memo2_->show();
  } else {
    memo2_->clear();
    setBackground(memo2_, palette().color(QPalette::Button));
    memo2_->hide();
  }
  // The table is refilled only when its rows differ from the previous pass.
  if (const auto rows = window::resultsTableRows(r); rows != tableRows_) {
    fillTable(table_, rows);
    tableRows_ = rows;
  }
  if (r.resultsShown) {
    const QString text = joined(r.results());
    if (memo1_->toPlainText() != text) memo1_->setPlainText(text);
    tabs_->show();
    // The messages take the few lines they need, the results the rest.
    if (r.messagesShown) {
      // At most four wrapped lines of messages, plus 14 px. E.g. with 16 px line spacing and two
      // lines, that is 46 px.
      const int want = memo2_->fontMetrics().lineSpacing() * std::min(shownLines(*memo2_), 4) + 14;
      // Before the splitter has a height, 200 px is assumed, and the results keep at least 60 px.
      const int total = splitter_->height() > 0 ? splitter_->height() : 200;
      splitter_->setSizes({want, std::max(total - want, 60)});
    }
  } else {
    tabs_->hide();
  }
  // A failure of the pass stays on the status strip until a pass succeeds; other notes there
  // (a file saved, a first start) are left alone.
  if (!r.internalError.empty()) {
    showFailure(QString::fromStdString("Ошибка расчета: " + r.internalError));
    failureShown_ = true;
  } else if (failureShown_) {
    showFailure({});
    failureShown_ = false;
  }
}

bool ResultsArea::tableShown() const { return tabs_->currentWidget() == table_; }

void ResultsArea::setTableShown(bool table) { tabs_->setCurrentWidget(table ? static_cast<QWidget*>(table_) : memo1_); }

const calc::RaisedMessage* ResultsArea::messageAtLine(int line) const {
  // Null when no result is kept, messages are hidden, or the line lies past the last message.
  if (!shown_ || !shown_->messagesShown || line < 0 || line >= static_cast<int>(shown_->messages.size())) return nullptr;
  return &shown_->messages[static_cast<std::size_t>(line)];
}

bool ResultsArea::eventFilter(QObject* watched, QEvent* event) {
  if (watched == memo2_->viewport() && event->type() == QEvent::MouseButtonRelease) {
    auto* me = static_cast<QMouseEvent*>(event);
    // A left click that ends a text selection does not emit the signal.
    if (me->button() == Qt::LeftButton && !memo2_->textCursor().hasSelection())
      emit messageActivated(memo2_->cursorForPosition(me->position().toPoint()).blockNumber());
  } else if (watched == memo2_ && event->type() == QEvent::KeyPress) {
    auto* ke = static_cast<QKeyEvent*>(event);
    // Enter is consumed after emitting, so the memo itself never handles it.
    if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
      emit messageActivated(memo2_->textCursor().blockNumber());
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void ResultsArea::showTableProgress(std::optional<int> position) {
  QFont f = status_->font();
  // A position shows the bar with bold status text; nullopt hides the bar and clears the status.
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
  // While the progress bar is visible, the status line belongs to it and the failure text is not
  // written.
  if (!progress_->isVisible()) status_->setText(text);
}

}  // namespace tarikon::gui
