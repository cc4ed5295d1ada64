// "Исходные данные" → "Проверить папку…" offscreen, over a folder of three points, one of them
// damaged: the rows fill the table from the worker while the window's event loop runs, the
// damaged row is marked with its problem, the table sorts by value, "Экспорт CSV…" writes the
// rows, a double-click opens the point in the main window, and "Отмена" stops a longer check.
#include <optional>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTableWidget>
#include <QtTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "batch/output.h"
#include "calc/main_form.h"
#include "form/codec.h"
#include "gui/batch_dialog.h"
#include "gui/file_actions.h"
#include "gui/main_menu.h"
#include "gui/main_window.h"
#include "io/du_file.h"
#include "report/report.h"
#include "util/temp_dir.h"

using namespace tarikon;
namespace fs = std::filesystem;

namespace {

const char* const kPoint[][2] = {
    {"Tstr", "10"},         {"PizbStr", "0,5"},      {"PbarStr", "750"},     {"Tip_rst", "0"},
    {"RstStr", "0,68"},     {"N2Str", "1"},          {"CO2Str", "0,5"},      {"CompPogrStr", "0,05"},
    {"QpredMinStr", "10"},  {"QpredMaxStr", "100"},  {"Diap1minStr", "10"},  {"T11str", "0,15"},
    {"T12str", "0,002"},    {"TminStr", "-50"},      {"TmaxStr", "50"},      {"PizbPredstr", "1,6"},
    {"TipIzmBar", "0"},     {"PbarMinStr", "600"},   {"PbarMaxStr", "800"},  {"KT1str", "100"},
    {"KT2str", "50"},       {"KTTminStr", "0"},      {"KTTmaxStr", "20"},    {"KTPminStr", "0,4"},
    {"KTPmaxStr", "1,2"},   {"pr_Norma", "1"},       {"pr_U0", "1"},
};

// A point with the flowmeter error and the name given, saved to `file`.
void savePoint(const fs::path& file, const char* flowmeterError, const char* name) {
  calc::ManualTimer timer;
  calc::MainForm m(timer, ',');
  m.ClearInputs();
  for (const auto& [n, v] : kPoint) QCOMPARE(form::setFromText(m.form(), n, v, form::Origin::User), std::string());
  QCOMPARE(form::setFromText(m.form(), "dP1sisstr", flowmeterError, form::Origin::User), std::string());
  QCOMPARE(form::setFromText(m.form(), "NameIzmTrub", name, form::Origin::User), std::string());
  QCOMPARE(io::SaveInputData(m, {}, file).code(), 0);
}

// Every heading of the table is whole: each of its lines fits its column.
void expectWholeHeadings(QTableWidget& t) {
  QHeaderView* h = t.horizontalHeader();
  const QFontMetrics fm(h->font());
  const int margins = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
  for (int c = 0; c < t.columnCount(); ++c) {
    const QString heading = t.horizontalHeaderItem(c)->text();
    for (const QString& line : heading.split('\n'))
      QVERIFY2(fm.horizontalAdvance(line) + margins <= h->sectionSize(c),
               qPrintable(line + QString(": %1 > %2").arg(fm.horizontalAdvance(line) + margins).arg(h->sectionSize(c))));
  }
}

// A cell's text is whole: no word wider than its column, its lines wrapped within its row.
void expectWholeCell(QTableWidget& t, int row, int col) {
  const QString text = t.item(row, col)->text();
  const QFontMetrics fm(t.font());
  const int margin = t.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &t) + 1;
  const int width = t.horizontalHeader()->sectionSize(col) - 2 * margin;
  for (const QString& word : text.split(' '))
    QVERIFY2(fm.horizontalAdvance(word) <= width,
             qPrintable(word + QString(": %1 > %2").arg(fm.horizontalAdvance(word)).arg(width)));
  const int height = fm.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, text).height();
  QVERIFY2(height <= t.rowHeight(row), qPrintable(text + QString(": %1 > %2").arg(height).arg(t.rowHeight(row))));
}

// The column `col` ends inside the table's viewport (no scrolling needed to see it).
void expectInSight(QTableWidget& t, int col) {
  QHeaderView* h = t.horizontalHeader();
  QVERIFY2(h->sectionViewportPosition(col) + h->sectionSize(col) <= t.viewport()->width(),
           qPrintable(t.horizontalHeaderItem(col)->text() + QString(": %1 + %2 > %3")
                                                              .arg(h->sectionViewportPosition(col))
                                                              .arg(h->sectionSize(col))
                                                              .arg(t.viewport()->width())));
}

}  // namespace

