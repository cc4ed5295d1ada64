// "Допустимые погрешности" and "Карта погрешности" on the page "Анализ": computed on a worker after
// each pass, shown with the window's decimal separator, a row applied to its field as an edit
// that Ctrl+Z in the field (or in the panel) takes back, and an edit that cancels a computation
// whose answer is never shown.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include "gui/analysis_page.h"
#include "gui/design_panel.h"
#include "gui/main_menu.h"
#include "gui/main_window.h"
#include "io/du_file.h"
#include "text/number.h"

using namespace tarikon;

class DesignPanelTest : public QObject {
  Q_OBJECT

  static std::string example() {
    return std::string(TARIKON_DATA) + "/examples/Пример 1 — pTZ-пересчет, ГОСТ 30319.2, термопреобразователь сопротивления.dU";
  }

  // The window with the example point and the panel's first answer.
  static gui::DesignPanel* open(gui::MainWindow& w) {
    if (!io::openPointFile(w.model(), example()).loaded()) return nullptr;
    w.analysis();  // the page "Анализ" is built when first shown
    auto* panel = w.findChild<gui::DesignPanel*>("DesignPanel");
    if (!panel) return nullptr;
    QSignalSpy done(panel, &gui::DesignPanel::computed);
    w.model().recalc().TimerProvTimer();
    if (!done.wait(30000)) return nullptr;
    return panel;
  }

  static int rowOf(const gui::DesignPanel& p, const std::string& name) {
    for (std::size_t i = 0; i < p.allowed().inputs.size(); ++i)
      if (p.allowed().inputs[i].input.name == name) return static_cast<int>(i);
    return -1;
  }

 private slots:
  void showsTheAllowedErrorsAndTheMapWithTheSeparator_data() {
    QTest::addColumn<char>("sep");
    QTest::newRow("comma") << ',';
    QTest::newRow("point") << '.';
  }
  void showsTheAllowedErrorsAndTheMapWithTheSeparator() {
    QFETCH(char, sep);
    gui::MainWindow w(sep);
    gui::DesignPanel* panel = open(w);
    QVERIFY(panel);
    QVERIFY(w.analysis().isAncestorOf(panel));
    QVERIFY(panel->allowed().computed);
    QCOMPARE(panel->table()->rowCount(), static_cast<int>(panel->allowed().inputs.size()) + 1);
    const int row = rowOf(*panel, "dP1sisstr");
    QVERIFY(row >= 0);
    const design::AllowedInput& flow = panel->allowed().inputs[static_cast<std::size_t>(row)];
    QCOMPARE(panel->table()->item(row, 2)->text().toStdString(), text::formatNumber(flow.allowed, sep));
    const char other = sep == ',' ? '.' : ',';
    QVERIFY(!panel->table()->item(row, 2)->text().contains(QChar(other)));
    QCOMPARE(panel->table()->item(panel->table()->rowCount() - 1, 0)->text().toStdString(),
             std::string(design::kAllTogether));
    QVERIFY(panel->maps().computed);
    QCOMPARE(panel->maps().xs.size(), std::size_t{40});
    QVERIFY(!panel->maps().maps.empty());
    // The drop-down changes the target and the answer.
    const std::string first = panel->allowed().targetName;
    QSignalSpy done(panel, &gui::DesignPanel::computed);
    panel->targetBox()->setCurrentIndex(1);  // level А
    emit panel->targetBox()->activated(1);
    QVERIFY(done.wait(30000));
    QVERIFY(panel->allowed().targetName != first);
    QCOMPARE(panel->allowed().targetName, std::string("уровень А"));
  }

  void appliesARowAndCtrlZTakesItBack() {
    gui::MainWindow w(',');
    w.show();
    gui::DesignPanel* panel = open(w);
    QVERIFY(panel);
    const int row = rowOf(*panel, "dP1sisstr");
    QVERIFY(row >= 0);
    const double allowed = panel->allowed().inputs[static_cast<std::size_t>(row)].allowed;
    const std::string before = w.model().form().text("dP1sisstr");
    auto* button = qobject_cast<QPushButton*>(panel->table()->cellWidget(row, 5));
    QVERIFY(button && button->isEnabled());
    button->click();
    QCOMPARE(w.model().form().text("dP1sisstr"), text::formatNumber(allowed, ','));
    // "Правка" names it: what was applied and to which field.
    const QString undo = w.menu().Otmenit->text();
    QVERIFY2(undo.startsWith("Отменить применение допустимого значения «Средства измерений › Расходомер"),
             qPrintable(undo));
    auto* field = w.findChild<QLineEdit*>("dP1sisstr");
    QVERIFY(field);
    QCOMPARE(field->text().toStdString(), text::formatNumber(allowed, ','));
    // Ctrl+Z in the field, as after typing.
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w.model().form().text("dP1sisstr"), before);
    // Applied again, then taken back from the panel.
    QSignalSpy done(panel, &gui::DesignPanel::computed);
    w.model().recalc().TimerProvTimer();
    QVERIFY(done.wait(30000));
    const int again = rowOf(*panel, "dP1sisstr");
    QVERIFY(again >= 0);
    panel->applyRow(again);
    QVERIFY(w.model().form().text("dP1sisstr") != before);
    panel->undoApply();
    QCOMPARE(w.model().form().text("dP1sisstr"), before);
  }

  void anEditCancelsTheComputation() {
    gui::MainWindow w(',');
    gui::DesignPanel* panel = open(w);
    QVERIFY(panel);
    QSignalSpy done(panel, &gui::DesignPanel::computed);
    panel->passShown(w.model().recalc().result());
    QVERIFY(panel->running());
    w.model().form().userSetText("dP1sisstr", "0,5");  // the edit: the running computation stops
    w.model().recalc().TimerProvTimer();               // and the next pass starts a new one
    QVERIFY(done.wait(30000));
    const int row = rowOf(*panel, "dP1sisstr");
    QVERIFY(row >= 0);
    QCOMPARE(panel->allowed().inputs[static_cast<std::size_t>(row)].current, 0.5);
  }

  void waitsForATable() {
    gui::MainWindow w(',');
    QVERIFY(!w.findChild<gui::DesignPanel*>("DesignPanel"));  // built with its page, when first shown
    w.analysis();
    auto* panel = w.findChild<gui::DesignPanel*>("DesignPanel");
    QVERIFY(panel);
    QVERIFY(!panel->running());
    QCOMPARE(panel->table()->rowCount(), 0);
    QVERIFY(panel->status()->text().contains("появятся"));
  }
};

QTEST_MAIN(DesignPanelTest)
#include "test_design_panel.moc"
