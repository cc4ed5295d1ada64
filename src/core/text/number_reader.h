#pragma once
// The number reader of the input fields: a plain decimal number with the program's decimal
// separator, or else an error formula handed to the formula evaluator.
#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

namespace tarikon::text {

// What reading a field gave: its value, or the evaluator's code (formula::Code, 1…7) and the
// 1-based character position it names (0 where it names none). A text that is not a number
// and is not tried as a formula has code kNotANumber.
struct Reading {
  static constexpr int kNotANumber = -1;
  int code = 0;
  double value = 0;
  std::size_t position = 0;
  // The quantity a formula named that has no value in the pass (the evaluator's code 8).
  std::string_view variable = {};
  bool ok() const { return code == 0; }
};

struct NumberReader {
  char sep = ',';
  // Evaluates a text that is not a plain number.
  std::function<Reading(std::string_view)> formula;

  // An empty text reads as 0. Otherwise the plain number, or the formula's value.
  Reading readDetailed(std::string_view text) const;
  // The same without the reason: nothing when the text cannot be read.
  std::optional<double> read(std::string_view text) const {
    const Reading r = readDetailed(text);
    return r.ok() ? std::optional<double>(r.value) : std::nullopt;
  }
  // A composition-grid cell: empty is 0, otherwise a plain number only (no formulas).
  std::optional<double> readCell(std::string_view text) const;
};

}  // namespace tarikon::text
