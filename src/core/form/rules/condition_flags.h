#pragma once
// The condition-constant flags: which quantities the calculation takes as condition-constant
// rather than measured. They are functions of the inputs, so the window, the report and the
// pass always agree on them.
#include "form/form.h"
#include "form/selectors.h"

namespace tarikon::form {

struct ConditionFlags {
  bool UslPostGaz = false;   // the gas parameters of GOST 30319.2 (standard density, N2, CO2)
  bool UslPostDavl = false;  // the gas pressure
  bool UslPostBar = false;   // the atmospheric pressure
  bool UslPostRrab = false;  // the density at operating conditions
  bool UslPostRst = false;   // the density at standard conditions
};

inline ConditionFlags conditionFlags(const Form& f) {
  const TipPer T = tipPer(f);
  const auto constant = [&](std::string_view mode) { return f.index(mode) != static_cast<int>(TipIzm::Measured); };
  return {
      .UslPostGaz = constant("Tip_rst") && sreda(f) == Sreda::Natural && metod(f) == Metod::Gost30319_2,
      .UslPostDavl = constant("TipIzmIzb") && T != TipPer::Rho,
      .UslPostBar = f.checked("pr_Pbar") && constant("TipIzmBar"),
      .UslPostRrab = constant("TipIzmRrab") && T == TipPer::Rho,
      .UslPostRst = constant("TipIzmRst") && T == TipPer::Rho,
  };
}

}  // namespace tarikon::form
