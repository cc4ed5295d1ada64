// Catalogue of the main window: "Средства измерений" / "Плотность газа при стандартных условиях".
#include "form/pages/instrument.h"

namespace tarikon::form {

const std::vector<ControlDef>& pageStandardDensityCatalogue() {
  static const std::vector<ControlDef> t = [] {
    std::vector<ControlDef> t;
    instrument::add(t, instrument::DensityPage{
        .page = "TabSheet5", .mode = "TipIzmRst", .correction = "Tip_KorRst", .modeLine = 592,
        .correctionLine = 593,
        .box = "RstBox", .boxCaption = "СИ плотности газа при стандартных условиях",
        // Clearing leaves type, number and output of the density meter alone.
        .identity = {.tip = "RstTip", .tipLine = 594, .reg = "RstReg", .regLine = 595, .keep = true,
                     .output = "Rstvyh1", .outputs = items(kLVyh), .outputLine = 602, .keepOutput = true},
        .rangeCaption = "Диапазон измерений (rсн - rсв)", .rangeMin = "RstMinStr", .rangeMax = "RstMaxStr",
        .rangeUnit = "RstEd",
        .rangeMinLine = 596,  // also stored on line 249
        .rangeMaxLine = 597,  // also stored on line 250
        .errors = {.main = {.caption = "Основная погрешность", .kinds = items(kLErr3), .kind = "Rst1TipPogr",
                            .kindDef = "0", .kindLine = 598, .value = "Rst1PogrStr", .valueLine = 599,
                            .unit = "Rst1PogrEd", .unitText = "кг/м³"},
                   .dop = {.caption = "Дополнительная погрешность", .kinds = items(kLErr3),
                           .kind = "Rst1TipdopPogr", .kindDef = "0", .kindLine = 600, .value = "Rst1DopPogrStr",
                           .valueLine = 601, .unit = "Rst1DopPogrEd", .unitText = "кг/м³"},
                   .add = "TipAddRst1", .addLine = 329},
        // The range label is the one of the working-density page, as the window has it.
        .constant = {.group = "RstBoxUsl", .errorLabel = "Label202", .error = "Rst_OprStr",
                     .errorUnit = "Rst_OprEd", .errorKind = "Rst_TipOpr", .errorLine = 606, .errorKindLine = 607,
                     .errorUnitText = "кг/м³",
                     .rangeCaption = "Диапазон изменения плотности газа при рабочих условиях",
                     .rangeMin = "Rst_MinStr", .rangeMax = "Rst_MaxStr", .rangeUnit = "Rst_Ed",
                     .unitText = "кг/м³", .rangeMinLine = 603, .rangeMaxLine = 604,
                     .deviationLabel = "Label198", .deviation = "Rst_OtklStr", .deviationUnit = "Rst_OtklEd",
                     .deviationLine = 605}});
    return t;
  }();
  return t;
}

}  // namespace tarikon::form
