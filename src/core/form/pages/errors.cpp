// Catalogue of the main window: "Расчет погрешностей".
#include "form/pages/pages.h"

namespace tarikon::form {

using K = Kind;

// Returns a reference to one function-local static table. The table is built on the first call and
// shared by every later caller. The language guarantees that first initialization runs once, even
// with concurrent callers, and the reference stays valid until program exit. The vector is const,
// so callers can read it but cannot modify it.
const std::vector<ControlDef>& pageErrorsCatalogue() {
  // Entries are listed parent first: KTpanel precedes its fields, and each GroupBox precedes its
  // от/до fields and unit. Designated initializers must follow ControlDef's member order, and
  // omitted members keep their defaults. GroupBox6 and GroupBox1 carry alternative captions, and
  // the first one of GroupBox6's pair repeats its caption. GroupBox3, GroupBox12 and the density
  // fields inside them start hidden. Every unit entry names the upper bound field through unitOf,
  // never the lower one.
  static const std::vector<ControlDef> t = {
      {.name = "KTpanel", .kind = K::Group, .parent = "TabSheet11", .caption = "Контрольные точки"},
      {.name = "KTtip", .kind = K::List, .parent = "KTpanel",
       .items = {"расход при рабочих условиях", "расход при стандартных условиях"}, .def = "0", .line = 104},
      {.name = "KT1ed", .kind = K::UnitList, .parent = "KTpanel", .items = {"%"}, .def = "0", .line = 111},
      {.name = "KT1str", .kind = K::NumberField, .parent = "KTpanel", .def = "0", .line = 105},
      {.name = "KT2str", .kind = K::NumberField, .parent = "KTpanel", .def = "0", .line = 106},
      {.name = "KT3str", .kind = K::NumberField, .parent = "KTpanel", .def = "0", .line = 107},
      {.name = "KT4str", .kind = K::NumberField, .parent = "KTpanel", .def = "0", .line = 108},
      {.name = "KT5str", .kind = K::NumberField, .parent = "KTpanel", .def = "0", .line = 109},
      {.name = "KT6str", .kind = K::NumberField, .parent = "KTpanel", .def = "0", .line = 110},
      {.name = "GroupBox5", .kind = K::Group, .parent = "KTpanel", .caption = "Изменение температуры"},
      {.name = "KTTminStr", .kind = K::NumberField, .parent = "GroupBox5", .caption = "от", .def = "0", .line = 117},
      {.name = "KTTmaxStr", .kind = K::NumberField, .parent = "GroupBox5", .caption = "до", .def = "0", .line = 118},
      {.name = "KTed", .kind = K::FixedUnit, .parent = "GroupBox5", .def = "°C", .unitOf = "KTTmaxStr",
       .disabled = true},
      {.name = "GroupBox6", .kind = K::Group, .parent = "KTpanel", .caption = "Изменение изб. давления", .captions = {"Изменение изб. давления", "Изменение абс. давления"}},
      {.name = "KTPminStr", .kind = K::NumberField, .parent = "GroupBox6", .caption = "от", .def = "0", .line = 119},
      {.name = "KTPmaxStr", .kind = K::NumberField, .parent = "GroupBox6", .caption = "до", .def = "0", .line = 120},
      {.name = "KTPed", .kind = K::UnitList, .parent = "GroupBox6", .items = items(kLPress), .def = "2", .line = 122,
       .unitOf = "KTPmaxStr", .disabled = true},
      {.name = "GroupBox3", .kind = K::Group, .parent = "KTpanel", .caption = "Плотность при рабочих условиях",
       .hidden = true},
      {.name = "KTrrabminStr", .kind = K::NumberField, .parent = "GroupBox3", .caption = "от", .def = "0",
       .line = 260},
      {.name = "KTrrabMaxStr", .kind = K::NumberField, .parent = "GroupBox3", .caption = "до", .def = "0",
       .line = 261},
      {.name = "KTrrabEdLabel", .kind = K::Label, .parent = "GroupBox3", .caption = "кг/м3", .unitOf = "KTrrabMaxStr"},
      {.name = "GroupBox12", .kind = K::Group, .parent = "KTpanel", .caption = "Плотность при стандартных условиях",
       .hidden = true},
      {.name = "KTrstMinStr", .kind = K::NumberField, .parent = "GroupBox12", .caption = "от", .def = "0",
       .line = 262},
      {.name = "KTrstMaxStr", .kind = K::NumberField, .parent = "GroupBox12", .caption = "до", .def = "0",
       .line = 263},
      {.name = "KTrstEdLabel", .kind = K::Label, .parent = "GroupBox12", .caption = "кг/м3", .unitOf = "KTrstMaxStr"},
      {.name = "GroupBox1", .kind = K::Group, .parent = "TabSheet11",
       .caption = "Относительная погрешность вычисления объема газа", .captions = {"Таблица расчета погрешностей результатов измерений", "Таблица расчета неопределенностей результатов измерений"}},
  };
  // Returns the static itself rather than a copy. Repeated calls never rebuild the table or call
  // items(kLPress) again.
  return t;
}

}  // namespace tarikon::form
