// Catalogue of the main window: "Измеряемая среда".
#include "form/pages/pages.h"
#include "gas/mr113.h"

namespace tarikon::form {

using K = Kind;

namespace {

// One of the three sub-groups of "Параметры газа": a measured or condition-constant value, the
// error of that value with its kind, the range it may change in, and the possible deviation
// between corrections with its unit. File lines follow in this order from `line`.
struct GasParameter {
  // group becomes a Group under NepolnBox with title as its caption; the four panels of the
  // parameter live inside it.
  std::string group, title;
  // The prefix is spliced into "Panel" + prefix + "1".."4", so "N" yields PanelN1..PanelN4. Two
  // parameters with the same prefix would produce duplicate panel names.
  std::string panel;  // panel prefix: R, N, C
  // unitText is shown by two fixed units, the one after value and the one after rangeMax, so both
  // always show the same unit.
  std::string valueLabel, value, valueUnit, unitText;
  // errKind is a list, not a fixed unit, yet it is attached to err through unitOf, so it takes the
  // unit position of the error field.
  std::string errLabel, err, errKind;
  // Items of the errKind list; its default "0" picks the first entry, for example "относительная,
  // %".
  std::vector<std::string> errKinds;
  // rangeUnit is a disabled fixed unit attached to rangeMax and shows unitText.
  std::string rangeMin, rangeMax, rangeUnit;
  // deviationUnit is the only selectable unit of the group, a UnitList fed from deviationUnits.
  std::string deviation, deviationUnit;
  // Choices for deviationUnit; default "0" selects the first, "%" for density and "% абс." for the
  // molar fractions.
  std::vector<std::string> deviationUnits;
  // Base file line. Seven stored fields take line through line+6, in the order value, err,
  // errKind, rangeMin, rangeMax, deviation, deviationUnit. For GroupRst, 608 gives 608..614, so
  // GroupN2 starts at 615 and GroupCO2 at 622. Panels, labels and fixed units get no line and are
  // not stored.
  int line = 0;
};

// Appends 17 entries in parent-first order: the group, then for each of the four panels the panel
// followed by its three children. The panel names are derived, not taken from the struct.
void add(std::vector<ControlDef>& t, const GasParameter& g) {
  // Built once per call from the prefix, for example "R" gives PanelR1, PanelR2, PanelR3, PanelR4.
  const std::string p1 = "Panel" + g.panel + "1", p2 = "Panel" + g.panel + "2", p3 = "Panel" + g.panel + "3",
                    p4 = "Panel" + g.panel + "4";
  // The parent NepolnBox must already be in t; the literal list in pageMediumCatalogue appends it
  // before any call here.
  t.push_back({.name = g.group, .kind = K::Group, .parent = "NepolnBox", .caption = g.title});
  t.push_back({.name = p1, .kind = K::Panel, .parent = g.group});
  // Two alternative captions; the default caption is the first of them.
  t.push_back({.name = g.valueLabel, .kind = K::Label, .parent = p1, .caption = "Измеренное значение",
               .captions = {"Измеренное значение", "Условно-постоянное значение"}, .labelFor = g.value});
  // Takes the base line itself.
  t.push_back({.name = g.value, .kind = K::NumberField, .parent = p1, .def = "0", .line = g.line});
  // Disabled fixed unit showing unitText, attached to the value field.
  t.push_back({.name = g.valueUnit, .kind = K::FixedUnit, .parent = p1, .def = g.unitText, .unitOf = g.value,
               .disabled = true});
  t.push_back({.name = p2, .kind = K::Panel, .parent = g.group});
  // Here the default caption is the second of the two alternatives, the reverse of the value
  // label.
  t.push_back({.name = g.errLabel, .kind = K::Label, .parent = p2,
               .caption = "Погрешность условно-постоянного значения",
               .captions = {"Погрешность определения", "Погрешность условно-постоянного значения"},
               .labelFor = g.err});
  // Stored at line+1.
  t.push_back({.name = g.err, .kind = K::ErrorField, .parent = p2, .def = "0", .line = g.line + 1});
  // Stored at line+2; as a list attached through unitOf, it sits where a unit would and holds the
  // error kind.
  t.push_back({.name = g.errKind, .kind = K::List, .parent = p2, .items = g.errKinds, .def = "0",
               .line = g.line + 2, .unitOf = g.err});
  // Third panel: the range the value may change in.
  t.push_back({.name = p3, .kind = K::Panel, .parent = g.group});
  // Lower bound, stored at line+3.
  t.push_back({.name = g.rangeMin, .kind = K::NumberField, .parent = p3, .caption = "от", .def = "0",
               .line = g.line + 3});
  // Upper bound, stored at line+4.
  t.push_back({.name = g.rangeMax, .kind = K::NumberField, .parent = p3, .caption = "до", .def = "0",
               .line = g.line + 4});
  // Attached to rangeMax, not rangeMin, like the other range units of the catalogue.
  t.push_back({.name = g.rangeUnit, .kind = K::FixedUnit, .parent = p3, .def = g.unitText, .unitOf = g.rangeMax,
               .disabled = true});
  // Fourth panel: deviation between corrections.
  t.push_back({.name = p4, .kind = K::Panel, .parent = g.group});
  // Name derived from the panel, for example PanelC4Label. It has no labelFor, unlike the two
  // labels above.
  t.push_back({.name = p4 + "Label", .kind = K::Label, .parent = p4,
               .caption = "Возможное отклонение от условно-постоянного значения в период между корректировками"});
  // Stored at line+5, with "±" as caption.
  t.push_back({.name = g.deviation, .kind = K::NumberField, .parent = p4, .caption = "±", .def = "0",
               .line = g.line + 5});
  // Stored at line+6; the selected unit is kept with the deviation value.
  t.push_back({.name = g.deviationUnit, .kind = K::UnitList, .parent = p4, .items = g.deviationUnits, .def = "0",
               .line = g.line + 6, .unitOf = g.deviation});
}

}  // namespace

// Same pattern as the other pages: a function-local static built once by an immediately invoked
// lambda and returned by reference.
const std::vector<ControlDef>& pageMediumCatalogue() {
  // The lambda is needed because the three gas parameter blocks are appended by add after the
  // literal list.
  static const std::vector<ControlDef> t = [] {
    // The literal list ends with Tip_rst and Tip_Kor under NepolnBox. The three GasParameter
    // groups are appended after them, so in the table they follow those two lists inside
    // NepolnBox.
    std::vector<ControlDef> t = {
        {.name = "sreda", .kind = K::List, .parent = "TabSheet2", .caption = "Измеряемая среда",
         .items = {"Природный газ", "Попутный (нефтяной) газ"}, .def = "0", .line = 2},
        {.name = "Memo_113", .kind = K::Note, .parent = "TabSheet2",
         // Associated gas is computed by GERG-2008 in place of GSSSD MR 113-03; the note says so.
         .caption = std::string(gas::kMr113MediumNote),
         .hidden = true},
        {.name = "GroupBox4", .kind = K::Group, .parent = "TabSheet2", .caption = "Параметры газа в рабочих условиях"},
        {.name = "PanelTP", .kind = K::Panel, .parent = "GroupBox4"},
        {.name = "Tstr", .kind = K::NumberField, .parent = "PanelTP", .caption = "Температура (t)", .def = "0",
         .line = 92},
        {.name = "Ted", .kind = K::FixedUnit, .parent = "PanelTP", .def = "°C", .unitOf = "Tstr", .disabled = true},
        {.name = "Label4", .kind = K::Label, .parent = "PanelTP", .caption = "Избыточное давление (P)", .captions = {"Избыточное давление (P)", "Абсолютное давление (P)"},
         .labelFor = "PizbStr"},
        {.name = "PizbStr", .kind = K::NumberField, .parent = "PanelTP", .def = "0", .line = 94},
        {.name = "PizbEd", .kind = K::UnitList, .parent = "PanelTP", .items = items(kLPress), .def = "2", .line = 91,
         .unitOf = "PizbStr"},
        {.name = "pr_Pbar", .kind = K::CheckBox, .parent = "PanelTP", .caption = "Атмосферное давление (Pб)",
         .def = "1", .line = 178, .labelFor = "PbarStr"},
        {.name = "PbarStr", .kind = K::NumberField, .parent = "PanelTP", .def = "0", .line = 93},
        {.name = "PbarEd", .kind = K::UnitList, .parent = "PanelTP", .items = items(kLPress), .def = "6", .line = 90,
         .unitOf = "PbarStr"},
        {.name = "PanelV", .kind = K::Panel, .parent = "GroupBox4"},
        {.name = "pr_V", .kind = K::CheckBox, .parent = "PanelV", .caption = "Объем при рабочих условиях, м³",
         .def = "0", .line = 469, .labelFor = "Qstr"},
        {.name = "Qstr", .kind = K::NumberField, .parent = "PanelV", .def = "0", .line = 226, .hidden = true},
        {.name = "PanelTau", .kind = K::Panel, .parent = "PanelV", .hidden = true},
        {.name = "TauStr", .kind = K::NumberField, .parent = "PanelTau",
         .caption = "Продолжительность периода измерений, ч", .def = "0", .line = 228},
        {.name = "rrab_panel", .kind = K::Panel, .parent = "PanelV", .hidden = true},
        {.name = "rrab_Str", .kind = K::NumberField, .parent = "rrab_panel",
         .caption = "Плотность при рабочих условиях (r), кг/м³", .def = "0", .line = 231},
        {.name = "rst_panel", .kind = K::Panel, .parent = "PanelV", .hidden = true},
        {.name = "rst_str", .kind = K::NumberField, .parent = "rst_panel",
         .caption = "Плотность при стандартных условиях (rс), кг/м³", .def = "0", .line = 232},
        {.name = "metod", .kind = K::ChoiceGroup, .parent = "TabSheet2", .caption = "Метод расчета коэф. сжимаемости",
         .items = {"ГОСТ 30319.2-2015 (неполн. состав)", "ГОСТ 30319.3-2015 (полн. состав)", "ГОСТ Р 8.662-2009"},
         .def = "0", .line = 3},
        {.name = "PolnBox", .kind = K::Group, .parent = "TabSheet2", .caption = "Состав газа", .hidden = true},
        {.name = "sostav", .kind = K::Grid, .parent = "PolnBox", .def = "0", .line = 4,
         .header = {"Компонент", "Молярная доля, %", "Отн. погрешность, %"},
         .rowNames = {"Метан", "Этан", "Пропан", "И-бутан", "Н-бутан", "И-пентан", "Н-пентан", "Н-гексан", "Азот",
                      "Диоксид углерода", "Водород", "Гелий", "Остаток"}},
        {.name = "sost_iso", .kind = K::Grid, .parent = "PolnBox", .def = "0", .line = 135, .hidden = true,
         .header = {"Компонент", "Молярная доля, %", "Отн. погрешность, %"},
         .rowNames = {"Азот", "Диоксид углерода", "Метан", "Этан", "Пропан", "Н-бутан", "И-бутан", "Н-пентан",
                      "И-пентан", "Н-гексан", "Н-гептан", "Н-октан", "Н-нонан", "Н-декан", "Водород", "Кислород",
                      "Оксид углерода", "Вода", "Сероводород", "Гелий", "Аргон", "Остаток"}},
        {.name = "PanelMR113", .kind = K::Panel, .parent = "PolnBox", .hidden = true},
        {.name = "sost_113", .kind = K::Grid, .parent = "PanelMR113", .def = "0", .line = 194,
         .header = {"Компонент", "Молярная доля", "Отн. погрешность, %"},
         .rowNames = {"Метан, %", "Этан, %", "Пропан, %", "И-бутан, %", "Н-Бутан, %", "И-пентан, %", "Н-Пентан, %",
                      "Гексан, %", "Гептан, %", "Октан, %", "Азот, %", "Диоксид углерода, %", "Сероводород, %",
                      "Кислород, %", "Остаток, %", "Влажность, г/м³ "}},
        {.name = "TipPogrSost", .kind = K::List, .parent = "PolnBox", .caption = "Погрешность, %",
         .items = {"относительная", "абсолютная"}, .def = "0", .line = 48, .keep = true},
        {.name = "TipPogrMetan", .kind = K::CheckBox, .parent = "PolnBox",
         .caption = "Неопределенность молярной доли по ГОСТ 31371.7-2020", .def = "0", .line = 411, .keep = true,
         .hint = "Автоматический расчет погрешности определения компонентного\n"
                 "состава газа по ГОСТ 31371-2008 \"Газ прородный. Определение состава \n"
                 "методом газовой хроматографии с оценкой неопределенности\""},
        {.name = "PanelMetan", .kind = K::Panel, .parent = "PolnBox", .hidden = true},
        {.name = "TipMetan", .kind = K::List, .parent = "PanelMetan", .caption = "Метод по ГОСТ 313171.7-2020",
         .items = {"А", "Б", "В"}, .def = "0", .line = 412, .keep = true},
        {.name = "NepolnBox", .kind = K::Group, .parent = "TabSheet2", .caption = "Параметры газа"},
        {.name = "Tip_rst", .kind = K::List, .parent = "NepolnBox",
         .items = {"Измеряются", "Принимаются условно-постоянными, корректируются",
                   "Принимаются условно-постоянными, не корректируются"},
         .def = "1", .line = 547},
        {.name = "Tip_Kor", .kind = K::List, .parent = "NepolnBox", .items = items(kLKor), .def = "5", .line = 548},
    };
    add(t, {.group = "GroupRst", .title = "Плотность при стандартных условиях (rc)", .panel = "R",
            .valueLabel = "Label208", .value = "RstStr", .valueUnit = "RstSisEd", .unitText = "кг/м³",
            .errLabel = "Label203", .err = "RstSisStr", .errKind = "RstTipPogr",
            .errKinds = {"относительная, %", "абсолютная, кг/м³"},
            .rangeMin = "RstDiapMinStr", .rangeMax = "RstDiapMaxStr", .rangeUnit = "PIzbPredEd2",
            .deviation = "RstOtklStr", .deviationUnit = "RstOtklEd", .deviationUnits = {"%", "кг/м³"}, .line = 608});
    add(t, {.group = "GroupN2", .title = "Молярная доля азота (N2)", .panel = "N",
            .valueLabel = "Label212", .value = "N2Str", .valueUnit = "N2sisEd", .unitText = "%",
            .errLabel = "Label213", .err = "N2SisStr", .errKind = "N2TipPogr",
            .errKinds = {"относительная, %", "абсолютная, %"},
            .rangeMin = "N2DiapMinStr", .rangeMax = "N2DiapMaxStr", .rangeUnit = "PIzbPredEd3",
            .deviation = "N2OtklStr", .deviationUnit = "N2OtklEd", .deviationUnits = {"% абс.", "% отн."}, .line = 615});
    add(t, {.group = "GroupCO2", .title = "Молярная доля диоксида углерода (CO2)", .panel = "C",
            .valueLabel = "Label219", .value = "CO2Str", .valueUnit = "CO2sisEd", .unitText = "%",
            .errLabel = "Label220", .err = "CO2SisStr", .errKind = "CO2TipPogr",
            .errKinds = {"относительная, %", "абсолютная, %"},
            .rangeMin = "CO2DiapMinStr", .rangeMax = "CO2DiapMaxStr", .rangeUnit = "PIzbPredEd4",
            .deviation = "CO2OtklStr", .deviationUnit = "CO2OtklEd", .deviationUnits = {"% абс.", "% отн."},
            .line = 622});
    // The local vector now holds the literal entries plus 51 entries (17 per parameter) and is
    // handed to the static.
    return t;
  }();
  // Returns the static itself; the lambda runs only on the first call.
  return t;
}

}  // namespace tarikon::form
