/*
 * Reads and writes decimal text without the C library's locale. Parsing first rewrites the text
 * into the grammar std::from_chars accepts and then converts it. Writing takes 15 significant
 * digits from std::to_chars and lays them out by hand in fixed or exponent form. The rounding
 * helpers scale by powers of ten, and formatRounded and formatSignificant round first and then
 * write. Pressure conversion applies up to three multiply or divide steps from a fixed 8 by 8
 * table, in order.
 */
#include "text/number.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace tarikon::text {
namespace {

// The decimal exponents written in fixed notation: every magnitude from 1e-10 to below 1e16
// (a value rounded to at most 10 places never comes out in exponent form).
constexpr int kFixedFromExponent = -10, kFixedToExponent = 15;

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Checks the grammar and returns the text in the form std::from_chars reads ("." separator,
// no leading "+"), or nothing.
std::optional<std::string> normalise(std::string_view s, char sep, bool anySep) {
  s = trimBlanks(s);
  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  // A leading '+' is dropped because from_chars does not accept it; '-' is kept.
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    if (s[i] == '-') out.push_back('-');
    ++i;
  }
  int digits = 0;
  bool seenSep = false;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (isDigit(c)) {
      out.push_back(c);
      ++digits;
    } else if (c == sep || (anySep && (c == '.' || c == ','))) {
      if (seenSep) return std::nullopt;
      seenSep = true;
      out.push_back('.');
    } else {
      // The first other character ends the mantissa. Only an exponent may follow it; anything else
      // fails the final length check.
      break;
    }
  }
  // A text with no mantissa digits, such as "," or "-.", is rejected.
  if (digits == 0) return std::nullopt;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    out.push_back('e');
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
      if (s[i] == '-') out.push_back('-');
      ++i;
    }
    int expDigits = 0;
    for (; i < s.size() && isDigit(s[i]); ++i) {
      out.push_back(s[i]);
      ++expDigits;
    }
    // An exponent mark without digits, as in "5e" or "5e+", is rejected.
    if (expDigits == 0) return std::nullopt;
  }
  if (i != s.size()) return std::nullopt;
  return out;
}

std::optional<double> convert(const std::string& t) {
  double v = 0;
  const char* first = t.data();
  const char* last = t.data() + t.size();
  auto [ptr, ec] = std::from_chars(first, last, v, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) {
    // Underflow reads as 0; an overflowing magnitude is not a usable number.
    if (ptr != last) return std::nullopt;
    // Underflow and overflow are told apart by the exponent's sign: "1e-400" reads as 0, "-1e-400"
    // reads as -0, and "1e400" gives nothing.
    bool expNegative = t.find("e-") != std::string::npos;
    if (expNegative) return t.front() == '-' ? -0.0 : 0.0;
    return std::nullopt;
  }
  if (ec != std::errc() || ptr != last) return std::nullopt;
  return v;
}

}  // namespace

std::optional<double> parseDecimal(std::string_view s, char sep) {
  auto t = normalise(s, sep, false);
  if (!t) return std::nullopt;
  return convert(*t);
}

std::optional<double> parseDecimalAnySep(std::string_view s) {
  auto t = normalise(s, '.', true);
  if (!t) return std::nullopt;
  return convert(*t);
}

