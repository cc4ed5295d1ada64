/*
 * Backs the formula calculator without its window: a fixed key table, what each key inserts, and
 * the swap between the stored bar byte and a shown "|". It also gives the opening text, the
 * write-back rule and the variable hints. calculatorOutcome runs formula::evaluate and turns its
 * result into the text calculatorResultText builds, or into the evaluator's message. The helper
 * fixed feeds the result text and the hints, and pressureUnit supplies the units of pressure
 * variables. The separator passed in is used for every number written or parsed.
 */
#include "window/calculator.h"

#include <charconv>

#include "calc/formula_variables.h"
#include "text/number.h"

namespace tarikon::window {

namespace {

// Fixed notation with `decimals` places and the separator in use, independent of the C locale.
std::string fixed(double v, int decimals, char sep) {
  // 400 bytes hold any finite double in fixed notation with the 8 or 1 decimals used here, since
  // the largest double has 309 integer digits.
  char buf[400];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
  // If to_chars still reports an error, the number is written by text::formatNumber instead.
  if (ec != std::errc()) return text::formatNumber(v, sep);
  std::string s(buf, end);
  // to_chars always writes ".", so it is replaced by the separator in use.
  for (char& ch : s)
    if (ch == '.') ch = sep;
  return s;
}

// The unit a pressure variable is given in: the item shown by the selector beside its
// instrument (the gas pressure's own selector while the instrument has none).
std::string pressureUnit(std::string_view name, const form::Form& f) {
  // "Pб" is 3 bytes: "P" plus the two-byte UTF-8 "б". Any variable starting with it takes the unit
  // of the PbarEd selector.
  const bool atmospheric = name.substr(0, 3) == "Pб";
  const form::Control* c = f.find(atmospheric ? "PbarEd" : "PizbPredEd");
  if (!c && !atmospheric) c = f.find("PizbEd");
  // No selector, or an index outside its items, gives an empty unit, and the hint then leaves the
  // unit out.
  if (!c || c->index < 0 || c->index >= static_cast<int>(c->items.size())) return {};
  return c->items[static_cast<std::size_t>(c->index)];
}

}  // namespace

const std::vector<CalculatorKey>& calculatorKeys() {
  using K = KeyKind;
  // Built once on first call and shared; its order is the order of the keys.
  static const std::vector<CalculatorKey> t = {
      {"7", K::Digit}, {"8", K::Digit}, {"9", K::Digit}, {"4", K::Digit}, {"5", K::Digit}, {"6", K::Digit},
      {"1", K::Digit}, {"2", K::Digit}, {"3", K::Digit}, {"0", K::Digit}, {",", K::Digit},
      {"+", K::Operator}, {"-", K::Operator}, {"*", K::Operator}, {"/", K::Operator}, {"^", K::Operator},
      {"(", K::Operator}, {")", K::Operator}, {"|", K::Operator},
      {"Q", K::Variable}, {"t", K::Variable}, {"P", K::Variable}, {"Pб", K::Variable}, {"r", K::Variable},
      {"rс", K::Variable}, {"Qн", K::Variable}, {"Qв", K::Variable}, {"tн", K::Variable}, {"tв", K::Variable},
      {"Pн", K::Variable}, {"Pв", K::Variable}, {"Pбн", K::Variable}, {"Pбв", K::Variable}, {"rн", K::Variable},
      {"rв", K::Variable}, {"rсн", K::Variable}, {"rсв", K::Variable}, {"rc", K::Variable}, {"n2", K::Variable},
      {"co2", K::Variable}, {"to1", K::Variable}, {"to2", K::Variable}, {"to3", K::Variable}, {"to4", K::Variable},
  };
  return t;
}

std::string keyInsertion(const CalculatorKey& key, char sep) {
  // The "," key types "." when the program uses the point.
  if (key.caption == ",") return std::string(1, sep);
  if (key.caption == "|") return std::string(1, formula::kBarByte);
  return std::string(key.caption);
}

std::string barsShown(std::string_view stored) {
  std::string s(stored);
  for (char& ch : s)
    if (ch == formula::kBarByte) ch = '|';
  return s;
}

std::string barsStored(std::string_view shown) {
  std::string s(shown);
  for (char& ch : s)
    if (ch == '|') ch = formula::kBarByte;
  return s;
}

std::string openingText(std::string_view fieldText) {
  return std::string(fieldText.substr(0, fieldText.find('=')));
}

std::string calculatorResultText(double v, char sep) {
  // Example with ',': 2.5 gives "2,50000000", the zeros go and "2,5" remains; 3.0 gives
  // "3,00000000", then "3,", then "3".
  std::string s = fixed(v, 8, sep);
  // Zeros are stripped only when a separator is present, so a fallback text such as "100" keeps
  // its zeros.
  if (const auto dot = s.find(sep); dot != std::string::npos) {
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == sep) s.pop_back();
  }
  return s.empty() ? "0" : s;
}

CalculatorOutcome calculatorOutcome(std::string_view text, const formula::Variables& vars, char sep) {
  const formula::Result r = formula::evaluate(text, vars, sep);
  CalculatorOutcome out;
  // Only kOk fills result; any other code leaves it empty and fills message with errorText.
  if (r.code == formula::kOk) {
    out.ok = true;
    out.result = calculatorResultText(r.value, sep);
  } else {
    out.message = formula::errorText(r);
  }
  return out;
}

// A plain number such as "12,5" parses and is not written back; "12,5*2" does not parse, so it is.
bool writesBack(std::string_view text, char sep) {
  return !text.empty() && !text::parseDecimal(text, sep).has_value();
}

std::string variableHint(std::string_view keyCaption, const calc::PassValues& pv, const form::Form& form, char sep) {
  // The caption is mapped to its canonical name before the lookup, so more than one caption can
  // reach one variable's entry.
  const std::string_view name = formula::canonicalVariable(keyCaption);
  for (const calc::FormulaVariable& v : calc::formulaVariables()) {
    if (v.name != name) continue;
    const std::string unit = v.unit.empty() ? pressureUnit(name, form) : std::string(v.unit);
    // The two keys of the standard density differ only in the letter c: the Latin one says so.
    std::string hint(keyCaption);
    if (keyCaption == "rc") hint += " (латинская c; то же, что rс)";
    hint += " — " + std::string(v.meaning);
    if (!unit.empty()) hint += ", " + unit;
    // Q is computed here as V/τ with one decimal rather than from v.value; for example, V = 36 and
    // τ = 12 give " = 3,0".
    if (name == "Q") return hint + (pv.tau > 0 ? " = " + fixed(pv.V / pv.tau, 1, sep) : ": не определен, пока τ = 0");
    // Other values pass through text::OkruglZnach(10, …) before formatNumber writes them with the
    // separator in use.
    return hint + " = " + text::formatNumber(text::OkruglZnach(10, v.value(pv, form)), sep);
  }
  // A caption matching no variable gives an empty hint.
  return {};
}

}  // namespace tarikon::window
