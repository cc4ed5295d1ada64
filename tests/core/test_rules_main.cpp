// State rules of the main pages over the Form: the conversion method, medium and
// compressibility method, the kind of pressure, the condition-constant modes, the gas
// parameters, the switches, the ambient temperatures and the control points. Every case starts
// from the cleared inputs (TipPer 1, natural gas, metod 0, pr_Pbar checked, TipIzmIzb 0,
// TipIzmBar 1, Tip_rst 1, pIK5 unchecked, pIK8 checked) and makes user edits.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "calc/main_form.h"
#include "form/rules.h"

using namespace tarikon;

namespace {

struct Fixture {
  calc::ManualTimer timer;
  calc::MainForm main{timer, ','};
  form::Form& f = main.form();
  Fixture() { main.ClearInputs(); }
};

// One user edit: a list index, a check box or a text.
struct Edit {
  std::string name;
  int index = -1;     // a list or choice group
  int checked = -1;   // a check box: 0 or 1
  std::string text{}; // a typed field, when index and checked are unset
};

void apply(form::Form& f, const Edit& e) {
  if (e.index >= 0)
    f.userSetIndex(e.name, e.index);
  else if (e.checked >= 0)
    f.userSetChecked(e.name, e.checked == 1);
  else
    f.userSetText(e.name, e.text);
}

}  // namespace

TEST(MainPageRules, ConversionMethodMediumAndCompressibilityMethodChooseWhatIsShown) {
  // Rows of the method table, checked through what the user sees (the control and every
  // container up to its page tab).
  struct Case {
    int T, sreda, metod;
    std::vector<std::string> shown, hidden;
  } cases[] = {
      {0, 0, 0, {"RstStr", "Tstr", "PizbStr", "TabSheet9", "TabSheet8", "PanelTo"},
       {"sostav", "pr_Pbar", "PbarStr", "TabSheet14", "rrab_Str", "TabSheet3", "PanelPIzbo", "PanelPbaro",
        "PminStr1"}},
      {1, 0, 0, {"RstStr", "pr_Pbar", "PbarStr", "TabSheet14", "PanelPIzbo", "GroupBox5", "GroupBox6"},
       {"sostav", "sost_iso", "sost_113", "Memo_113", "rrab_Str", "GroupBox3"}},
      {1, 0, 1, {"sostav", "TipPogrSost"}, {"RstStr", "sost_iso", "sost_113"}},
      {1, 0, 2, {"sost_iso"}, {"RstStr", "sostav", "sost_113"}},
      {1, 1, 0, {"sost_113", "Memo_113"}, {"RstStr", "sostav", "sost_iso"}},
      // Associated gas keeps its composition whatever compressibility method natural gas had.
      {1, 1, 2, {"sost_113"}, {"sost_iso", "RstStr"}},
      {2, 0, 0, {"rrab_Str", "rst_str", "TabSheet3", "TabSheet5", "GroupBox3", "GroupBox12"},
       {"Tstr", "PizbStr", "TabSheet9", "TabSheet8", "TabSheet14", "GroupBox5", "GroupBox6", "pIK2", "pIK5",
        "RstStr", "sostav", "PanelTo", "PizboCheck"}},
  };
  for (const Case& c : cases) {
    Fixture x;
    x.f.userSetIndex("sreda", c.sreda);
    x.f.userSetIndex("metod", c.metod);
    x.f.userSetIndex("TipPer", c.T);
    for (const auto& n : c.shown) EXPECT_TRUE(x.f.isShown(n)) << n << " T=" << c.T << " sreda=" << c.sreda << " metod=" << c.metod;
    for (const auto& n : c.hidden) EXPECT_FALSE(x.f.isShown(n)) << n << " T=" << c.T << " sreda=" << c.sreda << " metod=" << c.metod;
  }
}

