// Help in the window: F1 on a field opens its entry, F1 elsewhere the guide, a message's help from
// the messages memo; a blocking message frames its field and marks its page until it goes.
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QHeaderView>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QtTest>
#include <filesystem>

#include "gui/field_guide.h"
#include "gui/form_view.h"
#include "gui/help_window.h"
#include "gui/main_menu.h"
#include "gui/main_window.h"
#include "gui/results_area.h"
#include "io/du_file.h"

using tarikon::gui::MainWindow;

namespace {

const std::filesystem::path kData = TARIKON_DATA;

void showActive(MainWindow& w) {
  w.show();
  w.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&w));
}

std::filesystem::path example(int n) {
  for (const auto& e : std::filesystem::directory_iterator(kData / "examples"))
    if (e.path().filename().string().starts_with("Пример " + std::to_string(n))) return e.path();
  return {};
}

// Whether a page's tab carries the mark of a wrong input; its caption stays as it was.
bool tabMarked(MainWindow& w, const std::string& page, const QString& caption) {
  int i = -1;
  QTabWidget* tabs = w.view().tabOf(page, &i);
  if (!tabs || tabs->tabText(i) != caption) return false;
  return !tabs->tabIcon(i).isNull() && !tabs->tabToolTip(i).isEmpty();
}

}  // namespace

class HelpWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void f1OnAFieldOpensItsEntry_data() {
    QTest::addColumn<char>("sep");
    QTest::newRow("comma") << ',';
    QTest::newRow("point") << '.';
  }
  void f1OnAFieldOpensItsEntry() {
    QFETCH(char, sep);
    MainWindow w(sep);
    showActive(w);
    auto* field = w.findChild<QLineEdit*>("PizbStr");
    QVERIFY(field);
    QVERIFY(w.view().focusControl("PizbStr"));
    QTRY_COMPARE(QApplication::focusWidget(), field);
    QTest::keyClick(field, Qt::Key_F1);
    QTRY_VERIFY(w.help().isVisible());
    QCOMPARE(w.help().subject(), QString("field:PizbStr"));
    const QString text = w.help().text()->toPlainText();
    QVERIFY2(text.contains("Избыточное давление газа при рабочих условиях"), qPrintable(text));
    // The method's range with the program's separator, from the validation's table.
    QVERIFY2(text.contains(sep == ',' ? "от 0,1 до 7,5 МПа" : "от 0.1 до 7.5 МПа"), qPrintable(text));
    // The tooltip: the short help and the key (after the message about the absolute pressure
    // of the window's first values, which reads this field too).
    const QString tip = w.fieldGuide().toolTip("PizbStr");
    QVERIFY2(tip.contains("Избыточное давление газа при рабочих условиях"), qPrintable(tip));
    QVERIFY(tip.contains("F1"));
    // A grid cell and a radio button belong to their input.
    QCOMPARE(w.fieldGuide().controlOf(w.view().widget("sostav")->findChildren<QWidget*>().value(0)), std::string("sostav"));
    // A message number in the field's help leads to the message's help.
    w.help().text()->anchorClicked(QUrl("message:3"));
    QCOMPARE(w.help().subject(), QString("message:3"));
    QVERIFY(w.help().text()->toPlainText().contains("Что делать:"));
  }

  void f1ElsewhereOpensTheGuideWithContentsAndSearch() {
    MainWindow w(',');
    w.setHelpFolders({kData});
    showActive(w);
    w.results().memo1()->setFocus();
    QTest::keyClick(&w, Qt::Key_F1);
    QTRY_VERIFY(w.help().isVisible());
    QCOMPARE(w.help().subject(), QString("guide"));
    auto* contents = w.help().findChild<QListWidget*>("HelpContents");
    QVERIFY(contents);
    QStringList sections;
    for (int i = 0; i < contents->count(); ++i) sections << contents->item(i)->text();
    for (const char* s : {"Первые шаги: три примера", "Страницы окна", "Бюджет погрешности и страница «Анализ»",
                          "Проверка папки", "Проверка методом Монте-Карло", "Файлы и настройки", "Командная строка"})
      QVERIFY2(sections.contains(QString::fromUtf8(s)), s);
    QVERIFY(w.help().find("Монте-Карло"));
    QVERIFY(w.help().text()->textCursor().selectedText().contains("Монте-Карло"));
    QVERIFY(!w.help().find("нет такого слова в руководстве"));
    // The menu item opens it too.
    w.help().hide();
    w.menu().Rukovodstvo->trigger();
    QTRY_VERIFY(w.help().isVisible());
    // Without the installed file the window says so instead of showing nothing.
    MainWindow bare(',');
    bare.help().showGuide();
    QVERIFY(bare.help().text()->toPlainText().contains("Руководство не найдено"));
  }

  void messageLineLeadsToItsHelp() {
    MainWindow w(',');
    showActive(w);
    w.model().form().userSetText("PizbStr", "abc");
    w.model().recalc().TimerProvTimer();
    QPlainTextEdit* memo = w.results().memo2();
    QVERIFY(memo->isVisible());
    const QStringList lines = memo->toPlainText().split('\n');
    const int line = static_cast<int>(lines.indexOf(QRegularExpression(R"(^\[3\].*)")));
    QVERIFY(line >= 0);
    QTextCursor c(memo->document()->findBlockByNumber(line));
    memo->setTextCursor(c);
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_F1);
    QTRY_VERIFY(w.help().isVisible());
    QCOMPARE(w.help().subject(), QString("message:3"));
    // The field named in the message's help leads back to the field.
    w.help().text()->anchorClicked(QUrl("field:PizbStr"));
    QTRY_COMPARE(QApplication::focusWidget(), w.findChild<QLineEdit*>("PizbStr"));
  }

  void blockingMessageFramesItsFieldUntilItGoes_data() { f1OnAFieldOpensItsEntry_data(); }
  void blockingMessageFramesItsFieldUntilItGoes() {
    QFETCH(char, sep);
    MainWindow w(sep);
    showActive(w);
    auto& f = w.model().form();
    // A point without messages: nothing is framed.
    QVERIFY(tarikon::io::openPointFile(w.model(), example(1)).loaded());
    w.model().recalc().TimerProvTimer();
    QVERIFY(w.fieldGuide().marks().fields.empty());
    QWidget* field = w.view().widget("PizbStr");
    QVERIFY(!tabMarked(w, "TabSheet2", "Измеряемая среда"));
    QVERIFY(field->styleSheet().isEmpty());

    f.userSetText("PizbStr", "abc");
    w.model().recalc().TimerProvTimer();
    QVERIFY(w.fieldGuide().marks().fields.contains("PizbStr"));
    QCOMPARE(field->styleSheet(), tarikon::gui::FieldGuide::frameStyle(field));
    const QString tip = w.fieldGuide().toolTip("PizbStr");
    QVERIFY2(tip.startsWith("[3]  Неверное значение избыточного давления"), qPrintable(tip));
    QVERIFY(tabMarked(w, "TabSheet2", "Измеряемая среда"));

    f.userSetText("PizbStr", sep == ',' ? "0,5" : "0.5");
    w.model().recalc().TimerProvTimer();
    QVERIFY(!w.fieldGuide().marks().fields.contains("PizbStr"));
    QVERIFY(field->styleSheet().isEmpty());
    QVERIFY(!w.fieldGuide().toolTip("PizbStr").startsWith("["));
    QVERIFY(!tabMarked(w, "TabSheet2", "Измеряемая среда"));
  }

  // The composition grid once framed and cleared again looks as it did: its font, its heading's
  // font and height.
  void gridLooksTheSameAfterItsFrameClears() {
    MainWindow w(',');
    showActive(w);
    auto* grid = qobject_cast<QTableWidget*>(w.view().widget("sostav"));
    QVERIFY(grid);
    const QFont font = grid->font(), heading = grid->horizontalHeader()->font();
    const int headingHeight = grid->horizontalHeader()->sizeHint().height();
    // Framed by a message on a cell, then cleared.
    tarikon::window::FieldMarks marks;
    marks.fields["sostav"] = {};
    w.fieldGuide().setMarks(marks);
    QApplication::processEvents();
    QCOMPARE(grid->styleSheet(), tarikon::gui::FieldGuide::frameStyle(grid));
    w.fieldGuide().setMarks({});
    QApplication::processEvents();
    QVERIFY(grid->styleSheet().isEmpty());
    QCOMPARE(grid->font(), font);
    QCOMPARE(grid->horizontalHeader()->font(), heading);
    QCOMPARE(grid->horizontalHeader()->sizeHint().height(), headingHeight);
  }
};

QTEST_MAIN(HelpWindowTest)
#include "test_help_window.moc"
