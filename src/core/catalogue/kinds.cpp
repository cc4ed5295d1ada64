/*
 * Defines the catalogue's kinds of instrument and the inputs that describe a type of each kind. A
 * kind's fields are the editable, non-hidden controls of all page catalogues that lie under one of
 * its within containers and not under one of its without containers. They are found by walking the
 * parent chain. The field list is built once for every kind and kept in page order. The other
 * functions look kinds up by key or by page, and tell whether a control is in use on a live Form.
 */
#include "catalogue/kinds.h"

#include <algorithm>
#include <map>

#include "form/catalogue.h"

namespace tarikon::catalogue {
namespace {

// Each kind's fields lie under its within containers. A without container cuts its subtree out of
// the kind.
constexpr std::string_view kDeviceWithin[] = {"TabSheet10"};
constexpr std::string_view kDeviceWithout[] = {"CompReg"};
constexpr std::string_view kFlowWithin[] = {"PaneldP"};
constexpr std::string_view kFlowWithout[] = {"dP1reg"};
constexpr std::string_view kTempWithin[] = {"PanelT"};
constexpr std::string_view kTempWithout[] = {"T1reg"};
constexpr std::string_view kPressWithin[] = {"GroupBox2"};
constexpr std::string_view kPressWithout[] = {"P1reg"};
constexpr std::string_view kBarWithin[] = {"PbarBox"};
constexpr std::string_view kBarWithout[] = {"PbarReg"};
constexpr std::string_view kRrabWithin[] = {"RrabBox"};
constexpr std::string_view kRrabWithout[] = {"RrabReg"};
constexpr std::string_view kRstWithin[] = {"RstBox"};
constexpr std::string_view kRstWithout[] = {"RstReg"};

// The order here is the order of kinds(), which also sets the order of the export's columns and of
// kindKeys.
constexpr KindDef kKinds[] = {
    {"flowmeter", "Расходомер (счетчик)", "TabSheet7", "dP1tip", kFlowWithin, kFlowWithout},
    {"device", "Вычислительное устройство", "TabSheet10", "CompTip", kDeviceWithin, kDeviceWithout},
    {"temperature", "СИ температуры", "TabSheet9", "T1tip", kTempWithin, kTempWithout},
    {"pressure", "СИ избыточного давления", "TabSheet8", "P1tip", kPressWithin, kPressWithout},
    {"atmospheric", "Атмосферное давление", "TabSheet14", "PbarTip", kBarWithin, kBarWithout},
    {"density", "Плотность газа при рабочих условиях", "TabSheet3", "RrabTip", kRrabWithin, kRrabWithout},
    {"standard-density", "Плотность газа при стандартных условиях", "TabSheet5", "RstTip", kRstWithin, kRstWithout},
};

bool listed(std::span<const std::string_view> names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The inputs whose value a user types or picks (a fixed unit follows its field).
bool editable(form::Kind k) {
  using form::Kind;
  return k == Kind::NumberField || k == Kind::ErrorField || k == Kind::TextField || k == Kind::List ||
         k == Kind::UnitList || k == Kind::CheckBox || k == Kind::ChoiceGroup;
}

std::vector<std::string> fieldsOf(const KindDef& k) {
  // A name defined in several catalogues keeps the parent from its last definition.
  std::map<std::string, std::string> parentOf;
  for (const auto* page : form::allCatalogues())
    for (const form::ControlDef& d : *page) parentOf[d.name] = d.parent;
  auto inside = [&](const std::string& name) {
    // Within one of the containers and not under one of those left out.
    for (std::string n = name; !n.empty();) {
      // The nearest listed name on the way up decides, with the control itself counted first. A
      // name in both lists is left out, and a chain that ends without a listed name is outside.
      if (listed(k.without, n)) return false;
      if (listed(k.within, n)) return true;
      const auto it = parentOf.find(n);
      if (it == parentOf.end()) return false;
      n = it->second;
    }
    return false;
  };
  std::vector<std::string> out;
  // The type field is left out of the list, since an entry holds it apart from its fields.
  for (const auto* page : form::allCatalogues())
    for (const form::ControlDef& d : *page)
      if (editable(d.kind) && !d.hidden && d.name != k.typeField && inside(d.name)) out.push_back(d.name);
  return out;
}

}  // namespace

std::span<const KindDef> kinds() { return kKinds; }

const KindDef* findKind(std::string_view key) {
  for (const KindDef& k : kKinds)
    if (k.key == key) return &k;
  return nullptr;
}

const KindDef* kindOfPage(std::string_view page) {
  for (const KindDef& k : kKinds)
    if (k.page == page) return &k;
  return nullptr;
}

std::string kindKeys() {
  std::string out;
  // Gives "flowmeter, device, temperature, …" in the table's order.
  for (const KindDef& k : kKinds) out += (out.empty() ? "" : ", ") + std::string(k.key);
  return out;
}

const std::vector<std::string>& typeFields(const KindDef& k) {
  // Built once for every kind (the catalogues are constants).
  static const std::map<std::string_view, std::vector<std::string>> fields = [] {
    std::map<std::string_view, std::vector<std::string>> m;
    // Built on the first call, once for all kinds.
    for (const KindDef& d : kKinds) m[d.key] = fieldsOf(d);
    return m;
  }();
  // at throws for a key not in the map, so k must be one of the kinds.
  return fields.at(k.key);
}

bool isTypeField(const KindDef& k, std::string_view name) {
  const std::vector<std::string>& f = typeFields(k);
  return std::find(f.begin(), f.end(), name) != f.end();
}

bool filledIn(const form::Form& f, const form::Control& c) {
  // Climbs from the control towards its page. Any control on the way that is hidden or disabled
  // makes the field not in use. The walk also ends, with true, at a control with no parent or at a
  // parent the Form does not find.
  for (const form::Control* p = &c; p != nullptr && p->kind() != form::Kind::Page;
       p = p->def->parent.empty() ? nullptr : f.find(p->def->parent)) {
    if (!p->visible || !p->enabled) return false;
  }
  return true;
}

}  // namespace tarikon::catalogue
