// GOST R 8.662-2009 behind the common face of the gas-property methods: component keys to the
// 21-component vector, the method, and those of its results as Properties.
#include <string>

#include "gas/component_keys.h"
#include "gas/gost8662.h"
#include "gas/properties.h"

namespace tarikon::gas {

Properties gost8662_properties(const MethodInputs& in) {
  Properties out;
  Gost8662Input m;
  m.T = in.T;
  m.p = in.p;
  const KeyedComposition keyed = compositionFromKeys(in.x, "ГОСТ Р 8.662-2009");
  if (!keyed.error.empty()) {
    out.code = -1;
    out.message = keyed.error;
    return out;
  }
  m.x = keyed.percent;
  const Gost8662Result r = gost8662Method(m);
  out.code = r.code;
  if (r.code) {
    out.message = std::string(gost8662Message(r.code));
    return out;
  }
  out.Z = r.Z;
  out.Zc = r.Zc;
  out.K = r.K;
  out.rho = r.rho;
  out.rhoc = r.rhoc;
  out.w = r.w;
  return out;
}

}  // namespace tarikon::gas
