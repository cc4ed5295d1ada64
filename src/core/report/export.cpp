/*
 * Flattens a pass's control-point table and results for spreadsheets and the clipboard. oneLine
 * reduces a cell's text to one line. controlPointRows keeps the grid as it stands.
 * controlPointValueRows splits each condition cell through conditionValues into flow, error and
 * level columns. tsv and exportCsv write rows out as tab-separated text or CSV; the CSV also
 * carries the messages, result records and contributions as the results area shows them.
 */
#include "report/export.h"

#include <algorithm>

#include "calc/analysis_result.h"
#include "text/number.h"

namespace tarikon::report {

namespace {

// Only blanks are trimmed, not tabs; a string that is empty or all blanks gives "".
std::string trimmed(std::string s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// A cell's lines on one line: each line without its edge blanks and runs of blanks, the
// lines joined by `between`.
std::string oneLine(const std::string& cell, std::string_view between) {
  std::string out;
  std::size_t at = 0;
  // The `<=` runs one more time after the last break, so the final piece is read and an empty cell
  // still takes one turn. `end + 1` then steps past the break. For "\r\n" the piece between \r and
  // \n is empty and is dropped. So " a \r\n b" gives "a", then `between`, then "b".
  while (at <= cell.size()) {
    std::size_t end = cell.find_first_of("\n\r", at);
    if (end == std::string::npos) end = cell.size();
    std::string line;
    for (char c : trimmed(cell.substr(at, end - at))) {
      // Tabs become blanks before runs are collapsed, so a tab next to a blank leaves only one
      // blank.
      if (c == '\t') c = ' ';
      if (!(c == ' ' && !line.empty() && line.back() == ' ')) line += c;
    }
    // Trimmed again because a tab at either edge turned into a blank the first trim did not see.
    line = trimmed(line);
    if (!line.empty()) out += (out.empty() ? std::string() : std::string(between)) + line;
    at = end + 1;
  }
  return out;
}

std::string tabbed(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i) line += '\t';
    line += fields[i];
  }
  return line;
}

}  // namespace

std::vector<std::vector<std::string>> controlPointRows(const calc::ControlPointCells& cells, std::string_view lineBreak) {
  std::vector<std::vector<std::string>> rows;
  for (int row = 0; row < calc::ControlPointCells::kRows; ++row) {
    std::vector<std::string> r;
    for (int col = 0; col < calc::ControlPointCells::kCols; ++col) r.push_back(oneLine(cells.at(col, row), lineBreak));
    // A header fills the first column of rows 0 … 2 only where that cell is empty, and row 2's
    // third column gets headers[3]. This needs at least four headers.
    if (row < 3 && r[0].empty()) r[0] = oneLine(cells.headers[static_cast<std::size_t>(row)], " ");
    if (row == 2 && r[2].empty()) r[2] = oneLine(cells.headers[3], " ");
    rows.push_back(std::move(r));
  }
  return rows;
}

namespace {

// The lines of a text, each on one line ("" for a line that is not there).
std::string lineOf(const std::string& text, std::size_t n) {
  // `n` counts the line breaks to skip. For "a\nb", n = 1 gives "b"; with n = 2 the second search
  // fails, at becomes npos and the result is "".
  std::size_t at = 0;
  for (std::size_t i = 0; i < n && at != std::string::npos; ++i) {
    at = text.find('\n', at);
    if (at != std::string::npos) ++at;
  }
  if (at == std::string::npos) return {};
  // When no break follows, the length comes out larger than the rest of the text, and substr
  // clamps it to the end.
  return oneLine(text.substr(at, text.find('\n', at) - at), " ");
}

}  // namespace

std::array<std::string, 3> conditionValues(const std::string& cell) {
  // A "-" is cleared before any splitting. So "497,81 \n - " gives flow "497,81" with no error or
  // level, because oneLine has already trimmed " - " to "-".
  std::array<std::string, 3> v{lineOf(cell, 0), lineOf(cell, 1), ""};
  for (std::string& s : v)
    if (s == "-") s.clear();
  std::string& e = v[1];
  if (e.rfind("±", 0) == 0) e.erase(0, std::string("±").size());
  if (const auto open = e.find(" ("); open != std::string::npos && !e.empty() && e.back() == ')') {
    v[2] = e.substr(open + 2, e.size() - open - 3);
    e.resize(open);
  }
  return v;
}

