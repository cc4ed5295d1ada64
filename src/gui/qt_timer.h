#pragma once
// The recalculation timer of the window: a single-shot QTimer of one second.
#include <QTimer>
#include <functional>

#include "calc/timer.h"

namespace tarikon::gui {

class QtTimer : public calc::Timer {
 public:
  explicit QtTimer(std::function<void()> onTimeout) {
    timer_.setSingleShot(true);
    timer_.setInterval(1000);
    QObject::connect(&timer_, &QTimer::timeout, [f = std::move(onTimeout)] { f(); });
  }
  void enable() override { timer_.start(); }
  void disable() override { timer_.stop(); }
  bool enabled() const override { return timer_.isActive(); }

 private:
  QTimer timer_;
};

}  // namespace tarikon::gui
