#include "formula/evaluator.h"

#include <algorithm>

#include <cmath>
#include <cstdint>
#include <limits>
#include <new>
#include <vector>

#include "text/number.h"

namespace tarikon::formula {
namespace {

constexpr char32_t kCyrVe = U'\u0432';  // в
constexpr char32_t kCyrEn = U'\u043D';  // н
constexpr char32_t kCyrBe = U'\u0431';  // б
constexpr char32_t kCyrEs = U'\u0441';  // с (Cyrillic, looks like the Latin c)
constexpr char32_t kInvalid = U'\uFFFD';

// Decodes UTF-8 into code points. Each byte of a malformed sequence becomes U+FFFD, which no
// formula allows, so a broken text gets code 6 at the first bad byte.
std::vector<char32_t> decodeUtf8(std::string_view s) {
  std::vector<char32_t> out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c0 = static_cast<unsigned char>(s[i]);
    if (c0 < 0x80) {
      out.push_back(c0);
      ++i;
      continue;
    }
    std::size_t len = 0;
    char32_t cp = 0;
    char32_t least = 0;
    if ((c0 & 0xE0) == 0xC0) {
      len = 2, cp = c0 & 0x1F, least = 0x80;
    } else if ((c0 & 0xF0) == 0xE0) {
      len = 3, cp = c0 & 0x0F, least = 0x800;
    } else if ((c0 & 0xF8) == 0xF0) {
      len = 4, cp = c0 & 0x07, least = 0x10000;
    }
    bool ok = len != 0 && len <= s.size() - i;
    for (std::size_t k = 1; ok && k < len; ++k) {
      const auto ck = static_cast<unsigned char>(s[i + k]);
      if ((ck & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (ck & 0x3F);
    }
    if (ok && (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
    if (ok) {
      out.push_back(cp);
      i += len;
    } else {
      out.push_back(kInvalid);
      ++i;
    }
  }
  return out;
}

bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool isOperator(char32_t c) { return c == U'+' || c == U'-' || c == U'*' || c == U'/' || c == U'^'; }
bool isLetter(char32_t c) {
  return c == U't' || c == U'P' || c == U'Q' || c == U'r' || c == kCyrVe || c == kCyrEn || c == kCyrBe ||
         c == kCyrEs || c == U'n' || c == U'o' || c == U'c';
}
bool isAllowed(char32_t c, char32_t sep) {
  return isDigit(c) || c == sep || isOperator(c) || c == U'(' || c == U')' || c == kBar || isLetter(c);
}

// Neighbouring characters that can never stand side by side in a formula.
bool forbiddenPair(char32_t a, char32_t b, char32_t sep) {
  // Two operands without an operator: "2t", "2(", "tP", "Qr" ("rt" and "nt" are found by the
  // tokeniser instead, as a missing operation).
  const bool aEndsOperand = isDigit(a) || a == U't' || a == U'P' || a == U'Q' || a == kCyrVe || a == kCyrEn ||
                            a == kCyrBe;
  if (aEndsOperand && (b == U'(' || b == U't' || b == U'P' || b == U'Q' || b == U'r')) return true;
  if (a == U'o' && !(b >= U'1' && b <= U'4')) return true;
  if (isOperator(a) && (isOperator(b) || b == U')')) return true;
  if (a == U'(' && (isOperator(b) || b == U')')) return true;  // so a negative value is "(0-x)"
  if (a == U')' && (isDigit(b) || isLetter(b))) return true;
  if (a == sep && (b == sep || isOperator(b) || b == U'(' || b == U')' || isLetter(b))) return true;
  return false;
}

// Variable names in the order the tokeniser tries them: longest first. An empty canonical name
// is a recognised name without a value (0).
struct Name {
  std::u32string_view text;
  std::string_view canonical;
};
constexpr Name kNames[] = {
    {U"Pбв", "Pбв"}, {U"Pбн", "Pбн"}, {U"to1", "to1"}, {U"to2", "to2"}, {U"to3", "to3"}, {U"to4", "to4"},
    {U"Po1", ""},    {U"Po2", ""},    {U"Po3", ""},    {U"Po4", ""},
    {U"r\u0441\u043D", "r\u0441\u043D"},  // rсн
    {U"r\u0441\u0432", "r\u0441\u0432"},  // rсв
    {U"co2", "co2"},
    {U"Qв", "Qв"},   {U"Qн", "Qн"},   {U"tв", "tв"},   {U"tн", "tн"},   {U"Pв", "Pв"},   {U"Pн", "Pн"},
    {U"Pб", "Pб"},   {U"rc", "rc"},
    {U"r\u0441", "rc"},  // rс, written with the Cyrillic с by the calculator's key
    {U"rн", "rн"},   {U"rв", "rв"},   {U"n2", "n2"},
    {U"t", "t"},     {U"P", "P"},     {U"Q", "Q"},     {U"r", "r"},     {U"c", "co2"},
    {U"\u0441", "co2"},  // a lone Cyrillic с reads like the Latin c
    {U"n", "n2"},
};

bool matchesAt(const std::vector<char32_t>& s, std::size_t i, std::u32string_view name) {
  if (name.size() > s.size() - i) return false;
  for (std::size_t k = 0; k < name.size(); ++k)
    if (s[i + k] != name[k]) return false;
  return true;
}

enum class Kind : std::uint8_t { Value, Operator, Open, Close, BarOpen, BarClose };

struct Token {
  Kind kind = Kind::Value;
  char32_t op = 0;
  std::size_t pos = 0;  // index of the first character
  std::size_t len = 0;  // characters; 0 for the zero put before a leading "-"
  const Name* name = nullptr;
  double value = 0;
};

int binding(char32_t op) {
  if (op == U'^') return 3;
  if (op == U'*' || op == U'/') return 2;
  return 1;
}

Result fail(int code, std::size_t position = 0) {
  Result r;
  r.code = code;
  r.position = code == kSyntax ? position : 0;
  return r;
}

}  // namespace

double MapVariables::value(std::string_view name) const {
  const auto it = values_.find(name);
  return it == values_.end() ? 0.0 : it->second;
}

const char* message(int code) {
  switch (code) {
    case kTwoSeparators: return "Два или более разделителя в числе";
    case kMissingOperation: return "Отсутствует операция";
    case kSeparatorPosition: return "Неправильная позиция разделителя в числе";
    case kBrackets: return "Не согласованы скобки";
    case kMissingOperand: return "Отсутствует операнд";
    case kSyntax: return "Ошибка в выражении";
    case kDivisionByZero: return "Деление на ноль";
    default: return "";
  }
}

std::string errorText(const Result& r) {
  if (r.code == kUndefinedVariable)
    return "Переменная «" + std::string(r.variable) + "» не определена при выбранном методе пересчета";
  return message(r.code);
}

std::string_view canonicalVariable(std::string_view name) {
  const std::vector<char32_t> s = decodeUtf8(name);
  for (const Name& n : kNames)
    if (n.text.size() == s.size() && matchesAt(s, 0, n.text)) return n.canonical;
  return {};
}

namespace {

Result evaluateText(std::string_view text, const Variables& vars, char sep) {
  // Everything from the first "=" on is a comment; an empty formula is 0.
  if (const auto eq = text.find('='); eq != std::string_view::npos) text = text.substr(0, eq);
  std::vector<char32_t> s = decodeUtf8(text);
  if (s.empty()) s.push_back(U'0');
  const char32_t sepc = static_cast<unsigned char>(sep);
  const std::size_t n = s.size();

  // Characters, then neighbouring pairs.
  for (std::size_t i = 0; i < n; ++i)
    if (!isAllowed(s[i], sepc)) return fail(kSyntax, i + 1);
  for (std::size_t i = 1; i < n; ++i)
    if (forbiddenPair(s[i - 1], s[i], sepc)) return fail(kSyntax, i + 1);

  // Operands at the ends and between operators and bars.
  if (isOperator(s[n - 1])) return fail(kMissingOperand);
  if (s[0] == U'+' || s[0] == U'*' || s[0] == U'/' || s[0] == U'^') return fail(kMissingOperand);
  for (std::size_t i = 1; i < n; ++i) {
    if ((isOperator(s[i - 1]) && isOperator(s[i])) || (s[i - 1] == kBar && s[i] == kBar))
      return fail(kMissingOperand);
  }

  // Tokens, left to right. Brackets and bars must nest; a bar opens or closes by turns.
  std::vector<Token> tokens;
  tokens.reserve(n + 1);
  std::vector<Kind> open;  // open brackets and bars, innermost last
  bool insideBars = false;
  bool mismatched = false;
  bool afterValue = false;  // after a value or ")"
  if (s[0] == U'-') {       // a leading "-" reads as "0-"
    tokens.push_back(Token{});
    afterValue = true;
  }
  std::size_t i = 0;
  while (i < n) {
    const char32_t c = s[i];
    if (afterValue && !(isOperator(c) || c == U')' || c == kBar)) return fail(kMissingOperation);
    afterValue = false;
    Token t;
    t.pos = i;
    if (isDigit(c)) {
      std::size_t j = i;
      bool seenSep = false;
      for (; j < n && (isDigit(s[j]) || s[j] == sepc); ++j) {
        if (s[j] != sepc) continue;
        if (seenSep) return fail(kTwoSeparators);
        seenSep = true;
      }
      t.len = j - i;
      i = j;
      afterValue = true;
    } else if (c == sepc) {
      return fail(kSeparatorPosition);  // a separator that does not follow a digit
    } else if (isLetter(c)) {
      for (const Name& name : kNames) {
        if (matchesAt(s, i, name.text)) {
          t.name = &name;
          break;
        }
      }
      if (t.name == nullptr) return fail(kSyntax, i + 1);  // "в", "o" ... starting no name
      t.len = t.name->text.size();
      i += t.len;
      afterValue = true;
    } else if (isOperator(c)) {
      t.kind = Kind::Operator;
      t.op = c;
      ++i;
    } else if (c == U'(') {
      t.kind = Kind::Open;
      open.push_back(Kind::Open);
      ++i;
    } else if (c == U')') {
      t.kind = Kind::Close;
      if (open.empty() || open.back() != Kind::Open) mismatched = true;
      else open.pop_back();
      afterValue = true;
      ++i;
    } else {  // the bar
      if (insideBars) {
        t.kind = Kind::BarClose;
        if (open.empty() || open.back() != Kind::BarOpen) mismatched = true;
        else open.pop_back();
      } else {
        t.kind = Kind::BarOpen;
        open.push_back(Kind::BarOpen);
      }
      insideBars = !insideBars;
      ++i;
    }
    tokens.push_back(t);
  }
  if (mismatched || !open.empty()) return fail(kBrackets);

  // Values of numbers and variables.
  std::string number;
  for (Token& t : tokens) {
    if (t.kind != Kind::Value) continue;
    if (t.name != nullptr) {
      const std::string_view canonical = t.name->canonical;
      if (canonical.empty()) {
        t.value = 0;
      } else if (canonical == "Q" && vars.flowUndefined()) {
        return Result{};  // no measuring period: a formula of the flow rate is 0
      } else if (!vars.defined(canonical)) {
        Result r = fail(kUndefinedVariable);
        r.variable = canonical;
        r.position = t.pos + 1;
        return r;
      } else {
        t.value = vars.value(canonical);
      }
    } else if (t.len > 0) {
      number.clear();
      for (std::size_t k = t.pos; k < t.pos + t.len; ++k) number.push_back(static_cast<char>(s[k]));
      const auto v = text::parseDecimal(number, sep);
      if (!v) return fail(kSyntax, t.pos + 1);  // too large for a double
      t.value = *v;
    }
  }

  // Every operator between two operands, every operand separated by an operator: what the checks
  // above leave open are operators next to bars ("|0-3-|") and operands next to bars ("2|3|").
  bool expectOperand = true;
  for (const Token& t : tokens) {
    switch (t.kind) {
      case Kind::Value:
      case Kind::Open:
      case Kind::BarOpen:
        if (!expectOperand) return fail(kMissingOperation);
        expectOperand = t.kind != Kind::Value;
        break;
      case Kind::Operator:
        if (expectOperand) return fail(kMissingOperand);
        expectOperand = true;
        break;
      case Kind::Close:
      case Kind::BarClose:
        if (expectOperand) return fail(kMissingOperand);
        break;
    }
  }
  if (expectOperand) return fail(kMissingOperand);

  // Reduction. The priority of an operator is 3·d + b, with d the depth of brackets and bars
  // around it and b = 1 for "+" "-", 2 for "*" "/", 3 for "^"; the operator of highest priority
  // is applied first, the leftmost among equals. That is ordinary precedence with every operator
  // left-associative, evaluated here with two stacks in one pass. Failures do not stop the pass:
  // the one reported is the one the highest-priority-first order meets first.
  struct Pending {
    Kind kind;
    char32_t op;
    int binding;
    int priority;
    std::size_t pos;
  };
  std::vector<double> values;
  std::vector<Pending> pending;
  values.reserve(tokens.size() / 2 + 1);
  pending.reserve(tokens.size() / 2 + 1);
  int depth = 0;
  int failCode = 0;
  int failPriority = 0;
  std::size_t failPos = 0;
  bool broken = false;

  auto apply = [&](const Pending& p) {
    if (values.size() < 2) {
      broken = true;
      return;
    }
    const double b = values.back();
    values.pop_back();
    double& a = values.back();
    int code = 0;
    double r = std::numeric_limits<double>::quiet_NaN();
    switch (p.op) {
      case U'+': r = a + b; break;
      case U'-': r = a - b; break;
      case U'*': r = a * b; break;
      case U'/':
        if (b == 0) code = kDivisionByZero;
        else r = a / b;
        break;
      default:  // "^", by the general power function
        if (a == 0 && b < 0) code = kDivisionByZero;
        else r = std::pow(a, b);
        break;
    }
    // Overflow, or a negative base with a fractional exponent.
    if (code == 0 && !std::isfinite(r)) code = kSyntax;
    if (code != 0 &&
        (failCode == 0 || p.priority > failPriority || (p.priority == failPriority && p.pos < failPos))) {
      failCode = code;
      failPriority = p.priority;
      failPos = p.pos;
    }
    a = r;
  };

  for (const Token& t : tokens) {
    switch (t.kind) {
      case Kind::Value:
        values.push_back(t.value);
        break;
      case Kind::Operator: {
        const int b = binding(t.op);
        while (!pending.empty() && pending.back().kind == Kind::Operator && pending.back().binding >= b) {
          apply(pending.back());
          pending.pop_back();
        }
        pending.push_back(Pending{Kind::Operator, t.op, b, 3 * depth + b, t.pos});
        break;
      }
      case Kind::Open:
      case Kind::BarOpen:
        pending.push_back(Pending{t.kind, 0, 0, 0, t.pos});
        ++depth;
        break;
      case Kind::Close:
      case Kind::BarClose:
        while (!pending.empty() && pending.back().kind == Kind::Operator) {
          apply(pending.back());
          pending.pop_back();
        }
        if (!pending.empty()) pending.pop_back();
        --depth;
        if (t.kind == Kind::BarClose && !values.empty()) values.back() = std::fabs(values.back());
        break;
    }
  }
  while (!pending.empty()) {
    if (pending.back().kind == Kind::Operator) apply(pending.back());
    pending.pop_back();
  }
  if (broken || values.size() != 1) return fail(kSyntax);  // not reached after the checks above
  if (failCode != 0) return fail(failCode, failPos + 1);
  if (!std::isfinite(values.front())) return fail(kSyntax);  // a variable without a usable value
  Result r;
  r.value = values.front() + 0.0;  // no "-0"
  return r;
}

}  // namespace

Result evaluate(std::string_view text, const Variables& vars, char sep) {
  try {
    return evaluateText(text, vars, sep);
  } catch (const std::bad_alloc&) {
    return fail(kSyntax);  // a text too large to hold its tokens
  }
}

const std::vector<std::string_view>& canonicalVariableNames() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> v;
    for (const Name& n : kNames)
      if (!n.canonical.empty() && std::find(v.begin(), v.end(), n.canonical) == v.end()) v.push_back(n.canonical);
    return v;
  }();
  return names;
}

}  // namespace tarikon::formula
