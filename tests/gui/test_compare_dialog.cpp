// "Исходные данные" → "Сравнить с файлом…" offscreen, under both decimal separators: the point
// on screen beside a file that differs in one instrument's error; the inputs grouped by page,
// the values that differ highlighted, the figures of the result after them; a double-click on
// the input goes to its field; "Экспорт CSV…" writes the comparison; a file that cannot be read
// is named in a message; the same point compares as no difference at all.
#include <optional>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "calc/main_form.h"
#include "form/codec.h"
#include "gui/compare_dialog.h"
#include "gui/file_actions.h"
#include "gui/main_menu.h"
#include "gui/main_window.h"
#include "io/du_file.h"
#include "util/temp_dir.h"

using namespace tarikon;
namespace fs = std::filesystem;

namespace {

const char* const kPoint[][2] = {
    {"Tstr", "10"},        {"PizbStr", "0,5"},     {"PbarStr", "750"},    {"Tip_rst", "0"},
    {"RstStr", "0,68"},    {"N2Str", "1"},         {"CO2Str", "0,5"},     {"CompPogrStr", "0,05"},
    {"QpredMinStr", "10"}, {"QpredMaxStr", "100"}, {"Diap1minStr", "10"}, {"T11str", "0,15"},
    {"T12str", "0,002"},   {"TminStr", "-50"},     {"TmaxStr", "50"},     {"PizbPredstr", "1,6"},
    {"TipIzmBar", "0"},    {"PbarMinStr", "600"},  {"PbarMaxStr", "800"}, {"KT1str", "100"},
    {"KT2str", "50"},      {"KTTminStr", "0"},     {"KTTmaxStr", "20"},   {"KTPminStr", "0,4"},
    {"KTPmaxStr", "1,2"},  {"pr_Uroven", "1"},
};

// The point with the flowmeter's error given, saved to `file`.
void savePoint(const fs::path& file, const char* flowmeterError) {
  calc::ManualTimer timer;
  calc::MainForm m(timer, ',');
  m.ClearInputs();
  for (const auto& [n, v] : kPoint) QCOMPARE(form::setFromText(m.form(), n, v, form::Origin::User), std::string());
  QCOMPARE(form::setFromText(m.form(), "dP1sisstr", flowmeterError, form::Origin::User), std::string());
  QCOMPARE(io::SaveInputData(m, {}, file).code(), 0);
}

QTreeWidgetItem* group(QTreeWidget& tree, const QString& caption) {
  for (int i = 0; i < tree.topLevelItemCount(); ++i)
    if (tree.topLevelItem(i)->text(0) == caption) return tree.topLevelItem(i);
  return nullptr;
}

}  // namespace

class CompareDialogTest : public QObject {
  Q_OBJECT
  std::optional<tarikon::test::TempDir> temp_;  // the test's folder, removed at the end
  fs::path dir_;

 private slots:
  void initTestCase() {
    temp_.emplace("tarikon-gui-compare");
    dir_ = *temp_ / "work";
    fs::create_directories(dir_);
    savePoint(dir_ / "before.dU", "1,5");
    savePoint(dir_ / "now.dU", "2");
    std::ofstream(dir_ / "broken.dU") << "2\n";
  }
  void cleanupTestCase() { temp_.reset(); }

