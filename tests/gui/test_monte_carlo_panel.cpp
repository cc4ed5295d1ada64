// The Monte Carlo panel: on the page "Анализ", brought into view from the "Отчет" menu, it runs
// over the window's current pass on worker threads while the event loop goes on, shows its
// figures and histogram, and "Отмена" stops a run without figures. A finished run goes into the
// report's budget page until an edit publishes a new pass.
#include <QAction>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QRegularExpression>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QTabWidget>
#include <QPushButton>
#include <QtTest>

#include "gui/analysis_page.h"
#include "gui/main_window.h"
#include "gui/main_menu.h"
#include "gui/monte_carlo_panel.h"
#include "mc/summary.h"
#include "text/separator.h"

using namespace tarikon;

class MonteCarloPanelTest : public QObject {
  Q_OBJECT

  // A pTZ metering point by GOST 30319.2 with a flowmeter of 1 % and a pressure transducer.
  static void fill(gui::MainWindow& w, char sep = ',') {
    form::Form& f = w.model().form();
    f.userSetIndex("Tip_rst", 0);    // the gas parameters measured
    f.userSetIndex("TipIzmBar", 0);  // and the atmospheric pressure
    const char* edits[][2] = {
        {"Tstr", "10"},        {"PizbStr", "0,5"},     {"PbarStr", "750"},       {"RstStr", "0,68"},
        {"N2Str", "1"},        {"CO2Str", "0,5"},      {"CompPogrStr", "0,05"},  {"QpredMinStr", "10"},
        {"QpredMaxStr", "100"}, {"Diap1minStr", "10"}, {"dP1sisstr", "1"},       {"T11str", "0,15"},
        {"T12str", "0,002"},   {"TminStr", "-50"},     {"TmaxStr", "50"},        {"PizbPredstr", "1,6"},
        {"P1sisstr", "0,25"},  {"PbarMinStr", "600"},  {"PbarMaxStr", "800"},    {"KT1str", "100"},      {"KTTminStr", "0"},       {"KTTmaxStr", "20"},
        {"KTPminStr", "0,4"},  {"KTPmaxStr", "1,2"},
    };
    for (const auto& e : edits) f.userSetText(e[0], text::toSeparator(e[1], sep));
    w.model().recalc().TimerProvTimer();
  }

 private slots:
  void runsFromTheMenuAndShowsItsFigures_data() {
    QTest::addColumn<char>("sep");
    QTest::newRow("comma") << ',';
    QTest::newRow("point") << '.';
  }

  void runsFromTheMenuAndShowsItsFigures() {
    QFETCH(char, sep);
    const char other = sep == ',' ? '.' : ',';
    gui::MainWindow w(sep);
    std::optional<report::ExtraSection> extra;
    int extraCalls = 0;
    gui::MainWindow::Actions actions;
    actions.budgetExtra = [&](std::optional<report::ExtraSection> e) {
      extra = std::move(e);
      ++extraCalls;
    };
    w.setActions(std::move(actions));
    fill(w, sep);
    w.show();
    const auto& lines = w.model().recalc().result()->messageLines;
    QVERIFY2(lines.empty(), lines.empty() ? "" : lines.front().c_str());
    auto* action = w.findChild<QAction*>("McAction");
    QVERIFY(action);
    action->trigger();
    gui::MonteCarloPanel* panel = w.monteCarloPanel();
    QVERIFY(panel);
    QCOMPARE(panel->window(), &w);
    QVERIFY(w.analysis().isAncestorOf(panel));
    auto* pages = w.analysis().parentWidget();
    while (pages && !qobject_cast<QTabWidget*>(pages)) pages = pages->parentWidget();
    QVERIFY(pages);
    QVERIFY(qobject_cast<QTabWidget*>(pages)->currentWidget()->isAncestorOf(&w.analysis()));
    QVERIFY(panel->isVisible());
    panel->findChild<QComboBox*>("McTrials")->setCurrentIndex(1);  // 100 000
    QSignalSpy done(panel, &gui::MonteCarloPanel::finished);
    panel->findChild<QPushButton*>("McStart")->click();
    QVERIFY(panel->running());
    QVERIFY(!panel->findChild<QPushButton*>("McStart")->isEnabled());
    QVERIFY(done.wait(60000));
    QVERIFY(panel->result().has_value());
    const mc::Result& r = *panel->result();
    QCOMPARE(r.trials, std::uint64_t{100000});
    QCOMPARE(r.budget, w.model().recalc().result()->totals.dVc);
    QVERIFY(std::fabs(r.ratio - 1) < 0.05);
    QCOMPARE(panel->findChild<QProgressBar*>("McProgress")->value(),
             panel->findChild<QProgressBar*>("McProgress")->maximum());
    // The panel shows the rows the core writes for the result, numbers with the program's separator,
    // and says which distribution each kind of input gets.
    const QString shown = panel->findChild<QLabel*>("McSummary")->text();
    const mc::Summary sum = mc::summaryOf(r, sep);
    for (const mc::SummaryRow& row : sum.rows) {
      QVERIFY2(shown.contains(QString::fromStdString(row.caption).toHtmlEscaped()), row.caption.c_str());
      QVERIFY2(shown.contains(QString::fromStdString(row.value).toHtmlEscaped()), row.value.c_str());
    }
    QVERIFY(shown.contains("Половина ширины"));
    QVERIFY(shown.contains("Линейная модель"));
    QVERIFY(shown.contains("нелинейности модели"));
    QVERIFY(shown.contains(QString("1%1").arg(QChar(sep))) || shown.contains(QString("0%1").arg(QChar(sep))));
    const QString about = panel->findChild<QLabel*>("McDistributions")->text();
    QVERIFY(about.contains("нормальное"));
    QVERIFY(about.contains("равномерное на этом диапазоне"));
    // The histogram's axes are written by the number writer, with the program's separator.
    auto* histogram = panel->findChild<QChartView*>("McHistogram");
    QVERIFY(histogram);
    // The y title is whole at the window's size: the plot is at least as tall as the title is long.
    const QAbstractAxis* yAxis = histogram->chart()->axes(Qt::Vertical).front();
    const int yTitle = QFontMetrics(yAxis->titleFont()).horizontalAdvance(yAxis->titleText());
    QTRY_VERIFY2(histogram->chart()->plotArea().height() >= yTitle,
                 qPrintable(QString("%1 < %2").arg(histogram->chart()->plotArea().height()).arg(yTitle)));
    const auto axes = histogram->chart()->axes();
    QCOMPARE(axes.size(), 2);
    for (QAbstractAxis* a : axes) {
      auto* c = qobject_cast<QCategoryAxis*>(a);
      QVERIFY(c);
      const QStringList labels = c->categoriesLabels();
      QVERIFY(labels.size() >= 2);
      for (const QString& l : labels) QVERIFY2(!l.contains(QChar(other)), qPrintable(l));
      QVERIFY2(labels.join(' ').contains(QChar(sep)), qPrintable(labels.join(' ')));
    }
    QVERIFY(panel->findChild<QPushButton*>("McStart")->isEnabled());

    // The report's budget page has the run, the same rows with the program's separator...
    QVERIFY(extra.has_value());
    QCOMPARE(extra->rows.front().second, std::string("100000"));
    QCOMPARE(extra->rows.size(), sum.rows.size());
    bool budgetRow = false;
    for (std::size_t i = 0; i < sum.rows.size(); ++i) {
      QCOMPARE(extra->rows[i].first, sum.rows[i].caption);
      QCOMPARE(extra->rows[i].second, sum.rows[i].value);
      if (sum.rows[i].caption.find("δVc") != std::string::npos) {
        budgetRow = true;
        QVERIFY(sum.rows[i].value.find(sep) != std::string::npos);
      }
    }
    QVERIFY(budgetRow);
    QVERIFY(extra->note.find("нелинейности модели") != std::string::npos);
    // ...until an edit publishes a new pass.
    w.model().form().userSetText("Tstr", "15");
    w.model().recalc().TimerProvTimer();
    QVERIFY(!extra.has_value());
    QCOMPARE(extraCalls, 2);
  }

