// Page "Расчет погрешностей": the control flow rates and the ranges of change of the
// conditions, tested against the working values and the ranges of the instruments.
#include <cmath>
#include <string>

#include "calc/validate/validate.h"
#include "calc/constants.h"
#include "form/selectors.h"
#include "text/number.h"

namespace tarikon::calc {

namespace {

constexpr double kZero = 1e-10;
constexpr double kDensityMin = 0.66;  // kg/m³
constexpr const char* kFlowFields[] = {"KT1str", "KT2str", "KT3str", "KT4str", "KT5str", "KT6str"};

bool outside(double v, double lo, double hi) { return v < lo || v > hi; }

// The value, then the two bounds of the range of change, against an instrument's range.
void againstRange(FieldReader& in, double value, double lo, double hi, bool boundsRead, double bLo, double bHi,
                  int msgValue, int msgLo, int msgHi) {
  if (outside(value, lo, hi)) in.raise(msgValue);
  if (!boundsRead) return;
  if (outside(bLo, lo, hi)) in.raise(msgLo);
  if (outside(bHi, lo, hi)) in.raise(msgHi);
}

}  // namespace

// Resets the control-point values, then, when the page is visible, reads six flow rates, the
// temperature and pressure ranges and both density ranges. Each is tested against its own bounds
// and against the ranges of the instruments that are shown.
void readControlPoints(FieldReader& in, PassValues& pv) {
  ControlPointValues& c = pv.controlPoints;
  c = {};
  if (!in.at("TabSheet11").visible) return;
  c.shown = true;
  const form::Form& f = in.form();
  const bool flowmeter = pv.flow.used;
  const DeviceValues::Complex& complex = pv.device.complex;
  const bool working = form::selector<form::KTtip>(f, "KTtip") == form::KTtip::Working;
  const bool percent = in.shownItem("KT1ed") == "% от Qв";

  // Control flow rates.
  bool any = false;
  for (int n = 1; n <= 6; ++n) {
    double q = in.number(kFlowFields[n - 1], msg::kControlPointFirst + n - 1);
    // A percentage of Qв is taken of the flowmeter's Qmax when a flowmeter is used, else of the
    // complex's. For example, 50 with Qmax 400 gives 200 m³/h.
    if (percent) q = q * (flowmeter ? pv.Qmax : complex.Qmax) / 100;
    c.q[static_cast<std::size_t>(n - 1)] = q;
    // A nonzero flow counts as an entry even when the range test below is skipped, so the
    // no-control-point message depends only on the entries.
    if (std::fabs(q) >= kZero) any = true;
    if (!working || std::fabs(q) <= kZero) continue;
    if (flowmeter) {
      // The messages pair up per point: 195 + 2n against the flowmeter, 196 + 2n against the
      // complex. Point 1 gives 197 or 198; point 6 gives 207 or 208.
      if (outside(q, pv.Qmin, pv.Qmax)) in.raise(195 + 2 * n);
    } else if (outside(q, complex.Qmin, complex.Qmax)) {
      in.raise(196 + 2 * n);
    }
  }
  if (!any) in.raise(working ? msg::kNoControlPointWorking : msg::kNoControlPointStandard);

  // Range of temperature change: within the range of the medium's method, as the gas
  // temperature itself.
  const bool tRange = in.at("GroupBox5").visible;
  if (tRange) {
    const TemperatureRange range = methodTemperatureRange(f);
    in.setSuffix(msg::kControlTMin, range.text);
    in.setSuffix(msg::kControlTMax, range.text);
    c.tMin = in.number("KTTminStr", msg::kControlTMin);
    // kKelvin is added to the entered bound before it is compared with the method's range, so that
    // range is on the shifted scale.
    if (outside(c.tMin + kKelvin, range.lo, range.hi)) in.raise(msg::kControlTMin);
    c.tMax = in.number("KTTmaxStr", msg::kControlTMax);
    if (outside(c.tMax + kKelvin, range.lo, range.hi)) in.raise(msg::kControlTMax);
    if (c.tMin >= c.tMax) in.raise(msg::kControlTBounds);
    // This test runs even when a bound itself raised a message or the bounds are inverted.
    if (outside(pv.t, c.tMin, c.tMax)) in.raise(msg::kControlTOutside);
  }
  const TemperatureValues& T = pv.temperature;
  if (T.shown) {
    againstRange(in, pv.t, T.tMin, T.tMax, tRange, c.tMin, c.tMax, 153, 154, 155);
    // The second range is tested only for kind 0 with the second sensor checked. It uses the same
    // range of change, with messages 156 … 158.
    if (T.kind == 0 && T.secondChecked) againstRange(in, pv.t, T.t2Min, T.t2Max, tRange, c.tMin, c.tMax, 156, 157, 158);
  }
  if (complex.used) againstRange(in, pv.t, complex.Tmin, complex.Tmax, tRange, c.tMin, c.tMax, 159, 160, 161);

  // Range of pressure change, in the unit of the gas pressure.
  const bool pRange = in.at("GroupBox6").visible;
  const bool gauge = in.checked("pr_Pbar");
  if (pRange) {
    const int unit = in.index("PizbEd");
    c.PMin = in.number("KTPminStr", msg::kControlPMin);
    // The entry is converted from the PizbEd unit only when it parsed. The negative test then runs
    // on the converted value.
    if (!in.raised(msg::kControlPMin)) text::PerevodDavleniya(unit, 0, c.PMin);
    if (c.PMin < 0) in.raise(msg::kControlPMin);
    c.PMax = in.number("KTPmaxStr", msg::kControlPMax);
    if (!in.raised(msg::kControlPMax)) text::PerevodDavleniya(unit, 0, c.PMax);
    if (c.PMax < 0) in.raise(msg::kControlPMax);
    if (c.PMin >= c.PMax) in.raise(msg::kControlPBounds);
    // pr_Pbar picks between two message numbers for each pressure test. Here a checked box gives
    // 165, else 166; at the constant test below the order is reversed.
    if (outside(pv.P, c.PMin, c.PMax)) in.raise(gauge ? 165 : 166);
  }
  const PressureValues& P = pv.pressure;
  if (P.shown) {
    if (P.mode == static_cast<int>(form::TipIzm::Measured)) {
      againstRange(in, pv.P, P.rangeMin, P.rangeMax, pRange, c.PMin, c.PMax, gauge ? 167 : 168, gauge ? 169 : 170,
                   gauge ? 171 : 172);
    } else if (outside(pv.P, P.constant.min, P.constant.max)) {
      // A condition-constant pressure is tested only against its constant bounds, not against the
      // range of change.
      in.raise(gauge ? 194 : 193);
    }
  }
  if (complex.used && in.at("PanelPcomp").visible)
    againstRange(in, pv.P, complex.Pmin, complex.Pmax, pRange, c.PMin, c.PMax, gauge ? 173 : 174, gauge ? 175 : 176,
                 gauge ? 177 : 178);

  // Ranges of the densities.
  struct DensityRange {
    const DensityChannelValues& page;
    double value;
    const char *minField, *maxField;
    int msgMin, msgMax, msgBounds, msgOutside, msgMeter, msgMeterLo, msgMeterHi;
    // These are references into c, so the loop writes the bounds it reads straight into the
    // control-point values.
    double &lo, &hi;
  };
  const DensityRange ranges[] = {
      {pv.density.working, pv.rhoRab, "KTrrabminStr", "KTrrabMaxStr", msg::kControlRhoMin, msg::kControlRhoMax,
       msg::kControlRhoBounds, 182, 183, 184, 185, c.rhoMin, c.rhoMax},
      {pv.density.standard, pv.rhoSt, "KTrstMinStr", "KTrstMaxStr", msg::kControlRhocMin, msg::kControlRhocMax,
       msg::kControlRhocBounds, 189, 190, 191, 192, c.rhocMin, c.rhocMax},
  };
  for (const DensityRange& d : ranges) {
    if (!d.page.shown) continue;
    d.lo = in.number(d.minField, d.msgMin);
    // Each bound below 0.66 kg/m³ raises its own message: 0.5 fails, 0.66 passes.
    if (d.lo < kDensityMin) in.raise(d.msgMin);
    d.hi = in.number(d.maxField, d.msgMax);
    if (d.hi < kDensityMin) in.raise(d.msgMax);
    if (d.lo >= d.hi) in.raise(d.msgBounds);
    if (outside(d.value, d.lo, d.hi)) in.raise(d.msgOutside);
    // Only a measured density is tested against its meter's range. The range of change was just
    // read, so the bounds are always tested here.
    if (d.page.mode == static_cast<int>(form::TipIzm::Measured))
      againstRange(in, d.value, d.page.rangeMin, d.page.rangeMax, true, d.lo, d.hi, d.msgMeter, d.msgMeterLo,
                   d.msgMeterHi);
  }
}

}  // namespace tarikon::calc
