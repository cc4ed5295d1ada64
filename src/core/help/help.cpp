/*
 * Parses the help text built into the program into entries. Each entry has a bracketed key naming
 * input controls or message numbers, then paragraph lines and optional "Проверки:" lines. The
 * entries are indexed by control and by message. Both parsed() and index() are function-local
 * statics built on first use. The index holds pointers into the entries vector, which never
 * changes afterwards. Tips and help pages for fields and messages are composed from these entries,
 * with placeholders filled from the validation's method ranges. problems() cross-checks the text
 * against the form catalogues and the message table.
 */
#include "help/help.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <set>

#include "calc/constants.h"
#include "calc/formula_variables.h"
#include "calc/message_fields.h"
#include "calc/messages.h"
#include "calc/validate/validate.h"
#include "form/field_names.h"
#include "text/number.h"

namespace tarikon::help {

// The data file's text, built into the program (help_data.cpp, generated from data/help/entries.txt).
extern const char* const kEntriesText;

namespace {

// Strips spaces, tabs and carriage returns, so files with CRLF line ends read the same. Newlines
// are not stripped because lines are split before this is called.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Separators are spaces, commas and tabs. A run of them gives no empty word, so "5, 7" yields "5"
// and "7".
std::vector<std::string_view> words(std::string_view s) {
  std::vector<std::string_view> w;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == ',' || s[i] == '\t')) ++i;
    std::size_t j = i;
    while (j < s.size() && s[j] != ' ' && s[j] != ',' && s[j] != '\t') ++j;
    if (j > i) w.push_back(s.substr(i, j - i));
    i = j;
  }
  return w;
}

// The whole string must be consumed. "12x" fails, and so does an empty string.
bool parseInt(std::string_view s, int& v) {
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && p == s.data() + s.size();
}

// "5" or "143-148": the numbers it stands for; false when it is not a number or a range.
bool parseNumbers(std::string_view w, std::vector<int>& out) {
  // The first dash splits the range, so "143-148" pushes six numbers. A reversed range such as
  // "9-3" fails, and "-5" fails because its left part is empty.
  const auto dash = w.find('-');
  int a = 0, b = 0;
  if (dash == std::string_view::npos) {
    if (!parseInt(w, a)) return false;
    out.push_back(a);
    return true;
  }
  if (!parseInt(w.substr(0, dash), a) || !parseInt(w.substr(dash + 1), b) || a > b) return false;
  for (int n = a; n <= b; ++n) out.push_back(n);
  return true;
}

constexpr std::string_view kChecksPrefix = "Проверки:";

struct Parsed {
  std::vector<Entry> entries;
  std::vector<std::string> problems;  // lines that cannot be read
};

// lineNo counts every line, including blanks and '#' comments, so problems report true file line
// numbers. The loop runs while pos <= size and breaks at the end of the text, so a last line
// without a trailing newline is still read.
Parsed parse(std::string_view text) {
  Parsed p;
  int lineNo = 0;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    const std::size_t end = std::min(text.find('\n', pos), text.size());
    const std::string_view line = trim(text.substr(pos, end - pos));
    ++lineNo;
    pos = end + 1;
    if (line.empty() || line.front() == '#') {
      if (end == text.size()) break;
      continue;
    }
    const std::string where = "строка " + std::to_string(lineNo) + ": ";
    // A bracketed line opens a new entry. Words starting with a digit are message numbers or
    // ranges, and all other words are control names. A word like "5a" is reported as a bad number.
    if (line.front() == '[') {
      if (line.back() != ']') {
        p.problems.push_back(where + "нет закрывающей «]»");
        continue;
      }
      Entry e;
      e.line = lineNo;
      for (std::string_view w : words(line.substr(1, line.size() - 2))) {
        if (std::isdigit(static_cast<unsigned char>(w.front()))) {
          if (!parseNumbers(w, e.messages)) p.problems.push_back(where + "не номер сообщения: " + std::string(w));
        } else {
          e.controls.emplace_back(w);
        }
      }
      p.entries.push_back(std::move(e));
    } else if (p.entries.empty()) {
      p.problems.push_back(where + "текст до первого ключа [..]");
    } else if (line.starts_with(kChecksPrefix)) {
      for (std::string_view w : words(line.substr(kChecksPrefix.size())))
        if (!parseNumbers(w, p.entries.back().checks))
          p.problems.push_back(where + "не номер сообщения: " + std::string(w));
    } else {
      p.entries.back().paragraphs.emplace_back(line);
    }
    if (end == text.size()) break;
  }
  return p;
}

const Parsed& parsed() {
  static const Parsed p = parse(kEntriesText);
  return p;
}

