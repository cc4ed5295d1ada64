#pragma once
// Choosing a file or a folder in Qt's own dialog as the program shows it: wide enough for whole
// file names, the name column taking what the size and date columns leave (each as wide as its
// contents; no kind column), the places beside it as wide as their names. Where the desktop
// offers its own dialog, that one is shown instead.
#include <QString>

class QFileDialog;
class QWidget;

namespace tarikon::gui {

void fitFileList(QFileDialog& d);

// The file chosen to open, the file to write (an existing one only after the question whether
// to replace it), the folder chosen; "" when the dialog was cancelled.
QString chooseOpenFile(QWidget* parent, const QString& title, const QString& dir, const QString& filter);
QString chooseSaveFile(QWidget* parent, const QString& title, const QString& proposed, const QString& filter);
QString chooseFolder(QWidget* parent, const QString& title, const QString& dir);

}  // namespace tarikon::gui
