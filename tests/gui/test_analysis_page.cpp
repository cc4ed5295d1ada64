// The page "Анализ", "Экспорт…" and Ctrl+C on the control-point table, offscreen, for a
// complete metering point.
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineSeries>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QLegend>
#include <QLegendMarker>
#include <QGraphicsItem>
#include <QtTest>
#include <sys/stat.h>

#include "gui/analysis_page.h"
#include "gui/control_points.h"
#include "gui/export_action.h"
#include "gui/main_window.h"
#include "gui/monte_carlo_panel.h"
#include "util/window_point.h"

using tarikon::gui::MainWindow;

namespace {

// The pTZ point of the window tests (util/window_point.h).
void fill(MainWindow& w) { tarikon::test::fillWindowPoint(w); }

// The first name of the contributions that is not shown whole (its row lower than the lines its
// text takes at its column's width), or nothing; `wrapped` counts the names that need more than
// one line.
QString cutName(QTreeWidget& tree, int& wrapped) {
  wrapped = 0;
  for (int i = 0; i < tree.topLevelItemCount(); ++i) {
    QTreeWidgetItem* term = tree.topLevelItem(i);
    std::vector<QTreeWidgetItem*> items = {term};
    for (int j = 0; j < term->childCount(); ++j) items.push_back(term->child(j));
    for (QTreeWidgetItem* item : items) {
      const int depth = item->parent() ? 2 : 1;
      const int room = tree.columnWidth(0) - depth * tree.indentation() - 8;  // the indent, the text's margins
      const QFontMetrics fm(item->font(0).resolve(tree.font()));               // (as the view paints it)
      const int lines =
          fm.boundingRect(QRect(0, 0, room, 1 << 20), Qt::TextWordWrap, item->text(0)).height() / fm.lineSpacing();
      if (lines > 1) ++wrapped;
      if (tree.visualItemRect(item).height() < lines * fm.height())
        return item->text(0) + QString(": %1 lines in %2 px").arg(lines).arg(tree.visualItemRect(item).height());
    }
  }
  return {};
}

}  // namespace

