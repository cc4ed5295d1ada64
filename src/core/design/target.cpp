// Design targets and their test, by the program's requirement test of a cell.
#include "design/target.h"

#include <numeric>
#include <span>

#include "form/selectors.h"
#include "text/number.h"

namespace tarikon::design {

namespace {

using calc::AccuracyLevel;

std::span<const AccuracyLevel> levels(form::Raschet mode) {
  return mode == form::Raschet::Uncertainty ? std::span<const AccuracyLevel>(calc::kUncertaintyLevels)
                                            : std::span<const AccuracyLevel>(calc::kErrorLevels);
}

constexpr std::string_view kClassNames[] = {"А", "Б", "Б ¹⁾", "В", "Г", "Г ²⁾", "Д", "Д ³⁾"};

int levelIndex(form::Raschet mode, std::string_view name) {
  const auto l = levels(mode);
  for (std::size_t i = 0; i < l.size(); ++i)
    if (l[i].name == name) return static_cast<int>(i);
  return -1;
}

std::string_view className(int k) {
  return k >= 0 && k < static_cast<int>(std::size(kClassNames)) ? kClassNames[k] : std::string_view("?");
}

}  // namespace

std::string targetName(const Target& t, form::Raschet mode, char sep) {
  switch (t.kind) {
    case Target::Kind::Level: return "уровень " + std::string(calc::levelName(mode, t.level));
    case Target::Kind::Class: return "класс " + std::string(className(t.klass)) + " (СТО Газпром 5.37-2020)";
    case Target::Kind::Decree: return "Постановление № 1847";
    case Target::Kind::Percent: return text::formatNumber(t.percent, sep) + " %";
  }
  return {};
}

std::vector<TargetChoice> targetChoices(form::Raschet mode, int klassIndex, char sep) {
  std::vector<TargetChoice> out;
  // Every level of the calculation kind (В1, Г1 and Д too).
  for (std::size_t i = 0; i < levels(mode).size(); ++i) {
    const Target t{.kind = Target::Kind::Level, .level = static_cast<int>(i)};
    out.push_back({t, targetName(t, mode, sep)});
  }
  const Target k{.kind = Target::Kind::Class, .klass = klassIndex};
  out.push_back({k, targetName(k, mode, sep)});
  const Target d{.kind = Target::Kind::Decree};
  out.push_back({d, targetName(d, mode, sep)});
  return out;
}

std::optional<Target> parseTarget(std::string_view text, form::Raschet mode, int klassIndex, std::string& error) {
  if (text == "sto") return Target{.kind = Target::Kind::Class, .klass = klassIndex};
  if (text == "decree") return Target{.kind = Target::Kind::Decree};
  if (text.starts_with("level=")) {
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
    if (!v || !(*v > 0) || *v > 100) {
      error = "предел в процентах — число больше 0 и не больше 100: " + std::string(text.substr(8));
      return std::nullopt;
    }
    return Target{.kind = Target::Kind::Percent, .percent = *v};
  }
  error = "цель: level=А|Б|В|Г, sto, decree или percent=ЧИСЛО, а не " + std::string(text);
  return std::nullopt;
}

Target defaultTarget(const form::Form& f, const calc::PassResult& r) {
  const auto mode = form::selector<form::Raschet>(f, "Raschet");
  const bool norma = f.checked("pr_Norma");
  const bool klass = norma && f.checked("pr_U1");
  const bool decree = norma && f.checked("pr_U0");
  const int k = f.index("Klass");
  const bool classKnown = k >= 0 && k < static_cast<int>(calc::kClassLimits.size());
  if (klass && classKnown && decree) {
    const auto& c = calc::kClassLimits[static_cast<std::size_t>(k)];
    const double cs = std::accumulate(c.begin(), c.end(), 0.0);
    const double ds = std::accumulate(calc::kDecreeLimits.begin(), calc::kDecreeLimits.end(), 0.0);
    return cs <= ds ? Target{.kind = Target::Kind::Class, .klass = k} : Target{.kind = Target::Kind::Decree};
  }
  if (klass && classKnown) return {.kind = Target::Kind::Class, .klass = k};
  if (decree) return {.kind = Target::Kind::Decree};
  if (f.checked("pr_Uroven") && r.requirements.worstLevel >= 0)
    return {.kind = Target::Kind::Level, .level = r.requirements.worstLevel};
  return {.kind = Target::Kind::Level, .level = levelIndex(mode, "Б")};
}

std::optional<Target> chosenTarget(std::string_view text, const form::Form& f, const calc::PassResult& r,
                                   std::string& error) {
  if (text.empty()) return defaultTarget(f, r);
  return parseTarget(text, form::selector<form::Raschet>(f, "Raschet"), f.index("Klass"), error);
}

bool meets(const Target& t, form::Raschet mode, double value, double Qc) {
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
    case Target::Kind::Level: return o.level >= 0 && o.level <= t.level;
    case Target::Kind::Class: return !o.classFailed;
    case Target::Kind::Decree: return !o.decreeFailed;
    case Target::Kind::Percent: return o.delta <= t.percent;
  }
  return false;
}

bool meets(const Target& t, form::Raschet mode, const calc::PassResult& r) {
  if (!r.reportEnabled || r.tested.empty()) return false;
  for (const calc::TestedValue& v : r.tested)
    if (!meets(t, mode, v.value, v.Qc)) return false;
  return true;
}

}  // namespace tarikon::design
