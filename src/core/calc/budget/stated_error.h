#pragma once
// An error as the engineer states it for an instrument: its kind, by the text the kind
// selector shows, and its value; and the rule adding an instrument's basic and additional
// errors. Kept apart from the error model so that the pass values can hold them.
#include <string_view>

namespace tarikon::calc::budget {

// ---- Kinds of error --------------------------------------------------------------------

// The kind of a stated error. It goes by the text the kind selector shows, not by its item
// index, because several selectors have their item lists rebuilt while the program runs.
enum class ErrorKind {
  None,      // a text that is none of the three: the error contributes nothing
  Relative,  // "относительная", %
  Reduced,   // "приведенная" (fiducial), % of the normalising value
  Absolute,  // "абсолютная", in the quantity's unit (or mA, or pulses per 10000)
};

inline constexpr std::string_view kRelativeText = "относительная";
inline constexpr std::string_view kReducedText = "приведенная";
inline constexpr std::string_view kAbsoluteText = "абсолютная";

// The kind named by a shown item text, by exact comparison.
ErrorKind errorKindOfText(std::string_view shown);
// The few selectors that go by item index: 0 relative, 1 reduced (the flowmeter's basic
// errors); any other index contributes nothing.
ErrorKind errorKindOfIndex(int index);

// An error as the engineer states it for an instrument: its kind and value.
struct StatedError {
  ErrorKind kind = ErrorKind::None;
  double value = 0;
};

// The addition selectors: "геометрически сложить" (0) and "арифметически сложить" (1).
// Only index 1 is arithmetic; any other index is geometric.
inline constexpr int kArithmeticAddition = 1;

}  // namespace tarikon::calc::budget
