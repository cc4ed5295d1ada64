#pragma once
// A number or formula edit keeps the program's decimal separator: "." and "," typed (the
// keypad's too) or pasted become it at once, the caret staying where it was.
#include <QLineEdit>
#include <string>

#include "text/separator.h"

namespace tarikon::gui {

// The edit's text in the program's separator; the edit shows it so when it differed.
inline std::string ownSeparator(QLineEdit& e, char sep) {
  const std::string typed = e.text().toStdString();
  const std::string own = text::toSeparator(typed, sep);
  if (own != typed) {
    const int pos = e.cursorPosition();
    e.setText(QString::fromStdString(own));
    e.setCursorPosition(pos);
  }
  return own;
}

}  // namespace tarikon::gui
