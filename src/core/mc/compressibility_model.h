#pragma once
// The compressibility coefficient K = Z/Zc of one trial of the Monte Carlo check, by the gas
// method the pass used and with the same equation code: GOST 30319.2 from ρc and the mole
// fractions of nitrogen and carbon dioxide, the 58-term equation of GOST 30319.3 and
// GOST R 8.662 from the composition, GERG-2008 for associated gas.
//
// A trial evaluates the equation only: no range checks (a trial near the edge of a method's
// range may fall just outside it) and no influence coefficients. Where the composition does not
// vary between trials its composition functions and Zc are computed once, in the constructor,
// and only read afterwards, so one model serves any number of threads.
#include <array>
#include <memory>
#include <vector>

#include "calc/compressibility.h"
#include "calc/composition_values.h"

namespace tarikon::mc {

// The gas of one trial: for GOST 30319.2 ρc (kg/m³) and the mole percentages of nitrogen and
// carbon dioxide; for the others the percentages of the method's grid (and the humidity for
// associated gas).
struct GasInputs {
  double rhoc = 0, xN2 = 0, xCO2 = 0;
  std::vector<double> grid;
  double humidity = 0;
};

class CompressibilityModel {
 public:
  virtual ~CompressibilityModel() = default;
  // K at T (K) and the absolute pressure p (MPa) for the gas; false where the equation has no
  // gas state. `gas` is read only when the composition varies.
  virtual bool K(double T, double p, const GasInputs& gas, double& K) const = 0;
};

// The model of the method for the working point's gas; `compositionVaries` tells whether the
// trials change the gas (otherwise its setup is done once here).
std::unique_ptr<CompressibilityModel> makeCompressibilityModel(calc::GasMethod method, const GasInputs& nominal,
                                                               bool compositionVaries);

// The working point's gas by the method, from the pass values.
GasInputs nominalGas(calc::GasMethod method, const calc::PassValues& pv);

}  // namespace tarikon::mc
