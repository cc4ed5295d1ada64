// The instrument sub-pages of "Средства измерений" in the catalogue: a sample of controls per
// page against the window's definition, and the catalogue's side of their edge cases.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "calc/main_form.h"
#include "form/catalogue.h"

using namespace tarikon;
using form::Kind;

namespace {

// Builds, on first call only, an index from name to definition over every control of every
// catalogue, and hands later calls the same map. emplace keeps the first entry for a name, so if
// two catalogues share a name, lookups resolve to whichever catalogue form::allCatalogues() lists
// first.
const std::map<std::string, const form::ControlDef*>& byName() {
  // The static local is initialised by an immediately invoked lambda, so the map is built exactly
  // once, with thread-safe initialisation. The stored pointers refer into the catalogues
  // themselves, so the index depends on those containers staying alive and keeping their elements
  // in place.
  static const auto m = [] {
    std::map<std::string, const form::ControlDef*> m;
    // Loops over pointers to catalogues, then over each catalogue's definitions by reference, so
    // &d is the address inside the catalogue, not of a copy.
    for (const auto* cat : form::allCatalogues())
      for (const form::ControlDef& d : *cat) m.emplace(d.name, &d);
    return m;
  }();
  return m;
}

// Throws std::runtime_error with the missing name instead of returning null. A misspelt name in
// any check here therefore ends that test with a readable message instead of dereferencing
// nothing.
const form::ControlDef& def(const std::string& name) {
  auto it = byName().find(name);
  if (it == byName().end()) throw std::runtime_error("no control " + name);
  return *it->second;
}

// The page a control sits on, up through its groups and panels.
std::string pageOf(const std::string& name) {
  // Climbs parent by parent until a definition of Kind::Page is reached. For example,
  // TipPogrKanalT goes to PanelIKTP, then PanelIK, then PanelComp, then TabSheet10. If a parent
  // name along the way is not in the index, def throws.
  const form::ControlDef* d = &def(name);
  while (d->kind != Kind::Page) d = &def(d->parent);
  // Returns the page's own name, so callers compare against names such as "TabSheet10" and never
  // against the immediate group or panel.
  return d->name;
}

// Expected values for one control. kind, page, def and line are always compared. items and caption
// take part only when non-empty.
struct Sample {
  std::string name;
  Kind kind;
  std::string page;
  // Always compared, so leaving it unset asserts an empty default, as the TextField samples such
  // as T3reg do.
  std::string def{};
  // Always compared, so a sample that omits it, such as dP2sisEd, asserts that the definition's
  // line is 0.
  int line = 0;
  std::vector<std::string> items{};  // checked when not empty
  std::string caption{};             // checked when not empty
};

// Shared by the outputs that offer only these two choices. Qvyh1 and Tvyh1 spell out longer lists
// of their own.
const std::vector<std::string> kOutputs = {"Цифровой", "4 - 20 мА"};

// Built once into a static vector with designated initialisers, so every field a sample leaves out
// takes its default from Sample. The samples are grouped by page, and each group is headed by the
// page's caption.
const std::vector<Sample>& samples() {
  // Order inside the vector does not matter to the checks. Each entry is looked up by name,
  // independently of the others.
  static const std::vector<Sample> s = {
      // "Вычислительное устройство"
      {.name = "VidIBK", .kind = Kind::List, .page = "TabSheet10", .def = "0", .line = 433,
       .items = {"Измерительный комплекс", "Контроллер", "Вычислитель", "Корректор"}, .caption = "Вид"},
      {.name = "CompPogrStr", .kind = Kind::ErrorField, .page = "TabSheet10", .def = "0", .line = 88},
      {.name = "CompPogrDopStr", .kind = Kind::ErrorField, .page = "TabSheet10", .def = "0", .line = 431},
      {.name = "TipAddCompPogr", .kind = Kind::List, .page = "TabSheet10", .def = "1", .line = 432,
       .items = {"геометрически сложить", "арифметически сложить"}},
      {.name = "CompVrStr", .kind = Kind::NumberField, .page = "TabSheet10", .def = "0", .line = 179},
      {.name = "pIK1", .kind = Kind::CheckBox, .page = "TabSheet10", .def = "1", .line = 522,
       .caption = "погрешности вычисления расхода (объема) газа"},
      {.name = "pIK6", .kind = Kind::CheckBox, .page = "TabSheet10", .def = "0", .line = 527},
      {.name = "pIK8", .kind = Kind::CheckBox, .page = "TabSheet10", .def = "1", .line = 240,
       .caption = "без учета влияния температуры и давления газа на коэффициент (фактор) сжимаемости газа"},
      {.name = "TipPogrKanaldP", .kind = Kind::List, .page = "TabSheet10", .def = "1", .line = 181,
       .items = {"относительная", "приведенная"}},
      {.name = "PogrKanalrstStr", .kind = Kind::ErrorField, .page = "TabSheet10", .def = "0", .line = 237},
      {.name = "TipPogrKanalPbardop", .kind = Kind::List, .page = "TabSheet10", .def = "1", .line = 268},
      {.name = "PogrKanalrrabdopStr", .kind = Kind::ErrorField, .page = "TabSheet10", .def = "0", .line = 275},
      {.name = "TipAddKanalrst", .kind = Kind::List, .page = "TabSheet10", .def = "1", .line = 288},
      {.name = "PogrKanalPbarEd", .kind = Kind::FixedUnit, .page = "TabSheet10", .def = "%", .line = 192},
      {.name = "PogrKanalrrabEd", .kind = Kind::FixedUnit, .page = "TabSheet10", .def = "%", .line = 0},
      {.name = "CompDiap1tipPogr", .kind = Kind::List, .page = "TabSheet10", .def = "0", .line = 462,
       .items = {"относительная"}},
      {.name = "CompDiap1maxStr", .kind = Kind::NumberField, .page = "TabSheet10", .def = "100", .line = 457},
      {.name = "CompDiap2minStr", .kind = Kind::NumberField, .page = "TabSheet10", .def = "1", .line = 458},
      {.name = "CompDiap2Ed", .kind = Kind::UnitList, .page = "TabSheet10", .def = "0", .line = 461,
       .items = {"% от Qв", "м3/ч"}},
      {.name = "CompDopCheck", .kind = Kind::CheckBox, .page = "TabSheet10", .def = "0", .line = 468,
       .caption = "в дополнительном диапазоне"},
      {.name = "QMaxEd1", .kind = Kind::UnitList, .page = "TabSheet10", .def = "0", .line = 539, .items = {"м³/ч"}},
      {.name = "Qtip1", .kind = Kind::List, .page = "TabSheet10", .def = "0", .line = 540,
       .items = {"при рабочих условиях", "при стандартных условиях"}},
      {.name = "TmaxEd1", .kind = Kind::FixedUnit, .page = "TabSheet10", .def = "°С", .line = 543},
      {.name = "PmaxEd1", .kind = Kind::UnitList, .page = "TabSheet10", .def = "0", .line = 546,
       .items = {"Па", "кПа", "МПа", "бар", "кгс/см2", "кгс/м2", "мм рт.ст.", "мм вод.ст."}},
      // "Расходомер (счетчик)"
      {.name = "TipSU", .kind = Kind::List, .page = "TabSheet7", .def = "0", .line = 40,
       .items = {"турбинный", "вихревой", "ротационный", "ультразвуковой"}},
      {.name = "Qvyh1", .kind = Kind::List, .page = "TabSheet7", .def = "0", .line = 510,
       .items = {"Цифровой", "Импульсный", "4 - 20 мА"}, .caption = "Выход"},
      {.name = "QpredMinStr", .kind = Kind::NumberField, .page = "TabSheet7", .def = "0", .line = 227},
      {.name = "QpredMaxStr", .kind = Kind::NumberField, .page = "TabSheet7", .def = "0", .line = 46},
      {.name = "QTip", .kind = Kind::List, .page = "TabSheet7", .def = "0", .line = 536,
       .items = {"при рабочих условиях"}},
      {.name = "dP1tipPogr", .kind = Kind::List, .page = "TabSheet7", .def = "0", .line = 51,
       .items = {"относительная", "приведенная"}, .caption = "Погрешность, %, в основном диапазоне"},
      {.name = "Diap2minStr", .kind = Kind::NumberField, .page = "TabSheet7", .def = "1", .line = 418},
      {.name = "Diap2maxStr", .kind = Kind::NumberField, .page = "TabSheet7", .def = "10", .line = 330},
      {.name = "Diap3ed", .kind = Kind::UnitList, .page = "TabSheet7", .def = "0", .line = 332},
      {.name = "dP1dop3check", .kind = Kind::CheckBox, .page = "TabSheet7", .def = "0", .line = 513},
      {.name = "dp1tipdopPogr", .kind = Kind::List, .page = "TabSheet7", .def = "1", .line = 289},
      {.name = "dP2check", .kind = Kind::CheckBox, .page = "TabSheet7", .def = "0", .line = 49},
      {.name = "Qvyh3", .kind = Kind::List, .page = "TabSheet7", .def = "0", .line = 530, .items = kOutputs},
      {.name = "dP3sisstr", .kind = Kind::ErrorField, .page = "TabSheet7", .def = "0", .line = 56},
      {.name = "dp2dopStr", .kind = Kind::ErrorField, .page = "TabSheet7", .def = "0", .line = 293},
      {.name = "TipAdddP3", .kind = Kind::List, .page = "TabSheet7", .def = "1", .line = 297},
      {.name = "dP2sisEd", .kind = Kind::FixedUnit, .page = "TabSheet7", .def = "имп./10000"},
      // "СИ температуры"
      {.name = "T11tip", .kind = Kind::List, .page = "TabSheet9", .def = "0", .line = 85,
       .items = {"Термопреобразователь сопротивления", "Преобразователь температуры"}},
      {.name = "Tclass", .kind = Kind::List, .page = "TabSheet9", .def = "1", .line = 298,
       .items = {"класс AA", "класс A", "класс B", "класс C", "с индивидуальной МХ"}},
      {.name = "T12str", .kind = Kind::NumberField, .page = "TabSheet9", .def = "0", .line = 87},
      {.name = "T1tipPogr", .kind = Kind::List, .page = "TabSheet9", .def = "2", .line = 79,
       .items = {"относительная", "приведенная", "абсолютная"}},
      {.name = "T1dopStr", .kind = Kind::ErrorField, .page = "TabSheet9", .def = "0", .line = 302},
      {.name = "Tvyh1", .kind = Kind::List, .page = "TabSheet9", .def = "0", .line = 511,
       .items = {"Цифровой", "4 - 20 мА", "Аналоговый, Ом"}},
      {.name = "TminStr", .kind = Kind::NumberField, .page = "TabSheet9", .def = "0", .line = 73,
       .caption = "Диапазон измерений  (tн - tв) "},
      {.name = "TpredEd", .kind = Kind::FixedUnit, .page = "TabSheet9", .def = "°С", .line = 75},
      {.name = "T3check", .kind = Kind::CheckBox, .page = "TabSheet9", .def = "0", .line = 78},
      {.name = "T2tipdopPogr", .kind = Kind::List, .page = "TabSheet9", .def = "2", .line = 300},
      {.name = "TipAddT3", .kind = Kind::List, .page = "TabSheet9", .def = "1", .line = 307},
      {.name = "T3reg", .kind = Kind::TextField, .page = "TabSheet9", .def = "", .line = 447},
      {.name = "Tvyh2", .kind = Kind::List, .page = "TabSheet9", .def = "0", .line = 531, .items = kOutputs},
      {.name = "Tmax2str", .kind = Kind::NumberField, .page = "TabSheet9", .def = "0", .line = 519},
      {.name = "Tpred2Ed", .kind = Kind::FixedUnit, .page = "TabSheet9", .def = "°С", .line = 520},
      // "СИ избыточного давления"
      {.name = "TipIzmIzb", .kind = Kind::List, .page = "TabSheet8", .def = "0", .line = 570,
       .items = {"Измеряется", "Принимается условно-постоянным, корректируется",
                 "Принимается условно-постоянным, не корректируется"}},
      {.name = "Tip_KorIzb", .kind = Kind::List, .page = "TabSheet8", .def = "5", .line = 563},
      {.name = "P1check", .kind = Kind::CheckBox, .page = "TabSheet8", .def = "1", .line = 59,
       .caption = "Преобразователь давления"},
      {.name = "P1tipPogr", .kind = Kind::List, .page = "TabSheet8", .def = "1", .line = 62},
      {.name = "P1Ed", .kind = Kind::FixedUnit, .page = "TabSheet8", .def = "%", .line = 308},
      {.name = "P1dopEd", .kind = Kind::FixedUnit, .page = "TabSheet8", .def = "%", .line = 317},
      {.name = "TipAddP1", .kind = Kind::List, .page = "TabSheet8", .def = "1", .line = 320},
      {.name = "PizbprednStr", .kind = Kind::NumberField, .page = "TabSheet8", .def = "0", .line = 193},
      {.name = "PizbPredstr", .kind = Kind::NumberField, .page = "TabSheet8", .def = "0", .line = 57},
      {.name = "PizbPredEd", .kind = Kind::UnitList, .page = "TabSheet8", .def = "2", .line = 58,
       .items = {"Па", "кПа", "МПа", "бар", "кгс/см²", "кгс/м²", "мм рт.ст.", "мм вод.ст."}},
      {.name = "P2check", .kind = Kind::CheckBox, .page = "TabSheet8", .def = "0", .line = 60,
       .caption = "2-й преобразователь"},
      {.name = "P3DopEd", .kind = Kind::FixedUnit, .page = "TabSheet8", .def = "%", .line = 319},
      {.name = "P3reg", .kind = Kind::TextField, .page = "TabSheet8", .def = "", .line = 453},
      {.name = "Pvyh2", .kind = Kind::List, .page = "TabSheet8", .def = "0", .line = 533, .items = kOutputs},
      {.name = "PIzbOprStr", .kind = Kind::ErrorField, .page = "TabSheet8", .def = "0", .line = 568},
      {.name = "PIzbTipOpr", .kind = Kind::List, .page = "TabSheet8", .def = "0", .line = 569,
       .items = {"относительная", "абсолютная"}},
      {.name = "PIzbMinStr", .kind = Kind::NumberField, .page = "TabSheet8", .def = "0", .line = 564,
       .caption = "Диапазон изменения избыточного давления"},
      {.name = "PIzbPredEd1", .kind = Kind::FixedUnit, .page = "TabSheet8", .def = "МПа", .line = 566},
      {.name = "PizbOtklStr", .kind = Kind::NumberField, .page = "TabSheet8", .def = "0", .line = 567},
      // "Атмосферное давление"
      {.name = "TipIzmBar", .kind = Kind::List, .page = "TabSheet14", .def = "1", .line = 180},
      {.name = "Tip_KorBar", .kind = Kind::List, .page = "TabSheet14", .def = "5", .line = 556},
      {.name = "PbarMinStr", .kind = Kind::NumberField, .page = "TabSheet14", .def = "0", .line = 68,
       .caption = "Диапазон измерений (Pбн - Pбв)"},
      {.name = "PbarPredEd", .kind = Kind::FixedUnit, .page = "TabSheet14", .def = "мм рт.ст.", .line = 70},
      {.name = "PbarTipPogr", .kind = Kind::List, .page = "TabSheet14", .def = "2", .line = 71},
      {.name = "PbarDopPogrStr", .kind = Kind::ErrorField, .page = "TabSheet14", .def = "0", .line = 324},
      {.name = "TipAddPbar", .kind = Kind::List, .page = "TabSheet14", .def = "1", .line = 326},
      {.name = "PbarReg", .kind = Kind::TextField, .page = "TabSheet14", .def = "", .line = 455},
      {.name = "Pbarvyh1", .kind = Kind::List, .page = "TabSheet14", .def = "0", .line = 535, .items = kOutputs},
      {.name = "PbarOprStr", .kind = Kind::ErrorField, .page = "TabSheet14", .def = "0", .line = 561},
      {.name = "PbarMaxStr1", .kind = Kind::NumberField, .page = "TabSheet14", .def = "0", .line = 558},
      {.name = "PbarOtklStr", .kind = Kind::NumberField, .page = "TabSheet14", .def = "0", .line = 560},
      // "Плотность газа при рабочих условиях"
      {.name = "TipIzmRrab", .kind = Kind::List, .page = "TabSheet3", .def = "0", .line = 576,
       .items = {"Измеряется", "Принимается условно-постоянной, корректируется",
                 "Принимается условно-постоянной, не корректируется"}},
      {.name = "Tip_KorRrab", .kind = Kind::List, .page = "TabSheet3", .def = "2", .line = 577},
      {.name = "RrabMinStr", .kind = Kind::NumberField, .page = "TabSheet3", .def = "0", .line = 580},
      {.name = "RrabMaxStr", .kind = Kind::NumberField, .page = "TabSheet3", .def = "0", .line = 581},
      {.name = "RrabTipPogr", .kind = Kind::List, .page = "TabSheet3", .def = "0", .line = 582},
      {.name = "RrabDopPogrStr", .kind = Kind::ErrorField, .page = "TabSheet3", .def = "0", .line = 585},
      {.name = "RrabTip", .kind = Kind::TextField, .page = "TabSheet3", .def = "", .line = 578},
      {.name = "Rrabvyh1", .kind = Kind::List, .page = "TabSheet3", .def = "0", .line = 586, .items = kOutputs},
      {.name = "Rrab_OprStr", .kind = Kind::ErrorField, .page = "TabSheet3", .def = "0", .line = 590},
      {.name = "Rrab_TipOpr", .kind = Kind::List, .page = "TabSheet3", .def = "0", .line = 591},
      {.name = "Rrab_MaxStr", .kind = Kind::NumberField, .page = "TabSheet3", .def = "0", .line = 588},
      {.name = "Rrab_Ed", .kind = Kind::FixedUnit, .page = "TabSheet3", .def = "кг/м³", .line = 0},
      // "Плотность газа при стандартных условиях"
      {.name = "TipIzmRst", .kind = Kind::List, .page = "TabSheet5", .def = "0", .line = 592},
      {.name = "Tip_KorRst", .kind = Kind::List, .page = "TabSheet5", .def = "2", .line = 593},
      {.name = "RstMinStr", .kind = Kind::NumberField, .page = "TabSheet5", .def = "0", .line = 596,
       .caption = "Диапазон измерений (rсн - rсв)"},
      {.name = "RstMaxStr", .kind = Kind::NumberField, .page = "TabSheet5", .def = "0", .line = 597},
      {.name = "Rst1TipdopPogr", .kind = Kind::List, .page = "TabSheet5", .def = "0", .line = 600},
      {.name = "Rst1PogrStr", .kind = Kind::ErrorField, .page = "TabSheet5", .def = "0", .line = 599},
      {.name = "Rstvyh1", .kind = Kind::List, .page = "TabSheet5", .def = "0", .line = 602, .items = kOutputs},
      {.name = "RstReg", .kind = Kind::TextField, .page = "TabSheet5", .def = "", .line = 595},
      {.name = "Rst_MinStr", .kind = Kind::NumberField, .page = "TabSheet5", .def = "0", .line = 603},
      {.name = "Rst_OtklStr", .kind = Kind::NumberField, .page = "TabSheet5", .def = "0", .line = 605},
      {.name = "Rst_TipOpr", .kind = Kind::List, .page = "TabSheet5", .def = "0", .line = 607},
  };
  // Returns a reference to the static, so repeated calls neither rebuild nor copy the list.
  return s;
}

}  // namespace

