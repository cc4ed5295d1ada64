#pragma once
// A copy of everything the Form holds (values, view state, message suffixes), so that an
// operation that replaces the whole input, such as clearing, can be taken back exactly.
#include <map>
#include <string>
#include <vector>

#include "form/form.h"

namespace tarikon::form {

struct Snapshot {
  std::vector<Control> controls;  // in the Form's order
  std::map<int, std::string> suffixes;
};

Snapshot takeSnapshot(const Form& f);
// Puts every control back as it was; observers see each change as they would see an edit
// made by code (no handlers run, the change sink is not told).
void restoreSnapshot(Form& f, const Snapshot& s);

}  // namespace tarikon::form
