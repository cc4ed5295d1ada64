/*
 * Switches fonts to kInterfaceFamily only when the font database lists that family, and otherwise
 * leaves them as they are. Only the family is changed, so point sizes and weights stay.
 */
#include "gui/interface_font.h"

#include <QApplication>
#include <QFontDatabase>
#include <QWidget>

namespace tarikon::gui {

bool interfaceFontInstalled() { return QFontDatabase::families().contains(kInterfaceFamily); }

QFont interfaceFont() {
  QFont f = QApplication::font();
  if (interfaceFontInstalled()) f.setFamily(kInterfaceFamily);
  return f;
}

void applyInterfaceFont(QWidget* window) {
  if (!interfaceFontInstalled()) return;
  QFont f = window->font();
  f.setFamily(kInterfaceFamily);
  window->setFont(f);
  // Children with a font of their own do not follow the window's font, so each one is changed
  // here.
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!w->testAttribute(Qt::WA_SetFont)) continue;  // it inherits the family from its parent
    QFont own = w->font();
    own.setFamily(kInterfaceFamily);
    w->setFont(own);
  }
}

}  // namespace tarikon::gui
