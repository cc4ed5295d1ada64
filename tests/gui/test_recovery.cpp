// Work that a crash or a killed session left unsaved comes back: while there are unsaved edits
// the window keeps a recovery copy in Kvoc/recovery.dU, a normal closing removes it, and the next
// start offers it back into the document it belonged to. The crash is a real one: a second run
// of this program edits, is killed with SIGKILL, and the window is started again.
#include <optional>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <unistd.h>

#include "gui/file_actions.h"
#include "gui/main_window.h"
#include "io/du_file.h"
#include "io/recovery.h"
#include "util/temp_dir.h"

using namespace tarikon;
namespace fs = std::filesystem;

namespace {

fs::path freshDir(const fs::path& d) {
  fs::remove_all(d);
  fs::create_directories(d);
  std::ofstream(d / "Ot.lrf") << "";
  std::ofstream(d / "Tbl.lrf") << "";
  return d;
}

// The number as the window shows it with separator `sep`.
QString number(const char* text, char sep) {
  QString t = QString::fromUtf8(text);
  return sep == '.' ? t.replace(',', '.') : t;
}

// The crashing run: a saved point, then edits not saved, kept in the recovery copy; "ready"
// once the copy is written, then it waits to be killed.
int crashingRun(const fs::path& d, char sep) {
  gui::MainWindow w(sep);
  gui::FileActions fa(w, d, io::templateFolders(d, {}));
  fa.showMessage = [](const QString& m) { std::cerr << m.toStdString() << "\n"; };
  fa.askRestore = [](const QString&) { return false; };
  fa.startUp();
  fa.recoveryTimer().setInterval(50);
  w.show();
  form::Form& f = w.model().form();
  f.userSetText("NameIzmTrub", "Узел 7");
  if (!fa.saveTo(QString::fromStdString((d / "point.dU").string()))) return 3;
  f.userSetText("Tstr", number("15,5", sep).toStdString());
  f.userSetText("NameIzmTrub", "Узел 7 (правка)");
  const fs::path copy = d / "Kvoc" / "recovery.dU";
  for (int i = 0; i < 200 && !fs::exists(copy); ++i) QTest::qWait(20);
  if (!fs::exists(copy)) return 4;
  std::cout << "ready" << std::endl;
  for (;;) QTest::qWait(1000);
}

}  // namespace

class RecoveryTest : public QObject {
  Q_OBJECT
  std::optional<tarikon::test::TempDir> temp_;  // the test's folder, removed at the end
  fs::path dir_;
  QStringList messages_;

 private slots:
  void initTestCase() {
    temp_.emplace("tarikon-gui-recovery");
    dir_ = *temp_ / "work";
  }
  void cleanupTestCase() { temp_.reset(); }
  void init() { messages_.clear(); }

