#pragma once
// The "f(x).." buttons beside the error fields: each button is named after its place in the
// window and opens the calculator for its field only.
#include <string>
#include <string_view>
#include <vector>

namespace tarikon::window {

inline constexpr std::string_view kFormulaButtonCaption = "f(x)..";
inline constexpr std::string_view kFormulaButtonHint = "Ввести формулу";

struct FormulaButton {
  std::string_view field;   // the error field
  std::string_view button;  // the button's control name
};

// The buttons of the error fields, by field.
const std::vector<FormulaButton>& formulaButtons();

// The name of the button beside an error field: its own name from the table, or, for an
// error field the table does not list, the field's name followed by "Fx".
std::string formulaButtonName(std::string_view field);

}  // namespace tarikon::window
