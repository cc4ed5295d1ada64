// The state rules of the instrument pages over the Form: the device kind and the coverage
// boxes with the arrangement of the device page, the converter chains and output signals with
// the channel rows and their item lists, the unit labels of the errors, the flowmeter's ranges,
// the thermometer kind and class, and what the replay after a load leaves alone.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "calc/budget/budget.h"
#include "calc/main_form.h"
#include "text/number.h"
#include "form/codec.h"
#include "form/rules.h"
#include "form/rules/condition_flags.h"
#include "util/form_edits.h"

using namespace tarikon;
using test::selectItem;

namespace {

// A cleared main window: pTZ conversion, a measuring complex with pIK1, pIK2 and pIK8 checked
// (layout C), gauge pressure, all outputs digital.
struct Window {
  calc::ManualTimer timer;
  calc::MainForm main{timer, ','};
  // Bound after main because members are initialised in declaration order; the reference stays
  // valid for as long as the Window lives.
  form::Form& f = main.form();
  // ClearInputs runs only after every member exists, so each test starts from the cleared state
  // described above rather than from whatever MainForm sets up when it is built.
  Window() { main.ClearInputs(); }
};

// Returns the item list by value, so a comparison sees the list as it was when asked, even if a
// later edit rebuilds it.
std::vector<std::string> items(const form::Form& f, const char* name) { return f.at(name).items; }
// Gives the text of the selected item, or an empty string when nothing valid is selected.
std::string shown(const form::Form& f, const char* name) {
  const form::Control& c = f.at(name);
  // The bounds check turns index -1, or index 2 of a list rebuilt down to two items, into ""
  // instead of reading past the end.
  return c.index >= 0 && c.index < static_cast<int>(c.items.size()) ? c.items[static_cast<std::size_t>(c.index)] : "";
}
// The seven coverage boxes in the order the DeviceKind cases list their expected states; pIK8 is
// left out because it decides the layout rather than the coverage.
const char* kCoverage[] = {"pIK1", "pIK2", "pIK3", "pIK4", "pIK5", "pIK6", "pIK7"};

}  // namespace

// Each row gives a kind, the boxes that kind leaves checked, and the captions and message words
// that name the device.
TEST(DeviceKind, ResetsTheCoverageAndNamesTheDevice) {
  struct Case {
    int kind;
    std::vector<bool> coverage;  // pIK1 … pIK7
    const char* label54;
    const char* dPoCheck;
    const char* word;
  } cases[] = {
      {1, {1, 1, 0, 0, 0, 0, 0}, "Относительная погрешность контроллера, %", "Контроллера (to1)", " контроллера"},
      {2, {1, 1, 0, 0, 0, 0, 0}, "Относительная погрешность вычислителя, %", "Вычислителя (to1)", " вычислителя"},
      {3, {1, 1, 0, 0, 0, 0, 0}, "Относительная погрешность корректора, %", "Корректора (to1)", " корректора"},
      {0, {1, 1, 0, 1, 1, 0, 0}, "Относительная погрешность измерительного комплекса, %",
       "Измерительного комплекса (to1)", " измерительного комплекса"},
  };
  // A fresh Window per row, so no box or caption carries over from the previous kind.
  for (const Case& c : cases) {
    Window w;
    // Start from every box checked and another kind selected.
    w.f.userSetIndex("VidIBK", c.kind == 1 ? 2 : 1);
    // setChecked sets the boxes without running rules, so only the change of kind can uncheck
    // them. For example, kind 2 must leave pIK1 and pIK2, while kind 0 also keeps pIK4 and pIK5.
    for (const char* n : kCoverage) w.f.setChecked(n, true);
    w.f.userSetIndex("VidIBK", c.kind);
    // The streamed kind and box name say which row and which box failed.
    for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(w.f.checked(kCoverage[i]), c.coverage[i]) << c.kind << " " << kCoverage[i];
    EXPECT_EQ(w.f.at("Label54").caption, c.label54);
    EXPECT_EQ(w.f.at("dPoCheck").caption, c.dPoCheck);
    // Messages 37, 41 and 42 take the device's word as a suffix, with its leading space, so it
    // joins the message text.
    for (int m : {37, 41, 42}) EXPECT_EQ(w.f.suffixes().at(m), c.word) << m;
    // pIK8 stays checked: layout C, a device with its own error.
    EXPECT_TRUE(w.f.at("Panel7").visible) << c.kind;
    EXPECT_FALSE(w.f.at("PanelIBK").visible) << c.kind;
    EXPECT_FALSE(w.f.at("Label129").visible) << c.kind;
    // The PanelCheckTP panel belongs to the measuring complex alone (kind 0).
    EXPECT_EQ(w.f.at("PanelCheckTP").visible, c.kind == 0);
  }
}

// A change of kind rebuilds captions and coverage, but the typed device errors must survive it as
// the same comma-separated text.
TEST(DeviceKind, ValuesOfTheDeviceErrorStay) {
  Window w;
  w.f.userSetText("CompPogrStr", "0,05");
  w.f.userSetText("CompPogrDopStr", "0,01");
  w.f.userSetIndex("VidIBK", 3);
  EXPECT_EQ(w.f.text("CompPogrStr"), "0,05");
  EXPECT_EQ(w.f.text("CompPogrDopStr"), "0,01");
}

