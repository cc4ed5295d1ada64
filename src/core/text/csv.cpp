#include "text/csv.h"

namespace tarikon::text {

std::string csvField(std::string_view v, bool userText) {
  std::string s(v);
  if (userText && !s.empty() && (s[0] == '=' || s[0] == '+' || s[0] == '-' || s[0] == '@')) s.insert(0, "'");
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
