#pragma once
// The wheel never edits: over a drop-down or spin box that does not have the keyboard focus
// the wheel scrolls the page it stands on instead of changing the value. One filter for the
// whole application (main window, settings, calculator, report preview), installed once.
#include <QObject>

namespace tarikon::gui {

class WheelGuard : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  // Installs one guard on the running application (a second call does nothing).
  static void install();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace tarikon::gui
