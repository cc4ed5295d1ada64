#pragma once
// A catalogue entry and the Form: an entry made from an instrument page as it is filled in, and
// an entry applied to a page as the user would type its values, field after field in the
// page's order, each edit running the page's state rules. Fields the entry does not hold are
// left as they are.
#include <string>
#include <vector>

#include "catalogue/kinds.h"
#include "catalogue/store.h"
#include "form/codec.h"
#include "form/form.h"

namespace tarikon::catalogue {

// Whether the entry fits its kind: a known kind, a type designation, and only fields that
// describe a type of that kind. "" or the message.
std::string checkEntry(const Entry& e);

// The entry of kind `k` from the page as filled in: the type from the page's "Тип" field, the
// fields that describe the type and take part in the point (the other texts stay empty).
Entry entryFromForm(const form::Form& f, const KindDef& k);

struct Applied {
  std::string error;                 // why nothing was applied ("" when it was)
  std::vector<std::string> skipped;  // fields not editable at their turn (left as they were)
};

// Sets the entry's type and field values as edits of `origin` (User in the window, CommandLine
// for tarikon-calc): the numbers take the Form's decimal separator as typed ones do. A value a
// field refuses names the field, and the Form is put back as it was.
Applied applyEntry(form::Form& f, const Entry& e, form::Origin origin);

// Sets one input from text as typed: a number, a formula or a grid cell takes the Form's
// decimal separator. "" or the codec's reason.
std::string setAsTyped(form::Form& f, std::string_view name, std::string_view value, form::Origin origin);

// A value as the page shows it: a list's item, "да" or "нет" for a check box, a field's text.
std::string shownValue(const form::Form& f, std::string_view name, std::string_view value);

// "поле «T1sisstr» (СИ температуры › Основная погрешность)".
std::string fieldTitle(const form::Form& f, const form::Control& c);

}  // namespace tarikon::catalogue
