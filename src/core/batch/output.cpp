// The CSV, JSON and table outputs of a batch.
#include "batch/output.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>

#include "calc/compressibility.h"
#include "text/csv.h"
#include "text/number.h"
#include "text/quote.h"

namespace tarikon::batch {
namespace {

std::string verdict(const std::optional<bool>& v) {
  if (!v) return {};
  return *v ? "да" : "нет";
}

std::string messageList(const std::vector<int>& ms) {
  std::string s;
  for (int n : ms) s += (s.empty() ? "" : " ") + std::to_string(n);
  return s;
}

// Characters on screen of UTF-8 text (every character counted one column wide).
std::size_t columns(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// The longest text of a table cell: a path or a name of unknown origin is shown whole up to it.
constexpr std::size_t kCellChars = 160;

}  // namespace

std::vector<std::string> rowCells(const PointRow& r, char sep) {
  auto number = [&](const std::optional<double>& v) { return v ? text::formatNumber(*v, sep) : std::string(); };
  return {r.file,           r.name,           r.conversion,          r.method,
          r.mode,           number(r.dqc),    number(r.dVc),         r.level.value_or(""),
          verdict(r.decree1847), verdict(r.sto), messageList(r.messages), r.problem.value_or("")};
}

std::string toCsv(const std::vector<PointRow>& rows, char sep) {
  // Columns whose cells are the user's own text.
  constexpr bool kText[kColumns] = {true, true, false, false, false, false, false, false, false, false, false, true};
  std::string out(text::kCsvStart);
  auto line = [&](const std::vector<std::string>& cells) { out += text::csvLine(cells, kText); };
  line(std::vector<std::string>(std::begin(kHeadings), std::end(kHeadings)));
  for (const PointRow& r : rows) line(rowCells(r, sep));
  return out;
}

std::string toJson(const std::vector<PointRow>& rows) {
  using J = nlohmann::ordered_json;
  auto text = [](const std::string& s, bool present) { return present ? J(s) : J(nullptr); };
  std::string out = "[";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const PointRow& r = rows[i];
    const bool read = !r.problem;
    J j;
    j["file"] = r.file;
    j["name"] = text(r.name, read);
    j["conversion"] = text(r.conversion, read);
    j["method"] = text(r.method, read && !r.method.empty());
    j["mode"] = text(r.mode, read);
    j["dqc"] = r.dqc ? J(*r.dqc) : J(nullptr);
    j["dVc"] = r.dVc ? J(*r.dVc) : J(nullptr);
    j["level"] = r.level ? J(*r.level) : J(nullptr);
    j["decree1847"] = r.decree1847 ? J(*r.decree1847) : J(nullptr);
    j["sto"] = r.sto ? J(*r.sto) : J(nullptr);
    j["messages"] = r.messages;
    j["problem"] = r.problem ? J(*r.problem) : J(nullptr);
    // Names and paths of files written elsewhere may hold bytes that are not UTF-8.
    out += (i ? ",\n" : "\n") + j.dump(-1, ' ', false, J::error_handler_t::replace);
  }
  out += rows.empty() ? "]\n" : "\n]\n";
  return out;
}

std::string toTable(const std::vector<PointRow>& rows, char sep) {
  std::vector<std::vector<std::string>> lines;
  lines.emplace_back(std::begin(kHeadings), std::end(kHeadings));
  auto rounded = [&](const std::optional<double>& v) { return v ? text::formatRounded(*v, 3, sep) : "-"; };
  std::size_t failing = 0, unread = 0;
  for (const PointRow& r : rows) {
    std::vector<std::string> cells = rowCells(r, sep);
    cells[5] = rounded(r.dqc);
    cells[6] = rounded(r.dVc);
    // File names, names and problems are text of unknown origin bound for a terminal: control
    // characters (a line break too, which would break the table) are written out, never sent.
    for (auto& c : cells) c = c.empty() ? "-" : text::shownText(c, kCellChars);
    lines.push_back(std::move(cells));
    if (r.unreadable()) ++unread;
    else if (r.failing()) ++failing;
  }
  std::vector<std::size_t> width(kColumns, 0);
  for (const auto& l : lines)
    for (int c = 0; c < kColumns; ++c) width[c] = std::max(width[c], columns(l[static_cast<std::size_t>(c)]));
  std::ostringstream os;
  for (const auto& l : lines) {
    std::string s;
    for (int c = 0; c < kColumns; ++c) {
      const std::string& cell = l[static_cast<std::size_t>(c)];
      if (c) s += "  ";
      s += cell;
      if (c + 1 < kColumns) s += std::string(width[c] - columns(cell), ' ');
    }
    while (!s.empty() && s.back() == ' ') s.pop_back();
    os << s << "\n";
  }
  os << "\nФайлов: " << rows.size() << "; без замечаний: " << rows.size() - failing - unread
     << "; с замечаниями: " << failing << "; не прочитано: " << unread << "\n";
  return os.str();
}

}  // namespace tarikon::batch
