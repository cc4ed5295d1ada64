#include "gui/wheel_guard.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QPointer>

namespace tarikon::gui {
namespace {

// The value widget a wheel event over `w` would change: a drop-down or spin box, or the one
// `w` belongs to (the line edit inside an editable drop-down or a spin box).
QWidget* valueWidget(QObject* o) {
  for (auto* w = qobject_cast<QWidget*>(o); w; w = w->parentWidget()) {
    if (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w)) return w;
    if (w->isWindow()) break;
  }
  return nullptr;
}

bool isOpen(QWidget* w) {
  auto* box = qobject_cast<QComboBox*>(w);
  return box && box->view() && box->view()->isVisible();
}

}  // namespace

void WheelGuard::install() {
  static QPointer<WheelGuard> guard;
  if (guard || !qApp) return;
  guard = new WheelGuard(qApp);
  qApp->installEventFilter(guard);
}

bool WheelGuard::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Polish:
      // A drop-down takes the focus from the wheel by default; here the wheel never gives it.
      if (auto* w = qobject_cast<QWidget*>(watched); w && (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w)))
        if (w->focusPolicy() == Qt::WheelFocus) w->setFocusPolicy(Qt::StrongFocus);
      break;
    case QEvent::Wheel:
      if (QWidget* w = valueWidget(watched); w && !w->hasFocus() && !isOpen(w)) {
        // Not for this widget: the event goes on to its parents, up to the scrolled page.
        event->ignore();
        return true;
      }
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace tarikon::gui
