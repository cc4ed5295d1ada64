// GOST 30319.3-2015 behind the common face of the gas-property methods: component keys to the
// grid, the method, and those of its results as Properties.
#include <cmath>
#include <string>

#include "gas/component_keys.h"
#include "gas/gost30319_3.h"
#include "gas/properties.h"
#include "gas/standard_conditions.h"

namespace tarikon::gas {

Properties gost30319_3_properties(const MethodInputs& in) {
  Properties out;
  Gost30319_3Input m;
  m.T = in.T;
  m.p = in.p;
  const KeyedComposition keyed = compositionFromKeys(in.x, "ГОСТ 30319.3-2015");
  if (!keyed.error.empty()) {
    out.code = -1;
    out.message = keyed.error;
    return out;
  }
  std::string rejected;
  for (int c = 0; c < aga8::kComponentCount; ++c) {
    if (!keyed.given[c]) continue;
    int k = 0;
    while (k < kGost30319_3GridSize && kGost30319_3GridComponents[k] != c) ++k;
    if (k == kGost30319_3GridSize) {
      rejected += (rejected.empty() ? "" : ", ") + std::string(kComponentKeys[c]);
      continue;
    }
    m.x[k] = keyed.percent[c];
  }
  if (!rejected.empty()) {
    out.code = -1;
    out.message = "Компоненты, которые не входят в состав по ГОСТ 30319.3-2015: " + rejected +
                  ". Метод принимает: c1 c2 c3 ic4 nc4 ic5 nc5 nc6 n2 co2 h2 he.";
    return out;
  }
  const Gost30319_3Result r = gost30319_3Method(m);
  out.code = r.code;
  if (r.code) {
    out.message = std::string(gost30319_3Message(r.code));
    return out;
  }
  out.Z = r.Z;
  out.Zc = r.Zc;
  out.K = r.K;
  out.rho = r.rho;
  out.rhoc = r.rhoc;
  out.kappa = r.kappa;
  out.mu = r.mu;
  // Speed of sound of the method: w = 18.591·√(K·κ·T/ρc).
  out.w = speedOfSound(r.K, r.kappa, in.T, r.rhoc);
  return out;
}

}  // namespace tarikon::gas
