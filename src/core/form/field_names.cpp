#include "form/field_names.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <utility>

#include "form/row_layout.h"

namespace tarikon::form {
namespace {

std::string trimmed(const std::string& s) {
  const auto b = s.find_first_not_of(" \n");
  if (b == std::string::npos) return {};
  const auto e = s.find_last_not_of(" \n:");
  std::string out = s.substr(b, e - b + 1);
  for (char& ch : out)
    if (ch == '\n') ch = ' ';
  return out;
}

void joinInto(std::string& to, const std::string& part) {
  if (part.empty()) return;
  if (!to.empty()) to += kNameSeparator;
  to += part;
}

// The current row of one container: its caption, the heading above it (a label of its own
// row, as the channels of the computing device have), and the caption of the label or check
// box waiting for the field it names.
struct Rows {
  std::string row, heading;
  std::string title;  // the caption of a check box that may head the group box after it
  int id = -1;
  std::map<std::string, std::string, std::less<>> pending;
};

std::size_t characters(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char ch : s)
    if ((ch & 0xC0) != 0x80) ++n;
  return n;
}

bool onlyItems(const Control& c, std::initializer_list<std::string_view> allowed) {
  if (c.items.empty()) return false;
  for (const std::string& item : c.items)
    if (std::find(allowed.begin(), allowed.end(), item) == allowed.end()) return false;
  return true;
}

bool numeric(Kind k) { return k == Kind::NumberField || k == Kind::ErrorField; }

void append(std::string& caption, std::string_view what) {
  if (!caption.empty()) caption += ", ";
  caption += what;
}

// Several inputs of one row share its caption: the kind of an error, the combination of the
// main and additional errors, the lower and upper limit of a range, the further values.
void nameRowMembers(const Form& f, const std::vector<std::size_t>& members, std::vector<FieldName>& names,
                    const std::vector<std::string>& headings) {
  std::vector<std::size_t> numbers;
  for (std::size_t m : members) {
    const Control& c = *f.controls()[m];
    if (!f.isShown(c.name())) continue;
    if (numeric(c.kind())) numbers.push_back(m);
    else if (c.kind() == Kind::List && onlyItems(c, {"геометрически сложить", "арифметически сложить"}))
      names[m].caption = headings[m].empty() ? "Сложение погрешностей"
                                              : headings[m] + kNameSeparator + "Сложение погрешностей";
    else if (c.kind() == Kind::List && onlyItems(c, {"относительная", "приведенная", "абсолютная"}))
      append(names[m].caption, "вид");
    else if (c.kind() == Kind::UnitList)
      append(names[m].caption, "единицы");
  }
  if (numbers.size() == 2) {
    append(names[numbers[0]].caption, "от");
    append(names[numbers[1]].caption, "до");
  } else if (numbers.size() > 2) {
    for (std::size_t k = 0; k < numbers.size(); ++k) append(names[numbers[k]].caption, "значение " + std::to_string(k + 1));
  }
}

}  // namespace

std::string FieldName::full() const {
  std::string s;
  joinInto(s, page);
  joinInto(s, group);
  joinInto(s, caption);
  return s;
}

std::vector<FieldName> fieldNames(const Form& f) {
  const auto& controls = f.controls();
  std::vector<FieldName> names(controls.size());
  std::vector<std::string> headings(controls.size());
  // The title of a group box: its caption, or the check box right before it that shows it.
  std::vector<std::string> titles(controls.size());
  std::map<std::string, Rows, std::less<>> rows;  // by container
  std::vector<std::vector<std::size_t>> rowMembers;
  std::vector<std::size_t> units;
  constexpr std::size_t kHeadingLength = 60;  // a longer label is a note, not a heading
  auto newRow = [&](Rows& r, std::string caption) {
    r.row = std::move(caption);
    r.id = static_cast<int>(rowMembers.size());
    rowMembers.emplace_back();
  };
  for (const auto& cp : controls) {
    const Control& c = *cp;
    FieldName& n = names[c.position];
    // Page and groups from the container's own name (containers come before their children).
    if (const Control* parent = c.def->parent.empty() ? nullptr : f.find(c.def->parent)) {
      const FieldName& pn = names[parent->position];
      n.page = pn.page;
      n.group = pn.group;
      if (parent->kind() == Kind::Page) joinInto(n.page, trimmed(parent->caption));
      else if (parent->kind() == Kind::Group) joinInto(n.group, titles[parent->position]);
    }
    if (c.kind() == Kind::Page || c.kind() == Kind::PageControl) continue;
    Rows& r = rows[c.def->parent];
    std::string title = std::exchange(r.title, {});
    if (c.kind() == Kind::Group) titles[c.position] = trimmed(c.caption).empty() ? title : trimmed(c.caption);
    if (c.kind() == Kind::Label || (c.kind() == Kind::CheckBox && !c.def->labelFor.empty())) {
      if (!c.def->labelFor.empty()) {
        r.pending[c.def->labelFor] = trimmed(c.caption);
      } else if (ownRow(c)) {
        r.row.clear();
        r.id = -1;
        const std::string heading = trimmed(c.caption);
        r.heading = characters(heading) <= kHeadingLength ? heading : std::string();
      }
      if (c.kind() == Kind::CheckBox) n.caption = trimmed(c.caption);
      continue;
    }
    if (!c.def->unitOf.empty()) {
      units.push_back(c.position);
      continue;
    }
    if (ownRow(c)) {
      r.row.clear();
      r.id = -1;
      n.caption = trimmed(c.caption);
      if (c.kind() == Kind::CheckBox) r.title = n.caption;
      continue;
    }
    std::string caption;
    if (auto it = r.pending.find(c.name()); it != r.pending.end()) {
      caption = it->second;
      r.pending.erase(it);
    } else {
      caption = trimmed(c.caption);
    }
    const bool inlined = inlineCaption(caption) && !opensRow(caption);
    if (caption.empty() || inlined) {
      if (r.id < 0) newRow(r, "");  // continues the row before it
    } else {
      newRow(r, opensRow(caption) ? "±" : caption);
    }
    headings[c.position] = r.heading;
    n.caption = !inlined ? r.row : caption == "№" || r.row.empty() ? caption : r.row + ", " + caption;
    if (!r.heading.empty() && r.heading != n.caption)
      n.caption = n.caption.empty() ? r.heading : r.heading + kNameSeparator + n.caption;
    if (inlined) continue;  // named by its own caption
    rowMembers[static_cast<std::size_t>(r.id)].push_back(c.position);
  }
  std::vector<std::string> fieldCaption(controls.size());  // before the row's qualifiers
  for (std::size_t u : units)
    if (const Control* of = f.find(controls[u]->def->unitOf)) fieldCaption[of->position] = names[of->position].caption;
  for (const auto& members : rowMembers) nameRowMembers(f, members, names, headings);
  for (std::size_t u : units) {
    const Control& c = *controls[u];
    if (const Control* of = f.find(c.def->unitOf)) {
      const std::string& base = fieldCaption[of->position];
      names[u].caption = base.empty() ? "единицы" : base + ", единицы";
    }
  }
  return names;
}

bool inUse(const Form& f, const Control& c) {
  const Control* p = &c;
  while (p) {
    if (!p->visible || !p->enabled) return false;
    if (p->def->parent.empty()) return true;
    p = f.find(p->def->parent);
  }
  return false;
}

}  // namespace tarikon::form
