// Catalogue of the main window: "Окружающая среда".
#include "form/pages/pages.h"

namespace tarikon::form {

using K = Kind;

// Built once on first call, as a function-local static; every caller gets the same vector by
// reference.
const std::vector<ControlDef>& pageAmbientCatalogue() {
  // Each check box comes before its number field and names it through labelFor; the four fields
  // start hidden with "20", the boxes unchecked with "0". dPoCheck's four extra captions follow
  // the order of VidIBK's four items, and PizboCheck's two are the gauge and the absolute form.
  static const std::vector<ControlDef> t = {
      {.name = "LabelAmbient", .kind = K::Label, .parent = "TabSheet15",
       .caption = "Температура окружающей среды в месте установки СИ, максимально отличающаяся от нормальной "
                  "температуры при поверке СИ, °С:"},
      {.name = "PaneldPo", .kind = K::Panel, .parent = "TabSheet15"},
      // Captions: by the device kind (VidIBK).
      {.name = "dPoCheck", .kind = K::CheckBox, .parent = "PaneldPo", .caption = "Вычислительного устройства (to1)",
       .captions = {"Измерительного комплекса (to1)", "Контроллера (to1)", "Вычислителя (to1)", "Корректора (to1)"},
       .def = "0", .line = 423, .labelFor = "dPoStr"},
      {.name = "dPoStr", .kind = K::NumberField, .parent = "PaneldPo", .def = "20", .line = 427, .hidden = true},
      {.name = "PanelTo", .kind = K::Panel, .parent = "TabSheet15"},
      {.name = "ToCheck", .kind = K::CheckBox, .parent = "PanelTo",
       .caption = "СИ (преобразователя) температуры (to2)", .def = "0", .line = 424, .labelFor = "ToStr"},
      {.name = "ToStr", .kind = K::NumberField, .parent = "PanelTo", .def = "20", .line = 428, .hidden = true},
      {.name = "PanelPIzbo", .kind = K::Panel, .parent = "TabSheet15"},
      {.name = "PizboCheck", .kind = K::CheckBox, .parent = "PanelPIzbo",
       .caption = "СИ (преобразователя) избыточного давления (to3)", .captions = {"СИ (преобразователя) избыточного давления (to3)", "СИ (преобразователя) абсолютного давления (to3)"}, .def = "0", .line = 425, .labelFor = "PizboStr"},
      {.name = "PizboStr", .kind = K::NumberField, .parent = "PanelPIzbo", .def = "20", .line = 429, .hidden = true},
      {.name = "PanelPbaro", .kind = K::Panel, .parent = "TabSheet15"},
      {.name = "PbaroCheck", .kind = K::CheckBox, .parent = "PanelPbaro",
       .caption = "СИ (преобразователя) атмосферного давления (to4)", .def = "0", .line = 426,
       .labelFor = "PbaroStr"},
      {.name = "PbaroStr", .kind = K::NumberField, .parent = "PanelPbaro", .def = "20", .line = 430, .hidden = true},
  };
  // The reference stays valid for the whole run, since the static is never rebuilt.
  return t;
}

}  // namespace tarikon::form
