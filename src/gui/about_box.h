#pragma once
// TForm3, the About box: the emblem, the product name and its version. While it is shown the
// main window is disabled; closing it in any way enables the main window again.
#include <QDialog>

class QLabel;

namespace tarikon::gui {

class AboutBox : public QDialog {
  Q_OBJECT
 public:
  explicit AboutBox(QWidget* parent = nullptr);
  // Shows the box centred over `over`.
  void showOver(QWidget* over);

 protected:
  void showEvent(QShowEvent* e) override;  // FormShow

 private:
  QLabel* label3_ = nullptr;
};

}  // namespace tarikon::gui
