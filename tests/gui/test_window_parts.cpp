// The parts of the main window offscreen: menu and shortcuts, formula buttons and the
// calculator, the control-point cells, the About box, the save dialog's file name.
#include <QAction>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QtTest>

#include "gui/about_box.h"
#include "gui/calculator_dialog.h"
#include "gui/control_points.h"
#include "gui/form_view.h"
#include "gui/main_menu.h"
#include "gui/main_window.h"
#include "gui/qt_timer.h"
#include "form/codec.h"
#include "util/metering_point.h"  // (the points only: the edits go through the codec here)

using tarikon::gui::MainWindow;

namespace {

// The error fields the tests open the calculator for, those the window has.
QStringList errorFields(MainWindow& w) {
  // Keeps the two names in this order and drops any the form does not have, so value(0) in the
  // tests below gives the first one present, or an empty QString when neither exists.
  QStringList out;
  for (const char* name : {"PogrKanalTStr", "RstSisStr"})
    if (w.model().form().find(name)) out << name;
  return out;
}

// The view looks the button up by the field's name; qobject_cast turns a missing button, or a
// widget of another class, into null, which the callers check with QVERIFY.
QPushButton* formulaButton(MainWindow& w, const QString& field) {
  return qobject_cast<QPushButton*>(w.view().formulaButton(field.toStdString()));
}

// Types any text, one key event per character (QTest::keyClicks takes Latin-1 only).
void type(QWidget* w, const QString& text) {
  // Qt::Key_unknown carries no key code, so the line edit inserts only the event's text: each
  // character, Cyrillic letters and quotes included, arrives as typed.
  for (const QChar ch : text) QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// Waits until the window is active, so that key clicks sent to it can reach its shortcuts; a
// failed QVERIFY here returns from this helper and is recorded as a failure of the calling test.
void activate(MainWindow& w) {
  w.show();
  w.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&w));
}

}  // namespace

// Each test function builds its own MainWindow, so no state carries over from one test to the
// next.
class WindowPartsTest : public QObject {
  Q_OBJECT
 private slots:
  // Checks each menu entry's caption and shortcut, which entries are hidden and which are enabled,
  // on a window that has just started.
  void menuItemsAndHiddenOnes() {
    MainWindow w(',');
    w.show();
    auto& m = w.menu();
    QCOMPARE(m.N3->text(), QString("Сохранить"));
    QCOMPARE(m.N3->shortcut(), QKeySequence("Ctrl+S"));
    QCOMPARE(m.N4->shortcut(), QKeySequence("Ctrl+O"));
    QCOMPARE(m.N7->text(), QString("Очистить окна ввода"));
    QCOMPARE(m.N7->shortcut(), QKeySequence("Ctrl+B"));
    QCOMPARE(m.N1->title(), QString("Отчет"));
    QCOMPARE(m.N2_->text(), QString("Просмотр"));
    QCOMPARE(m.N2_->shortcut(), QKeySequence("Ctrl+W"));
    QCOMPARE(m.N9->text(), QString("Печать"));
    // The print shortcut is read from its own QShortcut rather than from the action, so Ctrl+P can
    // still work while the action N9 is hidden.
    QCOMPARE(m.N9Shortcut->key(), QKeySequence("Ctrl+P"));
    QVERIFY(!m.N9->isVisible());
    QVERIFY(!m.N11->isVisible());
    QCOMPARE(m.N8->text(), QString("Настройка программы"));
    QCOMPARE(m.ByProgramMenu->text(), QString("О программе"));
    QVERIFY(w.findChild<QAction*>("N7"));
    // Files, settings and the report are not wired in: present, but disabled.
    QVERIFY(!m.N3->isEnabled());
    QVERIFY(!m.N4->isEnabled());
    QVERIFY(!m.N8->isEnabled());
    QVERIFY(!m.N2_->isEnabled());
    // The print state is read through the menu's own query and not through N9, because N9 is
    // hidden.
    QVERIFY(!m.printEnabled());
    QVERIFY(m.N7->isEnabled());
    QVERIFY(m.ByProgramMenu->isEnabled());
  }

