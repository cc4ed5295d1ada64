// The recalculation cycle: trigger, guards, repetition and the display rule.
#include <gtest/gtest.h>

#include "calc/main_form.h"

using namespace tarikon;

namespace {

// A metering point whose inputs raise no message.
struct Fixture {
  calc::ManualTimer timer;
  calc::MainForm main{timer, ','};
  form::Form& f = main.form();
  calc::Recalc& r = main.recalc();
  Fixture() {
    main.ClearInputs();
    f.userSetText("Tstr", "10");
    f.userSetText("PizbStr", "0,5");
    f.userSetText("PbarStr", "750");
    // Gas parameters of GOST 30319.2, measured.
    f.userSetIndex("Tip_rst", 0);
    f.userSetText("RstStr", "0,68");
    // A computing device with its own error and a flowmeter 10 … 100 m³/h.
    f.setVisible("PanelIBK", false);
    f.userSetText("QpredMinStr", "10");
    f.userSetText("QpredMaxStr", "100");
    f.userSetText("Diap1minStr", "10");
    // Instrument ranges: temperature −50 … 50 °C, pressure 0 … 1,6 MPa, barometer 600 … 800
    // mm Hg, atmospheric pressure measured.
    f.userSetText("TminStr", "-50");
    f.userSetText("TmaxStr", "50");
    f.userSetText("PizbPredstr", "1,6");
    f.userSetIndex("TipIzmBar", 0);
    f.userSetText("PbarMinStr", "600");
    f.userSetText("PbarMaxStr", "800");
    // Control points 50 and 100 m³/h at operating conditions; temperature 0 … 20 °C, pressure
    // 0,4 … 0,6 MPa.
    f.userSetText("KT1str", "50");
    f.userSetText("KT2str", "100");
    f.userSetText("KTTminStr", "0");
    f.userSetText("KTTmaxStr", "20");
    f.userSetText("KTPminStr", "0,4");
    f.userSetText("KTPmaxStr", "0,6");
    r.TimerProvTimer();
  }
  const calc::PassResult& res() const { return *r.result(); }
};

}  // namespace

TEST(Recalc, ThreeKeystrokesGiveOnePassAfterTheLast) {
  Fixture x;
  const int before = x.r.passesStarted;
  EXPECT_FALSE(x.timer.enabled());
  for (const char* t : {"1", "12", "12,"}) {
    x.f.userSetText("Tstr", t);
    EXPECT_TRUE(x.timer.enabled());
    EXPECT_TRUE(x.r.modified);
    // While the timer is pending a pass started from elsewhere does nothing.
    x.r.ProverkaSoob();
  }
  EXPECT_EQ(x.r.passesStarted, before);
  x.r.TimerProvTimer();  // the timer fires one second after the last key
  EXPECT_EQ(x.r.passesStarted, before + 1);
  EXPECT_FALSE(x.timer.enabled());
  EXPECT_FALSE(x.r.modified);
}

TEST(Recalc, NothingHappensWhileNotReady) {
  Fixture x;
  const int before = x.r.passesStarted;
  x.r.ready = false;
  x.r.ProverkaSoob();
  EXPECT_EQ(x.r.passesStarted, before);
}

TEST(Recalc, OneInvalidInputShowsOneMessageLine) {
  Fixture x;
  EXPECT_FALSE(x.res().messagesShown) << (x.res().messageLines.empty() ? "" : x.res().messageLines[0]);
  EXPECT_TRUE(x.res().reportEnabled);
  x.f.userSetText("Tstr", "2.5");  // "." is not the separator
  x.r.TimerProvTimer();
  ASSERT_EQ(x.res().messageLines.size(), 1u);
  EXPECT_EQ(x.res().messageLines[0], "[1]  Неверное значение температуры газа");
  EXPECT_TRUE(x.res().messagesShown);
  EXPECT_FALSE(x.res().reportEnabled);
  x.f.userSetText("Tstr", "");  // empty reads as 0 without a message
  x.r.TimerProvTimer();
  EXPECT_TRUE(x.res().messageLines.empty());
}

TEST(Recalc, DisplayListsMessagesInOrderWithSuffixes) {
  calc::PassWork w;
  w.messages.raise(210);
  w.messages.setSuffix(210, "Допустимый диапазон температур от 250 до 350 К.");
  w.messages.raise(2);
  w.messages.setSuffix(2, "250-350 К");
  w.results = {calc::resultLine("строка результата ", "1", " %")};
  auto r = calc::displayResult(w, 1);
  ASSERT_EQ(r->messageLines.size(), 2u);
  EXPECT_EQ(r->messageLines[0], "[2]  Неверное значение температуры газа. Допустимый диапазон температур 250-350 К");
  EXPECT_EQ(r->messageLines[1].rfind("[210]  ", 0), 0u);
  EXPECT_NE(r->messageLines[1].find("Допустимый диапазон температур от 250 до 350 К."), std::string::npos);
  EXPECT_TRUE(r->messagesShown);
  EXPECT_FALSE(r->reportEnabled);

  // Unmet accuracy requirements are shown but do not block the report, and the result lines
  // stay shown under them (the engineer sees the error that fails the requirement); with no
  // message only the results are shown.
  struct Case {
    std::vector<int> raised;
    bool shown, report, results;
  } cases[] = {{{221}, true, true, true},
               {{220, 221, 222}, true, true, true},
               {{219, 220}, true, false, false},
               {{}, false, true, true}};
  for (const auto& c : cases) {
    calc::PassWork v;
    for (int n : c.raised) v.messages.raise(n);
    auto res = calc::displayResult(v, 1);
    EXPECT_EQ(res->messagesShown, c.shown) << c.raised.size();
    EXPECT_EQ(res->reportEnabled, c.report) << c.raised.size();
    EXPECT_EQ(res->resultsShown, c.results) << c.raised.size();
  }
}

