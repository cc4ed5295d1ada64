// Numeric text: reading with the program's separator, writing, rounding, pressure units.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <cmath>
#include <locale>

#include "text/csv.h"
#include "text/number.h"
#include "text/number_reader.h"
#include "text/ticks.h"

using namespace tarikon::text;

// One row of the parse table: the text, the separator it is read with, whether it must parse, and
// the value expected when it does.
struct ParseCase {
  const char* text;
  char sep;
  bool ok;
  double value;
};

// The table fixes the grammar: surrounding blanks and tabs are allowed, as is one sign, digits
// with at most one separator of the given kind, and an exponent with its own sign. Hexadecimal,
// inf, nan, a bare exponent, a lone separator and an overflow such as 1e400 are refused. An
// underflow such as 1e-400 reads as 0.
TEST(Number, ParseDecimalFollowsTheGrammar) {
  const ParseCase cases[] = {
      {"2,5", ',', true, 2.5},      {"2.5", ',', false, 0},     {"2.5", '.', true, 2.5},
      {"2,5", '.', false, 0},       {" -1,5E3 ", ',', true, -1500}, {"+3", ',', true, 3},
      {"1e-2", ',', true, 0.01},    {"1E+2", ',', true, 100},   {",5", ',', true, 0.5},
      {"5,", ',', true, 5},         {"1,2,3", ',', false, 0},   {",", ',', false, 0},
      {"", ',', false, 0},          {"1e", ',', false, 0},      {"e5", ',', false, 0},
      {"1 2", ',', false, 0},       {"--1", ',', false, 0},     {"0x10", ',', false, 0},
      {"inf", ',', false, 0},       {"nan", ',', false, 0},     {"1e400", ',', false, 0},
      {"1e-400", ',', true, 0},     {"\t7\t", ',', true, 7},    {"12a", ',', false, 0},
  };
  for (const auto& c : cases) {
    auto v = parseDecimal(c.text, c.sep);
    EXPECT_EQ(v.has_value(), c.ok) << '"' << c.text << "\" sep " << c.sep;
    // The value is compared only when the table and the parse both report success, so a text
    // accepted by mistake is reported once, by the has_value check.
    if (v && c.ok) {
      EXPECT_DOUBLE_EQ(*v, c.value) << c.text;
    }
  }
  // parseDecimalAnySep takes either separator, but refuses a text that mixes both, as in "2,5.1".
  EXPECT_DOUBLE_EQ(*parseDecimalAnySep("2.5"), 2.5);
  EXPECT_DOUBLE_EQ(*parseDecimalAnySep("2,5"), 2.5);
  EXPECT_FALSE(parseDecimalAnySep("2,5.1"));
}

TEST(Number, ReadingDoesNotDependOnTheCLocale) {
  // Whatever locale the program was started under, "2,5" with a "," separator is 2.5.
  for (const char* name : {"ru_RU.UTF-8", "de_DE.UTF-8", "C.UTF-8", "C"}) {
    // A locale the machine lacks is skipped rather than failed, so the loop checks only the
    // locales the system has.
    if (!std::setlocale(LC_ALL, name)) continue;
    EXPECT_DOUBLE_EQ(*parseDecimal("2,5", ','), 2.5) << name;
    EXPECT_FALSE(parseDecimal("2.5", ',')) << name;
    EXPECT_EQ(formatNumber(2.5, ','), "2,5") << name;
  }
  // Sets the "C" locale back, so later tests do not run under whichever locale the loop set last.
  std::setlocale(LC_ALL, "C");
}

TEST(Number, ReaderTakesEmptyAsZeroAndFallsBackToFormulas) {
  // Built with the ',' separator and no formula evaluator: empty text reads as 0, and a
  // point-separated number gives kNotANumber.
  NumberReader r{',', nullptr};
  EXPECT_EQ(r.read(""), 0.0);
  EXPECT_FALSE(r.read("2.5"));
  EXPECT_EQ(r.readDetailed("2.5").code, Reading::kNotANumber);
  // The evaluator accepts only "2*3"; any other text gets code 6 at position 2, which readDetailed
  // must pass through unchanged.
  r.formula = [](std::string_view t) -> Reading {
    if (t == "2*3") return {.value = 6.0};
    return {.code = 6, .position = 2};
  };
  EXPECT_EQ(r.read("2*3"), 6.0);
  EXPECT_FALSE(r.read("2.5"));
  // The evaluator's code and position come through for the calculator and the messages.
  EXPECT_EQ(r.readDetailed("2.5").code, 6);
  EXPECT_EQ(r.readDetailed("2.5").position, 2u);
  // Grid cells never go to the formula evaluator.
  EXPECT_FALSE(r.readCell("2*3"));
  EXPECT_EQ(r.readCell(""), 0.0);
  EXPECT_EQ(r.readCell("96,5"), 96.5);
}

