// tarikon-calc mc: the Monte Carlo check of the budget of a metering point.
#include <nlohmann/json.hpp>

#include <charconv>
#include <thread>

#include "calc/result.h"
#include "mc/monte_carlo.h"
#include "mc/summary.h"
#include "session.h"

namespace tarikon::cli {
namespace {

constexpr Option kOwnOptions[] = {
    {.name = "--trials", .value = "N", .help = "число испытаний, не более 16 000 000 (по умолчанию — адаптивно, JCGM 101 7.9: две значащие цифры u)"},
    {.name = "--seed", .value = "S", .help = "зерно генератора (по умолчанию 1)"},
    {.name = "--threads", .value = "N", .help = "число потоков (по умолчанию — по числу ядер); на результат не влияет"},
    {.name = "--uniform", .help = "все пределы — равномерное распределение"},
    {.name = "--json",
     .help = "ответ одной строкой JSON: trials, defined, low, high, half_width, u, budget, linear, ratio, mean_shift, "
             "rejected, rejected_by"},
};

// The command's own options joined with the options every point command takes.
constexpr auto kOptions = session::pointOptions(kOwnOptions);

constexpr std::string_view kOwnNotes[] = {
    "Распределения составляющих бюджета переносятся через модель приведения объема к стандартным",
    "условиям (ГОСТ 34100.3.1-2017); выводится 95 % интервал охвата относительного отклонения Vc,",
    "его половина ширины рядом с δVc (или U) бюджета и линейной моделью с теми же распределениями.",
    "Предел погрешности — нормальное распределение (95 % в ±δ; в режиме неопределенности σ = δ/2),",
    "диапазон и возможное отклонение условно-постоянной величины — равномерное.",
    "Испытания вне области определения модели считаются по причинам и входным величинам; больше 1 %",
    "таких испытаний — модель не определена, интервала нет.",
    "Код выхода: 0 — расчет выполнен, 1 — бюджет не рассчитан (есть сообщения) или модель не",
    "определена для больше 1 % испытаний, 2 — ошибка в аргументах или файле.",
};

constexpr auto kNotes = session::pointNotes(kOwnNotes);

constexpr CommandDecl kDecl =
    session::pointDecl("mc", "проверка бюджета погрешности методом Монте-Карло", kOptions, kNotes);

// The whole string must be an unsigned decimal: "12x" fails the end check, "-1" and "" are not
// parsed at all, and a value above UINT64_MAX fails with out-of-range.
bool readCount(const std::string& s, std::uint64_t& v) {
  const char* end = s.data() + s.size();
  const auto [p, ec] = std::from_chars(s.data(), end, v);
  return ec == std::errc() && p == end && !s.empty();
}

// The options of this command beside those of the session.
struct McOptions {
  mc::Options run;

  // Reads one token of this command and returns an error text, or an empty string when the token
  // is accepted or is not one of these options.
  std::string read(const Token& t) {
    // A missing value, an unparsable value and a value outside [min, max] all give the same
    // message naming the accepted range.
    auto count = [&](std::uint64_t& v, std::uint64_t min, std::uint64_t max) -> std::string {
      if (t.missingValue || !readCount(*t.value, v) || v < min || v > max)
        return std::string(t.word) + " ждет целое число от " + std::to_string(min) + " до " + std::to_string(max);
      return "";
    };
    if (t.is("--trials")) {
      // The count only checks for a positive integer; the two tighter limits follow. For example,
      // "5000" passes the count but is refused by the 10 000 floor.
      std::string e = count(run.trials, 1, UINT64_MAX);
      // The values of every trial are kept for the interval: more than fit the memory set aside are refused.
      if (e.empty() && run.trials > mc::kMaxTrials) e = "--trials: " + mc::trialsLimitMessage();
      // Fewer trials leave the ends of a 95 % interval to a handful of draws.
      if (e.empty() && run.trials < 10'000) e = "--trials: для 95 % интервала нужно не менее 10 000 испытаний";
      return e;
    }
    if (t.is("--seed")) return count(run.seed, 0, UINT64_MAX);
    if (t.is("--threads")) {
      std::uint64_t n = 0;
      // Threads are limited to 1..256, so the cast to int cannot overflow.
      std::string e = count(n, 1, 256);
      run.threads = static_cast<int>(n);
      return e;
    }
    // A flag with no value; session tokens and other tokens fall through to the empty result.
    if (t.is("--uniform")) run.allUniform = true;
    return "";
  }
};

// Builds the one-line JSON answer. A rejection of several quantities together goes under
// mc::kJointly, and only when there was one; a cause appears only when it rejected a trial, so an
// empty object means no trial fell in that group.
nlohmann::json resultJson(const mc::Result& r) {
  nlohmann::json by = nlohmann::json::object(), causes = nlohmann::json::object();
  for (const mc::Rejection& q : r.rejectedBy) by[q.quantity] = q.trials;
  if (r.rejectedJointly > 0) by[std::string(mc::kJointly)] = r.rejectedJointly;
  for (int c = 0; c < mc::kCauseCount; ++c)
    if (r.rejectedByCause[c] > 0) causes[std::string(mc::causeKey(static_cast<mc::Cause>(c)))] = r.rejectedByCause[c];
  // Without an interval (the model not defined for the stated knowledge) its figures are null.
  auto figure = [&](double v) { return r.defined ? nlohmann::json(v) : nlohmann::json(nullptr); };
  // "u" and "std_dev" carry the same value. "budget" and "linear" are not nulled when the model is
  // undefined, because they do not come from the trials.
  return {{"trials", r.trials},
          {"defined", r.defined},
          {"low", figure(r.low)},
          {"high", figure(r.high)},
          {"half_width", figure(r.halfWidth)},
          {"u", figure(r.stdDev)},
          {"budget", r.budget},
          {"linear", r.linear},
          {"ratio", figure(r.ratio)},
          {"mean_shift", figure(r.meanShift)},
          {"std_dev", figure(r.stdDev)},
          {"rejected", r.rejected},
          {"rejected_share", r.rejectedShare()},
          {"rejected_by", by},
          {"rejected_causes", causes},
          {"seed", r.seed},
          {"uniform", r.allUniform},
          {"adaptive", r.adaptive},
          {"converged", r.converged},
          {"uncertainty", r.uncertaintyMode},
          {"histogram", {{"low", r.histLow}, {"high", r.histHigh}, {"counts", r.histogram}}}};
}

class McCommand final : public session::PointCommandWith<McOptions> {
 public:
  const CommandDecl& declaration() const override { return kDecl; }

 protected:
  // The point is recalculated and the trials are run on that pass result. A failed run is refused
  // along with the pass's messages; otherwise the answer is JSON or text.
  int execute(const session::Options& o, const McOptions& mo, session::Session& s, Io io) const override {
    const calc::PassResultPtr result = session::recalculate(s);
    const mc::Result r = mc::run(*result, mo.run);
    if (!r.ok) return refuse(io, "mc", r.error, result->messageLines);
    if (o.json) io.out << resultJson(r).dump() << "\n";
    else io.out << mc::summaryText(mc::summaryOf(r, o.sep));
    // An undefined model (too many trials outside its domain) still prints the answer but exits
    // with 1.
    return r.defined ? 0 : 1;
  }
};

}  // namespace

const Command& mcCommand() {
  static const McCommand command;
  return command;
}

}  // namespace tarikon::cli
