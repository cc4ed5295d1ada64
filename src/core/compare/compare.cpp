/*
 * Compares two computed points and collects their differences. It covers the inputs in use, the
 * three totals, the requirement verdicts, the printed result lines, the control-point table cells
 * and the blocking messages. Each point is wrapped once in a Side that caches its field names and
 * whether its pass reached the totals. comparePoints runs the comparisons in a fixed order, and
 * each fills its own list of the Comparison. Numbers are compared as numbers, so the decimal
 * separator does not matter. Formulas are compared by text and by their value at each point, and
 * everything else by its shown text.
 */
#include "compare/compare.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "calc/formula_variables.h"
#include "calc/messages.h"
#include "form/field_names.h"
#include "text/number.h"
#include "text/separator.h"

namespace tarikon::compare {
namespace {

using form::Control;
using form::Kind;

// A point with what the comparison reads of it more than once.
struct Side {
  const Point& p;
  std::vector<form::FieldName> names;
  // Computed once here because the totals and the verdicts both use it.
  bool computed;  // the pass got to the totals: no message blocks it

  explicit Side(const Point& point)
      : p(point), names(form::fieldNames(point.form)), computed(compare::computed(point.result)) {}
  char sep() const { return p.form.decimalSeparator(); }
};

// Accepts either decimal separator, so "0,5" and "0.5" both read as 0.5.
std::optional<double> number(std::string_view s) { return text::parseDecimalAnySep(s); }

// The text of a formula as it is compared: one separator, no blanks.
std::string formulaKey(std::string_view s) {
  // "0.5 * x" gives "0,5*x", so formulas written with different separators or spacing count as the
  // same text.
  std::string out;
  for (char ch : text::toSeparator(s, ','))
    if (ch != ' ' && ch != '\t') out += ch;
  return out;
}

// The value of a formula at a point's own values (as its pass read the field).
std::optional<double> formulaValue(const Side& s, std::string_view text) {
  // The formula is evaluated against the point's own computed values and form; an evaluation error
  // gives no value.
  const calc::PassVariables vars(s.p.result.values, s.p.form);
  const formula::Result r = formula::evaluate(text::toSeparator(text, ','), vars, ',');
  if (r.code != formula::kOk) return std::nullopt;
  return r.value;
}

// The shown value of a number field: a formula with its value at the point.
std::string numericShown(const Side& s, const std::string& text) {
  // Plain numbers and empty text are shown as written. Only a formula that evaluates gets its
  // value at the point, in the form's separator, appended in brackets.
  if (text.empty() || number(text)) return text;
  if (const auto v = formulaValue(s, text)) return text + " (= " + text::formatNumber(*v, s.sep()) + ")";
  return text;
}

// Numbers compare as numbers ("0,5" and "0.5" are equal); formulas by their text and by their
// value at each point; everything else by its text.
bool sameNumeric(const Side& a, const std::string& ta, const Side& b, const std::string& tb) {
  // Both empty count as equal. Two numbers compare by value. A number against a formula, or empty
  // against non-empty, differ. Two formulas must match by text and then by value.
  if (ta == tb && ta.empty()) return true;
  const auto na = number(ta), nb = number(tb);
  if (na && nb) return *na == *nb;
  if (na || nb || ta.empty() || tb.empty()) return false;
  if (formulaKey(ta) != formulaKey(tb)) return false;
  // Two formulas with the same text that both fail to evaluate compare as two empty optionals and
  // so count as the same.
  return formulaValue(a, ta) == formulaValue(b, tb);
}

// Used for grid cells: equal texts, or two texts that read as the same number, such as "1,0" and
// "1".
bool sameCell(const std::string& ta, const std::string& tb) {
  if (ta == tb) return true;
  const auto na = number(ta), nb = number(tb);
  return na && nb && *na == *nb;
}

std::string shownValue(const Side& s, const Control& c) {
  switch (c.kind()) {
    case Kind::NumberField:
    case Kind::ErrorField:
      return numericShown(s, c.text);
    case Kind::List:
    case Kind::UnitList:
    case Kind::ChoiceGroup:
      // Lists and choice groups are shown and compared by the item the form displays, not by their
      // stored text.
      return s.p.form.shownItem(c.name());
    case Kind::CheckBox:
      return c.checked ? "да" : "нет";
    case Kind::Grid:
      return "таблица";
    default:
      return c.text;
  }
}

bool sameValue(const Side& a, const Control& ca, const Side& b, const Control& cb) {
  switch (ca.kind()) {
    case Kind::NumberField:
    case Kind::ErrorField:
      return sameNumeric(a, ca.text, b, cb.text);
    case Kind::List:
    case Kind::UnitList:
    case Kind::ChoiceGroup:
      return a.p.form.shownItem(ca.name()) == b.p.form.shownItem(cb.name());
    case Kind::CheckBox:
      return ca.checked == cb.checked;
    default:
      return ca.text == cb.text;
  }
}

InputDifference named(const Side& s, const Control& c) {
  // names is indexed by control position, the same order fieldNames gave when the Side was built.
  const form::FieldName& n = s.names[c.position];
  return {.name = c.name(), .control = c.name(), .page = n.page, .group = n.group, .caption = n.caption};
}

// The editable cells of a grid used by both points.
void compareGrid(const Side& a, const Control& ca, const Control& cb,
                 std::vector<InputDifference>& out) {
  // The larger size of the two grids is walked. A cell outside a grid reads as empty, so a row
  // present on one side only shows each of its non-empty cells against "".
  const int cols = std::max(ca.grid.cols, cb.grid.cols), rows = std::max(ca.grid.rows, cb.grid.rows);
  auto cell = [](const Control& c, int col, int row) -> const std::string& {
    static const std::string none;
    return col < c.grid.cols && row < c.grid.rows ? c.grid.at(col, row) : none;
  };
  // Row 0 and column 0 hold headings and are not compared; they only give the cell's caption.
  for (int row = 1; row < rows; ++row)
    for (int col = 1; col < cols; ++col) {
      const std::string& ta = cell(ca, col, row);
      const std::string& tb = cell(cb, col, row);
      if (sameCell(ta, tb)) continue;
      InputDifference d = named(a, ca);
      // The name gets the cell's column and row, e.g. "[2,3]". The caption adds row 3's heading
      // and column 2's heading from the first point's grid.
      d.name += "[" + std::to_string(col) + "," + std::to_string(row) + "]";
      std::string where = cell(ca, 0, row);
      const std::string& head = cell(ca, col, 0);
      if (!head.empty()) where += (where.empty() ? "" : ", ") + head;
      if (!where.empty()) d.caption += (d.caption.empty() ? "" : form::kNameSeparator) + where;
      d.a = ta;
      d.b = tb;
      out.push_back(std::move(d));
    }
}

// An input the program's settings show or hide (the report's number, with the numbering), not
// the point: used on both sides when either uses it, so that only its value can differ.
bool shownBySettings(const Control& c) { return c.name() == "NomerR"; }

void compareInputs(const Side& a, const Side& b, std::vector<InputDifference>& out) {
  const auto& ca = a.p.form.controls();
  const auto& cb = b.p.form.controls();
  // Controls are paired by their index in each form, up to the shorter list; only input kinds are
  // compared.
  for (std::size_t i = 0; i < ca.size() && i < cb.size(); ++i) {
    const Control& x = *ca[i];
    const Control& y = *cb[i];
    if (!form::isInput(x.kind())) continue;
    bool useA = form::inUse(a.p.form, x), useB = form::inUse(b.p.form, y);
    // The report number counts as used on both sides when either uses it, so only a difference in
    // its value is reported.
    if (shownBySettings(x)) useA = useB = useA || useB;
    if (!useA && !useB) continue;
    // An input used on only one side is reported with that side's value alone, named from that
    // side's form.
    if (useA != useB) {
      InputDifference d = named(useA ? a : b, useA ? x : y);
      if (useA) d.a = shownValue(a, x);
      else d.b = shownValue(b, y);
      out.push_back(std::move(d));
      continue;
    }
    // Grids are compared cell by cell rather than as one value.
    if (x.kind() == Kind::Grid) {
      compareGrid(a, x, y, out);
      continue;
    }
    if (sameValue(a, x, b, y)) continue;
    InputDifference d = named(a, x);
    d.a = shownValue(a, x);
    d.b = shownValue(b, y);
    out.push_back(std::move(d));
  }
}

form::Raschet modeOf(const Side& s) { return s.p.result.setup.mode; }

void compareTotals(const Side& a, const Side& b, std::vector<TotalDifference>& out) {
  const bool uncertainty = modeOf(a) == form::Raschet::Uncertainty;
  const bool mixed = modeOf(a) != modeOf(b);
  // The second total's caption follows the mode: U for an uncertainty calculation, δVc otherwise,
  // and both names when the two points differ in mode.
  const std::string dVc = mixed ? "δVc (U), %" : uncertainty ? "U, %" : "δVc, %";
  struct Figure {
    const char* key;
    std::string caption;
    double calc::Totals::*value;
    int places;
  };
  const Figure figures[] = {{"dqc", "δqc, %", &calc::Totals::dqc, 3},
                            {"dVc", dVc, &calc::Totals::dVc, 3},
                            {"Vc", "Vc, м³", &calc::Totals::Vc, 1}};
  for (const Figure& f : figures) {
    TotalDifference d{.key = f.key, .caption = f.caption, .places = f.places};
    if (a.computed) d.a = a.p.result.totals.*f.value;
    if (b.computed) d.b = b.p.result.totals.*f.value;
    // Totals are equal when they agree at the shown places: δqc values 0.12341 and 0.12349 both
    // round to 0.123 and are skipped. A total missing on one side is still reported.
    if (d.a && d.b && text::roundHalfAway(*d.a, f.places) == text::roundHalfAway(*d.b, f.places)) continue;
    if (!d.a && !d.b) continue;
    out.push_back(std::move(d));
  }
}

// The verdicts as the point shows them: nothing when not asked for or not tested.
std::map<std::string, std::pair<std::string, std::string>> verdictsOf(const Side& s) {
  std::map<std::string, std::pair<std::string, std::string>> v;  // key → caption, value
  // A point whose pass did not reach the totals, or that tested no requirement, shows no verdicts
  // at all.
  if (!s.computed) return v;
  const calc::RequirementVerdicts& r = s.p.result.verdicts;
  if (r.tested == 0) return v;
  const auto yesNo = [](bool met) { return std::string(met ? "соблюдаются" : "не соблюдаются"); };
  if (r.levelAsked())
    v["level"] = {"Уровень точности измерений", r.levelMet ? r.worstLevel : std::string("не обеспечивается")};
  if (r.decreeAsked()) v["decree1847"] = {"Постановление № 1847", yesNo(r.decreeMet)};
  if (r.classAsked()) v["sto"] = {"СТО Газпром 5.37-2020, класс", r.switches.className + ": " + yesNo(r.classMet)};
  return v;
}

void compareVerdicts(const Side& a, const Side& b, std::vector<VerdictDifference>& out) {
  const auto va = verdictsOf(a), vb = verdictsOf(b);
  // A verdict asked on only one side leaves the other side's value empty, so it is reported. The
  // caption is taken from whichever side has it.
  for (const char* key : {"level", "decree1847", "sto"}) {
    const auto ia = va.find(key), ib = vb.find(key);
    VerdictDifference d{.key = key};
    if (ia != va.end()) {
      d.caption = ia->second.first;
      d.a = ia->second.second;
    }
    if (ib != vb.end()) {
      d.caption = ib->second.first;
      d.b = ib->second.second;
    }
    if (d.a == d.b) continue;
    out.push_back(std::move(d));
  }
}

// The figures of a line: the numbers compare as numbers, the units as written.
bool sameFigure(const Figure& fa, const Figure& fb) {
  // Equal figures, or the same unit written alike with values that read as the same number.
  if (fa == fb) return true;
  const auto xa = number(fa.value), xb = number(fb.value);
  return fa.unit == fb.unit && xa && xb && *xa == *xb;
}

// Newlines become blanks and blanks at both ends are removed, so a wrapped caption matches its
// one-line form.
std::string oneLine(std::string s) {
  for (char& ch : s)
    if (ch == '\n') ch = ' ';
  while (!s.empty() && s.back() == ' ') s.pop_back();
  while (!s.empty() && s.front() == ' ') s.erase(s.begin());
  return s;
}

void compareLines(const Side& a, const Side& b, std::vector<LineDifference>& out) {
  // Each line by its caption and its occurrence (the volume line is written twice).
  using Key = std::pair<std::string, int>;
  // Lines without caption and without figure are skipped. Each caption is numbered by how often it
  // has already appeared, so the volume line written twice gives keys (caption, 0) and (caption,
  // 1).
  auto keyed = [](const Side& s) {
    std::vector<std::pair<Key, Figure>> lines;
    if (!s.p.result.resultsShown) return lines;
    std::map<std::string, int> seen;
    for (const calc::ResultLine& line : s.p.result.resultRecords) {
      std::string caption = oneLine(line.caption);
      Figure figure{line.figure(), line.value, line.unit};
      if (caption.empty() && figure.text.empty()) continue;
      const int k = seen[caption]++;
      lines.push_back({{std::move(caption), k}, std::move(figure)});
    }
    return lines;
  };
  const auto la = keyed(a), lb = keyed(b);
  std::map<Key, const Figure*> inB;
  for (const auto& [key, figure] : lb) inB[key] = &figure;
  std::map<Key, bool> inA;
  // The first point's lines come first, each with its counterpart when there is one; lines only in
  // the second point follow, with no value on the first side.
  for (const auto& [key, figure] : la) {
    inA[key] = true;
    const auto it = inB.find(key);
    if (it != inB.end() && sameFigure(figure, *it->second)) continue;
    LineDifference d{.caption = key.first, .a = figure};
    if (it != inB.end()) d.b = *it->second;
    out.push_back(std::move(d));
  }
  for (const auto& [key, figure] : lb)
    if (!inA.contains(key)) out.push_back({.caption = key.first, .b = figure});
}

// Where a cell stands, read from the headers and the first rows and columns of its table.
std::string cellCaption(const calc::ControlPointCells& t, int col, int row) {
  // The text is built from the table's three headers and its first rows and columns. The branch
  // depends on whether the cell is a condition cell, in a flow row, or in the first two rows of a
  // condition column.
  if (conditionCell(col, row))
    return oneLine(t.headers[2]) + " " + oneLine(t.at(0, row)) + " м³/ч; " + oneLine(t.headers[0]) + ": " +
           oneLine(t.at(col, 0)) + "; " + oneLine(t.headers[1]) + ": " + oneLine(t.at(col, 1));
  if (row >= kFirstFlowRow)
    return (col == 0 ? oneLine(t.headers[2]) + ", м³/ч" : std::string("Расход, % от Qв")) + ", строка " +
           std::to_string(row - kFirstFlowRow + 1);
  if (row < 2 && col >= kFirstCondition)
    return oneLine(t.headers[static_cast<std::size_t>(row)]) + ", условие " + std::to_string(col - kFirstCondition + 1);
  return "строка " + std::to_string(row + 1) + ", столбец " + std::to_string(col + 1);
}

void compareCells(const Side& a, const Side& b, std::vector<CellDifference>& out) {
  const calc::ControlPointCells& ta = a.p.result.cells;
  const calc::ControlPointCells& tb = b.p.result.cells;
  using T = calc::ControlPointCells;
  // A table filled on one side only gives a single difference with col and row -1, instead of one
  // per cell.
  if (ta.empty() != tb.empty()) {
    // One table was not filled: that, rather than each of its cells.
    auto state = [](const T& t) { return std::string(t.empty() ? "не заполнена" : "заполнена"); };
    out.push_back({.col = -1, .row = -1, .caption = "Таблица контрольных точек", .a = state(ta), .b = state(tb)});
    return;
  }
  for (int row = 0; row < T::kRows; ++row)
    for (int col = 0; col < T::kCols; ++col) {
      const std::string& x = ta.at(col, row);
      const std::string& y = tb.at(col, row);
      // Cells are compared with one separator, so "1.5" and "1,5" are equal.
      if (x == y || text::toSeparator(x, ',') == text::toSeparator(y, ',')) continue;
      // The caption is read from a filled table; when the first is empty both are, since the case
      // of one empty table has returned already.
      out.push_back({.col = col, .row = row, .caption = cellCaption(ta.empty() ? tb : ta, col, row), .a = x, .b = y});
    }
}

void compareMessages(const Side& a, const Side& b, Comparison& out) {
  // Only blocking messages are compared. Two messages are the same when both their number and
  // their text match, and each side lists those the other lacks.
  auto blocking = [](const calc::PassResult& r) {
    std::vector<calc::RaisedMessage> v;
    for (const calc::RaisedMessage& m : r.messages)
      if (m.blocks) v.push_back(m);
    return v;
  };
  const auto ma = blocking(a.p.result), mb = blocking(b.p.result);
  auto has = [](const std::vector<calc::RaisedMessage>& v, const calc::RaisedMessage& m) {
    for (const auto& x : v)
      if (x.n == m.n && x.text == m.text) return true;
    return false;
  };
  for (const auto& m : ma)
    if (!has(mb, m)) out.messagesA.push_back(m);
  for (const auto& m : mb)
    if (!has(ma, m)) out.messagesB.push_back(m);
}

}  // namespace

// A point has totals only when a pass ran, with no internal error and no blocking message.
bool computed(const calc::PassResult& r) { return r.pass != 0 && r.internalError.empty() && r.blocking == 0; }

int Comparison::changedInputs() const {
  int n = 0;
  // Inputs used on one side only are not counted as changed.
  for (const InputDifference& d : inputs)
    if (!d.oneSided()) ++n;
  return n;
}

// "Расход 12,5 м³/ч" gives caption "Расход" and figure "12,5 м³/ч": the figure runs from the last
// number to the end of the line, unit included. A minus sign just before the digits joins the
// figure.
LineParts splitResultLine(const std::string& line) {
  // The figure is the last number of the line; what follows it is its unit.
  std::size_t end = line.size();
  auto isDigit = [](char ch) { return ch >= '0' && ch <= '9'; };
  std::size_t i = end;
  while (i > 0 && !isDigit(line[i - 1])) --i;
  if (i == 0) return {oneLine(line), ""};
  std::size_t start = i;
  while (start > 0 && (isDigit(line[start - 1]) || line[start - 1] == ',' || line[start - 1] == '.')) --start;
  if (start > 0 && line[start - 1] == '-') --start;
  // A figure is written after a blank or "±"; digits inside a word belong to the caption.
  std::string caption = line.substr(0, start);
  auto endsWith = [&](std::string_view tail) {
    return caption.size() >= tail.size() && caption.compare(caption.size() - tail.size(), tail.size(), tail) == 0;
  };
  // "CO2" has no blank before its digits, so the whole line stays as caption with an empty figure.
  if (!caption.empty() && !endsWith(" ") && !endsWith("±")) return {oneLine(line), ""};
  std::string figure = line.substr(start, end - start);
  while (endsWith(" ") || endsWith("±") || endsWith(",")) caption.resize(caption.size() - (endsWith("±") ? 2 : 1));
  while (!figure.empty() && figure.back() == ' ') figure.pop_back();
  return {oneLine(caption), figure};
}

Comparison comparePoints(const Point& pa, const Point& pb) {
  // Each Side reads its field names and computed flag once here, and those are shared by all six
  // comparisons.
  const Side a(pa), b(pb);
  Comparison out;
  compareInputs(a, b, out.inputs);
  compareTotals(a, b, out.totals);
  compareVerdicts(a, b, out.verdicts);
  compareLines(a, b, out.lines);
  compareCells(a, b, out.cells);
  compareMessages(a, b, out);
  return out;
}

}  // namespace tarikon::compare
