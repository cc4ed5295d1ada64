// The report text, first half: the kind of calculation, the medium and its properties, the
// flow conditions, the ambient temperatures and the computing device.
#include <array>
#include <span>

#include "form/selector_values.h"
#include "calc/compressibility.h"
#include "calc/formula_variables.h"
#include "calc/requirements.h"
#include "report/builder.h"
#include "text/number.h"

namespace tarikon::report {
namespace detail {
namespace {

// Words for the items of VidIBK, each picked through byIndex: the section heading, the genitive
// used inside captions, and the ambient-temperature line.
constexpr std::array<std::string_view, 4> kDeviceHeading = {"ИЗМЕРИТЕЛЬНЫЙ КОМПЛЕКС", "КОНТРОЛЛЕР", "ВЫЧИСЛИТЕЛЬ",
                                                            "КОРРЕКТОР"};
constexpr std::array<std::string_view, 4> kDeviceGenitive = {"измерительного комплекса", "контроллера",
                                                             "вычислителя", "корректора"};
constexpr std::array<std::string_view, 4> kDeviceAmbient = {
    "- в месте установки измерительного комплекса (to1)", "- в месте установки контроллера (to1)",
    "- в месте установки вычислителя (to1)", "- в месте установки корректора (to1)"};

// The significant digits of a formula's value printed beside it.
constexpr int kFormulaDigits = 4;

// An index outside the array falls back to the first word; e.g. -1 or 4 both give words[0], so a
// caption is always produced.
template <std::size_t N>
std::string_view byIndex(const std::array<std::string_view, N>& words, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < N ? words[static_cast<std::size_t>(i)] : words[0];
}

}  // namespace

// Only index 1 gives the arithmetic phrase; every other index, including -1, gives the geometric
// one.
std::string_view additionPhrase(int index) {
  return index == 1 ? "(прибавляется арифметически)" : "(прибавляется геометрически)";
}

// Lists, unit lists and choice groups give the text of their shown item. A checkbox gives its own
// caption, or its definition's caption when its own is empty. Any other control gives its text.
std::string Builder::shown(std::string_view name) const {
  const form::Control& c = f.at(name);
  switch (c.kind()) {
    case form::Kind::List:
    case form::Kind::UnitList:
    case form::Kind::ChoiceGroup:
      return f.shownItem(name);
    case form::Kind::CheckBox:
      return c.caption.empty() ? c.def->caption : c.caption;
    default:
      return c.text;
  }
}

// A name that is a control gives that control's shown text; any other text is taken as a literal
// unit, e.g. "%" stays "%".
std::string Builder::unitOf(std::string_view unitOrControl) const {
  return f.find(unitOrControl) ? shown(unitOrControl) : std::string(unitOrControl);
}

// A blank, empty or plain-number text is returned exactly as ObrezRavno gave it, blanks included.
// Anything else is evaluated as a formula over the pass's values and the form. On success the
// trimmed formula is followed by " = " and the value rounded to kFormulaDigits significant digits.
// A formula that fails to evaluate is returned as typed.
std::string Builder::errorValue(std::string_view name) const {
  const std::string typed = ObrezRavno(txt(name));
  std::string_view s = typed;
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  if (s.empty() || text::parseDecimal(s, sep)) return typed;
  // A formula: what the pass read from it is its value at the working point.
  const calc::PassVariables vars(fig.values, f);
  const formula::Result r = formula::evaluate(s, vars, sep);
  if (r.code != 0) return typed;
  return std::string(s) + " = " + text::formatNumber(text::OkruglZnach(kFormulaDigits, r.value), sep);
}

// The number is added only after a type, e.g. type A and number 5 give "base - A, № 5". A number
// without a type is dropped, and with always set the base alone is written.
void Builder::head(std::string_view base, std::string_view type, std::string_view number, bool always) {
  const std::string& t = txt(type);
  if (t.empty() && !always) return;
  std::string h(base);
  if (!t.empty()) {
    h += " - " + t;
    if (!txt(number).empty()) h += ", № " + txt(number);
  }
  L(0, h);
}

// Without an additional error, one line uses e0. Otherwise e1 carries the basic error and e2 the
// additional one, whose caption ends with how it is added.
void Builder::pair(const ErrorPair& p) {
  const std::string kind = shown(p.kind);
  if (noAdditional(p.addError)) {
    L(0, std::string(p.e0) + kind, errorValue(p.error), unitOf(p.unit));
    return;
  }
  L(0, std::string(p.e1) + kind, errorValue(p.error), unitOf(p.unit));
  L(0, std::string(p.e2) + shown(p.addKind) + " " + std::string(additionPhrase(idx(p.addition))),
    errorValue(p.addError), unitOf(p.addUnit));
}

// Builds the ten control names of a measuring channel from its suffix. For example, "dP" gives
// TipPogrKanaldP, PogrKanaldPStr and PogrKanaldPEd and their dop forms, all used with captions
// naming the quantity q.
void Builder::channel(std::string_view x, std::string_view q) {
  const std::string X(x), Q(q);
  const std::string e0 = "Погрешность канала измерения " + Q + " - ";
  const std::string e1 = "Основная погрешность канала измерения " + Q + " - ";
  const std::string e2 = "Дополнительная погрешность канала измерения " + Q + " - ";
  const std::string kind = "TipPogrKanal" + X, error = "PogrKanal" + X + "Str", unit = "PogrKanal" + X + "Ed";
  const std::string addKind = "TipPogrKanal" + X + "dop", addition = "TipAddKanal" + X;
  const std::string addError = "PogrKanal" + X + "dopStr", addUnit = "PogrKanal" + X + "dopEd";
  pair({e0, e1, e2, kind, error, unit, addKind, addition, addError, addUnit});
}

// Item 1 gives the corrected wording followed by the interval's shown text, item 2 the
// not-corrected wording, and any other item an empty text. singular picks the verb's number.
std::string Builder::status(std::string_view mode, std::string_view interval, bool singular) const {
  switch (idx(mode)) {
    case 1: return std::string(singular ? "корректируется " : "корректируются ") + shown(interval);
    case 2: return singular ? "не корректируется" : "не корректируются";
    default: return "";
  }
}

void Builder::kindAndMedium() {
  L(0, "Вид расчета:");
  if (fig.setup.mode == form::Raschet::Errors) L(0, "  Оценка погрешности результатов измерений по ГОСТ Р 8.740-2023");
  else L(0, "  Оценка неопределенности результатов измерений по ГОСТ 8.611-2013");
  // The main result and its accuracy level come right after the kind of calculation and before the
  // medium.
  mainResult();
  blank();
  L(0, "ИЗМЕРЯЕМАЯ СРЕДА ", shown("sreda"));
  L(0, "Метод пересчета объема газа", "\"" + shown("TipPer") + "\"");
}

void Builder::mainResult() {
  // The result of the calculation, as the results show it, and the level of accuracy the
  // control points would give it.
  const form::Raschet mode = fig.setup.mode;
  const bool uncertainty = mode == form::Raschet::Uncertainty;
  blank();
  // An uncertainty is printed without the ± sign that an error gets.
  L(1,
    std::string(uncertainty ? "Относительная расширенная неопределенность" : "Относительная погрешность") +
        " измерений объема газа, приведенного к стандартным условиям, при заданных параметрах потока",
    (uncertainty ? "" : "±") + text::formatRounded(fig.dVc, 3, sep), "%");
  // The requirements are tested for the accuracy level alone, with dVc and a zero second figure.
  // The level text is written with its first and last characters dropped.
  const calc::RequirementOutcome o = calc::testRequirements(fig.dVc, 0, {.mode = mode, .level = true});
  if (o.noLevel)
    L(0, "Уровень точности измерений по " + std::string(calc::standardName(mode)) + " не обеспечивается");
  else
    L(0, "Уровень точности измерений по " + std::string(calc::standardName(mode)), o.levelText.substr(1, o.levelText.size() - 2));
}

// Written only for the PTZ conversion. Mr113 lists its own composition and returns through the
// last block. Every other method names its compressibility method, then lists either the typed
// density, nitrogen and CO2 (GOST 30319.2) or the component composition (30319.3, 8662), followed
// by the computed densities and compressibility figures.
void Builder::gasProperties() {
  if (fig.setup.conversion != form::TipPer::PTZ) return;
  // Item 1 of TipPogrSost makes the composition errors absolute; any other item makes them
  // relative.
  const std::string X = idx("TipPogrSost") == 1 ? "Абсолютная" : "Относительная";
  // The component rows whose mole fraction (as the pass read it) is above zero, with their
  // error lines.
  const auto composition = [&](std::string_view grid, const auto& fractions, std::string_view nameIndent,
                               const std::string& errorLabel) {
    for (std::size_t i = 1; i <= fractions.size(); ++i) {
      if (fractions[i - 1] <= 0) continue;
      const int row = static_cast<int>(i);
      L(0, std::string(nameIndent) + f.cell(grid, 0, row), f.cell(grid, 1, row), "%");
      L(0, errorLabel, f.cell(grid, 2, row), " %");
    }
  };
  const calc::CompositionValues& x = fig.composition;
  const std::span<const double> sostav(x.sostav), iso(x.iso);
  // x.mr113 must hold at least 14 values, since exactly 14 are walked.
  const std::span<const double> mr113(x.mr113.data(), 14);  // the remainder row is not written
  // Compressibility factors and their ratio have no unit.
  const calc::GasMethod m = fig.setup.method;
  if (m != calc::GasMethod::Mr113) {
    L(0, "Метод расчета коэффициента сжимаемости ", shown("metod"));
    if (m == calc::GasMethod::Gost30319_2) {
      const auto Y = [&](const char* kind) { return std::string(idx(kind) == 0 ? "Относительная" : "Абсолютная"); };
      L(0, "Плотность при стандартных условиях (rc)", txt("RstStr"), "кг/м³");
      L(0, Y("RstTipPogr") + " погрешность определения плотности при стандартных условиях", errorValue("RstSisStr"),
        "%");
      L(0, "Содержание азота (n2)", txt("N2Str"), "%");
      L(0, "  " + Y("N2TipPogr") + " погрешность определения ", errorValue("N2SisStr"), "%");
      L(0, "Содержание двуокиси углерода (co2)", txt("CO2Str"), "%");
      L(0, "  " + Y("CO2TipPogr") + " погрешность определения ", errorValue("CO2SisStr"), "%");
    } else {
      blank();
      if (m == calc::GasMethod::Gost30319_3) {
        L(0, "Компонентный состав:");
        composition("sostav", sostav, "  ", "    " + X + " погрешность определения");
      } else if (m == calc::GasMethod::Gost8662) {
        L(0, "Компонентный состав:");
        composition("sost_iso", iso, "  ", "    " + X + " погрешность определения ");
      }
    }
    // Under GOST 30319.2 the typed standard density was already written above, so the computed one
    // is left out.
    if (m != calc::GasMethod::Gost30319_2) L(1, "Плотность при стандартных условиях (rc)", text::formatRounded(fig.rhoc, 4, sep), "кг/м³");
    L(1, "Плотность при рабочих условиях (r)", text::formatRounded(fig.rho, 4, sep), "кг/м³");
    L(1, "Фактор сжимаемости при стандартных условиях (Zc)", text::formatRounded(fig.Zc, 5, sep));
    L(1, "Фактор сжимаемости при рабочих условиях (Z)", text::formatRounded(fig.Z, 5, sep));
    L(1, "Коэффициент сжимаемости при стандартных условиях (Z/Zc)", text::formatRounded(fig.K, 5, sep));
    return;
  }
  L(0, "Компонентный состав:");
  composition("sost_113", mr113, "  ", "  " + X + " погрешность определения ");
  L(1, "Плотность при стандартных условиях (rc)", text::formatRounded(fig.rhoc, 4, sep), "кг/м³");
  L(1, "Плотность при рабочих условиях", text::formatRounded(fig.rho, 3, sep), "кг/м³");
  L(1, "Фактор сжимаемости при стандартных условиях (Zc)", text::formatRounded(fig.Zc, 5, sep));
  L(1, "Фактор сжимаемости при рабочих условиях (Z)", text::formatRounded(fig.Z, 5, sep));
  L(1, "Коэффициент сжимаемости при стандартных условиях (Z/Zc)", text::formatRounded(fig.K, 5, sep));
}

// Rho writes only the two typed densities. Every other method writes the temperature, and only PTZ
// goes on to the pressures.
void Builder::flowConditions() {
  blank();
  const form::TipPer tip = fig.setup.conversion;
  if (tip == form::TipPer::Rho) {
    L(0, "Плотность газа при рабочих условиях (r)", txt("rrab_Str"), "кг/м³");
    L(0, "Плотность газа при стандартных условиях (rс)", txt("rst_str"), "кг/м³");
    return;
  }
  L(0, "Температура (t)", txt("Tstr"), "°C");
  if (tip != form::TipPer::PTZ) return;
  if (fig.setup.gaugePressure) {
    L(0, "Атмосферное давление (Pб)", txt("PbarStr"), shown("PbarEd"));
    L(0, "Избыточное давление (P)", txt("PizbStr"), shown("PizbEd"));
  }
  // The pass's absolute pressure goes through convertPressure with the setup's pressure unit and
  // is labelled with PizbEd's shown unit.
  const double p = text::convertPressure(0, fig.setup.pressureUnit, fig.Pabs);
  // With a nonzero Pbar, the line takes the form of the other lines computed from the pass and
  // drops the (P) symbol; otherwise it takes the form of the typed input lines.
  if (fig.Pbar != 0) L(1, "Абсолютное давление", text::formatRounded(p, 3, sep), shown("PizbEd"));
  else L(0, "Абсолютное давление (P)", text::formatRounded(p, 3, sep), shown("PizbEd"));
}

// The section appears when any of the four ambient boxes is checked. The pressure converter's line
// also needs PTZ, so with only PizboCheck on under another method, the heading and the note are
// written with no temperature lines.
void Builder::ambient() {
  if (!chk("ToCheck") && !chk("dPoCheck") && !chk("PizboCheck") && !chk("PbaroCheck")) return;
  blank();
  L(0, "ОКРУЖАЮЩАЯ СРЕДА");
  L(0, "Температура окружающей среды:  ");
  // The device's ambient temperature is read from dPoStr, with its line naming the device kind by
  // VidIBK.
  if (chk("dPoCheck")) L(0, byIndex(kDeviceAmbient, idx("VidIBK")), txt("dPoStr"), "°C");
  if (chk("ToCheck")) L(0, "- в месте установки СИ температуры (to2)", txt("ToStr"), "°C");
  if (chk("PizboCheck") && fig.setup.conversion == form::TipPer::PTZ)
    L(0,
      fig.setup.gaugePressure ? "- в месте установки СИ избыточного давления (to3)"
                     : "- в месте установки СИ абсолютного давления (to3)",
      txt("PizboStr"), "°C");
  if (chk("PbaroCheck")) L(0, "- в месте установки СИ атмосферного давления (to4)", txt("PbaroStr"), "°C");
  L(0, "Примечание - Указана температура, отклонение которой от нормальной температуры поверки СИ наибольшее");
}

// The device heading is always written, naming the device by VidIBK. With PanelIBK shown, Panel7
// decides between the complex's ranges and errors and a single flow-error line. With Panel7 shown,
// the device's own relative errors follow. Then come the checked factors pIK1 to pIK7, the time
// error and, under PanelIK, the measuring channels.
void Builder::computingDevice() {
  blank();
  const int vid = idx("VidIBK");
  head(byIndex(kDeviceHeading, vid), "CompTip", "CompReg", true);
  const std::string G(byIndex(kDeviceGenitive, vid));
  const bool panel7 = f.isShown("Panel7");
  const form::TipPer tip = fig.setup.conversion;
  if (f.isShown("PanelIBK")) {
    blank();
    if (!panel7) {
      // The flow range is written here only when the flow instruments' tab is hidden, so the range
      // appears in only one place.
      if (!f.isShown("TabSheet7"))
        L(0, "Диапазон измерений расхода при рабочих условиях (Qн - Qв) ", range("QMinStr1", "QMaxStr1"), shown("QMaxEd1"));
      L(0, "Диапазон измерений температуры (tн - tв) ", range("TminStr1", "TmaxStr1"), "°C");
      if (tip == form::TipPer::PTZ)
        L(0,
          fig.setup.gaugePressure ? "Диапазон измерений избыточного давления (Pн - Pв) "
                         : "Диапазон измерений абсолютного давления (Pн - Pв) ",
          range("PminStr1", "PmaxStr1"), shown("PmaxEd1"));
      const bool plain = noAdditional("CompDopPogr2Str");
      if (!chk("CompDopCheck")) {
        L(0, (plain ? "Погрешность измерительного комплекса - " : "Основная погрешность - ") + shown("CompDiap1tipPogr"),
          errorValue("CompDiap1sisStr"), "%");
      } else {
        // Two sub-ranges whose control names are built from CompDiap1 and CompDiap2, e.g.
        // CompDiap1minStr and CompDiap2sisStr.
        for (const char* k : {"1", "2"}) {
          const std::string p = std::string("CompDiap") + k;
          L(0,
            (plain ? "Погрешность в диапазоне от " : "Основная погрешность в диапазоне от ") + txt(p + "minStr") + " до " +
                txt(p + "maxStr") + " " + shown(p + "Ed") + " - " + shown(p + "tipPogr"),
            errorValue(p + "sisStr"), "%");
        }
      }
      // The additional error the complex's error is counted with stands beside its basic error.
      if (!plain)
        L(0, "Дополнительная погрешность измерительного комплекса - " + shown("CompDopTipPogr2"),
          errorValue("CompDopPogr2Str"), "%");
    } else {
      L(0, chk("pIK4") ? "Относительная погрешность определения расхода " : "Относительная погрешность вычисления расхода ",
        errorValue("CompPogrStr"), "%");
      // The additional line depends on the pass's compAdditional being above zero, not on whether
      // the text was typed.
      if (fig.compAdditional > 0)
        L(0, "Дополнительная относительная погрешность " + std::string(additionPhrase(idx("TipAddCompPogr"))),
          errorValue("CompPogrDopStr"), "%");
    }
  }
  if (panel7) {
    if (noAdditional("CompPogrDopStr")) {
      L(0, "Относительная погрешность " + G, errorValue("CompPogrStr"), "%");
    } else {
      L(0, "Основная относительная погрешность " + G, errorValue("CompPogrStr"), "%");
      L(0, "Дополнительная относительная погрешность " + G + " " + std::string(additionPhrase(idx("TipAddCompPogr"))),
        errorValue("CompPogrDopStr"), "%");
    }
  }
  L(0, "Погрешность " + G + " нормирована с учетом:");
  for (const char* box : {"pIK1", "pIK2", "pIK3", "pIK4", "pIK5", "pIK6", "pIK7"}) {
    if (!chk(box)) continue;
    std::string caption = "    - " + shown(box);
    // pIK5 gets a tail telling, by pIK8, whether the influence on compressibility was left out.
    // The T conversion names temperature alone; other methods name temperature and pressure.
    if (std::string_view(box) == "pIK5") {
      const bool without = chk("pIK8");
      if (tip == form::TipPer::T)
        caption += without ? " (без учета влияния температуры газа на коэффициент (фактор) сжимаемости газа)"
                           : " (с учетом влияния температуры газа на коэффициент (фактор) сжимаемости газа)";
      else
        caption += without ? " (без учета влияния температуры и давления газа на коэффициент (фактор) сжимаемости газа)"
                           : " (с учетом влияния температуры и давления газа на коэффициент (фактор) сжимаемости газа)";
    }
    L(0, caption);
  }
  const std::string& vr = txt("CompVrStr");
  // Left out when pIK7 is checked or when the text is empty or exactly "0,0" or "0"; another zero
  // text such as "0,00" is still written.
  if (!vr.empty() && vr != "0,0" && vr != "0" && !chk("pIK7"))
    L(0, "Относительная погрешность определения времени измерений ", vr, "%");
  // Channels follow the conversion method. Density channels appear only for Rho, and temperature
  // for any other method. Pressure appears only for PTZ, where absolute pressure also needs Pvyh1
  // off item 0, and atmospheric pressure needs gauge pressure and its field shown.
  if (f.isShown("PanelIK")) {
    if (f.isShown("PogrKanaldPStr")) channel("dP", "расхода");
    if (tip == form::TipPer::Rho && f.isShown("PogrKanalrrabStr")) channel("rrab", "плотности при рабочих условиях");
    if (tip == form::TipPer::Rho && f.isShown("PogrKanalrstStr")) channel("rst", "плотности при стандартных условиях");
    if (tip != form::TipPer::Rho && f.isShown("PogrKanalTStr")) channel("T", "температуры");
    if (tip == form::TipPer::PTZ && !fig.setup.gaugePressure && idx("Pvyh1") != 0) channel("P", "абсолютного давления");
    if (tip == form::TipPer::PTZ && fig.setup.gaugePressure) channel("P", "избыточного давления");
    if (tip == form::TipPer::PTZ && fig.setup.gaugePressure && f.isShown("PogrKanalPbarStr")) channel("Pbar", "атмосферного давления");
  }
}

}  // namespace detail

// Takes densities, pressures, totals, composition and setup from the pass. When the gas was
// computed, its densities replace the values' densities, and Zc, Z and K are set from it;
// otherwise those three keep PassFigures' own initial values.
PassFigures figuresOf(const calc::PassResult& r) {
  PassFigures p;
  const calc::PassValues& v = r.values;
  p.rhoc = v.rhoc;
  p.rho = v.rho;
  p.Pabs = v.Pabs;
  p.Pbar = v.Pbar;
  p.Vc = r.totals.Vc;
  p.dVc = r.totals.dVc;
  p.compAdditional = v.device.additional;
  p.composition = v.composition;
  p.values = v;
  p.setup = r.setup;
  if (r.gasComputed) {
    p.rhoc = r.gas.rhoc;
    p.rho = r.gas.rho;
    p.Zc = r.gas.Zc;
    p.Z = r.gas.Z;
    p.K = r.gas.K;
  }
  return p;
}

// The sections are written in this fixed order, each deciding by itself whether it appears; the
// finished lines are taken from the builder's output at the end.
std::vector<std::string> buildReportLines(const form::Form& f, const PassFigures& figures, char sep) {
  detail::Builder b(f, figures, sep);
  b.kindAndMedium();
  b.gasProperties();
  b.flowConditions();
  b.ambient();
  b.computingDevice();
  b.flowInstruments();
  b.pressureInstruments();
  b.atmosphericInstrument();
  b.temperatureInstruments();
  b.densityInstruments();
  b.constantQuantities();
  b.volume();
  return b.out.take();
}

}  // namespace tarikon::report
