#pragma once
// The expression evaluator of error fields: every numeric field of the main window may hold,
// instead of a plain number, an arithmetic formula over the measured quantities of the
// metering point ("0,1+0,002*t", "|t-20|*0,01", "Q/Qв*100"). The evaluator is a pure function
// of the text and a variable provider; it never throws and never reads past its input.
//
// Grammar in short: numbers with the decimal separator `sep`; the operators + - * / ^, all of
// them left-associative ("2^3^2" is 64); round brackets; the absolute-value bar U+0005, which
// the calculator inserts for its "|" key (bars cannot nest: each bar toggles between opening
// and closing); the variable names listed at `canonicalVariable`. Everything from the first "="
// on is ignored, an empty text is 0, and a leading "-" reads as "0-". A negative value inside
// brackets is written "(0-x)".
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>
#include <utility>

namespace tarikon::formula {

// Result codes; message() gives their texts.
enum Code : int {
  kOk = 0,
  kTwoSeparators = 1,      // "Два или более разделителя в числе"
  kMissingOperation = 2,   // "Отсутствует операция"
  kSeparatorPosition = 3,  // "Неправильная позиция разделителя в числе"
  kBrackets = 4,           // "Не согласованы скобки"
  kMissingOperand = 5,     // "Отсутствует операнд"
  kSyntax = 6,             // "Ошибка в выражении"
  kDivisionByZero = 7,     // "Деление на ноль"
  kUndefinedVariable = 8,  // "Переменная «…» не определена при выбранном методе пересчета"
};

// The absolute-value bar as it is stored in field texts.
inline constexpr char32_t kBar = U'\u0005';
inline constexpr char kBarByte = '\x05';

struct Result {
  int code = 0;
  double value = 0;  // meaningful only for code 0; 0 otherwise
  // 1-based character (code point) position in the text for code 6 where known, else 0:
  // the first character that is not allowed, the second character of a forbidden pair, the
  // first letter of an unknown name, the first digit of an unreadable number, or the operator
  // whose result is not a finite number; for code 8 the first letter of the variable.
  std::size_t position = 0;
  // For kUndefinedVariable: the canonical name of the variable without a value.
  std::string_view variable = {};
};

// The values of the variables at the moment of evaluation.
class Variables {
 public:
  virtual ~Variables() = default;
  // Canonical names: "t", "tн", "tв", "P", "Pн", "Pв", "Pб", "Pбн", "Pбв", "Q", "Qн", "Qв",
  // "r", "rн", "rв", "rc", "rсн", "rсв", "n2", "co2", "to1" .. "to4" (pressures in the unit of
  // their selector, temperatures in °C, flow rates in m³/h, densities in kg/m³, mole %).
  virtual double value(std::string_view name) const = 0;
  // False when the quantity has no value under the chosen conversion or method (the pressure
  // under a conversion by temperature, say): a formula naming it is refused with
  // kUndefinedVariable rather than read with a value the user never gave.
  virtual bool defined(std::string_view /*name*/) const { return true; }
  // True when the measuring period τ ≤ 0: the flow rate Q = V/τ is undefined, and any formula
  // that uses "Q" evaluates to 0 without an error.
  virtual bool flowUndefined() const { return false; }
};

// A plain table of values for the command line and the tests; names not set read as 0.
class MapVariables : public Variables {
 public:
  MapVariables() = default;
  MapVariables(std::initializer_list<std::pair<const std::string, double>> values) : values_(values) {}
  void set(std::string name, double v) { values_[std::move(name)] = v; }
  void setFlowUndefined(bool undefined) { flowUndefined_ = undefined; }
  double value(std::string_view name) const override;
  bool flowUndefined() const override { return flowUndefined_; }

 private:
  std::map<std::string, double, std::less<>> values_;
  bool flowUndefined_ = false;
};

// Evaluates a formula. `sep` is the decimal separator inside numbers ("," normally).
Result evaluate(std::string_view text, const Variables& vars, char sep = ',');

// The message of a result code: "" for 0, for unknown codes and for kUndefinedVariable, whose
// message names its variable (errorText).
const char* message(int code);
// The message of a result as it is shown: that of its code, with the variable named for
// kUndefinedVariable.
std::string errorText(const Result& r);

// The canonical name a variable name stands for, as the provider is asked for it:
// "rс" (Cyrillic с) is "rc"; a lone "n" is "n2"; a lone "c" (Latin or Cyrillic) is "co2";
// every canonical name stands for itself. "" for "Po1" .. "Po4" (always 0, the provider is
// never asked) and for unknown names.
std::string_view canonicalVariable(std::string_view name);
// Every canonical name a formula can ask its provider for.
const std::vector<std::string_view>& canonicalVariableNames();

}  // namespace tarikon::formula