TEST(Coverage, BoxesFollowEachOther) {
  struct Case {
    const char* name;
    // before sets up the state and edit is the action under test; both are user edits, so the
    // rules run for each.
    std::function<void(form::Form&)> before, edit;
    // Only the listed boxes are checked; the others may be in any state.
    std::map<std::string, bool> checked;
  } cases[] = {
      {"unchecking pIK1 is undone", [](form::Form&) {}, [](form::Form& f) { f.userSetChecked("pIK1", false); },
       {{"pIK1", true}}},
      {"unchecking pIK2 is undone", [](form::Form&) {}, [](form::Form& f) { f.userSetChecked("pIK2", false); },
       {{"pIK2", true}}},
      {"pIK6 checks pIK5, pIK4, pIK3", [](form::Form&) {}, [](form::Form& f) { f.userSetChecked("pIK6", true); },
       {{"pIK3", true}, {"pIK4", true}, {"pIK5", true}, {"pIK6", true}}},
      {"pIK5 checks pIK4", [](form::Form&) {}, [](form::Form& f) { f.userSetChecked("pIK5", true); },
       {{"pIK4", true}, {"pIK5", true}, {"pIK6", false}}},
      {"unchecking pIK5 unchecks pIK6", [](form::Form& f) { f.userSetChecked("pIK6", true); },
       [](form::Form& f) { f.userSetChecked("pIK5", false); }, {{"pIK4", true}, {"pIK5", false}, {"pIK6", false}}},
      {"unchecking pIK4 unchecks pIK5 and pIK6", [](form::Form& f) { f.userSetChecked("pIK6", true); },
       [](form::Form& f) { f.userSetChecked("pIK4", false); },
       {{"pIK3", true}, {"pIK4", false}, {"pIK5", false}, {"pIK6", false}}},
      {"unchecking pIK3 leaves pIK4 and the boxes behind it", [](form::Form& f) { f.userSetChecked("pIK6", true); },
       [](form::Form& f) { f.userSetChecked("pIK3", false); },
       {{"pIK3", false}, {"pIK4", true}, {"pIK5", true}, {"pIK6", true}}},
  };
  // A fresh Window per case; the before step is what gives the unchecking cases pIK6 and the boxes
  // it pulls in.
  for (const Case& c : cases) {
    Window w;
    c.before(w.f);
    c.edit(w.f);
    // Structured bindings over the map; the case name and box name identify a failure.
    for (const auto& [n, on] : c.checked) EXPECT_EQ(w.f.checked(n), on) << c.name << ": " << n;
  }
}

// The device page is walked through layouts C, A and B in turn on one Window, so each step starts
// from the previous layout.
TEST(Coverage, LayoutsOfTheDevicePage) {
  Window w;
  // The flowmeter's limits are typed first, so that layout A can be seen copying them, 16 and 400,
  // into the complex's range.
  w.f.userSetText("QpredMinStr", "16");
  w.f.userSetText("QpredMaxStr", "400");
  w.f.userSetIndex("Qvyh1", 2);  // a current signal: the flow channel row exists

  // C: a device with its own error; the conversion channels are its inputs.
  EXPECT_TRUE(w.f.at("Panel7").visible);
  EXPECT_TRUE(w.f.at("PanelIK").visible);
  EXPECT_TRUE(w.f.at("TabSheet7").visible);

  // A: pIK5 without pIK8 — a complex whose error covers the transducers takes the flowmeter's
  // range, has one range of error and converts no signal of its own.
  w.f.userSetChecked("pIK8", false);
  w.f.userSetChecked("pIK5", true);
  EXPECT_TRUE(w.f.at("PanelIBK").visible);
  EXPECT_TRUE(w.f.at("Label129").visible);
  EXPECT_FALSE(w.f.at("Panel7").visible);
  EXPECT_FALSE(w.f.at("Label54").visible);
  EXPECT_FALSE(w.f.at("PanelIK").visible);
  // Taken over from QpredMinStr and QpredMaxStr as the same text.
  EXPECT_EQ(w.f.text("QMinStr1"), "16");
  EXPECT_EQ(w.f.text("QMaxStr1"), "400");
  // Each field whose value layout A fills in is disabled, so the copied range can't be typed over.
  for (const char* n : {"QMinStr1", "QMaxStr1", "QMaxEd1", "Qtip1", "CompDiap1Ed"}) EXPECT_FALSE(w.f.at(n).enabled) << n;
  EXPECT_FALSE(w.f.at("CompDopCheck").visible);
  // The additional-range box is unchecked, not only hidden, so a hidden second range can't stay in
  // effect.
  EXPECT_FALSE(w.f.checked("CompDopCheck"));
  EXPECT_EQ(w.f.at("Label150").caption, "Погрешность в диапазоне");
  // With a single range the limits are the symbolic Qн and Qв, not numbers.
  EXPECT_EQ(w.f.text("CompDiap1minStr"), "Qн");
  EXPECT_EQ(w.f.text("CompDiap1maxStr"), "Qв");
  EXPECT_EQ(shown(w.f, "CompDiap1Ed"), "м3/ч");
  EXPECT_TRUE(w.f.at("TabSheet7").visible);

  // B: pIK6 — the error covers the flowmeter too: its page goes, the complex's range is typed.
  w.f.userSetChecked("pIK6", true);
  EXPECT_TRUE(w.f.at("PanelIBK").visible);
  EXPECT_FALSE(w.f.at("PanelIK").visible);
  EXPECT_FALSE(w.f.at("TabSheet7").visible);
  // In layout B the same five fields are enabled again, because the complex's range is now typed.
  for (const char* n : {"QMinStr1", "QMaxStr1", "QMaxEd1", "Qtip1", "CompDiap1Ed"}) EXPECT_TRUE(w.f.at(n).enabled) << n;
  EXPECT_TRUE(w.f.at("CompDopCheck").visible);
  EXPECT_EQ(w.f.at("Label150").caption, "Погрешность в основном диапазоне");

  // pIK7: the time error is part of the device's error.
  EXPECT_TRUE(w.f.at("CompVrStr").visible);
  // pIK7 hides the time-error input together with its label Label3.
  w.f.userSetChecked("pIK7", true);
  EXPECT_FALSE(w.f.at("CompVrStr").visible);
  EXPECT_FALSE(w.f.at("Label3").visible);
}

