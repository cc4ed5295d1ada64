// Every item of the main menu is reachable in the program as `tarikon` starts it: the window,
// its files and its report put together by the program's own start-up (gui/program.h), a
// valid point loaded from the examples. An item that stays disabled here is cut off from
// its users, whatever its own tests say.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

#include "gui/main_menu.h"
#include "gui/program.h"
#include "io/settings.h"
#include "util/temp_dir.h"

using namespace tarikon;

namespace {

// The visible actions of the menu bar and of its menus, by their path of captions.
void collect(const QList<QAction*>& actions, const QString& path, QList<QPair<QString, QAction*>>& out) {
  for (QAction* a : actions) {
    if (a->isSeparator() || !a->isVisible()) continue;
    const QString name = path.isEmpty() ? a->text() : path + " → " + a->text();
    out.append({name, a});
    if (a->menu()) collect(a->menu()->actions(), name, out);
  }
}

QStringList disabled(gui::MainWindow& w) {
  QList<QPair<QString, QAction*>> all;
  collect(w.menuBar()->actions(), "", all);
  QStringList off;
  for (const auto& [name, a] : all)
    if (!a->isEnabled()) off << name;
  return off;
}

}  // namespace

class MenuReachableTest : public QObject {
  Q_OBJECT
 private slots:
  void everyItemIsEnabledWithAValidPoint_data() {
    QTest::addColumn<char>("sep");
    QTest::newRow("comma") << ',';
    QTest::newRow("point") << '.';
  }
  void everyItemIsEnabledWithAValidPoint() {
    QFETCH(char, sep);
    test::TempDir dir("tarikon_menu");
    gui::Program program(sep, dir.path(), {std::filesystem::path(TARIKON_DATA)});
    QStringList messages;
    program.files().showMessage = [&](const QString& m) { messages << m; };
    program.startUp();
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join("\n")));
    QVERIFY(program.report() != nullptr);
    gui::MainWindow& w = program.window();
    w.askSave = [](const QString&) { return window::SaveAnswer::DontSave; };

    const auto examples = io::findExamples({std::filesystem::path(TARIKON_DATA)});
    QVERIFY(!examples.empty());
    QVERIFY(program.files().openFile(QString::fromStdString(examples.front().string())));
    // Saved once, so that "Последние файлы" has an item to offer.
    QVERIFY(program.files().saveTo(QString::fromStdString((dir / "узел.dU").string())));
    w.model().recalc().TimerProvTimer();
    QVERIFY(w.model().recalc().result()->reportEnabled);

    // Redo needs an undone step: it is brought about and checked on its own, everything else
    // must be enabled now.
    const gui::MainMenu& m = w.menu();
    QStringList off = disabled(w);
    off.removeAll(m.Povtorit->text());
    off.removeAll("Правка → " + m.Povtorit->text());
    QVERIFY2(off.isEmpty(), qPrintable("недоступны: " + off.join("; ")));

    w.editUndo();
    QVERIFY(m.Povtorit->isEnabled());
    w.editRedo();
  }
};

QTEST_MAIN(MenuReachableTest)
#include "test_menu_reachable.moc"
