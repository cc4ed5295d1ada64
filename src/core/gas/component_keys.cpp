/*
 * Builds a composition vector from (key, mole %) pairs by finding each key's position, marks which
 * positions were given, and stops at the first unknown or repeated key with an error text.
 */
#include "gas/component_keys.h"

namespace tarikon::gas {

KeyedComposition compositionFromKeys(const std::vector<std::pair<std::string, double>>& x,
                                     std::string_view method) {
  KeyedComposition out;
  for (const auto& [key, value] : x) {
    int c = 0;
    while (c < aga8::kComponentCount && kComponentKeys[c] != key) ++c;
    if (c == aga8::kComponentCount) {
      std::string known;
      // Joins all known keys with single spaces, adding the space only once known is non-empty.
      for (std::string_view k : kComponentKeys) (known += known.empty() ? "" : " ") += k;
      out.error = "Неизвестный компонент «" + key + "» для метода " + std::string(method) +
                  ". Допустимые ключи: " + known + ".";
      return out;
    }
    // On either error, percent and given keep the entries filled before the failing pair.
    if (out.given[c]) {
      out.error = "Компонент «" + key + "» указан более одного раза.";
      return out;
    }
    out.given[c] = true;
    out.percent[c] = value;
  }
  return out;
}

}  // namespace tarikon::gas
