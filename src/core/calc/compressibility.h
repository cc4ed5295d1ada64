#pragma once
// The compressibility method of the pTZ conversion: the choice of one of the four gas-property
// methods by the medium and the method selector, its call at one temperature and pressure,
// the compressibility coefficient K = Z/Zc with its by-products, the coefficient record the
// volume budget multiplies with the uncertainties (influence coefficients of temperature,
// pressure and composition, method errors of Zc and Z), a failure as its numbered message
// with the method's text, and the gas-property lines of the results.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/pass_values.h"
#include "calc/result_line.h"
#include "gas/composition_memo.h"
#include "form/selector_values.h"

namespace tarikon::calc {

enum class GasMethod { Gost30319_2, Gost30319_3, Gost8662, Mr113 };

// Natural gas by the method selector; associated gas always by its own method.
GasMethod gasMethod(form::Sreda medium, form::Metod method);
// The message raised when the method fails: 210, 211, 212 or 209.
int failureMessage(GasMethod m);

// The influence coefficients of K and the method errors (%), and the relative uncertainties
// (%) of the composition parameters they are multiplied with, in the method's order.
struct CoefficientRecord {
  double thetaT = 0, thetaP = 0;
  struct Term {
    std::string_view name;  // the line's name of the parameter (genitive for components)
    double x = 0;           // its value (mole %, or kg/m³ for ρc)
    double theta = 0;       // influence coefficient on K
    double dx = 0;          // relative uncertainty, %
  };
  std::vector<Term> composition;
  double errZc = 0, errZ = 0;

  // The compressibility term of the budget: δK² = Σ(θ_i·δx_i)² + (c·δZc)² + (c·δZ)², with
  // c = 0 when the computing device's error already includes the method error (pIK3).
  double deltaK(bool methodErrorIncluded) const;
};

// What one successful call gives; kept for the budget, the control points and the report.
struct GasProperties {
  double K = 0, Z = 0, Zc = 0;
  double rho = 0, drho = 0;    // density at working conditions, kg/m³, and its error, %
  double rhoc = 0, drhoc = 0;  // density at standard conditions, kg/m³, and its error, %
  double kappa = 0, dkappa = 0;
  bool hasKappa = false;
  double mu = 0;  // dynamic viscosity, Pa·s
  bool hasMu = false;
  double w = 0;  // speed of sound, m/s
  bool hasW = false;
  double drhoPoints = 0;  // the density error kept for the control points, %
  CoefficientRecord coef;
};

// The state of one call: t in °C, P from PizbStr and Pб in Pa, the relative errors of T and of
// the absolute pressure (%) at that state.
struct GasState {
  double t = 0, P = 0, Pbar = 0;
  double dT = 0, dPabs = 0;
};

struct GasOutcome {
  int code = 0;        // the method's code; 0 is success
  bool stopped = false;  // the inputs changed while the method ran: no result
  int message = 0;     // the failure message (0 on success)
  std::string suffix;  // the method's text for the code
  GasProperties props;
  bool ok() const { return code == 0 && !stopped; }
};

// The method's inputs come from the pass values (gas parameters of GOST 30319.2, the grids of
// the others); `stop` is asked by the long methods between their evaluations; the
// full-composition methods keep what they computed of a composition in `memo` when one is
// given (the cycle's). Nothing throws.
GasOutcome computeCompressibility(GasMethod m, const PassValues& pv, const GasState& s,
                                  const std::function<bool()>& stop = {},
                                  gas::fullcomp::CompositionMemo* memo = nullptr);

// The captions of the first two gas-property lines: the method errors of Zc and Z.
inline constexpr std::string_view kMethodErrorCaptions[2] = {
    "Методическая погрешность фактора сжимаемости газа при стандартных условиях (Zc)",
    "Методическая погрешность фактора сжимаемости газа при рабочих условиях (Z)"};

// The gas-property lines of a successful call, in their order (the same in both modes).
std::vector<ResultLine> gasPropertyLines(GasMethod m, const GasProperties& g, char sep);

}  // namespace tarikon::calc
