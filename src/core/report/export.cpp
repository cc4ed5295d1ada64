#include "report/export.h"

#include "text/number.h"

namespace tarikon::report {

namespace {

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
  while (at <= cell.size()) {
    std::size_t end = cell.find_first_of("\n\r", at);
    if (end == std::string::npos) end = cell.size();
    std::string line;
    for (char c : trimmed(cell.substr(at, end - at))) {
      if (c == '\t') c = ' ';
      if (!(c == ' ' && !line.empty() && line.back() == ' ')) line += c;
    }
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
    if (row < 3 && r[0].empty()) r[0] = oneLine(cells.headers[static_cast<std::size_t>(row)], " ");
    if (row == 2 && r[2].empty()) r[2] = oneLine(cells.headers[3], " ");
    rows.push_back(std::move(r));
  }
  return rows;
}

std::string controlPointsTsv(const calc::ControlPointCells& cells) {
  std::string out;
  for (const auto& r : controlPointRows(cells)) out += tabbed(r) + "\n";
  return out;
}

std::string exportCsv(const calc::PassResult& r, char sep) {
  std::string out(text::kCsvStart);
  auto line = [&out](const std::vector<std::string>& fields) { out += text::csvLine(fields); };
  // The lists the results area shows: the messages, the results (under the messages when only
  // the requirements fail).
  if (r.messagesShown) {
    line({"Сообщения"});
    for (const std::string& l : r.messageLines) line({l});
    out += "\r\n";
  }
  if (r.resultsShown) {
    line({"Результаты расчета"});
    for (const std::string& l : r.results) line({l});
    out += "\r\n";
  }
  line({"Таблица контрольных точек"});
  for (const auto& row : controlPointRows(r.cells)) line(row);
  const calc::Analysis& a = r.analysis;
  if (a.computed) {
    out += "\r\n";
    line({"Составляющие погрешности"});
    line({"Составляющая", "Строка", "Значение, %", "Коэффициент влияния", "Доля, %", "Без этой составляющей, %"});
    for (const calc::Contribution& c : a.contributions) {
      line({c.name, "", text::formatRounded(c.value, 6, sep), text::formatRounded(c.coefficient, 6, sep), text::formatRounded(c.share, 4, sep), text::formatRounded(c.without, 6, sep)});
      for (const calc::ContributionLine& l : c.lines)
        line({c.name, l.text, text::formatRounded(l.value, 6, sep), "", text::formatRounded(l.share, 4, sep), text::formatRounded(l.without, 6, sep)});
    }
  }
  return out;
}

}  // namespace tarikon::report
