// Associated gas (GERG-2008 in place of GSSSD MR 113-03) as callers that name methods by key see it.
#include <string>

#include "gas/mr113.h"
#include "gas/properties.h"

namespace tarikon::gas {
namespace {

// Lists the accepted keys in grid order, separated by spaces, for the message that refuses an
// unknown component.
std::string knownKeys() {
  std::string s;
  for (std::string_view k : kMr113Keys) {
    if (!s.empty()) s += ' ';
    s += k;
  }
  return s;
}

Properties refuse(const std::string& message) {
  Properties p;
  p.code = -1;
  p.message = message;
  return p;
}

}  // namespace

// Each key is matched to its row by a linear search over kMr113Keys. An unknown key, or a key
// given twice, returns code -1 before the method runs. Rows that are not given stay 0, and a
// missing humidity counts as 0. Only mr113Properties is called, so no influence coefficients are
// computed and w stays empty.
Properties mr113_properties(const MethodInputs& in) {
  Mr113Inputs m;
  m.T = in.T;
  m.p = in.p;
  m.humidity = in.humidity.value_or(0);
  std::array<bool, kMr113Rows> given{};
  for (const auto& [key, value] : in.x) {
    int row = -1;
    for (int i = 0; i < kMr113Rows; ++i)
      if (key == kMr113Keys[static_cast<std::size_t>(i)]) row = i;
    if (row < 0) {
      std::string message = "Компонент " + key + " не входит в состав попутного газа (допустимы: " + knownKeys() + ")";
      // Water is not a grid row. It enters only through the humidity.
      if (key == "h2o") message += "; воду задают влажностью, г/м³";
      return refuse(message);
    }
    if (given[static_cast<std::size_t>(row)]) return refuse("Компонент " + key + " задан дважды");
    given[static_cast<std::size_t>(row)] = true;
    m.x[static_cast<std::size_t>(row)] = value;
  }

  const Mr113Result r = mr113Properties(m);
  Properties p;
  p.code = r.code;
  if (r.code != kMr113Ok) {
    p.message = std::string(mr113Message(r.code));
    return p;
  }
  p.Z = r.Z;
  p.Zc = r.Zc;
  p.K = r.K;
  p.rho = r.rho;
  p.rhoc = r.rhoc;
  return p;
}

}  // namespace tarikon::gas
