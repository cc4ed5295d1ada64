// The stated-error inputs of a design, found in the catalogues by their kind.
#include "design/inputs.h"

#include "form/field_names.h"

#include <algorithm>

#include <string_view>

namespace tarikon::design {

namespace {

using form::Kind;

// The thermometer's tolerance a + b·|t| is stated as two numbers.
constexpr std::string_view kTolerance[] = {"T11str", "T12str"};

bool isDeviation(const form::ControlDef& d) {
  return d.kind == Kind::NumberField && d.name.find("Otkl") != std::string::npos;
}

bool isCandidate(const form::ControlDef& d) {
  if (d.kind == Kind::ErrorField) return true;
  for (std::string_view t : kTolerance)
    if (d.name == t) return true;
  return isDeviation(d);
}

std::string trimmed(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == ':' || s.back() == ',')) s.pop_back();
  while (!s.empty() && s.front() == ' ') s.erase(s.begin());
  return s;
}

// The caption a control has now (a state rule may have changed it), or its catalogue caption.
std::string shownCaption(const form::Control& c) { return trimmed(c.caption.empty() ? c.def->caption : c.caption); }

std::string unitOf(const form::Form& f, const form::Control& c, std::size_t at) {
  for (const auto& u : f.controls()) {
    if (u->def->unitOf != c.name()) continue;
    if (u->kind() == Kind::FixedUnit) return trimmed(u->text);
    if (u->kind() == Kind::Label) return trimmed(shownCaption(*u));
    if (u->kind() == Kind::UnitList || u->kind() == Kind::List) return f.shownItem(u->name());
  }
  if (c.name() == kTolerance[0]) return "°C";
  if (c.name() == kTolerance[1]) return "";
  // An instrument error without a unit field: its kind says whether it is in %.
  for (std::size_t i = at; i-- > 0 && at - i <= 2;) {
    const form::Control& p = *f.controls()[i];
    if (p.kind() == Kind::List) return f.shownItem(p.name()) == "абсолютная" ? "" : "%";
  }
  return "%";
}

}  // namespace

std::string fieldUnit(const form::Form& f, std::string_view name) {
  const auto& controls = f.controls();
  for (std::size_t i = 0; i < controls.size(); ++i)
    if (controls[i]->name() == name) {
      // A number field without a unit of its own says it in its caption ("…, м³"), not here.
      const bool ownUnit = std::any_of(controls.begin(), controls.end(), [&](const auto& u) { return u->def->unitOf == name; });
      return ownUnit || controls[i]->kind() != Kind::NumberField ? unitOf(f, *controls[i], i) : std::string();
    }
  return {};
}

std::vector<DesignInput> shownDesignInputs(const form::Form& f) {
  std::vector<DesignInput> out;
  std::vector<form::FieldName> names;  // as the window, diff and F1 name the inputs
  const auto& controls = f.controls();
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const form::Control& c = *controls[i];
    if (!isCandidate(*c.def) || !c.enabled || !f.isShown(c.name())) continue;
    DesignInput in;
    in.name = c.name();
    if (names.empty()) names = form::fieldNames(f);
    in.caption = names[i].full();
    in.unit = unitOf(f, c, i);
    in.instrument = !isDeviation(*c.def);
    out.push_back(std::move(in));
  }
  return out;
}

}  // namespace tarikon::design
