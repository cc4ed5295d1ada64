// "Анализ" → "Архив вычислителя…" offscreen, in the program as `tarikon` puts it together, under
// both decimal separators: an archive opened, its columns proposed from the header, the period
// computed on the worker thread and shown as the core's summary writes it (the window's
// separator), the record above the pressure transducer's range flagged and marked on the chart,
// its conditions on a double-click, "Экспорт CSV…", the report's page while the period belongs
// to the pass on screen; a mapping made by hand remembered for the next archive (settings line
// 27); a long run cancelled.
#include <QAction>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QXYSeries>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "gui/archive_dialog.h"
#include "gui/main_menu.h"
#include "gui/program.h"
#include "gui/report_actions.h"
#include "gui/report_view.h"
#include "report/period_page.h"
#include "operation/period_summary.h"
#include "util/temp_dir.h"
#include "util/window_point.h"

using namespace tarikon;
namespace fs = std::filesystem;

namespace {

// Four hourly records of 50 m³ at the point's own conditions, the third above the 1,6 МПа
// transducer.
const char* const kArchive =
    "Время;V, м3;P, МПа;T, °C\n"
    "01.03.2026 00:00;50;0,5;10\n"
    "01.03.2026 01:00;50;0,5;10\n"
    "01.03.2026 02:00;50;2,05;10\n"
    "01.03.2026 03:00;50;0,5;10\n";

std::string write(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
  return file.string();
}

bool waitFinished(gui::ArchiveDialog& d) {
  if (!d.running()) return true;
  QSignalSpy spy(&d, &gui::ArchiveDialog::finished);
  return spy.wait(30000);
}

}  // namespace

