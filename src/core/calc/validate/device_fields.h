#pragma once
// Reading helpers of the computing-device and flowmeter pages: errors with their kind as the
// selector shows it, values that may not be negative, range limits typed as "Qн".
#include <string_view>

#include "calc/budget/stated_error.h"
#include "calc/validate/field_reader.h"

namespace tarikon::calc::devicefields {

// The symbolic lower limit of a flow range, accepted by the range fields.
inline constexpr std::string_view kQmin = "Qн";
// The range unit lists (L-range): 0 "% от Qв", 1 "м³/ч".
inline constexpr int kPercentOfQmax = 0;

// A value that may not be negative: unreadable or < 0 raises `msg`.
inline double nonNegative(FieldReader& in, std::string_view field, int msg) {
  const double v = in.number(field, msg);
  if (v < 0) in.raise(msg);
  return v;
}

// The item a list shows, empty when nothing is selected.
inline std::string_view shownItem(const FieldReader& in, std::string_view list) {
  const form::Control& c = in.at(list);
  if (c.index < 0 || c.index >= static_cast<int>(c.items.size())) return {};
  return c.items[static_cast<std::size_t>(c.index)];
}

// An error whose kind goes by the text its selector shows, and its value (≥ 0).
inline budget::StatedError stated(FieldReader& in, std::string_view kindList, std::string_view field, int msg) {
  budget::StatedError e;
  e.kind = budget::errorKindOfText(shownItem(in, kindList));
  e.value = nonNegative(in, field, msg);
  return e;
}

// An error whose kind goes by its selector's item index (0 relative, 1 reduced).
inline budget::StatedError statedByIndex(FieldReader& in, std::string_view kindList, std::string_view field,
                                         int msg) {
  budget::StatedError e;
  e.kind = budget::errorKindOfIndex(in.index(kindList));
  e.value = nonNegative(in, field, msg);
  return e;
}

}  // namespace tarikon::calc::devicefields
