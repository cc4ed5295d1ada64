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

std::string num(double v, int places, char sep) {
  const double r = text::roundHalfAway(v, places);
  return text::formatNumber(r == 0 ? 0.0 : r, sep);
}

std::string joined(const std::vector<std::string>& fields, std::string_view between, bool csv) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i) line += between;
    line += csv ? csvField(fields[i]) : fields[i];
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
  for (const auto& r : controlPointRows(cells)) out += joined(r, "\t", false) + "\n";
  return out;
}

std::string csvField(const std::string& s) {
  const bool quote = s.find_first_of(";\"\n\r") != std::string::npos ||
                     (!s.empty() && (s.front() == ' ' || s.back() == ' '));
  if (!quote) return s;
  std::string q = "\"";
  for (char c : s) {
    if (c == '"') q += '"';
    q += c;
  }
  return q + "\"";
}

std::string exportCsv(const calc::PassResult& r, char sep) {
  std::string out = "\xEF\xBB\xBF";  // UTF-8 byte-order mark: the spreadsheet reads the text as UTF-8
  auto line = [&out](const std::vector<std::string>& fields) { out += joined(fields, ";", true) + "\r\n"; };
  line({r.messagesShown ? "Сообщения" : "Результаты расчета"});
  for (const std::string& l : r.messagesShown ? r.messageLines : r.results) line({l});
  out += "\r\n";
  line({"Таблица контрольных точек"});
  for (const auto& row : controlPointRows(r.cells)) line(row);
  const calc::Analysis& a = r.analysis;
  if (a.computed) {
    out += "\r\n";
    line({"Составляющие погрешности"});
    line({"Составляющая", "Строка", "Значение, %", "Коэффициент влияния", "Доля, %", "Без этой составляющей, %"});
    for (const calc::Contribution& c : a.contributions) {
      line({c.name, "", num(c.value, 6, sep), num(c.coefficient, 6, sep), num(c.share, 4, sep), num(c.without, 6, sep)});
      for (const calc::ContributionLine& l : c.lines)
        line({c.name, l.text, num(l.value, 6, sep), "", num(l.share, 4, sep), num(l.without, 6, sep)});
    }
  }
  return out;
}

}  // namespace tarikon::report
