// Design targets and their test, by the program's requirement test of a cell.
#include "design/target.h"

#include <numeric>
#include <span>

#include "text/number.h"

namespace tarikon::design {

namespace {

using calc::AccuracyLevel;

// The level table of the calculation kind: uncertainty levels in the uncertainty mode, error
// levels otherwise. Target::level indexes this table.
std::span<const AccuracyLevel> levels(form::Raschet mode) {
  return mode == form::Raschet::Uncertainty ? std::span<const AccuracyLevel>(calc::kUncertaintyLevels)
                                            : std::span<const AccuracyLevel>(calc::kErrorLevels);
}


// Matches the exact name and returns −1 when the table has no such level.
int levelIndex(form::Raschet mode, std::string_view name) {
  const auto l = levels(mode);
  for (std::size_t i = 0; i < l.size(); ++i)
    if (l[i].name == name) return static_cast<int>(i);
  return -1;
}

// The class the pass read, as the window shows it.
Target classTarget(const calc::RequirementSwitches& sw) {
  return {.kind = Target::Kind::Class, .klass = sw.klassIndex, .className = sw.className};
}

}  // namespace

std::string targetName(const Target& t, form::Raschet mode, char sep) {
  switch (t.kind) {
    // Each kind returns here, so the empty result below is reached only by a value outside the
    // enum.
    case Target::Kind::Level: return "уровень " + std::string(calc::levelName(mode, t.level));
    case Target::Kind::Class: return "класс " + t.className + " (СТО Газпром 5.37-2020)";
    case Target::Kind::Decree: return "Постановление № 1847";
    case Target::Kind::Percent: return text::formatNumber(t.percent, sep) + " %";
  }
  return {};
}

// The levels come in table order, then the class the pass read, then the Decree. A percent target
// is not offered because the user types it.
std::vector<TargetChoice> targetChoices(const calc::RequirementSwitches& sw, char sep) {
  const form::Raschet mode = sw.mode;
  std::vector<TargetChoice> out;
  // Every level of the calculation kind (В1, Г1 and Д too).
  for (std::size_t i = 0; i < levels(mode).size(); ++i) {
    const Target t{.kind = Target::Kind::Level, .level = static_cast<int>(i)};
    out.push_back({t, targetName(t, mode, sep)});
  }
  const Target k = classTarget(sw);
  out.push_back({k, targetName(k, mode, sep)});
  const Target d{.kind = Target::Kind::Decree};
  out.push_back({d, targetName(d, mode, sep)});
  return out;
}

std::optional<Target> parseTarget(std::string_view text, const calc::RequirementSwitches& sw, std::string& error) {
  const form::Raschet mode = sw.mode;
  if (text == "sto") return classTarget(sw);
  if (text == "decree") return Target{.kind = Target::Kind::Decree};
  if (text.starts_with("level=")) {
    // Strips the 6-character prefix "level=".
    const std::string_view name = text.substr(6);
    const int i = levelIndex(mode, name);
    if (i < 0) {
      error = "нет такого уровня точности: " + std::string(name) + " (есть";
      for (const AccuracyLevel& l : levels(mode)) error += " " + std::string(l.name);
      error += ")";
      return std::nullopt;
    }
    return Target{.kind = Target::Kind::Level, .level = i};
  }
  if (text.starts_with("percent=")) {
    const std::optional<double> v = text::parseDecimalAnySep(text.substr(8));
    // !(*v > 0) also rejects NaN. For example, "percent=1,5" gives 1.5, while 0 or 150 fail.
    if (!v || !(*v > 0) || *v > 100) {
      error = "предел в процентах — число больше 0 и не больше 100: " + std::string(text.substr(8));
      return std::nullopt;
    }
    return Target{.kind = Target::Kind::Percent, .percent = *v};
  }
  error = "цель: level=А|Б|В|Г, sto, decree или percent=ЧИСЛО, а не " + std::string(text);
  return std::nullopt;
}

Target defaultTarget(const calc::PassResult& r) {
  const calc::RequirementSwitches& sw = r.setup.switches;
  const bool klass = sw.norma && sw.klass;
  const bool decree = sw.norma && sw.decree;
  const int k = sw.klassIndex;
  const bool classKnown = k >= 0 && k < static_cast<int>(calc::kClassLimits.size());
  // With both the class and the Decree on, the one whose limits sum lower is taken, and a tie goes
  // to the class. An unknown class index skips the class entirely.
  if (klass && classKnown && decree) {
    const auto& c = calc::kClassLimits[static_cast<std::size_t>(k)];
    const double cs = std::accumulate(c.begin(), c.end(), 0.0);
    const double ds = std::accumulate(calc::kDecreeLimits.begin(), calc::kDecreeLimits.end(), 0.0);
    return cs <= ds ? classTarget(sw) : Target{.kind = Target::Kind::Decree};
  }
  if (klass && classKnown) return classTarget(sw);
  if (decree) return {.kind = Target::Kind::Decree};
  // The reached level is used only when the level switch was on and the pass found a level.
  if (sw.level && r.requirements.worstLevel >= 0) return {.kind = Target::Kind::Level, .level = r.requirements.worstLevel};
  return {.kind = Target::Kind::Level, .level = levelIndex(sw.mode, "Б")};
}

std::optional<Target> chosenTarget(std::string_view text, const calc::PassResult& r, std::string& error) {
  if (text.empty()) return defaultTarget(r);
  return parseTarget(text, r.setup.switches, error);
}

bool meets(const Target& t, form::Raschet mode, double value, double Qc) {
  // Only the switches the target needs are turned on. Percent turns none on and reads the delta
  // alone.
  calc::RequirementSwitches s{.mode = mode};
  switch (t.kind) {
    case Target::Kind::Level: s.level = true; break;
    case Target::Kind::Class:
      s.norma = s.klass = true;
      s.klassIndex = t.klass;
      break;
    case Target::Kind::Decree: s.norma = s.decree = true; break;
    case Target::Kind::Percent: break;
  }
  const calc::RequirementOutcome o = calc::testRequirements(value, Qc, s);
  switch (t.kind) {
    // A smaller index is stricter. With target Б (index 1), a reached level of 0 or 1 meets, 2
    // fails, and −1 (none reached) fails.
    case Target::Kind::Level: return o.level >= 0 && o.level <= t.level;
    case Target::Kind::Class: return !o.classFailed;
    case Target::Kind::Decree: return !o.decreeFailed;
    // The limit is inclusive: a delta of 1.5 meets a 1.5 % target.
    case Target::Kind::Percent: return o.delta <= t.percent;
  }
  return false;
}

bool meets(const Target& t, form::Raschet mode, const calc::PassResult& r) {
  // With no report or no tested value, the pass never counts as meeting the target.
  if (!r.reportEnabled || r.tested.empty()) return false;
  for (const calc::TestedValue& v : r.tested)
    if (!meets(t, mode, v.value, v.Qc)) return false;
  return true;
}

}  // namespace tarikon::design
