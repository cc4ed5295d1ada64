#pragma once
// A comparison of two points as a person reads it (text, grouped: inputs by page, then the
// result), as programs read it (JSON), and for a spreadsheet (CSV).
#include <string>
#include <vector>

#include "compare/compare.h"

namespace tarikon::compare {

// How the two points are called in the output ("A", "на экране"), and their files when the
// text names them at its head.
struct Names {
  std::string a, b;
  std::string aFile{}, bFile{};
};

// A point's value of a difference in one value per cell, as a spreadsheet takes it: the number
// (or the text), its unit, and for a control-point cell its flow (the value), its error and its
// level.
struct Values {
  std::string value{}, unit{}, error{}, level{};
};

// One difference as every output shows it: its section ("Входные данные", "Итоги", …), the
// page of an input, what differs, the control's name (or the figure's key), the value of each
// point as shown ("—" where it has none, kNotUsed where it does not use the input) and in its
// parts.
struct Row {
  std::string section, page, what, name, a, b;
  std::string control{};  // an input's control: the field to go to
  std::string only{};     // an input only one point uses: "используется только в B"
  Values av{}, bv{};      // a and b in their parts
};

inline constexpr const char* kInputs = "Входные данные";
inline constexpr const char* kNotUsed = "не используется";

// Every difference as rows, in the order of the text: the inputs by page in the window's order,
// then the totals, the verdicts, the result lines, the control-point cells and the messages.
std::vector<Row> rowsOf(const Comparison& c, const Names& names, char sep);

// The note of an input that only one point uses: "используется только в B.dU".
std::string onlyIn(const std::string& point);

// The caption of an input within its page: its groups and its caption.
std::string inputCaption(const InputDifference& d);

// A figure of the totals as shown, rounded to its places; "—" when that point has none.
std::string totalText(const std::optional<double>& v, int places, char sep);

// Sections with a heading each; "Различий нет." when there are none. `sep` writes the totals.
std::string toText(const Comparison& c, const Names& names, char sep);

// {"inputs": [{"name", "page", "caption", "a", "b"}], "totals": {"dVc": [a, b], …},
//  "lines": [{"caption", "a", "b"}], "cells": [{"row", "col", "caption", "a", "b"}],
//  "messages": {"a": [{"n", "text"}], "b": […]}}: only what differs; null on the side of a
// point that has no such value. The totals also hold the level and the verdicts.
std::string toJson(const Comparison& c);

// UTF-8 with a byte-order mark, ";" between fields, CR LF line ends: section, page, what,
// control, then for each point its value, unit, error and level in columns of their own.
std::string toCsv(const Comparison& c, const Names& names, char sep);

}  // namespace tarikon::compare
