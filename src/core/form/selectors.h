#pragma once
// Reading the selectors of a Form as their named values (selector_values.h).
#include <string_view>

#include "form/form.h"
#include "form/selector_values.h"

namespace tarikon::form {

// The current value of a selector.
template <class E>
E selector(const Form& f, std::string_view name) {
  return static_cast<E>(f.index(name));
}

inline TipPer tipPer(const Form& f) { return selector<TipPer>(f, "TipPer"); }
inline Sreda sreda(const Form& f) { return selector<Sreda>(f, "sreda"); }
inline Metod metod(const Form& f) { return selector<Metod>(f, "metod"); }

}  // namespace tarikon::form