  void theScreenBesideAFile_data() {
    QTest::addColumn<char>("sep");
    QTest::newRow("comma") << ',';
    QTest::newRow("point") << '.';
  }
  void theScreenBesideAFile() {
    QFETCH(char, sep);
    const QString decimal = sep == ',' ? "1,5" : "1.5";
    gui::MainWindow w(sep);
    gui::FileActions fa(w, dir_, io::templateFolders(dir_, {}));
    QStringList messages;
    fa.showMessage = [&](const QString& m) { messages << m; };
    w.resize(1000, 700);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(fa.loadFrom(QString::fromStdString((dir_ / "now.dU").string())));

    QString chosen = QString::fromStdString((dir_ / "before.dU").string());
    fa.chooseCompareFile = [&] { return chosen; };
    QVERIFY(w.menu().SravnitSFailom->isEnabled());
    QCOMPARE(w.menu().SravnitSFailom->text(), QString("Сравнить с файлом…"));
    w.menu().SravnitSFailom->trigger();
    gui::CompareDialog* d = fa.compareDialog();
    QVERIFY(d && d->isVisible());
    // "Экспорт CSV…" proposes a name beside the compared file.
    QCOMPARE(d->proposedCsvFile(), QString::fromStdString((dir_ / "Сравнение с before.csv").string()));
    QTreeWidget& tree = d->tree();
    QCOMPARE(tree.headerItem()->text(1), QString("На экране"));
    QCOMPARE(tree.headerItem()->text(2), QString("В файле before.dU"));

    // The one input that differs, under its page, the values in the window's separator.
    QCOMPARE(tree.topLevelItem(0)->text(0), QString("Входные данные › Средства измерений › Расходомер (счетчик)"));
    QCOMPARE(tree.topLevelItem(0)->childCount(), 1);
    QTreeWidgetItem* input = tree.topLevelItem(0)->child(0);
    QCOMPARE(input->text(0), QString("Погрешность, %, в основном диапазоне"));
    QCOMPARE(input->text(1), QString("2"));
    QCOMPARE(input->text(2), decimal);
    QCOMPARE(input->background(1).color(), QColor(255, 255, 0));
    QCOMPARE(input->background(2).color(), QColor(255, 255, 0));
    // Then what follows from it: the totals and the lines of the flow channel.
    QTreeWidgetItem* totals = group(tree, "Итоги");
    QVERIFY(totals);
    QVERIFY(group(tree, "Строки результата"));
    bool dVc = false;
    for (int i = 0; i < totals->childCount(); ++i)
      if (totals->child(i)->text(0) == "δVc, %") dVc = totals->child(i)->text(2).contains(sep == ',' ? ',' : '.');
    QVERIFY(dVc);

    // A double-click on the input goes to its field.
    auto* tabs = w.findChild<QTabWidget*>("PageControl1");
    tabs->setCurrentIndex(0);
    emit tree.itemDoubleClicked(input, 0);
    QVERIFY(w.findChild<QWidget*>("dP1sisstr")->isVisible());
    QCOMPARE(w.focusWidget(), w.findChild<QLineEdit*>("dP1sisstr"));

    // "Экспорт CSV…" through the safe writer; a folder is refused and said so.
    const fs::path csv = dir_ / (std::string("compare") + sep + ".csv");
    QVERIFY(d->exportCsv(QString::fromStdString(csv.string())));
    std::ifstream in(csv, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    QVERIFY(bytes.starts_with("\xEF\xBB\xBF" "Раздел;Страница;Что;Имя;На экране;На экране: единица;"
                              "На экране: δ (U), %;На экране: уровень точности;В файле before.dU;"
                              "В файле before.dU: единица;В файле before.dU: δ (U), %;"
                              "В файле before.dU: уровень точности\r\n"));
    QVERIFY(bytes.find("Входные данные;Средства измерений › Расходомер (счетчик);Погрешность, %, в основном "
                       "диапазоне;dP1sisstr;2;;;;" + decimal.toStdString() + ";;;\r\n") != std::string::npos);
    d->showMessage = [&](const QString& m) { messages << m; };
    QVERIFY(!d->exportCsv(QString::fromStdString(dir_.string())));
    QCOMPARE(messages.size(), 1);

    // The file on screen itself: nothing differs.
    chosen = QString::fromStdString((dir_ / "now.dU").string());
    w.menu().SravnitSFailom->trigger();
    QCOMPARE(tree.topLevelItemCount(), 0);
    QVERIFY(d->findChild<QLabel*>("CompareHeading")->text().endsWith("Различий нет."));

    // A file that cannot be read: a message, the window stays as it was.
    chosen = QString::fromStdString((dir_ / "broken.dU").string());
    w.menu().SravnitSFailom->trigger();
    QCOMPARE(messages.size(), 2);
    QVERIFY(messages.back().contains("Неверный формат файла!"));
  }
};

QTEST_MAIN(CompareDialogTest)
#include "test_compare_dialog.moc"
