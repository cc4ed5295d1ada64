#pragma once
// TFormClc, the formula calculator: opened by the "f(x).." button of an error field, it edits
// the field's formula with keys for digits, operators and variables, shows its value or its
// message as it is typed, and on "Запомнить" hands the formula back for that field only.
#include <QDialog>
#include <functional>
#include <memory>
#include <string>

#include "formula/evaluator.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tarikon::gui {

class CalculatorDialog : public QDialog {
  Q_OBJECT
 public:
  explicit CalculatorDialog(char decimalSeparator, QWidget* parent = nullptr);
  ~CalculatorDialog() override;

  // Opens the calculator for `field` with the field's text; `vars` are the current values of
  // the formula variables, `hint` gives the hint of a variable key by its caption.
  void openFor(const std::string& field, const std::string& text, std::unique_ptr<formula::Variables> vars,
               const std::function<std::string(std::string_view)>& hint);

  const std::string& target() const { return target_; }
  // The text kept from the last "Запомнить".
  const std::string& lastText() const { return lastText_; }

  QLineEdit* edit() const { return edit1_; }
  QLineEdit* result() const { return edit9_; }
  QLabel* message() const { return label5_; }
  QPushButton* rememberButton() const { return remember_; }
  QPushButton* key(const QString& caption) const;

 signals:
  // "Запомнить" with a formula for the target field (a plain number is not written back).
  void formulaAccepted(const QString& field, const QString& formula, bool write);

 private:
  void evaluate();
  void insertKey(const std::string& text);
  void remember();

  char sep_;
  std::string target_;
  std::string lastText_;
  std::unique_ptr<formula::Variables> vars_;
  QLineEdit* edit1_ = nullptr;
  QLineEdit* edit9_ = nullptr;
  QLabel* label5_ = nullptr;
  QPushButton* remember_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace tarikon::gui
