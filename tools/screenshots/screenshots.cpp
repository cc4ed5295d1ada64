// Pictures of the main window for a realistic metering point: every page and instrument
// sub-page, the calculator opened for an error field and the About box.
//   tarikon-screenshots OUTDIR
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QLineEdit>
#include <QPushButton>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolTip>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "gui/about_box.h"
#include "gui/archive_dialog.h"
#include "gui/batch_dialog.h"
#include "gui/calculator_dialog.h"
#include "gui/catalogue_actions.h"
#include "gui/catalogue_dialogs.h"
#include "gui/compare_dialog.h"
#include "gui/control_points.h"
#include "gui/design_panel.h"
#include "gui/sweep_panel.h"
#include "calc/main_form.h"
#include "catalogue/exchange.h"
#include "catalogue/store.h"
#include "compare/point_file.h"
#include "gui/form_view.h"
#include "gui/field_guide.h"
#include "gui/file_actions.h"
#include "gui/help_window.h"
#include "gui/main_window.h"
#include "gui/monte_carlo_panel.h"
#include "gui/program.h"
#include "gui/results_area.h"
#include "gui/settings_window.h"
#include "gui/translation.h"
#include "io/du_file.h"
#include "io/settings.h"
#include "gui/charts/curve_chart.h"
#include "gui/report/report_pdf.h"
#include "report/allowed_page.h"
#include "report/report.h"

using tarikon::gui::MainWindow;