// For each sample, compares the definition's kind, enclosing page, default and line, then items
// and caption where the sample gives them.
TEST(InstrumentPages, SampleOfControlsPerPage) {
  for (const Sample& s : samples()) {
    // Attaches the sample's name to every failure raised in this iteration, so a mismatch in the
    // long list says which control it came from.
    SCOPED_TRACE(s.name);
    // def throws for a name absent from every catalogue. That ends the whole test at this sample,
    // and the samples after it are not checked.
    const form::ControlDef& d = def(s.name);
    EXPECT_EQ(d.kind, s.kind);
    // Because pageOf climbs through groups and panels, a sample names the tab page and stays valid
    // if the control moves between panels on that page.
    EXPECT_EQ(pageOf(s.name), s.page);
    // Defaults are compared as strings. For lists they are item indices, such as "1", and for
    // fixed units they are the unit text itself, such as "%".
    EXPECT_EQ(d.def, s.def);
    EXPECT_EQ(d.line, s.line);
    // An empty items list skips the check. A sample without items therefore says nothing about the
    // control's list, rather than asserting that it has none.
    if (!s.items.empty()) {
      EXPECT_EQ(d.items, s.items);
    }
    // An empty caption likewise means "not checked", so captions are asserted only for the few
    // samples that give one.
    if (!s.caption.empty()) {
      // The caption is the control's own, or that of the label naming it.
      std::string caption = d.caption;
      // Scans every control for a Label whose labelFor names this sample. A match overrides the
      // control's own caption, and if several labels name it, the last in name order wins.
      // VidIBK's expected "Вид" passes whether it is VidIBK's own caption or that of a label
      // pointing at it.
      for (const auto& [name, other] : byName())
        if (other->labelFor == s.name && other->kind == Kind::Label) caption = other->caption;
      // Compared after the scan, so a label naming the control takes precedence over the control's
      // own caption.
      EXPECT_EQ(caption, s.caption);
    }
  }
}

