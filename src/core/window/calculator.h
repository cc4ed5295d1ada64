#pragma once
// The formula calculator (TFormClc) without its window: the keys, the text it opens with,
// the live outcome of the formula, the rule for writing it back and the hints of the
// variable keys.
#include <string>
#include <string_view>
#include <vector>

#include "calc/pass_values.h"
#include "form/form.h"
#include "formula/evaluator.h"

namespace tarikon::window {

enum class KeyKind { Digit, Operator, Variable };

struct CalculatorKey {
  std::string_view caption;  // the key's caption; the separator key inserts the separator in use
  KeyKind kind;
};

// Digits "0" … "9" and ","; operators + - * / ^ ( ) and "|" (the absolute-value bar); the
// variables in the order of their keys.
const std::vector<CalculatorKey>& calculatorKeys();

// What a key inserts at the caret: its caption, the separator in use for ",", the bar
// character U+0005 for "|".
std::string keyInsertion(const CalculatorKey& key, char sep);

// The absolute-value bar is stored as the character U+0005, which no font draws: number
// fields and the calculator show it as "|", and a "|" typed there is stored as the bar.
std::string barsShown(std::string_view stored);
std::string barsStored(std::string_view shown);

// The text the calculator opens with: the field's text cut at its first "=".
std::string openingText(std::string_view fieldText);

struct CalculatorOutcome {
  bool ok = false;      // the formula has a value: "Запомнить" is enabled
  std::string result;   // Edit9: the value, or empty on an error
  std::string message;  // Label5: the evaluator's message, or empty
};

CalculatorOutcome calculatorOutcome(std::string_view text, const formula::Variables& vars, char sep);

// The value as the calculator shows it: fixed notation with 8 decimals, trailing zeros after
// the separator removed (and the separator when nothing follows); "0" for an empty text.
std::string calculatorResultText(double v, char sep);

// "Запомнить" writes the text into the field only when it is not empty and is a formula, not
// a plain number.
bool writesBack(std::string_view text, char sep);

// The hint of a variable key names the variable, its unit and its current value: "rс — плотность
// газа при стандартных условиях, кг/м³ = 0,7012"; "Q" is V/τ with one decimal, undefined while
// τ ≤ 0; the key "rc" (Latin c) says that it is the same density as "rс".
std::string variableHint(std::string_view keyCaption, const calc::PassValues& pv, const form::Form& form, char sep);

}  // namespace tarikon::window
