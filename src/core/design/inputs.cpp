// The stated-error inputs of a design, found in the catalogues by their kind.
#include "design/inputs.h"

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

// The label that names `name`, or "".
std::string labelOf(const form::Form& f, const std::string& name) {
  for (const auto& c : f.controls())
    if (c->kind() == Kind::Label && c->def->labelFor == name) return shownCaption(*c);
  return {};
}

// The page (tab) a control sits on, and the captions of the groups between (unless only the page).
std::string placeOf(const form::Form& f, const form::Control& c, bool pageOnly) {
  std::string page, group;
  const form::Control* p = f.find(c.def->parent);
  while (p) {
    if (p->kind() == Kind::Page) {
      page = shownCaption(*p);
      break;
    }
    if (group.empty() && p->kind() == Kind::Group) group = shownCaption(*p);
    p = f.find(p->def->parent);
  }
  if (!pageOnly && !group.empty() && group != page) return page + ", " + group;
  return page;
}

// What names the row of a field: its label, the caption of the list of its kind that stands
// before it, or its own caption.
std::string rowCaption(const form::Form& f, std::size_t at) {
  const form::Control& c = *f.controls()[at];
  if (std::string l = labelOf(f, c.name()); !l.empty()) return l;
  if (!shownCaption(c).empty() && shownCaption(c) != "±") return shownCaption(c);
  for (std::size_t i = at; i-- > 0 && at - i <= 2;) {
    const form::Control& p = *f.controls()[i];
    if (p.kind() != Kind::List) continue;
    if (std::string l = labelOf(f, p.name()); !l.empty()) return l;
    return shownCaption(p);
  }
  return {};
}

std::string lowerFirst(std::string s);

// A channel of the computing device is named by a label of its own before its rows
// ("Температуры"): the label, when there is one, just before the field's kind lists.
std::string channelOf(const form::Form& f, std::size_t at) {
  const form::Control& c = *f.controls()[at];
  int fields = 0;
  for (std::size_t i = at; i-- > 0 && at - i <= 6;) {
    const form::Control& p = *f.controls()[i];
    if (p.kind() == Kind::Label && p.def->labelFor.empty() && p.def->unitOf.empty() &&
        p.def->parent == c.def->parent && i + 1 < f.controls().size() && f.controls()[i + 1]->kind() == Kind::List)
      return shownCaption(p);
    // Past the main error of the same instrument, but not into the instrument before.
    if (p.kind() == Kind::ErrorField && ++fields > 1) break;
  }
  return {};
}

std::string lowerFirst(std::string s) {
  // The captions start with a Cyrillic capital (two bytes): lower it for the part after the colon.
  if (s.size() >= 2 && static_cast<unsigned char>(s[0]) == 0xD0) {
    const auto b = static_cast<unsigned char>(s[1]);
    if (b >= 0x90 && b <= 0x9F) s[1] = static_cast<char>(b + 0x20);
    else if (b >= 0xA0 && b <= 0xAF) s[0] = static_cast<char>(0xD1), s[1] = static_cast<char>(b - 0x20);
  }
  return s;
}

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
  const auto& controls = f.controls();
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const form::Control& c = *controls[i];
    if (!isCandidate(*c.def) || !c.enabled || !f.isShown(c.name())) continue;
    DesignInput in;
    in.name = c.name();
    const std::string row = isDeviation(*c.def) ? std::string("Отклонение от условно-постоянного значения")
                            : c.name() == kTolerance[0] ? std::string("Допуск термометра, a")
                            : c.name() == kTolerance[1] ? std::string("Допуск термометра, b")
                                                        : rowCaption(f, i);
    const std::string channel = in.instrument ? channelOf(f, i) : std::string();
    const std::string place = placeOf(f, c, !channel.empty());
    const std::string what = channel.empty() ? lowerFirst(row) : "канал " + lowerFirst(channel) + ", " + lowerFirst(row);
    in.caption = place.empty() ? what : place + ": " + what;
    in.unit = unitOf(f, c, i);
    in.instrument = !isDeviation(*c.def);
    out.push_back(std::move(in));
  }
  return out;
}

}  // namespace tarikon::design
