// The measuring chains: an instrument and its second and third converters, their output
// signals, and the conversion channels of the computing device that follow the last converter.
#include "form/rules/channels.h"

#include <array>
#include <string_view>
#include <vector>

#include "form/rules/tables.h"
#include "form/selectors.h"

namespace tarikon::form {
namespace channels {
namespace {

constexpr std::string_view kRelative = "относительная";
constexpr std::string_view kAbsolute = "абсолютная";
constexpr std::string_view kReduced = "приведенная";

bool measuredPressure(const Form& f) {
  return tipPer(f) == TipPer::PTZ && f.index("TipIzmIzb") == static_cast<int>(TipIzm::Measured);
}
bool always(const Form&) { return true; }

// A chain: the outputs of its three elements, the check boxes and groups of the second and
// third converters, and the condition under which the chain feeds the computing device at all.
struct ChainDef {
  std::array<std::string_view, 3> output;
  std::array<std::string_view, 2> check;
  std::array<std::string_view, 2> group;
  bool (*feeds)(const Form&);
};

constexpr ChainDef kChains[] = {
    /* Flow */ {{"Qvyh1", "Qvyh2", "Qvyh3"}, {"dP2check", "dP3check"}, {"GroupBox20", "GroupBox25"}, always},
    /* Temperature */ {{"Tvyh1", "Tvyh2", "Tvyh3"}, {"T2check", "T3check"}, {"GroupBox26", "GroupBox27"}, always},
    /* Pressure: only a measured pressure of pTZ conversion */
    {{"Pvyh1", "Pvyh2", "Pvyh3"}, {"P2check", "P3check"}, {"GroupBox28", "GroupBox29"}, measuredPressure},
};

const ChainDef& def(Chain c) { return kChains[static_cast<int>(c)]; }

// The output of element i of a chain. A resistance thermometer gives a resistance whatever its
// hidden output list holds (a file may hold another value).
int output(const Form& f, Chain c, std::size_t i) {
  if (c == Chain::Temperature && i == 0 &&
      f.index("T11tip") == static_cast<int>(T11tip::ResistanceThermometer))
    return static_cast<int>(TemperatureOutput::Resistance);
  return f.index(def(c).output[i]);
}

// The row of a conversion channel in the group PanelIK: whether it is shown, and its elements
// (the formula buttons follow their fields).
struct RowDef {
  bool (*shown)(const Form&);
  std::array<std::string_view, 8> elements;
};

bool flowRow(const Form& f) { return lastOutput(f, Chain::Flow) != 0; }
bool temperatureRow(const Form& f) { return lastOutput(f, Chain::Temperature) != 0; }
bool pressureRow(const Form& f) { return measuredPressure(f) && lastOutput(f, Chain::Pressure) != 0; }
// The atmospheric pressure: an input of its own only with the gauge pressure of pTZ conversion.
bool atmosphericRow(const Form& f) {
  return tipPer(f) == TipPer::PTZ && f.checked("pr_Pbar") &&
         f.index("TipIzmBar") == static_cast<int>(TipIzm::Measured) && f.index("Pbarvyh1") != 0;
}
bool workingDensityRow(const Form& f) {
  return tipPer(f) == TipPer::Rho && f.index("TipIzmRrab") == static_cast<int>(TipIzm::Measured) &&
         f.index("Rrabvyh1") != 0;
}
bool standardDensityRow(const Form& f) {
  return tipPer(f) == TipPer::Rho && f.index("TipIzmRst") == static_cast<int>(TipIzm::Measured) &&
         f.index("Rstvyh1") != 0;
}

constexpr RowDef kRows[] = {
    {flowRow,
     {"Label115", "TipPogrKanaldP", "PogrKanaldPStr", "PogrKanaldPEd", "TipPogrKanaldPdop", "PogrKanaldPdopStr",
      "PogrKanaldPdopEd", "TipAddKanaldP"}},
    {temperatureRow,
     {"LabelKanalT", "TipPogrKanalT", "PogrKanalTStr", "PogrKanalTEd", "TipPogrKanalTdop", "PogrKanalTdopStr",
      "PogrKanalTdopEd", "TipAddKanalT"}},
    {pressureRow,
     {"Label118", "TipPogrKanalP", "PogrKanalPStr", "PogrKanalPEd", "TipPogrKanalPdop", "PogrKanalPdopStr",
      "PogrKanalPdopEd", "TipAddKanalP"}},
    {atmosphericRow,
     {"Label117", "TipPogrKanalPbar", "PogrKanalPbarStr", "PogrKanalPbarEd", "TipPogrKanalPbardop",
      "PogrKanalPbardopStr", "PogrKanalPbardopEd", "TipAddKanalPbar"}},
    // The density panels are shown by the method table of the main pages, by this condition.
    {workingDensityRow, {}},
    {standardDensityRow, {}},
};

// The error kinds a converter's error may be stated in: the reduced error only where the
// signal has a range to be reduced to.
const std::vector<std::string>& kinds(bool reduced) {
  static const std::vector<std::string> kTwo{std::string(kRelative), std::string(kAbsolute)};
  static const std::vector<std::string> kThree{std::string(kRelative), std::string(kAbsolute), std::string(kReduced)};
  return reduced ? kThree : kTwo;
}

void setAll(Form& f, std::initializer_list<std::string_view> names, const std::vector<std::string>& items) {
  for (std::string_view n : names) f.setItems(n, items);
}

// The item lists of the error kinds: those of the first element's converter follow its
// output; a channel row fed by a second or third converter (a current signal) offers all three.
void deriveKindLists(Form& f) {
  const std::vector<std::string>& all = kinds(true);

  const bool flowCurrent = f.index("Qvyh1") == static_cast<int>(FlowOutput::Current);
  setAll(f, {"TipPogrKanaldPdop", "dP2tipPogr", "dP2tipdopPogr"}, kinds(flowCurrent));
  setAll(f, {"dP3tipPogr", "dP3tipdopPogr"}, all);
  f.setItems("TipPogrKanaldP", elementsInUse(f, Chain::Flow) == 1 ? kinds(flowCurrent) : all);

  // A resistance thermometer's signal is converted by its absolute error in °C only.
  const bool transmitter = f.index("T11tip") == static_cast<int>(T11tip::Transmitter);
  const bool tCurrent = f.index("Tvyh1") == static_cast<int>(TemperatureOutput::Current);
  setAll(f, {"TipPogrKanalTdop", "T2tipPogr", "T2tipdopPogr"}, kinds(transmitter && tCurrent));
  setAll(f, {"T3tipPogr", "T3tipdopPogr"}, all);
  static const std::vector<std::string> kAbsoluteOnly{std::string(kAbsolute)};
  if (elementsInUse(f, Chain::Temperature) > 1)
    f.setItems("TipPogrKanalT", all);
  else if (transmitter)
    f.setItems("TipPogrKanalT", kinds(tCurrent));
  else
    f.setItems("TipPogrKanalT", kAbsoluteOnly);
}

}  // namespace

Layout deviceLayout(const Form& f) {
  const bool p5 = f.checked("pIK5"), p6 = f.checked("pIK6"), p8 = f.checked("pIK8");
  if (p5 && !p8 && !p6) return Layout::A;
  if (p6) return Layout::B;
  return Layout::C;
}

int elementsInUse(const Form& f, Chain c) {
  const ChainDef& d = def(c);
  if (!d.feeds(f) || output(f, c, 0) == 0 || !f.checked(d.check[0])) return 1;
  if (output(f, c, 1) == 0 || !f.checked(d.check[1])) return 2;
  return 3;
}

int lastOutput(const Form& f, Chain c) { return output(f, c, static_cast<std::size_t>(elementsInUse(f, c) - 1)); }

bool rowShown(const Form& f, Channel c) { return kRows[static_cast<int>(c)].shown(f); }

void InitPanelIK(Form& f) {
  for (const RowDef& r : kRows) {
    const bool shown = r.shown(f);
    for (std::string_view n : r.elements)
      if (!n.empty()) f.setVisible(n, shown);
  }
  // PanelIKTP (the temperature and pressure channels) follows the conversion method.
  const bool tp = f.at("PanelIKTP").visible;
  const bool any = rowShown(f, Channel::Flow) || rowShown(f, Channel::WorkingDensity) ||
                   rowShown(f, Channel::StandardDensity) ||
                   (tp && (rowShown(f, Channel::Temperature) || rowShown(f, Channel::Pressure) ||
                           rowShown(f, Channel::Atmospheric)));
  f.setVisible("PanelIK", deviceLayout(f) == Layout::C && !f.checked("pIK4") && any);
}

void deriveChains(Form& f) {
  for (Chain c : {Chain::Flow, Chain::Temperature, Chain::Pressure}) {
    const ChainDef& d = def(c);
    const int n = elementsInUse(f, c);
    f.setVisible(d.check[0], d.feeds(f) && output(f, c, 0) != 0);
    f.setVisible(d.group[0], n >= 2);
    f.setVisible(d.check[1], n >= 2 && output(f, c, 1) != 0);
    f.setVisible(d.group[1], n >= 3);
  }
  deriveKindLists(f);
  InitPanelIK(f);
  applyUnitLabels(f);
}

}  // namespace channels

namespace {

// An output or a chain check box changed: the user's change ends the chain behind it (the
// converters behind a changed element are unchecked); the chain's view, the channel rows and
// the unit labels of the converters' errors follow the values.
void chainChanged(Form& f, std::initializer_list<std::string_view> unchecked) {
  if (!f.loading())
    for (std::string_view n : unchecked) f.setChecked(n, false);
  channels::deriveChains(f);
}

}  // namespace

void Qvyh1Change(Form& f) { chainChanged(f, {"dP2check", "dP3check"}); }
void Qvyh2Change(Form& f) { chainChanged(f, {"dP3check"}); }
void Qvyh3Change(Form& f) { chainChanged(f, {}); }
void Tvyh1Change(Form& f) { chainChanged(f, {"T2check", "T3check"}); }
void Tvyh2Change(Form& f) { chainChanged(f, {"T3check"}); }
void Tvyh3Change(Form& f) { chainChanged(f, {}); }
void Pvyh1Change(Form& f) { chainChanged(f, {"P2check", "P3check"}); }
void Pvyh2Change(Form& f) { chainChanged(f, {"P3check"}); }
void Pvyh3Change(Form& f) { chainChanged(f, {}); }
void Pbarvyh1Change(Form& f) { chainChanged(f, {}); }
void Rrabvyh1Change(Form& f) { chainChanged(f, {}); }
void Rstvyh1Change(Form& f) { chainChanged(f, {}); }
void dP2checkClick(Form& f) { chainChanged(f, {"dP3check"}); }
void dP3checkClick(Form& f) { chainChanged(f, {}); }
void T2checkClick(Form& f) { chainChanged(f, {"T3check"}); }
void T3checkClick(Form& f) { chainChanged(f, {}); }
void P2checkClick(Form& f) { chainChanged(f, {"P3check"}); }
void P3checkClick(Form& f) { chainChanged(f, {}); }

const std::vector<Rule>& channelRules() {
  // While loading each of these only derives the chains, which InitPanelIK below does once
  // for the replay.
  static const std::vector<Rule> t = {
      {.handler = "Qvyh1Change", .run = Qvyh1Change, .triggers = {"Qvyh1"}, .afterLoad = false},
      {.handler = "dP2checkClick", .run = dP2checkClick, .triggers = {"dP2check"}, .afterLoad = false},
      {.handler = "dP3checkClick", .run = dP3checkClick, .triggers = {"dP3check"}, .afterLoad = false},
      {.handler = "Qvyh2Change", .run = Qvyh2Change, .triggers = {"Qvyh2"}, .afterLoad = false},
      {.handler = "Qvyh3Change", .run = Qvyh3Change, .triggers = {"Qvyh3"}, .afterLoad = false},
      {.handler = "Tvyh1Change", .run = Tvyh1Change, .triggers = {"Tvyh1"}, .afterLoad = false},
      {.handler = "T2checkClick", .run = T2checkClick, .triggers = {"T2check"}, .afterLoad = false},
      {.handler = "T3checkClick", .run = T3checkClick, .triggers = {"T3check"}, .afterLoad = false},
      {.handler = "Tvyh2Change", .run = Tvyh2Change, .triggers = {"Tvyh2"}, .afterLoad = false},
      {.handler = "Tvyh3Change", .run = Tvyh3Change, .triggers = {"Tvyh3"}, .afterLoad = false},
      {.handler = "Pvyh1Change", .run = Pvyh1Change, .triggers = {"Pvyh1"}, .afterLoad = false},
      {.handler = "P2checkClick", .run = P2checkClick, .triggers = {"P2check"}, .afterLoad = false},
      {.handler = "P3checkClick", .run = P3checkClick, .triggers = {"P3check"}, .afterLoad = false},
      {.handler = "Pvyh2Change", .run = Pvyh2Change, .triggers = {"Pvyh2"}, .afterLoad = false},
      {.handler = "Pvyh3Change", .run = Pvyh3Change, .triggers = {"Pvyh3"}, .afterLoad = false},
      {.handler = "Pbarvyh1Change", .run = Pbarvyh1Change, .triggers = {"Pbarvyh1"}, .afterLoad = false},
      {.handler = "Rrabvyh1Change", .run = Rrabvyh1Change, .triggers = {"Rrabvyh1"}, .afterLoad = false},
      {.handler = "Rstvyh1Change", .run = Rstvyh1Change, .triggers = {"Rstvyh1"}, .afterLoad = false},
      // The chains and the channel rows also follow the inputs of the main pages (the conversion
      // method, the kind of pressure, whether a quantity is measured), after their own rules.
      {.handler = "InitPanelIK", .run = channels::deriveChains,
       .triggers = {"TipPer", "sreda", "metod", "pr_Pbar", "TipIzmIzb", "TipIzmBar", "TipIzmRrab", "TipIzmRst"}},
  };
  return t;
}

}  // namespace tarikon::form
