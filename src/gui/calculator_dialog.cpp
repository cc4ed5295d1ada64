/*
 * Builds the formula calculator's window and keeps its result in step with the edited text.
 * openFor must run before anything is evaluated: it stores the target field and the variable
 * values, loads the field's text with bars shown as typed, and evaluates once. After that, each
 * text change re-evaluates through window::calculatorOutcome, which fills the result, the message
 * and whether Запомнить is enabled. Keys only insert text into the edit, so every new value passes
 * through textChanged. Запомнить converts the bars back, keeps the text, closes the dialog and
 * emits formulaAccepted with the write-back flag.
 */
#include "gui/calculator_dialog.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "gui/own_separator.h"
#include "window/calculator.h"

namespace tarikon::gui {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }
// The view overload passes the size explicitly, so the text needs no terminating null.
QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

}  // namespace

CalculatorDialog::CalculatorDialog(char decimalSeparator, QWidget* parent) : QDialog(parent), sep_(decimalSeparator) {
  setObjectName("TFormClc");
  setWindowTitle("Калькулятор");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);

  auto* lay = new QVBoxLayout(this);
  lay->setSpacing(6);
  edit1_ = new QLineEdit(this);
  edit1_->setObjectName("Edit1");
  QFont big = edit1_->font();
  // Enlarges the edit's font by a fifth, so a 10 pt font becomes 12 pt.
  big.setPointSizeF(big.pointSizeF() * 1.2);
  edit1_->setFont(big);
  lay->addWidget(edit1_);

  auto* resultRow = new QHBoxLayout();
  auto* resultLabel = new QLabel("Результат:", this);
  resultLabel->setObjectName("ResultLabel");
  edit9_ = new QLineEdit(this);
  edit9_->setObjectName("Edit9");
  edit9_->setEnabled(false);
  QPalette shown = edit9_->palette();  // the result stays readable in the disabled edit
  shown.setColor(QPalette::Disabled, QPalette::Text, shown.color(QPalette::Active, QPalette::Text));
  edit9_->setPalette(shown);
  resultRow->addWidget(resultLabel);
  resultRow->addWidget(edit9_, 1);
  lay->addLayout(resultRow);

  label5_ = new QLabel(this);
  label5_->setObjectName("Label5");
  QPalette red = label5_->palette();
  red.setColor(QPalette::WindowText, QColor(0xb0, 0, 0));
  label5_->setPalette(red);
  // Reserves one line of height even while the message is empty, so the row stays in place in the
  // fixed-size window.
  label5_->setMinimumHeight(label5_->fontMetrics().height() + 2);
  lay->addWidget(label5_);

  // Digits and operators on the left, the variables on the right.
  auto* keys = new QHBoxLayout();
  auto* numbers = new QGridLayout();
  auto* variables = new QGridLayout();
  numbers->setSpacing(3);
  variables->setSpacing(3);
  // Each kind has its own counter, so a key's cell follows its place among the keys of its kind in
  // calculatorKeys.
  int digit = 0, op = 0, var = 0;
  for (const window::CalculatorKey& k : window::calculatorKeys()) {
    auto* b = new QPushButton(q(k.caption), this);
    b->setObjectName("Key_" + q(k.caption));
    // With NoFocus, a click leaves the keyboard focus in the edit and inserts at its cursor; with
    // autoDefault off, no key becomes the button that Enter presses.
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    b->setFixedSize(k.kind == window::KeyKind::Variable ? 48 : 40, 28);
    // The bar is shown as "|" while it is edited; the separator key types the one in use.
    const std::string insert = k.caption == "|" ? std::string("|") : window::keyInsertion(k, sep_);
    // The insertion text is computed once, when the key is built, and captured by value, so the
    // separator a key types is fixed to sep_ for the dialog's life.
    connect(b, &QPushButton::clicked, this, [this, insert] { insertKey(insert); });
    switch (k.kind) {
      case window::KeyKind::Digit:
        // Digits fill three columns row by row: the fifth digit (digit 4) lands in row 1, column
        // 1.
        numbers->addWidget(b, digit / 3, digit % 3);
        ++digit;
        break;
      case window::KeyKind::Operator:
        // Operators in a fourth column beside the digits, brackets and bar under them.
        if (op < 4) numbers->addWidget(b, op, 3);
        else numbers->addWidget(b, 4, op - 4);
        ++op;
        break;
      case window::KeyKind::Variable:
        b->setProperty("variable", true);
        // Variables fill five columns: the seventh (var 6) lands in row 1, column 1.
        variables->addWidget(b, var / 5, var % 5);
        ++var;
        break;
    }
  }
  auto* numbersBox = new QGroupBox(this);
  numbersBox->setLayout(numbers);
  auto* variablesBox = new QGroupBox(this);
  variablesBox->setLayout(variables);
  keys->addWidget(numbersBox);
  keys->addWidget(variablesBox);
  lay->addLayout(keys);

  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  remember_ = new QPushButton("Запомнить", this);
  remember_->setObjectName("ButtonZapomnit");
  remember_->setDefault(true);
  cancel_ = new QPushButton("Отмена", this);
  cancel_->setObjectName("ButtonOtmena");
  buttons->addWidget(remember_);
  buttons->addWidget(cancel_);
  lay->addLayout(buttons);

  // SetFixedSize fixes the window at its layout's size hint, so the user cannot resize it and
  // adjustSize in openFor re-fits it.
  lay->setSizeConstraint(QLayout::SetFixedSize);

  // The same keys as in the form's fields: "." or "," (the keypad's too) is the program's separator.
  connect(edit1_, &QLineEdit::textEdited, this, [this] { ownSeparator(*edit1_, sep_); });
  // textChanged fires for key clicks, typing and setText alike, so every change re-evaluates.
  connect(edit1_, &QLineEdit::textChanged, this, [this] { evaluate(); });
  connect(remember_, &QPushButton::clicked, this, [this] { remember(); });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