  void aKilledWindowsWorkIsOfferedBack_data() {
    QTest::addColumn<char>("sep");
    QTest::addColumn<bool>("restore");
    QTest::newRow("comma, restored") << ',' << true;
    QTest::newRow("point, restored") << '.' << true;
    QTest::newRow("comma, declined") << ',' << false;
  }
  void aKilledWindowsWorkIsOfferedBack() {
    QFETCH(char, sep);
    QFETCH(bool, restore);
    const fs::path d = freshDir(dir_ / (std::string("killed-") + (sep == '.' ? "point" : "comma") +
                                        (restore ? "" : "-declined")));
    QProcess run;
    run.setWorkingDirectory(QString::fromStdString(d.string()));
    run.start(QCoreApplication::applicationFilePath(),
              {"--crashing-run", QString::fromStdString(d.string()), QString(QChar(sep))});
    QVERIFY(run.waitForStarted());
    QVERIFY2(run.waitForReadyRead(30000), qPrintable(run.readAllStandardError()));
    QCOMPARE(run.readAllStandardOutput().trimmed(), QByteArray("ready"));
    run.kill();  // SIGKILL: nothing of the closing runs
    QVERIFY(run.waitForFinished());
    QCOMPARE(run.exitStatus(), QProcess::CrashExit);
    QVERIFY(fs::exists(d / "Kvoc" / "recovery.dU"));
    QVERIFY(!fs::exists(d / "Kvoc" / "paramwin.dU"));

    gui::MainWindow w(sep);
    gui::FileActions fa(w, d, io::templateFolders(d, {}));
    fa.showMessage = [this](const QString& m) { messages_ << m; };
    QStringList asked;
    fa.askRestore = [&](const QString& q) {
      asked << q;
      return restore;
    };
    fa.startUp();
    QVERIFY2(messages_.isEmpty(), qPrintable(messages_.join("\n")));
    QCOMPARE(asked.size(), 1);
    QVERIFY2(QRegularExpression("^Восстановить несохраненные данные от \\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d\\?$")
                 .match(asked.front())
                 .hasMatch(),
             qPrintable(asked.front()));
    const form::Form& f = w.model().form();
    if (!restore) {
      QCOMPARE(f.text("NameIzmTrub"), std::string(""));
      QVERIFY(!w.unsaved());
      return;
    }
    // The edits are back, in the document they belonged to, marked as not saved there.
    QCOMPARE(f.text("Tstr"), number("15,5", sep).toStdString());
    QCOMPARE(w.findChild<QLineEdit*>("Tstr")->text(), number("15,5", sep));
    QCOMPARE(f.text("NameIzmTrub"), std::string("Узел 7 (правка)"));
    QCOMPARE(w.document().file(), (d / "point.dU").string());
    QVERIFY(w.unsaved());
    QVERIFY2(w.windowTitle().endsWith("point.dU*"), qPrintable(w.windowTitle()));
    // The point's file itself was not touched.
    calc::ManualTimer timer;
    calc::MainForm saved(timer, sep);
    QCOMPARE(io::LoadInputData(saved, d, "point.dU").code, 0);
    QCOMPARE(saved.form().text("NameIzmTrub"), std::string("Узел 7"));
  }

  // The copy follows the edits within its interval; a normal closing removes it, and a start
  // after a normal closing asks nothing.
  void aNormalClosingRemovesTheCopy() {
    const fs::path d = freshDir(dir_ / "normal");
    const fs::path copy = d / "Kvoc" / "recovery.dU";
    {
      gui::MainWindow w(',');
      gui::FileActions fa(w, d, io::templateFolders(d, {}));
      fa.showMessage = [this](const QString& m) { messages_ << m; };
      fa.startUp();
      fa.recoveryTimer().setInterval(50);
      QCOMPARE(fa.recoveryTimer().isActive(), true);
      w.show();
      QTest::qWait(200);
      QVERIFY(!fs::exists(copy));  // nothing unsaved yet
      w.model().form().userSetText("Tstr", "21,5");
      QTRY_VERIFY(fs::exists(copy));
      calc::ManualTimer timer;
      calc::MainForm m(timer, ',');
      std::string file = "x";
      QCOMPARE(io::loadRecovery(m, d, file).code, 0);
      QCOMPARE(m.form().text("Tstr"), std::string("21,5"));
      QCOMPARE(file, std::string());  // new work
      w.askSave = [](const QString&) { return window::SaveAnswer::DontSave; };
      w.close();
      QVERIFY(!fs::exists(copy));
      QVERIFY(fs::exists(d / "Kvoc" / "paramwin.dU"));
    }
    gui::MainWindow w(',');
    gui::FileActions fa(w, d, io::templateFolders(d, {}));
    fa.showMessage = [this](const QString& m) { messages_ << m; };
    bool asked = false;
    fa.askRestore = [&](const QString&) { return asked = true; };
    fa.startUp();
    QVERIFY(!asked);
    QCOMPARE(w.model().form().text("Tstr"), std::string("21,5"));
    // A copy older than the last data is not offered either.
    std::ofstream(copy) << "1\n";
    fs::last_write_time(copy, fs::last_write_time(d / "Kvoc" / "paramwin.dU") - std::chrono::minutes(5));
    QVERIFY(!io::findRecovery(d));
  }
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc == 4 && std::string(argv[1]) == "--crashing-run") return crashingRun(argv[2], argv[3][0]);
  RecoveryTest t;
  return QTest::qExec(&t, argc, argv);
}

#include "test_recovery.moc"
