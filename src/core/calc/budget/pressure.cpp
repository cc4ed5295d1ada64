// Pressure channels: the atmospheric pressure, the gauge pressure (with atmospheric pressure
// in use) or absolute pressure, and their combination into the absolute pressure the volume
// conversion and the compressibility methods use.
#include <cmath>
#include <string>

#include "calc/budget/budget.h"
#include "calc/budget/error_model.h"
#include "form/selector_values.h"

namespace tarikon::calc::budget {

namespace {

using form::TipIzm;

// Pressures at or below this count as no atmospheric pressure, and an atmospheric range limit
// below it is taken as no upper limit, so no signal current is mapped from it.
constexpr double kPbarMin = 1e-5;  // Pa: below this there is no atmospheric pressure
// Guards the gauge or absolute pressure, its range limit and the width of a condition-constant
// range against division by a value that is practically zero.
constexpr double kPMin = 1e-10;    // Pa

// ---- Atmospheric pressure ----

constexpr LineText kGaugeBasic{
    "Основная относительная погрешность средства измерений атмосферного давления ±",
    "Относительная стандартная неопределенность, обусловленная основной погрешностью средства измерений "
    "атмосферного давления ±"};
constexpr LineText kGaugeAdditional{
    "Дополнительная относительная погрешность средства измерений атмосферного давления ±",
    "Относительная стандартная неопределенность, обусловленная дополнительной погрешностью средства измерений "
    "атмосферного давления ±"};
constexpr LineText kAtmChannelBasic{
    "Основная относительная погрешность канала измерения атмосферного давления газа ±",
    "Относительная стандартная неопределенность, обусловленная основной погрешностью канала измерения "
    "атмосферного давления газа ±"};
constexpr LineText kAtmChannelAdditional{
    "Дополнительная относительная погрешность канала измерения атмосферного давления газа ±",
    "Относительная стандартная неопределенность, обусловленная дополнительной погрешностью канала измерения "
    "атмосферного давления газа ±"};
constexpr LineText kAtmDeviation{
    "Составляющая относительной погрешности атмосферного давления, обусловленная отклонением атмосферного давления "
    "от условно-постоянного значения ±",
    "Составляющая относительной стандартной неопределенности атмосферного давления, обусловленная отклонением "
    "атмосферного давления от условно-постоянного значения "};
constexpr LineText kAtmDetermination{
    "Составляющая относительной погрешности атмосферного давления, обусловленная погрешностью определения "
    "условно-постоянного значения ±",
    "Составляющая относительной стандартной неопределенности атмосферного давления, обусловленная погрешностью "
    "определения условно-постоянного значения "};
constexpr LineText kAtmTotalMeasured{"Относительная погрешность измерения атмосферного давления ±",
                                     "Относительная стандартная неопределенность атмосферного давления "};
// Its suffix carries a leading blank, so the line reads as the number, a space and "%".
constexpr LineText kAtmTotalConstant{"Относительная погрешность определения атмосферного давления ±",
                                     "Относительная стандартная неопределенность определения атмосферного давления ",
                                     " %"};

// ---- Pressure: "{w}" stands for the pressure word, "избыточного" or "абсолютного" ----

constexpr LineText kTransducerBasic{
    "Основная относительная погрешность преобразователя {w} давления ±",
    "Относительная стандартная неопределенность, обусловленная основной погрешностью преобразователя {w} "
    "давления ±"};
constexpr LineText kTransducerAdditional{
    "Дополнительная относительная погрешность преобразователя {w} давления ±",
    "Относительная стандартная неопределенность, обусловленная дополнительной погрешностью преобразователя {w} "
    "давления ±"};
constexpr LineText kSecondBasic{
    "Основная относительная погрешность второго преобразователя в измерительной цепи {w} давления газа ±",
    "Относительная стандартная неопределенность, обусловленная основной погрешностью второго преобразователя в "
    "измерительной цепи {w} давления газа ±"};
constexpr LineText kSecondAdditional{
    "Дополнительная относительная погрешность второго преобразователя в измерительной цепи {w} давления газа ±",
    "Относительная стандартная неопределенность, обусловленная дополнительной погрешностью второго "
    "преобразователя в измерительной цепи {w} давления газа ±"};
constexpr LineText kThirdBasic{
    "Основная относительная погрешность третьего преобразователя в измерительной цепи {w} давления газа ±",
    "Относительная стандартная неопределенность, обусловленная основной погрешностью третьего преобразователя в "
    "измерительной цепи {w} давления газа ±"};
constexpr LineText kThirdAdditional{
    "Дополнительная относительная погрешность третьего преобразователя в измерительной цепи {w} давления газа ±",
    "Относительная стандартная неопределенность, обусловленная дополнительной погрешностью третьего "
    "преобразователя в измерительной цепи {w} давления газа ±"};
constexpr LineText kChannelBasic{
    "Основная относительная погрешность канала измерения давления газа ±",
    "Относительная стандартная неопределенность, обусловленная основной погрешностью канала измерения давления "
    "газа ±"};
constexpr LineText kChannelAdditional{
    "Дополнительная относительная погрешность канала измерения давления газа ±",
    "Относительная стандартная неопределенность, обусловленная дополнительной погрешностью канала измерения "
    "давления газа ±"};
constexpr LineText kDeviation{
    "Составляющая относительной погрешности {w} давления газа, обусловленная отклонением {w} давления газа от "
    "условно-постоянного значения ±",
    "Составляющая относительной стандартной неопределенности {w} давления газа, обусловленная отклонением {w} "
    "давления газа от условно-постоянного значения "};
constexpr LineText kDetermination{
    "Составляющая относительной погрешности {w} давления газа, обусловленная погрешностью определения "
    "условно-постоянного значения {w} давления газа ±",
    "Составляющая относительной стандартной неопределенности {w} давления газа, обусловленная погрешностью "
    "определения условно-постоянного значения {w} давления газа "};
constexpr LineText kRange{
    "Составляющая относительной погрешности абсолютного давления газа, обусловленная отклонением {w} давления от "
    "условно-постоянного значения ±",
    "Составляющая относительной стандартной неопределенности абсолютного давления газа, обусловленная отклонением "
    "{w} давления от условно-постоянного значения "};
constexpr LineText kAbsoluteTotal{"Относительная погрешность измерений абсолютного давления газа ±",
                                  "Относительная стандартная неопределенность измерений абсолютного давления газа ",
                                  " %"};

// Replaces every "{w}" with `word`. For example, "преобразователя {w} давления" with "избыточного"
// becomes "преобразователя избыточного давления".
std::string withWord(std::string_view text, std::string_view word) {
  std::string s(text);
  // The next search starts after the inserted word, so a word that itself contains "{w}" cannot be
  // replaced again and cannot loop.
  for (std::size_t at = s.find("{w}"); at != std::string::npos; at = s.find("{w}", at + word.size()))
    s.replace(at, 3, word);
  return s;
}

// Writes a pressure line with its word in place.
void wordLine(const LineWriter& w, const LineText& t, std::string_view word, double delta) {
  // With line writing off (the control points), the two strings are never built.
  if (!w.on()) return;
  const std::string errors = withWord(t.errors, word), uncertainty = withWord(t.uncertainty, word);
  // The LineText only views the two local strings, so the line has to be written before they go
  // out of scope at the end of this function.
  w(LineText{errors, uncertainty, t.suffix}, delta);
}

// The atmospheric-pressure part at Pб: δPб, its lines written.
double atmospheric(const PassValues& pv, const LineWriter& w, const SourceRecorder& record, double Pbar) {
  const AtmosphericValues& A = pv.atm;
  // A hidden atmospheric page or a practically zero Pб gives δPб = 0, and no lines or sources are
  // written.
  if (!A.shown || std::fabs(Pbar) <= kPbarMin) return 0;
  double d = 0;
  switch (static_cast<TipIzm>(A.mode)) {
    case TipIzm::Measured: {
      ChannelSum S(record);
      const double db = primaryError(A.gauge.basic, Pbar, A.rangeMax);
      const double da = primaryError(A.gauge.additional, Pbar, A.rangeMax);
      // Adds the gauge to the channel sum and records its sources through the recorder given to
      // the ChannelSum.
      S.add(db, da, A.gauge.addRule);
      // The index of the first of the two lines lets instrumentParts tie the lines to one part or
      // two.
      const std::size_t first = w.count();
      w(kGaugeBasic, db);
      w(kGaugeAdditional, da);
      w.instrumentParts(first, db, da, A.gauge.addRule);
      if (A.channel.used) {
        // Without an upper limit no current is mapped: only a relative error counts.
        const bool limit = std::fabs(A.rangeMax) >= kPbarMin;
        const double I = signalCurrent(Pbar, A.rangeMax);
        auto conv = [&](const StatedError& s) {
          return s.kind == ErrorKind::Relative || limit ? converterError(s, I) : 0.0;
        };
        const InstrumentErrors& e = A.channel.errors;
        const double cb = conv(e.basic), ca = conv(e.additional);
        S.add(cb, ca, e.addRule);
        const std::size_t channel = w.count();
        w(kAtmChannelBasic, cb);
        w(kAtmChannelAdditional, ca);
        w.instrumentParts(channel, cb, ca, e.addRule);
      }
      d = S.error();
      break;
    }
    case TipIzm::ConstantCorrected: {
      const ConditionConstant& c = A.constant;
      // For example, D = 0.5 kPa at Pб = 100 kPa gives δdev = 100·2·0.5/(√3·100) ≈ 0.577 %. A
      // relative E = 0.2 gives δdet = 0.2, so the total is √(0.333 + 0.04) ≈ 0.611 %.
      const CorrectedConstant cc = correctedConstantError(c.deviation, c.determination, c.determinationKind, Pbar);
      const std::size_t first = w.count();
      w(kAtmDeviation, cc.deviation);
      w(kAtmDetermination, cc.determination);
      // Deviation and determination are independent, so each is a part of its own with its square
      // as variance.
      w.part(first, 1, cc.deviation * cc.deviation);
      w.part(first + 1, 1, cc.determination * cc.determination);
      record.corrected(cc.deviation, cc.determination);
      d = cc.total;
      break;
    }
    case TipIzm::ConstantNotCorrected:
      // For example, [96, 104] kPa gives 8/200·100 = 4 %. That same half-width is both the value
      // the budget adds and the deviation's half-width.
      d = halfWidthError(A.constant.min, A.constant.max);
      record.deviation(d, d);
      w(kAtmDeviation, d);
      w.part(w.count() - 1, 1, d * d);
      break;
  }
  // The channel total is written only with gauge pressure, where Pб enters the absolute pressure.
  // Its wording depends on whether Pб is measured or taken as constant.
  if (pv.pressure.gauge) w(A.mode == static_cast<int>(TipIzm::Measured) ? kAtmTotalMeasured : kAtmTotalConstant, d);
  return d;
}

// The pressure part at P: δP, its lines written.
double pressure(const PassValues& pv, const LineWriter& w, const SourceRecorder& record, double P) {
  const PressureValues& p = pv.pressure;
  if (std::fabs(P) <= kPMin) return 0;
  // The word fills every "{w}" in this channel's lines.
  const std::string_view word = p.gauge ? "избыточного" : "абсолютного";
  switch (static_cast<TipIzm>(p.mode)) {
    case TipIzm::Measured: {
      ChannelSum S(record);
      const double Pv = p.rangeMax;
      // The current of the pressure signal over 0 … Pv, used by the converters whose errors are
      // stated in mA.
      const double I = signalCurrent(P, Pv);
      // Each instrument goes through the same three steps: add it to the sum, write its basic and
      // additional lines, and map them to parts.
      auto add = [&](const InstrumentErrors& e, double db, double da, const LineText& tb, const LineText& ta) {
        S.add(db, da, e.addRule);
        const std::size_t first = w.count();
        wordLine(w, tb, word, db);
        wordLine(w, ta, word, da);
        w.instrumentParts(first, db, da, e.addRule);
      };
      add(p.transducer, primaryError(p.transducer.basic, P, Pv),
          primaryError(p.transducer.additional, P, Pv), kTransducerBasic, kTransducerAdditional);
      // The converters behind the transducer refer a reduced error to its range like the
      // transducer; their absolute errors are in mA, referred to the current at P.
      auto converter = [&](const StatedError& s) {
        // For example, at P = 0.5 and Pv = 1.0 MPa, I = 12 mA. An absolute 0.016 mA then gives
        // 0.016/12·100 ≈ 0.133 %, and a reduced 0.1 gives 0.1·1.0/0.5 = 0.2 %.
        return s.kind == ErrorKind::Absolute ? converterError(s, I) : primaryError(s, P, Pv);
      };
      if (p.second.used) {
        const InstrumentErrors& e = p.second.errors;
        add(e, converter(e.basic), converter(e.additional), kSecondBasic, kSecondAdditional);
        // The third converter is looked at only when the second is in use.
        if (p.third.used) {
          const InstrumentErrors& e3 = p.third.errors;
          add(e3, converter(e3.basic), converter(e3.additional), kThirdBasic, kThirdAdditional);
        }
      }
      // The device channel's errors all go through converterError, so a reduced error is referred
      // to 20 mA. Without a range limit the channel adds nothing.
      if (p.channel.used && std::fabs(Pv) > kPMin) {
        const InstrumentErrors& e = p.channel.errors;
        add(e, converterError(e.basic, I), converterError(e.additional, I), kChannelBasic,
            kChannelAdditional);
      }
      return S.error();
    }
    case TipIzm::ConstantCorrected: {
      const ConditionConstant& c = p.constant;
      // Same steps as the corrected atmospheric pressure, with the lines worded for the pressure
      // kind.
      const CorrectedConstant cc = correctedConstantError(c.deviation, c.determination, c.determinationKind, P);
      const std::size_t first = w.count();
      wordLine(w, kDeviation, word, cc.deviation);
      wordLine(w, kDetermination, word, cc.determination);
      w.part(first, 1, cc.deviation * cc.deviation);
      w.part(first + 1, 1, cc.determination * cc.determination);
      record.corrected(cc.deviation, cc.determination);
      return cc.total;
    }
    case TipIzm::ConstantNotCorrected: {
      const ConditionConstant& c = p.constant;
      // A zero-width range gives 0. For example, [0.4, 0.6] MPa gives 200·0.2/(√3·1.0) ≈ 23.09 %.
      const double d = std::fabs(c.max - c.min) > kPMin ? uniformRangeError(c.min, c.max) : 0.0;
      // The value is anywhere within the range: a half-width of (max − min)/(max + min).
      if (d != 0) record.deviation(d, halfWidthError(c.min, c.max));
      // The line is written even when d is 0, but a source is recorded only when d is not 0.
      wordLine(w, kRange, word, d);
      w.part(w.count() - 1, 1, d * d);
      return d;
    }
  }
  // Reached only when the mode is none of the three kinds.
  return 0;
}

}  // namespace

PressureResult pressureChannels(const Context& cx, double P, double Pbar) {
  PressureResult r;
  // Pabs is set before the shown check, so it is there even when the channels are not in use.
  r.Pabs = P + Pbar;
  // A measuring complex whose error covers the pressure transducers hides their pages: the
  // pressure channels are then not in use.
  if (!cx.pv.pressure.shown) return r;
  const LineWriter w(r, cx.mode, cx.sep, cx.writeLines);
  // The atmospheric part is evaluated first, so its parts come first in r.parts. The count taken
  // next marks where they end.
  r.dPbar = atmospheric(cx.pv, w, cx.recorder(r.atmosphericSources), Pbar);
  const std::size_t atmosphericParts = r.parts.size();
  r.dP = pressure(cx.pv, w, cx.recorder(r.pressureSources), P);
  if (r.Pabs > 0) {
    // Each error is weighted by its share of Pabs. For example, P = 0.3, Pб = 0.1, δP = 0.5 % and
    // δPб = 1 % give a = 0.375 and b = 0.25, so δPabs = √(0.1406 + 0.0625) ≈ 0.451 %.
    const double a = P / r.Pabs * r.dP, b = Pbar / r.Pabs * r.dPbar;
    r.dPabs = std::sqrt(a * a + b * b);
    w(kAbsoluteTotal, r.dPabs);
    w.markTotal();
    // Each part enters the absolute pressure weighted by its share of the pressure.
    for (std::size_t i = 0; i < r.parts.size(); ++i) {
      // Scaling by the squared share keeps each part's variance in the same terms as δPabs² above.
      const double weight = (i < atmosphericParts ? Pbar : P) / r.Pabs;
      r.parts[i].variance *= weight * weight;
    }
  } else {
    // Without a positive absolute pressure no total is written, and no part is kept.
    r.parts.clear();
  }
  return r;
}

}  // namespace tarikon::calc::budget
