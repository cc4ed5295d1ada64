// Work that a crash or a killed session left unsaved comes back: while there are unsaved edits
// the window keeps a recovery copy in Kvoc/recovery.dU, a normal closing removes it, and the next
// start offers it back into the document it belonged to. The crash is a real one: a second run
// of this program edits, is killed with SIGKILL, and the window is started again.
#include <QLabel>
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
#include "io/du_lines.h"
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

// The file a copy was kept aside as ("Kvoc/<kind> от ….dU"), empty when there is none.
fs::path keptAside(const fs::path& d, const char* kind) {
  for (const auto& e : fs::directory_iterator(d / "Kvoc"))
    if (e.path().filename().string().starts_with(kind)) return fs::path("Kvoc") / e.path().filename();
  return {};
}

std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A copy left as a window that is gone leaves it: point.dU saved, then an edit kept only in the
// copy; the window ends without closing (its slot is released, as by a crash).
void leaveCopy(const fs::path& d) {
  gui::MainWindow w(',');
  gui::FileActions fa(w, d, io::templateFolders(d, {}));
  fa.askRestore = [](const QString&, bool) { return false; };
  fa.startUp();
  w.model().form().userSetText("NameIzmTrub", "Узел 7");
  QVERIFY(fa.saveTo("point.dU"));
  w.model().form().userSetText("Tstr", "15,5");
  fa.keepRecoveryCopy();
  QVERIFY(fs::exists(d / "Kvoc" / "recovery.dU"));
}

