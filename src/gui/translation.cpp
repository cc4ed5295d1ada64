/*
 * Loads Qt's qtbase_ru translation from Qt's translations folder and installs it at most once per
 * run, remembering it in a function-local static.
 */
#include "gui/translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace tarikon::gui {

bool installQtRussian() {
  static QTranslator* installed = nullptr;
  if (installed) return true;
  auto* t = new QTranslator(QCoreApplication::instance());
  if (!t->load("qtbase_ru", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete t;
    return false;
  }
  QCoreApplication::installTranslator(t);
  installed = t;
  return true;
}

}  // namespace tarikon::gui
