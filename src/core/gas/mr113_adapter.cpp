// Placeholder until the method lands: reports that the method is not available yet.
#include "gas/properties.h"

namespace tarikon::gas {

Properties mr113_properties(const MethodInputs&) {
  Properties p;
  p.code = -1;
  p.message = "Метод пока не реализован";
  return p;
}

}  // namespace tarikon::gas
