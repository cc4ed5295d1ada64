// Catalogue of the main window: "Средства измерений" / "Плотность газа при рабочих условиях".
#include "form/pages/instrument.h"

namespace tarikon::form {

// Returns the controls of the working-density page TabSheet3, all generated from one DensityPage
// description passed to instrument::add.
const std::vector<ControlDef>& pageWorkingDensityCatalogue() {
  // Built once by an immediately invoked lambda, because the content comes only from the add call.
  static const std::vector<ControlDef> t = [] {
    // Starts empty: unlike the pressure and temperature pages, there are no literal entries before
    // the generated ones.
    std::vector<ControlDef> t;
    // This page holds the mode and correction lists, the meter box RrabBox with identity, range
    // and errors, and the condition-constant group RrabBoxUsl, with error units in кг/м³. The
    // standard-density page builds the same shape with Rst names and reuses this page's caption
    // for its condition-constant range.
    instrument::add(t, instrument::DensityPage{
        .page = "TabSheet3", .mode = "TipIzmRrab", .correction = "Tip_KorRrab", .modeLine = 576,
        .correctionLine = 577,
        .box = "RrabBox", .boxCaption = "СИ плотности газа при рабочих условиях",
        // Clearing leaves type, number and output of the density meter alone.
        .identity = {.tip = "RrabTip", .tipLine = 578, .reg = "RrabReg", .regLine = 579, .keep = true,
                     .output = "Rrabvyh1", .outputs = items(kLVyh), .outputLine = 586, .keepOutput = true},
        .rangeCaption = "Диапазон измерений (rн - rв)", .rangeMin = "RrabMinStr", .rangeMax = "RrabMaxStr",
        .rangeUnit = "RrabEd",
        .rangeMinLine = 580,  // also stored on line 238
        .rangeMaxLine = 581,  // also stored on line 239
        .errors = {.main = {.caption = "Основная погрешность", .kinds = items(kLErr3), .kind = "RrabTipPogr",
                            .kindDef = "0", .kindLine = 582, .value = "RrabPogrStr", .valueLine = 583,
                            .unit = "RrabPogrEd", .unitText = "кг/м³"},
                   .dop = {.caption = "Дополнительная погрешность", .kinds = items(kLErr3),
                           .kind = "RrabTipdopPogr", .kindDef = "0", .kindLine = 584, .value = "RrabDopPogrStr",
                           .valueLine = 585, .unit = "RrabDopPogrEd", .unitText = "кг/м³"},
                   .add = "TipAddRrab", .addLine = 328},
        .constant = {.group = "RrabBoxUsl", .errorLabel = "Label192", .error = "Rrab_OprStr",
                     .errorUnit = "Rrab_OprEd", .errorKind = "Rrab_TipOpr", .errorLine = 590, .errorKindLine = 591,
                     .errorUnitText = "кг/м³",
                     .rangeCaption = "Диапазон изменения плотности газа при рабочих условиях",
                     .rangeMin = "Rrab_MinStr", .rangeMax = "Rrab_MaxStr", .rangeUnit = "Rrab_Ed",
                     .unitText = "кг/м³", .rangeMinLine = 587, .rangeMaxLine = 588,
                     .deviationLabel = "Label188", .deviation = "Rrab_OtklStr", .deviationUnit = "Rrab_OtklEd",
                     .deviationLine = 589}});
    // Hands the generated vector back to initialise the static.
    return t;
  }();
  // Later calls receive this same table.
  return t;
}

}  // namespace tarikon::form
