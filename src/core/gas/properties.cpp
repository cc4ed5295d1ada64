#include "gas/properties.h"

namespace tarikon::gas {

bool isMethodKey(std::string_view key) {
  return key == "gost30319.2" || key == "gost30319.3" || key == "gost8662" || key == "mr113";
}

Properties computeByKey(std::string_view key, const MethodInputs& in) {
  if (key == "gost30319.2") return gost30319_2_properties(in);
  if (key == "gost30319.3") return gost30319_3_properties(in);
  if (key == "gost8662") return gost8662_properties(in);
  if (key == "mr113") return mr113_properties(in);
  Properties p;
  p.code = -1;
  p.message = "Неизвестный метод расчета свойств газа: " + std::string(key);
  return p;
}

}  // namespace tarikon::gas
