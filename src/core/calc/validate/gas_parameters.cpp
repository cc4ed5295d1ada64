// Page "Измеряемая среда", group "Параметры газа": the density at standard conditions and the
// mole fractions of nitrogen and carbon dioxide of GOST 30319.2 (incomplete composition),
// measured or condition-constant (Tip_rst), with their relative errors.
#include <cmath>

#include "calc/validate/instrument_fields.h"
#include "calc/constants.h"
#include "calc/validate/validate.h"
#include "form/selectors.h"

namespace tarikon::calc {

using form::TipIzm;

namespace {

constexpr double kDensityMin = 0.66, kDensityMax = 4;  // kg/m³
constexpr double kFractionMax = 20;                     // mole %
constexpr double kZero = 1e-10;

// One parameter: its value, bounds of its possible range, errors, and their messages.
struct Parameter {
  const char* value;
  const char* rangeMin;
  const char* rangeMax;
  const char* error;
  const char* errorKind;
  const char* deviation;
  const char* deviationUnit;
  double min, max;       // the allowed values
  int msgValue;          // unreadable value
  int msgRange;          // value outside the allowed values
  int msgLow, msgHigh;   // bounds of the possible range
  int msgBounds;         // lower ≥ upper
  int msgOutside;        // value outside its possible range
  int msgError;          // a negative error or deviation
  int msgDeviation;      // unreadable deviation
};

constexpr Parameter kRhoc{"RstStr", "RstDiapMinStr", "RstDiapMaxStr", "RstSisStr", "RstTipPogr", "RstOtklStr",
                          "RstOtklEd", kDensityMin, kDensityMax, msg::kStandardDensity,
                          msg::kStandardDensityBelowMin, msg::kStandardDensityLow, msg::kStandardDensityHigh,
                          msg::kStandardDensityBounds, msg::kStandardDensityOutside, msg::kStandardDensityError,
                          msg::kStandardDensityDeviation};
constexpr Parameter kN2{"N2Str", "N2DiapMinStr", "N2DiapMaxStr", "N2SisStr", "N2TipPogr", "N2OtklStr", "N2OtklEd",
                        0, kFractionMax, msg::kNitrogen, msg::kNitrogenRange, msg::kNitrogenLow,
                        msg::kNitrogenHigh, msg::kNitrogenBounds, msg::kNitrogenOutside, msg::kNitrogenError,
                        msg::kNitrogenDeviation};
constexpr Parameter kCO2{"CO2Str", "CO2DiapMinStr", "CO2DiapMaxStr", "CO2SisStr", "CO2TipPogr", "CO2OtklStr",
                         "CO2OtklEd", 0, kFractionMax, msg::kCarbonDioxide, msg::kCarbonDioxideRange,
                         msg::kCarbonDioxideLow, msg::kCarbonDioxideHigh, msg::kCarbonDioxideBounds,
                         msg::kCarbonDioxideOutside, msg::kCarbonDioxideError, msg::kCarbonDioxideDeviation};

// The value of a parameter. The density has two messages: below 0.66 kg/m³ (14) and above
// 4 kg/m³ (11); a mole fraction outside 0 … 20 % has one.
double readValue(FieldReader& in, const Parameter& p) {
  const double v = in.number(p.value, p.msgValue);
  if (&p == &kRhoc) {
    if (v < kDensityMin) in.raise(msg::kStandardDensityBelowMin);
    if (v > kDensityMax) in.raise(msg::kStandardDensity);
  } else if (v < p.min || v > p.max) {
    in.raise(p.msgRange);
  }
  return v;
}

// A bound of the possible range: outside the allowed values it raises its own message and,
// below the lower limit (density) or anywhere outside (fractions), the value's range message.
double readBound(FieldReader& in, const Parameter& p, const char* field, int msg) {
  const double v = in.number(field, msg);
  if (v < p.min) {
    in.raise(msg);
    in.raise(p.msgRange);
  } else if (v > p.max) {
    in.raise(msg);
    if (&p != &kRhoc) in.raise(p.msgRange);
  }
  return v;
}

struct Read {
  double value = 0, min = 0, max = 0, error = 0;
  // The parts of the error: the stated error of the value and the possible deviation from it
  // (between corrections, or anywhere within the range when not corrected), relative, %.
  double stated = 0, deviation = 0;
};

// The possible range of a condition-constant parameter; not corrected, the value is its middle.
void readRange(FieldReader& in, const Parameter& p, bool notCorrected, Read& r) {
  r.min = readBound(in, p, p.rangeMin, p.msgLow);
  r.max = readBound(in, p, p.rangeMax, p.msgHigh);
  if (r.min >= r.max) in.raise(p.msgBounds);
  if (notCorrected && !in.raised(p.msgLow) && !in.raised(p.msgHigh) && !in.raised(p.msgBounds)) {
    r.value = (r.min + r.max) * 0.5;
    fields::writeBack(in, p.value, r.value);
  }
  if (r.value < r.min || r.value > r.max) in.raise(p.msgOutside);
}

// Not corrected: the half-width of the range over √3, referred to the mid-value (a uniform
// distribution over the range), read after the mid-value has been written to the field.
void rangeError(FieldReader& in, const Parameter& p, Read& r) {
  r.value = readValue(in, p);
  if (in.raised(p.msgValue) || in.raised(p.msgRange) || in.raised(p.msgLow) || in.raised(p.msgHigh)) return;
  const double sum = r.max + r.min;
  if (std::fabs(sum) > kZero) {
    r.error = 100 * kTwoBySqrt3 * (r.max - r.min) / sum;
    r.deviation = 100 * (r.max - r.min) / sum;
  }
}

// Measured or corrected: the stated error, relative or absolute (kind index 1).
void statedError(FieldReader& in, const Parameter& p, Read& r) {
  r.error = in.number(p.error, p.msgError);
  if (r.error < 0) {
    in.raise(p.msgError);
    return;
  }
  const bool absolute = in.index(p.errorKind) == 1;
  const bool divisible = &p == &kRhoc ? std::fabs(r.value) >= kDensityMin : r.value > 1e-5;
  if (absolute && divisible) r.error = r.error / r.value * 100;
  r.stated = r.error;
}

// Corrected: the deviation between corrections adds geometrically, without the 2/√3 of the
// other condition-constant quantities. The density's deviation is in % (0) or kg/m³ (1); a
// fraction's in % abs. (0) or % rel. (1); the report names them by the same items.
void deviation(FieldReader& in, const Parameter& p, Read& r) {
  const double D = in.number(p.deviation, p.msgDeviation);
  if (D < 0) {
    in.raise(p.msgError);
    return;
  }
  const int unit = in.index(p.deviationUnit);
  if (&p == &kRhoc) {
    if (r.value <= kDensityMin) return;
    const double rel = unit == form::kDensityDeviationRelative ? D : D / r.value * 100;
    r.error = std::sqrt(rel * rel + r.error * r.error);
    r.deviation = rel;
  } else {
    if (r.value <= 0) return;
    const double rel = unit == form::kFractionDeviationRelative ? D : D / r.value * 100;
    r.error = std::sqrt(rel * rel + r.error * r.error);
    r.deviation = rel;
  }
}

}  // namespace

void readGasParameters(FieldReader& in, PassValues& pv) {
  GasParameterValues& g = pv.gasParams;
  g = {};
  const form::Form& f = in.form();
  const bool densityConversion = form::tipPer(f) == form::TipPer::Rho;
  if (!densityConversion) pv.rhoc = 0;
  pv.xN2 = pv.xCO2 = 0;
  if (form::sreda(f) != form::Sreda::Natural || form::metod(f) != form::Metod::Gost30319_2 ||
      form::tipPer(f) != form::TipPer::PTZ)
    return;
  g.mode = in.index("Tip_rst");
  const bool notCorrected = g.mode == static_cast<int>(TipIzm::ConstantNotCorrected);
  const Parameter* params[] = {&kRhoc, &kN2, &kCO2};
  Read r[3];
  if (!notCorrected)
    for (int i = 0; i < 3; ++i) r[i].value = readValue(in, *params[i]);
  if (g.mode != static_cast<int>(TipIzm::Measured)) {
    for (int i = 0; i < 3; ++i) readRange(in, *params[i], notCorrected, r[i]);
    if (notCorrected)
      for (int i = 0; i < 3; ++i) rangeError(in, *params[i], r[i]);
  }
  if (!notCorrected) {
    for (int i = 0; i < 3; ++i) statedError(in, *params[i], r[i]);
    if (g.mode == static_cast<int>(TipIzm::ConstantCorrected))
      for (int i = 0; i < 3; ++i) deviation(in, *params[i], r[i]);
  }
  g.rhoc = r[0].value, g.rhocMin = r[0].min, g.rhocMax = r[0].max, g.dRhoc = r[0].error;
  g.xN2 = r[1].value, g.xN2Min = r[1].min, g.xN2Max = r[1].max, g.dN2 = r[1].error;
  g.xCO2 = r[2].value, g.xCO2Min = r[2].min, g.xCO2Max = r[2].max, g.dCO2 = r[2].error;
  for (int i = 0; i < 3; ++i) g.stated[i] = r[i].stated, g.deviation[i] = r[i].deviation;
  pv.rhoc = g.rhoc;
  pv.xN2 = g.xN2;
  pv.xCO2 = g.xCO2;
}

}  // namespace tarikon::calc
