// tarikon-calc eval [--sep ,|.] [--var NAME=VALUE]... [--json] EXPR
// The value of an error formula as an error field would read it. Variable values are read with
// "." or "," alike; the formula itself uses the chosen separator ("," by default).
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "commands.h"
#include "formula/evaluator.h"
#include "text/number.h"

namespace tarikon::cli {

int cmdEval(const Args& args) {
  char sep = ',';
  bool json = false;
  std::optional<std::string> expr;
  formula::MapVariables vars;
  bool optionsDone = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (!optionsDone && a == "--") {
      optionsDone = true;
    } else if (!optionsDone && a == "--json") {
      json = true;
    } else if (!optionsDone && (a == "--sep" || a == "--var")) {
      if (i + 1 >= args.size()) return usageError("eval: нет значения для " + a);
      const std::string& v = args[++i];
      if (a == "--sep") {
        if (v != "," && v != ".") return usageError("eval: разделитель должен быть \",\" или \".\": " + v);
        sep = v[0];
        continue;
      }
      const auto eq = v.find('=');
      if (eq == std::string::npos) return usageError("eval: ожидается --var ИМЯ=ЗНАЧЕНИЕ, получено: " + v);
      const std::string name = v.substr(0, eq);
      const std::string_view canonical = formula::canonicalVariable(name);
      if (canonical.empty()) return usageError("eval: неизвестная переменная: " + name);
      const auto num = text::parseDecimalAnySep(std::string_view(v).substr(eq + 1));
      if (!num) return usageError("eval: не число для " + name + ": " + v.substr(eq + 1));
      vars.set(std::string(canonical), *num);
    } else if (!optionsDone && a.size() > 2 && a.compare(0, 2, "--") == 0) {
      return usageError("eval: неизвестный параметр: " + a);
    } else {
      if (expr) return usageError("eval: больше одного выражения: " + a);
      expr = a;
    }
  }
  if (!expr) return usageError("eval: не указано выражение");

  const formula::Result r = formula::evaluate(*expr, vars, sep);
  if (json) {
    nlohmann::json j;
    j["code"] = r.code;
    j["message"] = formula::message(r.code);
    j["value"] = r.value;
    std::cout << j.dump() << "\n";
  } else if (r.code == 0) {
    std::cout << text::formatNumber(r.value, sep) << "\n";
  }
  if (r.code != 0) {
    std::cerr << formula::message(r.code) << "\n";
    return 1;
  }
  return 0;
}

}  // namespace tarikon::cli