CalculatorDialog::~CalculatorDialog() = default;

QPushButton* CalculatorDialog::key(const QString& caption) const {
  // Finds a key by the "Key_" plus caption name set in the constructor; null when no key has that
  // caption.
  return findChild<QPushButton*>("Key_" + caption);
}

void CalculatorDialog::openFor(const std::string& field, const std::string& text,
                               std::unique_ptr<formula::Variables> vars,
                               const std::function<std::string(std::string_view)>& hint) {
  target_ = field;
  // The dialog takes ownership of the variables; each openFor replaces those of the previous
  // field.
  vars_ = std::move(vars);
  label5_->clear();
  // Tooltips are set again on every opening, and without a hint they are cleared, so no hint from
  // an earlier field remains.
  for (const window::CalculatorKey& k : window::calculatorKeys())
    if (k.kind == window::KeyKind::Variable) key(q(k.caption))->setToolTip(hint ? q(hint(k.caption)) : QString());
  {
    // Blocks the signals while the text is loaded, so evaluation does not run halfway; evaluate is
    // called once after the block ends.
    const QSignalBlocker block(edit1_);
    edit1_->setText(q(window::barsShown(window::openingText(text))));
  }
  evaluate();
  // The size is fitted before centring, so the centre is taken from the size the new message
  // gives.
  adjustSize();
  // Centred on the desktop.
  if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
  show();
  raise();
  activateWindow();
  edit1_->setFocus();
  // Puts the cursor at the end with no selection, so typing continues the formula.
  edit1_->end(false);
}

void CalculatorDialog::evaluate() {
  // Before the first openFor there are no variables, and nothing is evaluated or shown.
  if (!vars_) return;
  // Bars are converted back to their stored form, the same text that remember hands over.
  const std::string text = window::barsStored(edit1_->text().toStdString());
  const window::CalculatorOutcome out = window::calculatorOutcome(text, *vars_, sep_);
  label5_->setText(q(out.message));
  edit9_->setText(q(out.result));
  // Запомнить is enabled only while the formula evaluates, so the button can remember only a text
  // that has a result.
  remember_->setEnabled(out.ok);
}

void CalculatorDialog::insertKey(const std::string& text) {
  edit1_->insert(q(text));
  edit1_->setFocus();
}

void CalculatorDialog::remember() {
  const std::string text = window::barsStored(edit1_->text().toStdString());
  lastText_ = text;
  const bool write = window::writesBack(text, sep_);
  // accept hides the dialog before the signal, so a receiver finds it already closed.
  accept();
  emit formulaAccepted(q(target_), q(text), write);
}

}  // namespace tarikon::gui
