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
    r.TimerProvTimer();
  }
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
  EXPECT_FALSE(x.r.messagesShown) << (x.r.messageLines.empty() ? "" : x.r.messageLines[0]);
  EXPECT_TRUE(x.r.reportEnabled);
  x.f.userSetText("Tstr", "2.5");  // "." is not the separator
  x.r.TimerProvTimer();
  ASSERT_EQ(x.r.messageLines.size(), 1u);
  EXPECT_EQ(x.r.messageLines[0], "[1]  Неверное значение температуры газа");
  EXPECT_TRUE(x.r.messagesShown);
  EXPECT_FALSE(x.r.reportEnabled);
  x.f.userSetText("Tstr", "");  // empty reads as 0 without a message
  x.r.TimerProvTimer();
  EXPECT_TRUE(x.r.messageLines.empty());
}

TEST(Recalc, DisplayListsMessagesInOrderWithSuffixes) {
  Fixture x;
  x.r.messages.clearFlags();
  x.r.messages.raise(210);
  x.r.messages.setSuffix(210, "Допустимый диапазон температур от 250 до 350 К.");
  x.r.messages.raise(2);
  x.r.messages.setSuffix(2, "250-350 К");
  x.r.showMessages();
  ASSERT_EQ(x.r.messageLines.size(), 2u);
  EXPECT_EQ(x.r.messageLines[0], "[2]  Неверное значение температуры газа. Допустимый диапазон температур 250-350 К");
  EXPECT_EQ(x.r.messageLines[1].rfind("[210]  ", 0), 0u);
  EXPECT_NE(x.r.messageLines[1].find("Допустимый диапазон температур от 250 до 350 К."), std::string::npos);
  EXPECT_FALSE(x.r.reportEnabled);

  // Unmet accuracy requirements are shown but do not block the report.
  x.r.messages.clearFlags();
  x.r.messages.raise(221);
  x.r.showMessages();
  EXPECT_TRUE(x.r.messagesShown);
  EXPECT_TRUE(x.r.reportEnabled);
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
    EXPECT_TRUE(y.r.messages.raised(c.message)) << c.control << "=" << c.value;
  }
  x.f.userSetIndex("sreda", 1);
  x.f.userSetText("Tstr", "100");  // 373.15 K is allowed for associated gas
  x.r.TimerProvTimer();
  EXPECT_FALSE(x.r.messages.raised(2));
  x.f.userSetText("Tstr", "-11");
  x.r.TimerProvTimer();
  EXPECT_TRUE(x.r.messages.raised(2));
  EXPECT_EQ(x.r.messages.suffix(2), "263-500 К");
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
  EXPECT_DOUBLE_EQ(x.r.pv.t, 11);
  EXPECT_FALSE(x.timer.enabled());
}

TEST(Recalc, VolumeAndPeriodAreCheckedWhenGiven) {
  Fixture x;
  x.f.userSetChecked("pr_V", true);
  x.r.TimerProvTimer();
  EXPECT_TRUE(x.r.messages.raised(8));
  EXPECT_TRUE(x.r.messages.raised(9));
  x.f.userSetText("Qstr", "1000");
  x.f.userSetText("TauStr", "24");
  x.r.TimerProvTimer();
  EXPECT_FALSE(x.r.messages.raised(8));
  EXPECT_DOUBLE_EQ(x.r.pv.Q, 1000.0 / 24);
}

TEST(Recalc, FieldsAcceptErrorFormulas) {
  Fixture x;
  x.f.userSetText("Tstr", "5*2");
  x.f.userSetChecked("ToCheck", true);
  x.f.userSetText("ToStr", "t+5");  // the gas temperature read earlier in the same pass
  x.r.TimerProvTimer();
  EXPECT_TRUE(x.r.messageLines.empty()) << x.r.messageLines[0];
  EXPECT_DOUBLE_EQ(x.r.pv.t, 10);
  EXPECT_DOUBLE_EQ(x.r.pv.to2, 15);
  // P is given to formulas in the unit of its selector (here MPa).
  x.f.userSetText("ToStr", "P*10");
  x.r.TimerProvTimer();
  EXPECT_DOUBLE_EQ(x.r.pv.to2, 5);
  x.f.userSetText("ToStr", "1/(t-t)");  // division by zero: the field's message
  x.r.TimerProvTimer();
  EXPECT_TRUE(x.r.messages.raised(38));
}