struct Index {
  std::map<std::string, const Entry*, std::less<>> controls;
  std::map<int, const Entry*> messages;
  std::vector<std::string> duplicates;
};

// When a control or message appears in two entries, the first entry keeps it and the later one is
// recorded in duplicates. The stored pointers stay valid because the entries live in the static
// Parsed.
const Index& index() {
  static const Index ix = [] {
    Index ix;
    for (const Entry& e : parsed().entries) {
      for (const std::string& c : e.controls)
        if (!ix.controls.emplace(c, &e).second) ix.duplicates.push_back("элемент " + c + " описан дважды");
      for (int n : e.messages)
        if (!ix.messages.emplace(n, &e).second)
          ix.duplicates.push_back("сообщение " + std::to_string(n) + " описано дважды");
    }
    return ix;
  }();
  return ix;
}

// The values the help takes from the validation itself: the gas method's ranges.
struct Facts {
  std::string temperatureRange;  // "250-350 К", as message 2 names it
  std::string temperatureRangeC; // "от −23,15 до 76,85 °C (250-350 К)", for the fields in °C
  calc::PressureRange pressure;
  std::string pressureRange;     // "от 0,1 до 7,5 МПа"
  char sep = ',';
};

// The method's temperature range comes in K. For the °C form, kKelvin is subtracted from each
// bound and the K text is kept in parentheses.
Facts facts(const form::Form& f, char sep) {
  Facts x{.temperatureRange = calc::methodTemperatureRange(f).text, .pressure = calc::methodPressureRange(f)};
  x.pressureRange = std::string(trim(calc::pressureRangeText(x.pressure, sep)));
  const calc::TemperatureRange t = calc::methodTemperatureRange(f);
  x.temperatureRangeC = "от " + text::formatNumber(t.lo - calc::kKelvin, sep) + " до " +
                        text::formatNumber(t.hi - calc::kKelvin, sep) + " °C (" + t.text + ")";
  x.sep = sep;
  return x;
}

// The placeholders a paragraph may hold.
constexpr std::string_view kTemperaturePlaceholder = "{диапазон температуры}";
constexpr std::string_view kPressurePlaceholder = "{диапазон давления}";

// Each placeholder is replaced at every occurrence. The search resumes after the inserted value,
// so a value is never scanned for the key again.
std::string substitute(std::string s, const Facts& x) {
  // The fields that name the method's temperature range are in °C.
  for (const auto& [key, value] : {std::pair{kTemperaturePlaceholder, std::string_view(x.temperatureRangeC)},
                                   std::pair{kPressurePlaceholder, std::string_view(x.pressureRange)}}) {
    for (std::size_t at = s.find(key); at != std::string::npos; at = s.find(key, at + value.size()))
      s.replace(at, key.size(), value);
  }
  return s;
}

// The text of message n as the help quotes it: the table's text, with the range the pass adds
// where it is the method's range, "…" where the pass adds a text of its own.
std::string quotedMessage(int n, const Facts& x) {
  // Two kinds of messages get a range appended, as the validation pass does. The gas temperature
  // message gets the K range, and a pressure-range message gets its own range text. Otherwise, an
  // empty text or a table text ending in a quote, space or "±" means the pass appends text of its
  // own, so "…" marks the gap. The untrimmed table text is tested, so the trailing space can be
  // seen.
  std::string t(trim(calc::messageDef(n).text));
  if (n == calc::msg::kGasTemperatureRange) return t + " " + x.temperatureRange;
  for (const calc::PressureRange& r : calc::pressureRanges())
    if (n == r.message) return t + " " + std::string(trim(calc::pressureRangeText(r, x.sep)));
  const std::string_view table = calc::messageDef(n).text;
  if (t.empty() || table.back() == '"' || table.back() == ' ' || table.ends_with("±")) t += "…";
  return t;
}

// Returns the first unit control, list or fixed, whose unitOf names this control, or null.
const form::ControlDef* unitOf(const form::Form& f, std::string_view control) {
  for (const auto& cp : f.controls()) {
    const form::ControlDef& d = *cp->def;
    if ((d.kind == form::Kind::UnitList || d.kind == form::Kind::FixedUnit) && d.unitOf == control) return &d;
  }
  return nullptr;
}

std::string joinQuoted(const std::vector<std::string>& items) {
  std::string s;
  for (const std::string& i : items) {
    if (!s.empty()) s += ", ";
    s += "«" + i + "»";
  }
  return s;
}

