// The expression evaluator of error fields.
#include "formula/evaluator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "text/number.h"

namespace {

using tarikon::formula::evaluate;
using tarikon::formula::MapVariables;
using tarikon::formula::Result;

// The bar as it is stored in a field ("|" in the calculator).
std::string bars(std::string s) {
  // Lets the cases be written with a visible "|" while the evaluator receives the byte it reads as
  // a bar.
  for (char& c : s)
    if (c == '|') c = tarikon::formula::kBarByte;
  return s;
}

MapVariables sampleVariables() {
  // `t` = 20 makes `t-20` zero and `|t-25|` = 5, and `Pн` = 0 gives a zero divisor. No
  // `Po1`..`Po4` entries exist: the cases read them as 0.
  return MapVariables{{"t", 20},     {"tн", -40},  {"tв", 60},   {"P", 0.5},    {"Pн", 0},     {"Pв", 1.6},
                      {"Pб", 750},   {"Pбн", 600}, {"Pбв", 800}, {"Q", 120},    {"Qн", 10},    {"Qв", 400},
                      {"r", 3.5},    {"rн", 0},    {"rв", 10},   {"rc", 0.7},   {"rсн", 0.6},  {"rсв", 0.8},
                      {"n2", 1.5},   {"co2", 0.25}, {"to1", 15}, {"to2", 25},   {"to3", -5},   {"to4", 30}};
}

// `code` follows the message table checked below: 0 means success and 1 to 7 are errors.
// `position` is a 1-based offset into the text and is nonzero only for code 6.
struct Case {
  const char* text;  // "|" stands for the bar
  int code;
  double value;          // for code 0
  std::size_t position;  // expected position (0 where none)
  bool flowUndefined = false;
};

// Variables are rebuilt per case so `flowUndefined` set by one case never leaks into the next. On
// any error the value must be exactly 0.
void check(const Case& c, char sep = ',') {
  MapVariables vars = sampleVariables();
  vars.setFlowUndefined(c.flowUndefined);
  const Result r = evaluate(bars(c.text), vars, sep);
  EXPECT_EQ(r.code, c.code) << "«" << c.text << "»";
  EXPECT_EQ(r.position, c.position) << "«" << c.text << "»";
  // A tolerant compare is needed because decimal results such as 0,1+0,002·20 = 0.14 are not exact
  // in binary.
  if (c.code == 0) EXPECT_DOUBLE_EQ(r.value, c.value) << "«" << c.text << "»";
  else EXPECT_EQ(r.value, 0.0) << "«" << c.text << "»";
}

// The cases every implementation of the error formulas must agree on.
TEST(Formula, ReferenceCases) {
  // "2^3^2" = (2^3)^2 = 64, not 2^9: equal operators apply left to right. A minus is a sign only
  // at the very start, so in "(-5)" the '-' at offset 2 is an error. Text from '=' on is ignored,
  // so "0,5=x" gives 0.5 while "x=0,5" fails at 'x'. An undefined flow makes "Q" give 0 without
  // error.
  const Case cases[] = {
      {"0,1+0,002*t", 0, 0.14, 0},
      {"2^3^2", 0, 64, 0},
      {"(0-5)", 0, -5, 0},
      {"(-5)", 6, 0, 2},
      {"1,2,3", 1, 0, 0},
      {"1+", 5, 0, 0},
      {"(1+2", 4, 0, 0},
      {"2(3)", 6, 0, 2},
      {"(1)(2)", 2, 0, 0},
      {"1/(2-2)", 7, 0, 0},
      {"|0-3|*2", 0, 6, 0},
      {"Q", 0, 0, 0, true},
      {"x=0,5", 6, 0, 1},
      {"0,5=x", 0, 0.5, 0},
      {"2.5", 6, 0, 2},  // "." is not the separator: not a number, and not a formula either
  };
  for (const Case& c : cases) check(c);
}

TEST(Formula, TextAndOperands) {
  // Leading zeros and a trailing separator are accepted ("007,50" gives 7.5). A leading minus
  // reads as "0-…", so "-2^2" = 0-4 = -4. Positions count bytes, so a bad UTF-8 letter is reported
  // at its first byte, for example 3 in "1+х".
  const Case cases[] = {
      {"", 0, 0, 0},
      {"=0,1*t", 0, 0, 0},
      {"5", 0, 5, 0},
      {"007,50", 0, 7.5, 0},
      {"1,", 0, 1, 0},
      {"-5", 0, -5, 0},
      {"-t+1", 0, -19, 0},
      {"-2^2", 0, -4, 0},
      {"-", 5, 0, 0},
      {"+5", 5, 0, 0},
      {"*5", 5, 0, 0},
      {"^5", 5, 0, 0},
      {"/5", 5, 0, 0},
      {"5*", 5, 0, 0},
      {"--5", 6, 0, 2},
      {"1+-2", 6, 0, 3},
      {"1*)", 6, 0, 3},
      {"()", 6, 0, 2},
      {"1 + 2", 6, 0, 2},
      {"1e5", 6, 0, 2},
      {"t*x", 6, 0, 3},
      {"\xD0", 6, 0, 1},          // a broken UTF-8 sequence
      {"1+\xD1\x85", 6, 0, 3},    // Cyrillic х
      {"1+2\xE2\x80\xA6", 6, 0, 4},
  };
  for (const Case& c : cases) check(c);
}

TEST(Formula, PrioritiesAndAssociativity) {
  // "2^(1+1)^3": the bracket is reduced first to give 2^2^3, then left to right (4)^3 = 64.
  const Case cases[] = {
      {"1-2-3", 0, -4, 0},      {"8/2/2", 0, 2, 0},        {"2+3*4", 0, 14, 0},
      {"2*3^2", 0, 18, 0},      {"(2+3)*4", 0, 20, 0},     {"1-2*3+4", 0, -1, 0},
      {"2^(1+1)^3", 0, 64, 0},  {"2^(3^2)", 0, 512, 0},    {"((((2))))", 0, 2, 0},
      {"(1+(2*(3+4)))/3", 0, 5, 0},
      {"100*(1-0,5)/(2+3)^2", 0, 2, 0},
  };
  for (const Case& c : cases) check(c);
}

TEST(Formula, PowersOfNegativeBases) {
  // A negative base takes only whole exponents, and a fractional one gives code 6 at the '^'. For
  // example, '^' is offset 6 in "(0-8)^(1/3)". Zero to a negative power counts as division by zero
  // (7), and an overflow such as 10^400 is code 6 at its '^'.
  const Case cases[] = {
      {"(0-2)^2", 0, 4, 0},
      {"(0-2)^3", 0, -8, 0},
      {"(0-2)^(0-1)", 0, -0.5, 0},
      {"(0-2)^0", 0, 1, 0},
      {"|0-2|^0,5", 0, std::sqrt(2.0), 0},
      {"(0-8)^(1/3)", 6, 0, 6},  // no real power of a negative base with a fractional exponent
      {"(t-25)^0,5", 6, 0, 7},
      {"0^0", 0, 1, 0},
      {"0^2", 0, 0, 0},
      {"0^(0-1)", 7, 0, 0},     // 1/0
      {"10^400", 6, 0, 3},      // overflow
  };
  for (const Case& c : cases) check(c);
}

TEST(Formula, AbsoluteValueBars) {
  // A bar pair works as a bracket that also takes the absolute value. A minus right after an
  // opening bar is not a sign, so "|-3|" is missing an operand (5).
  const Case cases[] = {
      {"|0-3|", 0, 3, 0},  // the pair around the whole formula counts too
      {"|t-25|", 0, 5, 0},
      {"-|t-25|", 0, -5, 0},
      {"|0-3|+|0-4|", 0, 7, 0},
      {"|0-(2*3)|", 0, 6, 0},
      {"2*|0-3|^2", 0, 18, 0},
      {"(|0-3|)", 0, 3, 0},
      {"|(0-3)*(|", 4, 0, 0},
      {"0,1+0,01*|to2-20|", 0, 0.15, 0},
      {"||", 5, 0, 0},
      {"|1||2|", 5, 0, 0},
      {"|1", 4, 0, 0},
      {"|(1|)", 4, 0, 0},
      {"2|3|", 2, 0, 0},
      {"|3|2", 2, 0, 0},
      {"|3|(2)", 2, 0, 0},
      {"|0-|", 5, 0, 0},
      {"|-3|", 5, 0, 0},
  };
  for (const Case& c : cases) check(c);
}

TEST(Formula, DivisionByZero) {
  // Errors surface in reduction order. In "1/0+(0-8)^0,5" the bracketed '-' goes first, then '^'
  // (top level, priority 3) fails before '/' (priority 2), giving code 6 at offset 10. Inside
  // brackets the '/' outranks the '^', so 7 wins.
  const Case cases[] = {
      {"1/0", 7, 0, 0},
      {"t/(t-20)", 7, 0, 0},
      {"1/|0-0|", 7, 0, 0},
      {"1/(0,5-0,5)+2", 7, 0, 0},
      {"0/0", 7, 0, 0},
      {"1/Pн", 7, 0, 0},
      {"1/Po1", 7, 0, 0},
      // The operator of highest priority is applied first: "^" before "/" ...
      {"1/0+(0-8)^0,5", 6, 0, 10},
      // ... unless the division stands deeper in brackets.
      {"(1/0)+(0-8)^0,5", 7, 0, 0},
  };
  for (const Case& c : cases) check(c);
}

TEST(Formula, Brackets) {
  // Unbalanced brackets give code 4 wherever the mismatch is.
  const Case cases[] = {
      {"((1)", 4, 0, 0}, {"(1))", 4, 0, 0}, {"1)+(2", 4, 0, 0}, {")1(", 6, 0, 2},
      {"(1+2)*(3", 4, 0, 0}, {"(", 4, 0, 0},
  };
  for (const Case& c : cases) check(c);
}

TEST(Formula, Separators) {
  // A number may not start with the separator (3) or hold two of them (1). A separator followed by
  // anything but a digit or the end is code 6 at that character.
  const Case cases[] = {
      {",5", 3, 0, 0},   {"1+,5", 3, 0, 0}, {"(,5)", 3, 0, 0}, {"1,5,", 1, 0, 0},
      {"1,,5", 6, 0, 3}, {"1,+2", 6, 0, 3}, {"1,t", 6, 0, 3},  {"1,(2)", 6, 0, 3},
      {"t,5", 2, 0, 0},
  };
  for (const Case& c : cases) check(c);
  // With "." as the separator the comma is a foreign character.
  const Case dotCases[] = {
      {"0.1+0.002*t", 0, 0.14, 0}, {"1.5.2", 1, 0, 0}, {"1,5", 6, 0, 2}, {".5", 3, 0, 0},
  };
  for (const Case& c : dotCases) check(c, '.');
}

TEST(Formula, Variables) {
  // `rc` may be written with a Cyrillic с, and a lone `n`, `c` or Cyrillic с stands for `n2` or
  // `co2`. With an undefined flow only `Q` itself zeroes the whole result, and text errors such as
  // "Q+" are still reported.
  const Case cases[] = {
      {"t", 0, 20, 0},       {"tн+tв", 0, 20, 0},   {"P*Pв", 0, 0.8, 0},  {"Pб-Pбн+Pбв", 0, 950, 0},
      {"Q/Qв*100", 0, 30, 0}, {"Qн", 0, 10, 0},     {"r+rн+rв", 0, 13.5, 0},
      {"rc", 0, 0.7, 0},
      {"r\u0441", 0, 0.7, 0},               // rс, Cyrillic с
      {"r\u0441\u043D+r\u0441\u0432", 0, 1.4, 0},  // rсн + rсв
      {"n2", 0, 1.5, 0},     {"n", 0, 1.5, 0},      {"co2", 0, 0.25, 0},  {"c", 0, 0.25, 0},
      {"\u0441", 0, 0.25, 0},  // a lone Cyrillic с reads as the Latin c
      {"to1+to2+to3+to4", 0, 65, 0},
      {"Po1+Po2+Po3+Po4", 0, 0, 0},
      {"Qн*Qв", 0, 4000, 0, true},  // only "Q" itself needs the measuring period
      {"Q/0", 0, 0, 0, true},
      {"1+2*Q", 0, 0, 0, true},
      {"Q+", 5, 0, 0, true},
      {"(Q", 4, 0, 0, true},
      // Names that are not there.
      {"в", 6, 0, 1},   {"o1", 6, 0, 1},   {"to5", 6, 0, 3},  {"t+o", 6, 0, 3},  {"Po", 2, 0, 0},
      {"2t", 6, 0, 2},  {"2r", 6, 0, 2},   {"tt", 6, 0, 2},   {"PQ", 6, 0, 2},   {"Pб(", 6, 0, 3},
      {"rt", 2, 0, 0},  {"nn", 2, 0, 0},   {"2n", 2, 0, 0},   {"t2", 2, 0, 0},   {"n3", 2, 0, 0},
      {"co3", 2, 0, 0}, {"r(1)", 2, 0, 0}, {"(1)t", 6, 0, 4},
  };
  for (const Case& c : cases) check(c);
}

// The provider is asked for canonical names only, and never for "Po1" .. "Po4".
TEST(Formula, ProviderSeesCanonicalNames) {
  // `mutable` lets the const `value` record each name it is asked for, and every answer is 1. The
  // eight terms sum to 7 because `Po3` reads as 0 without a request.
  struct Recorder : tarikon::formula::Variables {
    mutable std::vector<std::string> asked;
    double value(std::string_view name) const override {
      asked.emplace_back(name);
      return 1;
    }
  } rec;
  const Result r = evaluate("r\u0441+n+c+\u0441+Po3+rc+Pбв+to2", rec);
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.value, 7);
  EXPECT_EQ(rec.asked, (std::vector<std::string>{"rc", "n2", "co2", "co2", "rc", "Pбв", "to2"}));
}

