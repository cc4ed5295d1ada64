#pragma once
// The common face of the gas-property methods, as the command line and other callers that
// name a method by its key see it. Each method also has its own typed function in its own
// file (gost30319_2.h, gost30319_3.h, gost8662.h, mr113.h).
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarikon::gas {

// Inputs of a method call named by key. Units: T in K, p (absolute) in MPa, densities in
// kg/m³, mole fractions in mole %, humidity in g/m³.
struct MethodInputs {
  double T = 0;
  double p = 0;
  // GOST 30319.2-2015 (incomplete composition)
  double rhoc = 0;
  double n2 = 0;
  double co2 = 0;
  // Full composition: component key -> mole %. Keys: n2 co2 c1 c2 c3 nc4 ic4 nc5 ic5 nc6
  // nc7 nc8 nc9 nc10 h2 o2 co h2o h2s he ar, and for associated gas also "rest".
  std::vector<std::pair<std::string, double>> x;
  std::optional<double> humidity;
};

// What a method gives; a value the method does not compute stays empty.
// code 0 is success; otherwise `message` is the method's failure text for that code.
struct Properties {
  int code = 0;
  std::string message;
  std::optional<double> Z, Zc, K;
  std::optional<double> rho, rhoc;  // kg/m³ at working and standard conditions
  std::optional<double> kappa;      // isentropic (adiabatic) exponent
  std::optional<double> mu;         // dynamic viscosity, µPa·s
  std::optional<double> w;          // speed of sound, m/s
};

// The method keys, as the command line names the methods.
inline constexpr std::string_view kMethodKeys[] = {"gost30319.2", "gost30319.3", "gost8662", "mr113"};
bool isMethodKey(std::string_view key);
// Runs the method named by key; an unknown key gives code -1.
Properties computeByKey(std::string_view key, const MethodInputs& in);

// One adapter per method, each in the method's own source file.
Properties gost30319_2_properties(const MethodInputs& in);
Properties gost30319_3_properties(const MethodInputs& in);
Properties gost8662_properties(const MethodInputs& in);
Properties mr113_properties(const MethodInputs& in);

}  // namespace tarikon::gas
