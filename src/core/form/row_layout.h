#pragma once
// How the controls of a page fall into rows: the one rule the window lays its pages out by and
// the field names (form/field_names.h) read, so that a field is named by the row it is shown in.
#include <string_view>

#include "form/form.h"

namespace tarikon::form {

// An inline caption that begins a row of its own ("±(" of a thermometer's tolerance).
inline bool opensRow(std::string_view caption) { return caption == "±("; }

// Captions that sit inside a row between its fields rather than in front of it.
inline bool inlineCaption(std::string_view caption) {
  return caption == "от" || caption == "до" || caption == "±" || caption == "№" || opensRow(caption);
}

// Controls that take the whole width, a row of their own, and end the row before them.
inline bool ownRow(const Control& c) {
  switch (c.kind()) {
    case Kind::Group:
    case Kind::Panel:
    case Kind::Grid:
    case Kind::ChoiceGroup:
    case Kind::Note:
      return true;
    case Kind::CheckBox:
      return c.def->labelFor.empty();
    case Kind::Label:
      return c.def->labelFor.empty() && c.def->unitOf.empty();
    default:
      return false;
  }
}

}  // namespace tarikon::form
