// tarikon-calc gas METHOD --T K --p MPA [inputs] [--json]
#include <iostream>
#include <nlohmann/json.hpp>

#include "commands.h"
#include "gas/properties.h"
#include "text/number.h"

namespace tarikon::cli {
namespace {

nlohmann::json optionalNumber(const std::optional<double>& v) {
  return v ? nlohmann::json(*v) : nlohmann::json(nullptr);
}

}  // namespace

int cmdGas(const Args& args) {
  if (args.empty()) return usageError("gas: не указан метод (gost30319.2, gost30319.3, gost8662, mr113)");
  const std::string method = args[0];
  if (!gas::isMethodKey(method)) return usageError("gas: неизвестный метод: " + method);
  gas::MethodInputs in;
  bool json = false, haveT = false, haveP = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--json") {
      json = true;
      continue;
    }
    if (i + 1 >= args.size()) return usageError("gas: нет значения для " + a);
    const std::string& v = args[++i];
    if (a == "--x") {
      auto eq = v.find('=');
      std::optional<double> num;
      if (eq != std::string::npos) num = text::parseDecimalAnySep(v.substr(eq + 1));
      if (!num) return usageError("gas: ожидается --x КОМПОНЕНТ=ДОЛЯ, получено: " + v);
      in.x.emplace_back(v.substr(0, eq), *num);
      continue;
    }
    auto num = text::parseDecimalAnySep(v);
    if (!num) return usageError("gas: не число для " + a + ": " + v);
    if (a == "--T") { in.T = *num; haveT = true; }
    else if (a == "--p") { in.p = *num; haveP = true; }
    else if (a == "--rhoc") in.rhoc = *num;
    else if (a == "--n2") in.n2 = *num;
    else if (a == "--co2") in.co2 = *num;
    else if (a == "--humidity") in.humidity = *num;
    else return usageError("gas: неизвестный параметр: " + a);
  }
  if (!haveT || !haveP) return usageError("gas: нужны --T (К) и --p (МПа)");

  const gas::Properties r = gas::computeByKey(method, in);
  if (r.code < 0) return usageError("gas " + method + ": " + r.message);
  if (json) {
    nlohmann::json j;
    j["code"] = r.code;
    j["message"] = r.message;
    j["Z"] = optionalNumber(r.Z);
    j["Zc"] = optionalNumber(r.Zc);
    j["K"] = optionalNumber(r.K);
    j["rho"] = optionalNumber(r.rho);
    j["rhoc"] = optionalNumber(r.rhoc);
    j["kappa"] = optionalNumber(r.kappa);
    j["mu"] = optionalNumber(r.mu);
    j["w"] = optionalNumber(r.w);
    std::cout << j.dump() << "\n";
  } else if (r.code == 0) {
    auto line = [](const char* name, const std::optional<double>& v) {
      if (v) std::cout << name << " = " << text::formatNumber(*v, ',') << "\n";
    };
    line("Z", r.Z);
    line("Zc", r.Zc);
    line("K", r.K);
    line("rho", r.rho);
    line("rhoc", r.rhoc);
    line("kappa", r.kappa);
    line("mu", r.mu);
    line("w", r.w);
  }
  if (r.code != 0) {
    std::cerr << r.message << "\n";
    return 1;
  }
  return 0;
}

}  // namespace tarikon::cli
