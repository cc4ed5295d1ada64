// Page "СИ температуры": the resistance thermometer or temperature transducer, the second
// and third converters of its measuring circuit.
#include "calc/validate/instrument_fields.h"
#include "calc/validate/validate.h"

namespace tarikon::calc {

namespace {

// T11tip: the first temperature instrument.
constexpr int kResistanceThermometer = 0;
constexpr int kTransducer = 1;

// The tolerance coefficients a and b of GOST 6651-2009, 0 … 1.
double toleranceCoefficient(FieldReader& in, std::string_view field) {
  const double v = in.number(field, msg::kThermometerTolerance);
  if (v < 0 || v > 1) in.raise(msg::kThermometerTolerance);
  return v;
}

}  // namespace

void readTemperatureInstruments(FieldReader& in, PassValues& pv) {
  TemperatureValues& T = pv.temperature;
  T = {.channel = T.channel};  // the channel row was read with the computing device
  pv.tMin = pv.tMax = 0;
  if (!fields::visible(in, "TabSheet9")) return;
  T.shown = true;
  T.tMin = fields::temperatureLimit(in, "TminStr", msg::kTemperatureLow);
  T.tMax = fields::temperatureLimit(in, "TmaxStr", msg::kTemperatureHigh);
  if (T.tMin >= T.tMax) in.raise(msg::kTemperatureBounds);
  pv.tMin = T.tMin;
  pv.tMax = T.tMax;

  T.kind = in.index("T11tip");
  if (T.kind == kResistanceThermometer) {
    T.a = toleranceCoefficient(in, "T11str");
    T.b = toleranceCoefficient(in, "T12str");
  } else if (T.kind == kTransducer) {
    T.primary.basic = fields::stated(in, "T1tipPogr", "T1sisstr", msg::kTemperatureBasic);
    T.primary.additional = fields::stated(in, "T1tipdopPogr", "T1dopStr", msg::kTemperatureAdditional);
    T.primary.addRule = in.index("TipAddT1");
  }

  // A converter counts in the budget only while its check box is ticked and shown.
  T.secondChecked = in.checked("T2check");
  if (T.secondChecked) {
    InstrumentErrors& e = T.second.errors;
    e.basic = fields::stated(in, "T2tipPogr", "T2sisstr", msg::kTemperature2Basic);
    e.additional = fields::stated(in, "T2tipdopPogr", "T2dopStr", msg::kTemperature2Additional);
    e.addRule = in.index("TipAddT2");
    T.t2Min = fields::temperatureLimit(in, "tmin2str", msg::kTemperature2Low);
    T.t2Max = fields::temperatureLimit(in, "Tmax2str", msg::kTemperature2High);
    if (T.t2Min >= T.t2Max) in.raise(msg::kTemperature2Bounds);
    T.second.used = in.form().isShown("T2check");
    if (in.checked("T3check")) {
      InstrumentErrors& e3 = T.third.errors;
      e3.basic = fields::stated(in, "T3tipPogr", "T3sisstr", msg::kTemperature3Basic);
      e3.additional = fields::stated(in, "T3tipdopPogr", "T3dopStr", msg::kTemperature3Additional);
      e3.addRule = in.index("TipAddT3");
      T.third.used = T.second.used && in.form().isShown("T3check");
    }
  }
}

}  // namespace tarikon::calc