// Starts from layout B (pIK8 off, pIK6 on), then selects the controller.
TEST(Coverage, ControllerArrangesLayoutC) {
  Window w;
  w.f.userSetChecked("pIK8", false);
  w.f.userSetChecked("pIK6", true);
  // ASSERT, so that the later checks don't run unless layout B was actually reached.
  ASSERT_TRUE(w.f.at("PanelIBK").visible);
  w.f.userSetIndex("VidIBK", 1);
  // Selecting the controller resets the coverage, as DeviceKind checks, so the page shows Panel7
  // and the flowmeter tab again even though pIK8 was unchecked.
  EXPECT_FALSE(w.f.at("PanelIBK").visible);
  EXPECT_TRUE(w.f.at("Panel7").visible);
  EXPECT_TRUE(w.f.at("TabSheet7").visible);
}

TEST(ComplexRanges, AdditionalRangeBelowTheMainOne) {
  Window w;
  w.f.userSetChecked("pIK6", true);  // layout B: the complex's ranges are inputs
  // The complex's Qв of 250 comes back later, when the main range is switched to m³/h.
  w.f.userSetText("QMaxStr1", "250");
  // Unchecking first pins the single-range state, with both limits symbolic and the second range
  // hidden.
  w.f.userSetChecked("CompDopCheck", false);
  EXPECT_EQ(w.f.text("CompDiap1minStr"), "Qн");
  EXPECT_EQ(w.f.text("CompDiap1maxStr"), "Qв");
  EXPECT_FALSE(w.f.at("CompDiap1minStr").enabled);
  EXPECT_FALSE(w.f.at("CompDiap2sisStr").visible);

  // Checking splits the flow into a main range of 10 to 100 and an additional one from Qн up to
  // the main range's lower limit, 10. Only the main range's lower limit is editable.
  w.f.userSetChecked("CompDopCheck", true);
  EXPECT_EQ(w.f.text("CompDiap1minStr"), "10");
  EXPECT_EQ(w.f.text("CompDiap1maxStr"), "100");
  EXPECT_EQ(w.f.text("CompDiap2minStr"), "Qн");
  EXPECT_EQ(w.f.text("CompDiap2maxStr"), "10");
  EXPECT_TRUE(w.f.at("CompDiap1minStr").enabled);
  EXPECT_FALSE(w.f.at("CompDiap2minStr").enabled);
  for (const char* n : {"CompDiap2minStr", "CompDiap2maxStr", "CompDiap2Ed", "CompDiap2tipPogr", "CompDiap2sisStr",
                        "Label104", "Label105"})
    EXPECT_TRUE(w.f.at(n).visible) << n;

  // The ranges stay contiguous: typing 20 as the main lower limit moves the additional range's
  // upper limit to 20.
  w.f.userSetText("CompDiap1minStr", "20");
  EXPECT_EQ(w.f.text("CompDiap2maxStr"), "20");
  // In m³/h the main range ends at the complex's Qв.
  w.f.userSetIndex("CompDiap1Ed", 1);
  EXPECT_EQ(w.f.text("CompDiap1maxStr"), "250");
  EXPECT_EQ(w.f.index("CompDiap2Ed"), 1);
  // Back to index 0, and the upper limit returns to 100.
  w.f.userSetIndex("CompDiap1Ed", 0);
  EXPECT_EQ(w.f.text("CompDiap1maxStr"), "100");
}

// The flowmeter's own ranges follow the same scheme as the complex's, with up to three contiguous
// ranges.
TEST(FlowmeterRanges, ContiguousRanges) {
  Window w;
  EXPECT_FALSE(w.f.at("dP1dopsisStr").visible);
  EXPECT_FALSE(w.f.at("dP1dop3check").visible);
  EXPECT_FALSE(w.f.at("Diap1minStr").enabled);

  // The defaults are 10 to 100 "% от Qв" for the main range and Qн to 10 for the second; the
  // third-range box appears, still unchecked.
  w.f.userSetChecked("dP1dopcheck", true);
  EXPECT_EQ(w.f.text("Diap1minStr"), "10");
  EXPECT_EQ(w.f.text("Diap1maxStr"), "100");
  EXPECT_EQ(shown(w.f, "Diap1Ed"), "% от Qв");
  EXPECT_EQ(w.f.text("Diap2minStr"), "Qн");
  EXPECT_EQ(w.f.text("Diap2maxStr"), "10");
  EXPECT_TRUE(w.f.at("Diap1minStr").enabled);
  EXPECT_FALSE(w.f.at("Diap2minStr").enabled);
  EXPECT_TRUE(w.f.at("dP1dop3check").visible);
  EXPECT_FALSE(w.f.checked("dP1dop3check"));
  EXPECT_TRUE(w.f.at("dP1dopsisStr").visible);
  EXPECT_FALSE(w.f.at("dP1dop3sisStr").visible);

  // Typing 20 as the main range's lower limit carries over to the second range's upper limit.
  w.f.userSetText("Diap1minStr", "20");
  EXPECT_EQ(w.f.text("Diap2maxStr"), "20");

  // The third range splits the second one: the second now starts at 5 and the third runs from Qн
  // to 5. The second range's lower limit becomes editable.
  w.f.userSetChecked("dP1dop3check", true);
  EXPECT_EQ(w.f.text("Diap2minStr"), "5");
  EXPECT_EQ(w.f.text("Diap3minStr"), "Qн");
  EXPECT_EQ(w.f.text("Diap3maxStr"), "5");
  EXPECT_TRUE(w.f.at("Diap2minStr").enabled);
  EXPECT_TRUE(w.f.at("dP1dop3sisStr").visible);
  // The same link holds one step down: typing 3 moves the third range's upper limit to 3.
  w.f.userSetText("Diap2minStr", "3");
  EXPECT_EQ(w.f.text("Diap3maxStr"), "3");

  // Dropping the additional range also unchecks and hides the third one, and the main range
  // returns to Qн to Qв.
  w.f.userSetChecked("dP1dopcheck", false);
  EXPECT_FALSE(w.f.checked("dP1dop3check"));
  EXPECT_FALSE(w.f.at("dP1dop3check").visible);
  EXPECT_FALSE(w.f.at("dP1dop3sisStr").visible);
  EXPECT_FALSE(w.f.at("dP1dopsisStr").visible);
  EXPECT_EQ(w.f.text("Diap1minStr"), "Qн");
  EXPECT_EQ(w.f.text("Diap1maxStr"), "Qв");
}

