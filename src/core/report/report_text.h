#pragma once
// FormOtchet's report text: the metering point, the medium, every instrument with its
// ranges and errors, the condition-constant quantities and the volume, one line after the
// other, from the inputs of the main window and the figures of the last valid pass.
#include <string>
#include <vector>

#include "calc/composition_values.h"
#include "calc/result.h"
#include "form/form.h"

namespace tarikon::report {

// The figures of the last pass that the report writes beside the inputs.
struct PassFigures {
  double rhoc = 0, rho = 0;  // densities at standard and at working conditions, kg/m³
  double Zc = 0, Z = 0, K = 0;  // compressibility factors and their ratio Z/Zc
  double Pabs = 0, Pbar = 0;  // absolute and atmospheric pressure, Pa
  double Vc = 0;              // volume at standard conditions, m³
  double dVc = 0;             // its relative error (or expanded uncertainty) at the given parameters, %
  double compAdditional = 0;  // additional relative error of the computing device, %
  calc::CompositionValues composition;  // the mole fractions read from the grids, %
  // The values the pass read: an error formula is printed with its value at the working point.
  calc::PassValues values;
  // The selectors and switches the pass computed by (conversion, mode, gas method, the gauge flag,
  // the volume given, the pressure unit): the report describes the inputs by them, and takes from
  // the Form only what was typed and how it is shown.
  calc::PointSetup setup;
};

// What the published result holds of them.
PassFigures figuresOf(const calc::PassResult& r);

// The report text; `sep` is the decimal separator of the written figures.
std::vector<std::string> buildReportLines(const form::Form& f, const PassFigures& figures, char sep);

}  // namespace tarikon::report
