#pragma once
// The recalculation timer as the cycle sees it: a single-shot, one-second timer. The window
// gives a QTimer; tests give a fake one they fire by hand.
namespace tarikon::calc {

class Timer {
 public:
  virtual ~Timer() = default;
  virtual void enable() = 0;   // starts the interval anew
  virtual void disable() = 0;
  virtual bool enabled() const = 0;
};

// A timer that only records its state; the owner fires it by calling the cycle's
// TimerProvTimer.
class ManualTimer : public Timer {
 public:
  void enable() override {
    enabled_ = true;
    ++starts_;
  }
  void disable() override { enabled_ = false; }
  bool enabled() const override { return enabled_; }
  int starts() const { return starts_; }

 private:
  bool enabled_ = false;
  int starts_ = 0;
};

}  // namespace tarikon::calc
