// The main window offscreen: pages from the catalogue, and an edit leading to one pass.
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>

#include "gui/main_window.h"
#include "gui/qt_timer.h"
#include "gui/results_area.h"

using tarikon::gui::MainWindow;

class MainWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void pagesAndTitle() {
    MainWindow w(',');
    w.show();
    QCOMPARE(w.windowTitle(), QString("Тарикон — без имени"));  // the file's name once there is one
    auto* pages = w.findChild<QTabWidget*>("PageControl1");
    QVERIFY(pages);
    QStringList captions;
    for (int i = 0; i < pages->count(); ++i) captions << pages->tabText(i);
    QCOMPARE(captions, (QStringList{"Параметры расчета", "Измеряемая среда", "Средства измерений",
                                    "Окружающая среда", "Расчет погрешностей", "Анализ"}));
    for (const char* name : {"Tstr", "PizbStr", "PizbEd", "TipPer", "sostav", "KT1str", "dPoCheck", "Memo1", "Memo2",
                             "ProgressBar1", "InitTextStr"})
      QVERIFY2(w.findChild<QWidget*>(name), name);
  }

  void editStartsOnePassASecondLater() {
    MainWindow w(',');
    w.show();
    auto& r = w.model().recalc();
    auto* tstr = w.findChild<QLineEdit*>("Tstr");
    QVERIFY(tstr);
    QTRY_VERIFY(!w.timer().enabled());  // the start-up pass and its follow-up are done
    const int before = r.passesStarted;
    tstr->setFocus();
    QTest::keyClicks(tstr, "12");
    QCOMPARE(w.model().form().text("Tstr"), std::string("012"));
    QCOMPARE(r.passesStarted, before);  // nothing yet: the timer is pending
    QVERIFY(w.timer().enabled());
    QTRY_COMPARE_WITH_TIMEOUT(r.passesStarted, before + 1, 3000);
    QTest::qWait(1300);
    QCOMPARE(r.passesStarted, before + 1);  // exactly one pass
    QCOMPARE(r.values().t, 12.0);
  }

  // With the report unavailable, its keys say why on the status strip.
  void reportKeysSayWhyTheReportIsUnavailable() {
    MainWindow w(',');
    w.setActions({.save = [] { return true; }, .load = [] {}, .preview = [] {}, .print = [] {}, .settings = [] {}});
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    auto& f = w.model().form();
    f.userSetText("Tstr", "abc");
    w.model().recalc().TimerProvTimer();
    auto* status = w.findChild<QLabel*>("InitTextStr");
    QVERIFY(status);
    for (const QKeySequence& key : {QKeySequence("Ctrl+W"), QKeySequence("Ctrl+P")}) {
      status->clear();
      QTest::keySequence(&w, key);
      QVERIFY2(status->text().startsWith("Отчет недоступен"), qPrintable(status->text()));
      QVERIFY(status->text().contains("[1]"));
    }
  }

  void messagesReplaceResults() {
    MainWindow w(',');
    w.show();
    auto& f = w.model().form();
    auto& r = w.model().recalc();
    f.userSetText("Tstr", "abc");
    r.TimerProvTimer();
    auto* memo2 = w.findChild<QPlainTextEdit*>("Memo2");
    auto* memo1 = w.findChild<QPlainTextEdit*>("Memo1");
    QVERIFY(memo2->isVisible());
    QVERIFY(!memo1->isVisible());
    QVERIFY(memo2->toPlainText().startsWith("[1]  Неверное значение температуры газа"));
    f.userSetText("Tstr", "10");
    f.userSetText("PizbStr", "0,5");
    f.userSetText("PbarStr", "750");
    r.TimerProvTimer();
    QVERIFY(!memo2->toPlainText().contains("[1]  "));
    // Whatever else the other pages still lack, one of the two memos shows it.
    QCOMPARE(memo1->isVisible(), r.result()->resultsShown);
    QCOMPARE(memo2->isVisible(), r.result()->messagesShown);
  }

  // A message longer than the list is wide wraps at its edge; its line still leads to its field.
  void longMessagesWrap() {
    MainWindow w(',');
    w.show();
    auto& f = w.model().form();
    f.userSetText("Tstr", "30");
    f.userSetText("KTTminStr", "0");
    f.userSetText("KTTmaxStr", "20");
    w.model().recalc().TimerProvTimer();
    auto* memo2 = w.findChild<QPlainTextEdit*>("Memo2");
    QVERIFY(memo2->isVisible());
    QTextBlock block;
    for (QTextBlock b = memo2->document()->begin(); b.isValid(); b = b.next())
      if (b.text().startsWith("[152]")) block = b;
    QVERIFY2(block.isValid(), qPrintable(memo2->toPlainText()));
    const QFontMetrics fm(memo2->font());
    const int width = memo2->viewport()->width();
    QVERIFY(fm.horizontalAdvance(block.text()) > width);  // too long for one line at this size
    QTRY_VERIFY(block.layout() && block.layout()->lineCount() > 1);
    for (int i = 0; i < block.layout()->lineCount(); ++i)
      QVERIFY(block.layout()->lineAt(i).naturalTextWidth() <= width);
    // The wrapped lines are one message: a click on its last line leads to its field.
    auto* results = w.findChild<tarikon::gui::ResultsArea*>();
    QVERIFY(results);
    QSignalSpy led(results, &tarikon::gui::ResultsArea::messageActivated);
    QTextCursor end(block);
    end.movePosition(QTextCursor::EndOfBlock);
    memo2->setTextCursor(end);
    memo2->ensureCursorVisible();
    const QRect last = memo2->cursorRect(end);
    QVERIFY(last.top() > memo2->cursorRect(QTextCursor(block)).top());  // on a line below the first
    QTest::mouseClick(memo2->viewport(), Qt::LeftButton, {}, QPoint(last.left() - 4, last.center().y()));
    QCOMPARE(led.count(), 1);
    QCOMPARE(led.front().front().toInt(), block.blockNumber());
  }

  // Associated gas has its own method: the compressibility method's buttons are disabled.
  void compressibilityMethodFollowsTheMedium() {
    MainWindow w(',');
    w.show();
    const auto buttons = w.findChild<QWidget*>("metod")->findChildren<QRadioButton*>();
    QCOMPARE(buttons.size(), 3);
    for (QRadioButton* b : buttons) QVERIFY(b->isEnabled());
    w.model().form().userSetIndex("sreda", 1);
    for (QRadioButton* b : buttons) QVERIFY(!b->isEnabled());
    w.model().form().userSetIndex("sreda", 0);
    for (QRadioButton* b : buttons) QVERIFY(b->isEnabled());
  }

  void choiceGroupFollowsTheRules() {
    MainWindow w(',');
    w.show();
    auto* pages = w.findChild<QTabWidget*>("PageControl1");
    pages->setCurrentIndex(1);
    auto* tipPer = w.findChild<QWidget*>("TipPer");
    const auto buttons = tipPer->findChildren<QRadioButton*>();
    QCOMPARE(buttons.size(), 3);
    buttons[2]->click();  // ρ-пересчет
    QCOMPARE(w.model().form().index("TipPer"), 2);
    QVERIFY(!w.findChild<QWidget*>("PizbStr")->isVisible());
    QVERIFY(w.findChild<QWidget*>("rrab_Str")->isVisibleTo(w.findChild<QWidget*>("TabSheet2")));
  }
};

QTEST_MAIN(MainWindowTest)
#include "test_main_window.moc"