TEST(MainPageRules, CompressibilityMethodIsEnabledForNaturalGasOnly) {
  // Associated gas is computed by its own method whatever `metod` holds: the choice is
  // disabled, keeps its value and comes back with natural gas, under every conversion.
  for (int T : {0, 1, 2}) {
    Fixture x;
    x.f.userSetIndex("TipPer", T);
    x.f.userSetIndex("metod", 2);
    EXPECT_TRUE(x.f.at("metod").enabled) << T;
    x.f.userSetIndex("sreda", 1);
    EXPECT_FALSE(x.f.at("metod").enabled) << T;
    EXPECT_EQ(x.f.index("metod"), 2) << T;
    // A load sets the values with the rules quiet and then replays them.
    x.f.setLoading(true);
    x.f.setIndex("sreda", 0);
    x.f.setLoading(false);
    form::replayRules(x.f);
    EXPECT_TRUE(x.f.at("metod").enabled) << T;
    x.f.setLoading(true);
    x.f.setIndex("sreda", 1);
    x.f.setLoading(false);
    form::replayRules(x.f);
    EXPECT_FALSE(x.f.at("metod").enabled) << T;
    x.f.userSetIndex("sreda", 0);
    EXPECT_TRUE(x.f.at("metod").enabled) << T;
  }
}

TEST(MainPageRules, ChoosingTFixesAndLocksTheModesAndPTZFreesThem) {
  Fixture x;
  x.f.userSetIndex("TipIzmIzb", 1);
  x.f.userSetIndex("TipPer", 0);
  // "Принимается условно-постоянным, не корректируется" for the pressure, "Принимаются
  // условно-постоянными, не корректируются" for the gas parameters, both disabled; no
  // atmospheric pressure; the pressure page stays, the atmospheric-pressure page goes.
  EXPECT_EQ(x.f.index("TipIzmIzb"), 2);
  EXPECT_FALSE(x.f.at("TipIzmIzb").enabled);
  EXPECT_EQ(x.f.index("Tip_rst"), 2);
  EXPECT_FALSE(x.f.at("Tip_rst").enabled);
  EXPECT_FALSE(x.f.checked("pr_Pbar"));
  EXPECT_TRUE(x.f.at("TabSheet8").visible);
  EXPECT_FALSE(x.f.at("TabSheet14").visible);
  EXPECT_EQ(x.f.at("pIK5").caption, "погрешности первичных (вторичных) преобразователей температуры газа");
  // The mode rules follow the new values: condition-constant, not corrected.
  EXPECT_TRUE(x.f.at("PIzbBoxUsl").visible);
  EXPECT_FALSE(x.f.at("PanelP").visible);
  EXPECT_FALSE(x.f.at("PIzbOprStr").visible);
  EXPECT_FALSE(x.f.at("RstStr").enabled);
  EXPECT_FALSE(x.f.at("PanelR4").visible);
  EXPECT_EQ(x.f.at("Label208").caption, "Условно-постоянное значение");

  x.f.userSetIndex("TipPer", 1);
  EXPECT_EQ(x.f.index("TipIzmIzb"), 0);
  EXPECT_TRUE(x.f.at("TipIzmIzb").enabled);
  EXPECT_EQ(x.f.index("Tip_rst"), 1);
  EXPECT_TRUE(x.f.at("Tip_rst").enabled);
  EXPECT_EQ(x.f.at("pIK5").caption,
            "погрешности первичных (вторичных) преобразователей температуры и давления газа");
}