// Checks the containers that the rules refer to: each must be a group or a panel, with exactly the
// given direct parent.
TEST(InstrumentPages, GroupsAndPanelsTheRulesName) {
  // Each pair is a container and its direct parent, not its page. The nested PanelIKTP, PanelIK
  // and PanelComp entries therefore check each step of the chain that pageOf walks to TabSheet10.
  const std::vector<std::pair<std::string, std::string>> containers = {
      {"PanelComp", "TabSheet10"},   {"PanelIK", "PanelComp"},      {"PanelIKTP", "PanelIK"},
      {"rrabIKpanel", "PanelIK"},    {"rstIkpanel", "PanelIK"},     {"Panel7", "PanelComp"},
      {"PanelCheckTP", "PanelComp"}, {"PanelIBK", "TabSheet10"},    {"PanelPcomp", "PanelIBK"},
      {"PaneldP", "TabSheet7"},      {"GroupBox20", "TabSheet7"},   {"GroupBox25", "TabSheet7"},
      {"PanelT", "TabSheet9"},       {"GroupBox26", "TabSheet9"},   {"GroupBox27", "TabSheet9"},
      {"PanelP", "TabSheet8"},       {"GroupBox2", "PanelP"},       {"GroupBox28", "PanelP"},
      {"GroupBox29", "PanelP"},      {"PIzbBoxUsl", "TabSheet8"},   {"PbarBox", "TabSheet14"},
      {"PbarBoxUsl", "TabSheet14"},  {"RrabBox", "TabSheet3"},      {"RrabBoxUsl", "TabSheet3"},
      {"RstBox", "TabSheet5"},       {"RstBoxUsl", "TabSheet5"},
  };
  // def throws on a missing container, which stops the test before the captions below are checked.
  for (const auto& [name, parent] : containers) {
    const form::ControlDef& d = def(name);
    // Either kind is accepted, so a container can switch between group and panel without failing
    // here.
    EXPECT_TRUE(d.kind == Kind::Group || d.kind == Kind::Panel) << name;
    // Direct parent only. Moving a container one level deeper on the same page fails here, even
    // though pageOf would be unchanged.
    EXPECT_EQ(d.parent, parent) << name;
  }
  // Captions are compared verbatim, trailing colon included.
  EXPECT_EQ(def("PanelIK").caption, "Погрешность преобразования электрических сигналов каналов измерения:");
  EXPECT_EQ(def("PanelIBK").caption, "Характеристики измерительного комплекса");
  // The four conditionally constant groups, on the four measured-quantity pages, must carry one
  // identical caption.
  for (const char* g : {"PIzbBoxUsl", "PbarBoxUsl", "RrabBoxUsl", "RstBoxUsl"})
    EXPECT_EQ(def(g).caption, "Характеристики условно-постоянной величины") << g;
  // Unlike the four groups above, the two density boxes each carry their own caption.
  EXPECT_EQ(def("RrabBox").caption, "СИ плотности газа при рабочих условиях");
  EXPECT_EQ(def("RstBox").caption, "СИ плотности газа при стандартных условиях");
  // The converters' channel rows sit in the group of the device page.
  for (const char* n : {"TipPogrKanalT", "PogrKanalPStr", "TipAddKanalPbar"})
    EXPECT_EQ(def(n).parent, "PanelIKTP") << n;
  // The channel rows are split across panels. The dP row sits directly in PanelIK, while the
  // density rows sit in their own sub-panels below.
  EXPECT_EQ(def("PogrKanaldPStr").parent, "PanelIK");
  EXPECT_EQ(def("PogrKanalrrabStr").parent, "rrabIKpanel");
  EXPECT_EQ(def("PogrKanalrstdopStr").parent, "rstIkpanel");
}

