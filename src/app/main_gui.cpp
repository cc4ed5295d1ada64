// tarikon: the desktop program. `tarikon [FILE.dU]` starts as usual (the last-entered data or
// the defaults) and then loads FILE as "Загрузить" would; the desktop entry passes the file a
// user opens this way. `tarikon --check [FILE.dU]` does the same start-up without showing the
// window, prints its messages and exits, so an installation can be checked from a terminal.
#include <QApplication>
#include <QCommandLineParser>
#include <QLocale>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "gui/file_actions.h"
#include "gui_options.h"
#include "gui/main_window.h"
#include "gui/report_actions.h"
#include "gui/settings_window.h"
#include "gui/translation.h"
#include "gui/wheel_guard.h"
#include "io/settings.h"
#include "text/separator.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("tarikon");
  QApplication::setApplicationVersion(TARIKON_VERSION);
  QApplication::setDesktopFileName("tarikon");
  tarikon::gui::installQtRussian();
  tarikon::gui::WheelGuard::install();

  // The options as declared for the manual page too (gui_options.h); Qt answers --help and --version.
  namespace cli = tarikon::cli;
  const auto q = [](std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); };
  QCommandLineParser cl;
  cl.setApplicationDescription(q(cli::kGuiDecl.summary));
  QCommandLineOption check("check");
  for (const cli::Option& o : cli::kGuiDecl.options) {
    if (o.name == "--help") {
      cl.addHelpOption();
    } else if (o.name == "--version") {
      cl.addVersionOption();
    } else if (o.name == "--check") {
      check.setDescription(q(o.help));
      cl.addOption(check);
    }
  }
  cl.addPositionalArgument("ФАЙЛ.dU", q(cli::kGuiFileHelp), q(cli::kGuiFileOperand));
  cl.process(app);
  const QStringList files = cl.positionalArguments();
  if (files.size() > 1) {
    std::fputs("tarikon: можно указать только один файл\n", stderr);
    return 2;
  }

  // The start directory is the current one; the templates are looked for there first, then
  // where the installed program keeps its data.
  const auto start = std::filesystem::current_path();
  // Numbers are read and written with the separator of the settings: as in the system (a comma
  // when the system has no real locale), a comma or a point.
  const int choice = tarikon::io::loadSettings(start, tarikon::io::defaultSettings()).settings.separator;
  const char sep = tarikon::text::programSeparator(static_cast<tarikon::text::SeparatorChoice>(choice),
                                                   QLocale::system().decimalPoint() == "." ? '.' : ',',
                                                   QLocale::system().name().toStdString());
  tarikon::gui::MainWindow w(sep);
  const auto dataFolders = tarikon::io::templateFolders(start, QCoreApplication::applicationDirPath().toStdString());
  w.setHelpFolders(dataFolders);
  tarikon::gui::FileActions fa(w, start, dataFolders, cl.isSet(check));
  if (cl.isSet(check))
    fa.showMessage = [](const QString& m) { std::fprintf(stderr, "%s\n", m.toUtf8().constData()); };
  const tarikon::io::StartUpReport started = fa.startUp();
  // "Отчет" → "Просмотр" / "Печать": built from the templates found at start-up, numbered and
  // signed as the settings window says when the report is built.
  if (started.templates && !fa.blocked()) {
    auto* report = new tarikon::gui::ReportActions(w, w.model(), sep, *started.templates, [&fa] { return fa.reportSettings(); });
    w.setActions({.save = [&fa] { return fa.N3Click(); },
                  .saveAs = [&fa] { return fa.saveAsClick(); },
                  .load = [&fa] { fa.N4Click(); },
                  .checkFolder = [&fa] { fa.ProverkaPapkiClick(); },
                  .preview = [report] { report->N2_Click(); },
                  .print = [report] { report->N9Click(); },
                  .settings = [&fa] { fa.N8Click(); },
                  .open = [&fa](const QString& f) { fa.openFile(f); },
                  .budgetExtra = [report](std::optional<tarikon::report::ExtraSection> extra) {
                    report->setBudgetExtra(std::move(extra));
                  }});
  }
  bool loaded = true;
  if (!files.isEmpty()) loaded = fa.loadGiven(files.front());
  if (cl.isSet(check)) {
    // Usable means: the templates found, the file (if any) read whole, the data folder writable
    // and the last-entered data whole. The messages above tell the details.
    std::vector<std::string> why;
    if (fa.blocked()) why.emplace_back("рабочая область заблокирована");
    if (!loaded) why.emplace_back("файл не прочитан");
    else if (!files.isEmpty() && fa.lastLoadPartial()) why.emplace_back("файл прочитан не полностью");
    if (!started.dataDirProblem.empty()) why.emplace_back("в папку данных нельзя записывать");
    if (started.lastDataDamaged) why.emplace_back("последние введенные данные повреждены");
    std::string line = why.empty() ? "ok" : "not ok";
    for (std::size_t i = 0; i < why.size(); ++i) line += (i == 0 ? ": " : "; ") + why[i];
    std::printf("%s\n", line.c_str());
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
      if (errno != EPIPE) std::fprintf(stderr, "tarikon: не удалось записать вывод: %s\n", std::strerror(errno));
      return 2;
    }
    return why.empty() ? 0 : 1;
  }
  w.show();
  return app.exec();
}
