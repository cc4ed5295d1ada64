/*
 * Checks UTF-8 one sequence at a time. shownText uses that check to show any text in messages,
 * escaping invalid bytes and control characters as \xNN and cutting long texts. validUtf8 uses it
 * to replace each invalid byte with U+FFFD.
 */
#include "text/quote.h"

namespace tarikon::text {

std::size_t utf8SequenceAt(std::string_view s, std::size_t i) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  if (c < 0x80) return 1;
  std::size_t n = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // the allowed range of the second byte
  // Lead bytes 0xC0, 0xC1 and those above 0xF4 reach the final else and give 0.
  if (c >= 0xC2 && c <= 0xDF) n = 2;
  else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0) lo = 0xA0;       // no overlong forms
    else if (c == 0xED) hi = 0x9F;  // no surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) lo = 0x90;
    else if (c == 0xF4) hi = 0x8F;  // nothing past U+10FFFF
  } else {
    return 0;
  }
  // A sequence that the text ends inside gives 0, so callers treat its lead byte on its own.
  if (i + n > s.size()) return 0;
  if (b(i + 1) < lo || b(i + 1) > hi) return 0;
  for (std::size_t k = 2; k < n; ++k)
    if (b(i + k) < 0x80 || b(i + k) > 0xBF) return 0;
  return n;
}

namespace {

void hexByte(std::string& out, unsigned char c) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += "\\x";
  out += kHex[c >> 4];
  out += kHex[c & 15];
}

}  // namespace

std::string shownText(std::string_view s, std::size_t maxChars) {
  std::string out;
  std::size_t chars = 0, i = 0;
  while (i < s.size()) {
    // After maxChars characters are shown, the rest is replaced by an ellipsis and the total byte
    // count.
    if (chars == maxChars) {
      out += "… (всего " + std::to_string(s.size()) + " байт)";
      return out;
    }
    const std::size_t n = utf8SequenceAt(s, i);
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // Each invalid byte is escaped on its own and counts as one shown character.
    if (n == 0 || c < 0x20 || c == 0x7f) {
      hexByte(out, c);
      ++i;
    } else if (n == 2 && c == 0xC2 && static_cast<unsigned char>(s[i + 1]) < 0xA0) {
      // C1 control characters (U+0080..U+009F): a terminal takes some of them for commands.
      hexByte(out, c);
      hexByte(out, static_cast<unsigned char>(s[i + 1]));
      i += 2;
    } else {
      out.append(s.substr(i, n));
      i += n;
    }
    ++chars;
  }
  return out;
}

std::string guillemets(std::string_view s, std::size_t maxChars) { return "«" + shownText(s, maxChars) + "»"; }
std::string quoted(std::string_view s, std::size_t maxChars) { return "\"" + shownText(s, maxChars) + "\""; }

std::string validUtf8(std::string_view s, bool* changed) {
  std::string out;
  out.reserve(s.size());
  bool bad = false;
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = utf8SequenceAt(s, i);
    if (n == 0) {
      // Each invalid byte becomes its own replacement character, so two bad bytes give two.
      out += "\xEF\xBF\xBD";
      bad = true;
      ++i;
    } else {
      out.append(s.substr(i, n));
      i += n;
    }
  }
  if (changed) *changed = bad;
  return out;
}

}  // namespace tarikon::text