TEST(MainPageRules, ACoveringDeviceHidesTheTemperatureAndPressurePages) {
  struct Case {
    int pIK5, pIK8;
    bool tabs;
  } cases[] = {{0, 0, true}, {0, 1, true}, {1, 1, true}, {1, 0, false}};
  for (const Case& c : cases) {
    Fixture x;
    x.f.userSetIndex("TipIzmBar", 0);  // a measured atmospheric pressure has its ambient temperature
    x.f.userSetChecked("pIK8", c.pIK8 == 1);
    x.f.userSetChecked("pIK5", c.pIK5 == 1);
    ASSERT_EQ(x.f.checked("pIK5"), c.pIK5 == 1);
    ASSERT_EQ(x.f.checked("pIK8"), c.pIK8 == 1);
    for (const char* tab : {"TabSheet9", "TabSheet8", "TabSheet14"})
      EXPECT_EQ(x.f.at(tab).visible, c.tabs) << tab << " pIK5=" << c.pIK5 << " pIK8=" << c.pIK8;
    // The ambient temperatures of the instruments go with their pages.
    EXPECT_EQ(x.f.isShown("ToCheck"), c.tabs);
    EXPECT_EQ(x.f.isShown("PizboCheck"), c.tabs);
    EXPECT_EQ(x.f.isShown("PbaroCheck"), c.tabs);
    EXPECT_TRUE(x.f.isShown("dPoCheck"));
  }
}

TEST(MainPageRules, TheKindOfPressureRelabelsAndRenamesTheMessageWord) {
  struct Case {
    bool gauge;
    const char *label4, *tab8, *groupBox6, *label161, *pizbo, *word;
  } cases[] = {
      {true, "Избыточное давление (P)", "СИ избыточного давления", "Изменение изб. давления",
       "Диапазон измерений избыточного давления газа (Pн - Pв)", "СИ (преобразователя) избыточного давления (to3)",
       " избыточного давления газа"},
      {false, "Абсолютное давление (P)", "СИ абсолютного давления", "Изменение абс. давления",
       "Диапазон измерений абсолютного давления газа (Pн - Pв)", "СИ (преобразователя) абсолютного давления (to3)",
       " абсолютного давления газа"},
  };
  for (const Case& c : cases) {
    Fixture x;
    x.f.userSetIndex("TipIzmBar", 0);
    x.f.userSetChecked("pr_Pbar", !c.gauge);
    x.f.userSetChecked("pr_Pbar", c.gauge);
    EXPECT_EQ(x.f.at("Label4").caption, c.label4);
    EXPECT_EQ(x.f.at("TabSheet8").caption, c.tab8);
    EXPECT_EQ(x.f.at("GroupBox6").caption, c.groupBox6);
    EXPECT_EQ(x.f.at("Label161").caption, c.label161);
    EXPECT_EQ(x.f.at("PizboCheck").caption, c.pizbo);
    EXPECT_EQ(x.f.at("TabSheet14").visible, c.gauge);
    EXPECT_EQ(x.f.at("PbarStr").visible, c.gauge);
    EXPECT_EQ(x.f.isShown("PbaroCheck"), c.gauge);
    for (int n : {46, 52, 100, 101, 102, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114})
      EXPECT_EQ(x.f.suffixes().at(n), c.word) << n;
    for (int n : {162, 163, 164})
      EXPECT_EQ(x.f.suffixes().at(n), std::string(c.word) + " во вкладке \"Расчет погрешностей\"") << n;
    EXPECT_EQ(x.f.suffixes().count(103), 0u);
    EXPECT_EQ(x.f.suffixes().count(104), 0u);
  }
}

TEST(MainPageRules, ThePassShowsTheWordOfTheKindOfPressure) {
  Fixture x;
  x.f.userSetChecked("pr_Pbar", false);
  x.f.userSetIndex("TipIzmIzb", 1);
  x.f.userSetText("PIzbMinStr", "абв");
  x.main.recalc().TimerProvTimer();
  EXPECT_EQ(x.main.recalc().result()->textOf(100),
            "Неверное значение нижнего предела диапазона возможного изменения абсолютного давления газа");
}

