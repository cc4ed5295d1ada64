#include "calc/formula_variables.h"

#include "text/number.h"

namespace tarikon::calc {

double PassVariables::pressureIn(const char* selector, double pa) const {
  // The pressure transducer's unit selector sits on its instrument page; until that page
  // exists the gas pressure's own selector stands in for it.
  const form::Control* c = form_.find(selector);
  if (!c) c = form_.find("PizbEd");
  return text::convertPressure(0, c ? c->index : 0, pa);
}

double PassVariables::value(std::string_view n) const {
  if (n == "t") return pv_.t;
  if (n == "tн") return pv_.tMin;
  if (n == "tв") return pv_.tMax;
  if (n == "P") return pressureIn("PizbPredEd", pv_.P);
  if (n == "Pн") return pressureIn("PizbPredEd", pv_.PMin);
  if (n == "Pв") return pressureIn("PizbPredEd", pv_.PMax);
  if (n == "Pб") return pressureIn("PbarEd", pv_.Pbar);
  if (n == "Pбн") return pressureIn("PbarEd", pv_.PbarMin);
  if (n == "Pбв") return pressureIn("PbarEd", pv_.PbarMax);
  if (n == "Q") return pv_.tau > 0 ? pv_.V / pv_.tau : 0.0;
  if (n == "Qн") return pv_.Qmin;
  if (n == "Qв") return pv_.Qmax;
  if (n == "r") return pv_.rho;
  if (n == "rн") return pv_.rhoMin;
  if (n == "rв") return pv_.rhoMax;
  if (n == "rc") return pv_.rhoc;
  if (n == "rсн") return pv_.rhocMin;
  if (n == "rсв") return pv_.rhocMax;
  if (n == "n2") return pv_.xN2;
  if (n == "co2") return pv_.xCO2;
  if (n == "to1") return pv_.to1;
  if (n == "to2") return pv_.to2;
  if (n == "to3") return pv_.to3;
  if (n == "to4") return pv_.to4;
  return 0.0;
}

}  // namespace tarikon::calc