TEST(Formula, CanonicalNamesAndMessages) {
  using tarikon::formula::canonicalVariable;
  // Aliases map to one canonical spelling. A name that is not there, and `Po1`, give an empty
  // string.
  EXPECT_EQ(canonicalVariable("r\u0441"), "rc");
  EXPECT_EQ(canonicalVariable("rc"), "rc");
  EXPECT_EQ(canonicalVariable("n"), "n2");
  EXPECT_EQ(canonicalVariable("c"), "co2");
  EXPECT_EQ(canonicalVariable("\u0441"), "co2");
  EXPECT_EQ(canonicalVariable("r\u0441\u043D"), "r\u0441\u043D");
  EXPECT_EQ(canonicalVariable("Pбн"), "Pбн");
  EXPECT_EQ(canonicalVariable("to4"), "to4");
  EXPECT_EQ(canonicalVariable("Po1"), "");
  EXPECT_EQ(canonicalVariable("T"), "");
  EXPECT_EQ(canonicalVariable("rcн"), "");  // Latin c: not a name

  using tarikon::formula::message;
  // Message index equals the result code, and codes outside 0..7 give an empty message.
  const char* expected[] = {"",
                            "Два или более разделителя в числе",
                            "Отсутствует операция",
                            "Неправильная позиция разделителя в числе",
                            "Не согласованы скобки",
                            "Отсутствует операнд",
                            "Ошибка в выражении",
                            "Деление на ноль"};
  for (int code = 0; code <= 7; ++code) EXPECT_STREQ(message(code), expected[code]) << code;
  EXPECT_STREQ(message(8), "");
  EXPECT_STREQ(message(-1), "");
}

