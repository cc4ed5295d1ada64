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
#include <memory>
#include <string>
#include <vector>

#include "gui/file_actions.h"
#include "gui_options.h"
#include "gui/main_window.h"
#include "gui/program.h"
#include "gui/translation.h"
#include "gui/wheel_guard.h"
#include "io/settings.h"
#include "text/separator.h"

namespace {

QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// The options as declared for the manual page too (gui_options.h).
void declare(QCommandLineParser& cl, QCommandLineOption& check) {
  namespace cli = tarikon::cli;
  cl.setApplicationDescription(q(cli::kGuiDecl.summary));
  for (const cli::Option& d : cli::kGuiDecl.options) {
    if (d.name == "--help") {
      cl.addHelpOption();
    } else if (d.name == "--version") {
      cl.addVersionOption();
    } else if (d.name == "--check") {
      check.setDescription(q(d.help));
      cl.addOption(check);
    }
  }
  cl.addPositionalArgument("ФАЙЛ.dU", q(cli::kGuiFileHelp), q(cli::kGuiFileOperand));
}

// What this command line needs: the window; the working area without a window (--check, on Qt's
// offscreen platform); or no widgets at all (--help, --version, a wrong command line). Only the
// window needs a display.
enum class Needs { Window, WindowlessCheck, Text };

Needs needsOf(int argc, char** argv) {
  QStringList args;
  for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  QCommandLineParser cl;
  QCommandLineOption check("check");
  declare(cl, check);
  if (!cl.parse(args) || cl.isSet("help") || cl.isSet("help-all") || cl.isSet("version") ||
      cl.positionalArguments().size() > 1)
    return Needs::Text;
  return cl.isSet(check) ? Needs::WindowlessCheck : Needs::Window;
}

// What was printed reached standard output: 0, or 2 with the reason (a full disk); a reader
// that went away is not told about it.
int outputWritten() {
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
  if (errno != EPIPE) std::fprintf(stderr, "tarikon: не удалось записать вывод: %s\n", std::strerror(errno));
  return 2;
}

int print(const QString& text) {
  std::fputs(text.toUtf8().constData(), stdout);
  return outputWritten();
}

}  // namespace

int main(int argc, char** argv) {
  const Needs needs = needsOf(argc, argv);
  if (needs == Needs::WindowlessCheck) qputenv("QT_QPA_PLATFORM", "offscreen");
  std::unique_ptr<QCoreApplication> app;
  if (needs == Needs::Text) app = std::make_unique<QCoreApplication>(argc, argv);
  else app = std::make_unique<QApplication>(argc, argv);
  QCoreApplication::setApplicationName("tarikon");
  QCoreApplication::setApplicationVersion(TARIKON_VERSION);
  QGuiApplication::setDesktopFileName("tarikon");
  tarikon::gui::installQtRussian();
  if (needs != Needs::Text) tarikon::gui::WheelGuard::install();

  // Parsed again with Qt's texts in Russian; help and version are printed here (not by Qt), so
  // that an output that could not be written is an error.
  QCommandLineParser cl;
  QCommandLineOption check("check");
  declare(cl, check);
  if (!cl.parse(QCoreApplication::arguments())) {
    std::fprintf(stderr, "tarikon: %s\n", cl.errorText().toUtf8().constData());
    return 2;
  }
  if (cl.isSet("help") || cl.isSet("help-all")) return print(cl.helpText());
  if (cl.isSet("version"))
    return print(QCoreApplication::applicationName() + ' ' + QCoreApplication::applicationVersion() + '\n');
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
  const auto dataFolders = tarikon::io::templateFolders(start, QCoreApplication::applicationDirPath().toStdString());
  tarikon::gui::Program program(sep, start, dataFolders, cl.isSet(check));
  tarikon::gui::MainWindow& w = program.window();
  tarikon::gui::FileActions& fa = program.files();
  if (cl.isSet(check))
    fa.showMessage = [](const QString& m) { std::fprintf(stderr, "%s\n", m.toUtf8().constData()); };
  // The start-up, then "Отчет" built from the templates it found (gui/program.h).
  const tarikon::io::StartUpReport started = program.startUp();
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
    if (const int failed = outputWritten(); failed != 0) return failed;
    return why.empty() ? 0 : 1;
  }
  w.show();
  return QApplication::exec();
}
