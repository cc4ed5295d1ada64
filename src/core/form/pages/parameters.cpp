// Catalogue of the main window: "Параметры расчета".
#include "form/pages/pages.h"

namespace tarikon::form {

using K = Kind;

// Returns the controls of the "Параметры расчета" page. Each one sits on TabSheet1 from
// windowCatalogue or on GroupBox7, and GroupBox7 is listed before anything it contains.
const std::vector<ControlDef>& pageParametersCatalogue() {
  // This is a function-local static, so the table is built once on the first call and then shared.
  // pr_U0, pr_U1, LabelU1 and Klass start hidden; the captions of pr_U0 and pr_U1 carry on the
  // sentence begun by pr_Norma. NomerR, the pr_ boxes and Klass set keep, the flag the density
  // pages describe as leaving a value alone on clearing.
  static const std::vector<ControlDef> t = {
      {.name = "NameIzmTrub", .kind = K::TextField, .parent = "TabSheet1",
       .caption = "Название измерительного трубопровода", .def = "", .line = 123, .build = "Расчет 1",
       .hint = "Это название будет отображаться в отчете"},
      {.name = "NomerRlabel", .kind = K::Label, .parent = "TabSheet1", .caption = "Номер расчета",
       .labelFor = "NomerR"},
      {.name = "NomerR", .kind = K::TextField, .parent = "TabSheet1", .def = "0", .line = 132, .keep = true},
      {.name = "GroupBox7", .kind = K::Group, .parent = "TabSheet1", .caption = "Вид расчета"},
      {.name = "TipPer", .kind = K::ChoiceGroup, .parent = "GroupBox7", .caption = "Метод пересчета объема газа",
       .items = {"T-пересчет", "pTZ-пересчет", "ρ-пересчет"}, .def = "1", .line = 521},
      {.name = "Raschet", .kind = K::List, .parent = "GroupBox7",
       .items = {"Расчет погрешности результатов измерений по ГОСТ Р 8.740-2023",
                 "Расчет неопределенности результатов измерений по ГОСТ 8.611-2013"},
       .def = "0", .line = 574},
      {.name = "pr_Norma", .kind = K::CheckBox, .parent = "GroupBox7",
       .caption = "Проверить соблюдение обязательных требований к точности измерений", .def = "0", .line = 571,
       .keep = true},
      {.name = "pr_U0", .kind = K::CheckBox, .parent = "GroupBox7",
       .caption = "установленных Постановлением Правительства РФ от 16.11.2020 № 1847", .def = "0", .line = 572,
       .keep = true, .hidden = true},
      {.name = "pr_U1", .kind = K::CheckBox, .parent = "GroupBox7", .caption = "установленных СТО Газпром 5.37-2020",
       .def = "0", .line = 573, .keep = true, .hidden = true},
      {.name = "LabelU1", .kind = K::Label, .parent = "GroupBox7", .caption = "для класса узла измерений",
       .labelFor = "Klass", .hidden = true},
      {.name = "Klass", .kind = K::List, .parent = "GroupBox7",
       .items = {"А", "Б", "Б ¹⁾", "В", "Г", "Г ²⁾", "Д", "Д ³⁾"}, .def = "1", .line = 327, .keep = true, .hidden = true},
      {.name = "pr_Uroven", .kind = K::CheckBox, .parent = "GroupBox7",
       .caption = "Определить уровень точности измерений", .def = "0", .line = 575, .keep = true},
  };
  // The returned reference points at the static table, so it stays valid for the rest of the
  // program.
  return t;
}

}  // namespace tarikon::form
