// tarikon: the desktop program.
#include <QApplication>
#include <QLocale>

#include "gui/main_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Numbers are read and written with the decimal separator of the system locale.
  const QString point = QLocale::system().decimalPoint();
  const char sep = point == "." ? '.' : ',';
  tarikon::gui::MainWindow w(sep);
  w.show();
  return app.exec();
}
