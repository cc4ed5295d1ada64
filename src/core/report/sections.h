#pragma once
// The sections a report carries after the calculation (which is always there): each switched on
// or off in the report settings and by `tarikon-calc report --sections LIST`, by the same keys.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tarikon::report {

enum class Section { Budget, Chart, Allowed, MonteCarlo, Period };

struct SectionName {
  Section section;
  std::string_view key;    // as the command line and the settings file write it
  std::string_view title;  // as the settings window shows it
};

// The optional sections in the order the report prints them.
inline constexpr std::array<SectionName, 5> kSectionNames = {{
    {Section::Budget, "budget", "Составляющие погрешности (страница бюджета)"},
    {Section::Chart, "chart", "График погрешности в контрольных точках"},
    {Section::Allowed, "allowed", "Допустимые погрешности средств измерений"},
    {Section::MonteCarlo, "mc", "Проверка методом Монте-Карло"},
    {Section::Period, "period", "Погрешность объема за период по архиву вычислителя"},
}};

// Which sections are on. The defaults are the report as it has always been: the budget page with
// its chart, a Monte Carlo run of the window when there is one, no page of allowed errors; and
// the period's page when an archive was computed (the window's "Архив вычислителя…",
// report --archive).
class Sections {
 public:
  Sections() = default;
  bool has(Section s) const { return on_[static_cast<std::size_t>(s)]; }
  void set(Section s, bool on) { on_[static_cast<std::size_t>(s)] = on; }
  bool operator==(const Sections&) const = default;

  // The keys of the sections on, separated by ","; "none" when none is.
  std::string list() const;
  // A list of keys separated by "," (blanks around them allowed), or "none"; "all" turns every
  // section on. An unknown key or an empty list gives nothing and the reason in `error`.
  static std::optional<Sections> parse(std::string_view list, std::string* error = nullptr);
  // Every known key, for messages and help: "budget, chart, allowed, mc".
  static std::string keys();

 private:
  std::array<bool, kSectionNames.size()> on_ = {true, true, false, true, true};
};

}  // namespace tarikon::report
