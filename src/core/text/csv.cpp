#include "text/csv.h"

#include "text/number.h"

namespace tarikon::text {

bool looksLikeFormula(std::string_view s) {
  if (!s.empty() && (s[0] == '\t' || s[0] == '\r')) return true;
  std::string_view rest = s;
  for (;;) {
    if (rest.empty()) return false;
    if (rest[0] == ' ' || rest[0] == '\t' || rest[0] == '\r') rest.remove_prefix(1);
    else if (rest.substr(0, 2) == "\xC2\xA0") rest.remove_prefix(2);
    else break;
  }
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
