// Undo and redo in the window: Ctrl+Z / Ctrl+Y / Ctrl+Shift+Z over typed values, lists, check
// boxes, grid cells and a load as one step; "Правка" names the step; the modified mark follows.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QtTest>
#include <filesystem>
#include <random>

#include "gui/file_actions.h"
#include "gui/main_menu.h"
#include "gui/main_window.h"
#include "io/du_file.h"
#include "io/settings.h"
#include "util/temp_dir.h"

using tarikon::gui::MainWindow;

namespace {

std::string du(MainWindow& w) { return tarikon::io::writeDu(w.model().form(), w.model().keptLine); }

void showActive(MainWindow& w) {
  w.show();
  w.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&w));
}

}  // namespace

class UndoTest : public QObject {
  Q_OBJECT
 private slots:
  void separators_data() {
    QTest::addColumn<char>("sep");
    QTest::newRow("comma") << ',';
    QTest::newRow("point") << '.';
  }

  // Edits of every kind through the widgets, taken back with the keys one by one and brought again.
  void editsThroughTheWidgetsUndoneAndRedone_data() { separators_data(); }
  void editsThroughTheWidgetsUndoneAndRedone() {
    QFETCH(char, sep);
    MainWindow w(sep);
    showActive(w);
    std::vector<std::string> states{du(w)};
    auto* tstr = w.findChild<QLineEdit*>("Tstr");
    tstr->setFocus();
    tstr->selectAll();
    QTest::keyClicks(tstr, "12.5");  // either separator becomes the program's
    QCOMPARE(w.model().form().text("Tstr"), std::string(sep == ',' ? "12,5" : "12.5"));
    QCOMPARE(w.menu().Otmenit->text(), QString("Отменить правку «Температура (t)»"));
    states.push_back(du(w));
    auto* unit = w.findChild<QComboBox*>("PizbEd");
    unit->setFocus();  // another field: the typing above is a step of its own
    emit unit->activated(1);
    states.push_back(du(w));
    auto* check = w.findChild<QCheckBox*>("pr_Pbar");
    check->click();
    states.push_back(du(w));
    w.model().form().userSetIndex("metod", 1);  // the full composition grid
    states.push_back(du(w));
    auto* grid = w.findChild<QTableWidget*>("sostav");
    QVERIFY(grid);
    grid->item(0, 1)->setText(sep == ',' ? "95,5" : "95.5");
    states.push_back(du(w));
    QCOMPARE(states.size(), std::size_t(6));
    for (std::size_t i = 1; i < states.size(); ++i) QVERIFY(states[i] != states[i - 1]);

    auto* focus = w.findChild<QLineEdit*>("PizbStr");
    focus->setFocus();
    for (std::size_t i = states.size() - 1; i > 0; --i) {
      QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier);
      QCOMPARE(du(w), states[i - 1]);
    }
    QVERIFY(!w.menu().Otmenit->isEnabled());
    QCOMPARE(tstr->text(), QString("0"));
    for (std::size_t i = 1; i < states.size(); ++i) {
      if (i % 2) QTest::keyClick(focus, Qt::Key_Y, Qt::ControlModifier);
      else QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
      QCOMPARE(du(w), states[i]);
    }
    QVERIFY(!w.menu().Povtorit->isEnabled());
    QCOMPARE(grid->item(0, 1)->text(), QString(sep == ',' ? "95,5" : "95.5"));
  }

  // Twenty random edits, as the widgets make them, undone in order give the Form back byte for
  // byte and redone give the edited Form.
  void twentyRandomEdits() {
    MainWindow w(',');
    showActive(w);
    auto& f = w.model().form();
    std::mt19937 rng(34);
    std::vector<std::string> states{du(w)};
    for (int i = 0; i < 20; ++i) {
      std::vector<const tarikon::form::Control*> inputs;
      for (const auto& c : f.controls())
        if (tarikon::form::isInput(c->kind()) && c->def->line > 0 && f.isShown(c->name()) && c->enabled &&
            c->kind() != tarikon::form::Kind::Grid)
          inputs.push_back(c.get());
      const auto& c = *inputs[std::uniform_int_distribution<std::size_t>(0, inputs.size() - 1)(rng)];
      const std::uint64_t before = w.history().state();
      if (c.kind() == tarikon::form::Kind::CheckBox) f.userSetChecked(c.name(), !c.checked);
      else if (!c.items.empty()) f.userSetIndex(c.name(), (std::max(c.index, 0) + 1) % static_cast<int>(c.items.size()));
      else f.userSetText(c.name(), std::to_string(i) + ",25");
      w.history().seal();
      if (w.history().state() != before) states.push_back(du(w));  // a step (a rule may have undone the value)
    }
    QVERIFY(states.size() >= 15);
    for (std::size_t i = states.size() - 1; i > 0; --i) {
      w.editUndo();
      QCOMPARE(du(w), states[i - 1]);
    }
    for (std::size_t i = 1; i < states.size(); ++i) {
      w.editRedo();
      QCOMPARE(du(w), states[i]);
    }
  }

  // Back to the saved state, the title has no "*"; forward again, it has.
  void undoToTheSavedStateRemovesTheMark() {
    MainWindow w(',');
    showActive(w);
    auto& f = w.model().form();
    f.userSetText("Tstr", "5");
    w.history().seal();
    w.documentSaved("/tmp/узел.dU");
    QCOMPARE(w.windowTitle(), QString("Тарикон — узел.dU"));
    f.userSetText("Tstr", "6");
    QCOMPARE(w.windowTitle(), QString("Тарикон — узел.dU*"));
    w.editUndo();
    QCOMPARE(f.text("Tstr"), std::string("5"));
    QCOMPARE(w.windowTitle(), QString("Тарикон — узел.dU"));
    QVERIFY(!w.unsaved());
    w.editUndo();  // before the save: modified again
    QCOMPARE(w.windowTitle(), QString("Тарикон — узел.dU*"));
    w.editRedo();
    QCOMPARE(w.windowTitle(), QString("Тарикон — узел.dU"));
    w.editRedo();
    QCOMPARE(w.windowTitle(), QString("Тарикон — узел.dU*"));
  }

  // A load is one step: undone, the inputs before it come back.
  void aLoadIsOneStep() {
    const tarikon::test::TempDir tmp("tarikon_undo");
    const std::filesystem::path& dir = tmp.path();
    MainWindow w(',');
    tarikon::gui::FileActions fa(w, dir, {std::filesystem::path(TARIKON_DATA)});
    fa.startUp();
    showActive(w);
    const std::string before = du(w);
    const auto examples = tarikon::io::findExamples({std::filesystem::path(TARIKON_DATA)});
    QVERIFY(!examples.empty());
    QVERIFY(fa.openFile(QString::fromStdString(examples.front().string())));
    const std::string loaded = du(w);
    QVERIFY(loaded != before);
    QCOMPARE(w.menu().Otmenit->text(), QString("Отменить открытие примера"));
    w.editUndo();
    QCOMPARE(du(w), before);
    w.editRedo();
    QCOMPARE(du(w), loaded);
  }
};

QTEST_MAIN(UndoTest)
#include "test_undo.moc"
