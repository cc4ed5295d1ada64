// The allowed errors: bisection over the recalculation pass, one input at a time, all inputs
// scaled together.
#include "design/allowed.h"

#include <algorithm>
#include <cmath>

#include "calc/constants.h"
#include "form/selector_values.h"
#include "text/number.h"

namespace tarikon::design {

double significantStep3(double v) {
  if (!(v > 0) || !std::isfinite(v)) return 0;
  return std::pow(10.0, std::floor(std::log10(v)) - 2);
}

double floorSignificant3(double v) {
  const double step = significantStep3(v);
  if (step == 0) return 0;
  // A value already on the grid stays (its quotient may come out a hair below the whole number).
  const double n = std::floor(v / step * (1 + 1e-12));
  return text::OkruglZnach(3, n * step);
}

using Status = AllowedInput::Status;

bool applicable(const AllowedInput& a) { return a.status == Status::Allowed || a.status == Status::NoLimit; }

std::string allowedText(const AllowedInput& a, char sep) {
  switch (a.status) {
    case Status::Allowed: return text::formatNumber(a.allowed, sep);
    case Status::NoLimit: return "без ограничения до " + text::formatNumber(a.allowed, sep);
    case Status::Unreachable: return "не достигается даже при 0";
    case Status::NotMonotone: return "результат немонотонен: одного предела нет";
    case Status::Formula: return a.input.name.empty() ? "нет погрешностей средств измерений" : "задано формулой";
  }
  return {};
}

std::string marginText(const AllowedInput& a, char sep) {
  return applicable(a) && a.current > 0 ? text::formatRounded(a.margin, 2, sep) : std::string();
}

std::string currentText(const AllowedInput& a, char sep) {
  return a.status == Status::Formula ? a.text : text::formatNumber(a.current, sep);
}

namespace {

// The trial point and what the search counts.
class Trial {
 public:
  Trial(calc::MainForm& m, const Target& t, AllowedErrors& out, const AllowedOptions& o)
      : m_(m), target_(t), out_(out), o_(o), sep_(m.form().decimalSeparator()) {}

  bool cancelled() {
    if (!out_.cancelled && o_.cancel && o_.cancel()) out_.cancelled = true;
    return out_.cancelled;
  }
  const calc::PassResult& pass() {
    m_.recalc().TimerProvTimer();
    ++out_.passes;
    const calc::PassResult& r = *m_.recalc().result();
    mode_ = r.setup.mode;
    return r;
  }
  bool meetsNow() {
    const calc::PassResult& r = pass();
    return meets(target_, mode_, r);
  }
  void set(const std::string& name, const std::string& text) {
    if (m_.form().text(name) != text) m_.form().userSetText(name, text);
  }
  void setValue(const std::string& name, double v) { set(name, text::formatNumber(v, sep_)); }
  form::Raschet mode() const { return mode_; }
  char sep() const { return sep_; }
  const Target& target() const { return target_; }
  calc::MainForm& main() { return m_; }

