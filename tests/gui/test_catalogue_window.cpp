// The catalogue of instrument types in the window: a page saved as an entry, the entry chosen
// on another point's page (search as typed, its fields shown first) gives the same page as the
// values typed there, one Ctrl+Z takes it back; the catalogue dialog edits, deletes with a
// question, imports all or nothing and exports.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <fstream>

#include "catalogue/apply.h"
#include "catalogue/kinds.h"
#include "form/codec.h"
#include "gui/catalogue_actions.h"
#include "gui/catalogue_dialogs.h"
#include "gui/main_menu.h"
#include "gui/main_window.h"
#include "io/du_file.h"
#include "util/temp_dir.h"
#include "util/window_point.h"

using tarikon::gui::MainWindow;

namespace {

std::string du(MainWindow& w) { return tarikon::io::writeDu(w.model().form(), w.model().keptLine); }

// The values of the temperature page's type fields.
std::vector<std::string> temperaturePage(MainWindow& w) {
  std::vector<std::string> out{w.model().form().text("T1tip")};
  for (const std::string& n : tarikon::catalogue::typeFields(*tarikon::catalogue::findKind("temperature")))
    out.push_back(tarikon::text::toSeparator(tarikon::form::valueText(w.model().form().at(n)), ','));
  return out;
}

void useCatalogue(MainWindow& w, const tarikon::test::TempDir& dir) {
  w.catalogue().userFile = dir / "catalogue.sqlite";
  w.catalogue().companyFile = nullptr;
}

}  // namespace

class CatalogueWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void separators_data() {
    QTest::addColumn<char>("sep");
    QTest::newRow("comma") << ',';
    QTest::newRow("point") << '.';
  }

  void savedOnOnePageChosenOnAnotherAndTakenBack_data() { separators_data(); }
  void savedOnOnePageChosenOnAnotherAndTakenBack() {
    QFETCH(char, sep);
    tarikon::test::TempDir dir("catalogue_window");
    const auto other = sep == ',' ? '.' : ',';

    // The source point: a temperature transmitter of its own type.
    MainWindow a(sep);
    useCatalogue(a, dir);
    tarikon::test::fillWindowPoint(a, sep);
    auto& fa = a.model().form();
    fa.userSetIndex("T11tip", 1);
    fa.userSetIndex("T1tipPogr", 0);
    fa.userSetText("T1sisstr", tarikon::text::toSeparator("0,25", sep));
    fa.userSetText("TmaxStr", tarikon::text::toSeparator("120,5", sep));
    fa.userSetIndex("Tvyh1", 1);
    fa.userSetText("T1reg", "A-1");
    a.catalogue().runSave = [](tarikon::gui::CatalogueEntryDialog& d) {
      d.type()->setText("Метран-286");
      d.maker()->setText("Метран");
      return true;
    };
    QVERIFY(a.catalogue().saveButton("temperature"));
    a.catalogue().saveButton("temperature")->click();

    // Another point, with the other separator: the entry chosen there.
    MainWindow b(other);
    useCatalogue(b, dir);
    tarikon::test::fillWindowPoint(b, other);
    b.model().form().userSetText("T1reg", "B-2");
    b.history().seal();
    const std::string before = du(b);
    int shown = -1, found = -1, fields = -1;
    b.catalogue().runChooser = [&](tarikon::gui::CatalogueChooser& d) {
      d.search()->setText("нет такого");
      found = d.list()->rowCount();
      d.search()->setText("МЕТР");
      shown = d.list()->rowCount();
      fields = d.fields()->rowCount();
      return d.applyButton()->isEnabled();
    };
    b.catalogue().chooseButton("temperature")->click();
    QCOMPARE(found, 0);
    QCOMPARE(shown, 1);
    QVERIFY(fields > 5);
    QCOMPARE(b.model().form().text("T1reg"), std::string("B-2"));  // the point's own stays
    // The same page as the values typed there, in its own separator.
    std::vector<std::string> want = temperaturePage(a), got = temperaturePage(b);
    want[0] = "Метран-286";  // the type given when saving
    QCOMPARE(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) QCOMPARE(QString::fromStdString(got[i]), QString::fromStdString(want[i]));
    QCOMPARE(b.menu().Otmenit->text(), QString("Отменить выбор «Метран-286» из справочника"));
    b.editUndo();
    QCOMPARE(du(b), before);
  }

  void theCatalogueDialog() {
    tarikon::test::TempDir dir("catalogue_dialog");
    MainWindow w(',');
    useCatalogue(w, dir);
    QVERIFY(w.catalogue().menuItem());
    QCOMPARE(w.catalogue().menuItem()->text(), QString("Справочник средств измерений…"));
    const auto good = dir / "good.csv", bad = dir / "bad.csv", out = dir / "out.csv";
    std::ofstream(good) << "kind;type;maker;T1sisstr;P1sisstr\r\ntemperature;ТСМУ;Элемер;0,25;\r\n"
                           "pressure;АИР-20;Элемер;;0,1\r\n";
    std::ofstream(bad) << "kind;type;T1sisstr\r\ntemperature;A;0,2\r\ntemperature;B;\"\r\n";
    int checked = 0;
    w.catalogue().runCatalogue = [&](tarikon::gui::CatalogueWindow& d) {
      QStringList told;
      d.tell = [&](const QString& t) { told << t; };
      d.importFrom(QString::fromStdString(bad.string()));
      QCOMPARE(told.size(), 1);
      QVERIFY(told[0].contains("строка 3"));
      QCOMPARE(d.list()->rowCount(), 0);
      d.importFrom(QString::fromStdString(good.string()));
      QCOMPARE(d.list()->rowCount(), 2);
      d.kind()->setCurrentIndex(d.kind()->findData("pressure"));
      QCOMPARE(d.list()->rowCount(), 1);
      QCOMPARE(d.list()->item(0, 2)->text(), QString("АИР-20"));
      QCOMPARE(d.fields()->rowCount(), 1);
      QCOMPARE(d.fields()->item(0, 1)->text(), QString("0,1"));
      // Edited: a value the field refuses is told and not saved, a good one is.
      int rounds = 0;
      d.runEditor = [&](tarikon::gui::CatalogueEntryDialog& e) {
        e.fields()->item(0, 1)->setText(++rounds == 1 ? "abc" : "0,075");
        e.maker()->setText("Элемер-2");
        return rounds <= 2;
      };
      d.editSelected();
      QCOMPARE(told.size(), 2);
      QVERIFY(told[1].contains("P1sisstr"));
      QCOMPARE(d.fields()->item(0, 1)->text(), QString("0,075"));
      QCOMPARE(d.list()->item(0, 4)->text(), QString("Элемер-2"));
      d.exportTo(QString::fromStdString(out.string()));
      // Deleted only when the question is answered yes.
      d.ask = [](const QString&) { return false; };
      d.removeSelected();
      QCOMPARE(d.list()->rowCount(), 1);
      d.ask = [](const QString& q) { return q.contains("АИР-20"); };
      d.removeSelected();
      QCOMPARE(d.list()->rowCount(), 0);
      d.kind()->setCurrentIndex(0);
      QCOMPARE(d.list()->rowCount(), 1);
      ++checked;
    };
    w.catalogue().menuItem()->trigger();
    QCOMPARE(checked, 1);
    std::ifstream in(out, std::ios::binary);
    const std::string csv(std::istreambuf_iterator<char>(in), {});
    QVERIFY(csv.find("pressure;АИР-20;;Элемер-2;;0,075") != std::string::npos);
  }

  // A damaged catalogue: the choice says why and the page stays as it was.
  void aDamagedCatalogueIsToldInTheChoice() {
    tarikon::test::TempDir dir("catalogue_damaged_window");
    MainWindow w(',');
    w.catalogue().userFile = dir / "bad.sqlite";
    std::ofstream(dir / "bad.sqlite") << std::string(4000, 'q');
    const std::string before = du(w);
    QString said;
    w.catalogue().runChooser = [&](tarikon::gui::CatalogueChooser& d) {
      if (auto* l = d.findChild<QLabel*>("CatalogueProblem")) said = l->text();
      return false;
    };
    w.catalogue().chooseButton("pressure")->click();
    QVERIFY(said.contains("поврежден"));
    QCOMPARE(du(w), before);
  }
};

QTEST_MAIN(CatalogueWindowTest)
#include "test_catalogue_window.moc"
