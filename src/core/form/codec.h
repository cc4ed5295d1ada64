#pragma once
// The value codec: one text form of the value of each kind of control, and setting a value
// from that text. The Form's defaults, `tarikon-calc --set`, the JSON and text output of the
// command line and the .dU reader and writer all go through it, so a value reads and
// writes the same everywhere.
//
//   number, error, text field, fixed unit   the text itself (one line)
//   list, unit list, choice group           the zero-based item index as a decimal integer
//   check box                               "1" or "0"
//   grid                                    cell by cell: each cell is its own text
#include <string>
#include <string_view>

#include "form/form.h"

namespace tarikon::form {

// Where a value comes from. A user or command-line value is a user edit (the control's
// handlers run and the change is reported); a default or file value is set directly.
enum class Origin { Default, User, File, CommandLine };

// True when the kind's value has a text form (the inputs and fixed units).
bool hasValueText(Kind k);
// True when that text form is a decimal integer (item indices and check boxes).
bool textIsInteger(Kind k);

// The text form of a control's value (not for grids: see cellText).
std::string valueText(const Control& c);
// Whether the control's value has the given text form (valueText(c) == text, without building it).
bool valueIs(const Control& c, std::string_view text);

// Reads a decimal integer (an item index, a check state, a number of the settings file);
// false when the text is not one.
bool parseIndex(std::string_view text, int& out);

// Sets a control's value from its text form. Returns "" on success, otherwise the reason in
// the program's words; on failure nothing changes. A list index must name one of the current
// items and a check box takes "0" or "1"; a field's text must be one line.
std::string setFromText(Form& f, std::string_view name, std::string_view text, Origin origin);
std::string setFromText(Form& f, Control& c, std::string_view text, Origin origin);

// Sets one editable cell of a grid (column and row from 1; row 0 and column 0 are fixed).
std::string setCellFromText(Form& f, std::string_view grid, int col, int row, std::string_view text, Origin origin);
std::string setCellFromText(Form& f, Control& grid, int col, int row, std::string_view text, Origin origin);

}  // namespace tarikon::form
