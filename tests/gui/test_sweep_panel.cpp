// "Зависимость от величины" on the page "Анализ": the input chosen from the list, its range typed
// with the window's separator, each value the pass with that value typed (the same figure as the
// point shows with the value in its field), the accuracy levels drawn as limits.
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

#include "gui/analysis_page.h"
#include "gui/main_window.h"
#include "gui/sweep_panel.h"
#include "text/number.h"
#include "util/window_point.h"

using namespace tarikon;

class SweepPanelTest : public QObject {
  Q_OBJECT

 private slots:
  void sweepsTheChosenInputWithTheSeparator_data() {
    QTest::addColumn<char>("sep");
    QTest::newRow("comma") << ',';
    QTest::newRow("point") << '.';
  }
  void sweepsTheChosenInputWithTheSeparator() {
    QFETCH(char, sep);
    gui::MainWindow w(sep);
    test::fillWindowPoint(w, sep);
    w.analysis();
    auto* panel = w.findChild<gui::SweepPanel*>("SweepPanel");
    QVERIFY(panel);
    QVERIFY(w.analysis().isAncestorOf(panel));
    const int at = panel->inputBox()->findData(QString("PizbStr"));
    QVERIFY(at >= 0);
    panel->inputBox()->setCurrentIndex(at);
    QVERIFY(panel->inputBox()->currentText().contains("МПа"));
    // The range proposed about the value in the field, with the window's separator.
    QCOMPARE(panel->fromField()->text().toStdString(), text::formatNumber(0.25, sep));
    panel->fromField()->setText(QString::fromStdString(text::formatNumber(0.4, sep)));
    panel->toField()->setText(QString::fromStdString(text::formatNumber(1.2, sep)));
    panel->countBox()->setValue(5);
    QTest::mouseClick(panel->findChild<QPushButton*>("SweepBuild"), Qt::LeftButton);
    const operation::Sweep& s = panel->shown();
    QCOMPARE(static_cast<int>(s.points.size()), 5);
    // The point as it is (0,8 МПа in the field) gives the same figure as the sweep at 0,8.
    w.model().form().userSetText("PizbStr", text::formatNumber(0.8, sep));
    w.model().recalc().TimerProvTimer();
    QVERIFY(s.points[2].computed);
    QCOMPARE(s.points[2].dVc, w.model().recalc().result()->totals.dVc);
    // The curve and the levels near it.
    QChart* chart = panel->chartView()->chart();
    QVERIFY(!chart->series().isEmpty());
    auto* curve = qobject_cast<QLineSeries*>(chart->series().first());
    QVERIFY(curve);
    QCOMPARE(curve->count(), 5);
    bool level = false;
    for (QAbstractSeries* series : chart->series()) level = level || series->name().startsWith("Уровень");
    QVERIFY(level);
    // The field on screen is not changed by the sweep.
    QCOMPARE(w.model().form().text("PizbStr"), text::formatNumber(0.8, sep));
  }

  void saysWhereThePassRefuses() {
    gui::MainWindow w(',');
    test::fillWindowPoint(w);
    w.analysis();
    auto* panel = w.findChild<gui::SweepPanel*>("SweepPanel");
    QVERIFY(panel);
    panel->inputBox()->setCurrentIndex(panel->inputBox()->findData(QString("Tstr")));
    panel->fromField()->setText("-40");
    panel->toField()->setText("10");
    panel->countBox()->setValue(6);
    panel->build();
    QVERIFY(panel->status()->text().contains("Расчет не выполнен при"));
    panel->fromField()->setText("абв");
    panel->build();
    QVERIFY(panel->status()->text().contains("числами"));
  }
};

QTEST_MAIN(SweepPanelTest)
#include "test_sweep_panel.moc"
