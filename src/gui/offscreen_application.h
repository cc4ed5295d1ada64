#pragma once
// A Qt application on the offscreen platform for drawing without a display (tarikon-calc's
// report and plot): made only while no application exists, gone with the scope. Qt's own
// remarks about the session (no runtime folder and the like) are kept off the error stream;
// critical and fatal ones still reach it.
#include <QCoreApplication>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace tarikon::gui {

// App is QGuiApplication for painting, QApplication when a graphics widget draws (charts).
template <class App>
class OffscreenApplication {
 public:
  OffscreenApplication() {
    if (QCoreApplication::instance() != nullptr) return;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "tarikon-calc";
    static char* argv[] = {name, nullptr};
    previous_ = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& msg) {
      if (type == QtFatalMsg || type == QtCriticalMsg) fprintf(stderr, "%s\n", qPrintable(msg));
    });
    app_ = std::make_unique<App>(argc, argv);
  }
  OffscreenApplication(const OffscreenApplication&) = delete;
  OffscreenApplication& operator=(const OffscreenApplication&) = delete;
  ~OffscreenApplication() {
    if (!app_) return;
    app_.reset();
    qInstallMessageHandler(previous_);
  }

 private:
  std::unique_ptr<App> app_;
  QtMessageHandler previous_ = nullptr;
};

}  // namespace tarikon::gui