// Far deeper and longer than any real formula.
TEST(Formula, DeepNestingAndLongTexts) {
  const MapVariables vars = sampleVariables();
  const std::size_t deep = 100000;
  // One missing ')' among 100000 still gives code 4.
  EXPECT_EQ(evaluate(std::string(deep, '(') + "1" + std::string(deep, ')'), vars).value, 1);
  EXPECT_EQ(evaluate(std::string(deep, '(') + "1" + std::string(deep - 1, ')'), vars).code, 4);
  EXPECT_EQ(evaluate(std::string(deep, '(') + "t", vars).code, 4);

  std::string left, right;
  for (int k = 0; k < 30000; ++k) {
    // Each factor `t-19` is 1, so 30000 nested products give 1.
    left += "(t-19)*(";
    right += ")";
  }
  const Result deepProduct = evaluate(left + "1" + right, vars);
  EXPECT_EQ(deepProduct.code, 0);
  EXPECT_EQ(deepProduct.value, 1);

  std::string sum = "1";
  for (int k = 1; k < 50000; ++k) sum += "+1";
  const Result r = evaluate(sum, vars);
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.value, 50000);

  std::string power = "1";
  for (int k = 1; k < 40000; ++k) power += "^2";
  EXPECT_EQ(evaluate(power, vars).value, 1);

  std::string absSum = bars("|0-1|");
  for (int k = 1; k < 20000; ++k) absSum += bars("+|0-1|");
  EXPECT_EQ(evaluate(absSum, vars).value, 20000);

  std::string digits(100000, '9');
  // 100000 nines exceed a double and fail with 6. A fraction with 100000 zeros is accepted and
  // reads as 0.
  EXPECT_EQ(evaluate(digits, vars).code, 6);  // beyond the range of a double
  EXPECT_EQ(evaluate("0," + std::string(100000, '0') + "1", vars).value, 0);
}

