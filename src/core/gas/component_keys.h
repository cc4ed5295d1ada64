#pragma once
// Component keys of the full-composition methods on the 58-term equation (command line and
// other callers that name components by key) and their positions in the equation's vector.
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gas/aga8_core.h"
#include "gas/full_composition.h"

namespace tarikon::gas {

// Keys in vector order (aga8::Component).
inline constexpr std::array<std::string_view, aga8::kComponentCount> kComponentKeys = {
    "n2",  "co2",  "c1", "c2", "c3", "nc4", "ic4", "nc5", "ic5", "nc6", "nc7",
    "nc8", "nc9", "nc10", "h2", "o2", "co",  "h2o", "h2s", "he",  "ar"};

struct KeyedComposition {
  fullcomp::Percent percent{};                // mole %, 0 where not given
  std::array<bool, aga8::kComponentCount> given{};
  std::string error;                          // empty when every key is known and given once
};

// The composition of (key, mole %) pairs; `method` names the method in the error text.
KeyedComposition compositionFromKeys(const std::vector<std::pair<std::string, double>>& x,
                                     std::string_view method);

}  // namespace tarikon::gas
