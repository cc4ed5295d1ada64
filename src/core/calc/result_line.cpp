/*
 * Builds a results line from its caption text, its written number and its suffix, keeping the
 * whole line alongside its parts. The number's start offset is stored, so figure() can later cut
 * the number and unit back out of the text without parsing it.
 */
#include "calc/result_line.h"

#include <algorithm>

namespace tarikon::calc {

namespace {

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

}  // namespace

std::string lineCaption(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // Only one "±" is removed, after the trailing blanks: "δqc, ± " becomes "δqc, ±", then "δqc, ",
  // and the next loop leaves "δqc".
  if (text.ends_with("±")) text.remove_suffix(std::string_view("±").size());
  while (!text.empty() && (text.back() == ' ' || text.back() == ',')) text.remove_suffix(1);
  return std::string(text);
}

ResultLine resultLine(std::string_view text, std::string value, std::string_view suffix) {
  ResultLine l;
  l.text.reserve(text.size() + value.size() + suffix.size());
  l.text.append(text).append(value).append(suffix);
  l.caption = lineCaption(text);
  l.valueAt = text.size();
  l.value = std::move(value);
  l.unit = std::string(trimmed(suffix));
  return l;
}

std::string ResultLine::figure() const {
  if (value.empty()) return {};
  std::string_view f(text);
  // The offset is clamped to the text's size, so a valueAt past the end gives an empty figure
  // rather than an out-of-range view.
  f.remove_prefix(std::min(valueAt, f.size()));
  while (!f.empty() && f.back() == ' ') f.remove_suffix(1);
  return std::string(f);
}

}  // namespace tarikon::calc
