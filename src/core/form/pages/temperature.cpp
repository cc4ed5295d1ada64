// Catalogue of the main window: "Средства измерений" / "СИ температуры".
#include "form/pages/instrument.h"

namespace tarikon::form {

using K = Kind;
using instrument::Converter;

// Returns the controls of the temperature page TabSheet9. PanelT holds the sensor kind, identity,
// range and tolerance row, followed by the transmitter errors and output. The second and third
// converters sit directly on the page.
const std::vector<ControlDef>& pageTemperatureCatalogue() {
  // Built once by an immediately invoked lambda, because several pieces are appended after the
  // literal list.
  static const std::vector<ControlDef> t = [] {
    // TpredEd is a FixedUnit defaulting to °С and disabled, so the range unit cannot be changed.
    // As a worked number, coefficients 0.15 and 0.002 at t = −50 °C give ±(0.15 + 0.002·50) =
    // ±0.25 °C. Label53 and Label163 use unitOf instead of labelFor, so each follows its number
    // field and the row reads left to right.
    std::vector<ControlDef> t = {
        {.name = "PanelT", .kind = K::Panel, .parent = "TabSheet9"},
        {.name = "T11tip", .kind = K::List, .parent = "PanelT",
         .items = {"Термопреобразователь сопротивления", "Преобразователь температуры"}, .def = "0", .line = 85},
        {.name = "T1tip", .kind = K::TextField, .parent = "PanelT", .caption = "Тип", .def = "", .line = 442},
        {.name = "T1reg", .kind = K::TextField, .parent = "PanelT", .caption = "№", .def = "", .line = 443},
        {.name = "TminStr", .kind = K::NumberField, .parent = "PanelT", .caption = "Диапазон измерений  (tн - tв) ",
         .def = "0", .line = 73},
        {.name = "TmaxStr", .kind = K::NumberField, .parent = "PanelT", .def = "0", .line = 74},
        {.name = "TpredEd", .kind = K::FixedUnit, .parent = "PanelT", .def = "°С", .line = 75, .unitOf = "TmaxStr",
         .disabled = true},

        // The tolerance of a resistance thermometer, ±(T11str + T12str·|t|) with t in °C: the
        // class fills both coefficients; they are typed only "с индивидуальной МХ".
        {.name = "Label154", .kind = K::Label, .parent = "PanelT", .caption = "Класс допуска",
         .labelFor = "Tclass"},
        {.name = "Tclass", .kind = K::List, .parent = "PanelT",
         .items = {"класс AA", "класс A", "класс B", "класс C", "с индивидуальной МХ"}, .def = "1", .line = 298},
        // The row reads "±(" T11str "+" T12str "·|t| ) °C" on one line.
        {.name = "Label162", .kind = K::Label, .parent = "PanelT", .caption = "±(", .labelFor = "T11str"},
        {.name = "T11str", .kind = K::NumberField, .parent = "PanelT", .def = "0", .line = 86, .disabled = true},
        {.name = "Label53", .kind = K::Label, .parent = "PanelT", .caption = "+", .unitOf = "T11str"},
        {.name = "T12str", .kind = K::NumberField, .parent = "PanelT", .def = "0", .line = 87, .disabled = true},
        {.name = "Label163", .kind = K::Label, .parent = "PanelT", .caption = "·|t| ) °C", .unitOf = "T12str"},
    };

    // A temperature transmitter: its errors and output.
    instrument::add(t, instrument::ErrorPair{
        .parent = "PanelT",
        .main = {.label = "Label52", .caption = "Основная погрешность", .kinds = items(kLErr3), .kind = "T1tipPogr",
                 .kindDef = "2", .kindLine = 79, .value = "T1sisstr", .valueLine = 82, .unit = "T1sisEd",
                 .unitText = "°C"},
        .dop = {.label = "Label45", .caption = "Дополнительная погрешность", .kinds = items(kLErr3),
                .kind = "T1tipdopPogr", .kindDef = "2", .kindLine = 299, .value = "T1dopStr", .valueLine = 302,
                .unit = "T1dopEd", .unitText = "°C"},
        .add = "TipAddT1", .addLine = 305});
    // The output label and list are pushed after the error pair, so within PanelP the output comes
    // after the errors. Tvyh1 has its own three items, including "Аналоговый, Ом", where the
    // converters draw theirs from kLVyh, and it is kept on clearing.
    t.push_back({.name = "Label148", .kind = K::Label, .parent = "PanelT", .caption = "Выход", .labelFor = "Tvyh1"});
    t.push_back({.name = "Tvyh1", .kind = K::List, .parent = "PanelT",
                 .items = {"Цифровой", "4 - 20 мА", "Аналоговый, Ом"}, .def = "0", .line = 511, .keep = true});

    // The second converter; with a resistance thermometer its range is that of the channel.
    instrument::add(t, Converter{
        .parent = "TabSheet9", .check = "T2check", .checkCaption = "2-й преобразователь", .checkLine = 77,
        .group = "GroupBox26",
        .identity = {.tip = "T2tip", .tipLine = 444, .reg = "T2reg", .regLine = 445, .output = "Tvyh2",
                     .outputs = items(kLVyh), .outputLine = 531},
        .errors = {.main = {.caption = "Основная погрешность", .kinds = items(kLErr3), .kind = "T2tipPogr",
                            .kindDef = "2", .kindLine = 80, .value = "T2sisstr", .valueLine = 83, .unit = "T2sisEd",
                            .unitText = "°C"},
                   .dop = {.caption = "Дополнительная погрешность", .kinds = items(kLErr3), .kind = "T2tipdopPogr",
                           .kindDef = "2", .kindLine = 300, .value = "T2dopStr", .valueLine = 303,
                           .unit = "T2dopEd", .unitText = "°C"},
                   .add = "TipAddT2", .addLine = 306}});
    // The parent, GroupBox26, is the group named by the second Converter above, so these entries
    // have to be added after that call. tmin2str and Tmax2str are kept on clearing, and Tpred2Ed
    // is fixed and disabled like TpredEd.
    const std::vector<ControlDef> range2 = {
        {.name = "tmin2str", .kind = K::NumberField, .parent = "GroupBox26",
         .caption = "Диапазон измерений  (tн - tв)", .def = "0", .line = 518, .keep = true},
        {.name = "Tmax2str", .kind = K::NumberField, .parent = "GroupBox26", .def = "0", .line = 519, .keep = true},
        // On reading the file the unit is set to "°С" whatever the line holds.
        {.name = "Tpred2Ed", .kind = K::FixedUnit, .parent = "GroupBox26", .def = "°С", .line = 520,
         .unitOf = "Tmax2str", .disabled = true},
    };
    // Appended between the second and third converter, so the range follows the T2 controls and
    // comes before everything in GroupBox27.
    t.insert(t.end(), range2.begin(), range2.end());
    // The third converter goes in GroupBox27 with check box T3check. Like the second, it sits on
    // TabSheet9 itself rather than in PanelT. Its error kinds default to "2", as for the other
    // temperature instruments, while the pressure page uses "1".
    instrument::add(t, Converter{
        .parent = "TabSheet9", .check = "T3check", .checkCaption = "3-й преобразователь", .checkLine = 78,
        .group = "GroupBox27",
        .identity = {.tip = "T3tip", .tipLine = 446, .reg = "T3reg", .regLine = 447, .output = "Tvyh3",
                     .outputs = items(kLVyh), .outputLine = 532},
        .errors = {.main = {.caption = "Основная погрешность", .kinds = items(kLErr3), .kind = "T3tipPogr",
                            .kindDef = "2", .kindLine = 81, .value = "T3sisstr", .valueLine = 84, .unit = "T3sisEd",
                            .unitText = "мА"},
                   .dop = {.caption = "Дополнительная погрешность", .kinds = items(kLErr3), .kind = "T3tipdopPogr",
                           .kindDef = "2", .kindLine = 301, .value = "T3dopStr", .valueLine = 304,
                           .unit = "T3dopEd", .unitText = "мА"},
                   .add = "TipAddT3", .addLine = 307}});
    // Hands the finished vector back to initialise the static.
    return t;
  }();
  // Every call returns this one table.
  return t;
}

}  // namespace tarikon::form
