// Accuracy requirements: levels, the Decree's limits, the classes' limits.
#include "calc/requirements.h"

#include <span>

#include "calc/compressibility.h"
#include "text/number.h"

namespace tarikon::calc {

// Walks the edges from the highest down and counts those the flow is below: Qc = 5000 is below
// 100000 and 20000 but not 1000, so band 2; a flow below 150, zero included, leaves the loop with
// band 4.
int flowBand(double Qc) {
  int band = 0;
  for (double edge : kFlowBandEdges) {
    if (Qc >= edge) return band;
    ++band;
  }
  return band;
}

RequirementOutcome testRequirements(double dqc, double Qc, const RequirementSwitches& s) {
  RequirementOutcome o;
  // The levels and limits are compared with the rounded value, the one shown, not with the raw
  // δqc.
  o.delta = text::OkruglZnach(2, dqc);
  if (s.level) {
    const std::span<const AccuracyLevel> levels = s.mode == form::Raschet::Uncertainty
                                                      ? std::span<const AccuracyLevel>(kUncertaintyLevels)
                                                      : std::span<const AccuracyLevel>(kErrorLevels);
    // The first level whose threshold is not below delta wins: delta 1.8 in the error table passes
    // А, Б and В and stops at В1, index 3.
    for (std::size_t i = 0; i < levels.size(); ++i) {
      if (levels[i].threshold >= o.delta) {
        o.levelText = "(" + std::string(levels[i].name) + ")";
        o.level = static_cast<int>(i);
        break;
      }
    }
    // A delta above the last threshold finds no level and only then raises noLevel.
    if (o.levelText.empty()) o.noLevel = o.highlight = true;
  }
  if (s.norma) {
    const auto band = static_cast<std::size_t>(flowBand(Qc));
    if (s.decree && o.delta > kDecreeLimits[band]) o.decreeFailed = o.highlight = true;
    // A Klass index outside the eight rows skips the class test instead of failing it.
    if (s.klass && s.klassIndex >= 0 && s.klassIndex < static_cast<int>(kClassLimits.size()) &&
        o.delta > kClassLimits[static_cast<std::size_t>(s.klassIndex)][band])
      o.classFailed = o.highlight = true;
  }
  return o;
}

std::string_view levelName(form::Raschet mode, int index) {
  const std::span<const AccuracyLevel> levels = mode == form::Raschet::Uncertainty
                                                    ? std::span<const AccuracyLevel>(kUncertaintyLevels)
                                                    : std::span<const AccuracyLevel>(kErrorLevels);
  // An index of -1, "no level", gives an empty name.
  if (index < 0 || index >= static_cast<int>(levels.size())) return {};
  return levels[static_cast<std::size_t>(index)].name;
}

std::string_view standardName(form::Raschet mode) {
  return mode == form::Raschet::Uncertainty ? "ГОСТ 8.611-2013" : "ГОСТ Р 8.740-2023";
}

ResultLine summaryLine(double dVc, form::Raschet mode, char sep) {
  return resultLine(mode == form::Raschet::Uncertainty
                        ? "Относительная расширенная неопределенность измерения объема, приведенного к стандартным "
                          "условиям "
                        : "Относительная погрешность измерения объема, приведенного к стандартным условиям ±",
                    text::formatRounded(dVc, 3, sep), " %");
}

}  // namespace tarikon::calc
