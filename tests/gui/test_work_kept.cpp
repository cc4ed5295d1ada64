// The window never changes or drops the work behind the user's back: the wheel over a
// drop-down without focus scrolls instead of editing; clearing, loading and closing ask about
// unsaved changes ("Отмена" keeps everything, "Не сохранять" goes on, "Сохранить" saves
// first); a clearing is a step of the edit history, taken back with Ctrl+Z; the title says which file and whether it is
// saved; a separator typed the other way becomes the program's; a message line leads to its
// field; the summary strip shows the figure.
#include <QAction>
#include <optional>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "gui/file_actions.h"
#include "gui/form_view.h"
#include "gui/main_menu.h"
#include "gui/main_window.h"
#include "gui/results_area.h"
#include "io/du_file.h"
#include "util/temp_dir.h"

using namespace tarikon;
namespace fs = std::filesystem;
using window::SaveAnswer;

class WorkKeptTest : public QObject {
  Q_OBJECT
  std::optional<tarikon::test::TempDir> temp_;  // the test's folder, removed at the end
  fs::path dir_;
  QStringList messages_;
  QStringList questions_;

  fs::path fresh(const char* name) {
    fs::path d = dir_ / name;
    fs::remove_all(d);
    fs::create_directories(d);
    std::ofstream(d / "Ot.lrf") << "";
    std::ofstream(d / "Tbl.lrf") << "";
    return d;
  }
  // The window answers every question with `answer` and counts them.
  void answer(gui::MainWindow& w, SaveAnswer a) {
    w.askSave = [this, a](const QString& q) {
      questions_ << q;
      return a;
    };
  }
  static void edit(gui::MainWindow& w, const char* field, const char* text) {
    auto* e = w.findChild<QLineEdit*>(field);
    QVERIFY(e);
    e->setFocus();
    e->selectAll();
    const QString t = QString::fromUtf8(text);
    bool ascii = true;
    for (QChar c : t) ascii = ascii && c.unicode() < 128;
    if (ascii) {
      QTest::keyClicks(e, t);
    } else {  // typed keys are Latin only in the test driver: the edit as the field reports it
      e->setText(t);
      emit e->textEdited(t);
    }
  }

 private slots:
  void initTestCase() {
    temp_.emplace("tarikon-gui-work");
    dir_ = *temp_ / "work";
  }
  void cleanupTestCase() { temp_.reset(); }
  void init() {
    messages_.clear();
    questions_.clear();
  }

  void wheelOverAnUnfocusedDropDownScrollsInsteadOfEditing() {
    gui::MainWindow w(',');
    w.resize(1000, 700);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto* box = w.findChild<QComboBox*>("Raschet");
    QVERIFY(box);
    auto* tabs = w.findChild<QTabWidget*>("PageControl1");
    tabs->setCurrentIndex(0);
    const int before = box->currentIndex();
    const int formBefore = w.model().form().index("Raschet");
    QVERIFY(!box->hasFocus());
    for (int delta : {-120, 120, -120}) {
      QWheelEvent ev(QPointF(5, 5), box->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(box, &ev);
    }
    QCOMPARE(box->currentIndex(), before);
    QCOMPARE(w.model().form().index("Raschet"), formBefore);
    QCOMPARE(box->focusPolicy(), Qt::StrongFocus);  // the wheel never gives it the focus

    // With the focus the wheel is the user's choice, and it changes the value.
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    box->setFocus();
    QVERIFY(box->hasFocus());
    QWheelEvent ev(QPointF(5, 5), box->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, before == 0 ? -120 : 120),
                   Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(box, &ev);
    QVERIFY(box->currentIndex() != before);
    QVERIFY(w.model().form().index("Raschet") != formBefore);
  }

  void clearingAsksAndCanBeTakenBack() {
    gui::MainWindow w(',');
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(w.windowTitle(), QString("Тарикон — без имени"));
    edit(w, "Tstr", "15,5");
    QCOMPARE(w.windowTitle(), QString("Тарикон — без имени*"));

    answer(w, SaveAnswer::Cancel);
    w.N7Click();
    QCOMPARE(questions_, QStringList{"Сохранить изменения в «без имени»?"});
    QCOMPARE(w.model().form().text("Tstr"), std::string("15,5"));  // "Отмена" keeps everything

    answer(w, SaveAnswer::DontSave);
    w.N7Click();
    QVERIFY(w.model().form().text("Tstr") != "15,5");  // "Не сохранять" goes on
    QCOMPARE(w.windowTitle(), QString("Тарикон — без имени"));
    QCOMPARE(w.menu().Otmenit->text(), QString("Отменить очистку окон ввода"));

    // Ctrl+Z right after it, even from inside a field, brings the work back unsaved.
    auto* e = w.findChild<QLineEdit*>("Tstr");
    e->setFocus();
    QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w.model().form().text("Tstr"), std::string("15,5"));
    QCOMPARE(w.findChild<QLineEdit*>("Tstr")->text(), QString("15,5"));
    QCOMPARE(w.windowTitle(), QString("Тарикон — без имени*"));
    // An ordinary step: Ctrl+Y clears again, Ctrl+Z takes it back again.
    QTest::keyClick(e, Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(w.model().form().text("Tstr") != "15,5");
    QCOMPARE(w.windowTitle(), QString("Тарикон — без имени"));
    QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w.model().form().text("Tstr"), std::string("15,5"));

    // An edit after a clearing does not end its undo: Ctrl+Z first takes the keystroke back in
    // its field, the next Ctrl+Z the clearing; the status strip promises it.
    questions_.clear();
    answer(w, SaveAnswer::DontSave);
    w.N7Click();
    QCOMPARE(questions_.size(), 1);
    auto* status = w.findChild<QLabel*>("InitTextStr");
    QVERIFY(status->text().contains("Ctrl+Z"));
    const QString cleared = e->text();
    e->setFocus();
    e->end(false);
    QTest::keyClick(e, Qt::Key_7);
    QCOMPARE(e->text(), cleared + "7");
    QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(e->text(), cleared);  // the keystroke
    QCOMPARE(w.windowTitle(), QString("Тарикон — без имени"));  // as the clearing left it
    QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w.model().form().text("Tstr"), std::string("15,5"));  // the clearing