  // The next pass (an edit, a clearing, another point loaded) removes the figures and the
  // histogram of a run over the data before it, and the panel says why; a run still going when
  // the pass comes shows nothing.
  void theNextPassClearsTheResult() {
    gui::MainWindow w(',');
    fill(w);
    w.showMonteCarlo();
    gui::MonteCarloPanel* panel = w.monteCarloPanel();
    auto* summary = panel->findChild<QLabel*>("McSummary");
    auto* histogram = panel->findChild<QChartView*>("McHistogram");
    QVERIFY(histogram);
    panel->findChild<QComboBox*>("McTrials")->setCurrentIndex(1);
    QSignalSpy done(panel, &gui::MonteCarloPanel::finished);
    const auto run = [&] {
      panel->findChild<QPushButton*>("McStart")->click();
      QVERIFY(done.wait(60000));
      QVERIFY(panel->result().has_value());
      QVERIFY(!histogram->chart()->series().isEmpty());
    };
    const auto cleared = [&] {
      QVERIFY(!panel->result().has_value());
      QVERIFY(histogram->chart()->series().isEmpty());
      QVERIFY(histogram->chart()->axes().isEmpty());
      QVERIFY2(summary->text().contains("изменились"), qPrintable(summary->text()));
      QVERIFY(!summary->text().contains("Половина ширины"));
    };
    run();
    w.model().form().userSetText("Tstr", "15");
    w.model().recalc().TimerProvTimer();
    cleared();
    // A clearing publishes a pass as well.
    run();
    w.askSave = [](const QString&) { return window::SaveAnswer::DontSave; };
    w.N7Click();
    w.model().recalc().TimerProvTimer();
    cleared();
    // A run over a pass that is replaced while it goes.
    fill(w);
    panel->findChild<QComboBox*>("McTrials")->setCurrentIndex(3);  // long enough
    panel->findChild<QPushButton*>("McStart")->click();
    QVERIFY(panel->running());
    w.model().form().userSetText("Tstr", "12");
    w.model().recalc().TimerProvTimer();
    QVERIFY(done.wait(60000));
    cleared();
  }

  void cancelStopsARun() {
    gui::MainWindow w(',');
    fill(w);
    w.showMonteCarlo();
    gui::MonteCarloPanel* panel = w.monteCarloPanel();
    panel->findChild<QComboBox*>("McTrials")->setCurrentIndex(3);  // 10 000 000
    QSignalSpy done(panel, &gui::MonteCarloPanel::finished);
    panel->findChild<QPushButton*>("McStart")->click();
    panel->findChild<QPushButton*>("McCancel")->click();
    QVERIFY(done.wait(60000));
    QVERIFY(!panel->result().has_value());
    QVERIFY(panel->findChild<QLabel*>("McSummary")->text().contains("отменен"));
    QVERIFY(!panel->running());
  }

  void aWindowClosedDuringARunStopsIt() {
    auto* w = new gui::MainWindow(',');
    fill(*w);
    w->showMonteCarlo();
    w->monteCarloPanel()->findChild<QComboBox*>("McTrials")->setCurrentIndex(3);
    w->monteCarloPanel()->start();
    delete w;  // cancels and joins the workers; nothing is left running
  }
};

QTEST_MAIN(MonteCarloPanelTest)
#include "test_monte_carlo_panel.moc"
