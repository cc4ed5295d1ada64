#pragma once
// Reading helpers of the computing-device and flowmeter pages: range limits typed as "Qн" and
// errors whose kind goes by the selector's item index; the rest is shared with the
// instrument pages (instrument_fields.h).
#include <string_view>

#include "calc/budget/stated_error.h"
#include "calc/validate/instrument_fields.h"

namespace tarikon::calc::devicefields {

// The symbolic lower limit of a flow range, accepted by the range fields.
inline constexpr std::string_view kQmin = "Qн";
// The range unit lists (L-range): 0 "% от Qв", 1 "м³/ч".
inline constexpr int kPercentOfQmax = 0;

// An error whose kind goes by its selector's item index (0 relative, 1 reduced).
inline budget::StatedError statedByIndex(FieldReader& in, std::string_view kindList, std::string_view field,
                                         int msg) {
  budget::StatedError e;
  e.kind = budget::errorKindOfIndex(in.index(kindList));
  e.value = fields::nonNegative(in, field, msg);
  return e;
}

}  // namespace tarikon::calc::devicefields
