#pragma once
// A line of the results memo with its parts: the caption, the number as the number writer wrote
// it and the unit. The line is built from its parts where it is written, so the text the memo
// shows, the results table and the export read the same caption, value and unit; nothing reads
// them back out of the text.
#include <array>
#include <string>
#include <string_view>

namespace tarikon::calc {

struct ResultLine {
  std::string text;     // the whole line as the results memo shows it
  std::string caption;  // its text before the number, without the "±", blanks and commas there
  std::string value;    // the number as written, with the pass's decimal separator ("" for none)
  std::string unit;     // what follows the number, without its blanks ("%", "кг/м³", "" for none)
  std::size_t valueAt = 0;  // where the number begins in the text

  // The number with its unit as the line writes them ("0,68 кг/м³", "0,5 %"; "" for no number).
  std::string figure() const;
};

// The line `text` + `value` + `suffix`: the text kept as written (its blanks, its "±"), the value
// as the number writer gave it, the suffix as written after it (" %", "%", " м³").
ResultLine resultLine(std::string_view text, std::string value, std::string_view suffix = {});

// The caption of a line's text: without the blanks and the "±" before the number, nor a comma
// or blank left before them.
std::string lineCaption(std::string_view text);

// The columns of the results as a table (the window's table and the export).
inline constexpr std::array<const char*, 3> kResultColumns = {"Величина", "Значение", "Единица"};

}  // namespace tarikon::calc
