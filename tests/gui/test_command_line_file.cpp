// A file named on the command line (`tarikon FILE.dU`, as the desktop entry passes it): after
// the normal start-up, which reads the last-entered data, the file is read as "Загрузить" reads
// it; a missing, unreadable or foreign file is named in a message and the program goes on with
// what the start-up gave.
#include <optional>
#include <sys/stat.h>
#include <QFileDialog>
#include <QLineEdit>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "gui/file_actions.h"
#include "gui/main_window.h"
#include "gui/settings_window.h"
#include "io/du_file.h"
#include "util/temp_dir.h"

using namespace tarikon;
namespace fs = std::filesystem;

class CommandLineFileTest : public QObject {
  Q_OBJECT
  std::optional<tarikon::test::TempDir> temp_;  // the test's folder, removed at the end
  fs::path dir_;
  QStringList messages_;

  // A start folder with the templates and last-entered data naming the pipeline "Последний";
  // and a file point.dU beside it naming it "Узел 7" with the gas at 20,5 °C.
  fs::path prepare(const char* name, bool templates) {
    const fs::path d = dir_ / name;
    fs::remove_all(d);
    fs::create_directories(d / "Kvoc");
    if (templates) {
      std::ofstream(d / "Ot.lrf") << "";
      std::ofstream(d / "Tbl.lrf") << "";
    }
    gui::MainWindow w(',');
    form::Form& f = w.model().form();
    f.userSetText("NameIzmTrub", "Узел 7");
    f.userSetText("Tstr", "20,5");
    if (io::SaveInputData(w.model(), d, "point.dU").status != io::SaveStatus::Saved) return {};
    f.userSetText("NameIzmTrub", "Последний");
    f.userSetText("Tstr", "12");
    if (io::SaveInputData(w.model(), d, io::kLastDataFile).status != io::SaveStatus::Saved) return {};
    return d;
  }
  void catchMessages(gui::FileActions& fa) {
    fa.showMessage = [this](const QString& m) { messages_ << m; };
    fa.settingsWindow().showMessage = fa.showMessage;
  }
  static QString q(const fs::path& p) { return QString::fromStdString(p.string()); }

 private slots:
  void initTestCase() {
    temp_.emplace("tarikon-gui-cmdline");
    dir_ = *temp_ / "work";
  }
  void cleanupTestCase() { temp_.reset(); }
  void init() { messages_.clear(); }

  // The file replaces what the start-up read, in the Form and in the widgets, absolute or
  // relative to the start folder; the open dialog then starts in the file's folder.
  void theGivenFileIsLoadedAfterTheStartUp_data() {
    QTest::addColumn<bool>("relative");
    QTest::newRow("absolute name") << false;
    QTest::newRow("name relative to the start folder") << true;
  }
  void theGivenFileIsLoadedAfterTheStartUp() {
    QFETCH(bool, relative);
    const fs::path d = prepare(relative ? "relative" : "absolute", true);
    QVERIFY(!d.empty());
    gui::MainWindow w(',');
    gui::FileActions fa(w, d, io::templateFolders(d, {}));
    catchMessages(fa);
    const io::StartUpReport r = fa.startUp();
    QVERIFY(!r.cleared);
    form::Form& f = w.model().form();
    QCOMPARE(f.text("NameIzmTrub"), std::string("Последний"));

    QVERIFY(fa.loadGiven(relative ? QString("point.dU") : q(d / "point.dU")));
    QVERIFY(messages_.isEmpty());
    QVERIFY(!fa.blocked());
    QCOMPARE(f.text("NameIzmTrub"), std::string("Узел 7"));
    QCOMPARE(f.text("Tstr"), std::string("20,5"));
    QCOMPARE(w.findChild<QLineEdit*>("NameIzmTrub")->text(), QString("Узел 7"));
    QCOMPARE(w.findChild<QLineEdit*>("Tstr")->text(), QString("20,5"));
    QCOMPARE(QDir(fa.openDialog().directory()).canonicalPath(), QDir(q(d)).canonicalPath());
  }