// The unit line of a field: a fixed unit's text, or the unit list's current item and its items.
std::string unitLine(const form::Form& f, std::string_view control) {
  const form::ControlDef* u = unitOf(f, control);
  if (u == nullptr) return "";
  const form::Control& c = f.at(u->name);
  if (u->kind == form::Kind::FixedUnit)
    return c.text.empty() ? "" : "Единица: " + c.text + (c.text.ends_with('.') ? "" : ".");
  std::string s = "Единица: выбирается в списке рядом";
  if (c.index >= 0 && c.index < static_cast<int>(c.items.size()))
    s += " (сейчас «" + c.items[static_cast<std::size_t>(c.index)] + "»)";
  return s + ": " + joinQuoted(c.items) + ".";
}

bool isChoice(form::Kind k) {
  return k == form::Kind::List || k == form::Kind::UnitList || k == form::Kind::ChoiceGroup;
}

// For choices, def holds an item index. A non-numeric or out-of-range index gives an empty result,
// which adds no line. Grids have no default text.
std::string defaultText(const form::Control& c) {
  const form::ControlDef& d = *c.def;
  if (isChoice(d.kind)) {
    int i = 0;
    if (parseInt(d.def, i) && i >= 0 && i < static_cast<int>(d.items.size()))
      return "«" + d.items[static_cast<std::size_t>(i)] + "»";
    return "";
  }
  if (d.kind == form::Kind::CheckBox) return d.def == "1" ? "отмечен" : "не отмечен";
  if (d.kind == form::Kind::Grid) return "";
  return d.def.empty() ? "пусто" : "«" + d.def + "»";
}

// Rejects controls that exist but are not inputs. Titles, tips and help pages exist only for
// inputs.
const form::Control& inputAt(const form::Form& f, std::string_view control) {
  const form::Control& c = f.at(control);
  if (!form::isInput(c.kind())) throw form::UnknownControl(std::string(control));
  return c;
}

}  // namespace

const std::vector<Entry>& entries() { return parsed().entries; }

const Entry* controlEntry(std::string_view control) {
  const auto& m = index().controls;
  const auto it = m.find(control);
  return it == m.end() ? nullptr : it->second;
}

const Entry* messageEntry(int n) {
  const auto& m = index().messages;
  const auto it = m.find(n);
  return it == m.end() ? nullptr : it->second;
}

// Collects parse problems, duplicates, inputs and messages 1 to kMessageCount that have no help,
// and malformed entries. The names of all inputs across every catalogue go into a sorted set
// without repeats.
std::vector<std::string> problems() {
  std::vector<std::string> out = parsed().problems;
  const Index& ix = index();
  out.insert(out.end(), ix.duplicates.begin(), ix.duplicates.end());
  std::set<std::string, std::less<>> inputs;
  for (const auto* page : form::allCatalogues())
    for (const form::ControlDef& d : *page)
      if (form::isInput(d.kind)) inputs.insert(d.name);
  for (const std::string& name : inputs)
    if (!ix.controls.contains(name)) out.push_back("нет справки для элемента " + name);
  for (int n = 1; n <= calc::kMessageCount; ++n)
    if (!ix.messages.contains(n)) out.push_back("нет справки для сообщения " + std::to_string(n));
  for (const Entry& e : parsed().entries) {
    const std::string where = "строка " + std::to_string(e.line) + ": ";
    // This is true both when a key names controls and messages together and when it names neither.
    if (e.controls.empty() == e.messages.empty())
      out.push_back(where + "ключ называет либо элементы, либо сообщения");
    if (e.paragraphs.empty()) out.push_back(where + "нет текста");
    for (const std::string& c : e.controls)
      if (!inputs.contains(c)) out.push_back(where + "нет такого поля ввода: " + c);
    for (int n : e.messages)
      if (n < 1 || n > calc::kMessageCount) out.push_back(where + "нет сообщения " + std::to_string(n));
    for (int n : e.checks)
      if (n < 1 || n > calc::kMessageCount) out.push_back(where + "проверка: нет сообщения " + std::to_string(n));
    if (!e.messages.empty() && !e.checks.empty()) out.push_back(where + "«Проверки:» — только у полей");
    // Known placeholders are erased first. Any brace that remains then marks an unknown
    // substitution.
    for (const std::string& p : e.paragraphs) {
      std::string rest = p;
      for (std::string_view key : {kTemperaturePlaceholder, kPressurePlaceholder})
        for (std::size_t at = rest.find(key); at != std::string::npos; at = rest.find(key)) rest.erase(at, key.size());
      if (rest.find('{') != std::string::npos || rest.find('}') != std::string::npos)
        out.push_back(where + "неизвестная подстановка в «" + p.substr(0, 40) + "…»");
    }
  }
  // The inputs a message's check reads (those the window frames) name it among their checks, so
  // that the message's help leads to each of them.
  for (int n : calc::messagesWithFields())
    for (std::string_view c : calc::messageFields(n)) {
      // The field is reported both when it has no help entry and when its entry's checks omit n.
      const Entry* e = controlEntry(c);
      if (e == nullptr || std::find(e->checks.begin(), e->checks.end(), n) == e->checks.end())
        out.push_back("сообщение " + std::to_string(n) + " проверяет " + std::string(c) +
                      ", но справка поля не называет его в «Проверки:»");
    }
  return out;
}