 private:
  calc::MainForm& m_;
  const Target& target_;
  AllowedErrors& out_;
  const AllowedOptions& o_;
  form::Raschet mode_ = form::Raschet::Errors;  // as the last pass read it
  char sep_;
};

// What a pass shows of the values the requirements are tested on.
struct Signature {
  bool report = false;
  double dVc = 0;
  std::vector<double> values;
  bool operator==(const Signature&) const = default;
};
Signature signatureOf(const calc::PassResult& r) {
  Signature s{.report = r.reportEnabled, .dVc = r.totals.dVc, .values = {}};
  for (const calc::TestedValue& v : r.tested) s.values.push_back(v.value);
  return s;
}

// The largest value of one variable (current `cur`) with which the target is met, by `meetsAt`.
template <typename MeetsAt>
void search(Trial& trial, MeetsAt&& meetsAt, double cur, bool metNow, const AllowedOptions& o, AllowedInput& a) {
  double lo = 0, hi = 0;
  if (!metNow) {
    if (!meetsAt(0.0)) {
      a.status = Status::Unreachable;
      return;
    }
    hi = cur;
  } else {
    lo = cur;
    const double cap = cur > 0 ? cur * o.reach : o.ceiling;
    double v = cur > 0 ? cur * 2 : o.ceiling * 1e-4;
    for (;;) {
      if (trial.cancelled()) return;
      v = std::min(v, cap);
      if (!meetsAt(v)) {
        hi = v;
        break;
      }
      lo = v;
      if (v >= cap) {
        a.status = Status::NoLimit;
        a.allowed = cap;
        return;
      }
      v *= cur > 0 ? 2 : 4;
    }
  }
  // The result steps where a rounded value crosses a limit: bisect to well below the third digit.
  for (int i = 0; i < 80 && hi - lo > 2e-4 * hi; ++i) {
    if (trial.cancelled()) return;
    const double mid = lo > 0 ? std::sqrt(lo * hi) : hi / 4;
    (meetsAt(mid) ? lo : hi) = mid;
  }
  double best = floorSignificant3(lo);
  if (best > 0 && !meetsAt(best)) {
    a.status = Status::NotMonotone;
    return;
  }
  // Rounded down, the value may lie a step of the third digit below one that still meets (the
  // bisection ends just below the limit, and the result moves in steps): the next values are
  // taken while they meet. Then 1 % more must fail, else no one limit describes the result.
  bool stepFails = false;
  for (int i = 0; i < 5 && best > 0 && !stepFails; ++i) {
    const double next = text::OkruglZnach(3, best + significantStep3(best));
    if (meetsAt(next)) best = next;
    else stepFails = true;
  }
  if (stepFails && meetsAt(best * 1.01)) {
    a.status = Status::NotMonotone;
    return;
  }
  // Below the limit every value must meet the target too.
  std::vector<double> below = {0.25 * best, 0.5 * best, 0.75 * best};
  if (metNow) below.push_back(0);
  for (double v : below) {
    if (trial.cancelled()) return;
    if (v < best && !meetsAt(v)) {
      a.status = Status::NotMonotone;
      return;
    }
  }
  a.status = Status::Allowed;
  a.allowed = best;
}

// The limit of the target for a value tested at Qс, %.
double limitAt(const Target& t, form::Raschet mode, double Qc) {
  switch (t.kind) {
    case Target::Kind::Level: {
      const auto& l = mode == form::Raschet::Uncertainty ? calc::kUncertaintyLevels.data() : calc::kErrorLevels.data();
      return l[static_cast<std::size_t>(std::max(0, t.level))].threshold;
    }
    case Target::Kind::Class:
      return t.klass >= 0 && t.klass < static_cast<int>(calc::kClassLimits.size())
                 ? calc::kClassLimits[static_cast<std::size_t>(t.klass)][static_cast<std::size_t>(calc::flowBand(Qc))]
                 : 0;
    case Target::Kind::Decree: return calc::kDecreeLimits[static_cast<std::size_t>(calc::flowBand(Qc))];
    case Target::Kind::Percent: return t.percent;
  }
  return 0;
}

// With the input at 0 the target is still not met: the terms of the working point's budget, the
// largest first, those that alone exceed the limit marked.
std::vector<std::string> remainingSources(Trial& trial) {
  calc::Recalc& r = trial.main().recalc();
  r.analysisWanted = true;
  const calc::PassResult& p = trial.pass();
  r.analysisWanted = false;
  double Qc = 0;
  for (const calc::TestedValue& v : p.tested)
    if (!meets(trial.target(), trial.mode(), v.value, v.Qc)) {
      Qc = v.Qc;
      break;
    }
  const double limit = limitAt(trial.target(), trial.mode(), Qc);
  std::vector<const calc::Contribution*> terms;
  for (const calc::Contribution& c : p.analysis.contributions)
    if (c.share > 0) terms.push_back(&c);
  std::sort(terms.begin(), terms.end(), [](auto* a, auto* b) { return a->share > b->share; });
  const double h = p.analysis.uncertainty ? calc::kCoverageFactor : 1.0;  // the expanded uncertainty of a term
  std::vector<std::string> out;
  for (const calc::Contribution* c : terms) {
    const double alone = std::fabs(c->coefficient * c->value) * h;
    const bool exceeds = alone > limit;
    if (!exceeds && out.size() >= 3) break;
    out.push_back(c->name + ": " + text::formatRounded(alone, 3, trial.sep()) + " %" +
                  (exceeds ? " — одна превышает " + text::formatNumber(limit, trial.sep()) + " %" : "") + " (доля " +
                  text::formatRounded(c->share, 1, trial.sep()) + " %)");
  }
  return out;
}

void finish(AllowedInput& a) {
  a.margin = a.current > 0 && (a.status == Status::Allowed || a.status == Status::NoLimit) ? a.allowed / a.current : 0;
}

}  // namespace

AllowedErrors allowedErrors(calc::MainForm& main, const Target& target, const AllowedOptions& options) {
  AllowedErrors out;
  out.target = target;
  Trial trial(main, target, out, options);
  calc::Recalc& recalc = main.recalc();
  const bool analysisWas = recalc.analysisWanted;
  recalc.analysisWanted = false;
  const calc::PassResult& base = trial.pass();
  out.targetName = targetName(target, trial.mode(), trial.sep());
  if (!base.reportEnabled || base.tested.empty()) {
    out.failure = base.reportEnabled ? "таблица контрольных точек не рассчитана или ни одно значение в ней не "
                                       "проверялось (расходы вне диапазона расходомера)"
                                     : "расчет не выполнен: есть сообщения об ошибках ввода";
    recalc.analysisWanted = analysisWas;
    if (analysisWas) trial.pass();
    return out;
  }
  out.metNow = meets(target, trial.mode(), base);
  const Signature baseSignature = signatureOf(base);

  // The candidates that enter the budget: a change of the value changes what is tested.
  for (DesignInput& in : shownDesignInputs(main.form())) {
    if (trial.cancelled()) break;
    AllowedInput a;
    a.text = main.form().text(in.name);
    const std::optional<double> v = text::parseDecimal(a.text, trial.sep());
    a.input = std::move(in);
    if (!v) {
      if (!a.text.empty()) {
        a.status = Status::Formula;
        out.inputs.push_back(std::move(a));
      }
      continue;
    }
    a.current = *v;
    trial.setValue(a.input.name, a.current > 0 ? a.current * 2 : 1);
    const bool enters = !(signatureOf(trial.pass()) == baseSignature);
    trial.set(a.input.name, a.text);
    if (enters) out.inputs.push_back(std::move(a));
  }

  for (AllowedInput& a : out.inputs) {
    if (a.status == Status::Formula) continue;
    if (trial.cancelled()) break;
    auto at = [&](double v) {
      trial.setValue(a.input.name, v);
      return trial.meetsNow();
    };
    search(trial, at, a.current, out.metNow, options, a);
    if (a.status == Status::Unreachable) {
      trial.setValue(a.input.name, 0);
      a.exceeding = remainingSources(trial);
    }
    trial.set(a.input.name, a.text);
    finish(a);
  }

  // Every instrument error at once, times a common factor.
  out.common.input = {.name = "", .caption = std::string(kAllTogether), .unit = "×", .instrument = true};
  out.common.current = 1;
  out.common.text = "1";
  std::vector<const AllowedInput*> scaled;
  for (const AllowedInput& a : out.inputs)
    if (a.input.instrument && a.status != Status::Formula && a.current > 0) scaled.push_back(&a);
  if (!scaled.empty() && !trial.cancelled()) {
    auto at = [&](double k) {
      for (const AllowedInput* a : scaled) trial.setValue(a->input.name, a->current * k);
      return trial.meetsNow();
    };
    search(trial, at, 1, out.metNow, options, out.common);
    if (out.common.status == Status::Unreachable) {
      for (const AllowedInput* a : scaled) trial.setValue(a->input.name, 0);
      out.common.exceeding = remainingSources(trial);
    }
    for (const AllowedInput* a : scaled) trial.set(a->input.name, a->text);
    finish(out.common);
  } else {
    out.common.status = Status::Formula;
  }

  recalc.analysisWanted = analysisWas;
  trial.pass();
  out.computed = !out.cancelled;
  return out;
}

}  // namespace tarikon::design
