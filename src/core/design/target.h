#pragma once
// What a metering point is designed to: an accuracy level of the calculation standard, the
// class of STO Gazprom 5.37-2020 selected in the window, the limits of Decree No. 1847, or a
// number in percent. A value meets it as the program's requirement test of a control-point cell
// decides (the value rounded to 2 significant digits against the level table or the limit of the
// band of its flow rate at standard conditions).
#include <optional>
#include <string>
#include <string_view>

#include "calc/requirements.h"
#include "calc/result.h"

namespace tarikon::design {

struct Target {
  enum class Kind { Level, Class, Decree, Percent };
  Kind kind = Kind::Level;
  int level = 1;       // Level: index in the level table of the calculation kind
  int klass = 2;       // Class: the index of the class the pass read
  std::string className{};  // Class: its name as the window shows it
  double percent = 1;  // Percent: %
  bool operator==(const Target&) const = default;
};

// "уровень Б", "класс Б (СТО Газпром 5.37-2020)", "Постановление № 1847", "1,5 %".
std::string targetName(const Target& t, form::Raschet mode, char sep);

// The targets a user may choose, in the order of the drop-down: the levels А, Б, В, Г, the class
// the pass read, the Decree (a number is added by the user).
struct TargetChoice {
  Target target;
  std::string name;
};
std::vector<TargetChoice> targetChoices(const calc::RequirementSwitches& switches, char sep);

// Reads "level=Б", "sto", "decree" or "percent=X" (X with "." or ",") in the calculation kind and
// with the class of `switches`; on failure returns nothing and a Russian text in `error`.
std::optional<Target> parseTarget(std::string_view text, const calc::RequirementSwitches& switches, std::string& error);

// The strictest requirement the pass had switched on: of the class and the Decree (under
// "Проверить соблюдение…") the one with the smaller limits; the level the point reaches when only
// the level is asked for; level Б when nothing is switched on.
Target defaultTarget(const calc::PassResult& r);

// The target a command line or a window asks for: `text` read by parseTarget, or the default of
// the pass when it is empty.
std::optional<Target> chosenTarget(std::string_view text, const calc::PassResult& r, std::string& error);

// The requirement test of one value (δ in %, Qс in m³/h) against the target.
bool meets(const Target& t, form::Raschet mode, double value, double Qc);

// Whether a pass meets the target: no message blocks its result, some value was tested, and every
// tested value (every cell in the flowmeter's range and the working flow) meets it.
bool meets(const Target& t, form::Raschet mode, const calc::PassResult& r);

}  // namespace tarikon::design
