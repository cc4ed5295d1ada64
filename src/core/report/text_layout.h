#pragma once
// The report text: a list of plain lines laid out for a fixed-pitch face. Every width and
// position counts characters (code points of the UTF-8 text), never bytes.
#include <string>
#include <string_view>
#include <vector>

namespace tarikon::report {

// Number of code points of a UTF-8 text (a stray continuation byte counts as nothing).
std::size_t charCount(std::string_view s);
// The first n code points of s (all of s when it is shorter).
std::string_view firstChars(std::string_view s, std::size_t n);
// Everything after the first n code points ("" when s is shorter).
std::string_view afterChars(std::string_view s, std::size_t n);
// s padded on the right (or on the left) with c up to n code points.
std::string padRight(std::string s, std::size_t n, char c = ' ');
std::string padLeft(const std::string& s, std::size_t n, char c = ' ');

// What the report draws of one value: at most kMaxDrawnChars code points, a longer text cut
// with "…" at the end (a value of any length is then laid out and drawn in bounded time).
inline constexpr std::size_t kMaxDrawnChars = 2000;
std::string boundedText(std::string_view s);

// ObrezRavno: the part before the first "=" (an error formula followed by its value).
std::string ObrezRavno(std::string_view s);

// The value clean-up of a report line: the trailing zeros of the fractional part of the
// value's last number go ("12.500" → "12.5", "7,000" → "7,0"); anything else stays as typed.
std::string cleanValue(std::string_view value);


// The widths of a report line.
inline constexpr std::size_t kLineWidth = 74;      // W: the unit starts after it
inline constexpr std::size_t kValueEnd = 73;       // h: the value ends in this column
inline constexpr std::size_t kPlainLineEnd = 80;   // h of a line with neither value nor unit
// A value that leaves the label less room than this beside it goes on a line of its own.
inline constexpr std::size_t kMinLabelRoom = 20;

enum class LineMode { Plain = 0, Computed = 1 };

// The report text (Memo3): lines are only appended.
class ReportText {
 public:
  // DobavStroku: lays out one line (a long label is broken at blanks over several lines, the
  // value ends in column 73, the unit follows after one blank) and appends it. Label and value
  // are cut to kMaxDrawnChars; a value wider than the line is broken over lines of its width.
  void DobavStroku(LineMode mode, std::string_view label, std::string_view value = {}, std::string_view unit = {});
  void blank() { lines_.emplace_back(); }
  void clear() { lines_.clear(); }
  const std::vector<std::string>& lines() const { return lines_; }
  std::vector<std::string> take() { return std::move(lines_); }

 private:
  std::vector<std::string> lines_;
};

}  // namespace tarikon::report