TEST(MainPageRules, ConditionConstantModesShowTheirGroups) {
  // For each mode drop-down and value: the group of the constant value, the instrument, an
  // element shown only for a corrected value, the value edit's enabled state and the enabled
  // state of the control-point group.
  struct Case {
    int T;
    const char* mode;
    int M;
    const char *usl, *instrument, *corrected, *value;
    bool valueEnabled;
    const char* points;
    bool pointsEnabled;
  } cases[] = {
      {1, "TipIzmIzb", 0, "PIzbBoxUsl", "PanelP", "PIzbOprStr", "PizbStr", true, "GroupBox6", true},
      {1, "TipIzmIzb", 1, "PIzbBoxUsl", "PanelP", "PIzbOprStr", "PizbStr", true, "GroupBox6", false},
      {1, "TipIzmIzb", 2, "PIzbBoxUsl", "PanelP", "PIzbOprStr", "PizbStr", false, "GroupBox6", false},
      {1, "TipIzmBar", 0, "PbarBoxUsl", "PbarBox", "PbarOprStr", "PbarStr", true, "GroupBox5", true},
      {1, "TipIzmBar", 1, "PbarBoxUsl", "PbarBox", "PbarOprStr", "PbarStr", true, "GroupBox5", true},
      {1, "TipIzmBar", 2, "PbarBoxUsl", "PbarBox", "PbarOprStr", "PbarStr", false, "GroupBox5", true},
      {2, "TipIzmRrab", 0, "RrabBoxUsl", "RrabBox", "Rrab_OprStr", "rrab_Str", true, "GroupBox3", true},
      {2, "TipIzmRrab", 1, "RrabBoxUsl", "RrabBox", "Rrab_OprStr", "rrab_Str", true, "GroupBox3", false},
      {2, "TipIzmRrab", 2, "RrabBoxUsl", "RrabBox", "Rrab_OprStr", "rrab_Str", false, "GroupBox3", false},
      {2, "TipIzmRst", 0, "RstBoxUsl", "RstBox", "Rst_OprStr", "rst_str", true, "GroupBox12", true},
      {2, "TipIzmRst", 1, "RstBoxUsl", "RstBox", "Rst_OprStr", "rst_str", true, "GroupBox12", false},
      {2, "TipIzmRst", 2, "RstBoxUsl", "RstBox", "Rst_OprStr", "rst_str", false, "GroupBox12", false},
  };
  for (const Case& c : cases) {
    Fixture x;
    x.f.userSetIndex("TipPer", c.T);
    x.f.userSetIndex(c.mode, c.M);
    const std::string where = std::string(c.mode) + "=" + std::to_string(c.M);
    EXPECT_EQ(x.f.at(c.usl).visible, c.M != 0) << where;
    EXPECT_EQ(x.f.at(c.instrument).visible, c.M == 0) << where;
    EXPECT_EQ(x.f.at(c.corrected).visible, c.M == 1) << where;
    EXPECT_EQ(x.f.at(c.value).enabled, c.valueEnabled) << where;
    EXPECT_EQ(x.f.at(c.points).enabled, c.pointsEnabled) << where;
  }
}

TEST(MainPageRules, AHiddenPressurePageLeavesThePressureTyped) {
  // With the pressure page covered by the device, the pressure and its control points are typed
  // whatever the mode says.
  Fixture x;
  x.f.userSetIndex("TipIzmIzb", 2);
  EXPECT_FALSE(x.f.at("PizbStr").enabled);
  EXPECT_FALSE(x.f.at("GroupBox6").enabled);
  x.f.userSetChecked("pIK8", false);
  x.f.userSetChecked("pIK5", true);
  ASSERT_FALSE(x.f.at("TabSheet8").visible);
  EXPECT_TRUE(x.f.at("PizbStr").enabled);
  EXPECT_TRUE(x.f.at("GroupBox6").enabled);
}

