/*
 * Measures and lays out UTF-8 text by counting one column for each byte that starts a character.
 * shortenMiddle finds its cut points with the same count, and alignedRows pads every cell by it.
 */
#include "text/columns.h"

#include <algorithm>

namespace tarikon::text {
namespace {

// UTF-8 continuation bytes have the form 10xxxxxx and never start a character.
bool continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::size_t columns(std::string_view s) {
  return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return !continuation(c); }));
}

std::string shortenMiddle(std::string_view s, std::size_t width) {
  const std::size_t have = columns(s);
  if (have <= width) return std::string(s);
  // A width below 3 is treated as 3, so one character of each end survives. Example: width 9 gives
  // keep 8, tail 4 and head 4.
  const std::size_t keep = std::max<std::size_t>(width, 3) - 1;  // one column for "…"
  const std::size_t tail = keep / 2, head = keep - tail;
  // The byte where character number `n` starts.
  auto at = [&](std::size_t n) {
    std::size_t i = 0;
    for (std::size_t seen = 0; i < s.size(); ++i)
      if (!continuation(s[i]) && seen++ == n) break;
    return i;
  };
  return std::string(s.substr(0, at(head))) + "…" + std::string(s.substr(at(have - tail)));
}

std::string alignedRows(const std::vector<std::vector<std::string>>& rows, std::string_view gap) {
  std::vector<std::size_t> width;
  for (const auto& r : rows) {
    if (width.size() < r.size()) width.resize(r.size(), 0);
    for (std::size_t c = 0; c < r.size(); ++c) width[c] = std::max(width[c], columns(r[c]));
  }
  std::string out;
  for (const auto& r : rows) {
    std::string line;
    for (std::size_t c = 0; c < r.size(); ++c) {
      if (c) line += gap;
      line += r[c];
      // The last cell of a row is not padded; the trim below removes the padding left before empty
      // trailing cells.
      if (c + 1 < r.size()) line.append(width[c] - columns(r[c]), ' ');
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line + "\n";
  }
  return out;
}

}  // namespace tarikon::text
