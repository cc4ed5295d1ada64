/*
 * Builds catalogue entries from the Form and applies them back to it. applyEntry checks the entry
 * and snapshots the Form. It then sets the type field, followed by each field the entry holds in
 * the kind's page order, through setAsTyped. On the first refusal it restores the snapshot. A
 * number or error field is first run through the formula evaluator with every variable given a
 * value, so only how its text is written is judged. shownValue and fieldTitle put raw values and
 * control names in the page's wording for messages.
 */
#include "catalogue/apply.h"

#include <algorithm>

#include "form/field_names.h"
#include "formula/evaluator.h"
#include "form/snapshot.h"
#include "text/quote.h"
#include "text/separator.h"

namespace tarikon::catalogue {

namespace {

// Every quantity a formula may name, each with a value of its own (so that a difference of two
// of them is not zero).
class AnyValues : public formula::Variables {
 public:
  // Each name gets 2 plus 0.731 times its position in the canonical list: 2.0 for the first and
  // 2.731 for the second. A name not in the list gets the value after the last one. No two listed
  // names share a value, and none is zero.
  double value(std::string_view name) const override {
    const auto& all = formula::canonicalVariableNames();
    return 2.0 + 0.731 * static_cast<double>(std::find(all.begin(), all.end(), name) - all.begin());
  }
};

// Why a number field's text is neither a number nor a formula ("" when it is one): the
// evaluator's message. What depends on the point's values (a division by zero) is left to the pass.
std::string formulaProblem(std::string_view text, char sep) {
  const formula::Result r = formula::evaluate(text, AnyValues(), sep);
  // Only the result code is looked at. An undefined variable is let through as well, so the check
  // judges only how the text is written.
  if (r.code == formula::kOk || r.code == formula::kDivisionByZero || r.code == formula::kUndefinedVariable)
    return "";
  return text::guillemets(text) + " — не число и не формула: " + formula::errorText(r);
}

}  // namespace

std::string checkEntry(const Entry& e) {
  const KindDef* k = findKind(e.kind);
  if (!k) return "неизвестный вид средства измерений " + text::guillemets(e.kind) + " (возможны: " + kindKeys() + ")";
  if (e.type.empty()) return "не задан тип средства измерений";
  // Only the names are checked here; the values are left to the Form. The first name that is not a
  // type field ends the check.
  for (const auto& [name, value] : e.fields) {
    (void)value;
    if (!isTypeField(*k, name))
      return "поле " + text::guillemets(name) + " не описывает тип средства измерений вида " + std::string(k->key);
  }
  return "";
}

Entry entryFromForm(const form::Form& f, const KindDef& k) {
  Entry e;
  e.kind = k.key;
  e.type = f.text(k.typeField);
  for (const std::string& name : typeFields(k)) {
    const form::Control& c = f.at(name);
    // A field that is hidden or disabled, itself or through a container above it, is left out of
    // the entry.
    if (filledIn(f, c)) e.fields.emplace_back(name, form::valueText(c));
  }
  return e;
}

std::string setAsTyped(form::Form& f, std::string_view name, std::string_view value, form::Origin origin) {
  const form::Control* c = f.find(name);
  // A name with no control falls through to setFromText, which gives its own reason.
  if (c && (c->kind() == form::Kind::NumberField || c->kind() == form::Kind::ErrorField))
    return form::setFromText(f, name, text::toSeparator(value, f.decimalSeparator()), origin);
  return form::setFromText(f, name, value, origin);
}

std::string shownValue(const form::Form& f, std::string_view name, std::string_view value) {
  const form::Control* c = f.find(name);
  if (!c) return std::string(value);
  int i = 0;
  if (c->kind() == form::Kind::CheckBox) return value == "1" ? "да" : value == "0" ? "нет" : std::string(value);
  // A list value "2" with three items shows the third item. An index out of range, or a text that
  // is not a number, is shown as it is.
  if (form::textIsInteger(c->kind()) && form::parseIndex(value, i) && i >= 0 &&
      static_cast<std::size_t>(i) < c->items.size())
    return c->items[static_cast<std::size_t>(i)];
  return std::string(value);
}

std::string fieldTitle(const form::Form& f, const form::Control& c) {
  const std::vector<form::FieldName> names = form::fieldNames(f);
  const std::string full = names[c.position].full();
  return "поле " + text::guillemets(c.name()) + (full.empty() ? "" : " (" + full + ")");
}

Applied applyEntry(form::Form& f, const Entry& e, form::Origin origin) {
  Applied out;
  if (out.error = checkEntry(e); !out.error.empty()) return out;
  const KindDef& k = *findKind(e.kind);
  // Taken after checkEntry and before the type is set. A failure at any field, the type included,
  // therefore puts the whole Form back, and skipped is left empty.
  const form::Snapshot before = form::takeSnapshot(f);
  auto fail = [&](const form::Control& c, const std::string& why) {
    out.error = fieldTitle(f, c) + ": " + why;
    out.skipped.clear();
    form::restoreSnapshot(f, before);
  };
  if (const std::string why = setAsTyped(f, k.typeField, e.type, origin); !why.empty()) {
    fail(f.at(k.typeField), why);
    return out;
  }
  // In the page's order, so that a selector has set up the fields it governs before they come.
  for (const std::string& name : typeFields(k)) {
    const std::string* value = e.field(name);
    if (!value) continue;
    const form::Control& c = f.at(name);
    // Enabled is judged at this field's turn, after the earlier edits have run their state rules.
    // A field that is off is reported in skipped and is not a failure.
    if (!c.enabled) {
      out.skipped.push_back(name);
      continue;
    }
    if (c.kind() == form::Kind::NumberField || c.kind() == form::Kind::ErrorField) {
      const char sep = f.decimalSeparator();
      if (const std::string why = formulaProblem(text::toSeparator(*value, sep), sep); !why.empty()) {
        fail(c, why);
        return out;
      }
    }
    if (const std::string why = setAsTyped(f, name, *value, origin); !why.empty()) {
      fail(c, why);
      return out;
    }
  }
  return out;
}

}  // namespace tarikon::catalogue
