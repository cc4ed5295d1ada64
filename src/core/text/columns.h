#pragma once
// Text laid out in a terminal's columns: the width of UTF-8 text on screen, a long text
// shortened in its middle, and rows of cells aligned in columns.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tarikon::text {

// Characters on screen of UTF-8 text (every character counted one column wide).
std::size_t columns(std::string_view s);

// `s` in at most `width` columns: its head and its tail with "…" between them (a path keeps
// its start and its file name). Whole when it fits; at least "…" and one character of each end.
std::string shortenMiddle(std::string_view s, std::size_t width);

// The rows with every column padded to its widest cell and `gap` between columns; no trailing
// blanks. A row may have fewer cells than the widest.
std::string alignedRows(const std::vector<std::vector<std::string>>& rows, std::string_view gap = "  ");

}  // namespace tarikon::text