class AnalysisPageTest : public QObject {
  Q_OBJECT
 private slots:
  void paretoTableAndCurves() {
    MainWindow w(',');
    w.show();
    fill(w);
    const auto& r = *w.model().recalc().result();
    QVERIFY2(r.analysis.computed, r.messageLines.empty() ? "" : r.messageLines.front().c_str());
    QTreeWidget* tree = w.analysis().contributions();
    QCOMPARE(tree->topLevelItemCount(), static_cast<int>(r.analysis.contributions.size()));
    // Sorted by share; the largest unfolds its instrument lines.
    double previous = 101;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
      const double share = tree->topLevelItem(i)->data(3, Qt::UserRole + 1).toDouble();
      QVERIFY(share <= previous);
      previous = share;
    }
    QVERIFY(tree->topLevelItem(0)->isExpanded());
    QVERIFY(tree->topLevelItem(0)->childCount() > 0);
    QCOMPARE(tree->topLevelItem(0)->text(0), QString("Расход газа при рабочих условиях"));
    // At the window's size every name is whole: a name longer than its column wraps, its row
    // as tall as its lines.
    auto* pages = w.findChild<QTabWidget*>("PageControl1");
    for (int i = 0; i < pages->count(); ++i)
      if (pages->tabText(i) == "Анализ") pages->setCurrentIndex(i);
    QVERIFY(tree->isVisible());
    tree->expandAll();
    int wrapped = 0;
    QTRY_VERIFY2(cutName(*tree, wrapped).isEmpty(), qPrintable(cutName(*tree, wrapped)));
    QVERIFY(wrapped > 0);  // the case the wrapping is for
    // At 1360×850, with the levels and the Decree's limits in the legend too, the chart is tall
    // enough for its whole legend beside the plot: every entry shown, inside the legend.
    w.model().form().userSetChecked("pr_Uroven", true);
    w.model().form().userSetChecked("pr_Norma", true);
    w.model().form().userSetChecked("pr_U0", true);
    w.model().recalc().TimerProvTimer();
    w.resize(1360, 850);
    QChart* chart = w.analysis().chartView()->chart();
    QTRY_VERIFY(w.analysis().chartView()->height() >= 240);
    int shownMarkers = 0;
    for (QLegendMarker* m : chart->legend()->markers()) shownMarkers += m->isVisible();
    QVERIFY2(shownMarkers >= 8, qPrintable(QString::number(shownMarkers)));
    const QRectF legend = chart->legend()->sceneBoundingRect();
    int inside = 0;
    for (QGraphicsItem* i : chart->legend()->childItems())
      for (QGraphicsItem* entry : i->childItems())
        inside += entry->isVisible() && legend.contains(entry->sceneBoundingRect());
    QCOMPARE(inside, shownMarkers);
    QVERIFY2(legend.height() >= shownMarkers * QFontMetricsF(chart->legend()->font()).height(),
             qPrintable(QString("%1 for %2").arg(legend.height()).arg(shownMarkers)));
    // A curve per condition and the working point, each with its points.
    int curves = 0;
    for (QAbstractSeries* s : w.analysis().chartView()->chart()->series())
      if (auto* line = qobject_cast<QLineSeries*>(s); line && line->count() >= 50) ++curves;
    QCOMPARE(curves, 6);
    // The hover names the curve and the point nearest to the cursor.
    const QString hover = w.analysis().hoverText("Рабочая точка", QPointF(99, 1));
    QVERIFY2(hover.contains("Q = 100 м³/ч"), qPrintable(hover));
    // The window puts its Monte Carlo panel into the slot under the chart; another panel
    // takes its place.
    auto* slot = w.findChild<QGroupBox*>("AnalysisExtraSlot");
    QVERIFY(slot && !slot->isHidden());
    QCOMPARE(slot->title(), QString("Монте-Карло"));
    QVERIFY(w.monteCarloPanel() && slot->isAncestorOf(w.monteCarloPanel()));
    w.analysis().setExtraPanel(new QLabel("Монте-Карло"), "Метод Монте-Карло");
    QVERIFY(!slot->isHidden());
    QCOMPARE(slot->title(), QString("Метод Монте-Карло"));
    QVERIFY(!w.monteCarloPanel());
  }

  void exportAndCopy() {
    MainWindow w(',');
    w.show();
    fill(w);
    QVERIFY(w.exportAction().action()->isEnabled());
    QTemporaryDir dir;
    const QString file = dir.filePath("x.csv");
    QCOMPARE(w.exportAction().writeTo(file), QString());
    QFile in(file);
    QVERIFY(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    const QString text = QString::fromUtf8(bytes.mid(3));
    QVERIFY(text.contains("Таблица контрольных точек"));
    QVERIFY(text.contains("Составляющая;Строка;Значение, %"));
    QVERIFY(text.contains("Расход газа при рабочих условиях;;1;1;"));
    // One value per cell: no "±" and no level in brackets in the table's cells.
    const QString table = text.section("Таблица контрольных точек", 1).section("Составляющие погрешности", 0, 0);
    QVERIFY2(!table.contains("±") && !table.contains(" ("), qPrintable(table));
    // The budget in the window's order: the largest share first.
    const QStringList terms = text.section("Без этой составляющей, %", 1).split("\r\n", Qt::SkipEmptyParts);
    QVERIFY(!terms.isEmpty());
    QTreeWidget* tree = w.analysis().contributions();  // the page is built when first shown
    QVERIFY(tree && tree->topLevelItemCount() > 0);
    QVERIFY2(terms.front().startsWith(tree->topLevelItem(0)->text(0) + ";;"), qPrintable(terms.front()));
    // The name proposed: the pipeline and the calculation's number (none before the first).
    w.model().form().userSetText("NameIzmTrub", "Узел 1.2");
    QString proposed;
    w.exportAction().askFile = [&](const QString& p) {
      proposed = p;
      return QString();
    };
    w.model().form().userSetText("NomerR", "0");
    w.exportAction().action()->trigger();
    QCOMPARE(proposed, QString("Узел 1.2.csv"));
    w.model().form().userSetText("NomerR", "7");
    w.exportAction().action()->trigger();
    QCOMPARE(proposed, QString("Узел 1.2 № 7.csv"));

    // Ctrl+C on the table: tab-separated, the three rows of headings and one per flow; two
    // flow columns and flow, error and level of each of the five conditions.
    QApplication::clipboard()->clear();
    w.controlPoints().setFocus();
    w.controlPoints().copyToClipboard();
    const QStringList rows = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    QVERIFY(rows.size() >= 4);
    QCOMPARE(rows[3].split('\t').size(), 17);
    QVERIFY(rows[3].startsWith("100\t100\t"));
    QVERIFY(!rows[3].contains("±"));

    // Ctrl+C on the contributions: the selected rows, one value per cell.
    QApplication::clipboard()->clear();
    tree->setFocus();
    tree->clearSelection();
    tree->topLevelItem(0)->setSelected(true);
    if (tree->topLevelItemCount() > 1) tree->topLevelItem(1)->setSelected(true);
    QTest::keyClick(tree, Qt::Key_C, Qt::ControlModifier);
    const QStringList copied = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    QCOMPARE(copied.size(), std::min(2, tree->topLevelItemCount()));
    QCOMPARE(copied[0].split('\t').size(), tree->columnCount());
    QCOMPARE(copied[0].split('\t')[0], tree->topLevelItem(0)->text(0));
    QCOMPARE(copied[0].split('\t')[3], tree->topLevelItem(0)->text(3));
  }

  // "Экспорт…" writes through the program's safe writer: a FIFO in place of the file is refused
  // and stays a FIFO (no reader ever opens it, so nothing may block on it either).
  void exportRefusesAFifo() {
    MainWindow w(',');
    fill(w);
    QTemporaryDir dir;
    const QString fifo = dir.filePath("x.csv");
    QCOMPARE(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const QString e = w.exportAction().writeTo(fifo);
    QVERIFY2(e.startsWith("Файл не записан: «"), qPrintable(e));
    QVERIFY(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile());
    // A folder in the file's place is refused too.
    QVERIFY(QDir(dir.path()).mkdir("y.csv"));
    QVERIFY(!w.exportAction().writeTo(dir.filePath("y.csv")).isEmpty());
  }
};

QTEST_MAIN(AnalysisPageTest)
#include "test_analysis_page.moc"