namespace {

// A gas distribution station's metering point: a turbine meter with a volume corrector.
const std::vector<std::pair<const char*, const char*>> kMeteringPoint = {
    {"NameIzmTrub", "ГРС «Северная», нитка 1"},
    {"NomerR", "17"},
    {"Tstr", "12"},
    {"PizbStr", "0,55"},
    {"PbarStr", "745"},
    {"RstStr", "0,6865"},
    {"RstSisStr", "0,3"},
    {"RstDiapMinStr", "0,67"},
    {"RstDiapMaxStr", "0,70"},
    {"RstOtklStr", "0,5"},
    {"N2Str", "0,9"},
    {"N2SisStr", "3"},
    {"N2DiapMinStr", "0,5"},
    {"N2DiapMaxStr", "1,5"},
    {"N2OtklStr", "0,1"},
    {"CO2Str", "0,15"},
    {"CO2SisStr", "5"},
    {"CO2DiapMinStr", "0,05"},
    {"CO2DiapMaxStr", "0,5"},
    {"CO2OtklStr", "0,05"},
    {"CompTip", "ТC220"},
    {"CompReg", "104512"},
    {"CompPogrStr", "0,05"},
    {"CompVrStr", "0,01"},
    {"dP1tip", "TRZ G400"},
    {"dP1reg", "2210987"},
    {"QpredMinStr", "32"},
    {"QpredMaxStr", "650"},
    {"dP1sisstr", "1"},
    {"Diap1minStr", "20"},
    {"T1sisstr", "0,2+0,002*|t|"},
    {"TminStr", "-50"},
    {"TmaxStr", "50"},
    {"PizbprednStr", "0"},
    {"PizbPredstr", "1"},
    {"PbarMinStr", "600"},
    {"PbarMaxStr", "800"},
    {"PbarMinStr1", "730"},
    {"PbarMaxStr1", "770"},
    {"P1sisstr", "0,25"},
    {"KT1str", "650"},
    {"KT2str", "325"},
    {"KT3str", "130"},
    {"KT4str", "65"},
    {"KTTminStr", "-10"},
    {"KTTmaxStr", "30"},
    {"KTPminStr", "0,45"},
    {"KTPmaxStr", "0,6"},
};

// Lists set by their item index.
const std::vector<std::pair<const char*, int>> kChoices = {
    {"VidIBK", 2},  // "Вычислитель"
};

// The requirement checks ticked, so that their sub-options show on the control-point page.
const std::vector<std::pair<const char*, bool>> kChecks = {{"pr_Norma", true}, {"pr_U0", true}, {"pr_U1", true}};

// A few instrument types for the pictures of the catalogue (their numbers are made up).
const char* const kCatalogueCsv =
    "kind;type;register;maker;source;T11tip;Tclass;T1tipPogr;T1sisstr;TipAddT1;TminStr;TmaxStr;Tvyh1;"
    "P1tipPogr;P1sisstr;PizbprednStr;PizbPredstr;Pvyh1\r\n"
    "temperature;Метран-286;00001-01;Метран;описание типа (пример);1;;2;0,25;1;-50;150;1;;;;;\r\n"
    "temperature;ТСП Метран-206;00002-02;Метран;описание типа (пример);0;1;;;;-50;150;;;;;;\r\n"
    "temperature;ТСМУ-205;00003-03;Элемер;описание типа (пример);1;;0;0,5;1;0;100;1;;;;;\r\n"
    "pressure;АИР-20/М2;00004-04;Элемер;описание типа (пример);;;;;;;;;1;0,1;0;1,6;1\r\n"
    "pressure;Метран-150TG;00005-05;Метран;описание типа (пример);;;;;;;;;1;0,075;0;2,5;1\r\n";

void settle(int ms = 150) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

bool save(QWidget* w, const QString& path) {
  const bool ok = w->grab().save(path);
  std::printf("%s %s\n", ok ? "wrote" : "FAILED", path.toStdString().c_str());
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  tarikon::gui::installQtRussian();
  if (argc < 2) {
    std::fprintf(stderr, "usage: tarikon-screenshots OUTDIR\n");
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  QDir().mkpath(out.path());

  MainWindow w(',');
  w.show();
  auto& form = w.model().form();
  for (const auto& [name, index] : kChoices)
    if (form.find(name)) w.view().safely([&, n = name, i = index] { form.userSetIndex(n, i); });
  for (const auto& [name, value] : kMeteringPoint)
    if (form.find(name)) w.view().safely([&, n = name, v = value] { form.userSetText(n, v); });
  for (const auto& [name, on] : kChecks)
    if (form.find(name)) w.view().safely([&, n = name, c = on] { form.userSetChecked(n, c); });
  w.model().recalc().TimerProvTimer();
  settle(300);

  bool ok = true;
  auto* pages = w.findChild<QTabWidget*>("PageControl1");
  auto* instruments = w.findChild<QTabWidget*>("PageControl3");
  for (int i = 0; i < pages->count(); ++i) {
    if (!pages->isTabVisible(i)) continue;
    pages->setCurrentIndex(i);
    if (instruments && pages->currentWidget()->isAncestorOf(instruments)) {
      for (int j = 0; j < instruments->count(); ++j) {
        if (!instruments->isTabVisible(j)) continue;
        instruments->setCurrentIndex(j);
        settle();
        ok &= save(&w, out.filePath(QString("page-%1-%2.png").arg(i + 1).arg(j + 1)));
      }
      continue;
    }
    settle();
    ok &= save(&w, out.filePath(QString("page-%1.png").arg(i + 1)));
  }

  // The calculator for the temperature instrument's error, or the first error field there is.
  std::string field;
  for (const char* candidate : {"T1sisstr", "RstSisStr"})
    if (form.find(candidate)) {
      field = candidate;
      break;
    }
  if (!field.empty()) {
    w.openCalculator(QString::fromStdString(field));
    settle();
    ok &= save(&w.calculator(), out.filePath("calculator.png"));
    w.calculator().reject();
  }
  // Whole instrument pages (beyond the window's height) in the states that show more rows:
  // the computing device with its coverage and conversion channels, then as a measuring
  // complex; the flowmeter with both additional ranges.
  auto whole = [&](const char* page, const QString& file) {
    if (QWidget* content = w.view().widget(page)) {
      content->resize(content->width(), std::max(content->height(), content->sizeHint().height()));
      ok &= save(content, out.filePath(file));
    }
  };
  whole("TabSheet10", "page-3-1-whole.png");
  w.view().safely([&] {
    form.userSetIndex("VidIBK", 0);
    form.userSetChecked("pIK5", true);
  });
  settle();
  whole("TabSheet10", "page-3-1-complex.png");
  w.view().safely([&] {
    form.userSetIndex("VidIBK", 2);
    form.userSetChecked("dP1dopcheck", true);
    form.userSetChecked("dP1dop3check", true);
  });
  settle();
  whole("TabSheet7", "page-3-2-ranges.png");
  w.view().safely([&] {
    form.userSetChecked("dP1dop3check", false);
    form.userSetChecked("dP1dopcheck", false);
  });

  // The composition grids of the full-composition methods and of associated gas.
  pages->setCurrentIndex(1);
  const std::pair<const char*, std::pair<int, int>> grids[] = {{"sostav", {0, 1}}, {"sost_iso", {0, 2}},
                                                               {"sost_113", {1, 0}}};
  for (const auto& [grid, choice] : grids) {
    w.view().safely([&, c = choice] {
      form.userSetIndex("sreda", c.first);
      form.userSetIndex("metod", c.second);
    });
    settle();
    ok &= save(&w, out.filePath(QString("page-2-%1.png").arg(grid)));
    whole("TabSheet2", QString("page-2-%1-whole.png").arg(grid));
  }
  w.view().safely([&] {
    form.userSetIndex("sreda", 0);
    form.userSetIndex("metod", 0);
  });
  {
    tarikon::io::Settings record = tarikon::io::defaultSettings();
    tarikon::gui::SettingsWindow settings(QDir::tempPath().toStdString(), record, &w);
    settings.present();
    settings.show();
    settle();
    ok &= save(&settings, out.filePath("settings.png"));
  }
  w.ByProgramMenuClick();
  settle();
  ok &= save(&w.aboutBox(), out.filePath("about.png"));
  w.aboutBox().reject();
  pages->setCurrentIndex(1);
  settle();
  ok &= save(&w, out.filePath("main.png"));

  // The first bundled example, loaded as "Открыть пример" loads it: the summary strip above the
  // results.
  const auto examples = tarikon::io::findExamples({std::filesystem::path(TARIKON_SOURCE_DATA)});
  if (!examples.empty()) {
    w.view().safely([&] { tarikon::io::LoadInputData(w.model(), {}, examples.front()); });
    w.model().recalc().TimerProvTimer();
    pages->setCurrentIndex(0);
    settle(300);
    ok &= save(&w, out.filePath("main-summary.png"));

    // The same results as a table: caption, value and unit of each line, then the two levels
    // named apart; the results area made taller, the last rows selected as for copying.
    const QList<int> sizes = w.pagesSplitter()->sizes();
    w.pagesSplitter()->setSizes({sizes[0] * 3 / 5, sizes[1] + sizes[0] * 2 / 5});
    w.results().setTableShown(true);
    QTableWidget* table = w.results().resultsTable();
    table->clearSelection();
    if (table->rowCount() >= 2)
      table->setRangeSelected(QTableWidgetSelectionRange(table->rowCount() - 2, 0, table->rowCount() - 1, 2), true);
    table->scrollToBottom();
    settle(300);
    ok &= save(&w, out.filePath("results-table.png"));
    w.results().setTableShown(false);
    w.pagesSplitter()->setSizes(sizes);
  }

  // The settings window, in a folder of its own with two users.
  const QString kvoc = QDir::temp().filePath("tarikon-screenshots-settings");
  QDir(kvoc).removeRecursively();
  QDir().mkpath(kvoc + "/Kvoc");
  {
    std::vector<std::string> users;
    tarikon::io::addUser(kvoc.toStdString(), users, "Иванов", {"Инженер-метролог", "И.И. Иванов"});
    tarikon::io::addUser(kvoc.toStdString(), users, "Петрова", {"Начальник участка", "А.С. Петрова"});
    tarikon::io::Settings settings = tarikon::io::defaultSettings();
    settings.defaultUser = 0;
    tarikon::io::saveSettings(kvoc.toStdString(), settings);
    tarikon::gui::SettingsWindow sw(kvoc.toStdString(), settings);
    sw.show();
    settle();
    ok &= save(&sw, out.filePath("settings.png"));
    if (auto* tabs = sw.findChild<QTabWidget*>("PageControl1")) tabs->setCurrentIndex(1);
    settle();
    ok &= save(&sw, out.filePath("settings-users.png"));
  }
  // The page "Отчет" of the settings: the organisation, who signs, the sections.
  {
    std::vector<std::string> users = *tarikon::io::loadUsers(kvoc.toStdString());
    tarikon::io::addUser(kvoc.toStdString(), users, "Соколов", {"Главный метролог", "В.Н. Соколов"});
    tarikon::io::Settings settings = tarikon::io::defaultSettings();
    settings.defaultUser = 0;
    settings.orgName = "ООО «Газ-Учет Поволжье»";
    settings.orgDepartment = "Служба главного метролога";
    settings.orgAddress = "443013, г. Самара, ул. Заводская, д. 5";
    settings.checker = "Петрова";
    settings.approver = "Соколов";
    settings.sections.set(tarikon::report::Section::Allowed, true);
    tarikon::io::saveSettings(kvoc.toStdString(), settings);
    tarikon::gui::SettingsWindow sw(kvoc.toStdString(), settings);
    sw.show();
    if (auto* tabs = sw.findChild<QTabWidget*>("PageControl1")) tabs->setCurrentIndex(2);
    settle();
    ok &= save(&sw, out.filePath("settings-report.png"));

    // A report of the point on screen as that organisation hands it in: its head and the page
    // of the table with the conclusions signed by the author, who checked and who approved it.
    const auto templates = tarikon::report::loadTemplates(TARIKON_SOURCE_DATA);
    const tarikon::calc::PassResultPtr result = w.model().recalc().result();
    tarikon::report::ReportSettings rs = tarikon::report::readReportSettings(kvoc.toStdString());
    rs.date = "14.12.2026";
    auto& form = w.model().form();
    const std::string number = form.text("NomerR");
    const tarikon::report::BuildOutcome built =
        tarikon::report::FormOtchet(form, *result, tarikon::report::figuresOf(*result), ',', rs);
    form.setText("NomerR", number);  // the counter's number was for this report only
    if (templates && built.report) {
      const tarikon::report::FilledReport filled = tarikon::report::fillReport(*built.report, *templates);
      // The head (the first page), and the page of the table with the conclusions and the
      // signatures (the last page of the report without the pages after the table).
      auto lastPage = [&](const std::string& html, const QString& shot, bool first) {
        const QString pngs = QDir::temp().filePath("tarikon-screenshots-report");
        QDir(pngs).removeRecursively();
        QDir().mkpath(pngs);
        const std::string failed =
            tarikon::gui::writeReportPng(html, pngs.toStdString(), 90, tarikon::gui::curveFigure(result, ','));
        int last = 1;
        while (QFile::exists(pngs + QString("/page-%1.png").arg(last + 1))) ++last;
        QFile::remove(out.filePath(shot));
        const bool copied = failed.empty() && QFile::copy(pngs + QString("/page-%1.png").arg(first ? 1 : last), out.filePath(shot));
        QDir(pngs).removeRecursively();
        return copied;
      };
      ok &= lastPage(tarikon::report::compositeHtml(filled), "report-head.png", true);
      ok &= lastPage(tarikon::report::compositeHtml(filled), "report-signed.png", false);
    } else {
      ok = false;
    }
  }
  QDir(kvoc).removeRecursively();

  // Qt's own file dialog, in Russian.
  QFileDialog dialog(&w, "Загрузка исходных данных", QString(TARIKON_SOURCE_DATA) + "/examples",
                     "Файлы \"Тарикон\"  (*.dU)");
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  tarikon::gui::fitFileList(dialog);
  dialog.show();
  settle(300);
  ok &= save(&dialog, out.filePath("file-dialog.png"));
  dialog.reject();
  // The page "Анализ" in a larger window, its largest term unfolded.
  for (int i = 0; i < pages->count(); ++i)
    if (pages->tabText(i) == "Анализ") pages->setCurrentIndex(i);
  w.resize(1200, 860);
  settle(300);
  ok &= save(&w, out.filePath("analysis.png"));
  // Its allowed errors and error map, once the worker has them, scrolled into view.
  if (auto* design = w.findChild<tarikon::gui::DesignPanel*>("DesignPanel")) {
    for (int i = 0; i < 400 && (design->running() || !design->allowed().computed); ++i) settle(50);
    w.resize(1280, 900);
    settle(300);
    if (auto* scroll = qobject_cast<QScrollArea*>(pages->currentWidget())) scroll->ensureWidgetVisible(design, 0, 0);
    settle(300);
    ok &= save(&w, out.filePath("analysis-design.png"));
    design->resize(1240, 560);
    ok &= save(design, out.filePath("analysis-design-panel.png"));
  }
  // "Зависимость от величины": the error over the pressure's range of variation.
  if (auto* sweep = w.findChild<tarikon::gui::SweepPanel*>("SweepPanel")) {
    sweep->inputBox()->setCurrentIndex(sweep->inputBox()->findData(QString("PizbStr")));
    sweep->fromField()->setText("0,4");
    sweep->toField()->setText("0,6");
    sweep->build();
    sweep->resize(1240, 460);
    settle(300);
    ok &= save(sweep, out.filePath("analysis-sweep.png"));
  }
  // "Анализ" → "Архив вычислителя…" over the example on screen: a week of hourly records, the
  // flow and the temperature following the day, a pressure above the range of variation one
  // morning and two hours below the meter's smallest flow.
  {
    const QString file = QDir::temp().filePath("Архив ГРС Северная.csv");
    QFile csv(file);
    if (csv.open(QIODevice::WriteOnly)) {
      csv.write("Дата и время;Vр, м3;P, МПа;T, °C\n");
      for (int h = 0; h < 168; ++h) {
        const double day = std::sin((h % 24 - 8) * 3.14159265 / 12);
        double v = 55 + 30 * day + 5 * std::sin(h * 0.7);
        double p = 0.5 + 0.05 * std::sin(h * 0.3);
        const double t = 10 + 6 * day + 2 * std::sin(h / 24.0);
        if (h == 80) p = 0.63;
        if (h == 123 || h == 124) v = 8;
        char time[32], values[64];
        std::snprintf(time, sizeof time, "%02d.03.2026 %02d:00;", 2 + h / 24, h % 24);
        std::snprintf(values, sizeof values, "%.1f;%.3f;%.1f\n", v, p, t);
        csv.write(time);
        csv.write(QByteArray(values).replace('.', ','));  // the device's decimal comma
      }
      csv.close();
    }
    tarikon::gui::ArchiveDialog archive(w.model().form(), ',');
    archive.showMessage = [](const QString& m) { std::fprintf(stderr, "%s\n", m.toStdString().c_str()); };
    archive.show();
    if (archive.openArchive(file)) {
      archive.start();
      for (int i = 0; i < 600 && archive.running(); ++i) settle(50);
      settle(300);
      ok &= save(&archive, out.filePath("archive.png"));
    }
    archive.close();
    QFile::remove(file);
  }
  w.resize(906, 640);
  // The Monte Carlo check at the foot of the page "Анализ", at the window's size.
  if (auto* mc = w.monteCarloPanel()) {
    mc->start();
    for (int i = 0; i < 600 && mc->running(); ++i) settle(50);
    if (auto* scroll = qobject_cast<QScrollArea*>(pages->currentWidget())) scroll->ensureWidgetVisible(mc, 0, 0);
    settle(300);
    ok &= save(mc, out.filePath("monte_carlo.png"));
  }

  // "Проверить папку…" over the example points and a damaged file.
  const QString points = QDir::temp().filePath("tarikon-screenshots-batch");
  QDir(points).removeRecursively();
  QDir().mkpath(points + "/Участок 2");
  {
    namespace fs = std::filesystem;
    const fs::path examples = fs::path(TARIKON_SOURCE_DATA) / "examples";
    int i = 0;
    for (const auto& e : fs::directory_iterator(examples))
      if (e.path().extension() == ".dU")
        fs::copy_file(e.path(), fs::path(points.toStdString()) / (i++ % 2 ? "Участок 2" : "") / e.path().filename());
    QFile broken(points + "/Узел без конца.dU");
    if (broken.open(QIODevice::WriteOnly)) broken.write("1\n0\n0\n");
  }
  tarikon::gui::BatchDialog batch(',');  // at its own size
  batch.show();
  batch.start(points.toStdString());
  for (int i = 0; i < 200 && batch.running(); ++i) settle(50);
  settle(200);
  ok &= save(&batch, out.filePath("batch.png"));
  // Worked through: the points below level В shown, searched by a pipeline's word.
  batch.setFilter("level=В", "");
  batch.table().setCurrentCell(-1, -1);
  settle(200);
  ok &= save(&batch, out.filePath("batch-filtered.png"));
  batch.setFilter("", "");
  batch.close();
  QDir(points).removeRecursively();

  // "Сравнить с файлом…": the example on screen beside a copy of it in which the pressure
  // transducer was replaced (its range and error) and the Decree's limits are checked.
  if (!examples.empty()) {
    const std::filesystem::path other = std::filesystem::path(QDir::temp().filePath("Узел учета 2025.dU").toStdString());
    {
      tarikon::calc::ManualTimer timer;
      tarikon::calc::MainForm m(timer, ',');
      tarikon::io::LoadInputData(m, {}, examples.front());
      for (const auto& [n, v] : {std::pair{"PizbPredstr", "2,5"}, std::pair{"P1sisstr", "0,5"}, std::pair{"P1tip", "АИР-20/М2"}})
        m.form().userSetText(n, v);
      m.form().userSetChecked("pr_Norma", true);
      m.form().userSetChecked("pr_U0", true);
      tarikon::io::SaveInputData(m, {}, other);
    }
    const tarikon::compare::PointFile file(other, ',');
    if (file.ok()) {
      const auto c = tarikon::compare::comparePoints({w.model().form(), *w.model().recalc().result()}, file.point());
      tarikon::gui::CompareDialog dialog;
      dialog.resize(1100, 620);
      dialog.show(c, {"На экране", "В файле " + other.filename().string()}, ',',
                  "На экране: " + QString::fromStdString(examples.front().filename().string()) +
                      "\nФайл: " + QString::fromStdString(other.string()));
      settle(300);
      ok &= save(&dialog, out.filePath("compare.png"));
      dialog.close();
    }
    std::filesystem::remove(other);
  }
  // Help: a wrong field framed with its message as tooltip and its page's tab marked, the
  // field's help (F1) and the guide ("Справка" → "Руководство").
  if (!examples.empty()) {
    w.view().safely([&] { tarikon::io::LoadInputData(w.model(), {}, examples.front()); });
    w.view().safely([&] { w.model().form().userSetText("PizbStr", "0,5.1"); });
    w.model().recalc().TimerProvTimer();
    pages->setCurrentIndex(1);
    w.raise();
    w.activateWindow();
    settle(300);
    if (QWidget* field = w.view().widget("PizbStr")) {
      QToolTip::showText(field->mapToGlobal(QPoint(field->width() / 2, field->height())),
                         tarikon::gui::FieldGuide::toolTipHtml(w.fieldGuide().toolTip("PizbStr")), field);
      settle(300);
      const QRect r = w.frameGeometry();
      const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0, r.x(), r.y(), r.width(), r.height());
      const bool saved = shot.save(out.filePath("help-framed-field.png"));
      std::printf("%s %s\n", saved ? "wrote" : "FAILED", out.filePath("help-framed-field.png").toStdString().c_str());
      ok &= saved;
      QToolTip::hideText();
    }
    w.setHelpFolders({std::filesystem::path(TARIKON_SOURCE_DATA)});
    w.help().resize(900, 620);
    w.help().showControl("PizbStr");
    settle(300);
    ok &= save(&w.help(), out.filePath("help-field.png"));
    w.help().showGuide();
    w.help().find("Монте-Карло");
    settle(300);
    ok &= save(&w.help(), out.filePath("help-guide.png"));
    w.help().hide();
  }
  // Long messages wrap: the first example with its temperature outside the range of the control
  // points.
  if (!examples.empty()) {
    w.view().safely([&] { tarikon::io::LoadInputData(w.model(), {}, examples.front()); });
    w.view().safely([&] { w.model().form().userSetText("Tstr", "40"); });
    w.model().recalc().TimerProvTimer();
    pages->setCurrentIndex(0);
    settle(300);
    ok &= save(&w, out.filePath("main-messages.png"));
  }
  // The control-point table of the ρ conversion (the third example): its density headers.
  for (const auto& e : examples)
    if (e.filename().string().find("ρ") != std::string::npos) {
      w.view().safely([&] { tarikon::io::LoadInputData(w.model(), {}, e); });
      w.model().recalc().TimerProvTimer();
      for (int i = 0; i < pages->count(); ++i)
        if (pages->widget(i)->isAncestorOf(&w.controlPoints())) pages->setCurrentIndex(i);
      settle(300);
      ok &= save(&w, out.filePath("page-5-rho.png"));
    }
  // A gauge pressure of 9 MPa: every field the three messages read framed, the pressure
  // transducer's tab marked; the help of two messages about ranges.
  if (!examples.empty()) {
    w.view().safely([&] { tarikon::io::LoadInputData(w.model(), {}, examples.front()); });
    w.view().safely([&] { w.model().form().userSetText("PizbStr", "9"); });
    w.model().recalc().TimerProvTimer();
    for (int i = 0; i < pages->count(); ++i)
      if (pages->widget(i)->isAncestorOf(w.view().widget("PizbPredstr"))) pages->setCurrentIndex(i);
    w.view().focusControl("PizbPredstr");
    settle(300);
    ok &= save(&w, out.filePath("framed-pressure-transducer.png"));
    pages->setCurrentIndex(1);
    settle(300);
    ok &= save(&w, out.filePath("framed-pressure-medium.png"));
    w.help().resize(900, 620);
    for (int n : {152, 170}) {
      w.help().showMessage(n);
      settle(300);
      ok &= save(&w.help(), out.filePath(QString("help-message-%1.png").arg(n)));
    }
    w.help().hide();
  }
  // The program as tarikon puts it together, an example open: "Исходные данные" with every item
  // reachable ("Сравнить с файлом…" too).
  if (!examples.empty()) {
    const QString start = QDir::temp().filePath("tarikon-screenshots-program");
    QDir(start).removeRecursively();
    QDir().mkpath(start);
    {
      tarikon::gui::Program program(',', start.toStdString(), {std::filesystem::path(TARIKON_SOURCE_DATA)});
      program.files().showMessage = [](const QString&) {};
      program.startUp();
      tarikon::gui::MainWindow& pw = program.window();
      pw.resize(1280, 860);
      pw.show();
      program.files().openFile(QString::fromStdString(examples.front().string()));
      pw.model().recalc().TimerProvTimer();
      settle(300);
      if (auto* data = pw.findChild<QMenu*>("IshodnyeDannye")) {
        data->popup(pw.mapToGlobal(QPoint(8, pw.menuBar()->height())));
        settle(400);
        const QRect r = pw.frameGeometry().united(data->geometry());
        const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0, r.x(), r.y(), r.width(), r.height());
        const bool saved = shot.save(out.filePath("menu-data.png"));
        std::printf("%s %s\n", saved ? "wrote" : "FAILED", out.filePath("menu-data.png").toStdString().c_str());
        ok &= saved;
        data->hide();
      }
      pw.askSave = [](const QString&) { return tarikon::window::SaveAnswer::DontSave; };
      pw.close();
    }
    QDir(start).removeRecursively();
  }
  // The catalogue of instrument types: the choice on the temperature page (searched as typed,
  // the entry's fields below), the save of the page and the catalogue.
  {
    const std::filesystem::path dir = QDir::temp().filePath("tarikon-screenshots-catalogue").toStdString();
    std::filesystem::remove_all(dir);
    w.catalogue().userFile = dir / "catalogue.sqlite";
    w.catalogue().companyFile = nullptr;
    tarikon::catalogue::Imported in = tarikon::catalogue::readImport(kCatalogueCsv);
    tarikon::catalogue::Store store(w.catalogue().userFile, tarikon::catalogue::Store::Access::Write);
    if (!in.error.empty() || !store.add(in.entries).empty()) std::printf("FAILED the catalogue: %s\n", in.error.c_str());
    w.catalogue().runChooser = [&](tarikon::gui::CatalogueChooser& d) {
      d.show();
      d.search()->setText("метран");
      if (d.list()->rowCount() > 1) d.list()->selectRow(1);
      settle(300);
      ok &= save(&d, out.filePath("catalogue-choice.png"));
      return false;
    };
    w.catalogue().chooseButton("temperature")->click();
    w.catalogue().runSave = [&](tarikon::gui::CatalogueEntryDialog& d) {
      d.type()->setText("ТСП-Н исп. 2");
      d.registerNo()->setText("00006-06");
      d.maker()->setText("Изготовитель");
      d.source()->setText("описание типа, 12.03.2021");
      d.show();
      settle(300);
      ok &= save(&d, out.filePath("catalogue-save.png"));
      return false;
    };
    w.catalogue().saveButton("temperature")->click();
    w.catalogue().runCatalogue = [&](tarikon::gui::CatalogueWindow& d) {
      d.show();
      if (d.list()->rowCount() > 3) d.list()->selectRow(3);
      settle(300);
      ok &= save(&d, out.filePath("catalogue.png"));
    };
    w.catalogue().showCatalogue();
    std::filesystem::remove_all(dir);
  }
  return ok ? 0 : 1;
}