class ArchiveDialogTest : public QObject {
  Q_OBJECT
 private slots:
  void thePeriodOfAnArchive_data() {
    QTest::addColumn<char>("sep");
    QTest::newRow("comma") << ',';
    QTest::newRow("point") << '.';
  }
  void thePeriodOfAnArchive() {
    QFETCH(char, sep);
    const char other = sep == ',' ? '.' : ',';
    test::TempDir dir("tarikon-gui-archive");
    gui::Program program(sep, dir.path(), {fs::path(TARIKON_DATA)});
    QStringList messages;
    program.files().showMessage = [&](const QString& m) { messages << m; };
    program.startUp();
    QVERIFY(program.report() != nullptr);
    gui::MainWindow& w = program.window();
    test::fillWindowPoint(w, sep);
    w.model().form().userSetChecked("pr_Uroven", true);  // the volume's shares by accuracy level
    w.model().recalc().TimerProvTimer();
    QVERIFY(w.model().recalc().result()->reportEnabled);

    gui::ArchiveDialog& d = program.archive();
    const std::string archive = write(dir / "архив.csv", kArchive);
    d.chooseArchive = [&] { return QString::fromStdString(archive); };
    QStringList told;
    d.showMessage = [&](const QString& m) { told << m; };
    QVERIFY(w.menu().ArhivVychislitelya->isEnabled());
    w.menu().ArhivVychislitelya->trigger();
    QVERIFY(d.isVisible());
    QCOMPARE(d.archiveFile(), QString::fromStdString(archive));
    // Proposed from the header: time, V, P, t; no Q, device Vc or duration.
    const int proposed[] = {1, 2, 0, 3, 4, 0, 0};
    for (int c = 0; c < gui::ArchiveDialog::kColumns; ++c)
      QCOMPARE(d.columnBox(static_cast<gui::ArchiveDialog::Column>(c))->currentIndex(), proposed[c]);

    d.start();
    QVERIFY(waitFinished(d));
    QVERIFY2(d.period().has_value(), qPrintable(d.status()->text()));
    const operation::Period& p = *d.period();
    QCOMPARE(p.records, 4L);
    QCOMPARE(p.computed, 3L);
    QCOMPARE(p.flaggedCount, 1L);
    QCOMPARE(p.uncoveredShare, 0.25);
    // The figures as the core's summary writes them, with the window's separator.
    const std::vector<operation::PeriodLine> lines = operation::periodSummary(p, sep);
    QTreeWidget& figures = *d.figures();
    QVERIFY(figures.topLevelItemCount() >= static_cast<int>(lines.size()));
    for (std::size_t i = 0; i < lines.size(); ++i) {
      QCOMPARE(figures.topLevelItem(static_cast<int>(i))->text(0), QString::fromStdString(lines[i].caption));
      QCOMPARE(figures.topLevelItem(static_cast<int>(i))->text(1), QString::fromStdString(lines[i].value));
    }
    const QString error = figures.topLevelItem(0)->text(1);
    QVERIFY2(error.contains(QChar(sep)) && !error.contains(QChar(other)), qPrintable(error));
    QVERIFY(figures.findItems("Составляющие за период", Qt::MatchExactly).size() == 1);
    QVERIFY(figures.findItems("Доля объема по уровням точности", Qt::MatchExactly).size() == 1);

    // The flagged record: listed, its conditions and reasons on a double-click, marked on the chart.
    QTreeWidget& flagged = *d.flagged();
    QCOMPARE(flagged.topLevelItemCount(), 1);
    QCOMPARE(flagged.topLevelItem(0)->text(0), QString("4"));
    QVERIFY(flagged.topLevelItem(0)->text(2).contains("СИ давления"));
    emit flagged.itemDoubleClicked(flagged.topLevelItem(0), 0);
    QCOMPARE(told.size(), 1);
    QVERIFY2(told[0].contains("P = 2" + QString(QChar(sep)) + "05 МПа") && told[0].contains("СИ давления"),
             qPrintable(told[0]));
    const QList<QAbstractSeries*> series = d.chartView()->chart()->series();
    QCOMPARE(series.size(), 2);  // the records' errors and the flagged one, not computed
    QCOMPARE(static_cast<QXYSeries*>(series[0])->count(), 3);
    QCOMPARE(static_cast<QXYSeries*>(series[1])->count(), 1);

    // Exported as tarikon-calc period -o writes it.
    const fs::path csv = dir / "период.csv";
    QVERIFY(d.exportButton()->isEnabled());
    QVERIFY(d.exportCsv(QString::fromStdString(csv.string())));
    std::ifstream in(csv, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    const std::string exported = all.str();
    QVERIFY(exported.rfind("\xEF\xBB\xBF" "Строка;Время;", 0) == 0);
    QCOMPARE(std::count(exported.begin(), exported.end(), '\n'), 5L);
    QVERIFY(!d.exportCsv(QString::fromStdString((dir / "нет" / "x.csv").string())));
    QCOMPARE(told.size(), 2);

    // The report's page while the period belongs to the pass on screen.
    QVERIFY(program.report()->period && program.report()->period().has_value());
    QCOMPARE(program.report()->period()->period.error, p.error);
    QVERIFY(program.report()->FormOtchet());
    QVERIFY(program.report()->view()->findNext(QString::fromUtf8(report::kPeriodPageTitle.data(),
                                                                 static_cast<qsizetype>(report::kPeriodPageTitle.size()))));
    QVERIFY(program.report()->view()->findNext(QString::fromStdString(lines[0].value)));
    program.report()->view()->close();
    w.model().form().userSetText("Tstr", "12");
    w.model().recalc().TimerProvTimer();
    QVERIFY(!program.report()->period().has_value());
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join("\n")));
  }

  // The columns mapped by hand once are proposed for the next archive of the same device, and
  // a settings file keeps them.
  void aMappingIsRemembered() {
    test::TempDir dir("tarikon-gui-archive-map");
    gui::Program program(',', dir.path(), {fs::path(TARIKON_DATA)});
    program.files().showMessage = [](const QString&) {};
    program.startUp();
    gui::MainWindow& w = program.window();
    test::fillWindowPoint(w, ',');
    gui::ArchiveDialog& d = program.archive();
    d.showMessage = [](const QString&) {};
    const std::string first = write(dir / "a.csv",
                                    "Метка;Vраб;Ризб;Тгаз\n01.03.2026 00:00;50;0,5;10\n01.03.2026 01:00;50;0,5;10\n");
    QVERIFY(d.openArchive(QString::fromStdString(first)));
    // Neither the time nor the temperature is found by its name: mapped by hand.
    QCOMPARE(d.columnBox(gui::ArchiveDialog::Time)->currentIndex(), 0);
    QCOMPARE(d.columnBox(gui::ArchiveDialog::Temperature)->currentIndex(), 0);
    d.columnBox(gui::ArchiveDialog::Time)->setCurrentIndex(1);
    d.columnBox(gui::ArchiveDialog::Temperature)->setCurrentIndex(4);
    d.start();
    QVERIFY(waitFinished(d));
    QVERIFY2(d.period().has_value(), qPrintable(d.status()->text()));
    QCOMPARE(d.period()->computed, 2L);
    const std::string remembered = program.files().settings().archiveColumns;
    QVERIFY(remembered.find("time=метка") != std::string::npos);
    QVERIFY(remembered.find("t=тгаз") != std::string::npos);

    // The next archive, its columns in another order: found by the remembered names.
    const std::string second = write(dir / "b.csv",
                                     "Тгаз;Метка;Ризб;Vраб\n10;01.04.2026 00:00;0,5;50\n10;01.04.2026 01:00;0,5;50\n");
    QVERIFY(d.openArchive(QString::fromStdString(second)));
    QCOMPARE(d.columnBox(gui::ArchiveDialog::Time)->currentIndex(), 2);
    QCOMPARE(d.columnBox(gui::ArchiveDialog::Temperature)->currentIndex(), 1);
    QCOMPARE(d.columnBox(gui::ArchiveDialog::Volume)->currentIndex(), 4);

    // A long archive: "Отмена" stops it, the period shown before stays.
    std::string longArchive = "Время;V;P;T\n";
    for (int h = 0; h < 3000; ++h) {
      char line[64];
      std::snprintf(line, sizeof line, "%02d.%02d.2026 %02d:00;50;0,5;10\n", 1 + h / 24 % 28, 1 + h / 24 / 28, h % 24);
      longArchive += line;
    }
    QVERIFY(d.openArchive(QString::fromStdString(write(dir / "long.csv", longArchive))));
    const double before = d.period()->error;
    d.start();
    QVERIFY(d.running());
    QVERIFY(d.cancelButton()->isEnabled());
    d.cancel();
    QVERIFY(waitFinished(d));
    QVERIFY(!d.running());
    QVERIFY2(d.status()->text().contains("отменен"), qPrintable(d.status()->text()));
    QCOMPARE(d.period()->error, before);
  }
};

QTEST_MAIN(ArchiveDialogTest)
#include "test_archive_dialog.moc"
