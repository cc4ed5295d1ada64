// Pages "Плотность газа при рабочих условиях" and "Плотность газа при стандартных условиях":
// the density meter, or the condition-constant density. Both pages follow one scheme.
#include "calc/validate/instrument_fields.h"
#include "calc/validate/validate.h"
#include "form/selectors.h"

namespace tarikon::calc {

using form::TipIzm;

namespace {

// The controls and messages of one density page.
struct DensityPage {
  // Name of the page's tab; when that tab is hidden the whole page is skipped.
  const char* tab;
  // Selector of the mode: Measured, ConstantCorrected or ConstantNotCorrected.
  const char* mode;
  // condition-constant
  const char* constMin;
  const char* constMax;
  const char* controlPointMin;
  const char* controlPointMax;
  const char* deviation;
  const char* determination;
  const char* determinationKind;
  const char* value;  // the working value the mid-range is written to
  // Message numbers for the condition-constant controls, raised by readDensityPage.
  int msgConstLow, msgConstHigh, msgConstBounds, msgDeviation, msgDetermination;
  // measured
  const char* meterMin;
  const char* meterMax;
  const char* basicKind;
  const char* basic;
  const char* additionalKind;
  const char* additional;
  const char* addRule;
  // Message numbers for the meter controls, raised only in Measured mode.
  int msgMeterLow, msgMeterHigh, msgMeterBounds, msgBasic, msgAdditional;
};

constexpr DensityPage kWorking{
    "TabSheet3", "TipIzmRrab",
    "Rrab_MinStr", "Rrab_MaxStr", "KTrrabminStr", "KTrrabMaxStr", "Rrab_OtklStr", "Rrab_OprStr", "Rrab_TipOpr",
    "rrab_Str", msg::kWorkingConstLow, msg::kWorkingConstHigh, msg::kWorkingConstBounds, msg::kWorkingDeviation,
    msg::kWorkingDetermination,
    "RrabMinStr", "RrabMaxStr", "RrabTipPogr", "RrabPogrStr", "RrabTipdopPogr", "RrabDopPogrStr", "TipAddRrab",
    msg::kWorkingMeterLow, msg::kWorkingMeterHigh, msg::kWorkingMeterBounds, msg::kWorkingMeterBasic,
    msg::kWorkingMeterAdditional};

constexpr DensityPage kStandard{
    "TabSheet5", "TipIzmRst",
    "Rst_MinStr", "Rst_MaxStr", "KTrstMinStr", "KTrstMaxStr", "Rst_OtklStr", "Rst_OprStr", "Rst_TipOpr",
    "rst_str", msg::kStandardConstLow, msg::kStandardConstHigh, msg::kStandardConstBounds, msg::kStandardDeviation,
    msg::kStandardDetermination,
    "RstMinStr", "RstMaxStr", "Rst1TipPogr", "Rst1PogrStr", "Rst1TipdopPogr", "Rst1DopPogrStr", "TipAddRst1",
    msg::kStandardMeterLow, msg::kStandardMeterHigh, msg::kStandardMeterBounds, msg::kStandardMeterBasic,
    msg::kStandardMeterAdditional};

// Reads one page; `density` is the working value of the pass (its mid-range when the density
// is condition-constant and not corrected).
void readDensityPage(FieldReader& in, const DensityPage& p, DensityChannelValues& d, double& density) {
  // Every member except the channel goes back to its default, so a hidden page leaves shown false
  // and the range and errors at their reset values.
  d = {.channel = d.channel};  // the channel row was read with the computing device
  if (!fields::visible(in, p.tab)) return;
  d.shown = true;
  d.mode = in.index(p.mode);
  // Any mode other than Measured counts as condition-constant, and both constant modes read and
  // check the bounds first.
  if (d.mode != static_cast<int>(TipIzm::Measured)) {
    ConditionConstant& c = d.constant;
    c.min = fields::nonNegative(in, p.constMin, p.msgConstLow);
    // The bound's text is copied into the control-point field only while the bound's own message
    // is not raised.
    if (!in.raised(p.msgConstLow)) fields::copyToControlPoint(in, p.constMin, p.controlPointMin);
    c.max = fields::nonNegative(in, p.constMax, p.msgConstHigh);
    if (!in.raised(p.msgConstHigh)) fields::copyToControlPoint(in, p.constMax, p.controlPointMax);
    // Equal bounds also fail, so a range of zero width is never accepted.
    if (c.min >= c.max) in.raise(p.msgConstBounds);
    if (d.mode == static_cast<int>(TipIzm::ConstantCorrected)) {
      c.deviation = fields::nonNegative(in, p.deviation, p.msgDeviation);
      c.determinationKind = in.index(p.determinationKind);
      c.determination = fields::nonNegative(in, p.determination, p.msgDetermination);
    } else if (d.mode == static_cast<int>(TipIzm::ConstantNotCorrected)) {
      // The mid-range is assigned even when a bound failed, but it is written back only if all
      // three bound messages are clear. For example, 0.7 and 0.9 give 0.8. In the other modes
      // `density` keeps the value the caller passed in.
      density = (c.min + c.max) * 0.5;
      if (!in.raised(p.msgConstLow) && !in.raised(p.msgConstHigh) && !in.raised(p.msgConstBounds))
        fields::writeBack(in, p.value, density);
    }
    return;
  }
  // Measured mode reads the meter's own range and errors instead; the constant fields stay at
  // their reset values.
  d.rangeMin = fields::nonNegative(in, p.meterMin, p.msgMeterLow);
  d.rangeMax = fields::nonNegative(in, p.meterMax, p.msgMeterHigh);
  if (d.rangeMin >= d.rangeMax) in.raise(p.msgMeterBounds);
  d.meter.basic = fields::stated(in, p.basicKind, p.basic, p.msgBasic);
  d.meter.additional = fields::stated(in, p.additionalKind, p.additional, p.msgAdditional);
  d.meter.addRule = in.index(p.addRule);
}

}  // namespace

void readWorkingDensityInstrument(FieldReader& in, PassValues& pv) {
  const form::Control* covered = in.find("pIK5");
  // The density channel counts only when the conversion method is by density and pIK5 is absent or
  // unchecked.
  pv.density.inUse = form::tipPer(in.form()) == form::TipPer::Rho && !(covered && covered->checked);
  readDensityPage(in, kWorking, pv.density.working, pv.rhoRab);
  // rhoMin and rhoMax are nonzero only when the meter's range was read, which happens in Measured
  // mode on a shown page.
  pv.rho = pv.rhoRab;
  pv.rhoMin = pv.density.working.rangeMin;
  pv.rhoMax = pv.density.working.rangeMax;
}

void readStandardDensityInstrument(FieldReader& in, PassValues& pv) {
  readDensityPage(in, kStandard, pv.density.standard, pv.rhoSt);
  // rhoc takes the standard density only for the density-conversion method, so other methods keep
  // the value they set.
  if (form::tipPer(in.form()) == form::TipPer::Rho) pv.rhoc = pv.rhoSt;
  pv.rhocMin = pv.density.standard.rangeMin;
  pv.rhocMax = pv.density.standard.rangeMax;
}

}  // namespace tarikon::calc
