#pragma once
// The set-up of a metering point as the validation read it: the selectors and switches that
// decide what the calculation phase, the control points, the budget and the analysis compute
// and how the results are worded. Read once per pass from the Form and published with the
// result (PassResult::setup); nothing after the validation reads them from the Form again.
#include <array>
#include <string>

#include "calc/compressibility.h"
#include "calc/requirements.h"
#include "form/selector_values.h"

namespace tarikon::calc {

struct PointSetup {
  form::TipPer conversion = form::TipPer::T;   // TipPer
  form::Raschet mode = form::Raschet::Errors;  // Raschet
  GasMethod method = GasMethod::Gost30319_2;   // by sreda and metod (pTZ conversion)
  bool volumeGiven = false;                    // pr_V: the volume and the period are given
  bool gaugePressure = false;                  // pr_Pbar: the pressures are gauge pressures
  form::KTtip controlFlows = form::KTtip::Working;  // KTtip: what the control flows are given in
  int pressureUnit = 0;                        // PizbEd: the unit of the working pressure
  std::string tablePressureUnit;               // KTPed as shown: the unit of the table's pressures
  RequirementSwitches switches;                // the requirement check boxes and the class in force
  // The condition texts as typed, in the order of the table's five conditions: temperature and
  // pressure (T and pTZ conversion), or working and standard density (ρ conversion).
  std::array<std::string, 5> conditionX, conditionY;

  bool flowsAtStandard() const { return controlFlows == form::KTtip::Standard; }
};

}  // namespace tarikon::calc
