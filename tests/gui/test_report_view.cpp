// The report's preview: A4 pages drawn by the one page painter, zoom, navigation, finding
// text on a later page, and the PDF written from the window with the same pages.
#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QSpinBox>
#include <QImage>
#include <QLabel>
#include <QPrinter>
#include <sys/stat.h>
#include <cerrno>
#include <system_error>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QTemporaryDir>
#include <QtTest>

#include "calc/main_form.h"
#include "calc/timer.h"
#include "gui/report/report_pages.h"
#include "gui/report_view.h"
#include "io/safe_file.h"
#include "io/du_file.h"
#include "report/allowed_page.h"
#include "report/report.h"
#include <QTextTable>
#include <QTextLayout>
#include <filesystem>

using namespace tarikon;

namespace {

// A composite report of many lines, so the lines report takes more than one page.
QString sampleHtml() {
  calc::ManualTimer timer;
  calc::MainForm main(timer, ',');
  main.ClearInputs();
  calc::PassResult r;
  r.verdicts.switches.norma = true;  // the conclusions and the signature
  r.cells.headers = {"Температура, °C", "Абсолютное\nдавление, МПа", "", "Расход/неопределенность"};
  r.cells.at(0, 4) = "100 ";
  r.cells.at(2, 4) = "443,816 \n±0,16 (А)";
  report::Report rep;
  for (int i = 1; i <= 90; ++i) rep.lines.push_back("  Строка отчета номер " + std::to_string(i));
  rep.lines.push_back("  Последняя строка: контрольная фраза");
  rep.variables = report::ReportVariables(main.form(), r, "5", {"Инженер", "И.И. Иванов"});
  const auto t = report::loadTemplates(TARIKON_DATA);
  if (!t) return {};
  return QString::fromStdString(report::compositeHtml(report::fillReport(rep, *t)));
}

std::filesystem::path example(int n) {
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(TARIKON_DATA) / "examples"))
    if (e.path().filename().string().starts_with("Пример " + std::to_string(n))) return e.path();
  return {};
}

}  // namespace

class TestReportView : public QObject {
  Q_OBJECT
 private slots:
  void pagesAreA4AndNumbered() {
    const QString html = sampleHtml();
    QVERIFY(!html.isEmpty());
    gui::ReportPages pages(html);
    // 91 lines and the table on a page of its own: three pages.
    QCOMPARE(pages.pageCount(), 3);
    const QSizeF s = pages.pageSize();
    QVERIFY(qAbs(s.width() / gui::ReportPages::kLayoutDpi * 25.4 - 210) < 0.5);
    QVERIFY(qAbs(s.height() / gui::ReportPages::kLayoutDpi * 25.4 - 297) < 0.5);
    const QImage img = pages.pageImage(0, 50);
    QCOMPARE(img.width(), qCeil(210 / 25.4 * 50));
    // Something is drawn on white paper.
    bool ink = false;
    for (int y = 0; y < img.height() && !ink; y += 2)
      for (int x = 0; x < img.width() && !ink; x += 2) ink = img.pixelColor(x, y).lightness() < 128;
    QVERIFY(ink);
  }

  void navigationZoomAndFind() {
    gui::ReportView view(sampleHtml(), "Отчет");
    view.show();
    QCOMPARE(view.page(), 0);
    view.showPage(2);
    QCOMPARE(view.page(), 2);
    view.showPage(99);
    QCOMPARE(view.page(), 2);
    view.showPage(-1);
    QCOMPARE(view.page(), 0);
    auto* sheet = view.findChild<QLabel*>("Sheet");
    QVERIFY(sheet);
    const int w100 = sheet->width();
    view.setZoom(2.0);
    QVERIFY(qAbs(sheet->width() - 2 * w100) <= 2);
    // The phrase of the last line is on the second page; the signature on the third.
    QVERIFY(view.findNext("контрольная фраза"));
    QCOMPARE(view.page(), 1);
    QVERIFY(view.findNext("И.И. Иванов"));
    QCOMPARE(view.page(), 2);
    QVERIFY(!view.findNext("нет такого текста"));
  }

