// tarikon: the desktop program. `tarikon [FILE.dU]` starts as usual (the last-entered data or
// the defaults) and then loads FILE as "Загрузить" would; the desktop entry passes the file a
// user opens this way. `tarikon --check [FILE.dU]` does the same start-up without showing the
// window, prints its messages and exits, so an installation can be checked from a terminal.
#include <QApplication>
#include <QCommandLineParser>
#include <QLineEdit>
#include <QLocale>
#include <cstdio>
#include <filesystem>

#include "gui/file_actions.h"
#include "gui/main_window.h"
#include "gui/report_actions.h"
#include "gui/settings_window.h"
#include "io/settings.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("tarikon");
  QApplication::setApplicationVersion(TARIKON_VERSION);
  QApplication::setDesktopFileName("tarikon");

  QCommandLineParser cl;
  cl.setApplicationDescription("Тарикон: погрешность и неопределенность измерений объема газа");
  cl.addHelpOption();
  cl.addVersionOption();
  const QCommandLineOption check("check",
                                 "Запустить без окна, вывести сообщения запуска и выйти: 0 — рабочая область "
                                 "доступна и ФАЙЛ (если задан) прочитан, 1 — нет.");
  cl.addOption(check);
  cl.addPositionalArgument("ФАЙЛ.dU", "Файл исходных данных, загружаемый после запуска.", "[ФАЙЛ.dU]");
  cl.process(app);
  const QStringList files = cl.positionalArguments();
  if (files.size() > 1) {
    std::fputs("tarikon: можно указать только один файл\n", stderr);
    return 2;
  }

  // Numbers are read and written with the decimal separator of the system locale.
  const QString point = QLocale::system().decimalPoint();
  const char sep = point == "." ? '.' : ',';
  tarikon::gui::MainWindow w(sep);
  // The start directory is the current one; the templates are looked for there first, then
  // where the installed program keeps its data.
  const auto start = std::filesystem::current_path();
  tarikon::gui::FileActions fa(
      w, start, tarikon::io::templateFolders(start, QCoreApplication::applicationDirPath().toStdString()));
  if (cl.isSet(check))
    fa.showMessage = [](const QString& m) { std::fprintf(stderr, "%s\n", m.toUtf8().constData()); };
  const tarikon::io::StartUpReport started = fa.startUp();
  // "Отчет" → "Просмотр" / "Печать": built from the templates found at start-up, numbered and
  // signed as the settings window says when the report is built.
  if (started.templates && !fa.blocked()) {
    auto* report = new tarikon::gui::ReportActions(w, w.model(), sep, *started.templates, [&fa, start] {
      const auto text = [&](const char* name) {
        const auto* e = fa.settingsWindow().findChild<QLineEdit*>(name);
        return e ? e->text().toStdString() : std::string();
      };
      return tarikon::report::ReportSettings{
          .startDir = start, .numer = fa.settings().numer, .signatory = {text("Edit1"), text("Edit2")}};
    });
    w.setActions({.save = [&fa] { fa.N3Click(); },
                  .load = [&fa] { fa.N4Click(); },
                  .checkFolder = [&fa] { fa.ProverkaPapkiClick(); },
                  .preview = [report] { report->N2_Click(); },
                  .print = [report] { report->N9Click(); },
                  .settings = [&fa] { fa.N8Click(); }});
  }
  bool loaded = true;
  if (!files.isEmpty()) loaded = fa.loadGiven(files.front());
  if (cl.isSet(check)) {
    const bool ok = !fa.blocked() && loaded;
    std::printf("%s\n", ok ? "ok" : "not ok");
    return ok ? 0 : 1;
  }
  w.show();
  return app.exec();
}