TEST(MainPageRules, GasParametersFollowTheirMode) {
  struct Case {
    int M;
    bool valueEnabled, kor, error, range, deviation;
    const char *valueLabel, *errorLabel;
  } cases[] = {
      {0, true, false, true, false, false, "Измеренное значение", "Погрешность определения"},
      {1, true, true, true, true, true, "Условно-постоянное значение", "Погрешность условно-постоянного значения"},
      {2, false, false, false, true, false, "Условно-постоянное значение",
       "Погрешность условно-постоянного значения"},
  };
  for (const Case& c : cases) {
    Fixture x;
    x.f.userSetIndex("Tip_rst", c.M);
    for (const char* v : {"RstStr", "N2Str", "CO2Str"}) EXPECT_EQ(x.f.at(v).enabled, c.valueEnabled) << v << c.M;
    EXPECT_EQ(x.f.at("Tip_Kor").visible, c.kor);
    for (const char* p : {"PanelR2", "PanelN2", "PanelC2"}) EXPECT_EQ(x.f.at(p).visible, c.error) << p << c.M;
    for (const char* p : {"PanelR3", "PanelN3", "PanelC3"}) EXPECT_EQ(x.f.at(p).visible, c.range) << p << c.M;
    for (const char* p : {"PanelR4", "PanelN4", "PanelC4"}) EXPECT_EQ(x.f.at(p).visible, c.deviation) << p << c.M;
    for (const char* l : {"Label208", "Label212", "Label219"}) EXPECT_EQ(x.f.at(l).caption, c.valueLabel) << l;
    for (const char* l : {"Label203", "Label213", "Label220"}) EXPECT_EQ(x.f.at(l).caption, c.errorLabel) << l;
  }
}

TEST(MainPageRules, SwitchesOfAccuracyAndResult) {
  struct Case {
    std::vector<Edit> edits;
    std::vector<std::string> shown, hidden, unchecked;
  } cases[] = {
      // Unchecking pr_Norma leaves both requirements unchecked; checking it again shows them so.
      {{{.name = "pr_Norma", .checked = 1}, {.name = "pr_U0", .checked = 1}, {.name = "pr_U1", .checked = 1},
        {.name = "pr_Norma", .checked = 0}},
       {},
       {"pr_U0", "pr_U1", "Klass", "LabelU1"},
       {"pr_U0", "pr_U1"}},
      {{{.name = "pr_Norma", .checked = 1}, {.name = "pr_U1", .checked = 1}, {.name = "pr_Norma", .checked = 0},
        {.name = "pr_Norma", .checked = 1}},
       {"pr_U0", "pr_U1"},
       {"Klass"},
       {"pr_U0", "pr_U1"}},
      {{{.name = "pr_Norma", .checked = 1}, {.name = "pr_U1", .checked = 1}}, {"Klass", "LabelU1"}, {}, {}},
      {{{.name = "pr_V", .checked = 1}}, {"Qstr", "TauStr"}, {}, {}},
      {{{.name = "pr_V", .checked = 0}}, {}, {"Qstr", "TauStr"}, {}},
      {{{.name = "metod", .index = 1}, {.name = "TipPogrMetan", .checked = 1}}, {"TipMetan"}, {}, {}},
      {{{.name = "metod", .index = 1}, {.name = "TipPogrMetan", .checked = 0}}, {"TipPogrSost"}, {"TipMetan"}, {}},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    Fixture x;
    for (const Edit& e : cases[i].edits) apply(x.f, e);
    for (const auto& n : cases[i].shown) EXPECT_TRUE(x.f.isShown(n)) << n << " case " << i;
    for (const auto& n : cases[i].hidden) EXPECT_FALSE(x.f.isShown(n)) << n << " case " << i;
    for (const auto& n : cases[i].unchecked) EXPECT_FALSE(x.f.checked(n)) << n << " case " << i;
  }
}

TEST(MainPageRules, GostMethodForcesRelativeCompositionErrors) {
  Fixture x;
  x.f.userSetIndex("metod", 1);
  x.f.userSetIndex("TipPogrSost", 1);
  x.f.userSetChecked("TipPogrMetan", true);
  EXPECT_EQ(x.f.index("TipPogrSost"), 0);
  EXPECT_FALSE(x.f.at("TipPogrSost").enabled);
  x.f.userSetChecked("TipPogrMetan", false);
  EXPECT_TRUE(x.f.at("TipPogrSost").enabled);
  EXPECT_EQ(x.f.index("TipPogrSost"), 0);
}

