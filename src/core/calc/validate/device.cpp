// Page "Вычислительное устройство": the device's own error, its time error, what its error
// includes, its conversion of the flow signal, and the ranges and errors of a measuring complex.
#include <cmath>
#include <string>

#include "calc/budget/error_model.h"
#include "calc/validate/device_fields.h"
#include "calc/validate/validate.h"
#include "text/number.h"

namespace tarikon::calc {

namespace {

constexpr double kTauMin = 1e-5;  // h: a shorter period gives no flow rate

// A lower limit of a range of the complex's error, m³/h: the text "Qн" is the lower limit of
// its flow range; a number is in m³/h or, with CompDiap1Ed at "% от Qв", in percent of Qв.
double complexBoundary(FieldReader& in, std::string_view field, int msg, const DeviceValues::Complex& c) {
  if (in.form().text(field) == devicefields::kQmin) return c.Qmin;
  double v = in.number(field, msg);
  if (in.index("CompDiap1Ed") == devicefields::kPercentOfQmax) v *= c.Qmax / 100;
  return v;
}

}  // namespace

// Group "Характеристики измерительного комплекса", only while it is shown.
void readComplex(FieldReader& in, PassValues& pv) {
  DeviceValues::Complex& c = pv.device.complex;
  c = DeviceValues::Complex{};
  if (!in.at("PanelIBK").visible) return;
  c.used = true;
  // Its flow range; tested only while the user can type it (a complex whose error covers
  // the transducers takes the flowmeter's range).
  c.Qmin = in.number("QMinStr1", msg::kComplexQmin);
  c.Qmax = in.number("QMaxStr1", msg::kComplexQmax);
  c.atStandardConditions = in.index("Qtip1") == 1;
  if (in.at("QMinStr1").enabled) {
    if (c.Qmin <= 0) in.raise(msg::kComplexQmin);
    if (c.Qmax <= 0) in.raise(msg::kComplexQmax);
    if (c.Qmin >= c.Qmax) in.raise(msg::kComplexQBounds);
    if (in.checked("pr_V") && !c.atStandardConditions && std::fabs(pv.tau) > kTauMin) {
      const double q = pv.V / pv.tau;
      if (q < c.Qmin || q > c.Qmax) in.raise(msg::kComplexFlowOutside);
    }
  }
  // The flow range of the metering point, until the flowmeter's own replaces it.
  pv.Qmin = c.Qmin;
  pv.Qmax = c.Qmax;

  c.Tmin = in.number("TminStr1", msg::kComplexTmin);
  c.Tmax = in.number("TmaxStr1", msg::kComplexTmax);
  if (c.Tmax <= c.Tmin) in.raise(msg::kComplexTBounds);
  if (pv.t < c.Tmin || pv.t > c.Tmax) in.raise(msg::kComplexTOutside);

  if (in.at("PanelPcomp").visible) {
    const int unit = in.index("PmaxEd1");
    c.Pmin = in.number("PminStr1", msg::kComplexPmin);
    if (c.Pmin < 0) in.raise(msg::kComplexPmin);
    if (!in.raised(msg::kComplexPmin)) text::PerevodDavleniya(unit, 0, c.Pmin);
    c.Pmax = in.number("PmaxStr1", msg::kComplexPmax);
    if (c.Pmax <= 0) in.raise(msg::kComplexPmax);
    if (!in.raised(msg::kComplexPmax)) text::PerevodDavleniya(unit, 0, c.Pmax);
    if (c.Pmin >= c.Pmax) in.raise(msg::kComplexPBounds);
    if (pv.P < c.Pmin || pv.P > c.Pmax) in.raise(msg::kComplexPOutside);
  }

  // Where the main range of its error begins.
  c.boundary = complexBoundary(in, "CompDiap1minStr", msg::kComplexMainBoundary, c);
  if (c.boundary < c.Qmin || c.boundary >= c.Qmax) in.raise(msg::kComplexMainBoundary);
  c.main = fields::stated(in, "CompDiap1tipPogr", "CompDiap1sisStr", msg::kComplexMainError);
  // The additional range below it, from its own lower limit.
  c.lowerRange = in.checked("CompDopCheck");
  if (c.lowerRange) {
    c.lowerBoundary = complexBoundary(in, "CompDiap2minStr", msg::kComplexLowerBoundary, c);
    if (c.lowerBoundary < c.Qmin || c.lowerBoundary >= c.boundary) in.raise(msg::kComplexLowerBoundary);
    c.lower = fields::stated(in, "CompDiap2tipPogr", "CompDiap2sisStr", msg::kComplexLowerError);
  }
  c.additional = fields::stated(in, "CompDopTipPogr2", "CompDopPogr2Str", msg::kComplexAdditional);
}

void readDevice(FieldReader& in, PassValues& pv) {
  DeviceValues& d = pv.device;
  d = DeviceValues{};
  pv.Qmin = pv.Qmax = 0;
  using fields::nonNegative;

  d.kind = in.index("VidIBK");
  d.basic = nonNegative(in, "CompPogrStr", msg::kDeviceBasic);
  d.additional = nonNegative(in, "CompPogrDopStr", msg::kDeviceAdditional);
  d.addition = in.index("TipAddCompPogr");
  d.pIK3 = in.checked("pIK3");
  d.pIK4 = in.checked("pIK4");
  d.pIK5 = in.checked("pIK5");
  d.pIK6 = in.checked("pIK6");
  d.pIK7 = in.checked("pIK7");
  d.pIK8 = in.checked("pIK8");
  // The time of the measurement, unless the device's error includes it.
  if (!d.pIK7) d.timeError = nonNegative(in, "CompVrStr", msg::kDeviceTime);

  // Without a measuring complex the control points may be given at either conditions.
  if (!in.at("PanelIBK").visible && in.find("KTtip")) in.form().setEnabled("KTtip", true);

  // The device's conversion of the electrical signals; the rows of the temperature,
  // pressure and density channels are read with their instruments' values.
  if (in.at("PanelIK").visible && in.at("PogrKanaldPStr").visible) {
    DeviceInstrument& ch = d.flowChannel;
    ch.used = true;
    ch.basic = fields::stated(in, "TipPogrKanaldP", "PogrKanaldPStr", msg::kChannelFlow);
    ch.additional = fields::stated(in, "TipPogrKanaldPdop", "PogrKanaldPdopStr", msg::kChannelFlowAdd);
    ch.addition = in.index("TipAddKanaldP");
  }
}

}  // namespace tarikon::calc
