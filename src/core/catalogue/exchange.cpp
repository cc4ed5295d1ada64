/*
 * Writes catalogue entries to the program's CSV and reads them back. exportCsv builds the columns
 * from the kinds' type fields that some entry holds. readImport parses the text with parseCsv and
 * maps the header names to cell positions. It rebuilds each row as an Entry and passes it to one
 * ValueChecker, which applies it to a reset copy of a cleared main form. The first failing row
 * clears every entry read before it.
 */
#include "catalogue/exchange.h"

#include <algorithm>
#include <map>

#include "calc/main_form.h"
#include "calc/timer.h"
#include "catalogue/apply.h"
#include "catalogue/kinds.h"
#include "text/csv.h"
#include "text/quote.h"

namespace tarikon::catalogue {
namespace {

constexpr std::string_view kHead[] = {"kind", "type", "register", "maker", "source"};

// The rows of a CSV text with the number of the line each begins on; "" or the message.
struct CsvRow {
  int line = 0;
  std::vector<std::string> cells;
};
// line counts text lines, not rows. A quoted cell that spans two lines makes the next row start
// two lines later, so messages name the line a user sees in the file.
std::string parseCsv(std::string_view s, std::vector<CsvRow>& rows) {
  if (s.substr(0, text::kCsvStart.size()) == text::kCsvStart) s.remove_prefix(text::kCsvStart.size());
  int line = 1;
  std::size_t i = 0;
  while (i < s.size()) {
    CsvRow row;
    row.line = line;
    std::string cell;
    bool rowDone = false;
    while (!rowDone) {
      if (i < s.size() && s[i] == '"') {
        ++i;
        for (;;) {
          // A quote left open names the line its row began on.
          if (i >= s.size()) return "строка " + std::to_string(row.line) + ": не закрыта кавычка";
          if (s[i] == '"') {
            if (i + 1 < s.size() && s[i + 1] == '"') {
              cell += '"';
              i += 2;
              continue;
            }
            ++i;
            break;
          }
          if (s[i] == '\n') ++line;
          cell += s[i++];
        }
        // After a closing quote only ";" or a line end may follow, so a cell written "a"b is
        // refused.
        if (i < s.size() && s[i] != ';' && s[i] != '\r' && s[i] != '\n')
          return "строка " + std::to_string(line) + ": после закрывающей кавычки ждется \";\" или конец строки";
      }
      while (i < s.size() && s[i] != ';' && s[i] != '\r' && s[i] != '\n') cell += s[i++];
      row.cells.push_back(std::move(cell));
      cell.clear();
      // A trailing ";" gives one more, empty, cell.
      if (i < s.size() && s[i] == ';') {
        ++i;
        continue;
      }
      // CR LF, a lone LF, a lone CR and the end of the text each end a row.
      if (i < s.size() && s[i] == '\r') ++i;
      if (i < s.size() && s[i] == '\n') ++i;
      ++line;
      rowDone = true;
    }
    // An empty line parses as one empty cell and is dropped, though its line still counts.
    const bool blank = row.cells.size() == 1 && row.cells.front().empty();
    if (!blank) rows.push_back(std::move(row));
  }
  return "";
}

// A cell as the user wrote it: the "'" put before a formula-like text on export is dropped.
std::string unguarded(std::string c) {
  // A cell "'=A1" becomes "=A1" when "=A1" looks like a formula. A lone "'" is kept, and so is any
  // text whose rest does not look like a formula.
  if (c.size() > 1 && c.front() == '\'' && text::looksLikeFormula(std::string_view(c).substr(1))) c.erase(0, 1);
  return c;
}

}  // namespace

struct ValueChecker::Forms {
  // The cleared form is cleared once, here; both forms use "," as their decimal separator.
  Forms() : cleared(clearedTimer, ','), work(timer, ',') { cleared.ClearInputs(); }
  calc::ManualTimer clearedTimer, timer;
  calc::MainForm cleared, work;
};

ValueChecker::ValueChecker() = default;
ValueChecker::~ValueChecker() = default;

std::string ValueChecker::check(const Entry& e) {
  if (std::string error = checkEntry(e); !error.empty()) return error;
  // The forms are built for the first entry that passes checkEntry, and they are kept for the
  // checks after it.
  if (!forms_) forms_ = std::make_unique<Forms>();
  // Resetting the working form from the cleared one keeps each entry from seeing the values of the
  // entry before it.
  forms_->work.copyStateFrom(forms_->cleared);
  return applyEntry(forms_->work.form(), e, form::Origin::CommandLine).error;
}

std::string exportCsv(const std::vector<Entry>& entries) {
  // The columns: the fields any entry holds, in the order of the kinds and their pages.
  std::vector<std::string> columns(std::begin(kHead), std::end(kHead));
  // A field shared by two kinds takes one column, at the first kind's place.
  for (const KindDef& k : kinds())
    for (const std::string& name : typeFields(k))
      if (std::find(columns.begin(), columns.end(), name) == columns.end() &&
          std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.field(name) != nullptr; }))
        columns.push_back(name);
  std::string out(text::kCsvStart);
  out += text::csvLine(columns);
  const std::unique_ptr<bool[]> flags(new bool[columns.size()]);
  std::fill(flags.get(), flags.get() + columns.size(), true);
  for (const Entry& e : entries) {
    std::vector<std::string> row{e.kind, e.type, e.registerNo, e.maker, e.source};
    // Each column after the five fixed ones gets the entry's value or an empty cell.
    for (std::size_t c = row.size(); c < columns.size(); ++c) {
      const std::string* v = e.field(columns[c]);
      row.push_back(v ? *v : std::string());
    }
    out += text::csvLine(row, std::span<const bool>(flags.get(), columns.size()));
  }
  return out;
}

