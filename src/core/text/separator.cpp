/*
 * Chooses the program's decimal separator from the setting and rewrites number or formula texts to
 * it. programSeparator decides the character, and toSeparator swaps the other separator for it
 * only before the first "=".
 */
#include "text/separator.h"

namespace tarikon::text {

char programSeparator(SeparatorChoice choice, char systemSeparator, std::string_view systemLocaleName) {
  switch (choice) {
    case SeparatorChoice::Comma: return ',';
    case SeparatorChoice::Point: return '.';
    case SeparatorChoice::System: break;
  }
  // The locale name is cut at its first "." or "@", so "C.UTF-8" counts as "C" and gives the
  // comma.
  const auto base = systemLocaleName.substr(0, systemLocaleName.find_first_of(".@"));
  if (base.empty() || base == "C" || base == "POSIX") return ',';
  return systemSeparator == '.' ? '.' : ',';
}

std::string toSeparator(std::string_view text, char sep) {
  std::string out(text);
  const char other = sep == ',' ? '.' : ',';
  // Without "=", find returns npos and the whole text is converted.
  const std::size_t end = out.find('=');
  for (std::size_t i = 0; i < out.size() && i < end; ++i)
    if (out[i] == other) out[i] = sep;
  return out;
}

}  // namespace tarikon::text
