// Unit labels of the instrument errors and the hints of the addition-mode lists. Each error value has a unit label (a disabled field): "%" while its kind
// list shows a relative or reduced error, the unit of the quantity while it shows an absolute one.
#include <string_view>
#include <utility>

#include "form/rules/channels.h"
#include "form/rules/tables.h"
#include "form/selectors.h"

namespace tarikon::form {
namespace {

constexpr std::string_view kmA = "мА";
constexpr std::string_view kPulses = "имп./10000";
constexpr std::string_view kDensity = "кг/м³";
constexpr std::string_view kCelsius = "°C";

// Where the absolute unit of an error comes from.
enum class Unit {
  Pizb,            // the unit shown in PizbEd
  Pbar,            // the unit shown in PbarEd
  Ted,             // the unit of the gas temperature
  T2,              // the second temperature converter: its input signal
  dP2,             // the second flow converter: the flowmeter's output signal
  mA,              // a current signal
  Density,         // kg/m³
  KanaldP,         // the device's flow channel: the signal of the last flow converter
  KanalT,          // the device's temperature channel: the signal of the last temperature converter
};

struct UnitLabel {
  std::string_view handler, kind, label;
  Unit unit;
};

// Each kind list drives its own unit label through the handler of its change.
constexpr UnitLabel kUnitLabels[] = {
    {"PIzbTipOprChange", "PIzbTipOpr", "PIzbOprEd", Unit::Pizb},
    {"PbarTipOprChange", "PbarTipOpr", "PbarOprEd", Unit::Pbar},
    {"Rrab_TipOprChange", "Rrab_TipOpr", "Rrab_OprEd", Unit::Density},
    {"Rst_TipOprChange", "Rst_TipOpr", "Rst_OprEd", Unit::Density},
    {"RrabTipPogrChange", "RrabTipPogr", "RrabPogrEd", Unit::Density},
    {"RrabTipdopPogrChange", "RrabTipdopPogr", "RrabDopPogrEd", Unit::Density},
    {"rst1TipPogrChange", "Rst1TipPogr", "Rst1PogrEd", Unit::Density},
    {"rst1tipdopPogrChange", "Rst1TipdopPogr", "Rst1DopPogrEd", Unit::Density},
    {"PbarTipPogrChange", "PbarTipPogr", "PbarPogrEd", Unit::Pbar},
    {"PbarTipdopPogrChange", "PbarTipdopPogr", "PbarDopPogrEd", Unit::Pbar},
    {"P1tipPogrChange", "P1tipPogr", "P1Ed", Unit::Pizb},
    {"P1tipdopPogrChange", "P1tipdopPogr", "P1dopEd", Unit::Pizb},
    {"P2tipPogrChange", "P2tipPogr", "P2Ed", Unit::mA},
    {"P2tipdopPogrChange", "P2tipdopPogr", "P2dopEd", Unit::mA},
    {"P3tipPogrChange", "P3tipPogr", "P3ed", Unit::mA},
    {"P3tipdopPogrChange", "P3tipdopPogr", "P3DopEd", Unit::mA},
    {"T1tipPogrChange", "T1tipPogr", "T1sisEd", Unit::Ted},
    {"T1tipdopPogrChange", "T1tipdopPogr", "T1dopEd", Unit::Ted},
    {"T2tipPogrChange", "T2tipPogr", "T2sisEd", Unit::T2},
    {"T2tipdopPogrChange", "T2tipdopPogr", "T2dopEd", Unit::T2},
    {"T3tipPogrChange", "T3tipPogr", "T3sisEd", Unit::mA},
    {"T3tipdopPogrChange", "T3tipdopPogr", "T3dopEd", Unit::mA},
    {"dP2tippogrChange", "dP2tipPogr", "dP2sisEd", Unit::dP2},
    {"dP2tipdopPogrChange", "dP2tipdopPogr", "dP2dopEd", Unit::dP2},
    {"dP3tippogrChange", "dP3tipPogr", "dP3sisEd", Unit::mA},
    {"dP3tipdopPogrChange", "dP3tipdopPogr", "dP3dopEd", Unit::mA},
    {"TipPogrKanaldPChange", "TipPogrKanaldP", "PogrKanaldPEd", Unit::KanaldP},
    {"TipPogrKanaldPdopChange", "TipPogrKanaldPdop", "PogrKanaldPdopEd", Unit::KanaldP},
    {"TipPogrKanalTChange", "TipPogrKanalT", "PogrKanalTEd", Unit::KanalT},
    {"TipPogrKanalTdopChange", "TipPogrKanalTdop", "PogrKanalTdopEd", Unit::KanalT},
    {"TipPogrKanalPChange", "TipPogrKanalP", "PogrKanalPEd", Unit::mA},
    {"TipPogrKanalPdopChange", "TipPogrKanalPdop", "PogrKanalPdopEd", Unit::mA},
    {"TipPogrKanalPbarChange", "TipPogrKanalPbar", "PogrKanalPbarEd", Unit::mA},
    {"TipPogrKanalPbardopChange", "TipPogrKanalPbardop", "PogrKanalPbardopEd", Unit::mA},
    {"TipPogrKanalrrabChange", "TipPogrKanalrrab", "PogrKanalrrabEd", Unit::mA},
    {"TipPogrKanalrrabdopChange", "TipPogrKanalrrabdop", "PogrKanalrrabdopEd", Unit::mA},
    {"TipPogrKanalrstChange", "TipPogrKanalrst", "PogrKanalrstEd", Unit::mA},
    {"TipPogrKanalrstdopChange", "TipPogrKanalrstdop", "PogrKanalrstdopEd", Unit::mA},
};

std::string absoluteUnit(const Form& f, Unit u) {
  using channels::Chain;
  switch (u) {
    case Unit::Pizb: return f.shownItem("PizbEd");
    case Unit::Pbar: return f.shownItem("PbarEd");
    case Unit::Ted: return f.text("Ted");
    case Unit::T2:
      if (f.index("T11tip") == static_cast<int>(T11tip::ResistanceThermometer)) return f.text("Ted");
      return std::string(f.index("Tvyh1") == static_cast<int>(TemperatureOutput::Current) ? kmA : kCelsius);
    case Unit::dP2:
      return std::string(f.index("Qvyh1") == static_cast<int>(FlowOutput::Pulse) ? kPulses : kmA);
    case Unit::mA: return std::string(kmA);
    case Unit::Density: return std::string(kDensity);
    case Unit::KanaldP:
      if (channels::elementsInUse(f, Chain::Flow) > 1) return std::string(kmA);
      return std::string(f.index("Qvyh1") == static_cast<int>(FlowOutput::Pulse) ? kPulses : kmA);
    case Unit::KanalT:
      if (channels::elementsInUse(f, Chain::Temperature) > 1) return std::string(kmA);
      if (f.index("T11tip") == static_cast<int>(T11tip::Transmitter) &&
          f.index("Tvyh1") == static_cast<int>(TemperatureOutput::Current))
        return std::string(kmA);
      return std::string(kCelsius);
  }
  return {};
}

void applyUnitLabel(Form& f, const UnitLabel& u) {
  f.setText(u.label, f.shownItem(u.kind) == "абсолютная" ? absoluteUnit(f, u.unit) : "%");
}

template <std::size_t I>
void unitLabelRule(Form& f) {
  applyUnitLabel(f, kUnitLabels[I]);
}

// The addition-mode lists: the hint of each is the item it shows.
constexpr std::string_view kAddLists[] = {
    "TipAdddP1",     "TipAdddP2",    "TipAdddP3",    "TipAddT1",        "TipAddT2",
    "TipAddT3",      "TipAddP1",     "TipAddP2",     "TipAddP3",        "TipAddKanaldP",
    "TipAddKanalT",  "TipAddKanalP", "TipAddKanalPbar", "TipAddKanalrrab", "TipAddKanalrst",
};
constexpr std::string_view kAddHandlers[] = {
    "TipAdddP1Change",     "TipAdddP2Change",    "TipAdddP3Change",    "TipAddT1Change",
    "TipAddT2Change",      "TipAddT3Change",     "TipAddP1Change",     "TipAddP2Change",
    "TipAddP3Change",      "TipAddKanaldPChange", "TipAddKanalTChange", "TipAddKanalPChange",
    "TipAddKanalPbarChange", "TipAddKanalrrabChange", "TipAddKanalrstChange",
};
static_assert(std::size(kAddLists) == std::size(kAddHandlers));

template <std::size_t I>
void hintRule(Form& f) {
  f.setHint(kAddLists[I], f.shownItem(kAddLists[I]));
}

template <std::size_t... I>
void addUnitLabelRules(std::vector<Rule>& t, std::index_sequence<I...>) {
  // In the replay the chains' rule (InitPanelIK) has just applied every label.
  (t.push_back({.handler = kUnitLabels[I].handler,
                .run = unitLabelRule<I>,
                .triggers = {kUnitLabels[I].kind},
                .afterLoad = false}),
   ...);
}

template <std::size_t... I>
void addHintRules(std::vector<Rule>& t, std::index_sequence<I...>) {
  (t.push_back({.handler = kAddHandlers[I], .run = hintRule<I>, .triggers = {kAddLists[I]}}), ...);
}

}  // namespace

void channels::applyUnitLabels(Form& f) {
  for (const UnitLabel& u : kUnitLabels) applyUnitLabel(f, u);
}

const std::vector<Rule>& unitRules() {
  static const std::vector<Rule> t = [] {
    std::vector<Rule> t;
    addUnitLabelRules(t, std::make_index_sequence<std::size(kUnitLabels)>{});
    addHintRules(t, std::make_index_sequence<std::size(kAddLists)>{});
    return t;
  }();
  return t;
}

}  // namespace tarikon::form
