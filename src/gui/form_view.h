#pragma once
// Widgets for the Form's controls: built from the page catalogues, named after their
// controls (objectName), kept in step with the Form in both directions. Every edit by the
// user goes through the Form's "user changes X".
#include <QObject>
#include <QWidget>
#include <functional>
#include <map>
#include <string>

#include "form/form.h"

class QTabWidget;
class QGridLayout;

namespace tarikon::gui {

class FormView : public QObject {
  Q_OBJECT
 public:
  FormView(form::Form& form, QObject* parent = nullptr);
  ~FormView() override;

  // Builds the page control PageControl1 with all its pages.
  QTabWidget* buildPages(QWidget* parent);
  QWidget* widget(const std::string& name) const;

  // Runs a user edit; a failure inside it never crosses into Qt: it is reported here.
  void safely(const std::function<void()>& edit);
  std::function<void(const std::string&)> onError;

 private:
  struct Row;
  void buildChildren(const std::string& container, QWidget* host, QGridLayout* grid);
  QWidget* makeWidget(form::Control& c, QWidget* parent);
  void refresh(const form::Control& c);
  void refreshTabs(const form::Control& page);

  form::Form& form_;
  int observer_ = 0;
  bool updating_ = false;
  std::map<std::string, QWidget*> widgets_;      // control -> its widget
  std::map<std::string, QWidget*> rowLabels_;    // control -> the label shown beside it
  std::map<std::string, QTabWidget*> tabOwner_;  // page -> its page control
};

}  // namespace tarikon::gui
