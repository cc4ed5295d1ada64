// The sweep: one pass per value, read from the published result.
#include "operation/sweep.h"

#include <cmath>

#include "design/inputs.h"
#include "form/field_names.h"
#include "text/number.h"
#include "text/quote.h"

namespace tarikon::operation {

// The name is everything before the first '='. The rest is split at every ':', so "a=1:2:3:4"
// gives four parts and is refused. "Tstr=0:20:5" gives Tstr, 0, 20 and 5. On an error, `out` may
// already hold the name and the bounds.
std::string parseSweepRange(std::string_view text, SweepRange& out) {
  const auto eq = text.find('=');
  if (eq == std::string_view::npos || eq == 0)
    return "--over ждет ИМЯ=ОТ:ДО[:N], получено: " + text::shownText(text);
  out.name = std::string(text.substr(0, eq));
  std::vector<std::string_view> parts;
  std::string_view rest = text.substr(eq + 1);
  for (;;) {
    const auto colon = rest.find(':');
    parts.push_back(rest.substr(0, colon));
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  if (parts.size() < 2 || parts.size() > 3) return "--over ждет ИМЯ=ОТ:ДО[:N], получено: " + text::shownText(text);
  const std::optional<double> from = text::parseDecimalAnySep(parts[0]);
  const std::optional<double> to = text::parseDecimalAnySep(parts[1]);
  // Infinite or NaN bounds are refused as well as text that does not parse.
  if (!from || !std::isfinite(*from)) return "--over: начало диапазона не число: " + text::shownText(parts[0]);
  if (!to || !std::isfinite(*to)) return "--over: конец диапазона не число: " + text::shownText(parts[1]);
  out.from = *from;
  out.to = *to;
  out.count = kSweepDefaultCount;
  if (parts.size() == 3) {
    const std::optional<double> n = text::parseDecimalAnySep(parts[2]);
    // N must be a whole number from 1 to kSweepMaxCount; "2.5" and "0" are both refused.
    if (!n || *n != std::floor(*n) || *n < 1 || *n > kSweepMaxCount)
      return "--over: число значений N должно быть целым от 1 до " + std::to_string(kSweepMaxCount) + ": " +
             text::shownText(parts[2]);
    out.count = static_cast<int>(*n);
  }
  return "";
}

// Values are evenly spaced, and the last is set to `to` exactly so that rounding cannot move the
// end. From 0 to 20 with 5 values gives 0, 5, 10, 15, 20; a count of 1 or less gives only `from`.
std::vector<double> sweepValues(const SweepRange& r) {
  std::vector<double> v;
  if (r.count <= 1) return {r.from};
  v.reserve(static_cast<std::size_t>(r.count));
  for (int i = 0; i < r.count; ++i)
    v.push_back(i == r.count - 1 ? r.to : r.from + (r.to - r.from) * i / (r.count - 1));
  return v;
}

namespace {

// Number fields and error fields are the only controls a sweep can vary.
bool numeric(const form::Control& c) {
  return c.kind() == form::Kind::NumberField || c.kind() == form::Kind::ErrorField;
}

}  // namespace

std::vector<SweepInput> sweepableInputs(const form::Form& f) {
  std::vector<SweepInput> out;
  const auto& controls = f.controls();
  // names is indexed by each control's position, in step with controls.
  const std::vector<form::FieldName> names = form::fieldNames(f);
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const form::Control& c = *controls[i];
    if (!numeric(c) || !form::inUse(f, c)) continue;
    out.push_back({c.name(), names[i].full(), design::fieldUnit(f, c.name())});
  }
  return out;
}

// For each value, the input is set, a pass is run, and dVc and the verdicts are read. Analysis is
// switched off during the sweep. The input's text and the flag are put back afterwards and one
// more pass is run, even after cancellation, which keeps the points computed so far.
Sweep sweep(calc::MainForm& trial, const SweepRange& r, const std::function<bool()>& cancel) {
  Sweep out;
  out.input = r.name;
  form::Form& f = trial.form();
  const form::Control* c = f.find(r.name);
  if (!c || !numeric(*c)) {
    out.failure = "нет числового поля ввода с именем " + text::shownText(r.name);
    return out;
  }
  if (!form::inUse(f, *c)) {
    out.failure = "поле " + r.name + " не участвует в расчете этой точки (скрыто или недоступно)";
    return out;
  }
  // Caption and unit come from the matching sweepable input and stay empty if none matches.
  for (const SweepInput& in : sweepableInputs(f))
    if (in.name == r.name) out.caption = in.caption, out.unit = in.unit;

  calc::Recalc& recalc = trial.recalc();
  const bool analysisWas = recalc.analysisWanted;
  recalc.analysisWanted = false;
  const std::string original = c->text;
  const char sep = f.decimalSeparator();
  for (double v : sweepValues(r)) {
    if (cancel && cancel()) {
      out.cancelled = true;
      break;
    }
    SweepPoint p;
    p.text = text::formatNumber(v, sep);
    // The stored value is the one the written text parses back to, i.e. what the pass actually
    // used; it falls back to v if the text does not parse.
    p.value = text::parseDecimal(p.text, sep).value_or(v);
    if (f.text(r.name) != p.text) f.userSetText(r.name, p.text);
    recalc.TimerProvTimer();
    const calc::PassResult& res = *recalc.result();
    out.uncertainty = res.verdicts.switches.mode == form::Raschet::Uncertainty;
    p.computed = res.reportEnabled && res.internalError.empty();
    if (p.computed) {
      p.dVc = res.totals.dVc;
      const calc::RequirementVerdicts& vd = res.verdicts;
      if (vd.levelAsked()) p.level = vd.figureLevel;
      if (vd.decreeAsked()) p.decree = vd.decreeMet;
      if (vd.classAsked()) p.sto = vd.classMet;
    } else {
      // The refusal is the internal error if there is one, else the text of the first blocking
      // message, else the first message line.
      p.refusal = res.internalError.empty() ? res.textOf(res.firstBlocking) : res.internalError;
      if (p.refusal.empty() && !res.messageLines.empty()) p.refusal = res.messageLines.front();
    }
    out.points.push_back(std::move(p));
  }
  if (f.text(r.name) != original) f.userSetText(r.name, original);
  recalc.analysisWanted = analysisWas;
  recalc.TimerProvTimer();
  return out;
}

}  // namespace tarikon::operation
