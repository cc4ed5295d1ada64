// The report text, second half: the measuring instruments of flow, pressure, atmospheric
// pressure, temperature and density, the condition-constant quantities and the volume.
#include "form/selector_values.h"
#include "report/builder.h"

namespace tarikon::report::detail {
namespace {

// Captions shared by the second and third converters of every quantity and by both density
// instruments. The E0 form is used when there is no additional error; E1 and E2 give the basic and
// additional errors.
constexpr std::string_view kSecondE0 = "Погрешность 2-го преобразователя - ";
constexpr std::string_view kSecondE1 = "Основная погрешность 2-го преобразователя - ";
constexpr std::string_view kSecondE2 = "Дополнительная погрешность 2-го преобразователя - ";
constexpr std::string_view kThirdE0 = "Погрешность 3-го преобразователя - ";
constexpr std::string_view kThirdE1 = "Основная погрешность 3-го преобразователя - ";
constexpr std::string_view kThirdE2 = "Дополнительная погрешность 3-го преобразователя - ";
constexpr std::string_view kDensityE0 = "Погрешность - ";
constexpr std::string_view kDensityE1 = "Основная погрешность - ";
constexpr std::string_view kDensityE2 = "Дополнительная погрешность - ";

}  // namespace

// Written only when TabSheet7 is shown. The flowmeter's heading is forced (its last argument), so
// it appears even without a type. The second and third converters follow only when their boxes are
// checked, and the third only after the second.
void Builder::flowInstruments() {
  if (!f.isShown("TabSheet7")) return;
  blank();
  L(0, "СРЕДСТВА ИЗМЕРЕНИЯ РАСХОДА");
  head("Расходомер (счетчик) " + shown("TipSU"), "dP1tip", "dP1reg", true);
  L(0, "Диапазон измеряемого расхода при рабочих условиях (Qн - Qв) ", range("QpredMinStr", "QpredMaxStr"), "м³/ч");
  // plain is set when no additional error is given. It picks captions without the word for "basic"
  // and drops the additional-error line further down.
  const bool plain = noAdditional("dp1dopStr");
  // Without dP1dopcheck, one error covers the whole range. With it, the error is given per
  // sub-range: two ranges, or three when dP1dop3check is also checked.
  if (!chk("dP1dopcheck")) {
    L(0, (plain ? "Погрешность расходомера (счетчика) - " : "Основная погрешность расходомера (счетчика) - ") +
             shown("dP1tipPogr"),
      errorValue("dP1sisstr"), "%");
  } else {
    // The control names of one sub-range: its bounds, the unit, the kind of error and the error
    // value.
    struct Range {
      const char *min, *max, *unit, *kind, *error;
    };
    const Range ranges[] = {{"Diap1minStr", "Diap1maxStr", "Diap1Ed", "dP1tipPogr", "dP1sisstr"},
                            {"Diap2minStr", "Diap2maxStr", "Diap2Ed", "dP1dopdiapTipPogr", "dP1dopsisStr"},
                            {"Diap3minStr", "Diap3maxStr", "Diap3ed", "dP1dop3diapTipPogr", "dP1dop3sisStr"}};
    // Only the first two entries are read unless the third range is checked.
    const int count = chk("dP1dop3check") ? 3 : 2;
    for (int i = 0; i < count; ++i) {
      const Range& r = ranges[i];
      L(0,
        (plain ? "Погрешность расходомера (счетчика) в диапазоне от "
               : "Основная погрешность расходомера (счетчика) в диапазоне от ") +
            txt(r.min) + " до " + txt(r.max) + " " + shown(r.unit) + " - " + shown(r.kind),
        errorValue(r.error), "%");
    }
  }
  // One additional-error line serves all sub-ranges. Its phrase says how it is added:
  // arithmetically for item 1 of TipAdddP1, geometrically otherwise.
  if (!plain)
    L(0,
      "Дополнительная погрешность расходомера (счетчика) - " + shown("dp1tipdopPogr") + " " +
          std::string(additionPhrase(idx("TipAdddP1"))),
      errorValue("dp1dopStr"), "%");
  L(0, "Выходной сигнал - ", shown("Qvyh1"));
  // Each early return ends the section, so a third converter is never written without a second.
  if (!chk("dP2check")) return;
  head("2-й преобразователь ", "dP2tip", "dP2reg");
  pair({kSecondE0, kSecondE1, kSecondE2, "dP2tipPogr", "dP2sisstr", "%", "dP2tipdopPogr", "TipAdddP2", "dp2dopStr", "%"});
  L(0, "Выходной сигнал - ", shown("Qvyh2"));
  if (!chk("dP3check")) return;
  head("3-й преобразователь ", "dP3tip", "dP3reg");
  pair({kThirdE0, kThirdE1, kThirdE2, "dP3tipPogr", "dP3sisstr", "%", "dP3tipdopPogr", "TipAdddP3", "dp3dopStr", "%"});
  L(0, "Выходной сигнал - ", shown("Qvyh3"));
}

// Skipped when TabSheet8 is hidden or when pressure is condition-constant (usl.UslPostDavl). In
// that case constantQuantities may write it as a condition-constant quantity instead.
void Builder::pressureInstruments() {
  if (!f.isShown("TabSheet8") || usl.UslPostDavl) return;
  blank();
  L(0, "СРЕДСТВА ИЗМЕРЕНИЯ ДАВЛЕНИЯ");
  // Without a type, head leaves the converter's heading out, while the range and error lines below
  // are still written.
  head("Преобразователь давления ", "P1tip", "P1reg");
  L(0, "Диапазон измерений (Pн - Рв) ", range("PizbprednStr", "PizbPredstr"), shown("PizbPredEd"));
  // The ten names of an ErrorPair, in the order pair reads them: three captions, the error's kind,
  // value and unit, then the additional error's kind, addition mode, value and unit.
  pair({"Погрешность преобразователя давления - ", "Основная погрешность преобразователя давления - ",
        "Дополнительная погрешность преобразователя давления - ", "P1tipPogr", "P1sisstr", "P1Ed", "P1tipdopPogr",
        "TipAddP1", "P1dopStr", "P1dopEd"});
  L(0, "Выходной сигнал - ", shown("Pvyh1"));
  if (!chk("P2check")) return;
  head("2-й преобразователь ", "P2tip", "P2reg");
  pair({kSecondE0, kSecondE1, kSecondE2, "P2tipPogr", "P2sisstr", "P2Ed", "P2tipdopPogr", "TipAddP2", "P2dopStr", "P2dopEd"});
  L(0, "Выходной сигнал - ", shown("Pvyh2"));
  if (!chk("P3check")) return;
  head("3-й преобразователь ", "P3tip", "P3reg");
  pair({kThirdE0, kThirdE1, kThirdE2, "P3tipPogr", "P3sisstr", "P3ed", "P3tipdopPogr", "TipAddP3", "P3dopStr", "P3DopEd"});
  L(0, "Выходной сигнал - ", shown("Pvyh3"));
}

// Only the heading is written unless TipIzmBar is on item 0; the range, errors and output signal
// follow only for that item.
void Builder::atmosphericInstrument() {
  if (!f.isShown("TabSheet14") || usl.UslPostBar) return;
  blank();
  head("Преобразователь атмосферного давления ", "PbarTip", "PbarReg");
  if (idx("TipIzmBar") != 0) return;
  L(0, "Диапазон измерений (Pбн - Pбв) ", range("PbarMinStr", "PbarMaxStr"), shown("PbarPredEd"));
  pair({"Погрешность - ", "Основная погрешность - ", "Дополнительная погрешность  - ", "PbarTipPogr", "PbarPogrStr",
        "PbarPogrEd", "PbarTipdopPogr", "TipAddPbar", "PbarDopPogrStr", "PbarDopPogrEd"});
  L(0, "Выходной сигнал - ", shown("Pbarvyh1"));
}

// T11tip picks how the first sensor is described. Item 0 is a resistance thermometer with a
// tolerance and an error formula. Item 1 is a converter with an error pair. Any other item writes
// no first-sensor lines, yet the second and third converters still follow.
void Builder::temperatureInstruments() {
  if (!f.isShown("TabSheet9")) return;
  blank();
  L(0, "СРЕДСТВА ИЗМЕРЕНИЯ ТЕМПЕРАТУРЫ");
  const int kind = idx("T11tip");
  if (kind == 0) {
    // A resistance thermometer without a type gets a bare caption, since head without the forced
    // flag would drop the line entirely.
    if (txt("T1tip").empty()) L(0, "Термопреобразователь сопротивления");
    else head("Термопреобразователь сопротивления ", "T1tip", "T1reg");
    L(0, "Диапазон измерений ", range("TminStr", "TmaxStr"), "°C");
    // The tolerance line is left out when Tclass is on item 4.
    if (idx("Tclass") != 4) L(0, "Допуск по ГОСТ 6651-2009 - " + shown("Tclass"));
    // The absolute error is the two typed coefficients joined as text, not evaluated; e.g. "0,15"
    // and "0,002" give "0,15+0,002* |t|".
    L(0, "Абсолютная погрешность термопреобразователя сопротивления ", txt("T11str") + "+" + txt("T12str") + "* |t|",
      "°C");
    L(0, "Выходной сигнал - ", shown("Tvyh1"));
  } else if (kind == 1) {
    head("Преобразователь температуры ", "T1tip", "T1reg");
    L(0, "Диапазон измерений (tн - tв) ", range("TminStr", "TmaxStr"), "°C");
    pair({"Погрешность преобразователя температуры - ", "Основная погрешность преобразователя температуры - ",
          "Дополнительная погрешность преобразователя температуры - ", "T1tipPogr", "T1sisstr", "T1sisEd",
          "T1tipdopPogr", "TipAddT1", "T1dopStr", "T1dopEd"});
    L(0, "Выходной сигнал - ", shown("Tvyh1"));
  }
  if (!chk("T2check")) return;
  head("2-й преобразователь ", "T2tip", "T2reg");
  // The second converter gets its own range line only when the first sensor is a resistance
  // thermometer.
  if (kind == 0) L(0, "Диапазон измерений (tн - tв) ", range("tmin2str", "Tmax2str"), "°C");
  pair({kSecondE0, kSecondE1, kSecondE2, "T2tipPogr", "T2sisstr", "T2sisEd", "T2tipdopPogr", "TipAddT2", "T2dopStr",
        "T2dopEd"});
  L(0, "Выходной сигнал - ", shown("Tvyh2"));
  if (!chk("T3check")) return;
  head("3-й преобразователь ", "T3tip", "T3reg");
  pair({kThirdE0, kThirdE1, kThirdE2, "T3tipPogr", "T3sisstr", "T3sisEd", "T3tipdopPogr", "TipAddT3", "T3dopStr",
        "T3dopEd"});
  L(0, "Выходной сигнал - ", shown("Tvyh3"));
}

// Two independent blocks, one for working conditions and one for standard conditions. Each is
// written when its tab is shown and its density is not condition-constant, so either, both or
// neither may appear.
void Builder::densityInstruments() {
  if (f.isShown("TabSheet3") && !usl.UslPostRrab) {
    blank();
    L(0, "СРЕДСТВО ИЗМЕРЕНИЙ ПЛОТНОСТИ ГАЗА ПРИ РАБОЧИХ УСЛОВИЯХ");
    head("СИ плотности газа ", "RrabTip", "RrabReg");
    L(0, "Диапазон измерений (rн - rв) ", range("RrabMinStr", "RrabMaxStr"), "кг/м³");
    pair({kDensityE0, kDensityE1, kDensityE2, "RrabTipPogr", "RrabPogrStr", "RrabEd", "RrabTipdopPogr", "TipAddRrab",
          "RrabDopPogrStr", "RrabDopPogrEd"});
    L(0, "Выходной сигнал - ", shown("Rrabvyh1"));
  }
  if (f.isShown("TabSheet5") && !usl.UslPostRst) {
    blank();
    L(0, "СРЕДСТВО ИЗМЕРЕНИй ПЛОТНОСТИ ГАЗА ПРИ СТАНДАРТНЫХ УСЛОВИЯХ");
    head("СИ плотности газа ", "RstTip", "RstReg");
    L(0, "Диапазон измерений (rсн - rсв) ", range("RstMinStr", "RstMaxStr"), "кг/м³");
    pair({kDensityE0, kDensityE1, kDensityE2, "Rst1TipPogr", "Rst1PogrStr", "Rst1PogrEd", "Rst1TipdopPogr", "TipAddRst1",
          "Rst1DopPogrStr", "Rst1DopPogrEd"});
    L(0, "Выходной сигнал - ", shown("Rstvyh1"));
  }
}

// The section appears only when a quantity the conversion method uses is condition-constant: gas,
// pressure or atmospheric pressure for any method but Rho, and working or standard density for
// Rho.
void Builder::constantQuantities() {
  const bool rho = fig.setup.conversion == form::TipPer::Rho;
  if (!((!rho && (usl.UslPostGaz || usl.UslPostDavl || usl.UslPostBar)) || (rho && (usl.UslPostRrab || usl.UslPostRst))))
    return;
  blank();
  L(0, "УСЛОВНО-ПОСТОЯННЫЕ ВЕЛИЧИНЫ");
  blank();
  // Gas parameters are listed only for the GOST 30319.2 method with the gas condition-constant,
  // described by standard density, nitrogen and carbon dioxide.
  if (!rho && fig.setup.method == calc::GasMethod::Gost30319_2 && usl.UslPostGaz) {
    L(0, "Параметры газа - ", status("Tip_rst", "Tip_Kor", false));
    // The control names of one gas parameter: range panel and bounds, unit, value, error panel,
    // error kind and value, and deviation panel, unit and value.
    struct Param {
      const char *rangePanel, *min, *max, *unit, *value, *errorPanel, *kind, *error, *deviationPanel, *deviationUnit,
          *deviation;
      std::string_view what;  // "плотности газа при стандартных условиях", "молярной доли азота", …
      // The item of the deviation's unit list the pass reads as a relative deviation in %.
      int relativeItem;
    };
    const Param params[] = {
        {"PanelR3", "RstDiapMinStr", "RstDiapMaxStr", "RstSisEd", "RstStr", "PanelR2", "RstTipPogr", "RstSisStr", "PanelR4",
         "RstOtklEd", "RstOtklStr", "плотности газа при стандартных условиях", form::kDensityDeviationRelative},
        {"PanelN3", "N2DiapMinStr", "N2DiapMaxStr", "N2sisEd", "N2Str", "PanelN2", "N2TipPogr", "N2SisStr", "PanelN4",
         "N2OtklEd", "N2OtklStr", "молярной доли азота", form::kFractionDeviationRelative},
        {"PanelC3", "CO2DiapMinStr", "CO2DiapMaxStr", "CO2sisEd", "CO2Str", "PanelC2", "CO2TipPogr", "CO2SisStr", "PanelC4",
         "CO2OtklEd", "CO2OtklStr", "молярной доли диоксида углерода", form::kFractionDeviationRelative},
    };
    for (const Param& p : params) {
      const std::string what(p.what);
      const std::string unit = shown(p.unit);
      // Each part is written only when its panel is shown, except the value, which is always
      // written.
      if (f.isShown(p.rangePanel)) L(0, "Диапазон возможного изменения " + what + " ", range(p.min, p.max), unit);
      L(0, "Условно-постоянное значение " + what, txt(p.value), unit);
      if (f.isShown(p.errorPanel)) {
        // Item 0 of the error kind gives a relative error in %; any other item gives an absolute
        // error in the parameter's unit.
        if (idx(p.kind) == 0)
          L(0, "Относительная погрешность определения условно-постоянного значения " + what + " ",
            "±" + errorValue(p.error), "%");
        else
          L(0, "Абсолютная погрешность определения условно-постоянного значения " + what + " ",
            "±" + errorValue(p.error), unit);
      }
      if (f.isShown(p.deviationPanel)) {
        const std::string tail = " от условно-постоянного значения в период между корректировками";
        // The deviation is relative only when its unit list is on relativeItem. Unlike the error,
        // the deviation is printed as typed and does not go through errorValue.
        if (idx(p.deviationUnit) == p.relativeItem)
          L(0, "Возможное относительное отклонение " + what + tail, "±" + txt(p.deviation), "%");
        else
          L(0, "Возможное абсолютное отклонение " + what + tail, "±" + txt(p.deviation), unit);
      }
    }
  }
  // One quantity taken as condition-constant: its status, range, value, and for a corrected one
  // its deviation and the error of determining it.
  struct Quantity {
    // The unit fields may hold a control's name or a literal unit; unitOf decides which when the
    // line is written.
    std::string heading, mode, interval, what, min, max, rangeUnit, value, valueUnit, deviation, deviationUnit, kind,
        error, errorUnit;
  };
  // Status, range and value are always written. The deviation and the error of determining follow
  // only when mode is on item 1, the item status reports as corrected.
  const auto quantity = [&](const Quantity& q) {
    L(0, q.heading, status(q.mode, q.interval, true));
    L(0, "Диапазон возможного изменения " + q.what + " ", range(q.min, q.max), unitOf(q.rangeUnit));
    L(0, "Условно-постоянное значение " + q.what, txt(q.value), unitOf(q.valueUnit));
    if (idx(q.mode) != 1) return;
    L(0, "Возможное отклонение " + q.what + " от условно-постоянного значения в период между корректировками",
      "±" + txt(q.deviation), unitOf(q.deviationUnit));
    L(0, "Погрешность определения условно-постоянного значения " + q.what + " - " + shown(q.kind),
      "±" + errorValue(q.error), unitOf(q.errorUnit));
  };
  if (!rho && usl.UslPostDavl && f.isShown("TabSheet8")) {
    // The gauge flag picks both the heading and the genitive phrase used in each caption, e.g.
    // gauge gives "избыточного давления".
    const bool gauge = fig.setup.gaugePressure;
    const std::string P = gauge ? "избыточного" : "абсолютного";
    quantity({gauge ? "Избыточное давление - " : "Абсолютное давление - ", "TipIzmIzb", "Tip_KorIzb", P + " давления",
              "PIzbMinStr", "PIzbMaxStr", "PIzbPredEd1", "PizbStr", "PizbEd", "PizbOtklStr", "PIzbOtklEd", "PIzbTipOpr",
              "PIzbOprStr", "PIzbOprEd"});
  }
  if (!rho && usl.UslPostBar && f.isShown("TabSheet14"))
    quantity({"Атмосферное давление - ", "TipIzmBar", "Tip_KorBar", "атмосферного давления", "PbarMinStr1", "PbarMaxStr1",
              "PbarPredEd1", "PbarStr", "PbarEd", "PbarOtklStr", "PbarOtklEd", "PbarTipOpr", "PbarOprStr", "PbarOprEd"});
  // Under Rho, either density or both may be written, each when its tab is shown and it is
  // condition-constant.
  if (rho && usl.UslPostRrab && f.isShown("TabSheet3"))
    quantity({"Плотность газа при рабочих условиях - ", "TipIzmRrab", "Tip_KorRrab",
              "плотности газа при рабочих условиях", "Rrab_MinStr", "Rrab_MaxStr", "RrabEd", "rrab_Str", "RrabEd",
              "Rrab_OtklStr", "Rrab_OtklEd", "Rrab_TipOpr", "Rrab_OprStr", "Rrab_OprEd"});
  if (rho && usl.UslPostRst && f.isShown("TabSheet5"))
    quantity({"Плотность газа при стандартных условиях - ", "TipIzmRst", "Tip_KorRst",
              "плотности газа при стандартных условиях", "Rst_MinStr", "Rst_MaxStr", "RstEd", "rst_str", "RstEd",
              "Rst_OtklStr", "Rst_OtklEd", "Rst_TipOpr", "Rst_OprStr", "Rst_OprEd"});
}

// Written only when a volume was given. The working volume and the duration are the typed texts,
// while the standard volume is the pass's Vc put through formatRounded with 2 and the report's
// separator.
void Builder::volume() {
  if (!fig.setup.volumeGiven) return;
  blank();
  L(0, "РАСЧЕТ ОБЪЕМА ГАЗА, приведенного к стандартным условиям:");
  L(0, "Объем при рабочих условиях", txt("Qstr"), "м³");
  L(0, "Продолжительность периода измерений", txt("TauStr"), "ч");
  L(1, "Объем при заданных параметрах потока, приведенный к стандартным условиям", text::formatRounded(fig.Vc, 2, sep), "м³");
}

}  // namespace tarikon::report::detail