// The crashing run: a saved point, then edits not saved, kept in the recovery copy; "ready"
// once the copy is written, then it waits to be killed.
int crashingRun(const fs::path& d, char sep) {
  gui::MainWindow w(sep);
  gui::FileActions fa(w, d, io::templateFolders(d, {}));
  fa.showMessage = [](const QString& m) { std::cerr << m.toStdString() << "\n"; };
  fa.askRestore = [](const QString&, bool) { return false; };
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
    fa.askRestore = [&](const QString& q, bool yesByDefault) {
      asked << q;
      [&] { QVERIFY(yesByDefault); }();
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
      // "Нет" keeps the copy aside once, named on the status strip, and it is never offered again.
      QVERIFY(!fs::exists(d / "Kvoc" / "recovery.dU"));
      const fs::path kept = keptAside(d, io::kDeclinedCopy);
      QVERIFY(!kept.empty());
      QVERIFY2(w.findChild<QLabel*>("InitTextStr")->text().contains(QString::fromStdString(kept.filename().string())),
               qPrintable(w.findChild<QLabel*>("InitTextStr")->text()));
      calc::ManualTimer timer;
      calc::MainForm aside(timer, sep);
      QVERIFY(io::LoadInputData(aside, d, kept).loaded());  // recoverable by hand
      QCOMPARE(aside.form().text("NameIzmTrub"), std::string("Узел 7 (правка)"));
      gui::MainWindow again(sep);
      gui::FileActions fa2(again, d, io::templateFolders(d, {}));
      fa2.showMessage = [this](const QString& m) { messages_ << m; };
      fa2.askRestore = [&](const QString& q, bool) {
        asked << q;
        return true;
      };
      fa2.startUp();
      QCOMPARE(asked.size(), 1);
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
    QVERIFY(io::LoadInputData(saved, d, "point.dU").loaded());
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
      QVERIFY(io::LoadInputData(m, d, "Kvoc/recovery.dU").loaded());
      QCOMPARE(m.form().text("Tstr"), std::string("21,5"));
      w.askSave = [](const QString&) { return window::SaveAnswer::DontSave; };
      w.close();
      QVERIFY(!fs::exists(copy));
      QVERIFY(fs::exists(d / "Kvoc" / "paramwin.dU"));
    }
    gui::MainWindow w(',');
    gui::FileActions fa(w, d, io::templateFolders(d, {}));
    fa.showMessage = [this](const QString& m) { messages_ << m; };
    bool asked = false;
    fa.askRestore = [&](const QString&, bool) { return asked = true; };
    fa.startUp();
    QVERIFY(!asked);
    QCOMPARE(w.model().form().text("Tstr"), std::string("21,5"));
  }

  // Two windows in one folder: each keeps its own copy; the second is not offered the first's
  // live work, never writes over it, and its normal closing removes only its own. Once the first
  // is killed, the next start offers its work.
  void twoWindowsInOneFolderKeepTheirOwnCopies() {
    const fs::path d = freshDir(dir_ / "two-windows");
    QProcess first;
    first.setWorkingDirectory(QString::fromStdString(d.string()));
    first.start(QCoreApplication::applicationFilePath(), {"--crashing-run", QString::fromStdString(d.string()), ","});
    QVERIFY(first.waitForStarted());
    QVERIFY2(first.waitForReadyRead(30000), qPrintable(first.readAllStandardError()));
    QCOMPARE(first.readAllStandardOutput().trimmed(), QByteArray("ready"));
    const fs::path firstCopy = d / "Kvoc" / "recovery.dU";
    const std::string firstBytes = bytesOf(firstCopy);
    QVERIFY(!firstBytes.empty());
    {
      gui::MainWindow w(',');
      gui::FileActions fa(w, d, io::templateFolders(d, {}));
      fa.showMessage = [this](const QString& m) { messages_ << m; };
      bool asked = false;
      fa.askRestore = [&](const QString&, bool) { return asked = true; };
      fa.startUp();
      QVERIFY(!asked);  // the first window's work is live
      QCOMPARE(fa.recoverySlot().copyFile(), std::string("Kvoc/recovery-2.dU"));
      fa.recoveryTimer().setInterval(50);
      w.model().form().userSetText("Tstr", "33");
      QTRY_VERIFY(fs::exists(d / "Kvoc" / "recovery-2.dU"));
      QCOMPARE(bytesOf(firstCopy), firstBytes);
      w.askSave = [](const QString&) { return window::SaveAnswer::DontSave; };
      w.close();
      QVERIFY(!fs::exists(d / "Kvoc" / "recovery-2.dU"));
      QCOMPARE(bytesOf(firstCopy), firstBytes);
    }
    first.kill();
    QVERIFY(first.waitForFinished());
    gui::MainWindow w(',');
    gui::FileActions fa(w, d, io::templateFolders(d, {}));
    fa.showMessage = [this](const QString& m) { messages_ << m; };
    QStringList asked;
    fa.askRestore = [&](const QString& q, bool) {
      asked << q;
      return true;
    };
    fa.startUp();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(w.model().form().text("NameIzmTrub"), std::string("Узел 7 (правка)"));
    // The work goes on in the slot it came from: its copy is there until replaced.
    QCOMPARE(fa.recoverySlot().copyFile(), std::string("Kvoc/recovery.dU"));
    QVERIFY(fs::exists(firstCopy));
    QVERIFY2(messages_.isEmpty(), qPrintable(messages_.join("\n")));
  }

  // `tarikon FILE.dU` after a crash: the restored work is asked about before the file replaces it.
  void aGivenFileAsksBeforeReplacingRestoredWork() {
    const fs::path d = freshDir(dir_ / "given");
    leaveCopy(d);
    gui::MainWindow w(',');
    gui::FileActions fa(w, d, io::templateFolders(d, {}));
    fa.showMessage = [this](const QString& m) { messages_ << m; };
    fa.askRestore = [](const QString&, bool) { return true; };
    fa.startUp();
    QCOMPARE(w.model().form().text("Tstr"), std::string("15,5"));
    QStringList questions;
    w.askSave = [&](const QString& q) {
      questions << q;
      return window::SaveAnswer::Cancel;
    };
    QVERIFY(!fa.loadGiven("point.dU"));
    QCOMPARE(questions, QStringList{"Сохранить изменения в «point.dU»?"});
    QCOMPARE(w.model().form().text("Tstr"), std::string("15,5"));
    w.askSave = [&](const QString&) { return window::SaveAnswer::DontSave; };
    QVERIFY(fa.loadGiven("point.dU"));
    QVERIFY(w.model().form().text("Tstr") != "15,5");
  }

  // A copy older than its document's file says so, and "Нет" is the answer offered first.
  void aCopyOlderThanItsFileSaysSo() {
    const fs::path d = freshDir(dir_ / "older");
    leaveCopy(d);
    fs::last_write_time(d / "point.dU", fs::last_write_time(d / "Kvoc" / "recovery.dU") + std::chrono::minutes(2));
    gui::MainWindow w(',');
    gui::FileActions fa(w, d, io::templateFolders(d, {}));
    fa.showMessage = [this](const QString& m) { messages_ << m; };
    QString question;
    bool yes = true;
    fa.askRestore = [&](const QString& q, bool yesByDefault) {
      question = q;
      yes = yesByDefault;
      return false;
    };
    fa.startUp();
    QVERIFY2(QRegularExpression("\nВнимание: файл «point\\.dU» сохранен позже: \\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d\\.")
                 .match(question)
                 .hasMatch(),
             qPrintable(question));
    QVERIFY(!yes);
  }

  // A damaged copy is refused whole, with the reason, and kept aside; the Form is untouched.
  void aDamagedCopyIsRefusedAndKeptAside() {
    const fs::path d = freshDir(dir_ / "damaged");
    leaveCopy(d);
    const fs::path copy = d / "Kvoc" / "recovery.dU";
    std::string bytes = bytesOf(copy);
    // The first line of a drop-down list past the first few: a text where its item's number stands.
    int damaged = 0;
    const io::DuLineMap& map = io::duLineMap();
    for (int n = 40; n <= io::kDuLines && damaged == 0; ++n) {
      const io::DuLine& l = map.lines[static_cast<std::size_t>(n)];
      if (l.role == io::LineRole::Value && !l.earlier && l.control->kind == form::Kind::List) damaged = n;
    }
    QVERIFY(damaged > 0);
    std::size_t at = 0;
    for (int line = 1; line < damaged; ++line) at = bytes.find('\n', at) + 1;
    bytes.replace(at, bytes.find('\n', at) - at, "\x01\x02 испорчено");
    { std::ofstream(copy, std::ios::binary) << bytes; }
    calc::ManualTimer timer;
    calc::MainForm probe(timer, ',');
    const io::LoadOutcome o = io::LoadInputData(probe, d, "Kvoc/recovery.dU");
    QVERIFY(o.loaded());
    QVERIFY(!o.read.problems.empty());  // the reader sees the damage

    gui::MainWindow w(',');
    gui::FileActions fa(w, d, io::templateFolders(d, {}));
    fa.showMessage = [this](const QString& m) { messages_ << m; };
    fa.askRestore = [](const QString&, bool) { return true; };
    fa.startUp();
    QCOMPARE(messages_.size(), 1);
    QVERIFY2(messages_.front().startsWith("Копия несохраненных данных от ") &&
                 messages_.front().contains("повреждена и не восстановлена") &&
                 messages_.front().contains(QString::fromStdString(o.read.problems.front())) &&
                 messages_.front().contains("Она сохранена как «Kvoc/Поврежденная копия от "),
             qPrintable(messages_.front()));
    QCOMPARE(w.model().form().text("Tstr"), std::string("0"));
    QVERIFY(!w.unsaved());
    QVERIFY(!fs::exists(copy));
    QVERIFY(!keptAside(d, io::kDamagedCopy).empty());
  }
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc == 4 && std::string(argv[1]) == "--crashing-run") return crashingRun(argv[2], argv[3][0]);
  RecoveryTest t;
  return QTest::qExec(&t, argc, argv);
}

#include "test_recovery.moc"