TEST(FlowmeterRanges, UnitOfTheRanges) {
  Window w;
  // QpredMaxStr is the flowmeter's Qв, and it becomes the main range's upper limit once the unit
  // is index 1.
  w.f.userSetText("QpredMaxStr", "650");
  w.f.userSetChecked("dP1dopcheck", true);
  w.f.userSetIndex("Diap1Ed", 1);
  EXPECT_EQ(w.f.text("Diap1maxStr"), "650");
  EXPECT_EQ(w.f.index("Diap2Ed"), 1);
  w.f.userSetIndex("Diap1Ed", 0);
  // Index 0 gives the percentage default of 100 again, not the last value shown.
  EXPECT_EQ(w.f.text("Diap1maxStr"), "100");
}

TEST(OutputSignals, FlowListsFollowTheSignal) {
  Window w;
  // A pulse signal offers two kinds of error and a current signal three; the extra kind is
  // "приведенная".
  const std::vector<std::string> two = {"относительная", "абсолютная"};
  const std::vector<std::string> three = {"относительная", "абсолютная", "приведенная"};
  // Index 2 of Qvyh1 is the current signal, and all four error-kind lists get the third item.
  w.f.userSetIndex("Qvyh1", 2);
  for (const char* n : {"TipPogrKanaldP", "TipPogrKanaldPdop", "dP2tipPogr", "dP2tipdopPogr"})
    EXPECT_EQ(items(w.f, n), three) << n;
  for (const char* n : {"TipPogrKanaldP", "TipPogrKanaldPdop", "dP2tipPogr"})
    selectItem(w.f, n, "приведенная");
  selectItem(w.f, "dP2tipdopPogr", "абсолютная");

  // A pulse signal has no range to reduce to.
  w.f.userSetIndex("Qvyh1", 1);
  for (const char* n : {"TipPogrKanaldP", "TipPogrKanaldPdop", "dP2tipPogr", "dP2tipdopPogr"})
    EXPECT_EQ(items(w.f, n), two) << n;
  for (const char* n : {"TipPogrKanaldP", "TipPogrKanaldPdop", "dP2tipPogr"})
    EXPECT_EQ(shown(w.f, n), "относительная") << n;
  EXPECT_EQ(shown(w.f, "dP2tipdopPogr"), "абсолютная");
  // The absolute error of a pulse signal is counted in pulses.
  EXPECT_EQ(w.f.text("dP2dopEd"), "имп./10000");
}

TEST(OutputSignals, FlowChannelUnitFollowsTheLastConverter) {
  Window w;
  // Under a pulse first output, the channel's absolute error is in pulses and a second converter
  // can be added.
  w.f.userSetIndex("Qvyh1", 1);
  selectItem(w.f, "TipPogrKanaldP", "абсолютная");
  EXPECT_EQ(w.f.text("PogrKanaldPEd"), "имп./10000");
  EXPECT_TRUE(w.f.at("dP2check").visible);

  // The new converter's output starts digital, so the device converts nothing: the channel error
  // and the third-converter box disappear.
  w.f.userSetChecked("dP2check", true);
  EXPECT_TRUE(w.f.at("GroupBox20").visible);
  // The second converter's output is digital: the device converts nothing.
  EXPECT_FALSE(w.f.at("PogrKanaldPStr").visible);
  EXPECT_FALSE(w.f.at("dP3check").visible);
  // A current output on the second converter brings back the channel row, with three kinds of
  // error and the absolute one in mA.
  w.f.userSetIndex("Qvyh2", 1);
  EXPECT_TRUE(w.f.at("PogrKanaldPStr").visible);
  EXPECT_TRUE(w.f.at("dP3check").visible);
  EXPECT_EQ(items(w.f, "TipPogrKanaldP"), (std::vector<std::string>{"относительная", "абсолютная", "приведенная"}));
  selectItem(w.f, "TipPogrKanaldP", "абсолютная");
  EXPECT_EQ(w.f.text("PogrKanaldPEd"), "мА");

  // The third converter repeats the pattern: digital hides the channel error, and index 1 shows it
  // again.
  w.f.userSetChecked("dP3check", true);
  EXPECT_TRUE(w.f.at("GroupBox25").visible);
  EXPECT_FALSE(w.f.at("PogrKanaldPStr").visible);  // the third converter is digital
  w.f.userSetIndex("Qvyh3", 1);
  EXPECT_TRUE(w.f.at("PogrKanaldPStr").visible);

  // A change of the first output starts the chain again.
  w.f.userSetIndex("Qvyh1", 2);
  EXPECT_FALSE(w.f.checked("dP2check"));
  EXPECT_FALSE(w.f.checked("dP3check"));
  EXPECT_FALSE(w.f.at("GroupBox20").visible);
  EXPECT_FALSE(w.f.at("dP3check").visible);
  EXPECT_TRUE(w.f.at("PogrKanaldPStr").visible);

  // A digital first output removes both the chain and the channel row.
  w.f.userSetIndex("Qvyh1", 0);
  EXPECT_FALSE(w.f.at("dP2check").visible);
  EXPECT_FALSE(w.f.at("PogrKanaldPStr").visible);
}