std::string formatNumber(double v, char sep) {
  if (std::isnan(v)) return "Nan";
  if (std::isinf(v)) return v > 0 ? "+Inf" : "-Inf";
  // Both zeros are written "0", so a negative zero never shows a sign.
  if (v == 0) return "0";
  // The value to 15 significant digits: "d.dddddddddddddde±x", then its digits and exponent.
  std::array<char, 64> buf{};
  // Precision 14 in scientific form gives one digit before the point and 14 after it, 15
  // significant digits in all.
  auto [ptr, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::scientific, 14);
  if (ec != std::errc()) return "0";
  const std::string raw(buf.data(), ptr);
  const std::size_t e = raw.find('e');
  const bool negative = raw.front() == '-';
  std::string digits;
  for (std::size_t i = negative ? 1 : 0; i < e; ++i)
    if (isDigit(raw[i])) digits.push_back(raw[i]);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  int exponent = 0;
  // An explicit '+' in the exponent is skipped because from_chars does not read it.
  std::from_chars(raw.data() + e + 1 + (raw[e + 1] == '+' ? 1 : 0), raw.data() + raw.size(), exponent);

  std::string out = negative ? "-" : "";
  if (exponent >= kFixedFromExponent && exponent <= kFixedToExponent) {
    // Fixed notation: the way people read a number ("0,00004", "1500000").
    const auto n = static_cast<int>(digits.size());
    // Example: 4e-5 has digits "4" and exponent -5. This gives "0", the separator, four zeros and
    // "4", which reads "0,00004".
    if (exponent < 0) {
      out += "0";
      out += sep;
      out.append(static_cast<std::size_t>(-exponent - 1), '0');
      out += digits;
    } else if (n <= exponent + 1) {
      out += digits;
      out.append(static_cast<std::size_t>(exponent + 1 - n), '0');
    } else {
      out += digits.substr(0, static_cast<std::size_t>(exponent + 1));
      out += sep;
      out += digits.substr(static_cast<std::size_t>(exponent + 1));
    }
    return out;
  }
  // Beyond: exponent notation, "1E-12", "1,5E20".
  out += digits.substr(0, 1);
  // Exponent form keeps a single digit before the separator; 1.5e20 gives "1,5E20".
  if (digits.size() > 1) {
    out += sep;
    out += digits.substr(1);
  }
  out += 'E';
  out += std::to_string(exponent);
  return out;
}

std::string formatRounded(double v, int places, char sep) {
  const double r = roundHalfAway(v, places);
  return formatNumber(r == 0 ? 0.0 : r, sep);
}

double roundHalfAway(double v, int places) {
  const double f = std::pow(10.0, places);
  // Example: v = -1.25 with places 1 gives trunc(-12.5 - 0.5) = -13, which is -1.3.
  if (v >= 0) return std::trunc(v * f + 0.5) / f;
  return std::trunc(v * f - 0.5) / f;
}

double roundHalfEven(double v, int places) {
  const double f = std::pow(10.0, places);
  // nearbyint follows the current rounding mode, which is ties to even by default, so 0.25 at one
  // place gives 0.2.
  return std::nearbyint(v * f) / f;
}

double OkruglZnach(int digits, double v) {
  // digits below 1 or a zero value give 0; infinities and NaN come back unchanged.
  if (digits < 1 || v == 0 || !std::isfinite(v)) return digits < 1 || v == 0 ? 0.0 : v;
  const double p = std::pow(10.0, digits);
  const double h = p / 10.0;
  double m = std::fabs(v);
  int e = 0;
  // Scales |v| by tens until it lies in (p/10, p], counting the shift in e. Example: with digits
  // 2, v = 0.1234 becomes m = 12.34 with e = 2, which rounds to 12, so the result is 0.12.
  while (h >= m) {
    m *= 10.0;
    ++e;
  }
  while (p < m) {
    m /= 10.0;
    --e;
  }
  const double n = std::nearbyint(m);
  // A positive shift is undone by dividing and a negative one by multiplying. For example, 12345
  // with digits 2 rounds to 12 with e = -3, which gives 12000.
  const double r = e >= 0 ? n / std::pow(10.0, e) : n * std::pow(10.0, -e);
  return v < 0 ? -r : r;
}

std::string formatSignificant(double v, int digits, char sep) {
  const double r = OkruglZnach(digits, v);
  if (r == 0 || !std::isfinite(r)) return formatNumber(r == 0 ? 0.0 : r, sep);
  // Chooses the decimal places that show exactly `digits` digits. For 0.16 with 2 digits,
  // floor(log10) is -1, which gives 2 places; values of `digits` or more integer digits get 0
  // places.
  const int places = std::max(0, digits - 1 - static_cast<int>(std::floor(std::log10(std::fabs(r)))));
  char buf[64];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, r, std::chars_format::fixed, places);
  if (ec != std::errc()) return formatNumber(r, sep);
  std::string out(buf, end);
  for (char& c : out)
    if (c == '.') c = sep;
  return out;
}

