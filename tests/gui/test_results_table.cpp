// The results as a table beside their text, offscreen, with both decimal separators: caption,
// value and unit of every shown line, the two accuracy levels named apart, the display rule, and
// the cells copied tab-separated by Ctrl+C and by the context menu.
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include "gui/main_window.h"
#include "gui/results_area.h"
#include "text/number.h"
#include "util/window_point.h"

using tarikon::gui::MainWindow;
namespace calc = tarikon::calc;

namespace {

// The pTZ point of the window tests with a volume of 500 m³ over 10 h and the accuracy level
// asked for.
void fill(MainWindow& w, char sep) {
  auto& f = w.model().form();
  f.userSetChecked("pr_V", true);
  f.userSetChecked("pr_Uroven", true);
  f.userSetText("Qstr", "500");
  f.userSetText("TauStr", "10");
  tarikon::test::fillWindowPoint(w, sep);
}

QString cell(QTableWidget* t, int row, int col) {
  const QTableWidgetItem* i = t->item(row, col);
  return i ? i->text() : QString();
}

QString q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

class ResultsTableTest : public QObject {
  Q_OBJECT
 private slots:
  void captionValueUnitAndTheTwoLevels_data() {
    QTest::addColumn<char>("sep");
    QTest::newRow("comma") << ',';
    QTest::newRow("point") << '.';
  }
  void captionValueUnitAndTheTwoLevels() {
    QFETCH(char, sep);
    MainWindow w(sep);
    w.show();
    fill(w, sep);
    const calc::PassResult& r = *w.model().recalc().result();
    QVERIFY2(r.shown() == calc::Shown::Results, r.messageLines.empty() ? "" : r.messageLines.front().c_str());
    QTabWidget* tabs = w.results().resultsTabs();
    QTableWidget* table = w.results().resultsTable();
    QVERIFY(tabs->isVisible());
    // The text first; the tab "Таблица" shows the table in its place.
    QCOMPARE(tabs->tabText(0), QString("Текст"));
    QCOMPARE(tabs->tabText(1), QString("Таблица"));
    QVERIFY(w.results().memo1()->isVisible());
    QVERIFY(!w.results().tableShown());
    tabs->setCurrentIndex(1);
    QVERIFY(w.results().tableShown());
    QVERIFY(table->isVisible());
    QVERIFY(!w.results().memo1()->isVisible());

    QCOMPARE(table->columnCount(), 3);
    QCOMPARE(table->horizontalHeaderItem(0)->text(), QString("Величина"));
    QCOMPARE(table->horizontalHeaderItem(1)->text(), QString("Значение"));
    QCOMPARE(table->horizontalHeaderItem(2)->text(), QString("Единица"));
    const int lines = static_cast<int>(r.results().size());
    QCOMPARE(table->rowCount(), lines + 2);
    // Each line of the text as its caption, value and unit; the values as the text writes them.
    const char other = sep == ',' ? '.' : ',';
    int withSeparator = 0;
    for (int i = 0; i < lines; ++i) {
      const QString line = q(r.results()[static_cast<std::size_t>(i)]);
      const QString caption = cell(table, i, 0), value = cell(table, i, 1), unit = cell(table, i, 2);
      QVERIFY2(!caption.isEmpty() && line.startsWith(caption), qPrintable(line));
      QVERIFY2(!value.isEmpty() && line.contains(value), qPrintable(line));
      QVERIFY2(line.endsWith(unit), qPrintable(line));
      QVERIFY2(!value.contains(QChar(other)) && !value.contains(QString("±")), qPrintable(value));
      withSeparator += value.contains(QChar(sep));
      QVERIFY(!(table->item(i, 0)->flags() & Qt::ItemIsEditable));
    }
    QVERIFY(withSeparator > 0);
    const QString summary = q(r.results()[static_cast<std::size_t>(lines - 2)]);
    QVERIFY2(summary.startsWith("Относительная погрешность измерения объема"), qPrintable(summary));
    QCOMPARE(cell(table, lines - 2, 1), q(tarikon::text::formatRounded(r.totals.dVc, 3, sep)));
    QCOMPARE(cell(table, lines - 2, 2), QString("%"));
    // The levels named apart: the working point's and the worst control point's.
    QCOMPARE(cell(table, lines, 0), QString("Уровень (рабочая точка)"));
    QCOMPARE(cell(table, lines, 1), q(r.verdicts.figureLevel));
    QVERIFY(!cell(table, lines, 1).isEmpty());
    QCOMPARE(cell(table, lines + 1, 0), QString("Уровень (худшая контрольная точка)"));
    QCOMPARE(cell(table, lines + 1, 1), q(r.verdicts.worstLevel));
    QVERIFY(table->item(lines, 0)->font().bold());

    // Ctrl+C: the selected cells, tab-separated, one row a line.
    QApplication::clipboard()->clear();
    table->setFocus();
    table->clearSelection();
    table->setRangeSelected(QTableWidgetSelectionRange(0, 0, 1, 2), true);
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    const QString expected = cell(table, 0, 0) + "\t" + cell(table, 0, 1) + "\t" + cell(table, 0, 2) + "\n" +
                             cell(table, 1, 0) + "\t" + cell(table, 1, 1) + "\t" + cell(table, 1, 2) + "\n";
    QCOMPARE(QApplication::clipboard()->text(), expected);

    // The context menu's "Копировать": the two level rows' captions and values.
    QApplication::clipboard()->clear();
    table->clearSelection();
    table->setRangeSelected(QTableWidgetSelectionRange(lines, 0, lines + 1, 1), true);
    QStringList items;
    QTimer::singleShot(0, this, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      QVERIFY(menu);
      for (QAction* a : menu->actions()) {
        items << a->text();
        if (a->text() == "Копировать") a->trigger();
      }
      menu->close();
    });
    emit table->customContextMenuRequested(QPoint(5, 5));
    QVERIFY(items.contains("Копировать"));
    QCOMPARE(QApplication::clipboard()->text(),
             QString("Уровень (рабочая точка)\t%1\nУровень (худшая контрольная точка)\t%2\n")
                 .arg(q(r.verdicts.figureLevel), q(r.verdicts.worstLevel)));

