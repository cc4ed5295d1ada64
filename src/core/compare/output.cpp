/*
 * Turns a Comparison into rows and then into text, JSON or CSV. rowsOf is the shared path for text
 * and CSV: it flattens each kind of difference, in a fixed order, into Rows that hold a shown
 * string per point and, for the spreadsheet, that value in its parts. toText groups those rows
 * under section and page headings, and toCsv writes a heading row and then one line per row.
 * toJson reads the Comparison directly, so a side with no value stays null rather than "—".
 */
#include "compare/output.h"

#include <nlohmann/json.hpp>

#include "form/field_names.h"
#include "report/export.h"
#include "text/csv.h"
#include "text/number.h"
#include "text/quote.h"

namespace tarikon::compare {
namespace {

// kNone marks a side that has no value at all, and kEmpty marks a value that is present but empty,
// so the two read differently.
constexpr const char* kNone = "—";
constexpr const char* kEmpty = "(пусто)";
// The CSV's columns that hold the points' values as typed (text of unknown origin).
constexpr bool kUserText[] = {false, false, false, false, true, false, false, false, true, false, false, false};

// Tabs and line breaks become spaces so that a value keeps to its own line of text output.
std::string oneLine(std::string s) {
  for (char& ch : s)
    if (ch == '\n' || ch == '\r' || ch == '\t') ch = ' ';
  return s;
}

// Example: nullopt gives "—", "" gives "(пусто)", and "a\tb" gives "a b".
std::string shown(const std::optional<std::string>& v) {
  if (!v) return kNone;
  return v->empty() ? std::string(kEmpty) : oneLine(*v);
}

nlohmann::ordered_json optionalText(const std::optional<std::string>& v) {
  return v ? nlohmann::ordered_json(*v) : nlohmann::ordered_json(nullptr);
}

std::optional<std::string> figureText(const std::optional<Figure>& f) {
  return f ? std::optional<std::string>(f->text) : std::nullopt;
}

// A result line's figure in its parts; a line without a number keeps its text as the value.
Values lineValues(const std::optional<Figure>& f) {
  // With no such line on that side, the value column holds just "—".
  if (!f) return {kNone};
  // A figure with no numeric part keeps the line's whole figure text as its value and has no unit.
  if (f->value.empty()) return {shown(f->text)};
  return {f->value, f->unit};
}

// A cell of the control-point table: a condition cell as its flow, error and level; another as
// its text.
Values cellValues(const CellDifference& d, const std::string& cell) {
  // Only cells in a flow row and a condition column are split; the 0-based col and row are tested
  // against kFirstCondition and kFirstFlowRow.
  if (!conditionCell(d.col, d.row)) return {oneLine(cell)};
  const auto [flow, error, level] = report::conditionValues(cell);
  // With no flow the unit is left empty, so an empty cell gets no stray "м³/ч".
  return {flow, flow.empty() ? "" : "м³/ч", error, level};
}

}  // namespace

std::vector<Row> rowsOf(const Comparison& c, const Names& names, char sep) {
  std::vector<Row> rows;
  for (const InputDifference& d : c.inputs) {
    Row r{kInputs, d.page, inputCaption(d), d.name, shown(d.a), shown(d.b)};
    r.control = d.control;
    // One side lacks the input: the note names the other point, the one that uses it, and the
    // missing side shows kNotUsed in place of the "—" set above.
    if (!d.a) r.only = onlyIn(names.b);
    if (!d.b) r.only = onlyIn(names.a);
    if (!d.a) r.a = kNotUsed;
    if (!d.b) r.b = kNotUsed;
    rows.push_back(std::move(r));
  }
  // Totals are rounded to their own places with `sep`, matching how they were compared.
  for (const TotalDifference& d : c.totals)
    rows.push_back({"Итоги", "", d.caption, d.key, totalText(d.a, d.places, sep), totalText(d.b, d.places, sep)});
  for (const VerdictDifference& d : c.verdicts) rows.push_back({"Требования к точности", "", d.caption, d.key, shown(d.a), shown(d.b)});
  for (const LineDifference& d : c.lines) {
    Row r{"Строки результата", "", d.caption, "", shown(figureText(d.a)), shown(figureText(d.b))};
    r.av = lineValues(d.a);
    r.bv = lineValues(d.b);
    rows.push_back(std::move(r));
  }
  for (const CellDifference& d : c.cells) {
    Row r{"Контрольные точки", "", d.caption, "", shown(d.a), shown(d.b)};
    // Row −1 stands for the table as a whole: it gets no parts and falls through to the
    // single-value step below.
    if (d.row >= 0) {
      r.av = cellValues(d, d.a);
      r.bv = cellValues(d, d.b);
    }
    rows.push_back(std::move(r));
  }
  // A message raised only in A reads "есть" under A and "нет" under B; the next loop is the mirror
  // case.
  for (const calc::RaisedMessage& m : c.messagesA)
    rows.push_back({"Сообщения", "", "[" + std::to_string(m.n) + "] " + m.text, "", "есть", "нет"});
  for (const calc::RaisedMessage& m : c.messagesB)
    rows.push_back({"Сообщения", "", "[" + std::to_string(m.n) + "] " + m.text, "", "нет", "есть"});
  // What has no parts is one value.
  for (Row& r : rows) {
    // Rows left without parts (inputs, totals, verdicts, messages, whole-table cells) copy their
    // shown text into the value column, which is the only value column toCsv writes.
    if (r.av.value.empty() && r.av.unit.empty() && r.av.error.empty()) r.av.value = r.a;
    if (r.bv.value.empty() && r.bv.unit.empty() && r.bv.error.empty()) r.bv.value = r.b;
  }
  return rows;
}

std::string onlyIn(const std::string& point) { return "используется только в " + point; }

// Example: group "G" and caption "C" give "G", then form::kNameSeparator, then "C". With neither a
// group nor a caption, the result is "(без подписи)".
std::string inputCaption(const InputDifference& d) {
  if (d.group.empty()) return d.caption.empty() ? "(без подписи)" : d.caption;
  if (d.caption.empty()) return d.group;
  return d.group + form::kNameSeparator + d.caption;
}

std::string totalText(const std::optional<double>& v, int places, char sep) {
  if (!v) return kNone;
  return text::formatRounded(*v, places, sep);
}

std::string toText(const Comparison& c, const Names& names, char sep) {
  if (c.empty()) return "Различий нет.\n";
  // File names and the points' texts are of unknown origin and bound for a terminal: control
  // characters and bytes that are not UTF-8 are written out, as every command writes them.
  constexpr std::size_t kTextChars = 200;
  const auto safe = [](const std::string& s) { return text::shownText(s, kTextChars); };
  std::string out;
  // The file names are written only when aFile is set.
  if (!names.aFile.empty())
    out += names.a + ": " + safe(names.aFile) + "\n" + names.b + ": " + safe(names.bFile) + "\n\n";
  std::string section, page;
  for (const Row& r : rowsOf(c, names, sep)) {
    // A new section resets the page, so its first page heading prints even if it repeats the
    // previous section's page name.
    if (r.section != section) {
      section = r.section;
      page.clear();
      // A blank line precedes each section heading, except at the very start or right after the
      // blank line that follows the file names.
      out += (out.empty() || out.ends_with("\n\n") ? "" : "\n") + section + ":\n";
    }
    if (r.page != page) {
      page = r.page;
      out += "  " + page + ":\n";
    }
    out += std::string(page.empty() ? "  " : "    ") + safe(r.what) + ": ";
    // A one-sided input shows its note and the value of the side that uses it: when a is kNotUsed,
    // b is shown.
    if (!r.only.empty()) out += safe(r.only) + " (" + safe(r.a == kNotUsed ? r.b : r.a) + ")\n";
    else out += safe(r.a) + "  →  " + safe(r.b) + "\n";
  }
  return out;
}

std::string toJson(const Comparison& c) {
  using J = nlohmann::ordered_json;
  J j;
  j["inputs"] = J::array();
  for (const InputDifference& d : c.inputs)
    j["inputs"].push_back({{"name", d.name},
                           {"page", d.page},
                           {"caption", inputCaption(d)},
                           {"a", optionalText(d.a)},
                           {"b", optionalText(d.b)}});
  j["totals"] = J::object();
  auto number = [](const std::optional<double>& v) { return v ? J(*v) : J(nullptr); };
  for (const TotalDifference& d : c.totals) j["totals"][d.key] = J::array({number(d.a), number(d.b)});
  // The verdicts share the "totals" object with the totals, under keys of their own.
  for (const VerdictDifference& d : c.verdicts) j["totals"][d.key] = J::array({optionalText(d.a), optionalText(d.b)});
  j["lines"] = J::array();
  for (const LineDifference& d : c.lines)
    j["lines"].push_back({{"caption", d.caption}, {"a", optionalText(figureText(d.a))}, {"b", optionalText(figureText(d.b))}});
  j["cells"] = J::array();
  for (const CellDifference& d : c.cells) {
    J cell = {{"caption", d.caption}, {"a", d.a}, {"b", d.b}};
    // Row and column are written from 1, and only for a real cell.
    if (d.row >= 0) cell = {{"row", d.row + 1}, {"col", d.col + 1}, {"caption", d.caption}, {"a", d.a}, {"b", d.b}};
    j["cells"].push_back(std::move(cell));
  }
  auto messages = [](const std::vector<calc::RaisedMessage>& ms) {
    J a = J::array();
    for (const calc::RaisedMessage& m : ms) a.push_back({{"n", m.n}, {"text", m.text}});
    return a;
  };
  j["messages"] = {{"a", messages(c.messagesA)}, {"b", messages(c.messagesB)}};
  // Bytes that are not valid UTF-8 in the texts are replaced instead of making the dump throw.
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string toCsv(const Comparison& c, const Names& names, char sep) {
  std::string out(text::kCsvStart);
  // Only the split parts av and bv are written, never a and b.
  auto line = [&out](const Row& r) {
    out += text::csvLine(std::vector<std::string>{r.section, r.page, r.what, r.name, r.av.value, r.av.unit, r.av.error,
                                                  r.av.level, r.bv.value, r.bv.unit, r.bv.error, r.bv.level},
                         kUserText);
  };
  const auto heading = [](const std::string& point) {
    return Values{point, point + ": единица", point + ": δ (U), %", point + ": уровень точности"};
  };
  // In the heading row, each point's four columns are titled by its name.
  Row head{"Раздел", "Страница", "Что", "Имя", names.a, names.b};
  head.av = heading(names.a);
  head.bv = heading(names.b);
  line(head);
  for (const Row& r : rowsOf(c, names, sep)) line(r);
  return out;
}

}  // namespace tarikon::compare
