// Page "Расходомер (счетчик)": the flowmeter's range, the sub-ranges of its basic error, its
// additional error, and the second and third converters of its circuit.
#include <cmath>

#include "calc/validate/device_fields.h"
#include "calc/validate/validate.h"

namespace tarikon::calc {

namespace {

constexpr double kTauMin = 1e-5;  // h: a shorter period gives no flow rate

// The lower limit of a sub-range of the flowmeter's error, m³/h. A disabled field (or the
// text "Qн") is the lower limit of the flowmeter's range; a number is in m³/h or, with
// Diap1Ed at "% от Qв", in percent of Qв.
double boundary(FieldReader& in, std::string_view field, int msg, double Qmin, double Qmax) {
  const form::Control& c = in.at(field);
  if (!c.enabled || c.text == devicefields::kQmin) return Qmin;
  double v = in.number(field, msg);
  if (in.index("Diap1Ed") == devicefields::kPercentOfQmax) v = Qmax / 100 * v;
  return v;
}

// A converter of the flow circuit: both errors with their kinds as shown, and its addition.
DeviceInstrument converter(FieldReader& in, const char* check, const char* basicKind, const char* basic,
                           int basicMsg, const char* additionalKind, const char* additional, int additionalMsg,
                           const char* addition) {
  DeviceInstrument c;
  // Counted only while its check box is ticked and shown; read whenever it is ticked.
  c.used = in.form().isShown(check);
  c.basic = fields::stated(in, basicKind, basic, basicMsg);
  c.additional = fields::stated(in, additionalKind, additional, additionalMsg);
  c.addition = in.index(addition);
  return c;
}

}  // namespace

void readFlowmeter(FieldReader& in, PassValues& pv) {
  FlowmeterValues& f = pv.flow;
  f = FlowmeterValues{};
  if (!in.at("TabSheet7").visible) return;  // the device's error includes the flowmeter
  f.used = true;
  using fields::nonNegative;

  // The flowmeter's range replaces the measuring complex's.
  const double Qmin = nonNegative(in, "QpredMinStr", msg::kFlowmeterQmin);
  const double Qmax = nonNegative(in, "QpredMaxStr", msg::kFlowmeterQmax);
  if (Qmin >= Qmax) in.raise(msg::kFlowmeterBounds);
  if (in.checked("pr_V") && std::fabs(pv.tau) > kTauMin) {
    const double q = pv.V / pv.tau;
    if (q < Qmin || q > Qmax) in.raise(msg::kFlowOutsideFlowmeter);
  }
  pv.Qmin = Qmin;
  pv.Qmax = Qmax;
  f.output = in.index("Qvyh1");

  // The main range of the basic error, from b1 up to Qв.
  f.b1 = boundary(in, "Diap1minStr", msg::kFlowmeterB1, Qmin, Qmax);
  if (f.b1 < Qmin || f.b1 >= Qmax) in.raise(msg::kFlowmeterB1);
  f.main = devicefields::statedByIndex(in, "dP1tipPogr", "dP1sisstr", msg::kFlowmeterMainError);
  // The first additional range, from b2 up to b1, and the second one, from Qн up to b2.
  f.range2 = in.checked("dP1dopcheck");
  if (f.range2) {
    f.b2 = boundary(in, "Diap2minStr", msg::kFlowmeterB2, Qmin, Qmax);
    if (f.b2 < Qmin || f.b2 >= f.b1) in.raise(msg::kFlowmeterB2);
    f.lower1 = devicefields::statedByIndex(in, "dP1dopdiapTipPogr", "dP1dopsisStr", msg::kFlowmeterLower1Error);
    f.range3 = in.checked("dP1dop3check");
    if (f.range3) {
      if (f.b2 <= Qmin) in.raise(msg::kFlowmeterB2AtQmin);
      f.lower2 =
          devicefields::statedByIndex(in, "dP1dop3diapTipPogr", "dP1dop3sisStr", msg::kFlowmeterLower2Error);
    }
  }
  f.additional = fields::stated(in, "dp1tipdopPogr", "dp1dopStr", msg::kFlowmeterAdditional);
  f.addition = in.index("TipAdddP1");

  if (in.checked("dP2check")) {
    f.second = converter(in, "dP2check", "dP2tipPogr", "dP2sisstr", msg::kFlow2Basic, "dP2tipdopPogr", "dp2dopStr",
                         msg::kFlow2Additional, "TipAdddP2");
    f.secondOutput = in.index("Qvyh2");
    if (in.checked("dP3check")) {
      f.third = converter(in, "dP3check", "dP3tipPogr", "dP3sisstr", msg::kFlow3Basic, "dP3tipdopPogr",
                          "dp3dopStr", msg::kFlow3Additional, "TipAdddP3");
      // The third converter follows the second one in the chain.
      f.third.used = f.third.used && f.second.used;
    }
  }
}

}  // namespace tarikon::calc