namespace {

// One step of a conversion: multiply or divide by a factor.
struct Step {
  char op = 0;  // '*', '/' or 0 for an unused step
  double f = 1;
};
using Cell = std::array<Step, 3>;
// The helpers fill a cell's steps from the left; unused steps keep op 0 and are skipped.
constexpr Cell M(double a) { return {Step{'*', a}, Step{}, Step{}}; }
constexpr Cell D(double a) { return {Step{'/', a}, Step{}, Step{}}; }
constexpr Cell MM(double a, double b) { return {Step{'*', a}, Step{'*', b}, Step{}}; }
constexpr Cell MD(double a, double b) { return {Step{'*', a}, Step{'/', b}, Step{}}; }
constexpr Cell DD(double a, double b) { return {Step{'/', a}, Step{'/', b}, Step{}}; }
constexpr Cell MMM(double a, double b, double c) { return {Step{'*', a}, Step{'*', b}, Step{'*', c}}; }
constexpr Cell NONE{};

// Rows: from unit; columns: to unit ("Па", "кПа", "МПа", "бар", "кгс/см²", "кгс/м²",
// "мм рт.ст.", "мм вод.ст."). The factors are the program's own; they are not exact inverses
// of each other, and each cell is evaluated left to right as written.
constexpr std::array<std::array<Cell, 8>, 8> kPressureTable = {{
    // Па
    {NONE, D(1000), D(1000000), M(1e-05), MM(1.01972, 1e-05), MM(1.01972, 0.1), MM(7.50075, 0.001), M(0.10197)},
    // кПа
    {M(1000), NONE, D(1000), MM(1e-05, 1000), MMM(1.01972, 1e-05, 1000), MMM(1.01972, 0.1, 1000),
     MMM(7.50075, 0.001, 1000), MM(0.10197, 1000)},
    // МПа
    {M(1000000), M(1000), NONE, MM(1e-05, 1000000), MMM(1.01972, 1e-05, 1000000), MMM(1.01972, 0.1, 1000000),
     MMM(7.50075, 0.001, 1000000), MM(0.10197, 1000000)},
    // бар
    {M(100000), M(100), M(0.1), NONE, M(1.01972), MM(1.01972, 10000), M(750.075), M(10197)},
    // кгс/см²
    {D(1.01972e-05), MD(98066.5, 1000), MD(98066.5, 1000000), M(0.980665), NONE, M(10000), M(735.56), M(10000)},
    // кгс/м²
    {DD(1.01972e-05, 10000), MD(9.80665, 1000), MD(9.80665, 1000000), MD(0.980665, 10000), D(10000), NONE,
     MD(735.56, 10000), MD(10000, 10000)},
    // мм рт.ст.
    {D(0.00750075), MD(133.322, 1000), MD(133.322, 1000000), MM(1.33322, 0.001), MM(1.3595, 0.001),
     MMM(1.3595, 0.001, 10000), NONE, M(13.595)},
    // мм вод.ст.
    {D(0.10197), MD(9.80665, 1000), MD(9.80665, 1000000), MM(0.980665, 0.0001), M(0.0001), MM(0.0001, 10000),
     MM(7.3556, 0.01), NONE},
}};

}  // namespace

void PerevodDavleniya(int from, int to, double& v) {
  // Out-of-range indices leave v untouched. A unit converted to itself has an empty cell and no
  // steps.
  if (from < 0 || from >= kPressureUnitCount || to < 0 || to >= kPressureUnitCount) return;
  // The steps run in order, so an MD(a, b) cell computes v*a/b.
  for (const Step& s : kPressureTable[from][to]) {
    if (s.op == '*') v = v * s.f;
    else if (s.op == '/') v = v / s.f;
  }
}

double convertPressure(int from, int to, double v) {
  PerevodDavleniya(from, to, v);
  return v;
}

}  // namespace tarikon::text
