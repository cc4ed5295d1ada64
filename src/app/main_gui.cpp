// tarikon: the desktop program.
#include <QApplication>
#include <QLocale>
#include <filesystem>

#include "gui/file_actions.h"
#include "gui/main_window.h"
#include "io/settings.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Numbers are read and written with the decimal separator of the system locale.
  const QString point = QLocale::system().decimalPoint();
  const char sep = point == "." ? '.' : ',';
  tarikon::gui::MainWindow w(sep);
  // The start directory is the current one; the templates are looked for there first, then
  // where the installed program keeps its data.
  const auto start = std::filesystem::current_path();
  tarikon::gui::FileActions files(
      w, start, tarikon::io::templateFolders(start, QCoreApplication::applicationDirPath().toStdString()));
  files.startUp();
  w.show();
  return app.exec();
}