std::vector<std::vector<std::string>> controlPointValueRows(const calc::ControlPointCells& cells) {
  using C = calc::ControlPointCells;
  std::vector<std::vector<std::string>> rows;
  for (int row = 0; row < 2; ++row) {
    std::vector<std::string> r{oneLine(cells.headers[static_cast<std::size_t>(row)], " "), ""};
    // The header rows put each condition's cell first, then two empty cells, so it stands over
    // that condition's three value columns.
    for (int col = 2; col < C::kCols; ++col) r.insert(r.end(), {oneLine(cells.at(col, row), " "), "", ""});
    rows.push_back(std::move(r));
  }
  const std::string flow = oneLine(cells.headers[2], " ");
  // A flow column is named "flow header, unit" from row 3's unit cell; an empty unit leaves the
  // name empty.
  const auto named = [&](int col) {
    const std::string unit = oneLine(cells.at(col, 3), " ");
    return unit.empty() ? std::string() : flow + ", " + unit;
  };
  std::vector<std::string> names{named(0), named(1)};
  for (int col = 2; col < C::kCols; ++col)
    names.insert(names.end(), {lineOf(cells.headers[3], 0), lineOf(cells.headers[3], 1), "Уровень точности"});
  rows.push_back(std::move(names));
  for (int row = 4; row < C::kRows; ++row) {
    std::vector<std::string> r{oneLine(cells.at(0, row), " "), oneLine(cells.at(1, row), " ")};
    // Flow rows with an empty first cell are left out.
    if (r[0].empty()) continue;
    for (int col = 2; col < C::kCols; ++col) {
      const auto v = conditionValues(cells.at(col, row));
      r.insert(r.end(), v.begin(), v.end());
    }
    rows.push_back(std::move(r));
  }
  return rows;
}

std::string tsv(const std::vector<std::vector<std::string>>& rows) {
  std::string out;
  for (const auto& r : rows) {
    std::vector<std::string> cells;
    // Each cell goes through oneLine again, so a tab or line break inside a cell cannot split a
    // column or a row.
    for (const std::string& c : r) cells.push_back(oneLine(c, " "));
    out += tabbed(cells) + "\n";
  }
  return out;
}

std::string controlPointsTsv(const calc::ControlPointCells& cells) { return tsv(controlPointValueRows(cells)); }

std::string exportCsv(const calc::PassResult& r, char sep) {
  std::string out(text::kCsvStart);
  auto line = [&out](const std::vector<std::string>& fields) { out += text::csvLine(fields); };
  // The lists the results area shows: the messages, the results (under the messages when only
  // the requirements fail).
  if (r.messagesShown) {
    line({"Сообщения"});
    for (const std::string& l : r.messageLines) line({l});
    // A blank CRLF line separates each block from the next.
    out += "\r\n";
  }
  if (r.resultsShown) {
    // One value per cell: caption, value, unit.
    line({"Результаты расчета"});
    line({calc::kResultColumns.begin(), calc::kResultColumns.end()});
    for (const calc::ResultLine& l : r.resultRecords) line({l.caption, l.value, l.unit});
    out += "\r\n";
  }
  // The control-point table is always written, unlike the messages, the results and the
  // contributions.
  line({"Таблица контрольных точек"});
  for (const auto& row : controlPointValueRows(r.cells)) line(row);
  const calc::Analysis& a = r.analysis;
  if (a.computed) {
    // In the window's order: the largest share first.
    out += "\r\n";
    line({"Составляющие погрешности"});
    line({"Составляющая", "Строка", "Значение, %", "Коэффициент влияния", "Доля, %", "Без этой составляющей, %"});
    for (const calc::Contribution* c : calc::byShare(a.contributions)) {
      // The CSV keeps more places than the page: 6 for the value, the coefficient and the value
      // without the term, and 4 for the share. Line rows repeat the term's name in the first
      // column, so each row still names its term when the rows are sorted or filtered.
      line({c->name, "", text::formatRounded(c->value, 6, sep), text::formatRounded(c->coefficient, 6, sep), text::formatRounded(c->share, 4, sep), text::formatRounded(c->without, 6, sep)});
      for (const calc::ContributionLine* l : calc::byShare(c->lines))
        line({c->name, l->text, text::formatRounded(l->value, 6, sep), "", text::formatRounded(l->share, 4, sep), text::formatRounded(l->without, 6, sep)});
    }
  }
  return out;
}

}  // namespace tarikon::report
