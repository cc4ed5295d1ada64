// Density channels of the density conversion (V·ρ/ρс), at working and at standard
// conditions: the density meter with the computing device's channel, or the
// condition-constant density.
#include <cmath>
#include <string>

#include "calc/budget/budget.h"
#include "calc/budget/error_model.h"
#include "form/selector_values.h"

namespace tarikon::calc::budget {

namespace {

using form::TipIzm;

// Below this a density gives an empty result, component 0 and no lines, because reduced and
// absolute errors divide by it.
constexpr double kDensityMin = 1e-5;  // kg/m³

// The lines of one density channel. The meter and channel lines read the same in both modes
// and show the full error; the others follow the mode.
struct DensityLines {
  // Written through full, so they show the delta unchanged in either mode.
  std::string_view meterBasic, meterAdditional, channelBasic, channelAdditional;
  // Each has an error and an uncertainty wording, and only the two totals of the constant case
  // carry the " %" suffix.
  LineText deviation, determination, totalMeasured, totalConstant;
};

// The lines of ρ, the numerator of V·ρ/ρс.
constexpr DensityLines kWorking{
    "Основная относительная погрешность средства измерений плотности газа при рабочих условиях ±",
    "Дополнительная относительная погрешность средства измерений плотности газа при рабочих условиях ±",
    "Основная относительная погрешность канала измерения плотности газа при рабочих условиях ±",
    "Дополнительная относительная погрешность канала измерения плотности газа при рабочих условиях ±",
    {"Составляющая относительной погрешности плотности газа при рабочих условиях, обусловленная отклонением "
     "плотности газа при рабочих условиях от условно-постоянного значения ±",
     "Составляющая относительной стандартной неопределенности плотности газа при рабочих условиях, обусловленная "
     "отклонением плотности газа при рабочих условиях от условно-постоянного значения "},
    {"Составляющая относительной погрешности плотности газа при рабочих условиях, обусловленная погрешностью "
     "определения условно-постоянного значения ±",
     "Составляющая относительной стандартной неопределенности погрешности плотности газа при рабочих условиях, "
     "обусловленная погрешностью определения условно-постоянного значения "},
    {"Относительная погрешность измерения плотности газа при рабочих условиях ±",
     "Относительная стандартная неопределенность измерения плотности газа при рабочих условиях "},
    {"Относительная погрешность определения плотности газа при рабочих условиях ±",
     "Относительная стандартная неопределенность определения плотности газа при рабочих условиях ", " %"},
};

// The lines of ρс, the denominator of V·ρ/ρс.
constexpr DensityLines kStandard{
    "Основная относительная погрешность средства измерений плотности газа при стандартных условиях ±",
    "Дополнительная относительная погрешность средства измерений плотности газа при стандартных условиях ±",
    "Основная относительная погрешность канала измерения плотности газа при стандартных условиях ±",
    "Дополнительная относительная погрешность канала измерения плотности газа при стандартных условиях ±",
    {"Составляющая относительной погрешности плотности газа при стандартных условиях, обусловленная отклонением "
     "плотности газа при стандартных условиях от условно-постоянного значения ±",
     "Составляющая относительной стандартной неопределенности плотности газа при стандартных условиях, "
     "обусловленная отклонением плотности газа при стандартных условиях от условно-постоянного значения "},
    {"Составляющая относительной погрешности плотности газа при стандартных условиях, обусловленная погрешностью "
     "определения условно-постоянного значения ±",
     "Составляющая относительной стандартной неопределенности плотности газа при стандартных условиях, "
     "обусловленная погрешностью определения условно-постоянного значения "},
    {"Относительная погрешность измерения плотности газа при стандартных условиях ±",
     "Относительная стандартная неопределенность плотности газа при стандартных условиях "},
    {"Относительная погрешность определения плотности газа при стандартных условиях ±",
     "Относительная стандартная неопределенность определения плотности газа при стандартных условиях ", " %"},
};

// Returns the channel's relative error at the density x, chosen by how the density is obtained:
// measured by a meter with an optional channel, a condition-constant value with its correction, or
// one without.
StepResult densityChannel(const Context& cx, const DensityChannelValues& d, const DensityLines& L, double x) {
  StepResult r;
  // When the density conversion is off or the channel is hidden, the component stays 0.
  if (!cx.pv.density.inUse || !d.shown) return r;
  const LineWriter w(r, cx.mode, cx.sep, cx.writeLines);
  // A line that reads the same in both modes and shows the full error; built only while lines
  // are written, not at every control point.
  auto full = [&](std::string_view text, double delta) {
    // The w.on() check keeps formatting out of the control-point runs, where lines are off.
    if (w.on()) w.raw(resultLine(text, formatComponent(delta, cx.sep), "%"), delta);
  };
  if (std::fabs(x) < kDensityMin) return r;
  switch (static_cast<TipIzm>(d.mode)) {
    case TipIzm::Measured: {
      ChannelSum S(cx.recorder(r.sources));
      // The meter's range starts at zero: a reduced 0.5 on 0–10 kg/m³ at x = 5 gives 0.5·10/5 =
      // 1%.
      const double db = primaryError(d.meter.basic, x, d.rangeMax);
      const double da = primaryError(d.meter.additional, x, d.rangeMax);
      S.add(db, da, d.meter.addRule);
      full(L.meterBasic, db);
      full(L.meterAdditional, da);
      // Nothing is written before the meter's two lines, so they sit at indices 0 and 1, and the
      // channel's at 2 and 3.
      w.instrumentParts(0, db, da, d.meter.addRule);
      if (d.channel.used) {
        // x = 5 on 0–10 gives 16·5/10 + 4 = 12 mA, so a reduced 0.1 becomes 20/12·0.1 ≈ 0.167%.
        const double I = signalCurrent(x, d.rangeMax);
        const InstrumentErrors& e = d.channel.errors;
        const double cb = converterError(e.basic, I), ca = converterError(e.additional, I);
        S.add(cb, ca, e.addRule);
        full(L.channelBasic, cb);
        full(L.channelAdditional, ca);
        w.instrumentParts(2, cb, ca, e.addRule);
      }
      // The root of the variances the meter and the channel added to S.
      r.component = S.error();
      w(L.totalMeasured, r.component);
      w.markTotal();
      break;
    }
    case TipIzm::ConstantCorrected: {
      const ConditionConstant& c = d.constant;
      // The deviation term is 200·D/(√3·x): D = 0.01 at x = 1 gives ≈ 1.155%.
      const CorrectedConstant cc = correctedConstantError(c.deviation, c.determination, c.determinationKind, x);
      w(L.deviation, cc.deviation);
      w(L.determination, cc.determination);
      w.part(0, 1, cc.deviation * cc.deviation);
      w.part(1, 1, cc.determination * cc.determination);
      // Records the deviation together with its half-width, and the determination as a limit.
      cx.recorder(r.sources).corrected(cc.deviation, cc.determination);
      r.component = cc.total;
      w(L.totalConstant, r.component);
      w.markTotal();
      break;
    }
    case TipIzm::ConstantNotCorrected:
      // min 0.7 and max 0.8 give 0.1/1.5·100 ≈ 6.67%.
      r.component = halfWidthError(d.constant.min, d.constant.max);
      // The spread is the channel's only source, recorded with the same value twice.
      cx.recorder(r.sources).deviation(r.component, r.component);
      // This case writes only its total line and forms no part.
      w(L.totalConstant, r.component);
      w.markTotal();
      break;
  }
  return r;
}

}  // namespace

// Uses the working-condition channel and its lines at the density ρ.
StepResult workingDensityComponent(const Context& cx, double rho) {
  return densityChannel(cx, cx.pv.density.working, kWorking, rho);
}

// Uses the standard-condition channel and its lines at the density ρс.
StepResult standardDensityComponent(const Context& cx, double rhoc) {
  return densityChannel(cx, cx.pv.density.standard, kStandard, rhoc);
}

}  // namespace tarikon::calc::budget