class BatchDialogTest : public QObject {
  Q_OBJECT
  std::optional<tarikon::test::TempDir> temp_;  // the test's folder, removed at the end
  fs::path dir_;

 private slots:
  void initTestCase() {
    temp_.emplace("tarikon-gui-batch");
    dir_ = *temp_ / "work";
    fs::create_directories(dir_ / "points" / "east");
    savePoint(dir_ / "points" / "west.dU", "1", "Запад");
    savePoint(dir_ / "points" / "east" / "east.dU", "3", "Восток");
    std::ofstream(dir_ / "points" / "broken.dU") << "1\n0\n0\n";
  }
  void cleanupTestCase() { temp_.reset(); }

  void checkFolderThroughTheMenu() {
    gui::MainWindow w(',');
    gui::FileActions fa(w, dir_, io::templateFolders(dir_, {}));
    QStringList messages;
    fa.showMessage = [&](const QString& m) { messages << m; };
    const QString folder = QString::fromStdString((dir_ / "points").string());
    fa.chooseFolder = [&] { return folder; };
    w.show();
    QVERIFY(w.menu().ProverkaPapki->isEnabled());
    QCOMPARE(w.menu().ProverkaPapki->text(), QString("Проверить папку…"));
    w.menu().ProverkaPapki->trigger();

    gui::BatchDialog* d = nullptr;
    for (QWidget* t : QApplication::topLevelWidgets())
      if (t->objectName() == "BatchDialog") d = qobject_cast<gui::BatchDialog*>(t);
    QVERIFY(d);
    QVERIFY(d->isVisible());
    // The files are found and computed on a worker: the menu action came back before the rows
    // did.
    QVERIFY(d->running());
    QTRY_COMPARE_WITH_TIMEOUT(d->progress().maximum(), 3, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!d->running(), 20000);
    QCOMPARE(d->progress().value(), 3);

    QTableWidget& t = d->table();
    QCOMPARE(t.rowCount(), 3);
    // Sorted by path: the subfolder's file, then the others.
    QCOMPARE(t.item(0, 0)->text(), QString("broken.dU"));
    QCOMPARE(t.item(1, 0)->text(), QString("east/east.dU"));
    QCOMPARE(t.item(2, 0)->text(), QString("west.dU"));
    const int problem = t.columnCount() - 1;
    QVERIFY(t.item(0, problem)->text().contains("чтение остановлено"));
    QVERIFY(t.item(0, 0)->background().color() != QColor(Qt::white));
    QVERIFY(t.item(0, 0)->background().style() != Qt::NoBrush);
    // The point with a 3 % flowmeter misses the Decree at its flows: marked; the other is not.
    QCOMPARE(t.item(1, 1)->text(), QString("Восток"));
    QCOMPARE(t.item(1, 9)->text(), QString("нет"));
    QVERIFY(t.item(1, 0)->background().style() != Qt::NoBrush);
    QCOMPARE(t.item(2, 1)->text(), QString("Запад"));
    QCOMPARE(t.item(2, 9)->text(), QString("да"));
    QCOMPARE(t.item(2, 0)->background().style(), Qt::NoBrush);
    QVERIFY(d->findChild<QLabel*>("BatchStatus")->text().contains("не прочитано: 1"));

    // Sorting by δqc puts the smaller error first and the file without one last.
    t.sortItems(5, Qt::AscendingOrder);
    QCOMPARE(t.item(0, 1)->text(), QString("Запад"));
    QCOMPARE(t.item(1, 1)->text(), QString("Восток"));
    QCOMPARE(t.item(2, 0)->text(), QString("broken.dU"));

    // Export CSV.
    const fs::path csv = dir_ / "rows.csv";
    d->chooseCsvFile = [&] { return QString::fromStdString(csv.string()); };
    auto* exportButton = d->findChild<QPushButton*>("BatchExport");
    QVERIFY(exportButton->isEnabled());
    QTest::mouseClick(exportButton, Qt::LeftButton);
    std::ifstream in(csv, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    QVERIFY(bytes.rfind("\xEF\xBB\xBF" "Файл;", 0) == 0);
    QCOMPARE(static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n')), 4);
    QVERIFY(bytes.find("Восток") != std::string::npos);

    // The CSV proposed is named after the folder; Ctrl+C copies the selected rows.
    QVERIFY(d->proposedCsvFile().endsWith("/points.csv"));
    t.sortItems(0, Qt::AscendingOrder);
    t.clearSelection();
    t.selectRow(1);
    t.setFocus();
    QApplication::clipboard()->clear();
    QTest::keyClick(&t, Qt::Key_C, Qt::ControlModifier);
    const QStringList copied = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    QCOMPARE(copied.size(), 1);
    QCOMPARE(copied[0].split('\t').size(), t.columnCount());
    QCOMPARE(copied[0].split('\t')[1], QString("Восток"));

    // A double-click opens the point in the main window.
    // (A double-click is a press, a release and the double-click itself, as the system sends it.)
    const auto doubleClick = [&](int row) {
      const QPoint at = t.visualItemRect(t.item(row, 1)).center();
      QTest::mouseClick(t.viewport(), Qt::LeftButton, {}, at);
      QTest::mouseDClick(t.viewport(), Qt::LeftButton, {}, at);
    };
    doubleClick(1);
    QCOMPARE(w.model().form().text("NameIzmTrub"), std::string("Восток"));
    QCOMPARE(w.model().form().text("dP1sisstr"), std::string("3"));
    // The damaged file is named in a message; what it could not give stays as it was.
    doubleClick(0);
    QCOMPARE(w.model().form().text("NameIzmTrub"), std::string("Восток"));
    QVERIFY(!messages.isEmpty());
    d->close();
  }

  // A long file name and a long pipeline name do not push the levels out of sight at the
  // dialog's size: their columns give way, their whole texts are the cells' tooltips.
  void levelsInSightBesideLongNames() {
    const fs::path folder = dir_ / "long";
    fs::create_directories(folder);
    const std::string file = "Узел учета на выходе ГРС Северная, нитка 1, трубопровод 2 после замены вычислителя.dU";
    const std::string name = "ГРС Северная, узел учета газа на выходе, нитка 1, измерительный трубопровод 2, "
                             "после замены вычислителя расхода";
    savePoint(folder / file, "1", name.c_str());
    gui::BatchDialog d(',');
    QSignalSpy finished(&d, &gui::BatchDialog::finished);
    d.show();
    expectWholeHeadings(d.table());
    d.start(folder);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
    QTableWidget& t = d.table();
    QCOMPARE(t.rowCount(), 1);
    expectWholeHeadings(t);
    QHeaderView* h = t.horizontalHeader();
    const int levels = t.columnCount() - 5;  // "Уровень (худшая контрольная точка)"
    QCOMPARE(t.horizontalHeaderItem(levels)->text(), QString("Уровень\n(худшая\nконтрольная\nточка)"));
    // The figures, the levels, the verdicts, the messages and the file's problem in sight; the
    // names wrapped whole.
    for (const char* heading : {"δqc, %", "δVc, %", calc::kWorkingLevelCaption, calc::kWorstLevelCaption,
                                "Постановление № 1847", "СТО Газпром 5.37", "Сообщения", "Ошибка файла"}) {
      const auto at = std::find_if(std::begin(batch::kHeadings), std::end(batch::kHeadings),
                                   [&](const char* x) { return std::string_view(x) == heading; });
      expectInSight(t, static_cast<int>(at - std::begin(batch::kHeadings)));
    }
    expectWholeCell(t, 0, 0);
    expectWholeCell(t, 0, 1);
    (void)h;
    QCOMPARE(t.item(0, 0)->toolTip(), QString::fromStdString((folder / file).string()));
    QCOMPARE(t.item(0, 1)->toolTip(), QString::fromStdString(name));
  }

  // While the check runs the file names are whole in their column (wrapped, not cut), so that
  // one can read which point each row is.
  void namesWholeWhileTheCheckRuns() {
    const fs::path folder = dir_ / "running";
    fs::create_directories(folder);
    constexpr int kFiles = 400;
    for (int i = 0; i < kFiles; ++i)
      fs::copy_file(dir_ / "points" / "west.dU",
                    folder / ("Узел учета на выходе ГРС Северная, нитка " + std::to_string(100 + i) +
                              ", трубопровод после замены вычислителя.dU"));
    gui::BatchDialog d(',');
    QSignalSpy finished(&d, &gui::BatchDialog::finished);
    // Each time rows come in, once the table has taken them (how many batches come while the
    // check still runs depends on the machine's speed; every one of them is looked at).
    int seen = 0;
    connect(d.table().model(), &QAbstractItemModel::rowsInserted, &d, [&] {
      QMetaObject::invokeMethod(&d, [&] {
        ++seen;
        for (int r = 0; r < d.table().rowCount(); ++r) expectWholeCell(d.table(), r, 0);
      }, Qt::QueuedConnection);
    });
    d.show();
    d.start(folder);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
    QTRY_VERIFY2(seen > 0, "no rows came");
    QCOMPARE(d.table().rowCount(), kFiles);
  }

  void aFolderWithoutPointsSaysSo() {
    const fs::path empty = dir_ / "empty";
    fs::create_directories(empty / "sub");
    gui::BatchDialog d(',');
    QSignalSpy finished(&d, &gui::BatchDialog::finished);
    d.start(empty);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
    QVERIFY(!d.running());
    QCOMPARE(d.findChild<QLabel*>("BatchStatus")->text(), QString("Файлы .dU не найдены"));
    QCOMPARE(d.table().rowCount(), 0);
    QVERIFY(d.progress().maximum() > 0);
  }

  void cancelStopsTheFilesNotStarted() {
    const fs::path many = dir_ / "many";
    fs::create_directories(many);
    for (int i = 0; i < 60; ++i)
      fs::copy_file(dir_ / "points" / "west.dU", many / ("p" + std::to_string(100 + i) + ".dU"));
    gui::BatchDialog d(',');
    QSignalSpy finished(&d, &gui::BatchDialog::finished);
    d.show();
    d.start(many);
    QTest::mouseClick(d.findChild<QPushButton*>("BatchCancel"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
    QVERIFY(!d.running());
    QVERIFY(d.findChild<QLabel*>("BatchStatus")->text().startsWith("Остановлено"));
    QVERIFY(d.rows().size() < 60u);
    QCOMPARE(d.table().rowCount(), static_cast<int>(d.rows().size()));
    // Its CSV says that it is partial, in a last line of its own.
    const fs::path csv = dir_ / "stopped.csv";
    QVERIFY(d.exportCsv(QString::fromStdString(csv.string())));
    std::ifstream in(csv, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // (stopped before the files were all found, it says "из 0").
    const std::string note = "\r\nПроверка остановлена: проверено " + std::to_string(d.rows().size()) + " из ";
    const std::size_t at = bytes.rfind(note);
    QVERIFY2(at != std::string::npos && bytes.ends_with(" файлов\r\n") && bytes.find("\r\n", at + 2) == bytes.size() - 2,
             bytes.c_str());
  }

  // A larger folder: the rows reach the table in batches, not one by one, and the table is not
  // sorted again for each of them: once when the check ends (by the heading clicked meanwhile).
  void rowsArriveInBatchesAndSortOnce() {
    const fs::path many = dir_ / "batches";
    fs::create_directories(many);
    constexpr int kFiles = 300;
    for (int i = 0; i < kFiles; ++i)
      fs::copy_file(dir_ / "points" / "west.dU", many / ("p" + std::to_string(1000 + i) + ".dU"));
    gui::BatchDialog d(',');
    QSignalSpy finished(&d, &gui::BatchDialog::finished);
    QAbstractItemModel* model = d.table().model();
    int inserts = 0, sorts = 0, sortsWhenFinished = -1;
    connect(model, &QAbstractItemModel::rowsInserted, &d, [&] { ++inserts; });
    connect(model, &QAbstractItemModel::layoutChanged, &d, [&] { ++sorts; });
    connect(&d, &gui::BatchDialog::finished, &d, [&] { sortsWhenFinished = sorts; });
    d.show();
    d.start(many);
    // A click on the "Файл" heading while the rows come: descending from now on.
    QTRY_VERIFY_WITH_TIMEOUT(d.table().rowCount() > 0 || !d.running(), 20000);
    expectWholeHeadings(d.table());  // (while the check runs, as at its end)
    QHeaderView* header = d.table().horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(0) + 5, header->height() / 2));
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
    QCOMPARE(d.table().rowCount(), kFiles);
    QVERIFY2(inserts < kFiles / 2, qPrintable(QString::number(inserts)));
    QVERIFY2(sortsWhenFinished >= 1 && sortsWhenFinished <= 2, qPrintable(QString::number(sortsWhenFinished)));
    QCOMPARE(header->sortIndicatorSection(), 0);
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
    QCOMPARE(d.table().item(0, 0)->text(), QString("p%1.dU").arg(1000 + kFiles - 1));
    QCOMPARE(d.table().item(kFiles - 1, 0)->text(), QString("p1000.dU"));
    // After the check the table sorts by any heading at once.
    d.table().sortItems(0, Qt::AscendingOrder);
    QCOMPARE(d.table().item(0, 0)->text(), QString("p1000.dU"));
  }

  // The filter and the search hide the rows they do not name; F3 goes from one point with remarks
  // to the next, opening each; the reports of the selected points get consecutive numbers, and a
  // folder that cannot be written gets none.
  void filtersNextPointAndReportsOfTheSelected() {
    const fs::path start = dir_ / "office";
    fs::create_directories(start / "Kvoc");
    gui::BatchDialog d(',');
    QSignalSpy finished(&d, &gui::BatchDialog::finished);
    QSignalSpy opened(&d, &gui::BatchDialog::openRequested);
    QStringList messages;
    d.showMessage = [&](const QString& m) { messages << m; };
    std::vector<std::pair<std::string, std::string>> remembered;
    d.onFilterChanged = [&](const std::string& key, const std::string& search) { remembered.emplace_back(key, search); };
    d.start(dir_ / "points");
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
    QCOMPARE(d.shownRows(), 3);

    d.setFilter("fails", "");
    QCOMPARE(d.filterKey(), std::string("fails"));
    QCOMPARE(d.shownRows(), 1);  // the 3 % flowmeter misses the Decree; the damaged file is no verdict
    QVERIFY(!remembered.empty());
    QCOMPARE(remembered.back().first, std::string("fails"));
    d.setFilter("", "ВОСТ");
    QCOMPARE(d.shownRows(), 1);
    d.setFilter("", "");
    QCOMPARE(d.shownRows(), 3);

    // F3: the damaged file, then the failing point, then around again.
    d.table().setCurrentCell(-1, -1);
    QVERIFY(d.nextWithRemarks());
    QVERIFY(d.nextWithRemarks());
    QVERIFY(d.nextWithRemarks());
    QCOMPARE(opened.count(), 3);
    QVERIFY(opened.at(0).at(0).toString().endsWith("broken.dU"));
    QVERIFY(opened.at(1).at(0).toString().endsWith("east.dU"));
    QVERIFY(opened.at(2).at(0).toString().endsWith("broken.dU"));
    d.setFilter("", "запад");
    QVERIFY(!d.nextWithRemarks());  // the only row shown has none
    QCOMPARE(messages.size(), 1);
    d.setFilter("", "");

    // Reports of the two computed points, numbered by the counter of the start directory.
    const fs::path old = fs::current_path();
    fs::current_path(start);
    d.templates = [] { return report::loadTemplates(TARIKON_DATA); };
    d.reportSettings = [&] { return report::ReportSettings{.startDir = start}; };
    d.table().selectAll();
    const std::vector<std::string> files = d.selectedFiles();
    QCOMPARE(files.size(), std::size_t(3));
    messages.clear();
    QCOMPARE(d.reportsInto(files, QString::fromStdString((start / "reports").string())), 2);
    QVERIFY(fs::exists(start / "reports" / "Восток № 1.pdf"));
    QVERIFY(fs::exists(start / "reports" / "Запад № 2.pdf"));
    QCOMPARE(messages.size(), 1);  // the damaged file is named
    QVERIFY(messages[0].contains("broken.dU"));
    std::ofstream(start / "blocker") << "не папка\n";
    QCOMPARE(d.reportsInto(files, QString::fromStdString((start / "blocker").string())), 0);
    QVERIFY(messages.last().contains("нельзя записать отчеты"));
    std::ifstream counter(start / "Kvoc" / "n.dU");
    std::string n;
    std::getline(counter, n);
    QCOMPARE(n, std::string("2"));
    fs::current_path(old);
  }
};

QTEST_MAIN(BatchDialogTest)
#include "test_batch_dialog.moc"