// Checks the channel error-type defaults. The temperature channel defaults to index "2", every
// other channel to "1".
TEST(InstrumentPages, TemperatureChannelDefaultsToAbsoluteOthersToReduced) {
  // Each suffix yields three names. For "Pbar" they are TipPogrKanalPbar, TipPogrKanalPbardop and
  // TipAddKanalPbar, and all three must default to "1".
  for (const char* ch : {"dP", "P", "Pbar", "rrab", "rst"}) {
    // std::string() is needed here because adding a const char* to another const char* would not
    // concatenate.
    EXPECT_EQ(def(std::string("TipPogrKanal") + ch).def, "1") << ch;
    EXPECT_EQ(def(std::string("TipPogrKanal") + ch + "dop").def, "1") << ch;
    EXPECT_EQ(def(std::string("TipAddKanal") + ch).def, "1") << ch;
  }
  // The temperature channel is kept out of the loop because its default differs.
  EXPECT_EQ(def("TipPogrKanalT").def, "2");
  EXPECT_EQ(def("TipPogrKanalTdop").def, "2");
  // These two lookups tie the defaults to their meaning. Index 2 on the temperature list is
  // "абсолютная" and index 1 on the dP list is "приведенная", matching the test's name.
  EXPECT_EQ(def("TipPogrKanalT").items[2], "абсолютная");
  EXPECT_EQ(def("TipPogrKanaldP").items[1], "приведенная");
}

