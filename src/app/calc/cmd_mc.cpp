// tarikon-calc mc: the Monte Carlo check of the budget of a metering point.
#include <nlohmann/json.hpp>

#include <charconv>
#include <thread>

#include "calc/result.h"
#include "mc/monte_carlo.h"
#include "session.h"
#include "text/number.h"

namespace tarikon::cli {
namespace {

constexpr Option kOwnOptions[] = {
    {.name = "--trials", .value = "N", .help = "число испытаний (по умолчанию — адаптивно, до устойчивых двух значащих цифр)"},
    {.name = "--seed", .value = "S", .help = "зерно генератора (по умолчанию 1)"},
    {.name = "--threads", .value = "N", .help = "число потоков (по умолчанию — по числу ядер); на результат не влияет"},
    {.name = "--uniform", .help = "все пределы — равномерное распределение"},
    {.name = "--json", .help = "ответ одной строкой JSON: trials, low, high, half_width, budget, ratio, mean_shift"},
};

constexpr auto kOptions = session::pointOptions(kOwnOptions);

constexpr std::string_view kOwnNotes[] = {
    "Распределения составляющих бюджета переносятся через модель приведения объема к стандартным",
    "условиям (ГОСТ 34100.3.1-2017); выводится 95 % интервал охвата относительного отклонения Vc,",
    "его половина ширины рядом с δVc (или U) бюджета и их отношение.",
    "Код выхода: 0 — расчет выполнен, 1 — бюджет не рассчитан (есть сообщения), 2 — ошибка в",
    "аргументах или файле.",
};

constexpr auto kNotes = session::pointNotes(kOwnNotes);

constexpr CommandDecl kDecl =
    session::pointDecl("mc", "проверка бюджета погрешности методом Монте-Карло", kOptions, kNotes);

struct McOptions {
  mc::Options run;
};

bool readCount(const std::string& s, std::uint64_t& v) {
  const char* end = s.data() + s.size();
  const auto [p, ec] = std::from_chars(s.data(), end, v);
  return ec == std::errc() && p == end && !s.empty();
}

// The options of this command beside those of the session; an error text or "".
std::string readMcOptions(const Args& args, McOptions& o) {
  return scanArgs(kDecl, args, [&](const Token& t) -> std::string {
    if (t.kind != Token::Kind::Option) return "";
    auto count = [&](std::uint64_t& v, std::uint64_t min, std::uint64_t max) -> std::string {
      if (t.missingValue || !readCount(*t.value, v) || v < min || v > max)
        return std::string(t.word) + " ждет целое число от " + std::to_string(min) + " до " + std::to_string(max);
      return "";
    };
    if (t.is("--trials")) return count(o.run.trials, 1, 100'000'000);
    if (t.is("--seed")) return count(o.run.seed, 0, UINT64_MAX);
    if (t.is("--threads")) {
      std::uint64_t n = 0;
      std::string e = count(n, 1, 256);
      o.run.threads = static_cast<int>(n);
      return e;
    }
    if (t.is("--uniform")) o.run.allUniform = true;
    return "";
  });
}


nlohmann::json resultJson(const mc::Result& r) {
  return {{"trials", r.trials},
          {"low", r.low},
          {"high", r.high},
          {"half_width", r.halfWidth},
          {"budget", r.budget},
          {"ratio", r.ratio},
          {"mean_shift", r.meanShift},
          {"std_dev", r.stdDev},
          {"failed", r.failed},
          {"seed", r.seed},
          {"uniform", r.allUniform},
          {"adaptive", r.adaptive},
          {"converged", r.converged},
          {"uncertainty", r.uncertaintyMode},
          {"histogram", {{"low", r.histLow}, {"high", r.histHigh}, {"counts", r.histogram}}}};
}

void writeText(std::ostream& os, const mc::Result& r, char sep) {
  os << "Метод Монте-Карло: " << r.trials << " испытаний" << (r.adaptive ? " (адаптивно)" : "") << ", зерно "
     << r.seed << (r.allUniform ? ", все пределы — равномерное распределение" : "") << "\n";
  if (r.adaptive && !r.converged) os << "Две значащие цифры половины ширины не установились до предела испытаний.\n";
  os << "95 % интервал охвата относительного отклонения Vc: от " << text::formatRounded(r.low, 4, sep) << " до "
     << text::formatRounded(r.high, 4, sep) << " %\n";
  os << "Половина ширины интервала: " << text::formatRounded(r.halfWidth, 4, sep) << " %\n";
  os << (r.uncertaintyMode ? "Расширенная неопределенность U по бюджету: " : "Погрешность δVc по бюджету: ")
     << text::formatRounded(r.budget, 4, sep) << " %\n";
  os << "Отношение половины ширины к бюджету: " << text::formatRounded(r.ratio, 4, sep) << "\n";
  os << "Смещение среднего: " << text::formatRounded(r.meanShift, 4, sep) << " %\n";
  if (r.failed > 0) os << "Испытаний без газовой фазы (не учтены): " << r.failed << "\n";
}

class McCommand final : public session::PointCommand {
 public:
  const CommandDecl& declaration() const override { return kDecl; }

 protected:
  int execute(const Args& args, const session::Options& o, session::Session& s, Io io) const override {
    McOptions mo;
    if (const std::string e = readMcOptions(args, mo); !e.empty()) return usageError(io, "mc: " + e);
    const calc::PassResultPtr result = session::recalculate(s, io);
    if (!result) return exit_code::kInternal;
    const mc::Result r = mc::run(*result, mo.run);
    if (!r.ok) {
      io.err << "mc: " << r.error << "\n";
      for (const auto& line : result->messageLines) io.err << line << "\n";
      return 1;
    }
    if (o.json) io.out << resultJson(r).dump() << "\n";
    else writeText(io.out, r, o.sep);
    return 0;
  }
};

}  // namespace

const Command& mcCommand() {
  static const McCommand command;
  return command;
}

}  // namespace tarikon::cli
