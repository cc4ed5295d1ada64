// Pictures of the main window for a realistic metering point: every page and instrument
// sub-page, the calculator opened for an error field and the About box.
//   tarikon-screenshots OUTDIR
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "gui/about_box.h"
#include "gui/calculator_dialog.h"
#include "gui/form_view.h"
#include "gui/main_window.h"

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
  w.ByProgramMenuClick();
  settle();
  ok &= save(&w.aboutBox(), out.filePath("about.png"));
  w.aboutBox().reject();
  pages->setCurrentIndex(1);
  settle();
  ok &= save(&w, out.filePath("main.png"));

  // The page "Анализ" in a larger window, its largest term unfolded.
  for (int i = 0; i < pages->count(); ++i)
    if (pages->tabText(i) == "Анализ") pages->setCurrentIndex(i);
  w.resize(1200, 860);
  settle(300);
  ok &= save(&w, out.filePath("analysis.png"));
  w.resize(906, 640);
  return ok ? 0 : 1;
}
