#pragma once
// What the window tells about its inputs where they are: every input's tooltip (a blocking
// message naming it first, then its hint and the short help), the red frame of an input named by
// a blocking message of the shown pass and the mark on the tabs of the pages holding one. Which
// inputs are marked is the core's decision (window::fieldMarks); this only shows it.
#include <QHash>
#include <QObject>
#include <QString>
#include <string>

#include "form/form.h"
#include "window/field_marks.h"

class QWidget;

namespace tarikon::gui {

class FormView;

class FieldGuide : public QObject {
  Q_OBJECT
 public:
  FieldGuide(FormView& view, const form::Form& form, char sep, QObject* parent = nullptr);

  // Takes every input's widgets (after FormView::buildPages).
  void attach();
  // The input a widget belongs to, itself or through a parent ("" for none).
  std::string controlOf(const QWidget* w) const;
  // The tooltip of an input as it is shown now.
  QString toolTip(const std::string& name) const;

  void setMarks(window::FieldMarks marks);
  const window::FieldMarks& marks() const { return marks_; }
  // The tooltip as it is shown: rich text that wraps.
  static QString toolTipHtml(const QString& tip);
  // The frame drawn round a marked input (its style sheet).
  static QString frameStyle(const QWidget* w);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void frame(const std::string& name, bool on);

  FormView& view_;
  const form::Form& form_;
  char sep_;
  QHash<const QObject*, QString> owner_;  // widget (and its parts) -> input
  window::FieldMarks marks_;
};

}  // namespace tarikon::gui
