#pragma once
// Quoting a text of unknown origin (a line of a file, a file name, a command-line value) in a
// message: what reaches the terminal or a message box is short, printable and valid UTF-8.
#include <cstddef>
#include <string>
#include <string_view>

namespace tarikon::text {

inline constexpr std::size_t kQuoteChars = 60;

// The text as it is shown inside a message: control characters (C0, DEL, C1) and bytes that are
// not UTF-8 written as "\x1b"; cut after `maxChars` characters with "…"
// and the full length "(всего N байт)" added. Valid, printable short texts come back unchanged.
std::string shownText(std::string_view s, std::size_t maxChars = kQuoteChars);

// The same in quotation marks: "«…»" (file names) and "\"…\"" (values).
std::string guillemets(std::string_view s, std::size_t maxChars = kQuoteChars);
std::string quoted(std::string_view s, std::size_t maxChars = kQuoteChars);

// Invalid UTF-8 replaced by U+FFFD, one per bad byte; false in `*changed` when it was valid.
std::string validUtf8(std::string_view s, bool* changed = nullptr);

// The length of the valid UTF-8 sequence starting at s[i] (1..4), or 0 when s[i] does not start one.
std::size_t utf8SequenceAt(std::string_view s, std::size_t i);

}  // namespace tarikon::text
