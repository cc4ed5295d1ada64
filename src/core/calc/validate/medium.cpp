// Page "Измеряемая среда": gas temperature and pressure, volume and period, densities.
#include <array>

#include "calc/validate/validate.h"
#include "calc/constants.h"
#include "form/selectors.h"
#include "gas/full_composition.h"
#include "gas/gost30319_2.h"
#include "gas/mr113.h"
#include "text/number.h"

namespace tarikon::calc {

using form::Metod;
using form::Sreda;
using form::TipPer;

namespace {

// Densities below this are not those of a natural or associated gas, kg/m³.
constexpr double kDensityMin = 0.66;
constexpr double kWorkingDensityMax = 1000, kStandardDensityMax = 4;  // kg/m³

}  // namespace

void readTemperature(FieldReader& in, PassValues& pv) {
  const form::Form& f = in.form();
  // With density conversion pv.t is left untouched, so any earlier value stays.
  if (form::tipPer(f) == TipPer::Rho) return;  // density conversion keeps the earlier values
  pv.t = in.number("Tstr", msg::kGasTemperature);
  // The method's limits are in kelvins while the field is in °C.
  const double T = pv.t + kKelvin;
  const TemperatureRange range = methodTemperatureRange(f);
  // The range text is attached to the message so it shows the allowed interval.
  if (T < range.lo || T > range.hi) in.raise(msg::kGasTemperatureRange, range.text);
}

// GOST 30319.2/.3 and GOST R 8.662 for natural gas, the associated-gas method otherwise.
TemperatureRange methodTemperatureRange(const form::Form& f) {
  if (form::sreda(f) == Sreda::Natural) return {gas::kG302TMin, gas::kG302TMax, "250-350 К"};
  return {gas::kMr113Tmin, gas::kMr113Tmax, "263-500 К"};
}

void readPressure(FieldReader& in, PassValues& pv) {
  const form::Form& f = in.form();
  const TipPer tip = form::tipPer(f);
  if (tip == TipPer::Rho) return;
  // Every method except Rho zeroes the pressures, and only PTZ fills them again below.
  pv.P = pv.Pbar = pv.Pabs = 0;
  if (tip != TipPer::PTZ) return;
  pv.P = in.number("PizbStr", msg::kGaugePressure);
  // An unreadable gauge pressure stays 0 and is not converted to Pa.
  if (!in.raised(msg::kGaugePressure)) text::PerevodDavleniya(in.index("PizbEd"), 0, pv.P);
  const form::Control& prPbar = in.at("pr_Pbar");
  // Atmospheric pressure is added only when its box is both checked and enabled. Otherwise Pbar
  // stays 0 and Pabs equals the gauge pressure.
  if (prPbar.checked && prPbar.enabled) {
    pv.Pbar = in.number("PbarStr", msg::kAtmosphericPressure);
    if (!in.raised(msg::kAtmosphericPressure)) text::PerevodDavleniya(in.index("PbarEd"), 0, pv.Pbar);
  }
  pv.Pabs = pv.P + pv.Pbar;
  const PressureRange range = methodPressureRange(f);
  // The limits are held in MPa, and pressures are in Pa after PerevodDavleniya, hence the
  // kPaPerMPa factor.
  if (pv.Pabs < range.minMPa * kPaPerMPa || pv.Pabs > range.maxMPa * kPaPerMPa)
    in.raise(range.message, pressureRangeText(range, in.sep()));
}

const std::array<PressureRange, 3>& pressureRanges() {
  // methodPressureRange picks entries by position: 0 for incomplete composition, 1 for associated
  // gas, 2 for full composition.
  static constexpr std::array<PressureRange, 3> kRanges = {{
      {msg::kPressureRange7_5, gas::kG302PMin, gas::kG302PMax},
      {msg::kPressureRange15, gas::kMr113Pmin, gas::kMr113Pmax},
      {msg::kPressureRange30, gas::fullcomp::kPMin, gas::fullcomp::kPMax},
  }};
  return kRanges;
}

// GOST 30319.2 for natural gas of incomplete composition, GOST 30319.3 and GOST R 8.662 for a
// full composition, the associated-gas method otherwise.
PressureRange methodPressureRange(const form::Form& f) {
  const auto& r = pressureRanges();
  if (form::sreda(f) == Sreda::Natural && form::metod(f) == Metod::Gost30319_2) return r[0];
  // Natural gas with any method other than GOST 30319.2 is treated as full composition.
  if (form::sreda(f) == Sreda::Natural) return r[2];
  return r[1];
}

// The message names the allowed range, in MPa, with the program's separator.
std::string pressureRangeText(const PressureRange& r, char sep) {
  // The number format uses the reader's separator, so the message matches how the user types
  // numbers.
  return " от " + text::formatNumber(r.minMPa, sep) + " до " + text::formatNumber(r.maxMPa, sep) + " МПа";
}

void readVolume(FieldReader& in, PassValues& pv) {
  // Zeroed first, so with pr_V unchecked both stay 0 and the flow checks, which require |tau| >
  // 1e-5, are skipped.
  pv.V = pv.tau = 0;
  if (!in.checked("pr_V")) return;
  pv.V = in.number("Qstr", msg::kVolume);
  // Zero raises the message too, because volume and period must be positive.
  if (pv.V <= 0) in.raise(msg::kVolume);
  pv.tau = in.number("TauStr", msg::kPeriod);
  if (pv.tau <= 0) in.raise(msg::kPeriod);
}

void readDensities(FieldReader& in, PassValues& pv) {
  pv.rhoRab = pv.rhoSt = 0;
  if (form::tipPer(in.form()) != TipPer::Rho) return;
  const form::Control* rrabMode = in.find("TipIzmRrab");
  // A missing selector counts as not ConstantNotCorrected, so the field is read. In
  // ConstantNotCorrected mode rhoRab stays 0 here.
  if (!rrabMode || rrabMode->index != static_cast<int>(form::TipIzm::ConstantNotCorrected)) {
    pv.rhoRab = in.number("rrab_Str", msg::kWorkingDensity);
    // There are two separate messages, one below 0.66 kg/m³ and one above the maximum. An
    // unreadable text reads as 0, so it also raises the low one.
    if (pv.rhoRab < kDensityMin) in.raise(msg::kWorkingDensityBelowMin);
    if (pv.rhoRab > kWorkingDensityMax) in.raise(msg::kWorkingDensity);
  }
  const form::Control* rstMode = in.find("TipIzmRst");
  // The same rule applies to the standard density, with a maximum of 4 kg/m³ instead of 1000.
  if (!rstMode || rstMode->index != static_cast<int>(form::TipIzm::ConstantNotCorrected)) {
    pv.rhoSt = in.number("rst_str", msg::kStandardDensity);
    if (pv.rhoSt < kDensityMin) in.raise(msg::kStandardDensityBelowMin);
    if (pv.rhoSt > kStandardDensityMax) in.raise(msg::kStandardDensity);
  }
}

}  // namespace tarikon::calc
