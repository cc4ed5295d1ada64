// Catalogue of the main window: "Средства измерений" / "Атмосферное давление".
#include "form/pages/instrument.h"

namespace tarikon::form {

using K = Kind;

// Built once on first call and shared by reference, like the other page catalogues.
const std::vector<ControlDef>& pageAtmosphericCatalogue() {
  // The lambda runs once to fill the static, because instrument::add has to append to a vector
  // that already exists.
  static const std::vector<ControlDef> t = [] {
    // PbarMaxStr has no caption of its own, because the range caption on PbarMinStr covers both
    // ends. PbarPredEd is a fixed, disabled unit tied to PbarMaxStr through unitOf.
    std::vector<ControlDef> t = {
        {.name = "TipIzmBar", .kind = K::List, .parent = "TabSheet14", .items = items(kLIzmM), .def = "1",
         .line = 180},
        {.name = "Tip_KorBar", .kind = K::List, .parent = "TabSheet14", .items = items(kLKor), .def = "5",
         .line = 556},

        // The measured atmospheric pressure. Range and absolute errors are in the unit of the
        // atmospheric pressure.
        {.name = "PbarBox", .kind = K::Group, .parent = "TabSheet14", .caption = "СИ атмосферного давления"},
        {.name = "PbarTip", .kind = K::TextField, .parent = "PbarBox", .caption = "Тип", .def = "", .line = 454},
        {.name = "PbarReg", .kind = K::TextField, .parent = "PbarBox", .caption = "№", .def = "", .line = 455},
        {.name = "Pbarvyh1", .kind = K::List, .parent = "PbarBox", .caption = "Выход", .items = items(kLVyh),
         .def = "0", .line = 535},
        {.name = "PbarMinStr", .kind = K::NumberField, .parent = "PbarBox",
         .caption = "Диапазон измерений (Pбн - Pбв)", .def = "0", .line = 68},
        {.name = "PbarMaxStr", .kind = K::NumberField, .parent = "PbarBox", .def = "0", .line = 69},
        {.name = "PbarPredEd", .kind = K::FixedUnit, .parent = "PbarBox", .def = "мм рт.ст.",
         .line = 70,  // written, not read back
         .unitOf = "PbarMaxStr", .disabled = true},
    };
    // The error pair's controls come after the range entries, under PbarBox. Both main and
    // additional kinds take their items from kLErr3 with the same default, and TipAddPbar combines
    // the two.
    instrument::add(t, instrument::ErrorPair{
        .parent = "PbarBox",
        .main = {.caption = "Основная погрешность", .kinds = items(kLErr3), .kind = "PbarTipPogr", .kindDef = "2",
                 .kindLine = 71, .value = "PbarPogrStr", .valueLine = 72, .unit = "PbarPogrEd",
                 .unitText = "мм рт.ст."},
        .dop = {.caption = "Дополнительная погрешность", .kinds = items(kLErr3), .kind = "PbarTipdopPogr",
                .kindDef = "2", .kindLine = 323, .value = "PbarDopPogrStr", .valueLine = 324,
                .unit = "PbarDopPogrEd", .unitText = "мм рт.ст.", .unitLine = 325},  // not read back
        .add = "TipAddPbar", .addLine = 326});

    // The atmospheric pressure taken as condition-constant; clearing leaves its range alone.
    instrument::add(t, instrument::ConditionConstant{
        .parent = "TabSheet14", .group = "PbarBoxUsl",
        .errorLabel = "Label153", .error = "PbarOprStr", .errorUnit = "PbarOprEd", .errorKind = "PbarTipOpr",
        .errorLine = 561, .errorKindLine = 562,
        .rangeCaption = "Диапазон изменения атмосферного давления", .rangeMin = "PbarMinStr1",
        .rangeMax = "PbarMaxStr1", .rangeUnit = "PbarPredEd1", .unitText = "мм рт.ст.", .rangeMinLine = 557,
        .rangeMaxLine = 558, .rangeUnitLine = 559,  // the unit: written, not read back
        .keepRange = true,
        .deviationLabel = "Label177", .deviation = "PbarOtklStr", .deviationUnit = "PbarOtklEd",
        .deviationLine = 560});
    // The vector now holds the plain entries, then the error pair, then the condition-constant
    // group, in that order. keepRange marks the range that clearing leaves alone.
    return t;
  }();
  // The static is filled from the lambda's returned vector on the first call only.
  return t;
}

}  // namespace tarikon::form
