#pragma once
// The CSV the program writes for a spreadsheet (the export of a pass, the rows of a batch): UTF-8
// with a byte-order mark, ";" between fields, a line ending in CR LF.
#include <span>
#include <string>
#include <string_view>

namespace tarikon::text {

// The byte-order mark that makes a spreadsheet read the text as UTF-8.
inline constexpr std::string_view kCsvStart = "\xEF\xBB\xBF";

// Whether a spreadsheet would take the text for a formula or split it: it begins with "=", "+",
// "-" or "@", also after leading blanks (space, tab, CR, LF, VT, FF and every Unicode space,
// zero-width space and byte order mark) and is not a number as typed ("-0,5"); or it begins
// with a control blank (tab, CR, LF, VT, FF).
bool looksLikeFormula(std::string_view s);

// One field: quoted when it holds ";", a quote, a line break or blanks at its edges. A text of
// unknown origin (`userText`: a name, a value as typed, a file name) that looksLikeFormula gets a
// "'" before it, so that a spreadsheet never takes it for a formula.
std::string csvField(std::string_view s, bool userText = false);

// One line of fields, each written by csvField (userText[i] for field i when given), with CR LF.
std::string csvLine(std::span<const std::string> fields, std::span<const bool> userText = {});

}  // namespace tarikon::text