// The cases show where the form switches: 1e-5 and 1e15 are written in full, but 1e16 and 1.5e-12
// take an E exponent. At most 15 significant digits are kept, so 0.1+0.2 gives "0,3" and 2/3 ends
// in …667.
TEST(Number, WritesTheShortestGeneralForm) {
  const std::pair<double, const char*> cases[] = {
      {2.0, "2"},        {0.5, "0,5"},        {0.14, "0,14"},        {-0.25, "-0,25"},
      {0.1 + 0.2, "0,3"}, {1e-5, "0,00001"},  {0.0001, "0,0001"},    {1.5e20, "1,5E20"},
      {0.0, "0"},        {100000, "100000"},  {123456789012345678.0, "1,23456789012346E17"},
      {2.0 / 3.0, "0,666666666666667"},       {750.075, "750,075"},  {4e-5, "0,00004"},
      {-3.25e-7, "-0,000000325"},             {1e15, "1000000000000000"}, {1.5e-12, "1,5E-12"},
      {1234567.125, "1234567,125"},           {9.99999999999999e15, "9999999999999990"},
      {1e16, "1E16"},    {0.000123456789012345678, "0,000123456789012346"},
  };
  for (auto [v, text] : cases) EXPECT_EQ(formatNumber(v, ','), text) << v;
  EXPECT_EQ(formatNumber(0.5, '.'), "0.5");
  EXPECT_EQ(formatNumber(4e-5, '.'), "0.00004");
}

// Over many magnitudes and mantissas: nothing from 1e-5 to 1e15 comes out in exponent form, a
// value rounded to a few places never does, and a written number reads back to the same text.
TEST(Number, WrittenNumbersReadBackAndStayFixed) {
  // A fixed-seed xorshift generator, so the 20000 cases are the same on every run and any failure
  // reproduces.
  std::uint64_t state = 0x9E3779B97F4A7C15ull;
  auto next = [&] {
    state ^= state << 13, state ^= state >> 7, state ^= state << 17;
    return state;
  };
  for (int i = 0; i < 20000; ++i) {
    // next() % 9e15 gives 0 … 8999999999999999; divided by 1e15 and plus 1, that is a mantissa in
    // [1, 10) with 15 decimals.
    const double mantissa = 1 + static_cast<double>(next() % 9000000000000000ull) / 1e15;  // 1 … 10
    // The exponent runs from -6 to 14, so some values fall below 1e-5 and are exempt from the
    // no-exponent check below.
    const int exponent = static_cast<int>(next() % 21) - 6;                                   // 1e-6 … 1e14
    double v = mantissa * std::pow(10.0, exponent);
    if (next() % 2) v = -v;
    for (char sep : {',', '.'}) {
      const std::string t = formatNumber(v, sep);
      if (std::fabs(v) >= 1e-5 && std::fabs(v) <= 1e15) {
        EXPECT_EQ(t.find('E'), std::string::npos) << t;
      }
      const std::optional<double> back = parseDecimal(t, sep);
      ASSERT_TRUE(back) << t;
      // Writing the read-back value must reproduce the same text, and that value must lie within
      // 1e-14 relative of the original.
      EXPECT_EQ(formatNumber(*back, sep), t);
      EXPECT_LE(std::fabs(*back - v), std::fabs(v) * 1e-14) << t;
    }
    // After rounding to 0 … 5 places, even a value that was written with an exponent must come out
    // fixed. For example, 3e-6 rounded to 5 places is 0, written "0".
    const int places = static_cast<int>(next() % 6);
    const std::string r = formatNumber(roundHalfAway(v, places), ',');
    EXPECT_EQ(r.find('E'), std::string::npos) << r;
  }
}