  // Ctrl+B on an unsaved edit: the save question is answered by a hook in place of a dialog, and
  // the field returns to its start-up value.
  void ctrlBClearsTheInputs() {
    MainWindow w(',');
    activate(w);
    auto& f = w.model().form();
    // Taken before the edit, this is the start-up value, which the clearing must give back.
    const std::string cleared = f.text("Tstr");
    f.userSetText("Tstr", "33");
    // The edit is not saved anywhere: the clearing asks first, and goes on without saving.
    QStringList asked;
    // Replaces the save dialog: each question is recorded, and DontSave lets the clearing go on;
    // with no file open, the question names «без имени».
    w.askSave = [&](const QString& q) {
      asked << q;
      return tarikon::window::SaveAnswer::DontSave;
    };
    QTest::keyClick(&w, Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(asked, QStringList{"Сохранить изменения в «без имени»?"});
    QCOMPARE(f.text("Tstr"), cleared);
  }

  // The Preview and Print items and their keys follow reportEnabled of the latest pass; counters
  // stand in for the real actions.
  void reportItemsFollowTheMessageState() {
    MainWindow w(',');
    activate(w);
    int previews = 0, prints = 0;
    w.setActions({.preview = [&] { ++previews; }, .print = [&] { ++prints; }});
    auto& f = w.model().form();
    auto& r = w.model().recalc();
    auto& m = w.menu();
    // After a first pass the menu must agree with reportEnabled, whichever value it has.
    r.TimerProvTimer();
    QCOMPARE(m.N2_->isEnabled(), r.result()->reportEnabled);
    QCOMPARE(m.printEnabled(), r.result()->reportEnabled);
    f.userSetText("Tstr", "abc");  // message 1 blocks the report
    r.TimerProvTimer();
    QVERIFY(!r.result()->reportEnabled);
    QVERIFY(!m.N2_->isEnabled());
    QVERIFY(!m.printEnabled());
    // With the report blocked, both keys must leave the counters at zero.
    QTest::keyClick(&w, Qt::Key_W, Qt::ControlModifier);
    QTest::keyClick(&w, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(previews, 0);
    QCOMPARE(prints, 0);
    // With the report allowed, Ctrl+W previews and Ctrl+P prints although "Печать" is hidden.
    m.apply({.preview = true, .print = true});
    QTest::keyClick(&w, Qt::Key_W, Qt::ControlModifier);
    QCOMPARE(previews, 1);
    QTest::keyClick(&w, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(prints, 1);
  }

  // Every control of kind ErrorField must have a button carrying the formula caption and tooltip,
  // and at least one such field must exist.
  void formulaButtonsBesideEveryErrorField() {
    MainWindow w(',');
    w.show();
    int count = 0;
    for (const auto& c : w.model().form().controls()) {
      if (c->kind() != tarikon::form::Kind::ErrorField) continue;
      QPushButton* b = formulaButton(w, QString::fromStdString(c->name()));
      QVERIFY2(b, c->name().c_str());
      QCOMPARE(b->text(), QString("f(x).."));
      QCOMPARE(b->toolTip(), QString("Ввести формулу"));
      ++count;
    }
    QVERIFY(count > 0);
    if (w.model().form().find("PogrKanalTStr")) QVERIFY(w.findChild<QPushButton*>("Button4"));
    QVERIFY(w.findChild<QPushButton*>("Button47"));  // beside RstSisStr
  }

  // For each error field, opens the calculator from its button, adds "+t" and remembers the
  // result, then checks that only that field changed and that a pass is pending.
  void calculatorWritesTheFormulaIntoItsFieldOnly() {
    MainWindow w(',');
    w.show();
    auto& f = w.model().form();
    const QStringList fields = errorFields(w);
    QVERIFY(!fields.isEmpty());
    for (const QString& field : fields) {
      const std::string name = field.toStdString();
      // The field holds "0,1=x"; the calculator opens on "0,1", the part before "=", as checked
      // below.
      f.userSetText(name, "0,1=x");
      // A snapshot of every other error field, compared after Remember so that only the target
      // field is shown to change.
      std::map<std::string, std::string> others;
      for (const auto& c : f.controls())
        if (c->kind() == tarikon::form::Kind::ErrorField && c->name() != name) others[c->name()] = c->text;
      // The timer is stopped so that no pass runs while the calculator is open; Remember must
      // start it again, as checked at the end.
      w.timer().disable();

      QPushButton* b = formulaButton(w, field);
      QVERIFY(b);
      b->setEnabled(true);  // whether the field is in use is not the point here
      b->click();
      auto& calc = w.calculator();
      QVERIFY(calc.isVisible());
      // The main window stays disabled while the calculator is open.
      QVERIFY(!w.isEnabled());
      QCOMPARE(calc.windowTitle(), QString("Калькулятор"));
      QCOMPARE(QString::fromStdString(calc.target()), field);
      QCOMPARE(calc.edit()->text(), QString("0,1"));
      QCOMPARE(calc.result()->text(), QString("0,1"));
      calc.key("+")->click();
      calc.key("t")->click();
      QCOMPARE(calc.edit()->text(), QString("0,1+t"));
      QVERIFY(calc.rememberButton()->isEnabled());
      calc.rememberButton()->click();

      QVERIFY(!calc.isVisible());
      QVERIFY(w.isEnabled());
      QCOMPARE(f.text(name), std::string("0,1+t"));
      for (const auto& [other, text] : others) QCOMPARE(f.text(other), text);
      QVERIFY(w.timer().enabled());  // the pass follows a second later
      QVERIFY(w.model().recalc().modified);
    }
  }

  // Typing "1/0" gives a message, an empty result and a disabled Remember; typing a valid
  // expression clears the message and enables Remember again.
  void divisionByZeroDisablesRemember() {
    MainWindow w(',');
    w.show();
    const QString field = errorFields(w).value(0);
    w.openCalculator(field);
    auto& calc = w.calculator();
    calc.edit()->clear();
    QTest::keyClicks(calc.edit(), "1/0");
    QCOMPARE(calc.message()->text(), QString("Деление на ноль"));
    QCOMPARE(calc.result()->text(), QString());
    QVERIFY(!calc.rememberButton()->isEnabled());
    // setText as well as key clicks runs the evaluation, so "2*3" gives 6 at once.
    calc.edit()->setText("2*3");
    QCOMPARE(calc.message()->text(), QString());
    QCOMPARE(calc.result()->text(), QString("6"));
    QVERIFY(calc.rememberButton()->isEnabled());
    // Rejecting the calculator enables the main window again.
    calc.reject();
    QVERIFY(w.isEnabled());
  }

  // The calculator takes "." and "," (the keypad's separator too) as the form's fields do: the
  // program's separator, with either setting.
  void calculatorFollowsTheFormsSeparator() {
    // Both window settings, each fed both spellings of the same expression; either spelling
    // becomes the program's separator and evaluates to 2.
    for (const char sep : {',', '.'}) {
      MainWindow w(sep);
      w.show();
      w.openCalculator(errorFields(w).value(0));
      auto& calc = w.calculator();
      const QString own = sep == ',' ? "0,5*4" : "0.5*4";
      for (const char* typed : {"0.5*4", "0,5*4"}) {
        calc.edit()->clear();
        QTest::keyClicks(calc.edit(), typed);
        QCOMPARE(calc.edit()->text(), own);
        QCOMPARE(calc.message()->text(), QString());
        QCOMPARE(calc.result()->text(), QString("2"));
        QVERIFY(calc.rememberButton()->isEnabled());
      }
      calc.edit()->clear();
      QTest::keyClick(calc.edit(), Qt::Key_0);
      // The keypad's separator key, with KeypadModifier and no delay (-1), is turned into the
      // program's separator as the main keyboard's keys are.
      QTest::keyClick(calc.edit(), Qt::Key_Period, Qt::KeypadModifier, -1);
      QTest::keyClicks(calc.edit(), "25");
      QCOMPARE(calc.edit()->text(), sep == ',' ? QString("0,25") : QString("0.25"));
      QCOMPARE(calc.result()->text(), sep == ',' ? QString("0,25") : QString("0.25"));
      calc.reject();
    }
  }

  // Remembering a plain number such as "0,7" leaves the field at "0,3": only lastText keeps it,
  // while the timer and the main window are still restored.
  void plainNumberLeavesTheFieldAlone() {
    MainWindow w(',');
    w.show();
    auto& f = w.model().form();
    const QString field = errorFields(w).value(0);
    const std::string name = field.toStdString();
    f.userSetText(name, "0,3");
    w.timer().disable();
    w.openCalculator(field);
    auto& calc = w.calculator();
    calc.edit()->setText("0,7");
    calc.rememberButton()->click();
    QCOMPARE(f.text(name), std::string("0,3"));
    QCOMPARE(calc.lastText(), std::string("0,7"));
    QVERIFY(w.timer().enabled());
    QVERIFY(w.isEnabled());
  }

  // After a pass with t = 12, the key t shows 12 in its tooltip; Q = V/τ has no value yet because
  // τ is 0 in the form.
  void variableKeysCarryTheCurrentValues() {
    MainWindow w(',');
    w.show();
    auto& f = w.model().form();
    f.userSetText("Tstr", "12");
    w.model().recalc().TimerProvTimer();
    w.openCalculator(errorFields(w).value(0));
    auto& calc = w.calculator();
    QCOMPARE(calc.key("t")->toolTip(), QString("t — температура газа, °C = 12"));
    QCOMPARE(calc.key("Q")->toolTip(), QString("Q — расход газа при рабочих условиях (V/τ), м³/ч: не определен, пока τ = 0"));
    calc.close();
    QVERIFY(w.isEnabled());
  }

  // The grid has 10 rows by 7 columns, addressed as cell(col, row), so there are 70 labels named
  // Cell_d_d.
  void controlPointCells() {
    MainWindow w(',');
    w.show();
    auto* box = w.findChild<QWidget*>("GroupBox1");
    QVERIFY(box);
    auto& t = w.controlPoints();
    QVERIFY(box->isAncestorOf(&t));
    for (int row = 0; row < 10; ++row)
      for (int col = 0; col < 7; ++col) QVERIFY(t.cell(col, row));
    QCOMPARE(box->findChildren<QLabel*>(QRegularExpression("^Cell_\\d_\\d$")).size(), 70);
    // Column 3 starts at x = 67·3 + 9 = 210; row 0 sits at y = 19 with a height of 26, while row 5
    // sits at y = 36·4 + 5 = 149 with a height of 39, so row heights differ.
    QCOMPARE(t.cell(3, 0)->geometry(), QRect(67 * 3 + 9, 19, 70, 26));
    QCOMPARE(t.cell(3, 5)->geometry(), QRect(67 * 3 + 9, 36 * 4 + 5, 70, 39));
    QCOMPARE(t.header(0)->geometry(), QRect(12, 22, 132, 21));
    QCOMPARE(t.header(3)->geometry(), QRect(146, 68, 333, 44));
    // The cells show what the latest pass put into them.
    const auto& cells = w.model().recalc().result()->cells;
    QCOMPARE(t.cell(0, 4)->text(), QString::fromStdString(cells.at(0, 4)));
    QCOMPARE(t.header(2)->text(), QString::fromStdString(cells.headers[2]));

    // A cell whose error misses a requirement is shown on yellow, and back when it is met.
    tarikon::calc::ControlPointCells marked;
    marked.at(2, 4) = "1,2";
    marked.setHighlight(2, 4);
    t.show(marked);
    QCOMPARE(t.cell(2, 4)->palette().color(QPalette::Base), QColor(255, 255, 0));
    QVERIFY(t.cell(3, 4)->palette().color(QPalette::Base) != QColor(255, 255, 0));
    t.show(tarikon::calc::ControlPointCells{});
    QVERIFY(t.cell(2, 4)->palette().color(QPalette::Base) != QColor(255, 255, 0));
  }

  // Each header of the control-point table is whole for every conversion and every caption it
  // takes: its wrapped text fits the place the table gives it, over the first two columns.
  void controlPointHeadersAreWhole() {
    using namespace tarikon;
    const struct {
      const test::PointKind* kind;
      int raschet;
      std::vector<std::string> more;
    } points[] = {
        {&test::kTPoint, 0, {}},
        {&test::kPtzPoint, 1, {}},
        {&test::kPtzPoint, 0, {"pr_Pbar=0"}},
        {&test::kRhoPoint, 0, {}},
        {&test::kRhoPoint, 1, {"pr_Uroven=1", "KTtip=1"}},
    };
    // For each setup, the edits are applied through the codec as a user would make them, a pass is
    // run, and the table's tab is brought to the front so that the labels have a layout.
    for (const auto& p : points) {
      MainWindow w(',');
      w.show();
      auto& f = w.model().form();
      std::vector<std::string> edits = test::pointEdits(*p.kind, p.raschet);
      edits.insert(edits.end(), p.more.begin(), p.more.end());
      for (const std::string& e : edits) {
        // Each edit has the form "name=value"; setFromText returns an empty string when it
        // succeeds.
        const auto eq = e.find('=');
        QCOMPARE(form::setFromText(f, e.substr(0, eq), e.substr(eq + 1), form::Origin::User), std::string());
      }
      w.model().recalc().TimerProvTimer();
      const std::string what = std::string(p.kind->name) + " " + std::to_string(p.raschet);
      auto& t = w.controlPoints();
      auto* pages = w.findChild<QTabWidget*>("PageControl1");
      // Switches to the tab whose page contains the table; otherwise isVisibleTo and the measured
      // sizes would not reflect the table as shown.
      for (int i = 0; i < pages->count(); ++i)
        if (pages->widget(i)->isAncestorOf(&t)) pages->setCurrentIndex(i);
      QVERIFY2(t.isVisibleTo(&w), what.c_str());
      QVERIFY2(!t.cell(2, 4)->text().isEmpty(), what.c_str());  // the pass reached the control points
      for (int i = 0; i < 4; ++i) {
        QLabel* h = t.header(i);
        QVERIFY2(!h->text().isEmpty(), (what + " " + std::to_string(i)).c_str());
        const QRect room = h->contentsRect();
        // A height of 1<<20 pixels places no real bound, so boundingRect returns the height the
        // wrapped text needs at the label's width.
        const QRect need = h->fontMetrics().boundingRect(QRect(0, 0, room.width(), 1 << 20),
                                                         Qt::AlignCenter | Qt::TextWordWrap, h->text());
        QVERIFY2(need.width() <= room.width() && need.height() <= room.height(),
                 qPrintable(QString::fromStdString(what) + ": " + QString(h->text()).replace('\n', '|') + QString(" needs %1×%2, has %3×%4")
                                .arg(need.width()).arg(need.height()).arg(room.width()).arg(room.height())));
      }
      // The headers stay over their rows: each below the one before, beside the condition columns.
      for (int i = 0; i < 3; ++i) {
        // Headers 0–2 must end left of column 2 and stay within the vertical span of their own
        // row; header 3 lies between rows 2 and 3.
        QVERIFY(t.header(i)->geometry().right() <= t.cell(2, i)->geometry().left());
        QVERIFY(t.header(i)->geometry().top() >= t.cell(0, i)->geometry().top());
        QVERIFY(t.header(i)->geometry().bottom() <= t.cell(0, i)->geometry().bottom());
      }
      QVERIFY(t.header(3)->geometry().bottom() <= t.cell(2, 3)->geometry().bottom());
      QVERIFY(t.header(3)->geometry().top() >= t.cell(2, 2)->geometry().top());
      QCOMPARE(t.cell(0, 4)->geometry().top(), t.cell(0, 3)->geometry().bottom());  // rows meet as placed
      QVERIFY(t.size().height() >= t.sizeHint().height());
    }
  }

  // Runs twice, so that opening the box again after closing it shows the same title, labels and
  // size, and disables the window again.
  void aboutBoxDisablesTheMainWindowUntilItCloses() {
    MainWindow w(',');
    w.show();
    for (int i = 0; i < 2; ++i) {
      w.menu().ByProgramMenu->trigger();
      auto& about = w.aboutBox();
      QVERIFY(about.isVisible());
      QVERIFY(!w.isEnabled());
      QCOMPARE(about.windowTitle(), QString("О программе"));
      QCOMPARE(about.findChild<QLabel*>("Label1")->text(), QString("\"Тарикон\""));
      QCOMPARE(about.findChild<QLabel*>("Label2")->text(), QString("Версия "));
      QCOMPARE(about.findChild<QLabel*>("Label3")->text(), QString(TARIKON_VERSION));
      QCOMPARE(about.size(), QSize(412, 359));
      QVERIFY(about.findChild<QWidget*>("Image1"));
      about.close();
      QVERIFY(!about.isVisible());
      QVERIFY(w.isEnabled());
    }
  }

  // The suggested file name drops the quotes, colon, comma and semicolon but keeps the point: 'ГРС
  // "Северная": нитка 1, узел 2.3;' becomes 'ГРС Северная нитка 1 узел 2.3'.
  void saveDialogNameFollowsThePipelineName() {
    MainWindow w(',');
    w.show();
    auto* edit = w.findChild<QLineEdit*>("NameIzmTrub");
    QVERIFY(edit);
    edit->setFocus();
    edit->clear();
    type(edit, "ГРС \"Северная\": нитка 1, узел 2.3;");
    QCOMPARE(w.saveFileName(), QString("ГРС Северная нитка 1 узел 2.3"));
    // The name also follows an edit made through the form model, not only typing in the widget.
    w.model().form().userSetText("NameIzmTrub", "Узел: 5");
    QCOMPARE(w.saveFileName(), QString("Узел 5"));
  }

  // The font is checked only where FreeSans is installed; with no file open, the title reads «без
  // имени».
  void interfaceFont() {
    MainWindow w(',');
    if (QFontDatabase::families().contains("FreeSans")) QCOMPARE(w.font().family(), QString("FreeSans"));
    QCOMPARE(w.windowTitle(), QString("Тарикон — без имени"));
  }
};

QTEST_MAIN(WindowPartsTest)
#include "test_window_parts.moc"
