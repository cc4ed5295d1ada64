// Flow channel: the flow rate of the pass and the relative error of the volumetric flow rate
// at working conditions (flowmeter or meter, up to two converters of its circuit, and the
// computing device's conversion of the flow signal).
#include <cmath>

#include "calc/budget/budget.h"
#include "calc/budget/error_model.h"

namespace tarikon::calc::budget {

namespace {

constexpr LineText kFlowmeterBasic{
    "Основная относительная погрешность расходомера (счетчика) ±",
    "Относительная стандартная неопределенность, обусловленная основной погрешностью расходомера (счетчика) ±"};
constexpr LineText kFlowmeterAdditional{
    "Дополнительная относительная погрешность расходомера (счетчика) ±",
    "Относительная стандартная неопределенность, обусловленная дополнительной погрешностью расходомера (счетчика) ±"};
constexpr LineText kSecondBasic{
    "Основная относительная погрешность второго преобразователя измерительной цепи расхода при рабочих условиях ±",
    "Относительная стандартная неопределенность, обусловленная основной погрешностью второго преобразователя "
    "измерительной цепи расхода при рабочих условиях ±"};
constexpr LineText kSecondAdditional{
    "Дополнительная относительная погрешность второго преобразователя измерительной цепи расхода при рабочих "
    "условиях ±",
    "Относительная стандартная неопределенность, обусловленная дополнительной погрешностью второго преобразователя "
    "измерительной цепи расхода при рабочих условиях ±"};
constexpr LineText kThirdBasic{
    "Основная относительная погрешность третьего преобразователя измерительной цепи расхода при рабочих условиях ±",
    "Относительная стандартная неопределенность, обусловленная основной погрешностью третьего преобразователя "
    "измерительной цепи расхода при рабочих условиях ±"};
constexpr LineText kThirdAdditional{
    "Дополнительная относительная погрешность третьего преобразователя измерительной цепи расхода при рабочих "
    "условиях ±",
    "Относительная стандартная неопределенность, обусловленная дополнительной погрешностью третьего преобразователя "
    "измерительной цепи расхода при рабочих условиях ±"};
constexpr LineText kChannelBasic{
    "Основная относительная погрешность канала измерения расхода при рабочих условиях ±",
    "Относительная стандартная неопределенность, обусловленная основной погрешностью канала измерения расхода при "
    "рабочих условиях ±"};
constexpr LineText kChannelAdditional{
    "Дополнительная относительная погрешность канала измерения расхода при рабочих условиях ±",
    "Относительная стандартная неопределенность, обусловленная дополнительной погрешностью канала измерения расхода "
    "при рабочих условиях ±"};
constexpr LineText kFlowTotal{
    "Относительная погрешность измерений объемного расхода газа при рабочих условиях ",
    "Относительная стандартная неопределенность измерений объемного расхода газа при рабочих условиях "};

// Qvyh1 "Импульсный": the flowmeter puts out pulses.
constexpr int kPulseOutput = 1;

// A converter of the flow circuit (or the device's flow channel) at signal current I: its
// two lines and its contribution to the channel.
void addConverter(const DeviceInstrument& c, double I, Signal signal, const LineText& basicText,
                  const LineText& additionalText, ChannelSum& sum, const LineWriter& write) {
  const double basic = converterError(c.basic, I, signal);
  const double additional = converterError(c.additional, I, signal);
  sum.add(basic, additional, c.addition);
  const std::size_t first = write.count();
  write(basicText, basic);
  write(additionalText, additional);
  write.instrumentParts(first, basic, additional, c.addition);
}

}  // namespace

double flowRate(const PassValues& pv, bool volumeGiven, double previousQ) {
  if (!volumeGiven) return pv.Qmax;
  return std::fabs(pv.tau) > 1e-5 ? pv.V / pv.tau : previousQ;
}

StepResult flowComponent(const Context& cx, double Q) {
  const FlowmeterValues& f = cx.pv.flow;
  const DeviceValues& d = cx.pv.device;
  StepResult r;
  // The device's error includes the flowmeter and its converters; or the flowmeter page is
  // not in use at all.
  if (Q <= 0 || (d.pIK5 && d.pIK6) || !f.used) return r;
  const LineWriter write(r, cx.mode, cx.sep, cx.writeLines);
  const double Qmax = cx.pv.Qmax;

  // The basic error of the sub-range Q lies in, a reduced error referred to the sub-range's
  // upper limit: Qв for the main range, b1 below it, b2 below that.
  StatedError basicError = f.main;
  double normalising = Qmax;
  if (f.range2 && Q < f.b1) {
    if (f.range3 && Q < f.b2) {
      basicError = f.lower2;
      normalising = f.b2;
    } else {
      basicError = f.lower1;
      normalising = f.b1;
    }
  }
  const double basic = primaryError(basicError, Q, normalising);
  // The additional error is always referred to Qв, whatever the sub-range.
  const double additional = primaryError(f.additional, Q, Qmax);
  ChannelSum sum(cx.recorder(r.sources));
  sum.add(basic, additional, f.addition);
  write(kFlowmeterBasic, basic);
  write(kFlowmeterAdditional, additional);
  write.instrumentParts(0, basic, additional, f.addition);

  // Converters after the flowmeter see the flow as a current over 0 … Qв.
  const double I = signalCurrent(Q, Qmax);
  const bool pulses = f.output == kPulseOutput;
  if (f.second.used) {
    // The second converter receives the flowmeter's signal: pulses, or a current.
    addConverter(f.second, I, pulses ? Signal::Pulse : Signal::Current, kSecondBasic, kSecondAdditional, sum,
                 write);
    if (f.third.used) addConverter(f.third, I, Signal::Current, kThirdBasic, kThirdAdditional, sum, write);
  }
  // The computing device converts the signal of the last element of the chain: the
  // flowmeter's pulses only when no converter stands between them.
  if (d.flowChannel.used) {
    const Signal signal = pulses && !f.second.used ? Signal::Pulse : Signal::Current;
    addConverter(d.flowChannel, I, signal, kChannelBasic, kChannelAdditional, sum, write);
  }
  r.component = sum.error();
  write(kFlowTotal, r.component);
  write.markTotal();
  return r;
}

}  // namespace tarikon::calc::budget
