#pragma once
// How the window names an input: the page it is on (an instrument's sub-page under its page),
// the group boxes around it, and the caption in front of its row. A field without a caption
// of its own continues the row before it (an error after its kind, the upper limit after the
// lower one), so it is named by that row's caption; a unit list by the field it belongs to.
// Read from the Form's current captions, which the state rules switch.
#include <string>
#include <vector>

#include "form/form.h"

namespace tarikon::form {

struct FieldName {
  std::string page;     // "Средства измерений › СИ температуры"
  std::string group;    // "Преобразователь давления" ("" outside any group box)
  std::string caption;  // "Основная погрешность"
  // "page › group › caption", the parts that are not empty.
  std::string full() const;
};

// The separator between the parts of a name.
inline constexpr const char* kNameSeparator = " › ";

// The names of every control of `f`, by its position in Form::controls() (meaningful for the
// inputs; other controls get their page and group only).
std::vector<FieldName> fieldNames(const Form& f);

// Whether the input takes part in the point: it is shown (itself, every container up to its
// page, the page's tab) and neither it nor any container is disabled.
bool inUse(const Form& f, const Control& c);

}  // namespace tarikon::form
