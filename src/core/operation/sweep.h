#pragma once
// A sweep: the point recalculated with one numeric input taken through a range of values, all
// other inputs held. Each value is typed into its field and the pass itself computes the point
// (a MainForm driven like tarikon-calc run, without the contributions and curves), so that a
// value of the sweep shows what `run --set NAME=VALUE` shows at that value.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/main_form.h"

namespace tarikon::operation {

inline constexpr int kSweepDefaultCount = 50;
inline constexpr int kSweepMaxCount = 10000;

// NAME=FROM:TO[:N] of the command line.
struct SweepRange {
  std::string name;
  double from = 0, to = 0;
  int count = kSweepDefaultCount;
};

// Reads "NAME=FROM:TO[:N]" (numbers with a decimal point or comma); "" or the message.
std::string parseSweepRange(std::string_view text, SweepRange& out);

struct SweepPoint {
  double value = 0;           // the value as typed (the text read back)
  std::string text;           // the text typed into the field
  bool computed = false;      // the pass gave a result (no message blocks it)
  double dVc = 0;             // δVc, % (U in the uncertainty mode), as the pass's totals hold it
  std::optional<std::string> level;   // the level of the figure ("" none) when a level is asked
  std::optional<bool> decree;         // Decree No. 1847 met, when asked
  std::optional<bool> sto;            // the class of STO Gazprom 5.37-2020 met, when asked
  std::string refusal;        // the first blocking message when not computed
};

struct Sweep {
  std::string input;    // the control's name
  std::string caption;  // how the window names it
  std::string unit;
  bool uncertainty = false;  // the figures are expanded uncertainties U
  std::string failure;       // why nothing was swept ("" when swept)
  bool cancelled = false;
  std::vector<SweepPoint> points;
};

// A numeric input a sweep can take: a number or error field the point uses, named as the window
// names it, with its unit.
struct SweepInput {
  std::string name, caption, unit;
};
// Those of the point in `f`, in the window's order.
std::vector<SweepInput> sweepableInputs(const form::Form& f);

// The values of the range: `count` evenly spaced from `from` to `to` (both included; one value
// when count is 1).
std::vector<double> sweepValues(const SweepRange& r);

// Sweeps the input of `trial`, whose Form holds the point; its field is set back as it was and
// a pass run over it when the sweep returns. `cancel` is asked between passes.
Sweep sweep(calc::MainForm& trial, const SweepRange& r, const std::function<bool()>& cancel = {});

}  // namespace tarikon::operation
