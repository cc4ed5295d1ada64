// tarikon-calc gas: the properties of a gas by one of the methods, named by its key.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>

#include "command.h"
#include "gas/properties.h"
#include "text/number.h"
#include "text/quote.h"

namespace tarikon::cli {
namespace {

// --T and --p are marked required, and run also checks them itself through haveT and haveP after
// the scan. The other inputs are used only by the methods named in their help.
constexpr Option kOptions[] = {
    {.name = "--T", .value = "КЕЛЬВИН", .help = "температура, К", .required = true},
    {.name = "--p", .value = "МПА", .help = "абсолютное давление, МПа", .required = true},
    {.name = "--rhoc", .value = "КГ_М3", .help = "плотность при стандартных условиях, кг/м³ (gost30319.2)"},
    {.name = "--n2", .value = "МОЛЬ%", .help = "азот, мол. % (gost30319.2)"},
    {.name = "--co2", .value = "МОЛЬ%", .help = "диоксид углерода, мол. % (gost30319.2)"},
    {.name = "--x",
     .value = "КОМПОНЕНТ=ДОЛЯ",
     .help = "доля компонента, мол. % (gost30319.3, gost8662, mr113)",
     .repeated = true},
    {.name = "--humidity", .value = "Г_М3", .help = "влажность, г/м³ (mr113)"},
    {.name = "--sep", .value = ",|.", .help = "десятичный разделитель ответа (по умолчанию \",\")"},
    {.name = "--json", .help = "ответ одной строкой JSON; mu в мкПа·с, w в м/с"},
};

constexpr std::string_view kNotes[] = {
    "МЕТОД: gost30319.2 (--rhoc, --n2, --co2) или gost30319.3, gost8662, mr113 (--x для каждого",
    "компонента; mr113 также --x rest=ДОЛЯ и --humidity). Числа с \".\" или \",\".",
    "Код выхода: 0 — свойства вычислены, 1 — метод отказал (его текст в потоке ошибок).",
};

constexpr CommandDecl kDecl{
    .name = "gas",
    .summary = "свойства газа по выбранному методу: Z, Zc, K, rho, rhoc, kappa, mu, w",
    .leadingOperands = "МЕТОД",
    .options = kOptions,
    .notes = kNotes,
    // Every word after the method is an option with its value.
    .syntax = {.optionWords = Syntax::OptionWords::All, .unknownTakesValue = true},
};

// The properties in the order they are printed, by their names in the output.
constexpr std::pair<const char*, std::optional<double> gas::Properties::*> kProperties[] = {
    {"Z", &gas::Properties::Z},       {"Zc", &gas::Properties::Zc},     {"K", &gas::Properties::K},
    {"rho", &gas::Properties::rho},   {"rhoc", &gas::Properties::rhoc}, {"kappa", &gas::Properties::kappa},
    {"mu", &gas::Properties::mu},     {"w", &gas::Properties::w},
};

// A property the method did not give becomes JSON null, so every name in kProperties always
// appears in the answer.
nlohmann::json optionalNumber(const std::optional<double>& v) {
  return v ? nlohmann::json(*v) : nlohmann::json(nullptr);
}

class GasCommand final : public Command {
 public:
  const CommandDecl& declaration() const override { return kDecl; }
  int run(const Args& args, Io io) const override;
};

// The method is taken from args[0] before any scanning, and only the words after it go to
// scanArgs. A method key that isAMethodKey rejects stops the command before any option is read.
int GasCommand::run(const Args& args, Io io) const {
  if (args.empty()) return usageError(io, "gas: не указан метод (gost30319.2, gost30319.3, gost8662, mr113)");
  const std::string method = args[0];
  if (!gas::isMethodKey(method)) return usageError(io, "gas: неизвестный метод: " + text::shownText(method));
  gas::MethodInputs in;
  bool json = false, haveT = false, haveP = false;
  char sep = ',';
  const std::string error = scanArgs(kDecl, Args(args.begin() + 1, args.end()), [&](const Token& t) -> std::string {
    const std::string word = text::shownText(t.word);
    // --json takes no value, so it is handled before the missing-value check. Every other word is
    // read as an option with a value.
    if (t.is("--json")) {
      json = true;
      return "";
    }
    if (t.missingValue) return "нет значения для " + word;
    if (t.is("--sep")) return readSeparator(t, sep);
    const std::string& v = *t.value;
    if (t.is("--x")) {
      // Splits at the first '='. The component name is not checked here; only the share must be a
      // number, with either separator. For example, "A=1,5" adds ("A", 1.5), and repeated --x
      // options keep their order in in.x.
      const auto eq = v.find('=');
      std::optional<double> num;
      if (eq != std::string::npos) num = text::parseDecimalAnySep(v.substr(eq + 1));
      if (!num) return "ожидается --x КОМПОНЕНТ=ДОЛЯ, получено: " + text::shownText(v);
      in.x.emplace_back(v.substr(0, eq), *num);
      return "";
    }
    // Every remaining value is parsed as a number before the option is identified. So an unknown
    // option with a non-numeric value reports "не число", while one with a numeric value reports
    // an unknown option.
    const auto num = text::parseDecimalAnySep(v);
    if (!num) return "не число для " + word + ": " + text::shownText(v);
    if (t.is("--T")) {
      in.T = *num;
      haveT = true;
    } else if (t.is("--p")) {
      in.p = *num;
      haveP = true;
    } else if (t.is("--rhoc")) {
      in.rhoc = *num;
    } else if (t.is("--n2")) {
      in.n2 = *num;
    } else if (t.is("--co2")) {
      in.co2 = *num;
    } else if (t.is("--humidity")) {
      in.humidity = *num;
    } else {
      return unknownOption(t);
    }
    return "";
  });
  if (!error.empty()) return usageError(io, "gas: " + error);
  // Without these checks, in.T and in.p would keep whatever values MethodInputs starts with.
  if (!haveT || !haveP) return usageError(io, "gas: нужны --T (К) и --p (МПа)");

  const gas::Properties r = gas::computeByKey(method, in);
  // A negative code ends the command as a usage error, and a positive code is reported with exit 1
  // below. For example, a code of 2 still prints the JSON, if asked for, before its message goes
  // to the error stream.
  if (r.code < 0) return usageError(io, "gas " + method + ": " + r.message);
  if (json) {
    nlohmann::json j;
    j["code"] = r.code;
    j["message"] = r.message;
    for (const auto& [name, member] : kProperties) j[name] = optionalNumber(r.*member);
    io.out << j.dump() << "\n";
  } else if (r.code == 0) {
    // Plain output lists only the properties the method filled in, in kProperties order, each
    // formatted with the chosen separator.
    for (const auto& [name, member] : kProperties)
      if (const std::optional<double>& v = r.*member) io.out << name << " = " << text::formatNumber(*v, sep) << "\n";
  }
  if (r.code != 0) {
    io.err << r.message << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

// One instance, built on the first call and shared by every later call.
const Command& gasCommand() {
  static const GasCommand command;
  return command;
}

}  // namespace tarikon::cli