TEST(OutputSignals, PanelIKShowsWhileAChannelIsConverted) {
  struct Case {
    const char* name;
    std::function<void(form::Form&)> edit;
    bool panel;
  } cases[] = {
      {"all digital", [](form::Form&) {}, false},
      {"flow current", [](form::Form& f) { f.userSetIndex("Qvyh1", 2); }, true},
      {"temperature current", [](form::Form& f) {
         f.userSetIndex("T11tip", 1);
         f.userSetIndex("Tvyh1", 1);
       }, true},
      {"resistance thermometer", [](form::Form& f) { f.userSetIndex("T11tip", 0); }, true},
      {"pressure current", [](form::Form& f) { f.userSetIndex("Pvyh1", 1); }, true},
      {"pressure current, condition-constant", [](form::Form& f) {
         f.userSetIndex("Pvyh1", 1);
         f.userSetIndex("TipIzmIzb", 1);
       }, false},
      {"barometer current", [](form::Form& f) {
         f.userSetIndex("TipIzmBar", 0);
         f.userSetIndex("Pbarvyh1", 1);
       }, true},
      {"barometer current, absolute pressure", [](form::Form& f) {
         f.userSetIndex("TipIzmBar", 0);
         f.userSetIndex("Pbarvyh1", 1);
         f.userSetChecked("pr_Pbar", false);
       }, false},
      {"flow current, pIK4 checked", [](form::Form& f) {
         f.userSetIndex("Qvyh1", 2);
         f.userSetChecked("pIK4", true);
       }, false},
      {"working density current", [](form::Form& f) {
         f.userSetIndex("TipPer", 2);
         f.userSetIndex("Rrabvyh1", 1);
       }, true},
      {"temperature current, density method", [](form::Form& f) {
         f.userSetIndex("T11tip", 1);
         f.userSetIndex("Tvyh1", 1);
         f.userSetIndex("TipPer", 2);
       }, false},
  };
  for (const Case& c : cases) {
    Window w;
    // Baseline for every case: a thermometer of kind 1 with a digital output. So the "all digital"
    // row expects no converted channel and no panel.
    w.f.userSetIndex("T11tip", 1);
    w.f.userSetIndex("Tvyh1", 0);
    // The case's edits come after the baseline, so they can override T11tip and Tvyh1.
    c.edit(w.f);
    EXPECT_EQ(w.f.at("PanelIK").visible, c.panel) << c.name;
  }
}

TEST(OutputSignals, PressureChainOnlyForAMeasuredPressure) {
  Window w;
  // With a measured pressure and a current output, the second-converter box and the channel error
  // appear.
  w.f.userSetIndex("Pvyh1", 1);
  EXPECT_TRUE(w.f.at("P2check").visible);
  EXPECT_TRUE(w.f.at("PogrKanalPStr").visible);
  // The second converter starts digital and hides the channel error until its own output becomes
  // current.
  w.f.userSetChecked("P2check", true);
  EXPECT_TRUE(w.f.at("GroupBox28").visible);
  EXPECT_FALSE(w.f.at("PogrKanalPStr").visible);
  w.f.userSetIndex("Pvyh2", 1);
  EXPECT_TRUE(w.f.at("P3check").visible);
  EXPECT_TRUE(w.f.at("PogrKanalPStr").visible);
  // A condition-constant pressure drops the whole chain from view.
  w.f.userSetIndex("TipIzmIzb", 1);
  EXPECT_FALSE(w.f.at("P2check").visible);
  EXPECT_FALSE(w.f.at("PogrKanalPStr").visible);
  // Returning to a measured pressure shows the chain as it was left, down to the third-converter
  // box.
  w.f.userSetIndex("TipIzmIzb", 0);
  EXPECT_TRUE(w.f.at("P3check").visible);
  // A digital first output unchecks the second converter, not only hiding it.
  w.f.userSetIndex("Pvyh1", 0);
  EXPECT_FALSE(w.f.checked("P2check"));
  EXPECT_FALSE(w.f.at("GroupBox28").visible);
}

