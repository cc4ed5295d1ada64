// Catalogue of the main window: "Средства измерений" / "Вычислительное устройство".
#include "form/pages/instrument.h"

namespace tarikon::form {

using K = Kind;
using instrument::ErrorPair;

namespace {

// The pressure units of the measuring complex's pressure range: the list of the gauge
// pressure with the two force units spelled without superscripts.
constexpr ItemList<8> kPressPlain = {"Па", "кПа", "МПа", "бар", "кгс/см2", "кгс/м2", "мм рт.ст.", "мм вод.ст."};

// One row of the group "Погрешность преобразования электрических сигналов каналов измерения:":
// the channel's label, then its main and additional conversion error and their combination.
struct Channel {
  // The braces give every member a default, so callers can leave any of them out with designated
  // initializers. label is the Label control's name, and labelText is its caption.
  std::string label{}, labelText{};
  // Extra captions for the label, one per variant. Only the pressure channel sets any, two of
  // them; the others leave the list empty.
  std::vector<std::string> labelCaptions{};
  // errors.parent is also where the label goes, so the label and its error controls share one
  // container.
  ErrorPair errors{};
};

// The columns of the group are "Основная" and "Дополнительная".
void add(std::vector<ControlDef>& t, Channel c) {
  // The label is pushed first, so in the vector it comes just before the error controls it
  // describes.
  t.push_back({.name = c.label, .kind = K::Label, .parent = c.errors.parent, .caption = c.labelText,
               .captions = c.labelCaptions});
  // Whatever caption the caller set is overwritten. Channel is taken by value, so only this copy
  // changes.
  c.errors.main.caption = "Основная";
  // Both column captions are the same for every channel, which is why no call below sets them.
  c.errors.dop.caption = "Дополнительная";
  // Appends the main and additional error controls and their combination list, all named in
  // errors.
  instrument::add(t, c.errors);
}

}  // namespace

// Built once on first call and returned by reference, like the other page catalogues.
const std::vector<ControlDef>& pageDeviceCatalogue() {
  // An immediately run lambda, so that the local add and instrument::add can append to the vector
  // before it becomes the static.
  static const std::vector<ControlDef> t = [] {
    // VidIBK's four items fix the order of every four-caption list on this page. Label54's
    // captions follow that order, while its caption is a separate wording. pIK1, pIK2 and pIK8
    // start checked ("1"); the other pIK boxes start unchecked.
    std::vector<ControlDef> t = {
        {.name = "VidIBK", .kind = K::List, .parent = "TabSheet10", .caption = "Вид",
         .items = {"Измерительный комплекс", "Контроллер", "Вычислитель", "Корректор"}, .def = "0", .line = 433},
        {.name = "CompTip", .kind = K::TextField, .parent = "TabSheet10", .caption = "Тип", .def = "", .line = 434},
        {.name = "CompReg", .kind = K::TextField, .parent = "TabSheet10", .caption = "№", .def = "", .line = 435},
        {.name = "PanelComp", .kind = K::Panel, .parent = "TabSheet10"},
        {.name = "Panel7", .kind = K::Panel, .parent = "PanelComp"},
        {.name = "Label54", .kind = K::Label, .parent = "Panel7",
         .caption = "Относительная погрешность вычислительного устройства, % ",
         .captions = {"Относительная погрешность измерительного комплекса, %", "Относительная погрешность контроллера, %",
                      "Относительная погрешность вычислителя, %", "Относительная погрешность корректора, %"}},
        {.name = "CompPogrStr", .kind = K::ErrorField, .parent = "Panel7", .caption = "Основная", .def = "0",
         .line = 88},
        {.name = "CompPogrDopStr", .kind = K::ErrorField, .parent = "Panel7", .caption = "Дополнительная",
         .def = "0", .line = 431},
        {.name = "TipAddCompPogr", .kind = K::List, .parent = "Panel7", .items = items(kLAdd), .def = "1",
         .line = 432},
        {.name = "Label3", .kind = K::Label, .parent = "PanelComp",
         .caption = "Относительная погрешность определения времени измерений (системных часов), % ",
         .labelFor = "CompVrStr"},
        {.name = "CompVrStr", .kind = K::NumberField, .parent = "PanelComp", .def = "0", .line = 179},
        {.name = "LabelIK", .kind = K::Label, .parent = "PanelComp", .caption = "нормирована с учетом:"},
        {.name = "pIK1", .kind = K::CheckBox, .parent = "PanelComp",
         .caption = "погрешности вычисления расхода (объема) газа", .def = "1", .line = 522},
        {.name = "pIK2", .kind = K::CheckBox, .parent = "PanelComp",
         .caption = "погрешности вычисления коэффициента (фактора) сжимаемости газа", .def = "1", .line = 523},
        {.name = "pIK3", .kind = K::CheckBox, .parent = "PanelComp",
         .caption = "погрешности метода вычисления коэффициента (фактора) сжимаемости газа", .def = "0",
         .line = 524},
        {.name = "pIK4", .kind = K::CheckBox, .parent = "PanelComp",
         .caption = "погрешности преобразования электрических сигналов в цифровой код", .def = "0", .line = 525},
        // Captions: 0 temperature and pressure (pTZ and density methods), 1 temperature only (T method).
        {.name = "pIK5", .kind = K::CheckBox, .parent = "PanelComp",
         .caption = "погрешности первичных (вторичных) преобразователей температуры и давления газа",
         .captions = {"погрешности первичных (вторичных) преобразователей температуры и давления газа",
                      "погрешности первичных (вторичных) преобразователей температуры газа"},
         .def = "0", .line = 526},
        {.name = "pIK6", .kind = K::CheckBox, .parent = "PanelComp",
         .caption = "погрешности расходомера (счетчика), вторичных преобразователей в цепи расходомера (счетчика)",
         .def = "0", .line = 527},
        {.name = "pIK7", .kind = K::CheckBox, .parent = "PanelComp",
         .caption = "погрешности определения времени измерений", .def = "0", .line = 528},
        {.name = "PanelCheckTP", .kind = K::Panel, .parent = "PanelComp"},
        // One caption beside the box, read whole.
        {.name = "pIK8", .kind = K::CheckBox, .parent = "PanelCheckTP",
         .caption = "без учета влияния температуры и давления газа на коэффициент (фактор) сжимаемости газа",
         .def = "1", .line = 240},
        {.name = "PanelIK", .kind = K::Group, .parent = "PanelComp",
         .caption = "Погрешность преобразования электрических сигналов каналов измерения:"},
    };

    // Conversion channels, in the order dP, T, P, Pbar, rrab, rst. Main and additional kinds
    // default to "приведенная", the temperature channel's to "абсолютная"; the combinations to
    // "арифметически сложить". The unit fields are built with "%". The additional kinds carry
    // the items of their main kind, which the window gives them when it is first shown.
    add(t, Channel{.label = "Label115", .labelText = "Расхода при рабочих условиях",
                    .errors = {.parent = "PanelIK",
                               .main = {.kinds = items(kLErr2), .kind = "TipPogrKanaldP", .kindDef = "1",
                                        .kindLine = 181, .value = "PogrKanaldPStr", .valueLine = 185,
                                        .unit = "PogrKanaldPEd", .unitText = "%", .unitLine = 189},  // not read back
                               .dop = {.kinds = items(kLErr2), .kind = "TipPogrKanaldPdop", .kindDef = "1",
                                       .kindLine = 265, .value = "PogrKanaldPdopStr", .valueLine = 271,
                                       .unit = "PogrKanaldPdopEd", .unitText = "%", .unitLine = 277},  // not read back
                               .add = "TipAddKanaldP", .addLine = 283}});
    // PanelIKTP sits inside PanelIK and holds the temperature, gauge pressure and atmospheric
    // pressure channels that follow.
    t.push_back({.name = "PanelIKTP", .kind = K::Panel, .parent = "PanelIK"});
    // The temperature channel alone takes default "2" for both kinds. Like the pressure channels
    // it lists kLErr3, while the flow channel above lists kLErr2.
    add(t, Channel{.label = "LabelKanalT", .labelText = "Температуры ",
                    .errors = {.parent = "PanelIKTP",
                               .main = {.kinds = items(kLErr3), .kind = "TipPogrKanalT", .kindDef = "2",
                                        .kindLine = 182, .value = "PogrKanalTStr", .valueLine = 186,
                                        .unit = "PogrKanalTEd", .unitText = "%", .unitLine = 190},  // not read back
                               .dop = {.kinds = items(kLErr3), .kind = "TipPogrKanalTdop", .kindDef = "2",
                                       .kindLine = 266, .value = "PogrKanalTdopStr", .valueLine = 272,
                                       .unit = "PogrKanalTdopEd", .unitText = "%", .unitLine = 278},  // not read back
                               .add = "TipAddKanalT", .addLine = 284}});
    // Captions: 0 gauge pressure, 1 absolute pressure.
    add(t, Channel{.label = "Label118", .labelText = "Избыточного давления",
                    .labelCaptions = {"Избыточного давления", "Абсолютного давления"},
                    .errors = {.parent = "PanelIKTP",
                               .main = {.kinds = items(kLErr3), .kind = "TipPogrKanalP", .kindDef = "1",
                                        .kindLine = 183, .value = "PogrKanalPStr", .valueLine = 187,
                                        .unit = "PogrKanalPEd", .unitText = "%", .unitLine = 191},  // not read back
                               .dop = {.kinds = items(kLErr3), .kind = "TipPogrKanalPdop", .kindDef = "1",
                                       .kindLine = 267, .value = "PogrKanalPdopStr", .valueLine = 273,
                                       .unit = "PogrKanalPdopEd", .unitText = "%", .unitLine = 279},  // not read back
                               .add = "TipAddKanalP", .addLine = 285}});
    // The atmospheric pressure channel is the last of the three in PanelIKTP. Its main and
    // additional kinds both default to "1".
    add(t, Channel{.label = "Label117", .labelText = "Атмосферного давления",
                    .errors = {.parent = "PanelIKTP",
                               .main = {.kinds = items(kLErr3), .kind = "TipPogrKanalPbar", .kindDef = "1",
                                        .kindLine = 184, .value = "PogrKanalPbarStr", .valueLine = 188,
                                        .unit = "PogrKanalPbarEd", .unitText = "%", .unitLine = 192},  // not read back
                               .dop = {.kinds = items(kLErr3), .kind = "TipPogrKanalPbardop", .kindDef = "1",
                                       .kindLine = 268, .value = "PogrKanalPbardopStr", .valueLine = 274,
                                       .unit = "PogrKanalPbardopEd", .unitText = "%",
                                       .unitLine = 280},  // not read back
                               .add = "TipAddKanalPbar", .addLine = 286}});
    // The density channel at working conditions gets a panel of its own directly in PanelIK,
    // pushed before its label and errors.
    t.push_back({.name = "rrabIKpanel", .kind = K::Panel, .parent = "PanelIK"});
    // Its main unit gives no unitLine, unlike its additional unit, so only the additional one
    // carries a line number.
    add(t, Channel{.label = "LabelKanalrrab", .labelText = "Плотности при рабочих условиях",
                    .errors = {.parent = "rrabIKpanel",
                               .main = {.kinds = items(kLErr3), .kind = "TipPogrKanalrrab", .kindDef = "1",
                                        .kindLine = 234, .value = "PogrKanalrrabStr", .valueLine = 235,
                                        .unit = "PogrKanalrrabEd", .unitText = "%"},
                               .dop = {.kinds = items(kLErr3), .kind = "TipPogrKanalrrabdop", .kindDef = "1",
                                       .kindLine = 269, .value = "PogrKanalrrabdopStr", .valueLine = 275,
                                       .unit = "PogrKanalrrabdopEd", .unitText = "%",
                                       .unitLine = 281},  // not read back
                               .add = "TipAddKanalrrab", .addLine = 287}});
    // The density channel at standard conditions likewise gets its own panel in PanelIK before its
    // controls.
    t.push_back({.name = "rstIkpanel", .kind = K::Panel, .parent = "PanelIK"});
    // As with the working density channel, only the additional unit gives a unitLine. Its main
    // kind and combination use the same lists as the other channels.
    add(t, Channel{.label = "LabelKanalrst", .labelText = "Плотности при стандартных условиях",
                    .errors = {.parent = "rstIkpanel",
                               .main = {.kinds = items(kLErr3), .kind = "TipPogrKanalrst", .kindDef = "1",
                                        .kindLine = 236, .value = "PogrKanalrstStr", .valueLine = 237,
                                        .unit = "PogrKanalrstEd", .unitText = "%"},
                               .dop = {.kinds = items(kLErr3), .kind = "TipPogrKanalrstdop", .kindDef = "1",
                                       .kindLine = 270, .value = "PogrKanalrstdopStr", .valueLine = 276,
                                       .unit = "PogrKanalrstdopEd", .unitText = "%",
                                       .unitLine = 282},  // not read back
                               .add = "TipAddKanalrst", .addLine = 288}});

    // The measuring complex: its error in the main and the additional flow range, its
    // additional error and the ranges it is stated for.
    const std::vector<ControlDef> complex = {
        {.name = "Label129", .kind = K::Label, .parent = "TabSheet10",
         .caption = "Относительная погрешность измерительного комплекса",
         .captions = {"Относительная погрешность измерительного комплекса", "Относительная погрешность контроллера",
                      "Относительная погрешность вычислителя", "Относительная погрешность корректора"}},
        {.name = "PanelIBK", .kind = K::Group, .parent = "TabSheet10",
         .caption = "Характеристики измерительного комплекса"},
        // Captions: 0 with an additional range possible, 1 a complex covering its transducers.
        {.name = "Label150", .kind = K::Label, .parent = "PanelIBK", .caption = "Погрешность в основном диапазоне ",
         .captions = {"Погрешность в основном диапазоне", "Погрешность в диапазоне"},
         .labelFor = "CompDiap1tipPogr"},
        {.name = "CompDiap1tipPogr", .kind = K::List, .parent = "PanelIBK", .items = {"относительная"}, .def = "0",
         .line = 462},
        {.name = "CompDiap1sisStr", .kind = K::ErrorField, .parent = "PanelIBK", .def = "0", .line = 464},
        // Also accepts "Qн", the lower limit of the flow range.
        {.name = "CompDiap1minStr", .kind = K::NumberField, .parent = "PanelIBK", .caption = "от", .def = "10",
         .line = 456},
        {.name = "CompDiap1maxStr", .kind = K::NumberField, .parent = "PanelIBK", .caption = "до", .def = "100",
         .line = 457, .disabled = true},
        {.name = "CompDiap1Ed", .kind = K::UnitList, .parent = "PanelIBK", .items = items(kLRange), .def = "0",
         .line = 460, .unitOf = "CompDiap1maxStr"},
        {.name = "CompDopCheck", .kind = K::CheckBox, .parent = "PanelIBK", .caption = "в дополнительном диапазоне",
         .def = "0", .line = 468, .labelFor = "CompDiap2tipPogr"},
        {.name = "CompDiap2tipPogr", .kind = K::List, .parent = "PanelIBK", .items = {"относительная"}, .def = "0",
         .line = 463},
        {.name = "CompDiap2sisStr", .kind = K::ErrorField, .parent = "PanelIBK", .def = "0", .line = 465},
        {.name = "Label104", .kind = K::Label, .parent = "PanelIBK", .caption = "от", .labelFor = "CompDiap2minStr"},
        {.name = "CompDiap2minStr", .kind = K::NumberField, .parent = "PanelIBK", .def = "1", .line = 458},
        {.name = "Label105", .kind = K::Label, .parent = "PanelIBK", .caption = "до", .labelFor = "CompDiap2maxStr"},
        {.name = "CompDiap2maxStr", .kind = K::NumberField, .parent = "PanelIBK", .def = "10", .line = 459,
         .disabled = true},
        {.name = "CompDiap2Ed", .kind = K::UnitList, .parent = "PanelIBK", .items = items(kLRange), .def = "0",
         .line = 461, .keep = true, .unitOf = "CompDiap2maxStr", .disabled = true},
        {.name = "CompDopTipPogr2", .kind = K::List, .parent = "PanelIBK", .caption = "Дополнительная погрешность, %",
         .items = {"относительная"}, .def = "0", .line = 466},
        {.name = "CompDopPogr2Str", .kind = K::ErrorField, .parent = "PanelIBK", .def = "0", .line = 467},
        {.name = "QMinStr1", .kind = K::NumberField, .parent = "PanelIBK",
         .caption = "Диапазон измеряемого расхода (Qн - Qв)", .def = "0", .line = 537},
        {.name = "QMaxStr1", .kind = K::NumberField, .parent = "PanelIBK", .def = "0", .line = 538},
        {.name = "QMaxEd1", .kind = K::UnitList, .parent = "PanelIBK", .items = {"м³/ч"}, .def = "0", .line = 539,
         .unitOf = "QMaxStr1"},
        {.name = "Qtip1", .kind = K::List, .parent = "PanelIBK",
         .items = {"при рабочих условиях", "при стандартных условиях"}, .def = "0", .line = 540},
        {.name = "TminStr1", .kind = K::NumberField, .parent = "PanelIBK",
         .caption = "Диапазон измерений температуры газа  (tн - tв)", .def = "0", .line = 541},
        {.name = "TmaxStr1", .kind = K::NumberField, .parent = "PanelIBK", .def = "0", .line = 542},
        {.name = "TmaxEd1", .kind = K::FixedUnit, .parent = "PanelIBK", .def = "°С",
         .line = 543,  // written, not read back
         .unitOf = "TmaxStr1", .disabled = true},
        {.name = "PanelPcomp", .kind = K::Panel, .parent = "PanelIBK"},
        // Captions: 0 gauge pressure, 1 absolute pressure.
        {.name = "Label161", .kind = K::Label, .parent = "PanelPcomp",
         .caption = "Диапазон измерений абсолютного давления газа (Pн - Pв)",
         .captions = {"Диапазон измерений избыточного давления газа (Pн - Pв)",
                      "Диапазон измерений абсолютного давления газа (Pн - Pв)"},
         .labelFor = "PminStr1"},
        {.name = "PminStr1", .kind = K::NumberField, .parent = "PanelPcomp", .def = "0", .line = 544},
        {.name = "PmaxStr1", .kind = K::NumberField, .parent = "PanelPcomp", .def = "0", .line = 545},
        {.name = "PmaxEd1", .kind = K::UnitList, .parent = "PanelPcomp", .items = items(kPressPlain), .def = "0",
         .line = 546, .unitOf = "PmaxStr1", .disabled = true},
    };
    // The complex's entries go after every conversion channel, so all of PanelIBK follows all of
    // PanelIK in the vector. Both upper limits of the error ranges are disabled, and CompDiap2Ed
    // also carries keep. PmaxEd1 lists kPressPlain, and Label161's caption is the same as its
    // second variant, the absolute pressure form.
    t.insert(t.end(), complex.begin(), complex.end());
    // The vector returned by the lambda is what initialises the static.
    return t;
  }();
  // Later calls skip the lambda and return the vector built on the first call.
  return t;
}

}  // namespace tarikon::form
