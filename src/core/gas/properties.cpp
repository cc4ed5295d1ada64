/*
 * Dispatches a method key to its adapter. kMethods holds the adapters at the same indices as
 * kMethodKeys, and computeByKey searches the keys one by one and calls the adapter at the matching
 * index.
 */
#include "gas/properties.h"

#include <iterator>

namespace tarikon::gas {

namespace {

// Each key with its method, in the order of kMethodKeys.
constexpr Properties (*kMethods[])(const MethodInputs&) = {gost30319_2_properties, gost30319_3_properties,
                                                            gost8662_properties, mr113_properties};
// This checks only that the two arrays have the same length. The order of kMethods must still
// follow kMethodKeys by hand.
static_assert(std::size(kMethods) == std::size(kMethodKeys));

}  // namespace

bool isMethodKey(std::string_view key) {
  for (std::string_view k : kMethodKeys)
    if (k == key) return true;
  return false;
}

Properties computeByKey(std::string_view key, const MethodInputs& in) {
  for (std::size_t i = 0; i < std::size(kMethodKeys); ++i)
    if (kMethodKeys[i] == key) return kMethods[i](in);
  Properties p;
  p.code = -1;
  p.message = "Неизвестный метод расчета свойств газа: " + std::string(key);
  return p;
}

}  // namespace tarikon::gas
