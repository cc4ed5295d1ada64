// GOST 30319.2-2015 as the command line and other key-named callers see it: mole percent in,
// the method with influence coefficients run (all input errors zero), the properties out.
#include <cmath>
#include <string>

#include "gas/gost30319_2.h"
#include "gas/properties.h"
#include "gas/standard_conditions.h"

namespace tarikon::gas {

Properties gost30319_2_properties(const MethodInputs& in) {
  Gost30319_2Inputs g;
  g.T = in.T;
  g.p = in.p;
  g.rhoc = in.rhoc;
  g.xN2 = in.n2 / 100.0;
  g.xCO2 = in.co2 / 100.0;
  const Gost30319_2Result r = gost30319_2Method(g);

  Properties out;
  out.code = r.code;
  if (r.code != kG302Ok) {
    out.message = std::string(gost30319_2Message(r.code));
    return out;
  }
  out.Z = r.Z;
  out.Zc = r.Zc;
  out.K = r.K;
  out.rho = r.rho;
  out.rhoc = in.rhoc;
  out.kappa = r.kappa;
  out.mu = r.mu;
  // Speed of sound of the program's natural-gas methods, m/s.
  out.w = speedOfSound(r.K, r.kappa, in.T, in.rhoc);
  return out;
}

}  // namespace tarikon::gas
