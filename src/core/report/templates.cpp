/*
 * fillTemplate cuts the template at band marks. It fills the text between bands once at cursor 0,
 * and repeats each band's body at cursors 1, 2, … until endOfData answers true. fillPlain drops or
 * keeps conditional blocks, recursing into the ones it keeps. It replaces each [Name] with its
 * value, cut line by line by boundedText and then HTML-escaped.
 */
#include "report/templates.h"

#include "report/text_layout.h"

namespace tarikon::report {
namespace {

constexpr std::string_view kBandOpen = "<!--band-->";
constexpr std::string_view kBandClose = "<!--/band-->";
constexpr std::string_view kIfOpen = "<!--if ";
constexpr std::string_view kIfClose = "<!--/if-->";

bool nameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

std::string valueOf(const VariableSource& vars, std::string_view name, int cursor) {
  // With no source every variable is empty, so every conditional block is dropped.
  if (!vars) return "";
  return vars(name, cursor).value_or("");
}

// Each line of a value as much as the report draws of it.
std::string boundedLines(std::string_view v) {
  std::string out;
  for (std::size_t start = 0;;) {
    const std::size_t nl = v.find('\n', start);
    // Each line is cut on its own, so one overlong line does not swallow the lines after it.
    out += boundedText(v.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
    if (nl == std::string_view::npos) return out;
    out += '\n';
    start = nl + 1;
  }
}

// Conditional blocks, then the variables.
std::string fillPlain(std::string_view t, const VariableSource& vars, int cursor) {
  std::string out;
  std::size_t i = 0;
  while (i < t.size()) {
    if (t.compare(i, kIfOpen.size(), kIfOpen) == 0) {
      const std::size_t nameEnd = t.find("-->", i);
      // The block ends at the first <!--/if--> after the name's "-->". If either mark is missing,
      // the opening falls through and is copied as text.
      const std::size_t close = nameEnd == std::string_view::npos ? nameEnd : t.find(kIfClose, nameEnd);
      if (close != std::string_view::npos) {
        std::string_view name = t.substr(i + kIfOpen.size(), nameEnd - i - kIfOpen.size());
        while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
        // The 3 skips the "-->" that ends the name; the kept body is filled at the same cursor.
        if (!valueOf(vars, name, cursor).empty()) out += fillPlain(t.substr(nameEnd + 3, close - nameEnd - 3), vars, cursor);
        i = close + kIfClose.size();
        continue;
      }
    }
    if (t[i] == '[') {
      if (i + 1 < t.size() && t[i + 1] == '[') {
        out += '[';
        i += 2;
        continue;
      }
      std::size_t j = i + 1;
      while (j < t.size() && nameChar(t[j])) ++j;
      // Only a non-empty run of letters, digits and '_' closed by ']' is a variable; otherwise the
      // '[' is copied as it stands.
      if (j > i + 1 && j < t.size() && t[j] == ']') {
        out += escapeHtml(boundedLines(valueOf(vars, t.substr(i + 1, j - i - 1), cursor)));
        i = j + 1;
        continue;
      }
    }
    out += t[i++];
  }
  return out;
}

}  // namespace

std::string escapeHtml(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\n': out += "<br/>"; break;
      // A carriage return is dropped, so a CRLF break yields a single <br/>.
      case '\r': break;
      default: out += c;
    }
  }
  return out;
}

std::string fillTemplate(std::string_view tmpl, const VariableSource& vars, const LineDataSet& data) {
  std::string out;
  std::size_t i = 0;
  while (i < tmpl.size()) {
    const std::size_t open = tmpl.find(kBandOpen, i);
    const std::size_t close = open == std::string_view::npos ? open : tmpl.find(kBandClose, open);
    // If there is no further band, or an opening has no closing mark, the rest is filled as plain
    // text, including the unclosed mark.
    if (close == std::string_view::npos) {
      out += fillPlain(tmpl.substr(i), vars, 0);
      break;
    }
    out += fillPlain(tmpl.substr(i, open - i), vars, 0);
    // Without endOfData, or when it is already true at cursor 1, the band writes nothing.
    const std::string_view band = tmpl.substr(open + kBandOpen.size(), close - open - kBandOpen.size());
    // First, then next until the end of data.
    for (int cursor = 1; data.endOfData && !data.endOfData(cursor); ++cursor) out += fillPlain(band, vars, cursor);
    i = close + kBandClose.size();
  }
  return out;
}

}  // namespace tarikon::report