TEST(MainPageRules, CalculationModeCaptions) {
  Fixture x;
  x.f.userSetIndex("Raschet", 1);
  EXPECT_EQ(x.f.at("TabSheet11").caption, "Расчет неопределенностей");
  EXPECT_EQ(x.f.at("GroupBox1").caption, "Таблица расчета неопределенностей результатов измерений");
  x.f.userSetIndex("Raschet", 0);
  EXPECT_EQ(x.f.at("TabSheet11").caption, "Расчет погрешностей");
  EXPECT_EQ(x.f.at("GroupBox1").caption, "Таблица расчета погрешностей результатов измерений");
}

TEST(MainPageRules, AmbientEditsFollowTheirCheckBoxes) {
  struct Case {
    const char *check, *field;
  } cases[] = {{"dPoCheck", "dPoStr"}, {"ToCheck", "ToStr"}, {"PizboCheck", "PizboStr"}, {"PbaroCheck", "PbaroStr"}};
  for (const Case& c : cases) {
    Fixture x;
    // The cleared atmospheric pressure is condition-constant: its ambient panel needs a barometer.
    x.f.userSetIndex("TipIzmBar", 0);
    EXPECT_FALSE(x.f.isShown(c.field)) << c.field;
    x.f.userSetChecked(c.check, true);
    EXPECT_TRUE(x.f.isShown(c.field)) << c.field;
    x.f.userSetChecked(c.check, false);
    EXPECT_FALSE(x.f.isShown(c.field)) << c.field;
  }
  // A check box that goes hides its edit, checked or not.
  Fixture x;
  x.f.userSetChecked("PizboCheck", true);
  x.f.userSetIndex("TipPer", 2);
  EXPECT_FALSE(x.f.at("PizboCheck").visible);
  EXPECT_FALSE(x.f.at("PizboStr").visible);
}

TEST(MainPageRules, ControlPointsOfFlow) {
  struct Case {
    std::vector<Edit> edits;
    int kttip;
    bool kttipEnabled;
    std::vector<std::string> items;
    int unit;
  } cases[] = {
      {{{.name = "KT1ed", .index = 1}}, 0, true, {"м³/ч", "% от Qв"}, 1},
      {{{.name = "KT1ed", .index = 1}, {.name = "KTtip", .index = 1}}, 1, true, {"м³/ч"}, 0},
      // From 0 to 1 and back: both items, the first selected.
      {{{.name = "KT1ed", .index = 1}, {.name = "KTtip", .index = 1}, {.name = "KTtip", .index = 0}},
       0, true, {"м³/ч", "% от Qв"}, 0},
      // A flow range at standard conditions fixes and locks the points at standard conditions.
      {{{.name = "KT1ed", .index = 1}, {.name = "Qtip1", .index = 1}}, 1, false, {"м³/ч"}, 0},
      {{{.name = "Qtip1", .index = 1}, {.name = "Qtip1", .index = 0}}, 1, true, {"м³/ч"}, 0},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    Fixture x;
    for (const Edit& e : cases[i].edits) apply(x.f, e);
    EXPECT_EQ(x.f.index("KTtip"), cases[i].kttip) << i;
    EXPECT_EQ(x.f.at("KTtip").enabled, cases[i].kttipEnabled) << i;
    EXPECT_EQ(x.f.at("KT1ed").items, cases[i].items) << i;
    EXPECT_EQ(x.f.index("KT1ed"), cases[i].unit) << i;
  }
}

