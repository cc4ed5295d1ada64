/*
 * Decides from the selectors alone which quantities are taken as condition-constant rather than
 * measured. Each flag joins a mode list whose index is not Measured with the medium and method,
 * the atmospheric-pressure check box, or the variant tipPer returns.
 */
#include "report/conditions.h"

#include "form/selectors.h"

namespace tarikon::report {

ConstantFlags constantFlags(const form::Form& f) {
  using form::TipPer;
  const TipPer tip = form::tipPer(f);
  const auto constant = [&](const char* mode) { return f.index(mode) != static_cast<int>(form::TipIzm::Measured); };
  ConstantFlags c;
  c.UslPostGaz = constant("Tip_rst") && form::sreda(f) == form::Sreda::Natural &&
                 form::metod(f) == form::Metod::Gost30319_2;
  // Gas pressure counts only when tipPer is not Rho, and the two density flags only when it is.
  c.UslPostDavl = constant("TipIzmIzb") && tip != TipPer::Rho;
  c.UslPostBar = f.checked("pr_Pbar") && constant("TipIzmBar");
  c.UslPostRrab = constant("TipIzmRrab") && tip == TipPer::Rho;
  c.UslPostRst = constant("TipIzmRst") && tip == TipPer::Rho;
  return c;
}

}  // namespace tarikon::report
