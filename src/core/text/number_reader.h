#pragma once
// The number reader of the input fields: a plain decimal number with the program's decimal
// separator, or else an error formula handed to the formula evaluator.
#include <functional>
#include <optional>
#include <string_view>

namespace tarikon::text {

struct NumberReader {
  char sep = ',';
  // Evaluates a text that is not a plain number; empty when it is not a valid formula.
  std::function<std::optional<double>(std::string_view)> formula;

  // An empty text reads as 0. Otherwise the plain number, or the formula's value, or nothing.
  std::optional<double> read(std::string_view text) const;
  // A composition-grid cell: empty is 0, otherwise a plain number only (no formulas).
  std::optional<double> readCell(std::string_view text) const;
};

}  // namespace tarikon::text