TEST(Recalc, MessageNumbersOutsideTheTableAreFaults) {
  calc::Messages m;
  EXPECT_THROW(m.raise(0), std::out_of_range);
  EXPECT_THROW(m.raise(233), std::out_of_range);
  EXPECT_THROW((void)m.suffix(233), std::out_of_range);
  EXPECT_NO_THROW(m.raise(231));
  EXPECT_NO_THROW(m.raise(232));
  EXPECT_THROW(m.setSuffix(-1, "x"), std::out_of_range);
}

TEST(Recalc, RangeChecksOfTheMeasuredMedium) {
  Fixture x;
  struct Case {
    const char* control;
    const char* value;
    int message;
  } cases[] = {
      {"Tstr", "-30", 2},      // 243.15 K is below 250 K
      {"Tstr", "80", 2},       // 353.15 K is above 350 K
      {"PizbStr", "8", 5},     // 8 MPa gauge is above 7.5 MPa absolute
      {"PizbStr", "x", 3},     // unreadable
      {"PbarStr", "abc", 4},
  };
  for (const auto& c : cases) {
    Fixture y;
    y.f.userSetText(c.control, c.value);
    y.r.TimerProvTimer();
    EXPECT_TRUE(y.res().raised(c.message)) << c.control << "=" << c.value;
  }
  x.f.userSetIndex("sreda", 1);
  x.f.userSetText("Tstr", "100");  // 373.15 K is allowed for associated gas
  x.r.TimerProvTimer();
  EXPECT_FALSE(x.res().raised(2));
  x.f.userSetText("Tstr", "-11");
  x.r.TimerProvTimer();
  EXPECT_TRUE(x.res().raised(2));
  EXPECT_EQ(x.res().textOf(2), "Неверное значение температуры газа. Допустимый диапазон температур 263-500 К");
}

TEST(Recalc, EditDuringTheControlPointsRepeatsTheCalculation) {
  Fixture x;
  int calls = 0;
  x.r.processEvents = [&] {
    if (calls++ == 0) x.f.userSetText("Tstr", "11");  // typed while the table is computed
  };
  const int before = x.r.calculations;
  x.r.TimerProvTimer();
  EXPECT_EQ(x.r.calculations, before + 2);  // the calculation ran once more
  // The edit itself is read by a fresh pass: its timer is still running.
  EXPECT_TRUE(x.timer.enabled());
  x.r.TimerProvTimer();
  EXPECT_DOUBLE_EQ(x.r.values().t, 11);
  EXPECT_FALSE(x.timer.enabled());
}

TEST(Recalc, VolumeAndPeriodAreCheckedWhenGiven) {
  Fixture x;
  x.f.userSetChecked("pr_V", true);
  x.r.TimerProvTimer();
  EXPECT_TRUE(x.res().raised(8));
  EXPECT_TRUE(x.res().raised(9));
  x.f.userSetText("Qstr", "1000");
  x.f.userSetText("TauStr", "24");
  x.r.TimerProvTimer();
  EXPECT_FALSE(x.res().raised(8));
  EXPECT_DOUBLE_EQ(x.r.values().Q, 1000.0 / 24);
}

TEST(Recalc, FieldsAcceptErrorFormulas) {
  Fixture x;
  x.f.userSetText("Tstr", "5*2");
  x.f.userSetChecked("ToCheck", true);
  x.f.userSetText("ToStr", "t+5");  // the gas temperature read earlier in the same pass
  x.r.TimerProvTimer();
  EXPECT_TRUE(x.res().messageLines.empty()) << x.res().messageLines[0];
  EXPECT_DOUBLE_EQ(x.r.values().t, 10);
  EXPECT_DOUBLE_EQ(x.r.values().to2, 15);
  // P is given to formulas in the unit of its selector (here MPa).
  x.f.userSetText("ToStr", "P*10");
  x.r.TimerProvTimer();
  EXPECT_DOUBLE_EQ(x.r.values().to2, 5);
  x.f.userSetText("ToStr", "1/(t-t)");  // division by zero: the field's message
  x.r.TimerProvTimer();
  EXPECT_TRUE(x.res().raised(38));
}

TEST(Recalc, EveryFormulaVariableIsAnswered) {
  Fixture x;
  for (std::string_view name : formula::canonicalVariableNames()) {
    bool found = false;
    for (const auto& v : calc::formulaVariables()) found = found || v.name == name;
    EXPECT_TRUE(found) << name;
  }
  EXPECT_EQ(calc::formulaVariables().size(), formula::canonicalVariableNames().size());
}
