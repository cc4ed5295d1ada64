#include "form/catalogue.h"

#include "gas/mr113.h"

namespace tarikon::form {

const char* kindName(Kind k) {
  switch (k) {
    case Kind::NumberField: return "number";
    case Kind::ErrorField: return "error";
    case Kind::TextField: return "text";
    case Kind::List: return "list";
    case Kind::UnitList: return "unit";
    case Kind::FixedUnit: return "fixed-unit";
    case Kind::CheckBox: return "check";
    case Kind::ChoiceGroup: return "choice";
    case Kind::Grid: return "grid";
    case Kind::PageControl: return "pages";
    case Kind::Page: return "page";
    case Kind::Group: return "group";
    case Kind::Panel: return "panel";
    case Kind::Label: return "label";
    case Kind::Note: return "note";
  }
  return "?";
}

bool isInput(Kind k) {
  switch (k) {
    case Kind::NumberField:
    case Kind::ErrorField:
    case Kind::TextField:
    case Kind::List:
    case Kind::UnitList:
    case Kind::CheckBox:
    case Kind::ChoiceGroup:
    case Kind::Grid:
      return true;
    default:
      return false;
  }
}

const std::vector<std::string> kLErr2 = {"относительная", "приведенная"};
const std::vector<std::string> kLErr3 = {"относительная", "приведенная", "абсолютная"};
const std::vector<std::string> kLAdd = {"геометрически сложить", "арифметически сложить"};
const std::vector<std::string> kLPress = {"Па",      "кПа",    "МПа",       "бар",
                                          "кгс/см²", "кгс/м²", "мм рт.ст.", "мм вод.ст."};
const std::vector<std::string> kLKor = {"Три раза в сутки",      "Два раза в сутки",   "Один раз в сутки",
                                        "Один раз в неделю",     "Один раз в декаду",  "Один раз в месяц",
                                        "Один раз в три месяца", "Один раз в полгода", "Один раз в год",
                                        "по методике измерений"};
const std::vector<std::string> kLIzmM = {"Измеряется", "Принимается условно-постоянным, корректируется",
                                         "Принимается условно-постоянным, не корректируется"};
const std::vector<std::string> kLIzmF = {"Измеряется", "Принимается условно-постоянной, корректируется",
                                         "Принимается условно-постоянной, не корректируется"};
const std::vector<std::string> kLRange = {"% от Qв", "м3/ч"};

using K = Kind;

const std::vector<ControlDef>& windowCatalogue() {
  static const std::vector<ControlDef> t = {
      {.name = "PageControl1", .kind = K::PageControl},
      {.name = "TabSheet1", .kind = K::Page, .parent = "PageControl1", .caption = "Параметры расчета"},
      {.name = "TabSheet2", .kind = K::Page, .parent = "PageControl1", .caption = "Измеряемая среда"},
      {.name = "TabSheet6", .kind = K::Page, .parent = "PageControl1", .caption = "Средства измерений"},
      {.name = "TabSheet15", .kind = K::Page, .parent = "PageControl1", .caption = "Окружающая среда"},
      {.name = "TabSheet11", .kind = K::Page, .parent = "PageControl1", .caption = "Расчет погрешностей"},
      {.name = "PageControl3", .kind = K::PageControl, .parent = "TabSheet6"},
      {.name = "TabSheet10", .kind = K::Page, .parent = "PageControl3", .caption = "Вычислительное устройство"},
      {.name = "TabSheet7", .kind = K::Page, .parent = "PageControl3", .caption = "Расходомер (счетчик)"},
      {.name = "TabSheet9", .kind = K::Page, .parent = "PageControl3", .caption = "СИ температуры"},
      {.name = "TabSheet8", .kind = K::Page, .parent = "PageControl3", .caption = "СИ избыточного давления"},
      {.name = "TabSheet14", .kind = K::Page, .parent = "PageControl3", .caption = "Атмосферное давление"},
      {.name = "TabSheet3", .kind = K::Page, .parent = "PageControl3", .caption = "Плотность рабоч"},
      {.name = "TabSheet5", .kind = K::Page, .parent = "PageControl3", .caption = "Плотность станд"},
  };
  return t;
}

const std::vector<ControlDef>& pageParametersCatalogue() {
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
      {.name = "pr_U1", .kind = K::CheckBox, .parent = "GroupBox7", .caption = "установленных СТО Газпром 5-37-2020",
       .def = "0", .line = 573, .keep = true, .hidden = true},
      {.name = "LabelU1", .kind = K::Label, .parent = "GroupBox7", .caption = "для класса узла измерений",
       .labelFor = "Klass", .hidden = true},
      {.name = "Klass", .kind = K::List, .parent = "GroupBox7",
       .items = {"А", "Б", "Б ¹⁾", "В", "Г", "Г ²⁾", "Д", "Д ³⁾"}, .def = "1", .keep = true, .hidden = true},
      {.name = "pr_Uroven", .kind = K::CheckBox, .parent = "GroupBox7",
       .caption = "Определить уровень точности измерений", .def = "0", .line = 575, .keep = true},
  };
  return t;
}