// ---------------------------------------------------------------------------------------------
// An independent reading of the reduction, step by step as the rule is stated: priorities
// 3·d + b on a token list, strip "(v)" and "|v|", apply the highest priority, leftmost first.
// Slow (quadratic) and limited to numbers, operators, brackets and bars, which is enough to
// check the fast evaluator on random formulas.
struct RefToken {
  // `v` holds a number, and `o` an operator with its priority and 0-based offset. The other kinds
  // are brackets and bars.
  char kind;  // 'v', 'o', '(', ')', '|'
  double v = 0;
  char op = 0;
  int prio = 0;
  std::size_t pos = 0;
};

// No text checks are done here: anything it cannot reduce returns `nullopt`, which the tests treat
// as disagreement.
std::optional<Result> referenceEvaluate(const std::string& s) {
  std::vector<RefToken> toks;
  if (s.empty()) return Result{};
  // A leading minus gets a zero operand in front, so "-x" reduces as "0-x".
  if (s[0] == '-') toks.push_back({'v'});
  int depth = 0;
  bool inside = false;
  for (std::size_t i = 0; i < s.size();) {
    const char c = s[i];
    if (c >= '0' && c <= '9') {
      std::size_t j = i;
      while (j < s.size() && ((s[j] >= '0' && s[j] <= '9') || s[j] == ',')) ++j;
      const auto v = tarikon::text::parseDecimal(s.substr(i, j - i), ',');
      if (!v) return std::nullopt;
      toks.push_back({'v', *v});
      i = j;
      continue;
    }
    if (c == '(') ++depth;
    if (c == ')') --depth;
    // Bars toggle instead of nesting, which holds for generated formulas because the generator
    // never puts bars inside bars.
    if (c == '\x05') {
      if (inside) --depth;
      else ++depth;
      inside = !inside;
      toks.push_back({'|'});
    } else if (c == '(' || c == ')') {
      toks.push_back({c});
    } else {
      // Priority is 3·depth + level, so any operator one level deeper outranks all outside. For
      // example, in "(1+2)*3" the '+' is 3+1 = 4 and the '*' is 2.
      const int b = c == '^' ? 3 : (c == '*' || c == '/') ? 2 : 1;
      toks.push_back({'o', 0, c, 3 * depth + b, i});
    }
    ++i;
  }
  while (toks.size() > 1) {
    // Strips every "(v)" and "|v|" until none remain, taking the absolute value for bars, before
    // the next operator is applied.
    for (bool changed = true; changed;) {
      changed = false;
      for (std::size_t k = 0; k + 2 < toks.size(); ++k) {
        const bool paren = toks[k].kind == '(' && toks[k + 2].kind == ')';
        const bool bar = toks[k].kind == '|' && toks[k + 2].kind == '|';
        if ((paren || bar) && toks[k + 1].kind == 'v') {
          RefToken v = toks[k + 1];
          if (bar) v.v = std::fabs(v.v);
          toks.erase(toks.begin() + static_cast<std::ptrdiff_t>(k), toks.begin() + static_cast<std::ptrdiff_t>(k + 3));
          toks.insert(toks.begin() + static_cast<std::ptrdiff_t>(k), v);
          changed = true;
        }
      }
    }
    if (toks.size() == 1) break;
    std::size_t best = toks.size();
    for (std::size_t k = 0; k < toks.size(); ++k)
      if (toks[k].kind == 'o' && (best == toks.size() || toks[k].prio > toks[best].prio)) best = k;
    if (best == toks.size() || best == 0 || best + 1 >= toks.size()) return std::nullopt;
    const RefToken& a = toks[best - 1];
    const RefToken& b = toks[best + 1];
    if (a.kind != 'v' || b.kind != 'v') return std::nullopt;
    double r = 0;
    int code = 0;
    switch (toks[best].op) {
      case '+': r = a.v + b.v; break;
      case '-': r = a.v - b.v; break;
      case '*': r = a.v * b.v; break;
      case '/':
        if (b.v == 0) code = 7;
        else r = a.v / b.v;
        break;
      default:
        // Zero to a negative power is reported as division by zero, as the evaluator does for
        // "0^(0-1)".
        if (a.v == 0 && b.v < 0) code = 7;
        else r = std::pow(a.v, b.v);
    }
    if (code == 0 && !std::isfinite(r)) code = 6;
    if (code != 0) {
      Result e;
      e.code = code;
      // The stored offset is 0-based, so +1 gives the 1-based position the evaluator reports, and
      // only for code 6.
      e.position = code == 6 ? toks[best].pos + 1 : 0;
      return e;
    }
    const RefToken v{'v', r};
    toks.erase(toks.begin() + static_cast<std::ptrdiff_t>(best - 1), toks.begin() + static_cast<std::ptrdiff_t>(best + 2));
    toks.insert(toks.begin() + static_cast<std::ptrdiff_t>(best - 1), v);
  }
  if (toks.size() != 1 || toks[0].kind != 'v') return std::nullopt;
  Result r;
  // Adding 0.0 turns a negative zero into a positive one.
  r.value = toks[0].v + 0.0;
  return r;
}