  // The pages stand one under the other: scrolling reaches the next page; Ctrl+wheel zooms,
  // and the next preview opens at the same zoom.
  void wheelScrollsAndCtrlWheelZooms() {
    auto* view = new gui::ReportView(sampleHtml(), "Отчет");
    view->show();
    view->setZoom(1.0);
    auto* scroll = view->findChild<QScrollArea*>("Sheets");
    QVERIFY(scroll);
    QCOMPARE(view->findChildren<QLabel*>("Sheet").size(), 3);
    QScrollBar* bar = scroll->verticalScrollBar();
    QVERIFY(bar->maximum() > 2 * view->findChild<QLabel*>("Sheet")->height());
    bar->setValue(bar->maximum());
    QCOMPARE(view->page(), 2);
    bar->setValue(0);
    QCOMPARE(view->page(), 0);
    const QPoint at = scroll->viewport()->rect().center();
    QWheelEvent zoomIn(at, scroll->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                       Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(scroll->viewport(), &zoomIn);
    QVERIFY(qAbs(view->zoom() - 1.25) < 1e-9);
    QCOMPARE(bar->value(), 0);  // Ctrl+wheel does not scroll
    delete view;
    gui::ReportView next(sampleHtml(), "Отчет");
    QVERIFY(qAbs(next.zoom() - 1.25) < 1e-9);
    next.setZoom(1.0);
  }

  // Every way to a page brings that page into the view (not only the number and the bar); the
  // zoom box always names the zoom shown, also after Ctrl+wheel and in the next preview.
  void everyWayToAPageShowsItAndTheZoomBoxSaysTheZoom() {
    gui::ReportView view(sampleHtml(), "Отчет");
    view.show();
    view.setZoom(1.0);
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    auto* scroll = view.findChild<QScrollArea*>("Sheets");
    const QList<QLabel*> sheets = view.findChildren<QLabel*>("Sheet");
    QCOMPARE(sheets.size(), 3);
    // The page under the upper third of the view, as the user sees it.
    const auto onScreen = [&] {
      const int y = scroll->viewport()->height() / 3;
      for (int i = 0; i < sheets.size(); ++i) {
        const int top = sheets[i]->mapTo(scroll->viewport(), QPoint(0, 0)).y();
        if (top <= y && y < top + sheets[i]->height()) return i;
      }
      return -1;
    };
    const auto click = [&](const char* name) {
      auto* b = view.findChild<QAbstractButton*>(name);
      QVERIFY(b);
      QTest::mouseClick(b, Qt::LeftButton);
    };
    QCOMPARE(onScreen(), 0);
    click("NextPage");
    QCOMPARE(view.page(), 1);
    QCOMPARE(onScreen(), 1);
    click("LastPage");
    QCOMPARE(view.page(), 2);
    QCOMPARE(onScreen(), 2);
    click("PrevPage");
    QCOMPARE(onScreen(), 1);
    click("FirstPage");
    QCOMPARE(onScreen(), 0);
    auto* box = view.findChild<QSpinBox*>("PageBox");
    box->setValue(3);
    QCOMPARE(view.page(), 2);
    QCOMPARE(onScreen(), 2);
    QTest::keyClick(&view, Qt::Key_PageUp);
    QCOMPARE(view.page(), 1);
    QCOMPARE(onScreen(), 1);
    QTest::keyClick(&view, Qt::Key_PageDown);
    QCOMPARE(onScreen(), 2);
    QVERIFY(view.findNext("контрольная фраза"));
    QCOMPARE(view.page(), 1);
    QCOMPARE(onScreen(), 1);
    // The page box follows the view and the view the box.
    QCOMPARE(box->value(), 2);

    // Ctrl+wheel to a zoom the list does not hold: the box names it.
    auto* zoom = view.findChild<QComboBox*>("ZoomBox");
    QCOMPARE(zoom->currentText(), QString("100 %"));
    const QPoint at = scroll->viewport()->rect().center();
    for (int i = 0; i < 2; ++i) {
      QWheelEvent wheel(at, scroll->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                        Qt::ControlModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(scroll->viewport(), &wheel);
    }
    QVERIFY(qAbs(view.zoom() - 1.5625) < 1e-9);
    QCOMPARE(zoom->currentText(), QString("156 %"));
    QCOMPARE(onScreen(), 1);  // the zoom keeps the page in view
    // The next preview opens at that zoom and says so.
    gui::ReportView next(sampleHtml(), "Отчет");
    QVERIFY(qAbs(next.zoom() - 1.5625) < 1e-9);
    QCOMPARE(next.findChild<QComboBox*>("ZoomBox")->currentText(), QString("156 %"));
    // Back to a zoom of the list: the box's own item is gone.
    next.setZoom(1.0);
    QCOMPARE(next.findChild<QComboBox*>("ZoomBox")->currentText(), QString("100 %"));
    QCOMPARE(next.findChild<QComboBox*>("ZoomBox")->findText("156 %"), -1);
  }

  // The tables of the pages after the control points (the budget, the allowed errors): their
  // heading row repeats on every page a table reaches, and no word of a cell is broken over
  // two lines ("относит|ельная").
  void tablesRepeatTheirHeadingAndKeepWordsWhole() {
    calc::ManualTimer timer;
    calc::MainForm main(timer, ',');
    QVERIFY(io::openPointFile(main, example(1)).loaded());
    main.recalc().TimerProvTimer();
    report::Sections sections;
    sections.set(report::Section::Allowed, true);
    sections.set(report::Section::Chart, false);
    const std::string body = report::pagesAfterTable(main.form(), *main.recalc().result(), ',', sections, std::nullopt);
    gui::ReportPages pages(QString::fromStdString("<html><body>" + body + "</body></html>"));
    QVERIFY(pages.pageCount() >= 2);
    int tables = 0;
    for (QTextFrame* frame : pages.document().rootFrame()->childFrames()) {
      auto* table = qobject_cast<QTextTable*>(frame);
      if (!table) continue;
      ++tables;
      QCOMPARE(table->format().headerRowCount(), 1);
      for (int row = 0; row < table->rows(); ++row)
        for (int col = 0; col < table->columns(); ++col) {
          const QTextTableCell cell = table->cellAt(row, col);
          for (QTextBlock b = cell.firstCursorPosition().block(); b.isValid(); b = b.next()) {
            const QTextLayout* lay = b.layout();
            for (int i = 1; i < lay->lineCount(); ++i) {
              const int at = lay->lineAt(i).textStart();
              const QChar before = b.text().at(at - 1);
              QVERIFY2(before.isSpace() || before == '-' || before == '/' || before == ',',
                       qPrintable(b.text().left(at) + "|" + b.text().mid(at)));
            }
            if (b == cell.lastCursorPosition().block()) break;
          }
        }
    }
    QCOMPARE(tables, 2);
  }

  void pdfNameProposed() {
    gui::ReportView view(sampleHtml(), "Отчет");
    view.setPdfName("Узел 1 № 5.pdf");
    QCOMPARE(view.pdfName(), QString("Узел 1 № 5.pdf"));
  }

  void pdfFromTheWindow() {
    gui::ReportView view(sampleHtml(), "Отчет");
    QTemporaryDir dir;
    const QString file = dir.filePath("report.pdf");
    QCOMPARE(view.savePdf(file), QString());
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QVERIFY(bytes.startsWith("%PDF"));
    // Three pages of A4 (595 × 842 points).
    QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 3);
    QVERIFY(bytes.contains("/MediaBox [0 0 595") || bytes.contains("/MediaBox [0 0 594"));
  }

  // "Печать" to a file goes through the program's safe writer: a full disk leaves the old file
  // whole and is said; a FIFO or a folder is refused, nothing written into it.
  void printingToAFileIsWrittenSafely() {
    gui::ReportView view(sampleHtml(), "Отчет");
    QTemporaryDir dir;
    const QString file = dir.filePath("report.pdf");
    {
      QPrinter printer(QPrinter::HighResolution);
      printer.setOutputFileName(file);
      QCOMPARE(view.printOn(printer), QString());
    }
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray good = f.readAll();
    f.close();
    QVERIFY(good.startsWith("%PDF"));

    io::fileCalls().write = [](int, const void*, std::size_t) -> ssize_t {
      errno = ENOSPC;
      return -1;
    };
    QString failed;
    {
      QPrinter printer(QPrinter::HighResolution);
      printer.setOutputFileName(file);
      failed = view.printOn(printer);
    }
    io::resetFileCalls();
    QVERIFY2(failed.contains(QString::fromStdString(std::generic_category().message(ENOSPC))), qPrintable(failed));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), good);  // the old file whole
    f.close();

    const QString fifo = dir.filePath("fifo.pdf");
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFileName(fifo);
    const QString refused = view.printOn(printer);
    QVERIFY2(refused.startsWith("Не удалось записать файл"), qPrintable(refused));
    QVERIFY(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile());
  }
};

QTEST_MAIN(TestReportView)
#include "test_report_view.moc"