TEST(Thermometer, KindShowsItsInputs) {
  Window w;
  // Kind 1 with a current output and a second converter: class and range inputs are hidden and the
  // error list has three kinds.
  w.f.userSetIndex("T11tip", 1);
  w.f.userSetIndex("Tvyh1", 1);
  w.f.userSetChecked("T2check", true);
  EXPECT_TRUE(w.f.at("GroupBox26").visible);
  EXPECT_TRUE(w.f.at("Tvyh1").visible);
  EXPECT_FALSE(w.f.at("Tclass").visible);
  EXPECT_FALSE(w.f.at("tmin2str").visible);
  EXPECT_EQ(w.f.suffixes().at(88), " преобразователя температуры");
  EXPECT_EQ(items(w.f, "T2tipPogr"), (std::vector<std::string>{"относительная", "абсолютная", "приведенная"}));

  // Kind 0 (a resistance thermometer) forces the output to index 2, unchecks the second converter,
  // shows the class and tolerance inputs, and hides the first converter's error inputs.
  w.f.userSetIndex("T11tip", 0);
  EXPECT_EQ(w.f.index("Tvyh1"), 2);  // "Аналоговый, Ом"
  EXPECT_FALSE(w.f.checked("T2check"));
  for (const char* n : {"T11str", "T12str", "Label53", "Tclass", "Label154", "Label162", "Label163", "tmin2str",
                        "Tmax2str", "Tpred2Ed"})
    EXPECT_TRUE(w.f.at(n).visible) << n;
  for (const char* n : {"Label52", "T1tipPogr", "T1sisstr", "T1sisEd", "T1tipdopPogr", "T1dopStr", "T1dopEd",
                        "TipAddT1", "Label45", "Label148", "Tvyh1"})
    EXPECT_FALSE(w.f.at(n).visible) << n;
  // Every message in this set names the resistance thermometer.
  for (int m : {88, 89, 90, 153, 154, 155}) EXPECT_EQ(w.f.suffixes().at(m), " термопреобразователя сопротивления");
  EXPECT_TRUE(w.f.at("T2check").visible);
  // With the ohm output going straight to the device, only an absolute channel error in °C is
  // offered.
  EXPECT_EQ(items(w.f, "TipPogrKanalT"), std::vector<std::string>{"абсолютная"});
  EXPECT_EQ(items(w.f, "T2tipPogr"), (std::vector<std::string>{"относительная", "абсолютная"}));
  EXPECT_EQ(w.f.text("PogrKanalTEd"), "°C");
  // Behind a second converter the device gets a current signal: all three kinds, in mA.
  w.f.userSetChecked("T2check", true);
  w.f.userSetIndex("Tvyh2", 1);
  EXPECT_EQ(items(w.f, "TipPogrKanalT"), (std::vector<std::string>{"относительная", "абсолютная", "приведенная"}));
  selectItem(w.f, "TipPogrKanalT", "абсолютная");
  EXPECT_EQ(w.f.text("PogrKanalTEd"), "мА");
}

TEST(Thermometer, ClassFillsTheTolerance) {
  struct Case {
    int cls;
    const char* a;
    const char* b;
    bool editable;
  } cases[] = {{0, "0,1", "0,0017", false}, {1, "0,15", "0,002", false}, {2, "0,3", "0,005", false},
               {3, "0,6", "0,01", false},   {4, "0,6", "0,01", true}};
  // One Window for every row, so each class is selected after the previous one and is always a
  // real change.
  Window w;
  w.f.userSetIndex("T11tip", 0);
  // Classes 0 to 3 fix and lock both coefficients. Class 4 unlocks them and keeps the values left
  // by class 3, 0,6 and 0,01.
  for (const Case& c : cases) {
    w.f.userSetIndex("Tclass", c.cls);
    EXPECT_EQ(w.f.text("T11str"), c.a) << c.cls;
    EXPECT_EQ(w.f.text("T12str"), c.b) << c.cls;
    EXPECT_EQ(w.f.at("T11str").enabled, c.editable) << c.cls;
    EXPECT_EQ(w.f.at("T12str").enabled, c.editable) << c.cls;
  }
  // Re-selecting class 4 doesn't overwrite a typed value: 0,2 stays.
  w.f.userSetText("T11str", "0,2");
  w.f.userSetIndex("Tclass", 4);
  EXPECT_EQ(w.f.text("T11str"), "0,2");
}

// A cleared form shows class A with its tolerance, and a thermometer left at it contributes its
// error: ±(0,15 + 0,002·|t|) °C at t = 10 °C is 0,17 °C, 0,17/283,15 of T.
TEST(Thermometer, ClearedFormHoldsTheToleranceOfClassA) {
  calc::ManualTimer timer;
  calc::MainForm main(timer, ',');
  main.ClearInputs();
  form::Form& f = main.form();
  // Index 1 of the class list is the class A of the comment above, with 0,15 and 0,002 locked.
  EXPECT_EQ(f.index("Tclass"), 1);
  EXPECT_EQ(f.text("T11str"), "0,15");
  EXPECT_EQ(f.text("T12str"), "0,002");
  EXPECT_FALSE(f.at("T11str").enabled);
  f.userSetIndex("T11tip", 0);
  f.userSetIndex("TipPer", 0);
  f.userSetText("Tstr", "10");
  f.userSetText("TminStr", "-50");
  f.userSetText("TmaxStr", "50");
  // Runs the recalculation pass directly, so the result is there without waiting.
  main.recalc().TimerProvTimer();
  const auto r = main.recalc().result();
  const auto& t = r->values.temperature;
  // The pass reads the comma-separated texts as numbers, 0.15 and 0.002.
  EXPECT_DOUBLE_EQ(t.a, 0.15);
  EXPECT_DOUBLE_EQ(t.b, 0.002);
  const calc::budget::Context cx{.pv = r->values, .writeLines = false};
  // The bound is half the relative error: 0.17 / 283.15 × 100 × 0.5 ≈ 0.0300. The temperature
  // component at 10 °C must be above it.
  EXPECT_GT(calc::budget::temperatureComponent(cx, 10).component, 0.17 / 283.15 * 100 * 0.5);
}

