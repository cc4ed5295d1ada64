#include "text/csv.h"

#include "text/number.h"

namespace tarikon::text {

namespace {

// The blanks a spreadsheet may pass over before it reads "=", "+", "-" or "@": the ASCII ones
// and every Unicode space, the zero-width ones and the byte order mark.
constexpr std::string_view kBlanks[] = {
    " ", "\t", "\r", "\n", "\v", "\f",
    "\xC2\xA0",                                                  // U+00A0
    "\xE1\x9A\x80", "\xE1\xA0\x8E",                            // U+1680, U+180E
    "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82", "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85",
    "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\x8B",  // U+2000–U+200B
    "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF",            // U+2028, U+2029, U+202F
    "\xE2\x81\x9F", "\xE2\x81\xA0",                            // U+205F, U+2060
    "\xE3\x80\x80",                                             // U+3000
    "\xEF\xBB\xBF",                                             // U+FEFF
};

std::size_t blankAt(std::string_view s) {
  for (std::string_view b : kBlanks)
    if (s.starts_with(b)) return b.size();
  return 0;
}

}  // namespace

bool looksLikeFormula(std::string_view s) {
  // A field opening with a control blank is split or read apart by some spreadsheets.
  if (!s.empty() && (s[0] == '\t' || s[0] == '\r' || s[0] == '\n' || s[0] == '\v' || s[0] == '\f')) return true;
  std::string_view rest = s;
  while (const std::size_t n = blankAt(rest)) rest.remove_prefix(n);
  if (rest.empty()) return false;
  if (rest[0] != '=' && rest[0] != '+' && rest[0] != '-' && rest[0] != '@') return false;
  // A signed number as typed ("-0,5") is a value, not a formula.
  return !parseDecimalAnySep(s);
}

std::string csvField(std::string_view v, bool userText) {
  std::string s(v);
  if (userText && looksLikeFormula(s)) s.insert(0, "'");
  const bool quote = s.find_first_of(";\"\r\n") != std::string::npos ||
                     (!s.empty() && (s.front() == ' ' || s.back() == ' '));
  if (!quote) return s;
  std::string q = "\"";
  for (char c : s) {
    if (c == '"') q += '"';
    q += c;
  }
  return q + "\"";
}

std::string csvLine(std::span<const std::string> fields, std::span<const bool> userText) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i) line += ';';
    line += csvField(fields[i], i < userText.size() && userText[i]);
  }
  return line + "\r\n";
}

}  // namespace tarikon::text