namespace {

// One of the three identical sub-groups of "Параметры газа".
void addGasParameter(std::vector<ControlDef>& t, const std::string& group, const std::string& title,
                     const std::string& p,  // panel prefix: R, N, C
                     const std::string& valueLabel, const std::string& errLabel, const std::string& value,
                     const std::string& valueUnit, const std::string& unitText, const std::string& err,
                     const std::string& errKind, std::vector<std::string> errKinds, const std::string& rmin,
                     const std::string& rmax, const std::string& rangeUnit, const std::string& dev,
                     const std::string& devUnit, std::vector<std::string> devUnits, int line0) {
  t.push_back({.name = group, .kind = K::Group, .parent = "NepolnBox", .caption = title});
  t.push_back({.name = "Panel" + p + "1", .kind = K::Panel, .parent = group});
  t.push_back({.name = valueLabel, .kind = K::Label, .parent = "Panel" + p + "1", .caption = "Измеренное значение",
               .labelFor = value});
  t.push_back({.name = value, .kind = K::NumberField, .parent = "Panel" + p + "1", .def = "0", .line = line0});
  t.push_back({.name = valueUnit, .kind = K::FixedUnit, .parent = "Panel" + p + "1", .def = unitText,
               .unitOf = value, .disabled = true});
  t.push_back({.name = "Panel" + p + "2", .kind = K::Panel, .parent = group});
  t.push_back({.name = errLabel, .kind = K::Label, .parent = "Panel" + p + "2",
               .caption = "Погрешность условно-постоянного значения", .labelFor = err});
  t.push_back({.name = err, .kind = K::ErrorField, .parent = "Panel" + p + "2", .def = "0", .line = line0 + 1});
  t.push_back({.name = errKind, .kind = K::List, .parent = "Panel" + p + "2", .items = std::move(errKinds),
               .def = "0", .line = line0 + 2, .unitOf = err});
  t.push_back({.name = "Panel" + p + "3", .kind = K::Panel, .parent = group});
  t.push_back({.name = rmin, .kind = K::NumberField, .parent = "Panel" + p + "3", .caption = "от", .def = "0",
               .line = line0 + 3});
  t.push_back({.name = rmax, .kind = K::NumberField, .parent = "Panel" + p + "3", .caption = "до", .def = "0",
               .line = line0 + 4});
  t.push_back({.name = rangeUnit, .kind = K::FixedUnit, .parent = "Panel" + p + "3", .def = unitText,
               .unitOf = rmax, .disabled = true});
  t.push_back({.name = "Panel" + p + "4", .kind = K::Panel, .parent = group});
  t.push_back({.name = "Panel" + p + "4Label", .kind = K::Label, .parent = "Panel" + p + "4",
               .caption = "Возможное отклонение от условно-постоянного значения в период между корректировками"});
  t.push_back({.name = dev, .kind = K::NumberField, .parent = "Panel" + p + "4", .caption = "±", .def = "0",
               .line = line0 + 5});
  t.push_back({.name = devUnit, .kind = K::UnitList, .parent = "Panel" + p + "4", .items = std::move(devUnits),
               .def = "0", .line = line0 + 6, .unitOf = dev});
}

}  // namespace