Imported readImport(std::string_view bytes) {
  Imported r;
  std::vector<CsvRow> rows;
  if (r.error = parseCsv(bytes, rows); !r.error.empty()) return r;
  if (rows.empty()) {
    r.error = "файл пуст: ждется строка заголовков kind;type;register;maker;source;поля…";
    return r;
  }
  const CsvRow& head = rows.front();
  std::map<std::string_view, std::size_t> at;
  for (std::size_t c = 0; c < head.cells.size(); ++c) {
    const std::string& name = head.cells[c];
    // A header cell must be a fixed column or a type field of some kind. The message counts
    // columns from 1.
    const bool known = std::find(std::begin(kHead), std::end(kHead), name) != std::end(kHead) ||
                       std::any_of(kinds().begin(), kinds().end(), [&](const KindDef& k) { return isTypeField(k, name); });
    if (!known) {
      r.error = "строка " + std::to_string(head.line) + ", столбец " + std::to_string(c + 1) + ": " +
                text::guillemets(name) + " — не столбец справочника и не поле, описывающее тип";
      return r;
    }
    if (!at.emplace(name, c).second) {
      r.error = "строка " + std::to_string(head.line) + ": столбец " + text::guillemets(name) + " повторяется";
      return r;
    }
  }
  for (std::string_view must : {std::string_view("kind"), std::string_view("type")})
    if (!at.count(must)) {
      r.error = "строка " + std::to_string(head.line) + ": нет столбца " + std::string(must);
      return r;
    }
  // One checker serves every row, so its forms are built only once.
  ValueChecker checker;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const CsvRow& row = rows[i];
    const std::string where = "строка " + std::to_string(row.line) + ": ";
    // A short row is allowed: its missing cells read as empty.
    if (row.cells.size() > head.cells.size()) {
      r.error = where + "ячеек больше, чем столбцов (" + std::to_string(row.cells.size()) + " > " +
                std::to_string(head.cells.size()) + ")";
      r.entries.clear();
      return r;
    }
    auto cell = [&](std::string_view column) {
      const auto it = at.find(column);
      return it == at.end() || it->second >= row.cells.size() ? std::string() : unguarded(row.cells[it->second]);
    };
    Entry e;
    e.kind = cell("kind");
    e.type = cell("type");
    e.registerNo = cell("register");
    e.maker = cell("maker");
    e.source = cell("source");
    // For an unknown kind no fields are gathered, and the checker then refuses the row by its
    // kind.
    if (const KindDef* k = findKind(e.kind)) {
      for (std::size_t c = 0; c < row.cells.size(); ++c) {
        const std::string& name = head.cells[c];
        // Empty cells are not stored, so the entry holds only filled fields. A column holding
        // another kind's field is kept here and then refused by the checker.
        if (row.cells[c].empty() || std::find(std::begin(kHead), std::end(kHead), name) != std::end(kHead)) continue;
        e.fields.emplace_back(name, unguarded(row.cells[c]));
      }
      // Kept in the page's order, as an entry made from a page is.
      std::stable_sort(e.fields.begin(), e.fields.end(), [&](const auto& a, const auto& b) {
        const auto& f = typeFields(*k);
        // Equal positions keep the file's order, since the sort is stable.
        return std::find(f.begin(), f.end(), a.first) < std::find(f.begin(), f.end(), b.first);
      });
    }
    // The first failing row clears every entry read before it, so an import adds all of its rows
    // or none.
    if (const std::string error = checker.check(e); !error.empty()) {
      r.error = where + error;
      r.entries.clear();
      return r;
    }
    r.entries.push_back(std::move(e));
  }
  return r;
}

}  // namespace tarikon::catalogue
