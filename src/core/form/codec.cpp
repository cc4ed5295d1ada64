/*
 * Converts control values to and from one text form: field text as it is, list indices and check
 * states as decimal integers, and grids cell by cell. The setters check the text first and, when
 * they refuse it, return the reason in Russian and change nothing. On success, Origin picks the
 * path: a user or command-line value goes through the Form's user-edit setters, which run handlers
 * and report the change, and a default or file value goes through the direct setters, which only
 * notify observers. The overloads that take a name look the control up and pass it to the Control&
 * ones.
 */
#include "form/codec.h"

#include "text/quote.h"

#include <charconv>

namespace tarikon::form {
namespace {

// User and command-line values count as edits. Default and File values are applied without running
// handlers.
bool userEdit(Origin o) { return o == Origin::User || o == Origin::CommandLine; }

}  // namespace

// Grids have no single value text, and containers, labels and notes have no value at all.
bool hasValueText(Kind k) {
  switch (k) {
    case Kind::NumberField:
    case Kind::ErrorField:
    case Kind::TextField:
    case Kind::FixedUnit:
    case Kind::List:
    case Kind::UnitList:
    case Kind::ChoiceGroup:
    case Kind::CheckBox:
      return true;
    default:
      return false;
  }
}

bool textIsInteger(Kind k) {
  return k == Kind::List || k == Kind::UnitList || k == Kind::ChoiceGroup || k == Kind::CheckBox;
}

// from_chars stops at the first non-digit, so "12x" would parse as 12; requiring the end pointer
// at the end of the text rejects it. Empty text is refused explicitly. "-1" parses, so callers
// must check the range themselves.
bool parseIndex(std::string_view text, int& out) {
  int v = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || p != text.data() + text.size()) return false;
  out = v;
  return true;
}

// A list index of -1, which keepIndexInItems gives a list with no items, is written as "-1".
std::string valueText(const Control& c) {
  switch (c.kind()) {
    case Kind::List:
    case Kind::UnitList:
    case Kind::ChoiceGroup:
      return std::to_string(c.index);
    case Kind::CheckBox:
      return c.checked ? "1" : "0";
    case Kind::Grid:
      return "";
    default:
      return c.text;
  }
}

// Formats the index into a stack buffer with to_chars, so the comparison builds no string; 16
// bytes hold any int.
bool valueIs(const Control& c, std::string_view text) {
  switch (c.kind()) {
    case Kind::List:
    case Kind::UnitList:
    case Kind::ChoiceGroup: {
      char buf[16];
      const auto r = std::to_chars(buf, buf + sizeof buf, c.index);
      return std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)) == text;
    }
    case Kind::CheckBox:
      return text == (c.checked ? "1" : "0");
    case Kind::Grid:
      return text.empty();
    default:
      return c.text == text;
  }
}

std::string setFromText(Form& f, std::string_view name, std::string_view text, Origin origin) {
  Control* c = f.find(name);
  if (!c) return "неизвестный элемент: " + text::shownText(name);
  return setFromText(f, *c, text, origin);
}

// The one-line check comes first, then fixed units are refused only for user edits, so a default
// or a file may still set a fixed unit's text.
std::string setFromText(Form& f, Control& control, std::string_view text, Origin origin) {
  Control* c = &control;
  const std::string& n = c->name();
  switch (c->kind()) {
    case Kind::NumberField:
    case Kind::ErrorField:
    case Kind::TextField:
    case Kind::FixedUnit:
      if (text.find('\n') != std::string_view::npos || text.find('\r') != std::string_view::npos)
        return "значение " + n + " должно быть одной строкой";
      if (c->kind() == Kind::FixedUnit && userEdit(origin)) return n + " не является полем ввода";
      if (userEdit(origin)) f.userSetText(n, std::string(text));
      else f.setText(*c, std::string(text));
      return "";
    case Kind::List:
    case Kind::UnitList:
    case Kind::ChoiceGroup: {
      int idx = 0;
      // The range is checked against the current items, which the rules may have replaced. For
      // example, with 3 items the text "3" is refused and "2" is accepted.
      if (!parseIndex(text, idx) || idx < 0 || idx >= static_cast<int>(c->items.size()))
        return "для " + n + " нужен номер пункта от 0 до " + std::to_string(static_cast<int>(c->items.size()) - 1) +
               ": " + text::shownText(text);
      if (userEdit(origin)) {
        // Only user edits are refused on a disabled list; a default or file value still sets it.
        if (!c->enabled) return n + " недоступен для изменения";
        f.userSetIndex(n, idx);
      } else {
        f.setIndex(*c, idx);
      }
      return "";
    }
    case Kind::CheckBox:
      // Only exactly "0" or "1" is accepted; "true" or " 1" is refused.
      if (text != "0" && text != "1") return "для " + n + " нужно 0 или 1: " + text::shownText(text);
      if (userEdit(origin)) f.userSetChecked(n, text == "1");
      else f.setChecked(*c, text == "1");
      return "";
    case Kind::Grid:
      // A grid has no single value, so each cell must go through setCellFromText.
      return n + " — таблица: задайте ячейку как " + n + "[столбец,строка]";
    default:
      return n + " не является полем ввода";
  }
}

std::string setCellFromText(Form& f, std::string_view grid, int col, int row, std::string_view text, Origin origin) {
  Control* c = f.find(grid);
  if (!c) return "неизвестный элемент: " + text::shownText(grid);
  return setCellFromText(f, *c, col, row, text, origin);
}

std::string setCellFromText(Form& f, Control& control, int col, int row, std::string_view text, Origin origin) {
  Control* c = &control;
  const std::string& n = c->name();
  if (c->kind() != Kind::Grid) return n + " не таблица";
  // Row 0 and column 0 hold the header and the row names, so both bounds start at 1. A grid with 3
  // columns and 4 rows accepts columns 1–2 and rows 1–3.
  if (col < 1 || row < 1 || col >= c->grid.cols || row >= c->grid.rows)
    return "ячейка " + n + "[" + std::to_string(col) + "," + std::to_string(row) + "] вне редактируемой части таблицы";
  if (text.find('\n') != std::string_view::npos || text.find('\r') != std::string_view::npos)
    return "значение " + n + " должно быть одной строкой";
  if (userEdit(origin)) f.userSetCell(n, col, row, std::string(text));
  else f.setCell(*c, col, row, std::string(text));
  return "";
}

}  // namespace tarikon::form
