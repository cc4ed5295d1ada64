// Catalogue of the main window: "Средства измерений" / "Расходомер (счетчик)".
#include "form/pages/instrument.h"

namespace tarikon::form {

using K = Kind;
using instrument::Converter;

// Returns a function-local static built once by an immediately invoked lambda. A braced list alone
// cannot also append the converter blocks. So the lambda fills a local vector, calls
// instrument::add twice, and its result initializes the static. Later calls return that same
// object.
const std::vector<ControlDef>& pageFlowmeterCatalogue() {
  // The lambda's local t shadows the static being initialized and is returned by value, so the
  // static takes over its contents. Entries come out in a fixed order: first the literal PaneldP
  // controls, then the 2nd converter, then the 3rd. Each converter block starts with its check box
  // and group, so the group's children follow their parent.
  static const std::vector<ControlDef> t = [] {
    std::vector<ControlDef> t = {
        {.name = "PaneldP", .kind = K::Panel, .parent = "TabSheet7"},
        {.name = "TipSU", .kind = K::List, .parent = "PaneldP", .caption = "Расходомер (счетчик)",
         .items = {"турбинный", "вихревой", "ротационный", "ультразвуковой"}, .def = "0", .line = 40},
        {.name = "dP1tip", .kind = K::TextField, .parent = "PaneldP", .caption = "Тип", .def = "", .line = 436},
        {.name = "dP1reg", .kind = K::TextField, .parent = "PaneldP", .caption = "№", .def = "", .line = 437},
        {.name = "Qvyh1", .kind = K::List, .parent = "PaneldP", .caption = "Выход",
         .items = {"Цифровой", "Импульсный", "4 - 20 мА"}, .def = "0", .line = 510, .keep = true},
        {.name = "QpredMinStr", .kind = K::NumberField, .parent = "PaneldP",
         .caption = "Диапазон измерений расходомера (Qн - Qв)", .def = "0", .line = 227},
        {.name = "QpredMaxStr", .kind = K::NumberField, .parent = "PaneldP", .def = "0", .line = 46},
        // The window is built with no unit selected; the file and clearing select the only one.
        {.name = "QpredMaxEd", .kind = K::UnitList, .parent = "PaneldP", .items = {"м³/ч"}, .def = "0", .line = 47,
         .build = "-1", .unitOf = "QpredMaxStr"},
        {.name = "QTip", .kind = K::List, .parent = "PaneldP", .items = {"при рабочих условиях"}, .def = "0",
         .line = 536, .disabled = true},

        // The error in the main range and in up to two additional ranges below it. The ranges
        // are contiguous: the lowest starts at "Qн", each upper limit is the lower limit above.
        {.name = "dP1tipPogr", .kind = K::List, .parent = "PaneldP", .caption = "Погрешность, %, в основном диапазоне",
         .items = items(kLErr2), .def = "0", .line = 51},
        {.name = "dP1sisstr", .kind = K::ErrorField, .parent = "PaneldP", .def = "0", .line = 54},
        // Also accepts "Qн", the lower limit of the flow range.
        {.name = "Diap1minStr", .kind = K::NumberField, .parent = "PaneldP", .caption = "от", .def = "Qн",
         .line = 416},
        {.name = "Diap1maxStr", .kind = K::NumberField, .parent = "PaneldP", .caption = "до", .def = "100",
         .line = 417, .disabled = true},
        {.name = "Diap1Ed", .kind = K::UnitList, .parent = "PaneldP", .items = items(kLRange), .def = "0", .line = 419,
         .keep = true, .unitOf = "Diap1maxStr"},

        // The two additional ranges, told apart by their number.
        {.name = "dP1dopcheck", .kind = K::CheckBox, .parent = "PaneldP", .caption = "в 1-м дополнительном диапазоне",
         .def = "0", .line = 422, .labelFor = "dP1dopdiapTipPogr"},
        {.name = "dP1dopdiapTipPogr", .kind = K::List, .parent = "PaneldP", .items = items(kLErr2), .def = "0",
         .line = 420},
        {.name = "dP1dopsisStr", .kind = K::ErrorField, .parent = "PaneldP", .def = "0", .line = 421},
        {.name = "Label168", .kind = K::Label, .parent = "PaneldP", .caption = "от", .labelFor = "Diap2minStr"},
        {.name = "Diap2minStr", .kind = K::NumberField, .parent = "PaneldP", .def = "1", .line = 418, .keep = true},
        {.name = "Label169", .kind = K::Label, .parent = "PaneldP", .caption = "до", .labelFor = "Diap2maxStr"},
        {.name = "Diap2maxStr", .kind = K::NumberField, .parent = "PaneldP", .def = "10", .line = 330,
         .disabled = true},
        {.name = "Diap2Ed", .kind = K::UnitList, .parent = "PaneldP", .items = items(kLRange), .def = "0",
         .line = 331, .unitOf = "Diap2maxStr", .disabled = true},

        {.name = "dP1dop3check", .kind = K::CheckBox, .parent = "PaneldP", .caption = "во 2-м дополнительном диапазоне",
         .def = "0", .line = 513, .labelFor = "dP1dop3diapTipPogr"},
        {.name = "dP1dop3diapTipPogr", .kind = K::List, .parent = "PaneldP", .items = items(kLErr2), .def = "0",
         .line = 516},
        {.name = "dP1dop3sisStr", .kind = K::ErrorField, .parent = "PaneldP", .def = "0", .line = 517},
        {.name = "Label171", .kind = K::Label, .parent = "PaneldP", .caption = "от", .labelFor = "Diap3minStr"},
        {.name = "Diap3minStr", .kind = K::NumberField, .parent = "PaneldP", .def = "1", .line = 514, .keep = true},
        {.name = "Label172", .kind = K::Label, .parent = "PaneldP", .caption = "до", .labelFor = "Diap3maxStr"},
        {.name = "Diap3maxStr", .kind = K::NumberField, .parent = "PaneldP", .def = "10", .line = 515,
         .disabled = true},
        {.name = "Diap3ed", .kind = K::UnitList, .parent = "PaneldP", .items = items(kLRange), .def = "0",
         .line = 332, .unitOf = "Diap3maxStr", .disabled = true},

        {.name = "dp1tipdopPogr", .kind = K::List, .parent = "PaneldP", .caption = "Дополнительная погрешность, %",
         .items = items(kLErr2), .def = "1", .line = 289},
        {.name = "dp1dopStr", .kind = K::ErrorField, .parent = "PaneldP", .def = "0", .line = 292},
        {.name = "TipAdddP1", .kind = K::List, .parent = "PaneldP", .items = items(kLAdd), .def = "1", .line = 295},
    };

    // The second and third converters of the flow channel. Their unit fields are built with
    // "имп./10000" and "0" (2nd) and "0" and "0" (3rd).
    instrument::add(t, Converter{
        .parent = "TabSheet7", .check = "dP2check", .checkCaption = "2-й преобразователь", .checkLine = 49,
        .group = "GroupBox20",
        .identity = {.tip = "dP2tip", .tipLine = 438, .reg = "dP2reg", .regLine = 439, .output = "Qvyh2",
                     .outputs = items(kLVyh), .outputLine = 529},
        .errors = {.main = {.caption = "Основная погрешность", .kinds = items(kLErr2), .kind = "dP2tipPogr",
                            .kindDef = "1", .kindLine = 52, .value = "dP2sisstr", .valueLine = 55,
                            .unit = "dP2sisEd", .unitText = "имп./10000"},
                   .dop = {.caption = "Дополнительная погрешность", .kinds = items(kLErr2),
                           .kind = "dP2tipdopPogr", .kindDef = "1", .kindLine = 290, .value = "dp2dopStr",
                           .valueLine = 293, .unit = "dP2dopEd", .unitText = "0"},
                   .add = "TipAdddP2", .addLine = 296}});
    // The 3rd converter differs from the 2nd only in names, lines and its main unit text.
    // instrument::add(Converter) copies identity and errors and sets their parent to GroupBox25,
    // so no parent needs to be given for them here. It appends 12 entries: check box and group
    // under TabSheet7, then type, number and output (3, with no output label). Next come the main
    // and additional rows of 3 each: a kind list captioned by its caption since no label is set,
    // an error field, and a fixed unit since unit is set. Last is TipAdddP3 with kLAdd items and
    // default 1. unitLine stays 0, so these fixed units are not stored.
    instrument::add(t, Converter{
        .parent = "TabSheet7", .check = "dP3check", .checkCaption = "3-й преобразователь", .checkLine = 50,
        .group = "GroupBox25",
        .identity = {.tip = "dP3tip", .tipLine = 440, .reg = "dP3reg", .regLine = 441, .output = "Qvyh3",
                     .outputs = items(kLVyh), .outputLine = 530},
        .errors = {.main = {.caption = "Основная погрешность", .kinds = items(kLErr2), .kind = "dP3tipPogr",
                            .kindDef = "1", .kindLine = 53, .value = "dP3sisstr", .valueLine = 56,
                            .unit = "dP3sisEd", .unitText = "0"},
                   .dop = {.caption = "Дополнительная погрешность", .kinds = items(kLErr2),
                           .kind = "dP3tipdopPogr", .kindDef = "1", .kindLine = 291, .value = "dp3dopStr",
                           .valueLine = 294, .unit = "dP3dopEd", .unitText = "0"},
                   .add = "TipAdddP3", .addLine = 297}});
    // With both converters appended, the table holds the literal entries plus 24 converter entries
    // (12 each). This return hands the vector over to the static.
    return t;
  }();
  // Returns the static itself. The lambda runs only on the first call, so the converter blocks are
  // never appended twice.
  return t;
}

}  // namespace tarikon::form
