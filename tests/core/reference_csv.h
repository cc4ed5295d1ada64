#pragma once
// Reads a reference table of tests/data: a CSV file with a header row naming the columns,
// one case per row (double-quoted fields may hold commas and doubled quotes).
#include <charconv>
#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarikon::test {

struct CsvRow {
  std::map<std::string, std::string> cells;

  const std::string& text(const std::string& column) const {
    auto it = cells.find(column);
    if (it == cells.end()) throw std::runtime_error("no column " + column);
    return it->second;
  }
  // The cell as a number; empty when the cell is empty.
  std::optional<double> number(const std::string& column) const {
    const std::string& s = text(column);
    if (s.empty()) return std::nullopt;
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) throw std::runtime_error("not a number: " + s);
    return v;
  }
  double require(const std::string& column) const {
    auto v = number(column);
    if (!v) throw std::runtime_error("empty cell in column " + column);
    return *v;
  }
};

inline std::vector<std::string> splitCsv(const std::string& line, char delimiter = ',') {
  std::vector<std::string> out;
  std::string cur;
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        cur += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        cur += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == delimiter) {
      out.push_back(cur);
      cur.clear();
    } else if (c != '\r') {
      cur += c;
    }
  }
  out.push_back(cur);
  return out;
}

// `relative` is the path below tests/data, e.g. "gerg2008/reference_values.csv".
template <class Row = CsvRow>
std::vector<Row> readReferenceCsv(const std::string& relative) {
  const std::string path = std::string(TARIKON_DATA_DIR) + "/" + relative;
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot open " + path);
  std::string line;
  std::getline(in, line);
  const std::vector<std::string> header = splitCsv(line);
  std::vector<Row> rows;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    const std::vector<std::string> cells = splitCsv(line);
    if (cells.size() != header.size()) throw std::runtime_error("wrong number of cells: " + line);
    Row row;
    for (std::size_t i = 0; i < header.size(); ++i) row.cells[header[i]] = cells[i];
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace tarikon::test