const std::vector<ControlDef>& pageMediumCatalogue() {
  static const std::vector<ControlDef> t = [] {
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
        {.name = "Label4", .kind = K::Label, .parent = "PanelTP", .caption = "Избыточное давление (P)",
         .labelFor = "PizbStr"},
        {.name = "PizbStr", .kind = K::NumberField, .parent = "PanelTP", .def = "0", .line = 94},
        {.name = "PizbEd", .kind = K::UnitList, .parent = "PanelTP", .items = kLPress, .def = "2", .line = 91,
         .unitOf = "PizbStr"},
        {.name = "pr_Pbar", .kind = K::CheckBox, .parent = "PanelTP", .caption = "Атмосферное давление (Pб)",
         .def = "1", .line = 178, .labelFor = "PbarStr"},
        {.name = "PbarStr", .kind = K::NumberField, .parent = "PanelTP", .def = "0", .line = 93},
        {.name = "PbarEd", .kind = K::UnitList, .parent = "PanelTP", .items = kLPress, .def = "6", .line = 90,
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
         .rowNames = {"Азот", "Диоксид углерода", "Метан", "Этан", "Пропан", "Н-бутан", "Изо-бутан", "Н-пентан",
                      "Изо-пентан", "Н-гексан", "Н-гептан", "Н-октан", "Н-нонан", "Н-декан", "Водород", "Кислород",
                      "Оксид углерода", "Вода", "Сероводород", "Гелий", "Аргон", "Остаток"}},
        {.name = "PanelMR113", .kind = K::Panel, .parent = "PolnBox", .hidden = true},
        {.name = "sost_113", .kind = K::Grid, .parent = "PanelMR113", .def = "0", .line = 194,
         .header = {"Компонент", "Молярная доля", "Отн. погрешность, %"},
         .rowNames = {"Метан, %", "Этан, %", "Пропан, %", "И-Бутан, %", "Н-Бутан, %", "И-Пентан, %", "Н-Пентан, %",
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
        {.name = "Tip_Kor", .kind = K::List, .parent = "NepolnBox", .items = kLKor, .def = "5", .line = 548},
    };
    addGasParameter(t, "GroupRst", "Плотность при стандартных условиях (rc)", "R", "Label208", "Label203", "RstStr",
                    "RstSisEd", "кг/м³", "RstSisStr", "RstTipPogr", {"относительная, %", "абсолютная, кг/м³"},
                    "RstDiapMinStr", "RstDiapMaxStr", "PIzbPredEd2", "RstOtklStr", "RstOtklEd", {"%", "кг/м³"}, 608);
    addGasParameter(t, "GroupN2", "Молярная доля азота (N2)", "N", "Label212", "Label213", "N2Str", "N2sisEd", "%",
                    "N2SisStr", "N2TipPogr", {"относительная, %", "абсолютная, %"}, "N2DiapMinStr", "N2DiapMaxStr",
                    "PIzbPredEd3", "N2OtklStr", "N2OtklEd", {"% абс.", "% отн."}, 615);
    addGasParameter(t, "GroupCO2", "Молярная доля диоксида углерода (CO2)", "C", "Label219", "Label220", "CO2Str",
                    "CO2sisEd", "%", "CO2SisStr", "CO2TipPogr", {"относительная, %", "абсолютная, %"},
                    "CO2DiapMinStr", "CO2DiapMaxStr", "PIzbPredEd4", "CO2OtklStr", "CO2OtklEd", {"% абс.", "% отн."},
                    622);
    return t;
  }();
  return t;
}

const std::vector<ControlDef>& pageAmbientCatalogue() {
  static const std::vector<ControlDef> t = {
      {.name = "LabelAmbient", .kind = K::Label, .parent = "TabSheet15",
       .caption = "Температура окружающей среды в месте установки СИ, максимально отличающаяся от нормальной "
                  "температуры при поверке СИ, °С:"},
      {.name = "PaneldPo", .kind = K::Panel, .parent = "TabSheet15"},
      {.name = "dPoCheck", .kind = K::CheckBox, .parent = "PaneldPo", .caption = "Вычислительного устройства (to1)",
       .def = "0", .line = 423, .labelFor = "dPoStr"},
      {.name = "dPoStr", .kind = K::NumberField, .parent = "PaneldPo", .def = "20", .line = 427, .hidden = true},
      {.name = "PanelTo", .kind = K::Panel, .parent = "TabSheet15"},
      {.name = "ToCheck", .kind = K::CheckBox, .parent = "PanelTo",
       .caption = "СИ (преобразователя) температуры (to2)", .def = "0", .line = 424, .labelFor = "ToStr"},
      {.name = "ToStr", .kind = K::NumberField, .parent = "PanelTo", .def = "20", .line = 428, .hidden = true},
      {.name = "PanelPIzbo", .kind = K::Panel, .parent = "TabSheet15"},
      {.name = "PizboCheck", .kind = K::CheckBox, .parent = "PanelPIzbo",
       .caption = "СИ (преобразователя) избыточного давления (to3)", .def = "0", .line = 425, .labelFor = "PizboStr"},
      {.name = "PizboStr", .kind = K::NumberField, .parent = "PanelPIzbo", .def = "20", .line = 429, .hidden = true},
      {.name = "PanelPbaro", .kind = K::Panel, .parent = "TabSheet15"},
      {.name = "PbaroCheck", .kind = K::CheckBox, .parent = "PanelPbaro",
       .caption = "СИ (преобразователя) атмосферного давления (to4)", .def = "0", .line = 426,
       .labelFor = "PbaroStr"},
      {.name = "PbaroStr", .kind = K::NumberField, .parent = "PanelPbaro", .def = "20", .line = 430, .hidden = true},
  };
  return t;
}

const std::vector<ControlDef>& pageErrorsCatalogue() {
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
      {.name = "GroupBox6", .kind = K::Group, .parent = "KTpanel", .caption = "Изменение изб. давления"},
      {.name = "KTPminStr", .kind = K::NumberField, .parent = "GroupBox6", .caption = "от", .def = "0", .line = 119},
      {.name = "KTPmaxStr", .kind = K::NumberField, .parent = "GroupBox6", .caption = "до", .def = "0", .line = 120},
      {.name = "KTPed", .kind = K::UnitList, .parent = "GroupBox6", .items = kLPress, .def = "2", .line = 122,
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
       .caption = "Относительная погрешность вычисления объема газа"},
  };
  return t;
}

std::vector<const std::vector<ControlDef>*> allCatalogues() {
  return {&windowCatalogue(), &pageParametersCatalogue(), &pageMediumCatalogue(), &pageAmbientCatalogue(),
          &pageErrorsCatalogue()};
}

}  // namespace tarikon::form
