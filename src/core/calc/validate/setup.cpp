// The point's set-up: the selectors and switches the pass computes by, read once.
#include "calc/validate/validate.h"
#include "form/selectors.h"

namespace tarikon::calc {

namespace {

// The fields of the five control-point conditions, in the table's order.
constexpr const char* kConditionT[] = {"KTTminStr", "KTTminStr", "Tstr", "KTTmaxStr", "KTTmaxStr"};
// Read by index together with kConditionT: the five conditions pair low temperature with low and
// then high pressure, then the nominal values, then high temperature with low and then high
// pressure.
constexpr const char* kConditionP[] = {"KTPminStr", "KTPmaxStr", "PizbStr", "KTPminStr", "KTPmaxStr"};
constexpr const char* kConditionRho[] = {"KTrrabminStr", "KTrrabminStr", "rrab_Str", "KTrrabMaxStr",
                                         "KTrrabMaxStr"};
// The density tables pair the same way, with working density in the place of temperature and
// standard density in the place of pressure.
constexpr const char* kConditionRhoc[] = {"KTrstMinStr", "KTrstMaxStr", "rst_str", "KTrstMinStr", "KTrstMaxStr"};

}  // namespace

RequirementSwitches readRequirementSwitches(const form::Form& f) {
  return {.mode = form::selector<form::Raschet>(f, "Raschet"),
          .level = f.checked("pr_Uroven"),
          .norma = f.checked("pr_Norma"),
          .decree = f.checked("pr_U0"),
          .klass = f.checked("pr_U1"),
          .klassIndex = f.index("Klass"),
          .className = f.shownItem("Klass")};
}

PointSetup readPointSetup(const form::Form& f) {
  PointSetup s;
  s.conversion = form::tipPer(f);
  s.mode = form::selector<form::Raschet>(f, "Raschet");
  s.method = gasMethod(form::sreda(f), form::metod(f));
  s.volumeGiven = f.checked("pr_V");
  s.gaugePressure = f.checked("pr_Pbar");
  s.controlFlows = form::selector<form::KTtip>(f, "KTtip");
  s.pressureUnit = f.index("PizbEd");
  s.tablePressureUnit = f.shownItem("KTPed");
  s.switches = readRequirementSwitches(f);
  // Density conversion takes both coordinates of every condition from the density fields; any
  // other conversion takes them from temperature and pressure.
  const bool rho = s.conversion == form::TipPer::Rho;
  // The tables hold five names each, and one k indexes the X and Y tables together, so each
  // condition keeps its pair.
  for (std::size_t k = 0; k < s.conditionX.size(); ++k) {
    s.conditionX[k] = f.text(rho ? kConditionRho[k] : kConditionT[k]);
    s.conditionY[k] = f.text(rho ? kConditionRhoc[k] : kConditionP[k]);
  }
  return s;
}

}  // namespace tarikon::calc