TEST(MainPageRules, RangeLimitsOfAConditionConstantQuantityBecomeItsControlPoints) {
  struct Case {
    int T;
    const char* mode;
    int M;
    const char *from, *to;
    bool copied;
  } cases[] = {
      {1, "TipIzmIzb", 1, "PIzbMinStr", "KTPminStr", true},
      {1, "TipIzmIzb", 2, "PIzbMaxStr", "KTPmaxStr", true},
      // A measured pressure: the range limit is hidden and the typed control point stays.
      {1, "TipIzmIzb", 0, "PIzbMinStr", "KTPminStr", false},
      {2, "TipIzmRrab", 1, "Rrab_MinStr", "KTrrabminStr", true},
      {2, "TipIzmRrab", 2, "Rrab_MaxStr", "KTrrabMaxStr", true},
      {2, "TipIzmRst", 1, "Rst_MinStr", "KTrstMinStr", true},
      {2, "TipIzmRst", 1, "Rst_MaxStr", "KTrstMaxStr", true},
      // The density page is hidden without density conversion.
      {1, "TipIzmRst", 1, "Rst_MaxStr", "KTrstMaxStr", false},
  };
  for (const Case& c : cases) {
    Fixture x;
    x.f.userSetIndex("TipPer", c.T);
    x.f.userSetIndex(c.mode, c.M);
    x.f.userSetText(c.to, "7");
    x.f.userSetText(c.from, "3,5");
    EXPECT_EQ(x.f.text(c.to), c.copied ? "3,5" : "7") << c.from << " " << c.mode << "=" << c.M;
  }
  // The range limits of the gas parameters copy those of the pressure again.
  Fixture x;
  x.f.userSetIndex("TipIzmIzb", 1);
  x.f.setText("PIzbMinStr", "0,4");
  x.f.userSetText("N2DiapMinStr", "1");
  EXPECT_EQ(x.f.text("KTPminStr"), "0,4");
}

TEST(MainPageRules, UnitsOfThePressuresFollowTheirLists) {
  Fixture x;
  x.f.userSetIndex("PizbEd", 1);  // кПа
  EXPECT_EQ(x.f.index("PizbPredEd"), 1);
  EXPECT_EQ(x.f.index("KTPed"), 1);
  EXPECT_EQ(x.f.index("PmaxEd1"), 1);
  EXPECT_EQ(x.f.text("PIzbPredEd1"), "кПа");
  EXPECT_EQ(x.f.text("PIzbOtklEd"), "кПа");
  x.f.userSetIndex("PbarEd", 3);  // бар
  for (const char* n : {"PbarPredEd", "PbarPredEd1", "PbarOtklEd"}) EXPECT_EQ(x.f.text(n), "бар") << n;
}

TEST(MainPageRules, TheReplayKeepsTheValuesReadAndAppliesTheLockedOnes) {
  // Values as a file leaves them: a condition-constant pressure with pTZ conversion stays; a
  // measured pressure with T conversion cannot be (the mode is locked) and gets its locked value.
  Fixture x;
  x.f.setIndex("TipPer", 1);
  x.f.setIndex("TipIzmIzb", 1);
  x.f.setIndex("Tip_rst", 0);
  x.f.setChecked("pr_Norma", true);
  x.f.setChecked("pr_U1", true);
  form::replayRules(x.f);
  EXPECT_EQ(x.f.index("TipIzmIzb"), 1);
  EXPECT_EQ(x.f.index("Tip_rst"), 0);
  EXPECT_TRUE(x.f.checked("pr_U1"));
  EXPECT_TRUE(x.f.at("PIzbBoxUsl").visible);
  EXPECT_EQ(x.f.at("Label208").caption, "Измеренное значение");
  EXPECT_TRUE(x.f.isShown("Klass"));

  x.f.setIndex("TipPer", 0);
  x.f.setIndex("TipIzmIzb", 0);
  x.f.setIndex("Qtip1", 1);
  x.f.setIndex("KTtip", 0);
  form::replayRules(x.f);
  EXPECT_EQ(x.f.index("TipIzmIzb"), 2);
  EXPECT_EQ(x.f.index("Tip_rst"), 2);
  // The points of a range at standard conditions stay locked; the value read stays too.
  EXPECT_EQ(x.f.index("KTtip"), 0);
  EXPECT_FALSE(x.f.at("KTtip").enabled);
}
