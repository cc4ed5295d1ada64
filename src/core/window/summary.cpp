#include "window/summary.h"

#include "calc/messages.h"
#include "calc/requirements.h"
#include "form/selectors.h"
#include "text/number.h"

namespace tarikon::window {

Summary summaryOf(const calc::PassResult& r, const form::Form& f, char sep) {
  Summary s;
  if (r.pass == 0) return s;
  int blocking = 0;
  for (const calc::RaisedMessage& m : r.messages)
    if (!calc::messageDef(m.n).allowsReport) ++blocking;
  if (blocking > 0) {
    s.state = Summary::State::Blocked;
    s.text = "Ошибки ввода: " + std::to_string(blocking) + " — расчет не выполнен (см. сообщения)";
    return s;
  }
  if (r.results.empty()) return s;

  const auto mode = static_cast<form::Raschet>(f.index("Raschet"));
  const bool uncertainty = mode == form::Raschet::Uncertainty;
  // With a volume and a period the figure is that of the volume; without them, that of the flow
  // rate at the flowmeter's upper limit, which the pass computes in its place.
  const bool volume = r.values.V > 0;
  const double value = volume ? r.totals.dVc : r.totals.dqc;
  std::string what = uncertainty ? "Расширенная неопределенность " : "Относительная погрешность ";
  what += volume ? "объема при стандартных условиях: " : "расхода при стандартных условиях (при Qв): ";
  s.text = what + (uncertainty ? "" : "±") + text::formatNumber(text::roundHalfAway(value, 3), sep) + " %";

  const bool level = f.checked("pr_Uroven");
  const bool norma = f.checked("pr_Norma");
  bool levelMissing = false;
  if (level) {
    const calc::RequirementOutcome o = calc::testRequirements(value, 0, {.mode = mode, .level = true});
    levelMissing = o.levelText.empty();
    s.text += levelMissing ? "   ·   уровень точности: не обеспечивается"
                                  : "   ·   уровень точности " + o.levelText.substr(1, o.levelText.size() - 2);
    if (r.raised(220)) s.text += "   ·   показатель точности в контрольных точках не обеспечивается";
  }
  if (norma && f.checked("pr_U0"))
    s.text += std::string("   ·   ПП РФ № 1847: ") + (r.raised(221) ? "не соблюдаются" : "соблюдаются");
  if (norma && f.checked("pr_U1"))
    s.text += "   ·   СТО Газпром 5.37-2020, класс " + f.shownItem("Klass") + ": " +
              (r.raised(222) ? "не соблюдаются" : "соблюдаются");
  const bool failed = levelMissing || r.raised(220) || r.raised(221) || r.raised(222);
  s.state = failed ? Summary::State::NotMet : Summary::State::Met;
  return s;
}

std::string messageTarget(const calc::RaisedMessage& m) {
  if (!m.field.empty()) return m.field;
  if (m.n >= 220 && m.n <= 222) return "GroupBox1";
  return {};
}

}  // namespace tarikon::window
