// Page "Атмосферное давление": the barometer, or the condition-constant atmospheric pressure.
// Every pressure of the page (ranges, deviation, absolute errors) is typed in the unit of
// PbarEd and taken to Pa, like the atmospheric pressure itself.
#include "calc/validate/instrument_fields.h"
#include "calc/validate/validate.h"
#include "form/selectors.h"

namespace tarikon::calc {

using form::TipIzm;

void readAtmosphericInstrument(FieldReader& in, PassValues& pv) {
  AtmosphericValues& A = pv.atm;
  A = {.channel = A.channel};  // the channel row was read with the computing device
  pv.PbarMin = pv.PbarMax = 0;
  if (!fields::visible(in, "TabSheet14")) return;
  A.shown = true;
  A.mode = in.index("TipIzmBar");
  const int unit = in.index("PbarEd");

  if (A.mode != static_cast<int>(TipIzm::Measured)) {
    ConditionConstant& c = A.constant;
    c.min = fields::pressure(in, "PbarMinStr1", msg::kAtmConstLow, unit);
    c.max = fields::pressure(in, "PbarMaxStr1", msg::kAtmConstHigh, unit);
    if (c.min >= c.max) in.raise(msg::kAtmConstBounds);
    if (A.mode == static_cast<int>(TipIzm::ConstantCorrected)) {
      c.deviation = fields::pressure(in, "PbarOtklStr", msg::kAtmDeviation, unit);
      c.determinationKind = in.index("PbarTipOpr");
      c.determination = in.number("PbarOprStr", msg::kAtmDetermination);
      if (c.determinationKind == 1 && !in.raised(msg::kAtmDetermination))
        text::PerevodDavleniya(unit, 0, c.determination);
      if (c.determination < 0) in.raise(msg::kAtmDetermination);
    }
    // Not corrected: the atmospheric pressure is the middle of its range, and the field shows it.
    if (A.mode == static_cast<int>(TipIzm::ConstantNotCorrected) && !in.raised(msg::kAtmConstLow) &&
        !in.raised(msg::kAtmConstHigh) && !in.raised(msg::kAtmConstBounds)) {
      pv.Pbar = (c.min + c.max) * 0.5;
      pv.Pabs = pv.P + pv.Pbar;
      fields::writeBack(in, "PbarStr", text::convertPressure(0, unit, pv.Pbar));
    }
    return;
  }

  A.rangeMin = fields::pressure(in, "PbarMinStr", msg::kAtmGaugeLow, unit);
  A.rangeMax = fields::pressure(in, "PbarMaxStr", msg::kAtmGaugeHigh, unit);
  if (A.rangeMin >= A.rangeMax) in.raise(msg::kAtmGaugeBounds);
  pv.PbarMin = A.rangeMin;
  pv.PbarMax = A.rangeMax;
  A.gauge.basic = fields::statedPressure(in, "PbarTipPogr", "PbarPogrStr", msg::kAtmGaugeBasic, unit);
  A.gauge.additional = fields::statedPressure(in, "PbarTipdopPogr", "PbarDopPogrStr", msg::kAtmGaugeAdditional, unit);
  A.gauge.addRule = in.index("TipAddPbar");
}

}  // namespace tarikon::calc