// Label54 keeps a fixed caption and also carries one alternative caption per device kind, in the
// order of VidIBK's items.
TEST(InstrumentPages, DeviceErrorLabelFollowsTheDeviceKind) {
  const form::ControlDef& label = def("Label54");
  EXPECT_EQ(label.caption, "Относительная погрешность вычислительного устройства, % ");
  // Compared as a whole vector, so both the order and the count of the four captions are fixed.
  EXPECT_EQ(label.captions,
            (std::vector<std::string>{"Относительная погрешность измерительного комплекса, %",
                                      "Относительная погрешность контроллера, %",
                                      "Относительная погрешность вычислителя, %",
                                      "Относительная погрешность корректора, %"}));
  // For Label129 only the count is tied to VidIBK's items, one caption per device kind. Its texts
  // are not checked here.
  EXPECT_EQ(def("Label129").captions.size(), def("VidIBK").items.size());
  // The device's two errors are inputs of their own, not the label's.
  EXPECT_EQ(def("CompPogrStr").parent, def("Label54").parent);
}

// Two range starts have defaults that differ from the usual "0". Diap1minStr's default is even
// text rather than a number.
TEST(InstrumentPages, AfterClearingTheRangesStartWhereTheWindowSays) {
  EXPECT_EQ(def("Diap1minStr").def, "Qн");
  EXPECT_EQ(def("CompDiap1minStr").def, "10");
  // Declared before main, so it lives at least as long as the form built on it.
  calc::ManualTimer timer;
  // ',' is the same separator argument that the message cases pass.
  calc::MainForm main(timer, ',');
  // The edited values differ from both defaults, so the assertions below can only pass if
  // ClearInputs writes the defaults back.
  main.form().setText("Diap1minStr", "20");
  main.form().setText("CompDiap1minStr", "30");
  // Called after the edits. The assertions then check that clearing restores the catalogue default
  // and not an empty or zero text.
  main.ClearInputs();
  EXPECT_EQ(main.form().text("Diap1minStr"), "Qн");
  EXPECT_EQ(main.form().text("CompDiap1minStr"), "10");
}

