// Catalogue of the main window: "Средства измерений" / "СИ избыточного давления".
#include "form/pages/instrument.h"

namespace tarikon::form {

using K = Kind;
using instrument::Converter;

// Returns the controls of the gauge-pressure page TabSheet8. From top to bottom these are the mode
// and correction lists, then PanelP with the main transducer in GroupBox2 and two further
// converters, then the condition-constant group PIzbBoxUsl.
const std::vector<ControlDef>& pagePressureCatalogue() {
  // An immediately invoked lambda builds the table because the instrument::add calls append to it
  // after the initializer list. As a static, it runs only on the first call.
  static const std::vector<ControlDef> t = [] {
    // Parents come before their children: PanelP precedes P1check and GroupBox2, and GroupBox2
    // precedes P1tip and the range fields. P1check is hidden with default 1, so the first
    // transducer starts switched on without a visible box. Label183 and GroupBox2 each hold two
    // captions, index 0 for gauge and 1 for absolute pressure, as TabSheet8 does in
    // windowCatalogue.
    std::vector<ControlDef> t = {
        // Captions: 0 gauge pressure, 1 absolute pressure.
        {.name = "Label183", .kind = K::Label, .parent = "TabSheet8", .caption = "Избыточное давление",
         .captions = {"Избыточное давление", "Абсолютное давление"}, .labelFor = "TipIzmIzb"},
        {.name = "TipIzmIzb", .kind = K::List, .parent = "TabSheet8", .items = items(kLIzmM), .def = "0",
         .line = 570},
        {.name = "Tip_KorIzb", .kind = K::List, .parent = "TabSheet8", .items = items(kLKor), .def = "5",
         .line = 563},

        // The measured pressure: the transducer and up to two further converters.
        {.name = "PanelP", .kind = K::Panel, .parent = "TabSheet8"},
        {.name = "P1check", .kind = K::CheckBox, .parent = "PanelP", .caption = "Преобразователь давления",
         .def = "1", .line = 59, .hidden = true},
        // Captions: 0 gauge pressure, 1 absolute pressure.
        {.name = "GroupBox2", .kind = K::Group, .parent = "PanelP", .caption = "Преобразователь давления",
         .captions = {"Преобразователь избыточного давления", "Преобразователь абсолютного давления"}},
        {.name = "P1tip", .kind = K::TextField, .parent = "GroupBox2", .caption = "Тип", .def = "", .line = 448},
        {.name = "P1reg", .kind = K::TextField, .parent = "GroupBox2", .caption = "№", .def = "", .line = 449},
        {.name = "Pvyh1", .kind = K::List, .parent = "GroupBox2", .caption = "Выход", .items = items(kLVyh),
         .def = "0", .line = 512, .keep = true},
        {.name = "PizbprednStr", .kind = K::NumberField, .parent = "GroupBox2",
         .caption = "Диапазон измерений  (Pн - Pв) ", .def = "0", .line = 193},
        {.name = "PizbPredstr", .kind = K::NumberField, .parent = "GroupBox2", .def = "0", .line = 57},
        // Follows the unit of the gauge pressure.
        {.name = "PizbPredEd", .kind = K::UnitList, .parent = "GroupBox2", .items = items(kLPress), .def = "2",
         .line = 58, .unitOf = "PizbPredstr"},
    };
    // Adds the main and additional error of the first transducer into GroupBox2. The transducer's
    // type, number and output come from the literal entries above rather than from a Converter;
    // both errors use % as unit text.
    instrument::add(t, instrument::ErrorPair{
        .parent = "GroupBox2",
        .main = {.caption = "Основная погрешность", .kinds = items(kLErr3), .kind = "P1tipPogr", .kindDef = "1",
                 .kindLine = 62, .value = "P1sisstr", .valueLine = 65, .unit = "P1Ed", .unitText = "%",
                 .unitLine = 308},
        .dop = {.caption = "Дополнительная погрешность", .kinds = items(kLErr3), .kind = "P1tipdopPogr",
                .kindDef = "1", .kindLine = 311, .value = "P1dopStr", .valueLine = 314, .unit = "P1dopEd",
                .unitText = "%", .unitLine = 317},
        .add = "TipAddP1", .addLine = 320});
    // The second converter gets its own group, GroupBox28, inside PanelP, and a visible check box
    // P2check. Its names follow the P1 pattern with the digit 2.
    instrument::add(t, Converter{
        .parent = "PanelP", .check = "P2check", .checkCaption = "2-й преобразователь", .checkLine = 60,
        .group = "GroupBox28",
        .identity = {.tip = "P2tip", .tipLine = 450, .reg = "P2reg", .regLine = 451, .output = "Pvyh2",
                     .outputs = items(kLVyh), .outputLine = 533},
        .errors = {.main = {.caption = "Основная погрешность", .kinds = items(kLErr3), .kind = "P2tipPogr",
                            .kindDef = "1", .kindLine = 63, .value = "P2sisstr", .valueLine = 66, .unit = "P2Ed",
                            .unitText = "%", .unitLine = 309},
                   .dop = {.caption = "Дополнительная погрешность", .kinds = items(kLErr3), .kind = "P2tipdopPogr",
                           .kindDef = "1", .kindLine = 312, .value = "P2dopStr", .valueLine = 315,
                           .unit = "P2dopEd", .unitText = "%", .unitLine = 318},
                   .add = "TipAddP2", .addLine = 321}});
    // Same layout for the third converter in GroupBox29 with P3check. Its kind, value, unit and
    // add lines are each one step past those of the second converter, for example 63 to 64 and 321
    // to 322.
    instrument::add(t, Converter{
        .parent = "PanelP", .check = "P3check", .checkCaption = "3-й преобразователь", .checkLine = 61,
        .group = "GroupBox29",
        .identity = {.tip = "P3tip", .tipLine = 452, .reg = "P3reg", .regLine = 453, .output = "Pvyh3",
                     .outputs = items(kLVyh), .outputLine = 534},
        .errors = {.main = {.caption = "Основная погрешность", .kinds = items(kLErr3), .kind = "P3tipPogr",
                            .kindDef = "1", .kindLine = 64, .value = "P3sisstr", .valueLine = 67, .unit = "P3ed",
                            .unitText = "%", .unitLine = 310},
                   .dop = {.caption = "Дополнительная погрешность", .kinds = items(kLErr3), .kind = "P3tipdopPogr",
                           .kindDef = "1", .kindLine = 313, .value = "P3dopStr", .valueLine = 316,
                           .unit = "P3DopEd", .unitText = "%", .unitLine = 319},
                   .add = "TipAddP3", .addLine = 322}});

    // The gauge pressure taken as condition-constant. Range and deviation are in the unit of
    // the gauge pressure.
    instrument::add(t, instrument::ConditionConstant{
        .parent = "TabSheet8", .group = "PIzbBoxUsl",
        .errorLabel = "Label182", .error = "PIzbOprStr", .errorUnit = "PIzbOprEd", .errorKind = "PIzbTipOpr",
        .errorLine = 568, .errorKindLine = 569,
        .rangeCaption = "Диапазон изменения избыточного давления", .rangeMin = "PIzbMinStr",
        .rangeMax = "PIzbMaxStr", .rangeUnit = "PIzbPredEd1", .unitText = "МПа", .rangeMinLine = 564,
        .rangeMaxLine = 565, .rangeUnitLine = 566,
        .deviationLabel = "Label178", .deviation = "PizbOtklStr", .deviationUnit = "PIzbOtklEd",
        .deviationLine = 567});
    // Inside the lambda, the local t hides the outer static of the same name; returning it is what
    // initialises that static.
    return t;
  }();
  // Every caller receives a reference to the same shared table, not a fresh copy.
  return t;
}

}  // namespace tarikon::form
