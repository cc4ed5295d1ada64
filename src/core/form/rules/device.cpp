// State rules of the page "Вычислительное устройство": the device kind, what its error is stated
// to include (the coverage boxes pIK1 … pIK8), the arrangement of the page that follows from
// it, and the ranges of a measuring complex's error.
#include <array>
#include <string_view>

#include "form/rules/channels.h"
#include "form/rules/tables.h"
#include "form/selectors.h"

namespace tarikon::form {

using channels::Layout;

namespace {

// The word naming the device in the messages on its ambient temperature and its errors.
constexpr std::array<std::string_view, 4> kDeviceWord = {" измерительного комплекса", " контроллера",
                                                         " вычислителя", " корректора"};
constexpr int kDeviceMessages[] = {37, 41, 42};

// What the device's error includes after a change of the device kind: a measuring complex
// covers the calculation, the compressibility, the conversion of signals and the transducers
// of temperature and pressure; any other device the calculation and the compressibility.
constexpr std::array<bool, 7> kComplexCoverage = {true, true, false, true, true, false, false};
constexpr std::array<bool, 7> kDeviceCoverage = {true, true, false, false, false, false, false};
constexpr std::array<std::string_view, 7> kCoverage = {"pIK1", "pIK2", "pIK3", "pIK4", "pIK5", "pIK6", "pIK7"};

// The second range of a measuring complex's error.
constexpr std::string_view kComplexRange2[] = {"CompDiap2minStr", "CompDiap2maxStr", "CompDiap2Ed",
                                               "CompDiap2tipPogr", "CompDiap2sisStr", "Label104", "Label105"};

}  // namespace

// The arrangement of the page by the layout: A a measuring complex whose error covers the
// transducers, B one whose error covers the flowmeter too, C a device with its own error.
void InitIBK(Form& f) {
  // The method rules first, for their view only (the tabs of the instrument pages follow the
  // coverage): a coverage box changes no input of theirs. In the replay after a load they have
  // run before this page's rules.
  if (!f.loading()) InitMainPages(f);
  const Layout layout = channels::deviceLayout(f);
  const bool A = layout == Layout::A, complex = layout != Layout::C;
  f.setVisible("PanelIBK", complex);
  f.setVisible("Panel7", !complex);
  f.setVisible("Label54", !complex);
  f.setVisible("Label129", complex);
  // A complex covering the transducers takes the flowmeter's range and has one range of error.
  if (A && !f.loading()) {
    f.setText("QMinStr1", f.text("QpredMinStr"));
    f.setText("QMaxStr1", f.text("QpredMaxStr"));
    f.setIndex("QMaxEd1", std::max(0, f.index("QpredMaxEd")));
    f.setIndex("Qtip1", std::max(0, f.index("QTip")));
    f.setChecked("CompDopCheck", false);
    CompDopCheckChange(f);
    f.setText("CompDiap1minStr", "Qн");
    f.setText("CompDiap1maxStr", "Qв");
    f.setIndex("CompDiap1Ed", 1);
  }
  for (std::string_view n : {"QMinStr1", "QMaxStr1", "QMaxEd1", "Qtip1", "CompDiap1Ed"}) f.setEnabled(n, !A);
  // The conditions of the complex's flow range decide those of the control points: the rule
  // of Qtip1 follows a user's change (the replay runs it itself).
  if (complex && !f.loading()) f.runHandlers("Qtip1");
  f.setVisible("CompDopCheck", !A);
  // Captions of Label150: 0 the main range, 1 the only range.
  f.setCaptionOf("Label150", A ? 1 : 0);
  CompDopCheckChange(f);  // its view follows the layout
  f.setVisible("Label3", !f.checked("pIK7"));
  f.setVisible("CompVrStr", !f.checked("pIK7"));
  f.setVisible("PanelCheckTP", f.checked("pIK5"));
  f.setVisible("TabSheet7", !f.checked("pIK6"));
  channels::deriveChains(f);
}

void VidIBKChange(Form& f) {
  const int kind = f.index("VidIBK");
  const std::size_t k = kind >= 0 && kind < 4 ? static_cast<std::size_t>(kind) : 0;
  // Captions: by the device kind.
  for (std::string_view n : {"Label54", "Label129", "dPoCheck"}) f.setCaptionOf(n, k);
  for (int m : kDeviceMessages) f.setSuffix(m, kDeviceWord[k]);
  if (!f.loading()) {
    const auto& coverage = k == static_cast<std::size_t>(VidIBK::Complex) ? kComplexCoverage : kDeviceCoverage;
    for (std::size_t i = 0; i < kCoverage.size(); ++i) f.setChecked(kCoverage[i], coverage[i]);
  }
  if (f.loading()) {
    InitIBK(f);  // all that the three handlers below do while loading
    return;
  }
  pIK4Change(f);
  pIK5Change(f);
  pIK6Change(f);
}

// pIK1, pIK2: the calculation of the flow and of the compressibility is always part of the
// device's error; a click that unchecks them checks them again.
void pIK1Change(Form& f) {
  if (!f.loading()) f.setChecked("pIK1", true);
  InitIBK(f);
}

void pIK2Change(Form& f) {
  if (!f.loading()) f.setChecked("pIK2", true);
  InitIBK(f);
}

// pIK3, pIK4: without the conversion of signals the error cannot include the transducers.
void pIK4Change(Form& f) {
  if (!f.loading() && !f.checked("pIK4")) {
    f.setChecked("pIK5", false);
    f.setChecked("pIK6", false);
  }
  InitIBK(f);
}

// pIK5: the transducers of temperature and pressure include the conversion of their signals,
// and without them the error cannot include the flowmeter.
void pIK5Change(Form& f) {
  if (!f.loading()) {
    if (f.checked("pIK5"))
      f.setChecked("pIK4", true);
    else
      f.setChecked("pIK6", false);
  }
  pIK4Change(f);
}

// pIK6: the flowmeter and its converters; the error then includes everything below it, and
// the flowmeter page is no longer an input.
void pIK6Change(Form& f) {
  if (!f.loading() && f.checked("pIK6"))
    for (std::string_view n : {"pIK5", "pIK4", "pIK3"}) f.setChecked(n, true);
  pIK5Change(f);
}

void pIK7Change(Form& f) { InitIBK(f); }
void pIK8Change(Form& f) { InitIBK(f); }

// The additional range of a measuring complex's error, below the main range.
void CompDopCheckChange(Form& f) {
  const bool on = f.checked("CompDopCheck") && channels::deviceLayout(f) != Layout::A;
  for (std::string_view n : kComplexRange2) f.setVisible(n, on);
  f.setEnabled("CompDiap1minStr", on);
  f.setEnabled("CompDiap2minStr", false);  // the additional range starts at Qн
  if (f.loading()) return;
  if (on) {
    if (f.text("CompDiap1minStr") == "Qн") f.setText("CompDiap1minStr", "10");
    f.setText("CompDiap1maxStr", f.index("CompDiap1Ed") == 0 ? "100" : f.text("QMaxStr1"));
    f.setIndex("CompDiap2Ed", f.index("CompDiap1Ed"));
    f.setText("CompDiap2minStr", "Qн");
    f.setText("CompDiap2maxStr", f.text("CompDiap1minStr"));
  } else {
    f.setText("CompDiap1minStr", "Qн");
    f.setText("CompDiap1maxStr", "Qв");
  }
}

// The unit of the complex's ranges: per cent of Qв (item 0) or m³/h (item 1); the main range
// ends at Qв of the complex.
void CompDiap1EdChange(Form& f) {
  if (f.loading()) return;
  f.setIndex("CompDiap2Ed", f.index("CompDiap1Ed"));
  f.setText("CompDiap1maxStr", f.index("CompDiap1Ed") == 1 ? f.text("QMaxStr1") : "100");
}

// The additional range ends where the main range begins.
void CompDiap1minStrChange(Form& f) {
  if (!f.loading()) f.setText("CompDiap2maxStr", f.text("CompDiap1minStr"));
}

const std::vector<Rule>& deviceRules() {
  // While loading, the handlers of pIK1 … pIK8 only derive InitIBK, which VidIBKChange does for
  // the replay.
  static const std::vector<Rule> t = {
      {.handler = "VidIBKChange", .run = VidIBKChange, .triggers = {"VidIBK"}},
      {.handler = "pIK1Change", .run = pIK1Change, .triggers = {"pIK1"}, .afterLoad = false},
      {.handler = "pIK2Change", .run = pIK2Change, .triggers = {"pIK2"}, .afterLoad = false},
      {.handler = "pIK4Change", .run = pIK4Change, .triggers = {"pIK3", "pIK4"}, .afterLoad = false},
      {.handler = "pIK5Change", .run = pIK5Change, .triggers = {"pIK5"}, .afterLoad = false},
      {.handler = "pIK6Change", .run = pIK6Change, .triggers = {"pIK6"}, .afterLoad = false},
      {.handler = "pIK7Change", .run = pIK7Change, .triggers = {"pIK7"}, .afterLoad = false},
      {.handler = "pIK8Change", .run = pIK8Change, .triggers = {"pIK8"}, .afterLoad = false},
      {.handler = "CompDopCheckChange", .run = CompDopCheckChange, .triggers = {"CompDopCheck"}},
      {.handler = "CompDiap1EdChange", .run = CompDiap1EdChange, .triggers = {"CompDiap1Ed"}, .afterLoad = false},
      {.handler = "CompDiap1minStrChange", .run = CompDiap1minStrChange, .triggers = {"CompDiap1minStr"},
       .afterLoad = false},
  };
  return t;
}

}  // namespace tarikon::form