TEST(Thermometer, ClassToleranceUsesTheProgramsSeparator) {
  calc::ManualTimer timer;
  // A form whose separator is '.', to check that the class coefficients are written with it.
  calc::MainForm main(timer, '.');
  main.ClearInputs();
  main.form().userSetIndex("T11tip", 0);
  main.form().userSetIndex("Tclass", 2);
  EXPECT_EQ(main.form().text("T11str"), "0.3");
  EXPECT_EQ(main.form().text("T12str"), "0.005");
  // The pass reads them as numbers: no message on the thermometer's tolerance.
  main.recalc().TimerProvTimer();
  // The stored text parses back with the '.' separator to exactly 0.005.
  EXPECT_DOUBLE_EQ(*text::parseDecimal(main.form().text("T12str"), '.'), 0.005);
}

TEST(UnitLabels, AbsoluteErrorsInTheUnitOfTheirQuantity) {
  // One Window for every row. Each row ends on the relative kind, so the next row's label starts
  // at "%".
  Window w;
  struct Case {
    const char* kind;
    const char* label;
    const char* absolute;
  } cases[] = {
      {"P1tipPogr", "P1Ed", "МПа"},          {"P1tipdopPogr", "P1dopEd", "МПа"},
      {"PIzbTipOpr", "PIzbOprEd", "МПа"},    {"PbarTipPogr", "PbarPogrEd", "мм рт.ст."},
      {"PbarTipOpr", "PbarOprEd", "мм рт.ст."}, {"P2tipPogr", "P2Ed", "мА"},
      {"T1tipPogr", "T1sisEd", "°C"},        {"T3tipdopPogr", "T3dopEd", "мА"},
      {"RrabTipPogr", "RrabPogrEd", "кг/м³"}, {"Rst_TipOpr", "Rst_OprEd", "кг/м³"},
      {"TipPogrKanalP", "PogrKanalPEd", "мА"}, {"TipPogrKanalrstdop", "PogrKanalrstdopEd", "мА"},
  };
  for (const Case& c : cases) {
    // Each list switches its unit label between its quantity's unit and "%".
    selectItem(w.f, c.kind, "абсолютная");
    EXPECT_EQ(w.f.text(c.label), c.absolute) << c.kind;
    selectItem(w.f, c.kind, "относительная");
    EXPECT_EQ(w.f.text(c.label), "%") << c.kind;
  }
  // The unit of the pressure carries over.
  selectItem(w.f, "P1tipPogr", "абсолютная");
  // Index 1 of the pressure unit is кПа, and an absolute error already shown takes it over.
  w.f.userSetIndex("PizbEd", 1);
  EXPECT_EQ(w.f.text("P1Ed"), "кПа");
  selectItem(w.f, "PbarTipdopPogr", "абсолютная");
  // Index 3 of the atmospheric-pressure unit is бар, and the additional error's label follows it.
  w.f.userSetIndex("PbarEd", 3);
  EXPECT_EQ(w.f.text("PbarDopPogrEd"), "бар");
}

TEST(Hints, AdditionModeListsShowTheirItem) {
  Window w;
  // The hint is the text of the item selected, for index 0 and index 1 alike.
  w.f.userSetIndex("TipAddT2", 0);
  EXPECT_EQ(w.f.at("TipAddT2").hint, "геометрически сложить");
  w.f.userSetIndex("TipAddKanaldP", 1);
  EXPECT_EQ(w.f.at("TipAddKanaldP").hint, "арифметически сложить");
}

TEST(Replay, KeepsTheValuesJustRead) {
  // Values as a file holds them, set without handlers, then the replay.
  Window w;
  form::Form& f = w.f;
  // setIndex and setChecked store values without running handlers, as a file load does, so nothing
  // is derived until the replay.
  f.setIndex("VidIBK", 1);
  for (const char* n : {"pIK4", "pIK5", "pIK6"}) f.setChecked(n, true);  // a controller covering all
  f.setChecked("pIK8", false);
  f.setIndex("T11tip", 0);
  f.setIndex("Tvyh1", 1);
  f.setIndex("Tclass", 2);
  f.setText("T11str", "0,35");
  f.setText("T12str", "0,006");
  f.setIndex("Qvyh1", 2);
  f.setChecked("dP2check", true);
  f.setIndex("Qvyh2", 1);
  f.setIndex("dP2tipPogr", 2);  // "приведенная" of the list rebuilt for a current signal
  f.setChecked("dP1dopcheck", true);
  f.setText("Diap1minStr", "15");
  f.setText("Diap2maxStr", "15");
  f.setText("QMinStr1", "7");
  // The replay runs every rule over the stored values at once.
  form::replayRules(f);
  // The choices read from the file survive: the controller keeps pIK4 to pIK6, even though a user
  // change of kind would reset them.
  EXPECT_EQ(f.index("VidIBK"), 1);
  for (const char* n : {"pIK4", "pIK5", "pIK6"}) EXPECT_TRUE(f.checked(n)) << n;
  EXPECT_EQ(f.index("Tvyh1"), 1);
  // A class decides its tolerance: class B's coefficients, not the stored ones.
  EXPECT_EQ(f.text("T11str"), "0,3");
  EXPECT_EQ(f.text("T12str"), "0,005");
  EXPECT_FALSE(f.at("T11str").enabled);
  EXPECT_TRUE(f.checked("dP2check"));
  // Index 2 stays valid because the replay rebuilds the list for a current output before it is
  // read.
  EXPECT_EQ(shown(f, "dP2tipPogr"), "приведенная");
  EXPECT_EQ(f.text("Diap1minStr"), "15");
  EXPECT_EQ(f.text("QMinStr1"), "7");
  // The view follows: the controller's caption, layout B, the chain to the second converter.
  EXPECT_EQ(f.at("Label129").caption, "Относительная погрешность контроллера");
  EXPECT_TRUE(f.at("PanelIBK").visible);
  EXPECT_FALSE(f.at("TabSheet7").visible);
  EXPECT_TRUE(f.at("GroupBox20").visible);
  EXPECT_TRUE(f.at("dP3check").visible);
  EXPECT_TRUE(f.at("Diap1minStr").enabled);
}