// The format has no line for them: they are kept in its empty lines (io/du_lines.cpp).
TEST(InstrumentPages, CombinationsOfTheDensityMetersAreStoredInTheFormatsEmptyLines) {
  // Each entry pairs a name with its expected line. Both are lists defaulting to "1", and they sit
  // on neighbouring lines, 328 and 329.
  for (const auto& [n, line] : {std::pair{"TipAddRrab", 328}, std::pair{"TipAddRst1", 329}}) {
    EXPECT_EQ(def(n).kind, Kind::List) << n;
    EXPECT_EQ(def(n).line, line) << n;
    EXPECT_EQ(def(n).def, "1") << n;
  }
}

// PizbPredEd must equal PizbEd item for item and share its default. PmaxEd1 is held only to the
// same length, because its texts differ: it spells "кгс/см2" where PizbPredEd has "кгс/см²".
TEST(InstrumentPages, PressureRangeUnitsMirrorTheGaugePressureUnit) {
  // PizbPredEd, KTPed and PmaxEd1 take the index of PizbEd, so their lists match it item by item.
  const auto& units = def("PizbEd").items;
  EXPECT_EQ(def("PizbPredEd").items, units);
  EXPECT_EQ(def("PizbPredEd").def, def("PizbEd").def);
  EXPECT_EQ(def("PmaxEd1").items.size(), units.size());
  // PmaxEd1 is disabled, so its value comes only from the index it takes, never from the user.
  EXPECT_TRUE(def("PmaxEd1").disabled);
}

