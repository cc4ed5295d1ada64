#include "report/text_layout.h"

#include <cctype>

#include "text/number.h"

namespace tarikon::report {
namespace {

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Byte offset of code point n (s.size() when s is shorter).
std::size_t offsetOf(std::string_view s, std::size_t n) {
  std::size_t i = 0;
  for (; i < s.size(); ++i) {
    if (isContinuation(static_cast<unsigned char>(s[i]))) continue;
    if (n == 0) return i;
    --n;
  }
  return s.size();
}

// Code point k of s is a blank (k from 0).
bool blankAt(std::string_view s, std::size_t k) {
  const std::size_t at = offsetOf(s, k);
  return at < s.size() && s[at] == ' ';
}

// The blank at code point k stands inside a pair of brackets ("(Qн - Qв)"): the bracketed words
// are kept on one line.
bool bracketedAt(std::string_view s, std::size_t k) {
  const std::size_t at = offsetOf(s, k);
  int depth = 0;
  for (std::size_t i = 0; i < at; ++i) depth += s[i] == '(' ? 1 : s[i] == ')' ? -1 : 0;
  return depth > 0 && s.find(')', at) != std::string_view::npos;
}

}  // namespace

std::size_t charCount(std::string_view s) {
  std::size_t n = 0;
  for (char c : s) n += isContinuation(static_cast<unsigned char>(c)) ? 0 : 1;
  return n;
}

std::string_view firstChars(std::string_view s, std::size_t n) { return s.substr(0, offsetOf(s, n)); }
std::string_view afterChars(std::string_view s, std::size_t n) { return s.substr(offsetOf(s, n)); }

std::string padRight(std::string s, std::size_t n, char c) {
  const std::size_t len = charCount(s);
  if (len < n) s.append(n - len, c);
  return s;
}

std::string padLeft(const std::string& s, std::size_t n, char c) {
  const std::size_t len = charCount(s);
  return len < n ? std::string(n - len, c) + s : s;
}

std::string boundedText(std::string_view s) {
  const std::string_view head = firstChars(s, kMaxDrawnChars);
  if (head.size() == s.size()) return std::string(s);
  return std::string(firstChars(s, kMaxDrawnChars - 1)) + "\u2026";
}

std::string ObrezRavno(std::string_view s) {
  const auto eq = s.find('=');
  return std::string(eq == std::string_view::npos ? s : s.substr(0, eq));
}

std::string cleanValue(std::string_view value) {
  std::string v(value);
  if (v.find_first_of(".,") == std::string::npos) return v;
  // The last run of digits and what stands before it.
  std::size_t end = v.size();
  while (end > 0 && !isDigit(v[end - 1])) --end;
  if (end == 0) return v;
  std::size_t start = end;
  while (start > 0 && isDigit(v[start - 1])) --start;
  // A fractional part: a separator with a digit before it.
  if (start < 2 || (v[start - 1] != '.' && v[start - 1] != ',') || !isDigit(v[start - 2])) return v;
  std::size_t keep = end;
  while (keep > start && v[keep - 1] == '0') --keep;
  if (keep == end) return v;
  std::string out = v.substr(0, keep);
  if (keep == start) out += '0';  // "7,000" → "7,0"
  out += v.substr(end);
  return out;
}


void ReportText::DobavStroku(LineMode mode, std::string_view labelIn, std::string_view valueIn,
                             std::string_view unit) {
  const std::string value = boundedText(cleanValue(valueIn));
  const std::size_t h = (value.empty() && unit.empty()) ? kPlainLineEnd : kValueEnd;
  const std::size_t gap = kLineWidth > h ? kLineWidth - h : 0;  // one blank, or none at h = 80
  std::string label;
  if (mode == LineMode::Computed) label = "* " + boundedText(labelIn);
  else if (!labelIn.empty()) label = "  " + boundedText(labelIn);

  const std::size_t valueLen = charCount(value);
  // Empty label: the value alone, right-aligned to column h.
  auto valueOnly = [&] {
    if (value.empty()) {
      lines_.emplace_back();
      return;
    }
    // Wider than the line: broken by force into pieces of the line's width, the last one
    // right-aligned as a short value would be.
    std::string_view rest = value;
    while (charCount(rest) > h) {
      lines_.emplace_back(firstChars(rest, h));
      rest = afterChars(rest, h);
    }
    lines_.push_back(padLeft(std::string(rest), h) + std::string(gap, ' ') + std::string(unit));
  };
  if (label.empty()) {
    valueOnly();
    return;
  }

  // A value so long that hardly any label would stand beside it goes on a line of its own.
  const bool valueApart = valueLen + 3 + kMinLabelRoom > h;
  const std::size_t room = valueApart ? h - 3 : h - valueLen - 3;  // the longest label beside the value
  while (charCount(label) > room) {
    const std::size_t len = charCount(label);
    const std::size_t cut = len < h - 3 ? len - 3 : h - 3;
    // At the last blank that fits, outside brackets if there is one there.
    std::size_t m = cut;
    while (m > 0 && !(blankAt(label, m - 1) && !bracketedAt(label, m - 1))) --m;
    if (m <= 2) {
      m = cut;
      while (m > 0 && !blankAt(label, m - 1)) --m;
    }
    // No blank after the two leading characters: the label is cut where it must be.
    if (m <= 2) m = cut;
    if (m <= 2) break;  // nothing left to cut: the label stands as it is
    std::string piece(firstChars(label, m));
    label = "  " + std::string(afterChars(label, m));
    if (!piece.empty()) lines_.push_back(std::move(piece));
  }
  if (valueApart) {
    lines_.push_back(padRight(label, h));
    valueOnly();
    return;
  }
  std::string line;
  if (!value.empty()) {
    line = padRight(label, h - valueLen - 2, '.') + "  " + value;
  } else {
    line = padRight(label, h);
  }
  line += std::string(gap, ' ');
  line += unit;
  lines_.push_back(std::move(line));
}

}  // namespace tarikon::report