// A random formula that passes every check of the text: numbers, operators, brackets, bars.
class FormulaGenerator {
 public:
  // A fixed seed makes every run produce the same formulas.
  explicit FormulaGenerator(unsigned seed) : rng_(seed) {}

  std::string formula() {
    std::string s = pick(4) == 0 ? "-" : "";
    expression(s, 0, false);
    return s;
  }

 private:
  // Uniform in 0..n-1, so `n` must be at least 1.
  unsigned pick(unsigned n) { return std::uniform_int_distribution<unsigned>(0, n - 1)(rng_); }

  void operand(std::string& s, int depth, bool insideBars) {
    // Beyond depth 4 only numbers are chosen, which bounds recursion. Choice 4 opens a bracket and
    // 5 opens bars unless already inside them; any other choice is a number.
    const unsigned k = depth > 4 ? 0 : pick(6);
    if (k == 4) {
      s += '(';
      expression(s, depth + 1, insideBars);
      s += ')';
    } else if (k == 5 && !insideBars) {
      s += '\x05';
      expression(s, depth + 1, true);
      s += '\x05';
    } else {
      // Every literal uses ',' so it parses under the default separator.
      static const char* numbers[] = {"0", "1", "2", "3", "0,5", "2,25", "10", "7", "0,1", "9"};
      s += numbers[pick(10)];
    }
  }

