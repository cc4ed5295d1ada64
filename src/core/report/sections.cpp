/*
 * Converts between a Sections set and the comma-separated keys of kSectionNames: list() and keys()
 * join the keys in table order, and parse() reads a typed list back by matching each trimmed piece
 * against the same table.
 */
#include "report/sections.h"

#include "text/quote.h"

namespace tarikon::report {
namespace {

// Strips blanks and tabs at both ends, and a carriage return at the end, so a list read from a
// CRLF line still matches.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

}  // namespace

std::string Sections::list() const {
  std::string out;
  for (const SectionName& n : kSectionNames)
    if (has(n.section)) out += (out.empty() ? "" : ",") + std::string(n.key);
  return out.empty() ? "none" : out;
}

std::string Sections::keys() {
  std::string out;
  for (const SectionName& n : kSectionNames) out += (out.empty() ? "" : ", ") + std::string(n.key);
  return out;
}

std::optional<Sections> Sections::parse(std::string_view list, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<Sections> {
    if (error) *error = why;
    return std::nullopt;
  };
  list = trimmed(list);
  Sections s;
  // Starts with every section off instead of the constructor's defaults, so only the sections
  // named end up on.
  for (const SectionName& n : kSectionNames) s.set(n.section, false);
  if (list == "none") return s;
  if (list == "all") {
    for (const SectionName& n : kSectionNames) s.set(n.section, true);
    return s;
  }
  if (list.empty()) return fail("список разделов пуст; разделы: " + keys() + " (или all, none)");
  std::size_t from = 0;
  for (;;) {
    const std::size_t comma = list.find(',', from);
    // When no comma is left, npos as the length takes the rest of the list. For example, "budget,
    // mc" gives "budget", then " mc", which is trimmed to "mc". A repeated key only sets the same
    // flag again.
    const std::string_view key = trimmed(list.substr(from, comma == std::string_view::npos ? comma : comma - from));
    bool known = false;
    for (const SectionName& n : kSectionNames)
      if (n.key == key) {
        s.set(n.section, true);
        known = true;
      }
    // An empty piece, as in "budget,,mc" or a trailing comma, gets its own message.
    if (!known)
      return fail(key.empty() ? "пустое имя раздела в списке " + text::guillemets(list)
                              : "неизвестный раздел " + text::guillemets(key) + "; разделы: " + keys() + " (или all, none)");
    if (comma == std::string_view::npos) return s;
    from = comma + 1;
  }
}

}  // namespace tarikon::report