    // Edits in several fields: each is a step, then the clearing.
    answer(w, SaveAnswer::DontSave);
    w.N7Click();
    edit(w, "Tstr", "7");
    edit(w, "PizbStr", "0,3");
    for (int i = 0; i < 3; ++i) w.editUndo();
    QCOMPARE(w.model().form().text("Tstr"), std::string("15,5"));
    QVERIFY(w.windowTitle().endsWith("*"));
  }

  // A clearing, a save and a load are steps of one history: the load is taken back with its
  // document, then the clearing with the document before it.
  void aLoadAfterAClearingIsTakenBackStepByStep() {
    const fs::path d = fresh("undo-load");
    gui::MainWindow w(',');
    gui::FileActions fa(w, d, io::templateFolders(d, {}));
    fa.showMessage = [this](const QString& m) { messages_ << m; };
    fa.startUp();
    w.show();
    edit(w, "Tstr", "11");
    QVERIFY(fa.saveTo("a.dU"));
    answer(w, SaveAnswer::DontSave);
    w.N7Click();
    edit(w, "Tstr", "3");
    QVERIFY(fa.saveTo("b.dU"));
    QVERIFY(fa.openFile(QString::fromStdString((d / "a.dU").string())));
    QCOMPARE(w.windowTitle(), QString("Тарикон — a.dU"));
    w.editUndo();  // the load: b.dU as saved
    QCOMPARE(w.model().form().text("Tstr"), std::string("3"));
    QCOMPARE(w.windowTitle(), QString("Тарикон — b.dU"));
    w.editUndo();  // the edit "3": b.dU unsaved
    QCOMPARE(w.windowTitle(), QString("Тарикон — b.dU*"));
    w.editUndo();  // the clearing: a.dU as saved
    QCOMPARE(w.model().form().text("Tstr"), std::string("11"));
    QCOMPARE(w.windowTitle(), QString("Тарикон — a.dU"));
    QCOMPARE(w.document().file(), (d / "a.dU").string());
  }

  void saveWritesToTheCurrentFileAndLoadingAsks() {
    const fs::path d = fresh("load");
    gui::MainWindow w(',');
    gui::FileActions fa(w, d, io::templateFolders(d, {}));
    fa.showMessage = [this](const QString& m) { messages_ << m; };
    fa.startUp();
    w.show();
    edit(w, "NameIzmTrub", "Узел 1");
    edit(w, "Tstr", "11");
    QVERIFY(fa.saveTo("Узел 1.dU"));
    QCOMPARE(w.windowTitle(), QString("Тарикон — Узел 1.dU"));
    QVERIFY(w.findChild<QLabel*>("InitTextStr")->text().startsWith("Сохранено: "));
    QCOMPARE(fa.recentFiles().front(), (d / "Узел 1.dU").string());
    // "Сохранить" now writes to that file without a dialog.
    edit(w, "Tstr", "12");
    QCOMPARE(w.windowTitle(), QString("Тарикон — Узел 1.dU*"));
    QVERIFY(fa.N3Click());
    QCOMPARE(w.windowTitle(), QString("Тарикон — Узел 1.dU"));

    // Another file to load.
    edit(w, "Tstr", "20");
    QVERIFY(fa.saveTo("other.dU"));
    edit(w, "Tstr", "25");  // unsaved in other.dU

    answer(w, SaveAnswer::Cancel);
    QVERIFY(!fa.openFile(QString::fromStdString((d / "Узел 1.dU").string())));
    QCOMPARE(questions_, QStringList{"Сохранить изменения в «other.dU»?"});
    QCOMPARE(w.model().form().text("Tstr"), std::string("25"));

    answer(w, SaveAnswer::DontSave);
    QVERIFY(fa.openFile(QString::fromStdString((d / "Узел 1.dU").string())));
    QCOMPARE(w.model().form().text("Tstr"), std::string("12"));
    QCOMPARE(w.windowTitle(), QString("Тарикон — Узел 1.dU"));

    // "Сохранить" as the answer saves first, then goes on.
    edit(w, "Tstr", "13");
    answer(w, SaveAnswer::Save);
    QVERIFY(fa.openFile(QString::fromStdString((d / "other.dU").string())));
    QCOMPARE(w.model().form().text("Tstr"), std::string("20"));
    gui::MainWindow check(',');
    QVERIFY(io::LoadInputData(check.model(), d, "Узел 1.dU").loaded());
    QCOMPARE(check.model().form().text("Tstr"), std::string("13"));

    // A recent file that is gone leaves the list with a message.
    fs::remove(d / "other.dU");
    questions_.clear();
    QVERIFY(!fa.openFile(QString::fromStdString((d / "other.dU").string())));
    QCOMPARE(messages_.size(), 1);
    QCOMPARE(fa.recentFiles().size(), std::size_t(1));
  }

  void closingAsksAndTheNextStartKnowsTheFile() {
    const fs::path d = fresh("close");
    {
      gui::MainWindow w(',');
      gui::FileActions fa(w, d, io::templateFolders(d, {}));
      fa.startUp();
      w.show();
      edit(w, "Tstr", "9");
      QVERIFY(fa.saveTo("a.dU"));
      edit(w, "Tstr", "8");
      answer(w, SaveAnswer::Cancel);
      QVERIFY(!w.close());
      QVERIFY(w.isVisible());  // "Отмена" keeps the window and the work
      QVERIFY(!fs::exists(d / "Kvoc" / "paramwin.dU"));
      answer(w, SaveAnswer::DontSave);
      QVERIFY(w.close());
      QVERIFY(fs::exists(d / "Kvoc" / "paramwin.dU"));
    }
    // The last-entered data come back, still marked as not saved to a.dU.
    gui::MainWindow w(',');
    gui::FileActions fa(w, d, io::templateFolders(d, {}));
    fa.startUp();
    QCOMPARE(w.model().form().text("Tstr"), std::string("8"));
    QCOMPARE(w.windowTitle(), QString("Тарикон — a.dU*"));
    QCOMPARE(fa.recentFiles().size(), std::size_t(1));
  }

  void theOtherSeparatorBecomesTheProgramsOne() {
    gui::MainWindow w(',');
    w.show();
    edit(w, "Tstr", "15.5");
    QCOMPARE(w.model().form().text("Tstr"), std::string("15,5"));
    QCOMPARE(w.findChild<QLineEdit*>("Tstr")->text(), QString("15,5"));
    // A name keeps its points.
    edit(w, "NameIzmTrub", "Узел 1.2");
    QCOMPARE(w.model().form().text("NameIzmTrub"), std::string("Узел 1.2"));
    gui::MainWindow p('.');
    p.show();
    edit(p, "Tstr", "15,5");
    QCOMPARE(p.model().form().text("Tstr"), std::string("15.5"));
  }

  void aMessageLineLeadsToItsFieldAndTheSummaryStripShows() {
    gui::MainWindow w(',');
    w.resize(1000, 700);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.model().form().userSetText("Tstr", "abc");
    w.model().recalc().TimerProvTimer();
    auto* strip = w.findChild<QLabel*>("SummaryStrip");
    QVERIFY(strip && strip->isVisible());
    QVERIFY(strip->text().startsWith("Ошибки ввода: "));
    auto* memo2 = w.findChild<QPlainTextEdit*>("Memo2");
    const int line = memo2->toPlainText().split('\n').indexOf(QRegularExpression("^\\[1\\] .*"));
    QVERIFY(line >= 0);
    auto* tabs = w.findChild<QTabWidget*>("PageControl1");
    tabs->setCurrentIndex(tabs->count() - 1);
    emit w.results().messageActivated(line);
    QVERIFY(w.findChild<QWidget*>("TabSheet2")->isVisible());
    QCOMPARE(w.focusWidget(), w.findChild<QLineEdit*>("Tstr"));
  }

  void theSplitterAndTheWindowSizeAreRemembered() {
    const fs::path d = fresh("splitter");
    {
      gui::MainWindow w(',');
      gui::FileActions fa(w, d, io::templateFolders(d, {}));
      fa.startUp();
      w.resize(905, 760);  // within the test's screen (800 × 800; 905 is the window's least width)
      w.show();
      QVERIFY(QTest::qWaitForWindowExposed(&w));
      w.pagesSplitter()->setSizes({400, 300});
      QVERIFY(w.close());
    }
    gui::MainWindow w(',');
    gui::FileActions fa(w, d, io::templateFolders(d, {}));
    fa.startUp();
    QCOMPARE(w.height(), 760);
    QVERIFY(fa.settings().resultsHeight > 200);
    QCOMPARE(w.pagesSplitter()->sizes().size(), 2);
  }
};

QTEST_MAIN(WorkKeptTest)
#include "test_work_kept.moc"