TEST(Number, TheNumberWriterRoundsAndWritesTheSeparator) {
  struct Case {
    double v;
    int places;
    char sep;
    const char* text;
  };
  // Rounding is half away from zero before writing: 1.0805 to 3 places gives 1.081, and -1.07955
  // to 4 gives -1.0796. Trailing zeros are dropped (2.0004 → "2"), and -0.00004 to 4 places is
  // written "0" with no minus sign.
  const Case cases[] = {
      {1.0805, 3, '.', "1.081"},    {1.0805, 3, ',', "1,081"},  {-1.07955, 4, '.', "-1.0796"},
      {-1.07955, 4, ',', "-1,0796"}, {-0.00004, 4, ',', "0"},    {0.5, 2, '.', "0.5"},
      {2.0004, 3, ',', "2"},         {1234.5678, 0, '.', "1235"}, {0.000012345, 8, '.', "0.00001235"},
  };
  for (const Case& c : cases) EXPECT_EQ(formatRounded(c.v, c.places, c.sep), c.text) << c.v << " " << c.places;
}

TEST(Number, Rounding) {
  EXPECT_DOUBLE_EQ(roundHalfAway(0.0625, 3), 0.063);
  EXPECT_DOUBLE_EQ(roundHalfAway(-0.0625, 3), -0.063);
  EXPECT_DOUBLE_EQ(roundHalfAway(0.0624, 3), 0.062);
  // On the tie 2.5, half-away gives 3 and half-even gives 2. The values 0.125 and 0.375 are exact
  // in binary, so half-even meets a true tie and goes to the even digit.
  EXPECT_DOUBLE_EQ(roundHalfAway(2.5, 0), 3);
  EXPECT_DOUBLE_EQ(roundHalfEven(2.5, 0), 2);
  EXPECT_DOUBLE_EQ(roundHalfEven(0.125, 2), 0.12);
  EXPECT_DOUBLE_EQ(roundHalfEven(0.375, 2), 0.38);

  // OkruglZnach(digits, v) keeps that many significant digits: 99.96 carries into a third digit
  // and gives 100, and zero digits turn 5 into 0.
  const struct {
    int digits;
    double v, expected;
  } sig[] = {{2, 1.25, 1.2},      {2, 0.01234, 0.012}, {6, 12345.678, 12345.7}, {2, 0, 0},
             {0, 5, 0},           {2, -1.25, -1.2},    {2, 99.96, 100},         {2, 1.35, 1.4},
             {6, 1234567.8, 1234570}, {2, 0.0001234, 0.00012}};
  for (const auto& c : sig) EXPECT_DOUBLE_EQ(OkruglZnach(c.digits, c.v), c.expected) << c.digits << " " << c.v;
}

// Two significant digits written in full: a cell "1,0" beside "1,1", never "1".
TEST(Number, SignificantDigitsWrittenInFull) {
  struct Case {
    double v;
    int digits;
    const char *comma, *point;
  } cases[] = {
      {1.0, 2, "1,0", "1.0"},     {0.16, 2, "0,16", "0.16"},  {12, 2, "12", "12"},       {0.95, 2, "0,95", "0.95"},
      {9.96, 2, "10", "10"},      {0.0123, 2, "0,012", "0.012"}, {-1, 2, "-1,0", "-1.0"}, {0, 2, "0", "0"},
      {1.25, 2, "1,2", "1.2"},    {1.35, 2, "1,4", "1.4"},    {100, 2, "100", "100"},    {2, 3, "2,00", "2.00"},
      {0.1, 1, "0,1", "0.1"},     {0.999, 2, "1,0", "1.0"},
  };
  // Each value is written with both separators, and the digit count is kept in full: 1.0 gives
  // "1,0" and 2 with 3 digits gives "2,00". A value like 9.96 that rounds up to 10 gets no extra
  // zero.
  for (const Case& c : cases) {
    EXPECT_EQ(formatSignificant(c.v, c.digits, ','), c.comma) << c.v;
    EXPECT_EQ(formatSignificant(c.v, c.digits, '.'), c.point) << c.v;
  }
}

