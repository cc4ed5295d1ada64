// The CSV, JSON and table outputs of a batch.
#include "batch/output.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>

#include "calc/compressibility.h"
#include "text/columns.h"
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

// The longest text of a table cell: a path or a name of unknown origin is shown whole up to it.
constexpr std::size_t kCellChars = 160;

}  // namespace

bool withBaseline(const std::vector<PointRow>& rows) {
  return std::any_of(rows.begin(), rows.end(), [](const PointRow& r) { return r.baseline.has_value(); });
}

std::vector<std::string> rowCells(const PointRow& r, char sep) {
  // The figures as the results show them (three decimals); the JSON keeps them whole.
  auto number = [&](const std::optional<double>& v) { return v ? text::formatRounded(*v, 3, sep) : std::string(); };
  std::vector<std::string> cells = {r.file,           r.name,           r.conversion,          r.method,
                                    r.mode,           number(r.dqc),    number(r.dVc),         r.level.value_or(""),
                                    r.levelWorst.value_or(""),
                                    verdict(r.decree1847), verdict(r.sto), messageList(r.messages), r.problem.value_or("")};
  if (r.baseline) {
    const PointRow::Baseline& b = *r.baseline;
    cells.push_back(b.changedInputs ? std::to_string(*b.changedInputs) : b.problem);
    cells.push_back(number(b.dVc));
  }
  return cells;
}

namespace {

// The headings of every output, with the baseline's columns when the rows have them.
std::vector<std::string> headings(bool baseline) {
  std::vector<std::string> h(std::begin(kHeadings), std::end(kHeadings));
  if (baseline) h.insert(h.end(), std::begin(kBaselineHeadings), std::end(kBaselineHeadings));
  return h;
}

}  // namespace

std::string toCsv(const std::vector<PointRow>& rows, char sep, std::string_view note) {
  // Columns whose cells are the user's own text.
  constexpr bool kText[kColumns] = {true, true, false, false, false, false, false, false, false, false, false, false, true};
  const bool baseline = withBaseline(rows);
  std::string out(text::kCsvStart);
  // The baseline's columns: a count, a figure, or why it was not compared (it may name a file).
  bool userText[kColumns + std::size(kBaselineHeadings)];
  std::fill(std::begin(userText), std::end(userText), true);
  std::copy(std::begin(kText), std::end(kText), userText);
  const std::size_t columnCount = baseline ? std::size(userText) : kColumns;
  auto line = [&](const std::vector<std::string>& cells) {
    out += text::csvLine(cells, std::span<const bool>(userText, columnCount));
  };
  line(headings(baseline));
  for (const PointRow& r : rows) {
    std::vector<std::string> cells = rowCells(r, sep);
    if (baseline) cells.resize(columnCount);
    line(cells);
  }
  if (!note.empty()) line({std::string(note)});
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
    j["level_worst"] = r.levelWorst ? J(*r.levelWorst) : J(nullptr);
    j["decree1847"] = r.decree1847 ? J(*r.decree1847) : J(nullptr);
    j["sto"] = r.sto ? J(*r.sto) : J(nullptr);
    j["messages"] = r.messages;
    j["problem"] = r.problem ? J(*r.problem) : J(nullptr);
    if (r.baseline) {
      const PointRow::Baseline& b = *r.baseline;
      j["changed_inputs"] = b.changedInputs ? J(*b.changedInputs) : J(nullptr);
      j["dVc_before"] = b.dVc ? J(*b.dVc) : J(nullptr);
      j["baseline_problem"] = b.problem.empty() ? J(nullptr) : J(b.problem);
    }
    // Names and paths of files written elsewhere may hold bytes that are not UTF-8.
    out += (i ? ",\n" : "\n") + j.dump(-1, ' ', false, J::error_handler_t::replace);
  }
  out += rows.empty() ? "]\n" : "\n]\n";
  return out;
}

std::string toTable(const std::vector<PointRow>& rows, char sep, std::size_t terminalWidth) {
  std::vector<std::vector<std::string>> lines;
  const bool baseline = withBaseline(rows);
  lines.push_back(headings(baseline));
  const std::size_t columnCount = lines[0].size();
  std::size_t failing = 0, unread = 0;
  for (const PointRow& r : rows) {
    std::vector<std::string> cells = rowCells(r, sep);
    cells.resize(columnCount);
    // File names, names and problems are text of unknown origin bound for a terminal: control
    // characters (a line break too, which would break the table) are written out, never sent.
    for (auto& c : cells) c = c.empty() ? "-" : text::shownText(c, kCellChars);
    lines.push_back(std::move(cells));
    if (r.unreadable()) ++unread;
    else if (r.failing()) ++failing;
  }
  // Too wide for the terminal: the paths give up their middles (they keep the start and the
  // file name), down to a width that still tells files apart.
  if (terminalWidth > 0) {
    std::vector<std::size_t> width(columnCount, 0);
    for (const auto& l : lines)
      for (std::size_t c = 0; c < columnCount; ++c) width[c] = std::max(width[c], text::columns(l[c]));
    std::size_t total = 2 * (columnCount - 1);
    for (std::size_t w : width) total += w;
    if (total > terminalWidth) {
      constexpr std::size_t kShortestPath = 24;
      const std::size_t over = total - terminalWidth;
      const std::size_t fit = width[0] > over ? std::max(width[0] - over, kShortestPath) : kShortestPath;
      for (auto& l : lines) l[0] = text::shortenMiddle(l[0], fit);
    }
  }
  std::ostringstream os;
  os << text::alignedRows(lines);
  os << "\nФайлов: " << rows.size() << "; без замечаний: " << rows.size() - failing - unread
     << "; с замечаниями: " << failing << "; не прочитано: " << unread << "\n";
  return os.str();
}

}  // namespace tarikon::batch
