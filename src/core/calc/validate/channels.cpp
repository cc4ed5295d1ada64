// The computing device's conversion of the electrical signals of the temperature, pressure,
// atmospheric-pressure and density channels (group "Погрешность преобразования электрических
// сигналов каналов измерения:" of the page "Вычислительное устройство"). The flow channel's
// row belongs to the flow channel and is read with the computing device.
#include "calc/validate/instrument_fields.h"
#include "calc/validate/validate.h"
#include "form/selectors.h"

namespace tarikon::calc {

namespace {

struct ChannelRow {
  const char* panel;  // the panel of the row inside PanelIK
  const char* kind;
  const char* basic;
  const char* additionalKind;
  const char* additional;
  const char* addRule;
  int msgBasic, msgAdditional;
  ConverterErrors* (*target)(PassValues&);
};

ConverterErrors* temperatureRow(PassValues& pv) { return &pv.temperature.channel; }
ConverterErrors* pressureRow(PassValues& pv) { return &pv.pressure.channel; }
ConverterErrors* atmosphericRow(PassValues& pv) { return &pv.atm.channel; }
ConverterErrors* workingDensityRow(PassValues& pv) { return &pv.density.working.channel; }
ConverterErrors* standardDensityRow(PassValues& pv) { return &pv.density.standard.channel; }

constexpr ChannelRow kRows[] = {
    {"PanelIKTP", "TipPogrKanalT", "PogrKanalTStr", "TipPogrKanalTdop", "PogrKanalTdopStr", "TipAddKanalT",
     msg::kChannelTemperature, msg::kChannelTemperatureAdd, temperatureRow},
    {"PanelIKTP", "TipPogrKanalP", "PogrKanalPStr", "TipPogrKanalPdop", "PogrKanalPdopStr", "TipAddKanalP",
     msg::kChannelPressure, msg::kChannelPressureAdd, pressureRow},
    {"PanelIKTP", "TipPogrKanalPbar", "PogrKanalPbarStr", "TipPogrKanalPbardop", "PogrKanalPbardopStr",
     "TipAddKanalPbar", msg::kChannelAtm, msg::kChannelAtmAdd, atmosphericRow},
    {"rrabIKpanel", "TipPogrKanalrrab", "PogrKanalrrabStr", "TipPogrKanalrrabdop", "PogrKanalrrabdopStr",
     "TipAddKanalrrab", msg::kChannelWorkingDensity, msg::kChannelWorkingDensityAdd, workingDensityRow},
    {"rstIkpanel", "TipPogrKanalrst", "PogrKanalrstStr", "TipPogrKanalrstdop", "PogrKanalrstdopStr",
     "TipAddKanalrst", msg::kChannelStandardDensity, msg::kChannelStandardDensityAdd, standardDensityRow},
};

}  // namespace

void readConversionChannels(FieldReader& in, PassValues& pv) {
  for (const ChannelRow& r : kRows) *r.target(pv) = {};
  if (!fields::visible(in, "PanelIK")) return;
  // The temperature and pressure rows are those of the T and pTZ conversions only.
  const bool densityConversion = form::tipPer(in.form()) == form::TipPer::Rho;
  for (const ChannelRow& r : kRows) {
    const bool densityRow = r.target == workingDensityRow || r.target == standardDensityRow;
    // The density rows are the panels themselves; the others need their edit shown too.
    if (!fields::visible(in, r.panel) || (!densityRow && !fields::visible(in, r.basic))) continue;
    ConverterErrors& c = *r.target(pv);
    c.errors.basic = fields::stated(in, r.kind, r.basic, r.msgBasic);
    c.errors.additional = fields::stated(in, r.additionalKind, r.additional, r.msgAdditional);
    c.errors.addRule = in.index(r.addRule);
    c.used = densityRow || !densityConversion;
  }
}

}  // namespace tarikon::calc
