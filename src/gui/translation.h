#pragma once
// Qt's own texts (the file and print dialogs, message boxes, standard buttons) in Russian: the
// translation Debian ships in qt6-translations-l10n, from Qt's translations folder.
#include <QString>

namespace tarikon::gui {

// Installs the translation once for the running application; false when it is not there (the
// dialogs then speak English and nothing else changes).
bool installQtRussian();

}  // namespace tarikon::gui
