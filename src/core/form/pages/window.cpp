// Catalogue of the main window: page controls, pages and tabs.
#include "form/pages/pages.h"

namespace tarikon::form {

using K = Kind;

// Returns the skeleton that the page catalogues attach to. TabSheet1 takes the parameters,
// TabSheet9 the temperature page, TabSheet8 the pressure page, and TabSheet3 and TabSheet5 the
// working and standard density pages.
const std::vector<ControlDef>& windowCatalogue() {
  // Each parent comes before its children. PageControl3 follows its parent TabSheet6, which nests
  // the instrument pages inside "Средства измерений". The sub-tabs follow the declaration order in
  // pages.h, and the density tabs carry shortened captions. TabSheet11 switches to "Расчет
  // неопределенностей" at caption index 1, matching the two items of Raschet.
  static const std::vector<ControlDef> t = {
      {.name = "PageControl1", .kind = K::PageControl},
      {.name = "TabSheet1", .kind = K::Page, .parent = "PageControl1", .caption = "Параметры расчета"},
      {.name = "TabSheet2", .kind = K::Page, .parent = "PageControl1", .caption = "Измеряемая среда"},
      {.name = "TabSheet6", .kind = K::Page, .parent = "PageControl1", .caption = "Средства измерений"},
      {.name = "TabSheet15", .kind = K::Page, .parent = "PageControl1", .caption = "Окружающая среда"},
      {.name = "TabSheet11", .kind = K::Page, .parent = "PageControl1", .caption = "Расчет погрешностей", .captions = {"Расчет погрешностей", "Расчет неопределенностей"}},
      {.name = "PageControl3", .kind = K::PageControl, .parent = "TabSheet6"},
      {.name = "TabSheet10", .kind = K::Page, .parent = "PageControl3", .caption = "Вычислительное устройство"},
      {.name = "TabSheet7", .kind = K::Page, .parent = "PageControl3", .caption = "Расходомер (счетчик)"},
      {.name = "TabSheet9", .kind = K::Page, .parent = "PageControl3", .caption = "СИ температуры"},
      {.name = "TabSheet8", .kind = K::Page, .parent = "PageControl3", .caption = "СИ избыточного давления", .captions = {"СИ избыточного давления", "СИ абсолютного давления"}},
      {.name = "TabSheet14", .kind = K::Page, .parent = "PageControl3", .caption = "Атмосферное давление"},
      {.name = "TabSheet3", .kind = K::Page, .parent = "PageControl3", .caption = "Плотность рабоч"},
      {.name = "TabSheet5", .kind = K::Page, .parent = "PageControl3", .caption = "Плотность станд"},
  };
  return t;
}

}  // namespace tarikon::form
