// Reading and validation of the computing device, the measuring complex and the flowmeter:
// what the pass values hold for the budget, and which message each wrong input raises.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "calc/main_form.h"

using namespace tarikon;
using calc::budget::ErrorKind;

namespace {

using Sets = std::vector<std::pair<const char*, const char*>>;

// A metering point whose device and flowmeter inputs are valid: a flowmeter of 5 … 250 m³/h
// with a current output (so that the device converts its signal) and a measuring complex of the
// same range. The window shows the complex's group only when its error covers the transducers,
// and then no conversion channel: for reading every input at once it is shown here by hand.
struct Point {
  calc::ManualTimer timer;
  calc::MainForm main{timer, ','};
  form::Form& f = main.form();
  Point() {
    main.ClearInputs();
    set({{"Qvyh1", "2"}});
    f.setVisible("PanelIBK", true);
    set({{"Tstr", "20"},        {"QpredMinStr", "5"},  {"QpredMaxStr", "250"}, {"QMinStr1", "5"},
         {"QMaxStr1", "250"},   {"TminStr1", "-20"},   {"TmaxStr1", "60"},     {"PminStr1", "0"},
         {"PmaxStr1", "10"},    {"CompDiap1minStr", "10"}});
  }
  void set(const Sets& sets) {
    for (const auto& [name, value] : sets) {
      form::Control& c = f.at(name);
      if (c.kind() == form::Kind::List || c.kind() == form::Kind::UnitList) f.userSetIndex(name, std::stoi(value));
      else if (c.kind() == form::Kind::CheckBox) f.userSetChecked(name, std::string(value) == "1");
      else f.userSetText(name, value);
    }
  }
  const calc::PassResult& pass() {
    main.recalc().TimerProvTimer();
    return *main.recalc().result();
  }
};

// The messages of the device and flowmeter pages a pass raised.
std::vector<int> ownMessages(const calc::PassResult& r) {
  std::vector<int> v;
  for (const auto& m : r.messages)
    if ((m.n >= 41 && m.n <= 86) || m.n == 219) v.push_back(m.n);
  return v;
}

TEST(FlowValidation, ValidPointRaisesNothing) {
  Point p;
  EXPECT_EQ(ownMessages(p.pass()), std::vector<int>{});
}

TEST(FlowValidation, EachWrongInputRaisesItsMessage) {
  struct Case {
    Sets sets;
    std::vector<int> expected;
  };
  const std::vector<Case> cases = {
      {{{"CompPogrStr", "-0,1"}}, {41}},
      {{{"CompPogrDopStr", "x"}}, {42}},
      {{{"CompVrStr", "-1"}}, {43}},
      {{{"CompVrStr", "-1"}, {"pIK7", "1"}}, {}},  // the device's error includes the time
      {{{"PogrKanaldPStr", "-1"}, {"PogrKanaldPdopStr", "-1"}}, {44, 50}},
      {{{"QMinStr1", "0"}}, {56}},
      {{{"QMaxStr1", "-5"}}, {57, 58, 68}},
      {{{"QMinStr1", "300"}}, {58, 68}},
      {{{"pr_V", "1"}, {"Qstr", "300"}, {"TauStr", "1"}}, {59, 219}},
      {{{"pr_V", "1"}, {"Qstr", "300"}, {"TauStr", "1"}, {"Qtip1", "1"}}, {219}},  // at standard conditions
      {{{"TminStr1", "60"}}, {62, 63}},
      {{{"Tstr", "70"}}, {63}},
      {{{"PminStr1", "-1"}}, {64}},
      {{{"PmaxStr1", "0"}}, {65, 66}},
      {{{"PmaxStr1", "0,5"}, {"PminStr1", "0,1"}}, {67}},  // the pass pressure outside 0,1 … 0,5 Pa
      {{{"CompDiap1minStr", "100"}}, {68}},  // 100 % of Qв is not below Qв
      {{{"CompDiap1minStr", "Qн"}}, {}},
      {{{"CompDiap1sisStr", "-1"}}, {70}},
      {{{"CompDopCheck", "1"}, {"CompDiap2minStr", "20"}}, {69}},  // above the main range's limit
      {{{"CompDopCheck", "1"}, {"CompDiap2minStr", "Qн"}, {"CompDiap2sisStr", "-2"}}, {71}},
      {{{"CompDopPogr2Str", "-1"}}, {72}},
      {{{"QpredMinStr", "-1"}}, {73}},
      {{{"QpredMaxStr", "-1"}}, {74, 75, 76}},
      {{{"QpredMinStr", "250"}}, {75, 76}},
      {{{"dP1dopcheck", "1"}, {"Diap1minStr", "100"}, {"Diap1Ed", "0"}, {"Diap2minStr", "Qн"}}, {76}},
      // The lower limit of the second range is typed only with a third range below it.
      {{{"dP1dopcheck", "1"}, {"Diap1minStr", "20"}, {"dP1dop3check", "1"}, {"Diap2minStr", "1"}},
       {77, 78}},  // 1 % of Qв is below Qн
      {{{"dP1dopcheck", "1"}, {"Diap1minStr", "20"}, {"Diap1Ed", "0"}, {"dP1dop3check", "1"}, {"Diap2minStr", "60"},
        {"Diap2Ed", "1"}},
       {77}},  // b2 = 60 % of Qв = 150 ≥ b1 = 50 (the unit of Diap1Ed counts)
      {{{"dP1dopcheck", "1"}, {"Diap1minStr", "20"}, {"dP1dop3check", "1"}, {"Diap2minStr", "Qн"}}, {78}},
      {{{"dP1sisstr", "-1"}}, {79}},
      {{{"dP1dopcheck", "1"}, {"Diap1minStr", "20"}, {"Diap2minStr", "Qн"}, {"dP1dopsisStr", "-1"}}, {80}},
      {{{"dP1dopcheck", "1"}, {"Diap1minStr", "20"}, {"dP1dop3check", "1"}, {"Diap2minStr", "4"},
        {"dP1dop3sisStr", "-1"}},
       {81}},
      {{{"dp1dopStr", "-1"}}, {82}},
      {{{"dP2check", "1"}, {"dP2sisstr", "-1"}, {"dp2dopStr", "-1"}}, {83, 84}},
      {{{"dP2check", "1"}, {"dP3check", "1"}, {"dP3sisstr", "-1"}, {"dp3dopStr", "-1"}}, {85, 86}},
      {{{"dP3check", "1"}, {"dP3sisstr", "-1"}}, {}},  // a third converter only after a second
      {{{"pr_V", "1"}, {"Qstr", "2"}, {"TauStr", "1"}}, {59, 219}},
  };
  for (const Case& c : cases) {
    Point p;
    p.set(c.sets);
    std::string what;
    for (const auto& [n, v] : c.sets) what += std::string(n) + "=" + v + " ";
    EXPECT_EQ(ownMessages(p.pass()), c.expected) << what;
  }
}

TEST(FlowValidation, FlowmeterValues) {
  Point p;
  p.set({{"Qvyh1", "2"}, {"dP1dopcheck", "1"}, {"Diap1minStr", "20"}, {"Diap1Ed", "0"}, {"dP1dop3check", "1"},
         {"Diap2minStr", "4"}, {"dP1tipPogr", "0"}, {"dP1sisstr", "1"}, {"dP1dopdiapTipPogr", "1"},
         {"dP1dopsisStr", "1,5"}, {"dP1dop3diapTipPogr", "0"}, {"dP1dop3sisStr", "3"}, {"dp1tipdopPogr", "1"},
         {"dp1dopStr", "0,2"}, {"TipAdddP1", "0"}, {"dP2check", "1"}, {"Qvyh2", "1"}, {"dP2sisstr", "0,1"},
         {"dp2dopStr", "0,016"}, {"TipAdddP2", "1"}});
  // The kinds of the second converter go by the texts its lists show.
  p.f.setItems("dP2tipPogr", {"относительная", "абсолютная", "приведенная"});
  p.f.setIndex("dP2tipPogr", 2);
  p.f.setItems("dP2tipdopPogr", {"относительная", "абсолютная", "приведенная"});
  p.f.setIndex("dP2tipdopPogr", 1);
  const calc::PassValues& pv = p.pass().values;
  const calc::FlowmeterValues& f = pv.flow;
  EXPECT_TRUE(f.used);
  EXPECT_EQ(pv.Qmin, 5);
  EXPECT_EQ(pv.Qmax, 250);
  EXPECT_EQ(f.output, 2);
  EXPECT_TRUE(f.range2);
  EXPECT_TRUE(f.range3);
  EXPECT_DOUBLE_EQ(f.b1, 50);  // 20 % of Qв
  EXPECT_DOUBLE_EQ(f.b2, 10);  // 4 % of Qв
  EXPECT_EQ(f.main.kind, ErrorKind::Relative);
  EXPECT_EQ(f.main.value, 1);
  EXPECT_EQ(f.lower1.kind, ErrorKind::Reduced);
  EXPECT_EQ(f.lower1.value, 1.5);
  EXPECT_EQ(f.lower2.kind, ErrorKind::Relative);
  EXPECT_EQ(f.lower2.value, 3);
  EXPECT_EQ(f.additional.kind, ErrorKind::Reduced);
  EXPECT_EQ(f.additional.value, 0.2);
  EXPECT_EQ(f.addition, 0);
  EXPECT_TRUE(f.second.used);
  EXPECT_EQ(f.second.basic.kind, ErrorKind::Reduced);
  EXPECT_EQ(f.second.additional.kind, ErrorKind::Absolute);
  EXPECT_EQ(f.second.additional.value, 0.016);
  EXPECT_EQ(f.second.addition, 1);
  EXPECT_EQ(f.secondOutput, 1);
  EXPECT_FALSE(f.third.used);
}

TEST(FlowValidation, ConvertersCountOnlyWhileShown) {
  Point p;
  p.set({{"dP2check", "1"}, {"dP3check", "1"}});
  p.f.setVisible("dP3check", false);
  calc::PassValues pv = p.pass().values;
  EXPECT_TRUE(pv.flow.second.used);
  EXPECT_FALSE(pv.flow.third.used);
  p.f.setVisible("dP2check", false);
  p.f.setVisible("dP3check", true);
  p.f.notifyUserChange("dP2check");
  pv = p.pass().values;
  EXPECT_FALSE(pv.flow.second.used);
  EXPECT_FALSE(pv.flow.third.used);  // the third follows the second in the chain
}

TEST(FlowValidation, FlowmeterHiddenTakesTheComplexRange) {
  Point p;
  p.set({{"QMinStr1", "2"}, {"QMaxStr1", "160"}, {"QpredMinStr", "-1"}});
  p.f.setVisible("TabSheet7", false);
  const calc::PassResult& r = p.pass();
  EXPECT_FALSE(r.values.flow.used);
  EXPECT_EQ(r.values.Qmin, 2);
  EXPECT_EQ(r.values.Qmax, 160);
  EXPECT_FALSE(r.raised(73));  // the flowmeter is not read
}

TEST(FlowValidation, DeviceAndComplexValues) {
  Point p;
  p.set({{"VidIBK", "3"}, {"CompPogrStr", "0,1"}, {"CompPogrDopStr", "0,05"}, {"TipAddCompPogr", "0"},
         {"CompVrStr", "0,01"}, {"CompDopCheck", "1"}, {"CompDiap1minStr", "20"}, {"CompDiap1Ed", "1"},
         {"CompDiap2minStr", "Qн"}, {"CompDiap1sisStr", "1"}, {"CompDiap2sisStr", "2"}, {"CompDopPogr2Str", "0,5"},
         {"PmaxEd1", "2"}, {"PminStr1", "0,1"}, {"PmaxStr1", "2"}});
  p.f.setVisible("PanelIBK", true);
  calc::PassValues pv = p.pass().values;
  const calc::DeviceValues& d = pv.device;
  EXPECT_EQ(d.kind, 3);
  EXPECT_EQ(d.basic, 0.1);
  EXPECT_EQ(d.additional, 0.05);
  EXPECT_EQ(d.addition, 0);
  EXPECT_EQ(d.timeError, 0.01);
  EXPECT_TRUE(d.complex.used);
  EXPECT_EQ(d.complex.boundary, 20);  // in m³/h
  EXPECT_EQ(d.complex.lowerBoundary, 5);
  EXPECT_TRUE(d.complex.lowerRange);
  EXPECT_EQ(d.complex.main.kind, ErrorKind::Relative);
  EXPECT_EQ(d.complex.lower.value, 2);
  EXPECT_EQ(d.complex.additional.value, 0.5);
  EXPECT_DOUBLE_EQ(d.complex.Pmin, 1e5);  // MPa to Pa
  EXPECT_DOUBLE_EQ(d.complex.Pmax, 2e6);

  // The percent unit: 20 % of Qв.
  p.set({{"CompDiap1Ed", "0"}});
  pv = p.pass().values;
  EXPECT_DOUBLE_EQ(pv.device.complex.boundary, 50);

  // Without the group nothing of the complex is read, and the control points may be given at
  // either conditions.
  p.set({{"QMinStr1", "-3"}});
  p.f.setVisible("PanelIBK", false);
  p.f.setEnabled("KTtip", false);
  p.f.notifyUserChange("QMinStr1");
  const calc::PassResult& r = p.pass();
  EXPECT_FALSE(r.values.device.complex.used);
  EXPECT_FALSE(r.raised(56));
  EXPECT_TRUE(p.f.at("KTtip").enabled);
  // The time error is not read while the device's error includes it.
  p.set({{"pIK7", "1"}});
  EXPECT_EQ(p.pass().values.device.timeError, 0);
}

TEST(FlowValidation, DeviceFlowChannelRowOnlyWhileShown) {
  Point p;
  // With a current signal the kinds are "относительная", "абсолютная", "приведенная".
  p.set({{"TipPogrKanaldP", "2"}, {"PogrKanaldPStr", "0,1"}, {"TipPogrKanaldPdop", "0"},
         {"PogrKanaldPdopStr", "0,05"}, {"TipAddKanaldP", "0"}});
  p.f.setVisible("PanelIK", true);
  p.f.setVisible("PogrKanaldPStr", true);
  calc::PassValues pv = p.pass().values;
  EXPECT_TRUE(pv.device.flowChannel.used);
  EXPECT_EQ(pv.device.flowChannel.basic.kind, ErrorKind::Reduced);
  EXPECT_EQ(pv.device.flowChannel.basic.value, 0.1);
  EXPECT_EQ(pv.device.flowChannel.additional.kind, ErrorKind::Relative);
  EXPECT_EQ(pv.device.flowChannel.addition, 0);
  p.f.setVisible("PogrKanaldPStr", false);
  p.f.notifyUserChange("PogrKanaldPStr");
  EXPECT_FALSE(p.pass().values.device.flowChannel.used);
  p.f.setVisible("PogrKanaldPStr", true);
  p.f.setVisible("PanelIK", false);
  p.f.notifyUserChange("PanelIK");
  EXPECT_FALSE(p.pass().values.device.flowChannel.used);
}

}  // namespace
