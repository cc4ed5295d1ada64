// Files through the window offscreen: start in an empty folder, edit, close, start again;
// saving and loading through the dialogs' procedures; the settings window's users.
#include <optional>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QListView>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>
#include <QGuiApplication>
#include <QScreen>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "gui/file_actions.h"
#include "gui/main_window.h"
#include "gui/results_area.h"
#include "gui/settings_window.h"
#include "io/du_file.h"
#include "io/settings.h"
#include "util/temp_dir.h"

using namespace tarikon;
namespace fs = std::filesystem;

class FileActionsTest : public QObject {
  Q_OBJECT
  std::optional<tarikon::test::TempDir> temp_;  // the test's folder, removed at the end
  fs::path dir_;
  QStringList messages_;

  fs::path fresh(const char* name, bool templates) {
    fs::path d = dir_ / name;
    fs::remove_all(d);
    fs::create_directories(d);
    if (templates) {
      std::ofstream(d / "Ot.lrf") << "";
      std::ofstream(d / "Tbl.lrf") << "";
    }
    return d;
  }
  // Typing into an edit, any alphabet (the test driver's key clicks are Latin only): each
  // character is a key press carrying its text, as the keyboard sends it.
  static void type(QLineEdit* e, const QString& text) {
    for (QChar c : text) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QApplication::sendEvent(e, &press);
    }
  }
  void catchMessages(gui::FileActions& fa) {
    fa.showMessage = [this](const QString& m) { messages_ << m; };
    fa.settingsWindow().showMessage = fa.showMessage;
  }

 private slots:
  void initTestCase() {
    temp_.emplace("tarikon-gui-files");
    dir_ = *temp_ / "work";
  }
  void cleanupTestCase() { temp_.reset(); }
  void init() { messages_.clear(); }

  void startEditCloseStart() {
    const fs::path d = fresh("cycle", true);
    {
      gui::MainWindow w(',');
      gui::FileActions fa(w, d, io::templateFolders(d, {}));
      catchMessages(fa);
      const io::StartUpReport r = fa.startUp();
      QVERIFY(fs::is_directory(d / "Kvoc"));
      QVERIFY(r.cleared);
      QVERIFY(!fa.blocked());
      QVERIFY(messages_.isEmpty());
      w.show();
      auto* edit = w.findChild<QLineEdit*>("Tstr");
      QVERIFY(edit);
      edit->setFocus();
      edit->selectAll();
      QTest::keyClicks(edit, "15,5");
      QCOMPARE(w.model().form().text("Tstr"), std::string("15,5"));
      QVERIFY(!w.results().tableShown());
      w.results().setTableShown(true);  // the results as a table: kept for the next start
      w.askSave = [](const QString&) { return window::SaveAnswer::DontSave; };  // the work is unsaved
      w.close();
      QVERIFY(fs::exists(d / "Kvoc" / "paramwin.dU"));
      QVERIFY(fs::exists(d / "Kvoc" / "nastrprg.dU"));
    }
    gui::MainWindow w(',');
    gui::FileActions fa(w, d, io::templateFolders(d, {}));
    catchMessages(fa);
    const io::StartUpReport r = fa.startUp();
    QVERIFY(!r.cleared);
    QCOMPARE(w.model().form().text("Tstr"), std::string("15,5"));
    QCOMPARE(w.findChild<QLineEdit*>("Tstr")->text(), QString("15,5"));
    QVERIFY(w.results().tableShown());
    QVERIFY(messages_.isEmpty());
  }

  void saveAndLoadThroughTheWindow() {
    const fs::path d = fresh("saveload", true);
    gui::MainWindow w(',');
    gui::FileActions fa(w, d, io::templateFolders(d, {}));
    catchMessages(fa);
    fa.startUp();
    form::Form& f = w.model().form();
    f.userSetText("NameIzmTrub", "Узел учета 3");
    f.userSetCell("sostav", 1, 2, "4,25");
    QVERIFY(fa.saveTo("point.dU"));  // relative to the start directory
    QVERIFY(fs::exists(d / "point.dU"));
    QCOMPARE(fa.saveDialog().directory().absolutePath(), QString::fromStdString(d.string()));
    const QString before = fa.saveDialog().directory().absolutePath();
    QVERIFY(!fa.saveTo(QString::fromStdString((d / "no" / "such" / "x.dU").string())));
    QCOMPARE(fa.saveDialog().directory().absolutePath(), before);
    QCOMPARE(messages_.size(), 1);
    messages_.clear();

    w.N7Click();
    QCOMPARE(f.text("NameIzmTrub"), std::string());
    QVERIFY(fa.loadFrom(QString::fromStdString((d / "point.dU").string())));
    QCOMPARE(f.text("NameIzmTrub"), std::string("Узел учета 3"));
    QCOMPARE(f.cell("sostav", 1, 2), std::string("4,25"));

    { std::ofstream(d / "v2.dU") << "2\n"; }
    QVERIFY(!fa.loadFrom("v2.dU"));
    QCOMPARE(messages_, QStringList{io::kWrongFormat});
    QCOMPARE(f.text("NameIzmTrub"), std::string("Узел учета 3"));
  }

  // The open dialog lists a folder of points with their names and dates whole: the name
  // column takes the room the others leave, each of them as wide as its contents.
  void fileDialogShowsWholeNames() {
    const fs::path d = fresh("dialog", true);
    const std::string name = "Пример 2 — T-пересчет, вычислитель расхода.dU";
    { std::ofstream(d / name) << "1\n"; }
    gui::MainWindow w(',');
    gui::FileActions fa(w, d, io::templateFolders(d, {}));
    catchMessages(fa);
    QFileDialog& dialog = fa.openDialog();
    dialog.setDirectory(QString::fromStdString(d.string()));
    dialog.show();
    auto* tree = dialog.findChild<QTreeView*>("treeView");
    QVERIFY(tree);
    if (!tree->isVisible()) dialog.findChild<QToolButton*>("detailModeButton")->click();
    const auto find = [&] {
      QModelIndex row;
      for (int r = 0; r < tree->model()->rowCount(tree->rootIndex()); ++r) {
        const QModelIndex i = tree->model()->index(r, 0, tree->rootIndex());
        if (i.data().toString() == QString::fromStdString(name)) row = i;
      }
      return row;
    };
    QTRY_VERIFY(find().isValid());
    QHeaderView* h = tree->header();
    int all = 0;
    for (int c = 0; c < h->count(); ++c) {
      if (h->isSectionHidden(c)) continue;
      all += h->sectionSize(c);
      if (c == 0) continue;
      // The size, kind and date of every file whole.
      int widest = 0;
      for (int r = 0; r < tree->model()->rowCount(tree->rootIndex()); ++r)
        widest = std::max(widest, tree->fontMetrics().horizontalAdvance(
                                      tree->model()->index(r, c, tree->rootIndex()).data().toString()));
      QTRY_VERIFY2(h->sectionSize(c) >= widest, qPrintable(QString("%1: %2 < %3").arg(c).arg(h->sectionSize(c)).arg(widest)));
    }
    QVERIFY(all <= tree->viewport()->width());  // no scrolling sideways
    const QModelIndex row = find();
    // The text, its icon, and the margins around each (as the view's items lay them out).
    const int margin = tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1;
    const int icon = tree->iconSize().isValid() ? tree->iconSize().width()
                                                : tree->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, tree);
    const int need = tree->fontMetrics().horizontalAdvance(row.data().toString()) + icon + 4 * margin;
    QVERIFY2(tree->visualRect(row).width() >= need,
             qPrintable(QString("%1 < %2").arg(tree->visualRect(row).width()).arg(need)));
    // The places beside the list are as wide as their names.
    auto* places = dialog.findChild<QListView*>("sidebar");
    QVERIFY(places);
    QVERIFY(places->width() >= places->sizeHintForColumn(0));
    dialog.close();
  }

  void withoutTemplatesTheWorkingAreaIsBlocked() {
    const fs::path d = fresh("blocked", false);
    gui::MainWindow w(',');
    gui::FileActions fa(w, d, {d});
    catchMessages(fa);
    const io::StartUpReport r = fa.startUp();
    QVERIFY(r.blocked());
    QVERIFY(fa.blocked());
    QVERIFY(!w.centralWidget()->isEnabled());
    QCOMPARE(messages_, QStringList{io::kNoTemplates});
  }

  // The default user's card and the recent list exist but cannot be read (folders in their
  // place): the start-up names both, and goes on.
  void unreadableUserCardAndRecentListAreToldAtStartUp() {
    const fs::path d = fresh("unread", true);
    fs::create_directories(d / "Kvoc" / "Иванов");
    fs::create_directories(d / "Kvoc" / "recent.dU");
    std::ofstream(d / "Kvoc" / "nastrprg.dU") << "0\n\n\n1\n1\n\n\n0\n0\n";  // line 8: the default user
    std::ofstream(d / "Kvoc" / "sppl.dU") << "Иванов\n";
    gui::MainWindow w(',');
    gui::FileActions fa(w, d, io::templateFolders(d, {}));
    catchMessages(fa);
    fa.startUp();
    QVERIFY(!fa.blocked());
    const QString all = messages_.join("\n");
    QVERIFY2(all.contains("не удалось прочитать «Kvoc/Иванов»"), qPrintable(all));
    QVERIFY2(all.contains("не удалось прочитать «Kvoc/recent.dU»"), qPrintable(all));
    QCOMPARE(fa.settingsWindow().users(), std::vector<std::string>{"Иванов"});
  }

  void usersNamesThatLeaveKvocAreRefused() {
    const fs::path d = fresh("users", true);
    gui::MainWindow w(',');
    gui::FileActions fa(w, d, io::templateFolders(d, {}));
    catchMessages(fa);
    fa.startUp();
    gui::SettingsWindow& s = fa.settingsWindow();
    QCOMPARE(s.objectName(), QString("TForm1"));
    auto* name = s.findChild<QLineEdit*>("NameNewPol");
    auto* save = s.findChild<QPushButton*>("Button6");
    s.Button5Click();
    name->setText("z");
    s.NameNewPolChange();
    QVERIFY(!save->isEnabled());  // one Latin letter is one byte
    name->setText("Ж");
    s.NameNewPolChange();
    QVERIFY(save->isEnabled());  // one Cyrillic letter is two
    name->setText("../paramwin");
    s.Button6Click();
    QCOMPARE(messages_.size(), 1);
    QVERIFY(!fs::exists(d / "paramwin"));
    name->setText("Иванов");
    s.findChild<QLineEdit*>("Edit3")->setText("Инженер");
    s.findChild<QLineEdit*>("Edit4")->setText("И.И. Иванов");
    s.Button6Click();
    QCOMPARE(s.findChild<QComboBox*>("NamePol")->currentText(), QString("Иванов"));
    QCOMPARE(s.findChild<QLineEdit*>("Edit1")->text(), QString("Инженер"));
    QVERIFY(fs::exists(d / "Kvoc" / "Иванов"));
  }

  // An existing user's position and name edited in the window: "Сохранить настройки" writes them
  // (the next start shows them, the report signs with them); switching the user, adding one or
  // "Закрыть" asks, and "Нет" brings the saved texts back.
  void editedUserCardIsSavedOrAskedFor() {
    const fs::path d = fresh("card", true);
    fs::create_directories(d / "Kvoc");
    std::ofstream(d / "Kvoc" / "sppl.dU") << "Иванов\nПетров\n";
    std::ofstream(d / "Kvoc" / "Иванов") << "Инженер\nИ.И. Иванов\n";
    std::ofstream(d / "Kvoc" / "Петров") << "Мастер\nП.П. Петров\n";
    std::ofstream(d / "Kvoc" / "nastrprg.dU") << "0\n\n\n1\n1\n\n\n0\n0\n";
    const auto card = [&](const char* user) {
      const auto c = io::loadUserCard(d, user);
      return c ? c->position + "|" + c->name : std::string("-");
    };
    QStringList asked;
    bool answer = true;
    {
      gui::MainWindow w(',');
      gui::FileActions fa(w, d, io::templateFolders(d, {}));
      catchMessages(fa);
      fa.startUp();
      gui::SettingsWindow& s = fa.settingsWindow();
      s.confirm = [&](const QString& question) {
        asked << question;
        return answer;
      };
      auto* pol = s.findChild<QComboBox*>("NamePol");
      auto* position = s.findChild<QLineEdit*>("Edit1");
      auto* name = s.findChild<QLineEdit*>("Edit2");
      QCOMPARE(pol->currentText(), QString("Иванов"));
      // "Сохранить настройки" saves the edited card without asking.
      type(position, " 1 категории");
      s.Button1Click();
      QVERIFY(asked.isEmpty());
      QCOMPARE(card("Иванов"), std::string("Инженер 1 категории|И.И. Иванов"));
      QCOMPARE(s.signatory().position, std::string("Инженер 1 категории"));
      // Another user chosen after an edit: asked, "Да" saves.
      name->selectAll();
      type(name, "И.И. Иванов-Сидоров");
      pol->setCurrentIndex(1);
      s.NamePolChange();
      QCOMPARE(asked.size(), 1);
      QVERIFY2(asked[0].contains("Иванов"), qPrintable(asked[0]));
      QCOMPARE(card("Иванов"), std::string("Инженер 1 категории|И.И. Иванов-Сидоров"));
      QCOMPARE(position->text(), QString("Мастер"));
      // "Добавить нового пользователя" after an edit: asked, "Нет" drops it.
      answer = false;
      type(position, " участка");
      s.Button5Click();
      QCOMPARE(asked.size(), 2);
      QCOMPARE(card("Петров"), std::string("Мастер|П.П. Петров"));
      s.Button9Click();
      // "Закрыть" after an edit: asked; the report signs with what was saved.
      answer = true;
      type(name, "-Водкин");
      QCOMPARE(s.signatory().name, std::string("П.П. Петров"));
      s.Button2Click();
      QCOMPARE(asked.size(), 3);
      QCOMPARE(card("Петров"), std::string("Мастер|П.П. Петров-Водкин"));
      QVERIFY(messages_.isEmpty());
    }
    // A fresh start shows the saved card.
    gui::MainWindow w(',');
    gui::FileActions fa(w, d, io::templateFolders(d, {}));
    fa.startUp();
    QCOMPARE(fa.settingsWindow().findChild<QLineEdit*>("Edit1")->text(), QString("Инженер 1 категории"));
    QCOMPARE(fa.settingsWindow().signatory().name, std::string("И.И. Иванов-Сидоров"));
  }

  // The page "Отчет" of the settings: the organisation, who signs and the sections are saved and
  // come back; the report built from the settings carries them; a signer removed since is shown
  // marked and named in a warning.
  void reportPageOfTheSettings() {
    const fs::path d = fresh("office", true);
    fs::create_directories(d / "Kvoc");
    std::ofstream(d / "Kvoc" / "sppl.dU") << "Иванов\nПетров\n";
    std::ofstream(d / "Kvoc" / "Иванов") << "Инженер\nИ.И. Иванов\n";
    std::ofstream(d / "Kvoc" / "Петров") << "Главный метролог\nП.П. Петров\n";
    std::ofstream(d / "Kvoc" / "nastrprg.dU") << "0\n\n\n1\n1\n\n\n0\n0\n";
    {
      gui::MainWindow w(',');
      gui::FileActions fa(w, d, io::templateFolders(d, {}));
      catchMessages(fa);
      fa.startUp();
      gui::SettingsWindow& s = fa.settingsWindow();
      auto* approver = s.findChild<QComboBox*>("Approver");
      QVERIFY(approver);
      QCOMPARE(approver->currentText(), QString("нет"));
      QCOMPARE(s.findChild<QComboBox*>("Author")->currentText(), QString("пользователь по умолчанию"));
      QVERIFY(s.findChild<QCheckBox*>("Section_budget")->isChecked());
      QVERIFY(!s.findChild<QCheckBox*>("AllowedPage")->isChecked());
      s.findChild<QLineEdit*>("OrgName")->setText("ООО «Газ-Учет»");
      s.findChild<QLineEdit*>("CompanyCatalogue")->setText("  //server/метрология/catalogue.sqlite ");
      approver->setCurrentIndex(approver->findText("Петров"));
      s.findChild<QCheckBox*>("Section_chart")->setChecked(false);
      s.Button1Click();
      const report::ReportSettings r = fa.reportSettings();
      QCOMPARE(r.organisation.name, std::string("ООО «Газ-Учет»"));
      QCOMPARE(io::loadSettings(d, io::defaultSettings()).settings.companyCatalogue,
               std::string("//server/метрология/catalogue.sqlite"));
      QCOMPARE(r.approver.name, std::string("П.П. Петров"));
      QCOMPARE(r.signatory.name, std::string("И.И. Иванов"));
      QVERIFY(!r.sections.has(report::Section::Chart));
      QVERIFY(r.warnings.empty());
      QVERIFY(messages_.isEmpty());
    }
    // Petrov removed since: shown marked, and the report is told.
    std::ofstream(d / "Kvoc" / "sppl.dU") << "Иванов\n";
    gui::MainWindow w(',');
    gui::FileActions fa(w, d, io::templateFolders(d, {}));
    fa.startUp();
    gui::SettingsWindow& s = fa.settingsWindow();
    QCOMPARE(s.findChild<QLineEdit*>("OrgName")->text(), QString("ООО «Газ-Учет»"));
    QCOMPARE(s.findChild<QLineEdit*>("CompanyCatalogue")->text(), QString("//server/метрология/catalogue.sqlite"));
    QCOMPARE(s.findChild<QComboBox*>("Approver")->currentText(), QString("Петров (удален)"));
    QVERIFY(!s.findChild<QCheckBox*>("Section_chart")->isChecked());
    const report::ReportSettings r = fa.reportSettings();
    QCOMPARE(r.approver.name, std::string());
    QCOMPARE(r.warnings.size(), std::size_t(1));
    QVERIFY(r.warnings[0].find("Петров") != std::string::npos);
  }

  void numberingShowsNomerR() {
    const fs::path d = fresh("numer", true);
    fs::create_directories(d / "Kvoc");
    { std::ofstream(d / "Kvoc" / "nastrprg.dU") << "0\n\n\n1\n1\n\n\n-1\n1\n"; }
    gui::MainWindow w(',');
    gui::FileActions fa(w, d, io::templateFolders(d, {}));
    catchMessages(fa);
    fa.startUp();
    QVERIFY(w.model().form().at("NomerR").visible);
    QCOMPARE(fa.settings().numer, 1);
  }

  // A damaged settings file never makes the window larger than the screen or puts it off every
  // screen; a size no window system has is named and replaced by the default.
  void windowGeometryFromSettingsFitsTheScreen_data() {
    QTest::addColumn<QString>("geometry");  // lines 10..13: width, height, top, left
    QTest::addColumn<bool>("named");
    QTest::newRow("the largest int") << "2147483647\n2147483647\n0\n0" << true;
    QTest::newRow("100000 x 100000") << "100000\n100000\n0\n0" << true;
    QTest::newRow("in range, larger than the screen") << "32767\n32767\n-32768\n32767" << false;
    QTest::newRow("off the screen") << "600\n400\n20000\n20000" << false;
  }
  void windowGeometryFromSettingsFitsTheScreen() {
    QFETCH(QString, geometry);
    QFETCH(bool, named);
    const fs::path d = fresh("geometry", true);
    fs::create_directories(d / "Kvoc");
    {
      std::ofstream(d / "Kvoc" / "nastrprg.dU")
          << "0\n\n\n1\n1\n\n\n-1\n0\n" << geometry.toStdString() << "\n0\n0\n0\n0\n250\n";
    }
    gui::MainWindow w(',');
    gui::FileActions fa(w, d, io::templateFolders(d, {}));
    catchMessages(fa);
    fa.startUp();
    QCOMPARE(messages_.size(), named ? 1 : 0);
    if (named) QVERIFY2(messages_.front().contains("(ширина окна): "), qPrintable(messages_.front()));
    // On the screen, and no larger than it unless the window's least size is.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize least = w.minimumSize();
    const QString where = QString("%1,%2 %3x%4 on %5x%6")
                              .arg(w.x()).arg(w.y()).arg(w.width()).arg(w.height())
                              .arg(screen.width()).arg(screen.height());
    QVERIFY2(w.width() <= std::max(screen.width(), least.width()), qPrintable(where));
    QVERIFY2(w.height() <= std::max(screen.height(), least.height()), qPrintable(where));
    QVERIFY2(screen.contains(w.pos()), qPrintable(where));
    if (w.width() <= screen.width() && w.height() <= screen.height())
      QVERIFY2(screen.contains(QRect(w.pos(), w.size())), qPrintable(where));
    w.show();
    QVERIFY(!w.grab().isNull());  // the first paint
  }
};

QTEST_MAIN(FileActionsTest)
#include "test_file_actions.moc"