  // Ctrl+Z after the given file takes its load back with its document: the file name, its saved
  // state and the title are the work's before it, so "Сохранить" writes there and never puts the
  // previous point into the given file; Ctrl+Y brings the given file back, saved.
  void undoOfTheGivenFileTakesItsDocumentBack() {
    const fs::path d = prepare("undo-given", true);
    QVERIFY(!d.empty());
    gui::MainWindow w(',');
    gui::FileActions fa(w, d, io::templateFolders(d, {}));
    catchMessages(fa);
    fa.startUp();
    form::Form& f = w.model().form();
    QVERIFY(fa.saveTo("first.dU"));
    QVERIFY(fa.loadGiven("point.dU"));
    QCOMPARE(w.windowTitle(), QString("Тарикон — point.dU"));
    w.editUndo();
    QCOMPARE(f.text("NameIzmTrub"), std::string("Последний"));
    QCOMPARE(w.document().file(), (d / "first.dU").string());
    QCOMPARE(w.windowTitle(), QString("Тарикон — first.dU"));
    f.userSetText("Tstr", "13");
    QVERIFY(fa.N3Click());
    calc::ManualTimer timer;
    calc::MainForm check(timer, ',');
    QVERIFY(io::LoadInputData(check, d, "point.dU").loaded());
    QCOMPARE(check.form().text("NameIzmTrub"), std::string("Узел 7"));  // untouched
    QVERIFY(io::LoadInputData(check, d, "first.dU").loaded());
    QCOMPARE(check.form().text("Tstr"), std::string("13"));
    w.editUndo();  // the edit "13": first.dU holds it, so this is unsaved
    QCOMPARE(w.windowTitle(), QString("Тарикон — first.dU*"));
    w.editRedo();
    QCOMPARE(w.windowTitle(), QString("Тарикон — first.dU"));

    // Without an edit between, Ctrl+Y brings the given file back as loaded.
    QVERIFY(fa.loadGiven("point.dU"));
    w.editUndo();
    QCOMPARE(w.windowTitle(), QString("Тарикон — first.dU"));
    w.editRedo();
    QCOMPARE(f.text("NameIzmTrub"), std::string("Узел 7"));
    QCOMPARE(w.document().file(), (d / "point.dU").string());
    QCOMPARE(w.windowTitle(), QString("Тарикон — point.dU"));
    QVERIFY(messages_.isEmpty());
  }

  // Nothing read: a message naming the file, the start-up's data stay, the window works.
  void aFileThatCannotBeReadIsNamed_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << "nothing-here.dU" << "Файл не найден: «nothing-here.dU»";
    QTest::newRow("a folder") << "folder.dU" << "не удалось прочитать «folder.dU»: Is a directory";
    QTest::newRow("a FIFO") << "fifo.dU" << "не удалось прочитать «fifo.dU»: это не обычный файл, а канал (FIFO)";
    QTest::newRow("another format") << "v2.dU" << QString(io::kWrongFormat);
  }
  void aFileThatCannotBeReadIsNamed() {
    QFETCH(QString, name);
    QFETCH(QString, message);
    const fs::path d = prepare("unread", true);
    QVERIFY(!d.empty());
    fs::create_directories(d / "folder.dU");
    ::mkfifo((d / "fifo.dU").c_str(), 0600);
    { std::ofstream(d / "v2.dU") << "2\n"; }
    gui::MainWindow w(',');
    gui::FileActions fa(w, d, io::templateFolders(d, {}));
    catchMessages(fa);
    fa.startUp();
    QVERIFY(!fa.loadGiven(name));
    QCOMPARE(messages_.size(), 1);
    QVERIFY2(messages_.front().startsWith(message), qPrintable(messages_.front()));
    QCOMPARE(w.model().form().text("NameIzmTrub"), std::string("Последний"));
    QVERIFY(!fa.blocked());
    QVERIFY(w.centralWidget()->isEnabled());
  }

  // Without the templates the working area is blocked and stays as the start-up left it.
  void nothingIsReadWhileBlocked() {
    const fs::path d = prepare("blocked", false);
    QVERIFY(!d.empty());
    gui::MainWindow w(',');
    gui::FileActions fa(w, d, {d});
    catchMessages(fa);
    fa.startUp();
    QVERIFY(fa.blocked());
    QCOMPARE(messages_, QStringList{io::kNoTemplates});
    QVERIFY(!fa.loadGiven(q(d / "point.dU")));
    QCOMPARE(messages_, QStringList{io::kNoTemplates});
    QCOMPARE(w.model().form().text("NameIzmTrub"), std::string("Последний"));
  }
};

QTEST_MAIN(CommandLineFileTest)
#include "test_command_line_file.moc"