// Index 2 must be class B and index 4 the individual characteristic. A reorder of the list would
// shift both indices and fail here.
TEST(InstrumentPages, ResistanceThermometerClassesAndCoefficients) {
  EXPECT_EQ(def("Tclass").items[2], "класс B");
  EXPECT_EQ(def("Tclass").items[4], "с индивидуальной МХ");
  // The coefficients are typed only for an individual characteristic; class A is the default.
  EXPECT_TRUE(def("T11str").disabled);
  // Both coefficient fields are built disabled. The test name says they open only for the
  // individual characteristic.
  EXPECT_TRUE(def("T12str").disabled);
  // The labels around the coefficients are pinned verbatim, including the "+" and the closing
  // "·|t| ) °C".
  EXPECT_EQ(def("Label53").caption, "+");
  EXPECT_EQ(def("Label163").caption, "·|t| ) °C");
}

// Every input on the seven instrument pages must have keep set exactly when it is listed below.
// Controls that are not inputs, and every other page, are skipped.
TEST(InstrumentPages, InputsClearingLeavesAlone) {
  // The list also includes controls that have no sample above, such as Pvyh1 and RrabReg.
  const std::set<std::string> kept = {"Qvyh1",       "Tvyh1",       "Pvyh1",    "Rrabvyh1", "Rstvyh1",
                                      "RrabTip",     "RrabReg",     "RstTip",   "RstReg",   "Diap1Ed",
                                      "Diap2minStr", "Diap3minStr", "tmin2str", "Tmax2str", "PbarMinStr1",
                                      "PbarMaxStr1", "CompDiap2Ed"};
  // The seven tab pages from the samples. Inputs on any other page are not checked.
  const std::set<std::string> pages = {"TabSheet10", "TabSheet7", "TabSheet9", "TabSheet8",
                                       "TabSheet14", "TabSheet3", "TabSheet5"};
  // Iterates the whole index, so pageOf runs for every input in every catalogue. Each of them must
  // reach a page, or def throws.
  for (const auto& [name, d] : byName()) {
    // isInput is tested first, so pageOf is called only for inputs.
    if (!form::isInput(d->kind) || !pages.count(pageOf(name))) continue;
    // keep must match membership both ways, so an unlisted input with keep set fails as well. A
    // listed name that is not an input on these pages is never checked.
    EXPECT_EQ(d->keep, kept.count(name) == 1) << name;
  }
}

// A bare form::Form with no MainForm, so no rules have run. These checks pin the state the window
// is built in.
TEST(InstrumentPages, BuiltStateBeforeTheRules) {
  form::Form f;
  EXPECT_EQ(f.index("QpredMaxEd"), -1);  // built with no unit selected
  // P1check starts checked but hidden. Its checked state and its visibility are separate, as the
  // next line shows.
  EXPECT_FALSE(f.at("P1check").visible);
  EXPECT_TRUE(f.checked("P1check"));
  // Both controls start disabled in the built state.
  EXPECT_FALSE(f.at("Diap1maxStr").enabled);
  EXPECT_FALSE(f.at("QTip").enabled);
  // Unit fields hold their text directly. dP2dopEd and dP3sisEd are built with "0", while dP2sisEd
  // carries its fixed unit text.
  EXPECT_EQ(f.text("dP2sisEd"), "имп./10000");
  EXPECT_EQ(f.text("dP2dopEd"), "0");
  EXPECT_EQ(f.text("dP3sisEd"), "0");
  // Matches the "°С" default in TmaxEd1's sample.
  EXPECT_EQ(f.text("TmaxEd1"), "°С");
}