  void expression(std::string& s, int depth, bool insideBars) {
    operand(s, depth, insideBars);
    // An expression is one operand followed by 0 to 3 operator-operand pairs.
    const unsigned terms = pick(4);
    for (unsigned k = 0; k < terms; ++k) {
      s += "+-*/^"[pick(5)];
      operand(s, depth, insideBars);
    }
  }

  std::mt19937 rng_;
};

TEST(Formula, AgreesWithStepByStepReduction) {
  // The generated formulas contain no names, so empty variables suffice.
  const MapVariables vars;
  FormulaGenerator gen(20240611);
  int compared = 0;
  for (int k = 0; k < 20000; ++k) {
    const std::string s = gen.formula();
    const Result fast = evaluate(s, vars);
    const std::optional<Result> ref = referenceEvaluate(s);
    // Every generated formula must be reducible by the reference.
    ASSERT_TRUE(ref.has_value()) << s;
    ASSERT_EQ(fast.code, ref->code) << s;
    ASSERT_EQ(fast.position, ref->position) << s;
    if (fast.code == 0) {
      ASSERT_EQ(fast.value, ref->value) << s;
      ++compared;
    }
  }
  // At least 1000 of the 20000 formulas must succeed, so the value comparison is not left to a
  // handful.
  EXPECT_GT(compared, 1000);
}

