#pragma once
// The interface font of the program: FreeSans (Debian package fonts-freefont-ttf), with the
// toolkit's own font where it is missing.
#include <QFont>

class QWidget;

namespace tarikon::gui {

inline constexpr const char* kInterfaceFamily = "FreeSans";

// The application font: FreeSans at the toolkit's point size.
QFont interfaceFont();
// Whether FreeSans is installed.
bool interfaceFontInstalled();
// Gives a window and its controls the interface family, keeping their sizes and weights.
void applyInterfaceFont(QWidget* window);

}  // namespace tarikon::gui
