// State rules of the page "Расходомер (счетчик)": the ranges of the flowmeter's error. The
// ranges are contiguous: the lowest starts at "Qн", and the upper limit of each additional range
// is the lower limit of the range above it. (The output signals and the converters of the flow
// chain: form/rules/channels.cpp.)
#include <string_view>

#include "form/rules/tables.h"

namespace tarikon::form {
namespace {

constexpr std::string_view kRange2[] = {"Diap2minStr", "Diap2maxStr", "Diap2Ed", "dP1dopdiapTipPogr",
                                        "dP1dopsisStr", "Label168",    "Label169"};
constexpr std::string_view kRange3[] = {"Diap3minStr", "Diap3maxStr", "Diap3ed", "dP1dop3diapTipPogr",
                                        "dP1dop3sisStr", "Label171",   "Label172"};

// The view of the ranges, from the two check boxes: a third range only below a second one.
void deriveRanges(Form& f) {
  const bool second = f.checked("dP1dopcheck");
  const bool third = second && f.checked("dP1dop3check");
  for (std::string_view n : kRange2) f.setVisible(n, second);
  for (std::string_view n : kRange3) f.setVisible(n, third);
  f.setVisible("dP1dop3check", second);
  f.setVisible("Diap1Ed", second);
  // The lower limit of the lowest range is Qн: typed only for a range with one below it.
  f.setEnabled("Diap1minStr", second);
  f.setEnabled("Diap2minStr", third);
  f.setEnabled("Diap3minStr", false);
}

}  // namespace

// The second range (the first additional one).
void dP1dopcheckClick(Form& f) {
  if (!f.loading()) {
    if (f.checked("dP1dopcheck")) {
      f.setText("Diap1minStr", "10");
      f.setText("Diap1maxStr", "100");
      f.setIndex("Diap1Ed", 0);
      f.setIndex("Diap2Ed", 0);
      f.setText("Diap2minStr", "Qн");
    } else {
      f.setText("Diap1minStr", "Qн");
      f.setText("Diap1maxStr", "Qв");
    }
    f.setChecked("dP1dop3check", false);
  }
  dP1dop3checkClick(f);
}

// The third range (the second additional one), below the second.
void dP1dop3checkClick(Form& f) {
  if (!f.loading()) {
    if (f.checked("dP1dop3check")) {
      f.setText("Diap2minStr", "5");
      // All ranges are in the unit of the main range.
      f.setIndex("Diap3ed", f.index("Diap1Ed"));
      f.setText("Diap3minStr", "Qн");
      f.setText("Diap3maxStr", f.text("Diap2minStr"));
    } else {
      f.setText("Diap2minStr", "Qн");
      f.setText("Diap2maxStr", f.text("Diap1minStr"));
    }
  }
  deriveRanges(f);
}

// The unit of the ranges: per cent of Qв (item 0) or m³/h (item 1); the main range ends at Qв.
void Diap1EdChange(Form& f) {
  if (f.loading()) return;
  f.setIndex("Diap2Ed", f.index("Diap1Ed"));
  f.setIndex("Diap3ed", f.index("Diap1Ed"));
  f.setText("Diap1maxStr", f.index("Diap1Ed") == 1 ? f.text("QpredMaxStr") : "100");
}

// A lower limit moves the upper limit of the range below it.
void Diap1minStrChange(Form& f) {
  if (!f.loading()) f.setText("Diap2maxStr", f.text("Diap1minStr"));
}

void Diap2minStrChange(Form& f) {
  if (!f.loading()) f.setText("Diap3maxStr", f.text("Diap2minStr"));
}

const std::vector<Rule>& flowmeterRules() {
  static const std::vector<Rule> t = {
      {.handler = "dP1dopcheckClick", .run = dP1dopcheckClick, .triggers = {"dP1dopcheck"}},
      {.handler = "dP1dop3checkClick", .run = dP1dop3checkClick, .triggers = {"dP1dop3check"}},
      {.handler = "Diap1EdChange", .run = Diap1EdChange, .triggers = {"Diap1Ed"}, .afterLoad = false},
      {.handler = "Diap1minStrChange", .run = Diap1minStrChange, .triggers = {"Diap1minStr"}, .afterLoad = false},
      {.handler = "Diap2minStrChange", .run = Diap2minStrChange, .triggers = {"Diap2minStr"}, .afterLoad = false},
  };
  return t;
}

}  // namespace tarikon::form