// Random texts over the allowed characters (and a few others) never break the evaluator, and
// whatever it accepts, the step-by-step reduction accepts with the same value.
TEST(Formula, RandomTextsNeverBreakIt) {
  // Commas, brackets and bars appear twice to make them likelier. Letters, '.', '=', a space and a
  // lone UTF-8 lead byte are also present.
  static const std::vector<std::string> alphabet = {
      "0", "1", "2", "3", "4", "5", "9", ",", ",", "+", "-", "*", "/", "^", "(", "(", ")", ")",
      "\x05", "\x05", "t", "P", "Q", "r", "n", "o", "c", "в", "н", "б", "\u0441", ".", "=", " ", "\xD0"};
  MapVariables vars = sampleVariables();
  std::mt19937 rng(7);
  for (int k = 0; k < 200000; ++k) {
    // Every seventh text is evaluated with the flow undefined.
    vars.setFlowUndefined(k % 7 == 0);
    std::string s;
    const unsigned len = std::uniform_int_distribution<unsigned>(0, 24)(rng);
    for (unsigned j = 0; j < len; ++j) s += alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(rng)];
    const Result r = evaluate(s, vars);
    ASSERT_GE(r.code, 0) << s;
    ASSERT_LE(r.code, 7) << s;
    if (r.code == 0) {
      ASSERT_TRUE(std::isfinite(r.value)) << s;
    } else {
      ASSERT_EQ(r.value, 0.0) << s;
    }
    if (r.code != 6) {
      ASSERT_EQ(r.position, 0u) << s;
    }
    ASSERT_LE(r.position, s.size()) << s;
    // Evaluating the same text twice must give the same code, position and value.
    const Result again = evaluate(s, vars);
    ASSERT_EQ(again.code, r.code);
    ASSERT_EQ(again.position, r.position);
    if (r.code == 0) {
      ASSERT_EQ(again.value, r.value);
    }
  }

  // Formulas of numbers only, shaken at random: what the evaluator accepts, the reduction
  // computes the same way.
  static const char mutations[] = "0123,+-*/^()\x05";
  FormulaGenerator gen(99);
  for (int k = 0; k < 50000; ++k) {
    std::string s = gen.formula();
    const unsigned changes = std::uniform_int_distribution<unsigned>(1, 3)(rng);
    for (unsigned j = 0; j < changes && !s.empty(); ++j) {
      const std::size_t at = std::uniform_int_distribution<std::size_t>(0, s.size() - 1)(rng);
      // `sizeof` - 2 skips the terminating NUL, so the last pickable character is the bar byte.
      s[at] = mutations[std::uniform_int_distribution<std::size_t>(0, sizeof mutations - 2)(rng)];
    }
    const Result fast = evaluate(s, vars);
    // Only texts the evaluator reduced to a value or to division by zero are compared, because the
    // reference does no text checks of its own.
    if (fast.code != 0 && fast.code != 7) continue;
    const std::optional<Result> ref = referenceEvaluate(s);
    ASSERT_TRUE(ref.has_value()) << s;
    ASSERT_EQ(fast.code, ref->code) << s;
    if (fast.code == 0) {
      ASSERT_EQ(fast.value, ref->value) << s;
    }
  }
}

}  // namespace
