#pragma once
// The line map of the .dU file: what each of its 628 lines holds and what a load does with
// it. Most lines belong to one control, and the catalogue says which (ControlDef::line); the
// table in du_lines.cpp adds only what the catalogue cannot say: the format version, the
// empty and constant lines, the earlier line of the inputs stored twice, the line kept for the
// file alone, the inputs kept in lines the format leaves empty, the grid cells, the units written but not read back and the lines whose control
// is set to a fixed value on reading.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "form/catalogue.h"

namespace tarikon::io {

inline constexpr int kDuLines = 628;

enum class LineRole {
  None,         // no home (a catalogue gap): written empty, ignored on reading
  Version,      // line 1: "1"
  Constant,     // written as `text`, ignored on reading (empty lines, "0", "16")
  Value,        // the control's value: written and applied
  WrittenOnly,  // the control's value is written; on reading the line is skipped
  Forced,       // the control's value is written; on reading the control gets `text`
  Cell,         // a grid cell (col, row): written and applied
  Kept,         // a text the program keeps for the file only (line 134)
  // An input kept in a line the format leaves empty (327–332): written as its value; read
  // as Value, except that an empty line (a file written without it) leaves the input as it
  // is, and a line that cannot be read is told without stopping the reading.
  Added,
};

struct DuLine {
  LineRole role = LineRole::None;
  const form::ControlDef* control = nullptr;  // Value, WrittenOnly, Forced, Cell
  std::string_view text{};                    // Constant: the text; Forced: the value set on reading
  int col = 0, row = 0;                       // Cell
  // Value lines of inputs stored twice: the earlier line (the later one decides).
  bool earlier = false;
};

struct DuLineMap {
  std::array<DuLine, kDuLines + 1> lines{};  // index = line number; [0] unused
  // Lines claimed twice, table entries naming unknown controls, lines with no home: the
  // catalogue tests and the line-table test expect this to be empty.
  std::vector<std::string> faults;
};

// The map, derived once from the catalogues and the table.
const DuLineMap& duLineMap();
// Builds the map afresh (tests).
DuLineMap deriveDuLineMap();

// Check boxes for which any value other than 0 in the file means checked (for every other
// check box only 1 does).
bool nonZeroMeansChecked(std::string_view control);

// A line's role and control in words, for messages and tests: "Tstr", "sostav[1,3]", "—".
std::string describeLine(const DuLine& l);

}  // namespace tarikon::io
