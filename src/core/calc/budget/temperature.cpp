// Temperature channel: the resistance thermometer or temperature transducer, the second and
// third converters of its measuring circuit and the computing device's temperature channel.
// Relative errors of temperature are referred to the absolute temperature T = t + kKelvin.
#include <cmath>

#include "calc/budget/budget.h"
#include "calc/constants.h"
#include "calc/budget/error_model.h"

namespace tarikon::calc::budget {

namespace {

constexpr double kSpanMin = 1e-5;  // °C: a narrower range maps no current
constexpr int kResistanceThermometer = 0, kTransducer = 1;

constexpr LineText kThermometer{
    "Относительная погрешность термопреобразователя сопротивления ±",
    "Относительная стандартная неопределенность, обусловленная погрешностью термопреобразователя сопротивления ±"};
constexpr LineText kTransducerBasic{
    "Основная относительная погрешность преобразователя температуры ±",
    "Относительная стандартная неопределенность, обусловленная основной погрешностью преобразователя температуры ±"};
constexpr LineText kTransducerAdditional{
    "Дополнительная относительная погрешность преобразователя температуры ±",
    "Относительная стандартная неопределенность, обусловленная дополнительной погрешностью преобразователя "
    "температуры ±"};
constexpr LineText kSecondBasic{
    "Основная относительная погрешность второго преобразователя в измерительной цепи температуры газа ±",
    "Относительная стандартная неопределенность, обусловленная основной погрешностью второго преобразователя в "
    "измерительной цепи температуры газа ±"};
constexpr LineText kSecondAdditional{
    "Дополнительная относительная погрешность второго преобразователя в измерительной цепи температуры газа ±",
    "Относительная стандартная неопределенность, обусловленная дополнительной погрешностью второго преобразователя "
    "в измерительной цепи температуры газа ±"};
constexpr LineText kThirdBasic{
    "Основная относительная погрешность третьего преобразователя в измерительной цепи температуры газа ±",
    "Относительная стандартная неопределенность, обусловленная основной погрешностью третьего преобразователя в "
    "измерительной цепи температуры газа ±"};
constexpr LineText kThirdAdditional{
    "Дополнительная относительная погрешность третьего преобразователя в измерительной цепи температуры газа ±",
    "Относительная стандартная неопределенность, обусловленная дополнительной погрешностью третьего "
    "преобразователя в измерительной цепи температуры газа ±"};
constexpr LineText kChannelBasic{
    "Основная относительная погрешность канала измерения температуры газа ±",
    "Относительная стандартная неопределенность, обусловленная основной погрешностью канала измерения "
    "температуры газа ±"};
constexpr LineText kChannelAdditional{
    "Дополнительная относительная погрешность канала измерения температуры газа ±",
    "Относительная стандартная неопределенность, обусловленная дополнительной погрешностью канала измерения "
    "температуры газа ±"};
constexpr LineText kTotal{"Относительная погрешность измерений температуры газа ±",
                          "Относительная стандартная неопределенность измерений температуры газа ", " %"};

// Adds an instrument to the channel and writes its two lines.
void addInstrument(ChannelSum& S, const LineWriter& w, const LineText& basicText, const LineText& additionalText,
                   double basic, double additional, int addRule) {
  S.add(basic, additional, addRule);
  const std::size_t first = w.count();
  w(basicText, basic);
  w(additionalText, additional);
  w.instrumentParts(first, basic, additional, addRule);
}

}  // namespace

StepResult temperatureComponent(const Context& cx, double t) {
  StepResult r;
  const TemperatureValues& T = cx.pv.temperature;
  if (!T.shown) return r;  // the computing device's error covers the temperature instruments
  const LineWriter w(r, cx.mode, cx.sep, cx.writeLines);
  const bool thermometer = T.kind == kResistanceThermometer;
  // A resistance thermometer has no range of its own: the second converter's range is mapped
  // to 4–20 mA.
  const bool secondRange = thermometer && T.secondChecked;
  const double lo = secondRange ? T.t2Min : T.tMin;
  const double hi = secondRange ? T.t2Max : T.tMax;
  const bool spanOk = std::fabs(hi - lo) > kSpanMin;
  const double I = spanOk ? (t - lo) * 16 / (hi - lo) + 4 : 0;
  const double absT = t + kKelvin;
  // An absolute error in °C referred to T, or in mA referred to the current.
  auto kelvinOrCurrent = [&](const StatedError& s, bool inDegrees) {
    if (s.kind == ErrorKind::Absolute && inDegrees) return absT == 0 ? 0.0 : 100 * s.value / absT;
    return currentReferredError(s, I);
  };

  ChannelSum S(cx.recorder(r.sources));
  if (t > -kKelvin) {
    if (thermometer) {
      const double d = thermometerToleranceError(T.a, T.b, t);
      S.add(d, 0, 0);
      w(kThermometer, d);
      w.part(w.count() - 1, 1, d * d);
    } else if (T.kind == kTransducer && spanOk) {
      addInstrument(S, w, kTransducerBasic, kTransducerAdditional, temperatureError(T.primary.basic, t, lo, hi),
                    temperatureError(T.primary.additional, t, lo, hi), T.primary.addRule);
    }
    if (T.second.used && spanOk) {
      const InstrumentErrors& e = T.second.errors;
      addInstrument(S, w, kSecondBasic, kSecondAdditional, kelvinOrCurrent(e.basic, thermometer),
                    currentReferredError(e.additional, I), e.addRule);
      if (T.third.used) {
        const InstrumentErrors& e3 = T.third.errors;
        addInstrument(S, w, kThirdBasic, kThirdAdditional, currentReferredError(e3.basic, I),
                      currentReferredError(e3.additional, I), e3.addRule);
      }
    }
  }
  if (T.channel.used) {
    // The channel receives the signal of the last element of the chain: °C from a digital or
    // resistance signal without converters, mA behind a converter.
    auto channelError = [&](const StatedError& s) {
      if (s.kind == ErrorKind::Absolute && !T.secondChecked) return absT == 0 ? 0.0 : 100 * s.value / absT;
      return converterError(s, I);
    };
    const InstrumentErrors& e = T.channel.errors;
    addInstrument(S, w, kChannelBasic, kChannelAdditional, channelError(e.basic), channelError(e.additional),
                  e.addRule);
  }
  r.component = S.error();
  w(kTotal, r.component);
  w.markTotal();
  return r;
}

}  // namespace tarikon::calc::budget