// Uses the full field name at the control's position. When that name is empty, the control key
// stands in for it.
std::string controlTitle(const form::Form& f, std::string_view control) {
  const form::Control& c = inputAt(f, control);
  const std::string name = form::fieldNames(f)[c.position].full();
  return (name.empty() ? std::string(control) : name) + " (" + std::string(control) + ")";
}

// inputAt is called only for its check. Only the first paragraph is used, followed by the unit
// line, and the F1 hint always ends the tip.
std::string controlTip(const form::Form& f, std::string_view control, char sep) {
  inputAt(f, control);
  const Entry* e = controlEntry(control);
  const Facts x = facts(f, sep);
  std::string s;
  if (e != nullptr && !e->paragraphs.empty()) s = substitute(e->paragraphs.front(), x);
  const std::string unit = unitLine(f, control);
  if (!unit.empty()) s += (s.empty() ? "" : "\n") + unit;
  return s + (s.empty() ? "" : "\n") + "F1 — справка";
}

// The page shows the title, every paragraph, and then the fact lines in a fixed order: unit,
// choices, grid columns and rows, default, formula variables, checks, and the .dU line.
std::string controlHelp(const form::Form& f, std::string_view control, char sep) {
  const form::Control& c = inputAt(f, control);
  const form::ControlDef& d = *c.def;
  const Facts x = facts(f, sep);
  std::string s = controlTitle(f, control) + "\n\n";
  if (const Entry* e = controlEntry(control))
    for (const std::string& p : e->paragraphs) s += substitute(p, x) + "\n\n";
  std::string facts;
  // Empty lines are skipped, so helpers that return "" when there is nothing to say leave no blank
  // line.
  auto fact = [&](const std::string& line) {
    if (!line.empty()) facts += line + "\n";
  };
  fact(unitLine(f, control));
  if (isChoice(d.kind) && !c.items.empty()) fact("Варианты: " + joinQuoted(c.items) + ".");
  if (d.kind == form::Kind::Grid) {
    fact("Столбцы: " + joinQuoted(d.header) + ".");
    fact("Строки: " + joinQuoted(d.rowNames) + ".");
  }
  if (const std::string def = defaultText(c); !def.empty()) fact("После очистки: " + def + ".");
  for (const calc::FormulaVariable& v : calc::formulaVariables())
    if (std::find(v.sources.begin(), v.sources.end(), control) != v.sources.end())
      fact("В формулах погрешности — переменная " + std::string(v.name) +
           (v.meaning.empty() ? "" : " (" + std::string(v.meaning) + ")") + ".");
  if (const Entry* e = controlEntry(control); e != nullptr && !e->checks.empty()) {
    fact("Проверки:");
    for (int n : e->checks) fact("  " + std::to_string(n) + ". " + quotedMessage(n, x));
  }
  // d.line > 0 means the field has a line in the .dU file. Grids are excluded.
  if (d.line > 0 && d.kind != form::Kind::Grid) fact("Строка файла .dU: " + std::to_string(d.line) + ".");
  return s + facts;
}

// The number is checked before any lookup. "Где исправить" lists every control of every entry
// whose checks name n, but only controls present in this form, since f.find returns null for the
// others.
std::string messageHelp(const form::Form& f, int n, char sep) {
  calc::checkMessageNumber(n);
  const Facts x = facts(f, sep);
  std::string s = "Сообщение " + std::to_string(n) + ". " + quotedMessage(n, x) + "\n\n";
  if (const Entry* e = messageEntry(n))
    for (const std::string& p : e->paragraphs) s += substitute(p, x) + "\n\n";
  std::vector<std::string> fields;
  const auto names = form::fieldNames(f);
  for (const Entry& e : entries())
    if (std::find(e.checks.begin(), e.checks.end(), n) != e.checks.end())
      for (const std::string& c : e.controls)
        if (const form::Control* fc = f.find(c)) fields.push_back("  " + names[fc->position].full() + " (" + c + ")");
  if (!fields.empty()) {
    s += "Где исправить:\n";
    for (const std::string& l : fields) s += l + "\n";
  }
  if (calc::messageDef(n).allowsReport) s += "Отчет при этом сообщении можно построить.\n";
  return s;
}

}  // namespace tarikon::help