TEST(Replay, UnitLabelsAndHintsAfterAnyEditAreThoseOfTheReplay) {
  // The fixed-unit texts and the hints are derived like the view: after every edit they equal
  // what the replay derives over the same values.
  Window w;
  form::Form& f = w.f;
  std::vector<std::function<void(form::Form&)>> edits;
  // Builds one edit for each trigger of each rule. Check boxes are toggled and lists try their
  // first three indices.
  for (const form::Rule& r : form::rulesRegistry())
    for (std::string_view t : r.triggers) {
      const form::Control& c = f.at(t);
      const std::string n(t);
      if (c.kind() == form::Kind::CheckBox)
        edits.push_back([n](form::Form& g) { g.userSetChecked(n, !g.checked(n)); });
      else if (c.kind() == form::Kind::List || c.kind() == form::Kind::UnitList || c.kind() == form::Kind::ChoiceGroup)
        for (int i = 0; i < 3; ++i)
          edits.push_back([n, i](form::Form& g) {
            // Checked when the edit runs, because an earlier edit can shrink the list; an index
            // past its end is skipped.
            if (i < static_cast<int>(g.at(n).items.size())) g.userSetIndex(n, i);
          });
    }
  // Collects every fixed-unit text and every list hint, keyed by control name.
  auto derived = [](const form::Form& g) {
    std::map<std::string, std::string> m;
    for (const auto& c : g.controls()) {
      if (c->kind() == form::Kind::FixedUnit) m[c->name()] = c->text;
      if (c->kind() == form::Kind::List) m[c->name() + " hint"] = c->hint;
    }
    return m;
  };
  // The edits accumulate on the same form, so each one starts from the state the previous ones
  // left.
  for (std::size_t k = 0; k < edits.size(); ++k) {
    edits[k](f);
    // A second, default-built form gets only the text, index and checked state of every control,
    // and the replay rebuilds the rest.
    form::Form b;
    for (const auto& c : f.controls()) {
      form::Control& d = b.at(c->name());
      d.text = c->text;
      d.index = c->index;
      d.checked = c->checked;
    }
    form::replayRules(b);
    const auto expected = derived(b);
    const auto actual = derived(f);
    // ASSERT stops at the first mismatch, and the message names the control and the edit's
    // position.
    for (const auto& [n, v] : expected) ASSERT_EQ(actual.at(n), v) << n << " after edit " << k;
  }
}

TEST(ConditionFlags, FollowTheirDefinitions) {
  struct Case {
    int T, sreda, metod, rst, izb, bar, rrab, rstD;
    bool gauge;
    form::ConditionFlags want;
  } cases[] = {
      {1, 0, 0, 1, 0, 1, 0, 0, true, {true, false, true, false, false}},
      {1, 0, 1, 1, 1, 1, 0, 0, false, {false, true, false, false, false}},
      {0, 0, 0, 2, 2, 0, 0, 0, false, {true, true, false, false, false}},
      {2, 0, 0, 1, 1, 1, 1, 2, true, {true, false, true, true, true}},
      {2, 1, 0, 0, 0, 0, 0, 1, false, {false, false, false, false, true}},
  };
  // One Window for every row. setIndex runs no rules, so conditionFlags reads exactly the values
  // set for the row.
  Window w;
  for (const Case& c : cases) {
    form::Form& f = w.f;
    f.setIndex("TipPer", c.T);
    f.setIndex("sreda", c.sreda);
    f.setIndex("metod", c.metod);
    f.setIndex("Tip_rst", c.rst);
    f.setIndex("TipIzmIzb", c.izb);
    f.setIndex("TipIzmBar", c.bar);
    f.setIndex("TipIzmRrab", c.rrab);
    f.setIndex("TipIzmRst", c.rstD);
    // pr_Pbar is set explicitly in each row, so the barometer flag doesn't inherit the previous
    // row's box.
    f.setChecked("pr_Pbar", c.gauge);
    // Each flag is compared on its own, and the streamed inputs are the ones that flag depends on.
    const form::ConditionFlags got = form::conditionFlags(f);
    EXPECT_EQ(got.UslPostGaz, c.want.UslPostGaz) << c.T << c.rst;
    EXPECT_EQ(got.UslPostDavl, c.want.UslPostDavl) << c.T << c.izb;
    EXPECT_EQ(got.UslPostBar, c.want.UslPostBar) << c.gauge << c.bar;
    EXPECT_EQ(got.UslPostRrab, c.want.UslPostRrab) << c.T << c.rrab;
    EXPECT_EQ(got.UslPostRst, c.want.UslPostRst) << c.T << c.rstD;
  }
}