TEST(Number, PressureConversionUsesTheProgramsFactors) {
  // Index 0 is the base unit: 2 → 0 multiplies by 1e6, 0 → 4 by 1.01972e-5, and 6 → 0 divides by
  // 0.00750075. Other pairs pass through the base, so 3 → 6 of 1 gives 750.075.
  EXPECT_DOUBLE_EQ(convertPressure(2, 0, 0.5), 500000);
  EXPECT_DOUBLE_EQ(convertPressure(3, 6, 1), 750.075);
  EXPECT_NEAR(convertPressure(5, 7, 123.4), 123.4, 1e-12);
  EXPECT_DOUBLE_EQ(convertPressure(0, 2, 1e6), 1);
  EXPECT_DOUBLE_EQ(convertPressure(6, 0, 750), 750 / 0.00750075);
  EXPECT_DOUBLE_EQ(convertPressure(0, 4, 98066.5), 98066.5 * 1.01972 * 1e-05);
  EXPECT_DOUBLE_EQ(convertPressure(4, 1, 1), 98066.5 / 1000);
  EXPECT_DOUBLE_EQ(convertPressure(7, 6, 1000), 1000 * 7.3556 * 0.01);
  // Every unit converts to itself unchanged; indices outside the list change nothing.
  for (int u = 0; u < kPressureUnitCount; ++u) EXPECT_EQ(convertPressure(u, u, 1.2345), 1.2345);
  // An index outside the list on either side, such as -1 or 8, returns the value unchanged rather
  // than failing.
  EXPECT_EQ(convertPressure(-1, 0, 3.0), 3.0);
  EXPECT_EQ(convertPressure(2, 8, 3.0), 3.0);
  // A round trip need not return exactly, but stays close.
  for (int a = 0; a < kPressureUnitCount; ++a)
    for (int b = 0; b < kPressureUnitCount; ++b)
      EXPECT_NEAR(convertPressure(b, a, convertPressure(a, b, 1000.0)), 1000.0, 1.0) << a << "->" << b;
}

// A user's text that a spreadsheet would take for a formula, after any blank it passes over.
TEST(Csv, FormulaGuardSeesEveryBlank) {
  // Each text paired with whether the guard must treat it as a formula.
  const struct {
    const char* text;
    bool formula;
  } cases[] = {
      {"=1+1", true},          {"-0,5", false},          {"Узел 1", false},        {" =1", true},
      {"\xC2\xA0=1", true},     {"\xE2\x80\x80=1", true},   {"\xE2\x80\x8B+1", true},   {"\xE2\x80\x85@x", true},
      {"\xE3\x80\x80-A1", true}, {"\xEF\xBB\xBF=1", true},   {"\v=1", true},           {"\f=1", true},
      {"\xE2\x80\x8B", false},  {"\xE2\x80\x8BУзел", false}, {"a=1", false},           {"\xE2\x80\x8C=1", false},
  };
  // A text counts as a formula when =, +, - or @ follows any blanks the guard skips. "-0,5" is a
  // number and stays unguarded. A blank alone or followed by plain text is no formula, and a
  // leading character the guard does not skip, as in "a=1", hides the sign.
  for (const auto& c : cases) {
    EXPECT_EQ(looksLikeFormula(c.text), c.formula) << c.text;
    // With the guard on, csvField puts an apostrophe before a formula-like field; when the field
    // is also quoted, the apostrophe comes right after the opening quote.
    EXPECT_EQ(csvField(c.text, true).starts_with("'") || csvField(c.text, true).starts_with("\"'"),
              c.formula)
        << c.text;
  }
}

// Round ticks of an axis: the error map's temperature axis from −0,5 to 21 °C and its density
// axis from 0,4994 to 0,5058 kg/m³ get round values, not the nodes' 10,26 or 0,5026.
TEST(RoundTicks, MultiplesOfAStepOfOneTwoOrFive) {
  // Examples of roundStep(span, n): 100 over 4 gives 25, 0.7 over 8 gives 0.1, and an empty span
  // of 0 gives 1.
  EXPECT_DOUBLE_EQ(tarikon::text::roundStep(100, 4), 25);
  EXPECT_DOUBLE_EQ(tarikon::text::roundStep(0.7, 8), 0.1);
  EXPECT_DOUBLE_EQ(tarikon::text::roundStep(0, 4), 1);
  // Ticks are the multiples of the step inside the range: -0.5 … 21 gives 0, 10, 20, and a
  // single-point range gives just that point.
  EXPECT_EQ(tarikon::text::roundTicks(-0.5, 21, 4), (std::vector<double>{0, 10, 20}));
  EXPECT_EQ(tarikon::text::roundTicks(0.4994, 0.5058, 4), (std::vector<double>{0.5, 0.502, 0.504}));
  EXPECT_EQ(tarikon::text::roundTicks(0, 1.2, 4), (std::vector<double>{0, 0.5, 1}));
  EXPECT_EQ(tarikon::text::roundTicks(3, 3, 4), (std::vector<double>{3}));
  // Every tick must be written in at most three characters, such as "0,1", so no binary residue of
  // summed steps shows in the text.
  for (double v : tarikon::text::roundTicks(0.1, 0.7, 6))
    EXPECT_LE(tarikon::text::formatNumber(v, ',').size(), 3u) << v;
}
