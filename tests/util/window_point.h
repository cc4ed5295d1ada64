#pragma once
// The metering point the window tests fill in: a pTZ point by GOST 30319.2 with a flowmeter of
// 10 … 100 m³/h, the gas parameters and the atmospheric pressure measured, and three control
// points; typed into the window as a user would, its numbers with the window's separator.
#include <utility>

#include "gui/main_window.h"
#include "text/separator.h"

namespace tarikon::test {

inline const std::pair<const char*, const char*> kWindowPoint[] = {
    {"Tstr", "10"},         {"PizbStr", "0,5"},       {"PbarStr", "750"},     {"RstStr", "0,68"},
    {"PizbPredstr", "1,6"}, {"TminStr", "-50"},       {"TmaxStr", "50"},      {"PbarMinStr", "600"},
    {"PbarMaxStr", "800"},  {"QpredMinStr", "10"},    {"QpredMaxStr", "100"}, {"Diap1minStr", "10"},
    {"KT1str", "100"},      {"KT2str", "50"},         {"KT3str", "20"},       {"KTTminStr", "0"},
    {"KTTmaxStr", "20"},    {"KTPminStr", "0,4"},     {"KTPmaxStr", "1,2"},   {"CompPogrStr", "0,05"},
    {"dP1sisstr", "1"},
};

// Fills the point in and runs the pass.
inline void fillWindowPoint(gui::MainWindow& w, char sep = ',') {
  auto& f = w.model().form();
  f.userSetIndex("Tip_rst", 0);
  f.userSetIndex("TipIzmBar", 0);
  for (const auto& [name, value] : kWindowPoint) f.userSetText(name, text::toSeparator(value, sep));
  w.model().recalc().TimerProvTimer();
}

}  // namespace tarikon::test