    // The table stays chosen from pass to pass.
    w.model().form().userSetText("dP1sisstr", sep == ',' ? "1,5" : "1.5");
    w.model().recalc().TimerProvTimer();
    QVERIFY(w.results().tableShown());
    QCOMPARE(table->rowCount(), static_cast<int>(w.model().recalc().result()->results().size()) + 2);
  }

  // The display rule: under a blocking message neither text nor rows; under the requirements'
  // messages alone (220 … 222) the rows stay under them.
  void followsTheDisplayRule() {
    MainWindow w(',');
    w.show();
    fill(w, ',');
    w.results().setTableShown(true);
    QTableWidget* table = w.results().resultsTable();
    QVERIFY(table->rowCount() > 2);
    auto& f = w.model().form();
    f.userSetText("Tstr", "abc");
    w.model().recalc().TimerProvTimer();
    QCOMPARE(w.model().recalc().result()->shown(), calc::Shown::Messages);
    QCOMPARE(table->rowCount(), 0);
    QVERIFY(!w.results().resultsTabs()->isVisible());
    QVERIFY(w.results().memo2()->isVisible());

    f.userSetText("Tstr", "10");
    f.userSetText("dP1sisstr", "20");  // no level is reached: message 220 leaves the results shown
    w.model().recalc().TimerProvTimer();
    const calc::PassResult& r = *w.model().recalc().result();
    QCOMPARE(r.shown(), calc::Shown::Both);
    QVERIFY(w.results().resultsTabs()->isVisible());
    QVERIFY(table->isVisible());
    const int lines = static_cast<int>(r.results().size());
    QCOMPARE(table->rowCount(), lines + 2);
    QCOMPARE(cell(table, lines, 1), QString("нет"));
    QCOMPARE(cell(table, lines + 1, 1), QString("нет"));

    f.userSetChecked("pr_Uroven", false);  // no level asked for: no level rows
    w.model().recalc().TimerProvTimer();
    QCOMPARE(table->rowCount(), static_cast<int>(w.model().recalc().result()->results().size()));
  }
};

QTEST_MAIN(ResultsTableTest)
#include "test_results_table.moc"
