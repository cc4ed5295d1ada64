#pragma once
// Widgets for the Form's controls: built from the page catalogues, named after their
// controls (objectName), kept in step with the Form in both directions. Every edit by the
// user goes through the Form's "user changes X".
#include <QObject>
#include <QWidget>
#include <functional>
#include <map>
#include <set>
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

  // The "f(x).." button beside an error field.
  QWidget* formulaButton(const std::string& field) const;

  // Shows the page (and sub-page) of a control, scrolls it into sight and gives it the focus;
  // false when the control has no widget or is not shown.
  bool focusControl(const std::string& name);

  // The pages whose tabs carry the mark of a wrong input (a warning sign before the caption).
  void setPageMarks(std::set<std::string> pages);
  // The tab bar and index showing a page (nullptr when it has none).
  QTabWidget* tabOf(const std::string& page, int* index) const;

  // Runs a user edit; a failure inside it never crosses into Qt: it is reported here.
  void safely(const std::function<void()>& edit);
  std::function<void(const std::string&)> onError;

 signals:
  // The "f(x).." button beside an error field was pressed.
  void formulaRequested(const QString& field);

 private:
  struct Row;
  void buildChildren(const std::string& container, QWidget* host, QGridLayout* grid);
  QWidget* makeWidget(form::Control& c, QWidget* parent);
  // An error field with its "f(x).." button beside it; other fields as they are.
  QWidget* withFormulaButton(form::Control& c, QWidget* field, QWidget* host);
  void refresh(const form::Control& c);
  void refreshTabs(const form::Control& page);

  form::Form& form_;
  int observer_ = 0;
  bool updating_ = false;
  std::map<std::string, QWidget*> widgets_;      // control -> its widget
  std::map<std::string, QWidget*> rowLabels_;    // control -> the label shown beside it
  std::map<std::string, QTabWidget*> tabOwner_;  // page -> its page control
  std::map<std::string, QWidget*> buttons_;      // error field -> its "f(x).." button
  std::map<std::string, QWidget*> holders_;      // error field -> the row part holding field and button
  std::set<std::string> markedPages_;
};

}  // namespace tarikon::gui
