// Page "Окружающая среда": the ambient temperatures at the instruments (to1 … to4).
#include "calc/validate/validate.h"

namespace tarikon::calc {

void readAmbient(FieldReader& in, PassValues& pv) {
  // All four are zeroed first, so a hidden page or an unchecked instrument leaves 0 rather than
  // whatever pv held before.
  pv.to1 = pv.to2 = pv.to3 = pv.to4 = 0;
  if (!in.at("TabSheet15").visible) return;
  struct Ambient {
    const char* check;
    const char* field;
    int msg;
    double PassValues::*value;
  };
  // Each row ties a check box and its edit to the message it raises and, through a member pointer,
  // to the PassValues field it fills.
  static constexpr Ambient kAmbient[] = {{"dPoCheck", "dPoStr", msg::kAmbientDevice, &PassValues::to1},
                                         {"ToCheck", "ToStr", msg::kAmbientTemperature, &PassValues::to2},
                                         {"PizboCheck", "PizboStr", msg::kAmbientPressure, &PassValues::to3},
                                         {"PbaroCheck", "PbaroStr", msg::kAmbientAtmospheric, &PassValues::to4}};
  for (const Ambient& a : kAmbient) {
    if (!in.checked(a.check)) continue;
    const double v = in.number(a.field, a.msg);
    pv.*a.value = v;
    // The bounds are inclusive: −50 and 70 pass, 70.1 raises. The value is stored even when it is
    // out of range.
    if (v < -50 || v > 70) in.raise(a.msg);
  }
}

}  // namespace tarikon::calc
