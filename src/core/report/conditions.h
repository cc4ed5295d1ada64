#pragma once
// The condition-constant flags: a quantity that is not measured but taken as a
// condition-constant value. They follow from the selectors alone.
#include "form/form.h"

namespace tarikon::report {

struct ConstantFlags {
  bool UslPostGaz = false;   // gas parameters (GOST 30319.2 with incomplete composition)
  bool UslPostDavl = false;  // gas pressure
  bool UslPostBar = false;   // atmospheric pressure
  bool UslPostRrab = false;  // density at working conditions
  bool UslPostRst = false;   // density at standard conditions
};

ConstantFlags constantFlags(const form::Form& f);

}  // namespace tarikon::report
