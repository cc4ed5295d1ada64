// Page "СИ избыточного давления" ("СИ абсолютного давления" without atmospheric pressure):
// the pressure transducer with its converters, or the condition-constant pressure.
#include "calc/validate/instrument_fields.h"
#include "calc/validate/validate.h"
#include "form/selectors.h"

namespace tarikon::calc {

using form::TipIzm;

void readPressureInstruments(FieldReader& in, PassValues& pv) {
  PressureValues& P = pv.pressure;
  P = {.channel = P.channel};  // the channel row was read with the computing device
  pv.PMin = pv.PMax = 0;
  if (!fields::visible(in, "TabSheet8")) return;
  P.shown = true;
  P.gauge = in.checked("pr_Pbar");
  P.mode = in.index("TipIzmIzb");
  const int unit = in.index("PizbEd");

  if (P.mode != static_cast<int>(TipIzm::Measured)) {
    ConditionConstant& c = P.constant;
    c.min = fields::pressure(in, "PIzbMinStr", msg::kPressureConstLow, unit);
    if (!in.raised(msg::kPressureConstLow)) fields::copyToControlPoint(in, "PIzbMinStr", "KTPminStr");
    c.max = fields::pressure(in, "PIzbMaxStr", msg::kPressureConstHigh, unit);
    if (!in.raised(msg::kPressureConstHigh)) fields::copyToControlPoint(in, "PIzbMaxStr", "KTPmaxStr");
    if (c.min >= c.max) in.raise(msg::kPressureConstBounds);
    c.deviation = fields::pressure(in, "PizbOtklStr",
                                   P.gauge ? msg::kGaugePressureDeviation : msg::kAbsolutePressureDeviation, unit);
    c.determinationKind = in.index("PIzbTipOpr");
    c.determination = in.number("PIzbOprStr", msg::kPressureDetermination);
    if (c.determinationKind == 1 && !in.raised(msg::kPressureDetermination))
      text::PerevodDavleniya(unit, 0, c.determination);
    if (c.determination < 0) in.raise(msg::kPressureDetermination);
    // Not corrected: the pressure is taken as the middle of its range, and the field shows it.
    if (P.mode == static_cast<int>(TipIzm::ConstantNotCorrected) && !in.raised(msg::kPressureConstLow) &&
        !in.raised(msg::kPressureConstHigh) && !in.raised(msg::kPressureConstBounds)) {
      pv.P = (c.min + c.max) * 0.5;
      pv.Pabs = pv.P + pv.Pbar;
      fields::writeBack(in, "PizbStr", text::convertPressure(0, unit, pv.P));
    }
    return;
  }

  const int rangeUnit = in.index("PizbPredEd");
  P.rangeMin = fields::pressure(in, "PizbprednStr", msg::kTransducerLow, rangeUnit);
  P.rangeMax = fields::pressure(in, "PizbPredstr", msg::kTransducerHigh, rangeUnit);
  if (P.rangeMin >= P.rangeMax) in.raise(msg::kTransducerBounds);
  pv.PMin = P.rangeMin;
  pv.PMax = P.rangeMax;
  // Absolute errors of the transducer are typed in the unit of its range; both of them are
  // taken to Pa, since the budget divides them by the pressure in Pa.
  P.transducer.basic = fields::statedPressure(in, "P1tipPogr", "P1sisstr", msg::kTransducerBasic, rangeUnit);
  P.transducer.additional =
      fields::statedPressure(in, "P1tipdopPogr", "P1dopStr", msg::kTransducerAdditional, rangeUnit);
  P.transducer.addRule = in.index("TipAddP1");
  if (in.checked("P2check")) {
    InstrumentErrors& e = P.second.errors;
    e.basic = fields::stated(in, "P2tipPogr", "P2sisstr", msg::kPressure2Basic);
    e.additional = fields::stated(in, "P2tipdopPogr", "P2dopStr", msg::kPressure2Additional);
    e.addRule = in.index("TipAddP2");
    P.second.used = in.form().isShown("P2check");
    if (in.checked("P3check")) {
      InstrumentErrors& e3 = P.third.errors;
      e3.basic = fields::stated(in, "P3tipPogr", "P3sisstr", msg::kPressure3Basic);
      e3.additional = fields::stated(in, "P3tipdopPogr", "P3dopStr", msg::kPressure3Additional);
      e3.addRule = in.index("TipAddP3");
      P.third.used = P.second.used && in.form().isShown("P3check");
    }
  }
}

}  // namespace tarikon::calc
