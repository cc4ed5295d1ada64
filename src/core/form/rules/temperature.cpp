// State rules of the page "СИ температуры": the kind of the first instrument (a resistance
// thermometer with its tolerance class, or a transmitter with its stated errors and output) and
// the tolerance coefficients of GOST 6651-2009. (The output signals and the converters of the
// temperature chain: form/rules/channels.cpp.)
#include <array>
#include <string_view>

#include "form/rules/channels.h"
#include "form/rules/tables.h"
#include "form/selectors.h"

namespace tarikon::form {
namespace {

// Shown with a resistance thermometer: its class, its tolerance ±(a + b·|t|), and the range of
// the converter that turns its resistance into a signal.
constexpr std::string_view kThermometer[] = {"T11str",   "T12str",   "Label53",  "Tclass",   "Label154",
                                             "Label162", "Label163", "tmin2str", "Tmax2str", "Tpred2Ed"};
// Shown with a transmitter: its stated errors and its output.
constexpr std::string_view kTransmitter[] = {"Label52", "T1tipPogr", "T1sisstr", "T1sisEd",  "T1tipdopPogr",
                                             "T1dopStr", "T1dopEd",  "TipAddT1", "Label45",  "Label148",
                                             "Tvyh1"};

// The messages on the temperature instrument name its kind.
constexpr int kKindMessages[] = {88, 89, 90, 153, 154, 155};

// The tolerance coefficients a and b of the classes AA, A, B and C.
struct Tolerance {
  std::string_view a, b;
};
constexpr std::array<Tolerance, 4> kClassTolerance = {{{"0,1", "0,0017"}, {"0,15", "0,002"}, {"0,3", "0,005"},
                                                      {"0,6", "0,01"}}};

}  // namespace

void T11tipChange(Form& f) {
  const bool thermometer = f.index("T11tip") == static_cast<int>(T11tip::ResistanceThermometer);
  for (std::string_view n : kThermometer) f.setVisible(n, thermometer);
  for (std::string_view n : kTransmitter) f.setVisible(n, !thermometer);
  for (int m : kKindMessages)
    f.setSuffix(m, thermometer ? " термопреобразователя сопротивления" : " преобразователя температуры");
  // A resistance thermometer gives a resistance: its output is fixed, and the chain behind it
  // starts again.
  if (thermometer && !f.loading()) {
    f.setIndex("Tvyh1", static_cast<int>(TemperatureOutput::Resistance));
    Tvyh1Change(f);
  } else {
    channels::deriveChains(f);
  }
}

// The class fills the tolerance coefficients; only "с индивидуальной МХ" has them typed. The
// class decides them also after a load or a clearing: a thermometer of class A is never left
// with the zero tolerance of a cleared form, whatever a file stored beside its class.
void TclassChange(Form& f) {
  const int cls = f.index("Tclass");
  const bool individual = cls == static_cast<int>(Tclass::Individual) || cls < 0;
  f.setEnabled("T11str", individual);
  f.setEnabled("T12str", individual);
  if (individual || cls >= static_cast<int>(kClassTolerance.size())) return;
  const Tolerance& t = kClassTolerance[static_cast<std::size_t>(cls)];
  // The coefficients are written with the program's decimal separator.
  auto withSep = [&](std::string_view v) {
    std::string text(v);
    for (char& c : text)
      if (c == ',') c = f.decimalSeparator();
    return text;
  };
  f.setText("T11str", withSep(t.a));
  f.setText("T12str", withSep(t.b));
}

bool toleranceFixedByClass(const Form& f, std::string_view name) {
  if (name != "T11str" && name != "T12str") return false;
  const int cls = f.index("Tclass");
  return cls >= 0 && cls < static_cast<int>(kClassTolerance.size());
}

const std::vector<Rule>& temperatureRules() {
  static const std::vector<Rule> t = {
      {.handler = "T11tipChange", .run = T11tipChange, .triggers = {"T11tip"}},
      {.handler = "TclassChange", .run = TclassChange, .triggers = {"Tclass"}},
  };
  return t;
}

}  // namespace tarikon::form
