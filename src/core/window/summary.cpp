/*
 * Turns a pass's published result into the summary strip's state and text, and maps a raised
 * message to the input it leads to. summaryOf stays Empty before any pass and when there are no
 * result lines. It reports Blocked with the count of blocking input errors. Otherwise it builds
 * the figure line and appends, separated by middle dots, the level and requirement verdicts that
 * were asked for.
 */
#include "window/summary.h"

#include "calc/message_ids.h"
#include "form/selectors.h"
#include "text/number.h"

namespace tarikon::window {

Summary summaryOf(const calc::PassResult& r, char sep) {
  Summary s;
  // Pass 0 means nothing has been computed yet, so the strip stays Empty.
  if (r.pass == 0) return s;
  if (r.blocking > 0) {
    s.state = Summary::State::Blocked;
    s.text = "Ошибки ввода: " + std::to_string(r.blocking) + " — расчет не выполнен (см. сообщения)";
    return s;
  }
  if (r.results().empty()) return s;

  const calc::RequirementVerdicts& v = r.verdicts;
  const bool uncertainty = v.switches.mode == form::Raschet::Uncertainty;
  // With a volume and a period the figure is that of the volume; without them, that of the flow
  // rate at the flowmeter's upper limit, which the pass computes in its place.
  std::string what = uncertainty ? "Расширенная неопределенность " : "Относительная погрешность ";
  what += v.volume ? "объема при стандартных условиях: " : "расхода при стандартных условиях (при Qв): ";
  s.text = what + (uncertainty ? "" : "±") + text::formatRounded(v.figure, 3, sep) + " %";

  if (v.levelAsked()) {
    s.text += v.figureLevelMissing() ? "   ·   уровень точности: не обеспечивается"
                                     : "   ·   уровень точности " + v.figureLevel;
    if (!v.levelMet) s.text += "   ·   показатель точности в контрольных точках не обеспечивается";
  }
  if (v.decreeAsked())
    s.text += std::string("   ·   ПП РФ № 1847: ") + (v.decreeMet ? "соблюдаются" : "не соблюдаются");
  if (v.classAsked())
    s.text += "   ·   СТО Газпром 5.37-2020, класс " + v.switches.className + ": " +
              (v.classMet ? "соблюдаются" : "не соблюдаются");
  // The state comes from the verdicts' failed(), apart from the texts appended above.
  s.state = v.failed() ? Summary::State::NotMet : Summary::State::Met;
  return s;
}

std::string messageTarget(const calc::RaisedMessage& m) {
  if (!m.field.empty()) return m.field;
  // A message with no field that belongs to the requirements-not-met set leads to the
  // control-point group box; any other leads nowhere.
  if (calc::msg::kRequirementsNotMet.contains(m.n)) return "GroupBox1";
  return {};
}

}  // namespace tarikon::window
