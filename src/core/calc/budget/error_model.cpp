/*
 * Turns an instrument's stated error into a relative error in % at a measured value, by its kind:
 * relative errors stay as stated, while reduced and absolute errors are referred to the range, the
 * 4–20 mA current, the absolute temperature or a pulse count. Condition-constant values get their
 * own deviation and determination terms. The budget steps add these into a channel's variance
 * through ChannelSum and record each independent source with SourceRecorder. LineWriter writes the
 * lines in the mode's wording and groups them into parts, each carrying the variance the analysis
 * divides into shares.
 */
#include "calc/budget/error_model.h"
#include "calc/constants.h"

#include <cmath>

#include "text/number.h"

namespace tarikon::calc::budget {

namespace {

// A 4–20 mA output: the span of the current and the current a reduced error is referred to.
constexpr double kCurrentSpan = 16, kCurrentLow = 4, kCurrentHigh = 20;
// A pulse output states its absolute error in pulses per 10000.
constexpr double kPulseBase = 10000;
// Below this a condition-constant value or a range sum is taken as zero.
constexpr double kZero = 1e-10;

// e / x · 100, and 0 for x = 0.
double percentOf(double e, double x) { return x == 0 ? 0.0 : e / x * 100; }

}  // namespace

// Text that matches none of the three kinds gives None, and every conversion below turns None into
// 0.
ErrorKind errorKindOfText(std::string_view shown) {
  if (shown == kRelativeText) return ErrorKind::Relative;
  if (shown == kReducedText) return ErrorKind::Reduced;
  if (shown == kAbsoluteText) return ErrorKind::Absolute;
  return ErrorKind::None;
}

// Only indices 0 and 1 are known, so Absolute cannot come from an index.
ErrorKind errorKindOfIndex(int index) {
  switch (index) {
    case 0: return ErrorKind::Relative;
    case 1: return ErrorKind::Reduced;
    default: return ErrorKind::None;
  }
}

// A reduced error scales by xN/x: 0.25 reduced to 100, read at x = 25, gives 0.25·100/25 = 1%.
double primaryError(StatedError e, double x, double xN) {
  switch (e.kind) {
    case ErrorKind::Relative: return e.value;
    case ErrorKind::Reduced: return x == 0 ? 0.0 : e.value * xN / x;
    case ErrorKind::Absolute: return percentOf(e.value, x);
    case ErrorKind::None: break;
  }
  return 0;
}

// Maps xLo to 4 mA and xHi to 20 mA, so x = 50 on 0–100 gives 12 mA; a zero span gives 4 mA.
double signalCurrent(double x, double xLo, double xHi) {
  const double span = xHi - xLo;
  return span == 0 ? kCurrentLow : kCurrentLow + kCurrentSpan * (x - xLo) / span;
}

// This form is for a range starting at zero; xHi = 0 gives 4 mA.
double signalCurrent(double x, double xHi) { return xHi == 0 ? kCurrentLow : kCurrentSpan * x / xHi + kCurrentLow; }

double converterError(StatedError e, double I, Signal signal) {
  switch (e.kind) {
    case ErrorKind::Relative: return e.value;
    // A reduced error is referred to 20 mA, so 0.1 at 4 mA becomes 0.5% and at 12 mA about 0.167%.
    case ErrorKind::Reduced: return I == 0 ? 0.0 : kCurrentHigh / I * e.value;
    // A pulse output's absolute error counts per 10000 pulses, so 1 gives 0.01%.
    case ErrorKind::Absolute: return signal == Signal::Pulse ? e.value / kPulseBase * 100 : percentOf(e.value, I);
    case ErrorKind::None: break;
  }
  return 0;
}

// A reduced and an absolute error are both taken here as a share of the current I.
double currentReferredError(StatedError e, double I) {
  switch (e.kind) {
    case ErrorKind::Relative: return e.value;
    case ErrorKind::Reduced:
    case ErrorKind::Absolute: return percentOf(e.value, I);
    case ErrorKind::None: break;
  }
  return 0;
}

double temperatureError(StatedError e, double t, double tLo, double tHi) {
  const double T = t + kKelvin;
  switch (e.kind) {
    case ErrorKind::Relative: return e.value;
    // The thermometer's span times the stated value, over the absolute temperature: span 100, 0.5
    // at 20 °C gives 50/293.15 ≈ 0.17%.
    case ErrorKind::Reduced: return T == 0 ? 0.0 : (tHi - tLo) * e.value / T;
    case ErrorKind::Absolute: return percentOf(e.value, T);
    case ErrorKind::None: break;
  }
  return 0;
}

// The tolerance a + b·|t| in °C is referred to t in kelvin: a = 0.15, b = 0.002 at 20 °C gives
// 0.19/293.15·100 ≈ 0.065%.
double thermometerToleranceError(double a, double b, double t) { return percentOf(a + b * std::fabs(t), t + kKelvin); }

// The variance the instrument adds: (b + a)² when added arithmetically, b² + a² otherwise.
double instrumentContribution(double basic, double additional, int additionIndex) {
  if (additionIndex == kArithmeticAddition) return (basic + additional) * (basic + additional);
  return basic * basic + additional * additional;
}

double ChannelSum::error() const { return std::sqrt(sum_); }

// An arithmetic addition records one limit for the sum, any other addition records two independent
// limits.
void SourceRecorder::instrument(double basic, double additional, int additionIndex) const {
  if (additionIndex == kArithmeticAddition) {
    limit(basic + additional);
  } else {
    limit(basic);
    limit(additional);
  }
}

void SourceRecorder::corrected(double deviation, double determination) const {
  // The component 200·D/(√3·x) times √3/2 gives back 100·D/x, the deviation's own half-width.
  this->deviation(deviation, deviation * kSqrt3 / 2);
  limit(determination);
}

CorrectedConstant correctedConstantError(double D, double E, int determinationKindIndex, double x) {
  CorrectedConstant r;
  // For |x| ≤ 1e-10 both terms stay 0, and so does the total; a determination kind other than 0 or
  // 1 also leaves its term at 0.
  if (std::fabs(x) > kZero) {
    r.deviation = 100 * 2 * D / (kSqrt3 * x);
    if (determinationKindIndex == 0) r.determination = E;
    else if (determinationKindIndex == 1) r.determination = E / x * 100;
  }
  r.total = std::sqrt(r.deviation * r.deviation + r.determination * r.determination);
  return r;
}

// (max − min)/(max + min)·100: 0.7 and 0.8 give 0.1/1.5·100 ≈ 6.67%; a sum near zero gives 0.
double halfWidthError(double xMin, double xMax) {
  const double sum = xMax + xMin;
  return std::fabs(sum) > kZero ? (xMax - xMin) / sum * 100 : 0.0;
}

// The half-width spread as a uniform distribution: 2/√3 times halfWidthError.
double uniformRangeError(double xMin, double xMax) {
  const double sum = xMax + xMin;
  return std::fabs(sum) > kZero ? 100 * 2 * (xMax - xMin) / (kSqrt3 * sum) : 0.0;
}

ResultLine budgetResultLine(const LineText& t, double delta, form::Raschet mode, char sep) {
  // Every mode other than Uncertainty uses the error wording and delta as it is; Uncertainty
  // writes the value standardUncertainty gives.
  const bool errors = mode != form::Raschet::Uncertainty;
  return resultLine(errors ? t.errors : t.uncertainty, formatComponent(errors ? delta : standardUncertainty(delta), sep),
                    t.suffix);
}

std::string budgetLine(const LineText& t, double delta, form::Raschet mode, char sep) {
  return budgetResultLine(t, delta, mode, sep).text;
}

std::string lineCaption(const LineText& t, form::Raschet mode) {
  return lineCaption(mode != form::Raschet::Uncertainty ? t.errors : t.uncertainty);
}

void LineWriter::part(std::size_t first, std::size_t n, double variance) const {
  // Nothing is grouped while lines are not written, or when the range runs past the written lines.
  if (!on_ || first + n > out_.lines.size()) return;
  BudgetPart p;
  p.variance = variance;
  for (std::size_t i = first; i < first + n; ++i) {
    p.lines.push_back(i);
    // shown adds up the values the grouped lines display, next to the variance the caller passes.
    p.shown += out_.values[i];
  }
  out_.parts.push_back(std::move(p));
}

void LineWriter::instrumentParts(std::size_t first, double basic, double additional, int additionIndex) const {
  // An arithmetic pair is one part over both lines with variance (b + a)², and any other pair
  // makes one part per line.
  if (additionIndex == kArithmeticAddition) {
    part(first, 2, instrumentContribution(basic, additional, additionIndex));
  } else {
    part(first, 1, basic * basic);
    part(first + 1, 1, additional * additional);
  }
}

}  // namespace tarikon::calc::budget
