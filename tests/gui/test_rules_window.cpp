// The window shows what the state rules decide: a user's edit of a widget runs the rules, and the
// tabs, captions and item lists on screen follow (offscreen).
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QtTest>

#include "gui/main_window.h"

using tarikon::gui::MainWindow;

namespace {

// The tab of a page: each tab holds a scroll area around the page's content.
int tabIndex(QTabWidget* tabs, const char* page) {
  for (int i = 0; i < tabs->count(); ++i) {
    auto* scroll = qobject_cast<QScrollArea*>(tabs->widget(i));
    if (scroll && scroll->widget() && scroll->widget()->objectName() == page) return i;
  }
  return -1;
}

}  // namespace

class RulesWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void densityConversionSwapsTheInstrumentPages() {
    MainWindow w(',');
    w.show();
    w.model().form().userSetIndex("TipPer", 1);  // whatever the start-up read
    auto* tabs = w.findChild<QTabWidget*>("PageControl3");
    QVERIFY(tabs);
    const int temperature = tabIndex(tabs, "TabSheet9"), density = tabIndex(tabs, "TabSheet3");
    QVERIFY(temperature >= 0 && density >= 0);
    QVERIFY(tabs->isTabVisible(temperature));
    QVERIFY(!tabs->isTabVisible(density));
    // "ρ-пересчет", clicked as the user would.
    auto* method = w.findChild<QWidget*>("TipPer");
    QVERIFY(method);
    const auto buttons = method->findChildren<QRadioButton*>();
    QCOMPARE(buttons.size(), 3);
    buttons[2]->click();
    QVERIFY(!tabs->isTabVisible(temperature));
    QVERIFY(tabs->isTabVisible(density));
  }

  void absolutePressureRelabelsThePressure() {
    MainWindow w(',');
    w.show();
    w.model().form().userSetIndex("TipPer", 1);
    w.model().form().userSetChecked("pr_Pbar", true);
    auto* tabs = w.findChild<QTabWidget*>("PageControl3");
    auto* gauge = w.findChild<QCheckBox*>("pr_Pbar");
    auto* label = w.findChild<QLabel*>("Label4");
    QVERIFY(tabs && gauge && label);
    QVERIFY(gauge->isChecked());
    gauge->click();
    QCOMPARE(label->text(), QString("Абсолютное давление (P)"));
    QCOMPARE(tabs->tabText(tabIndex(tabs, "TabSheet8")), QString("СИ абсолютного давления"));
    QVERIFY(!tabs->isTabVisible(tabIndex(tabs, "TabSheet14")));
  }

  void standardConditionsRebuildTheUnitsOfTheFlowPoints() {
    MainWindow w(',');
    w.show();
    auto* kind = w.findChild<QComboBox*>("KTtip");
    auto* unit = w.findChild<QComboBox*>("KT1ed");
    QVERIFY(kind && unit);
    w.model().form().userSetIndex("Qtip1", 0);
    kind->setCurrentIndex(0);
    emit kind->activated(0);
    QCOMPARE(unit->count(), 2);
    kind->setCurrentIndex(1);
    emit kind->activated(1);
    QCOMPARE(unit->count(), 1);
    QCOMPARE(unit->currentText(), QString("м³/ч"));
  }
};

QTEST_MAIN(RulesWindowTest)
#include "test_rules_window.moc"
