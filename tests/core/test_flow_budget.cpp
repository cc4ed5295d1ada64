// The computing-device component and the flow channel: sub-ranges of the flowmeter's error,
// the converters of its circuit, the device's flow channel, a measuring complex, and the lines
// in both wordings, character for character.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calc/budget/budget.h"

using namespace tarikon::calc;
using namespace tarikon::calc::budget;
using tarikon::form::Raschet;

namespace {

constexpr ErrorKind Rel = ErrorKind::Relative, Red = ErrorKind::Reduced, Abs = ErrorKind::Absolute;

// Line texts as the results show them.
const std::string kDeviceE =
    "Составляющая относительной погрешности измерений объема газа, приведенного к стандартным условиям, вносимая ";
const std::string kDeviceU =
    "Составляющая относительной стандартной неопределенности измерений объема газа, приведенного к стандартным "
    "условиям, вносимая ";
const std::string kMeterBasicE = "Основная относительная погрешность расходомера (счетчика) ±";
const std::string kMeterBasicU =
    "Относительная стандартная неопределенность, обусловленная основной погрешностью расходомера (счетчика) ±";
const std::string kMeterAddE = "Дополнительная относительная погрешность расходомера (счетчика) ±";
const std::string kMeterAddU =
    "Относительная стандартная неопределенность, обусловленная дополнительной погрешностью расходомера (счетчика) ±";
const std::string kSecondBasicE =
    "Основная относительная погрешность второго преобразователя измерительной цепи расхода при рабочих условиях ±";
const std::string kSecondBasicU =
    "Относительная стандартная неопределенность, обусловленная основной погрешностью второго преобразователя "
    "измерительной цепи расхода при рабочих условиях ±";
const std::string kSecondAddE =
    "Дополнительная относительная погрешность второго преобразователя измерительной цепи расхода при рабочих "
    "условиях ±";
const std::string kSecondAddU =
    "Относительная стандартная неопределенность, обусловленная дополнительной погрешностью второго преобразователя "
    "измерительной цепи расхода при рабочих условиях ±";
const std::string kThirdBasicE =
    "Основная относительная погрешность третьего преобразователя измерительной цепи расхода при рабочих условиях ±";
const std::string kThirdAddE =
    "Дополнительная относительная погрешность третьего преобразователя измерительной цепи расхода при рабочих "
    "условиях ±";
const std::string kChannelBasicE = "Основная относительная погрешность канала измерения расхода при рабочих условиях ±";
const std::string kChannelBasicU =
    "Относительная стандартная неопределенность, обусловленная основной погрешностью канала измерения расхода при "
    "рабочих условиях ±";
const std::string kChannelAddE =
    "Дополнительная относительная погрешность канала измерения расхода при рабочих условиях ±";
const std::string kChannelAddU =
    "Относительная стандартная неопределенность, обусловленная дополнительной погрешностью канала измерения расхода "
    "при рабочих условиях ±";
const std::string kTotalE = "Относительная погрешность измерений объемного расхода газа при рабочих условиях ";
const std::string kTotalU = "Относительная стандартная неопределенность измерений объемного расхода газа при рабочих условиях ";
const std::string kComplexBasicE = "Основная относительная погрешность измерительного комплекса ±";
const std::string kComplexBasicU =
    "Относительная стандартная неопределенность, обусловленная основной погрешностью измерительного комплекса ±";
const std::string kComplexAddE = "Дополнительная относительная погрешность измерительного комплекса ±";
const std::string kComplexAddU =
    "Относительная стандартная неопределенность, обусловленная дополнительной погрешностью измерительного комплекса ±";

// A flowmeter of 0 … 100 m³/h with a relative basic error and nothing else; a computing
// device with its own error (no measuring complex).
PassValues plainPoint() {
  PassValues pv;
  pv.Qmin = 0;
  pv.Qmax = 100;
  pv.flow.used = true;
  pv.flow.main = {Rel, 1};
  pv.flow.additional = {Rel, 0};
  pv.device.kind = 2;
  return pv;
}

Context errors(const PassValues& pv) { return Context{.pv = pv, .mode = Raschet::Errors, .sep = ','}; }

// The flowmeter's basic error (the first line) at Q.
double flowmeterBasic(const PassValues& pv, double Q) {
  PassValues p = pv;
  p.flow.additional = {Rel, 0};
  p.flow.addition = 1;
  return flowComponent(Context{.pv = p, .mode = Raschet::Errors, .writeLines = false}, Q).component;
}

TEST(FlowChannelTest, SubRangesOfTheBasicError) {
  PassValues pv = plainPoint();
  pv.flow.range2 = true;
  pv.flow.b1 = 10;
  pv.flow.main = {Red, 1};
  pv.flow.lower1 = {Red, 1};
  struct Case {
    bool range3;
    double b2, Q, expected;
  };
  const Case cases[] = {
      {false, 0, 10, 10},            // exactly b1: the main range, referred to Qв = 100
      {false, 0, 9.999, 10 / 9.999}, // just below b1: the first additional range, referred to b1
      {false, 0, 5, 2},              // reduced 1 % of b1 = 10 at 5 m³/h
      {false, 0, 1, 10},             // no second additional range: down to Qн
      {true, 4, 5, 2},               // above b2: the first additional range
      {true, 4, 4, 2.5},             // exactly b2: still the first additional range
      {true, 4, 3.999, 3},           // below b2: the second one, relative 3 %
      {true, 4, 1, 3},
      {false, 0, 50, 2},             // the main range
      {false, 0, 100, 1},
  };
  for (const Case& c : cases) {
    PassValues p = pv;
    p.flow.range3 = c.range3;
    p.flow.b2 = c.b2;
    p.flow.lower2 = {Rel, 3};
    EXPECT_NEAR(flowmeterBasic(p, c.Q), c.expected, 1e-12) << c.Q;
  }
  // The second additional range counts only together with the first.
  PassValues p = pv;
  p.flow.range2 = false;
  p.flow.range3 = true;
  p.flow.b2 = 4;
  p.flow.lower2 = {Rel, 3};
  EXPECT_NEAR(flowmeterBasic(p, 2), 50, 1e-12);
}

TEST(FlowChannelTest, AdditionalErrorIsReferredToQmaxInEverySubRange) {
  PassValues pv = plainPoint();
  pv.flow.range2 = true;
  pv.flow.b1 = 10;
  pv.flow.lower1 = {Red, 1};
  pv.flow.additional = {Red, 0.1};
  pv.flow.addition = 0;
  const StepResult r = flowComponent(errors(pv), 5);
  ASSERT_EQ(r.lines.size(), 3u);
  EXPECT_EQ(r.lines[0], kMeterBasicE + "2%");  // 10 / 5 · 1
  EXPECT_EQ(r.lines[1], kMeterAddE + "2%");    // 100 / 5 · 0.1
  EXPECT_NEAR(r.component, std::sqrt(8.0), 1e-12);
  EXPECT_EQ(r.lines[2], kTotalE + "2,828%");
}

TEST(FlowChannelTest, NothingAtZeroFlowOrWhenTheDeviceCoversTheFlowmeter) {
  struct Case {
    double Q;
    bool pIK5, pIK6, used;
    bool counted;
  };
  const Case cases[] = {
      {0, false, false, true, false},  {-1, false, false, true, false}, {50, true, true, true, false},
      {50, false, false, false, false}, {50, true, false, true, true},   {50, false, true, true, true},
  };
  for (const Case& c : cases) {
    PassValues pv = plainPoint();
    pv.device.pIK5 = c.pIK5;
    pv.device.pIK6 = c.pIK6;
    pv.flow.used = c.used;
    const StepResult r = flowComponent(errors(pv), c.Q);
    EXPECT_EQ(r.lines.empty(), !c.counted) << c.Q << c.pIK5 << c.pIK6 << c.used;
    EXPECT_EQ(r.component, c.counted ? 1.0 : 0.0);
  }
}

TEST(FlowChannelTest, Converters) {
  struct Case {
    int output;  // Qvyh1
    ErrorKind kind;
    double e, Q, expected;
  };
  const Case cases[] = {
      {1, Abs, 1, 50, 0.01},              // 1 pulse per 10000
      {1, Abs, 1, 5, 0.01},               // whatever the flow
      {2, Abs, 0.02, 50, 0.02 / 12 * 100}, // 0.02 mA at 12 mA
      {2, Red, 0.1, 0, 0},                // nothing at zero flow
      {2, Red, 0.1, 100, 0.1},            // at Qв: 20 mA
      {2, Red, 0.1, 50, 0.1 * 20 / 12},
      {2, Rel, 0.3, 50, 0.3},
      {1, Rel, 0.3, 50, 0.3},
  };
  for (const Case& c : cases) {
    PassValues pv = plainPoint();
    pv.flow.main = {Rel, 0};
    pv.flow.output = c.output;
    pv.flow.second = {.used = true, .basic = {c.kind, c.e}, .additional = {Rel, 0}, .addition = 1};
    const StepResult r = flowComponent(errors(pv), c.Q);
    EXPECT_NEAR(r.component, c.expected, 1e-12) << c.output << " " << c.e << " " << c.Q;
  }
  // The third converter: an absolute error is always in mA, even after a pulse output.
  PassValues pv = plainPoint();
  pv.flow.main = {Rel, 0};
  pv.flow.output = 1;
  pv.flow.second = {.used = true, .basic = {Rel, 0}, .additional = {Rel, 0}, .addition = 1};
  pv.flow.third = {.used = true, .basic = {Abs, 0.02}, .additional = {Rel, 0}, .addition = 1};
  StepResult r = flowComponent(errors(pv), 50);
  EXPECT_NEAR(r.component, 0.02 / 12 * 100, 1e-12);
  ASSERT_EQ(r.lines.size(), 7u);
  EXPECT_EQ(r.lines[4], kThirdBasicE + "0,167%");
  EXPECT_EQ(r.lines[5], kThirdAddE + "0%");
  // … and only after a second one.
  pv.flow.second.used = false;
  r = flowComponent(errors(pv), 50);
  EXPECT_EQ(r.component, 0);
  EXPECT_EQ(r.lines.size(), 3u);
}

TEST(FlowChannelTest, DeviceFlowChannel) {
  struct Case {
    int output;
    bool second;
    ErrorKind kind;
    double e, expected;
  };
  const Case cases[] = {
      {1, false, Abs, 1, 0.01},                // the flowmeter's pulses, per 10000
      {1, true, Abs, 0.02, 0.02 / 12 * 100},   // behind a 4–20 mA converter: mA
      {2, false, Abs, 0.02, 0.02 / 12 * 100},
      {2, false, Red, 0.1, 0.1 * 20 / 12},
      {0, false, Rel, 0.05, 0.05},
  };
  for (const Case& c : cases) {
    PassValues pv = plainPoint();
    pv.flow.main = {Rel, 0};
    pv.flow.output = c.output;
    pv.flow.second.used = c.second;
    pv.device.flowChannel = {.used = true, .basic = {c.kind, c.e}, .additional = {Rel, 0}, .addition = 0};
    const StepResult r = flowComponent(errors(pv), 50);
    EXPECT_NEAR(r.component, c.expected, 1e-12) << c.output << c.second << " " << c.e;
  }
}

TEST(DeviceComponentTest, OwnErrorOrMeasuringComplex) {
  struct Case {
    bool pIK5, pIK6, pIK8;
    int addition;
    double expected;
    std::size_t lines;
  };
  // Own error 0.3 and 0.4; complex 1 % and 0.5 % (at Q = 50, no lower range).
  const Case cases[] = {
      {false, false, false, 1, 0.7, 1},              // arithmetic
      {false, false, false, 0, 0.5, 1},              // geometric
      {false, false, false, 2, 0.7, 1},              // any index but 0 adds arithmetically
      {true, false, true, 1, 0.7, 1},                // pIK8: the device's own error
      {true, false, false, 1, std::sqrt(1.25), 3},   // a complex covering the transducers
      {true, true, false, 1, std::sqrt(1.25), 3},    // … and the flowmeter
      {false, true, true, 1, std::sqrt(1.25), 3},
  };
  for (const Case& c : cases) {
    PassValues pv = plainPoint();
    pv.device.basic = 0.3;
    pv.device.additional = 0.4;
    pv.device.addition = c.addition;
    pv.device.pIK5 = c.pIK5;
    pv.device.pIK6 = c.pIK6;
    pv.device.pIK8 = c.pIK8;
    pv.device.complex = {.used = true, .Qmin = 1, .Qmax = 100, .main = {Rel, 1}, .lower = {}, .additional = {Rel, 0.5}};
    const StepResult r = deviceComponent(errors(pv), 50);
    EXPECT_NEAR(r.component, c.expected, 1e-12) << c.pIK5 << c.pIK6 << c.pIK8 << c.addition;
    EXPECT_EQ(r.lines.size(), c.lines);
  }
}

TEST(DeviceComponentTest, ComplexLowerRangeAndZeroFlow) {
  PassValues pv = plainPoint();
  pv.device.pIK6 = pv.device.pIK5 = true;
  pv.device.kind = 3;
  pv.device.complex = {.used = true, .Qmin = 2, .Qmax = 100, .lowerRange = true, .boundary = 10,
                       .main = {Rel, 1}, .lower = {Rel, 2}, .additional = {Rel, 0.1}};
  struct Case {
    double Q, expected;
  };
  const Case cases[] = {{10, std::sqrt(1.01)}, {9.99, std::sqrt(4.01)}, {100, std::sqrt(1.01)}, {0, 0}};
  for (const Case& c : cases) EXPECT_NEAR(deviceComponent(errors(pv), c.Q).component, c.expected, 1e-12) << c.Q;
  // Device "Корректор": the component names the corrector, the complex's own lines the complex.
  StepResult r = deviceComponent(errors(pv), 5);
  ASSERT_EQ(r.lines.size(), 3u);
  EXPECT_EQ(r.lines[0], kComplexBasicE + "2%");
  EXPECT_EQ(r.lines[1], kComplexAddE + "0,1%");
  EXPECT_EQ(r.lines[2], kDeviceE + "корректором, ±2,002 %");
  r = deviceComponent(Context{.pv = pv, .mode = Raschet::Uncertainty, .sep = ','}, 5);
  ASSERT_EQ(r.lines.size(), 3u);
  EXPECT_EQ(r.lines[0], kComplexBasicU + "1%");
  EXPECT_EQ(r.lines[1], kComplexAddU + "0,05%");
  EXPECT_EQ(r.lines[2], kDeviceU + "корректором, 1,001 %");
  // At zero flow the complex writes nothing; the component line says 0.
  r = deviceComponent(errors(pv), 0);
  ASSERT_EQ(r.lines.size(), 1u);
  EXPECT_EQ(r.lines[0], kDeviceE + "корректором, ±0 %");
  // No lines while the control points evaluate the budget.
  r = deviceComponent(Context{.pv = pv, .writeLines = false}, 5);
  EXPECT_TRUE(r.lines.empty());
  EXPECT_NEAR(r.component, std::sqrt(4.01), 1e-12);
}

TEST(DeviceComponentTest, DeviceNames) {
  const char* names[] = {"измерительным комплексом", "контроллером", "вычислителем", "корректором"};
  for (int k = 0; k < 4; ++k) {
    PassValues pv = plainPoint();
    pv.device.kind = k;
    pv.device.basic = 0.1;
    EXPECT_EQ(deviceComponent(errors(pv), 50).lines.at(0), kDeviceE + names[k] + ", ±0,1 %");
  }
}

// A metering point: a turbine meter of 5 … 250 m³/h with a 4–20 mA output and two additional
// ranges of its basic error (b1 = 20 % of Qв = 50 m³/h, b2 = 4 % of Qв = 10 m³/h), a second
// converter of its circuit (4–20 mA), the flow computer's conversion of the current, and the
// flow computer's own error.
//   flowmeter: relative 1 % from 50 to 250 m³/h; reduced 1.5 % (of b1) from 10 to 50;
//              relative 3 % from 5 to 10; additional reduced 0.2 % (of Qв); geometric;
//   second converter: basic reduced 0.1 % (of 20 mA), additional 0.016 mA; arithmetic;
//   flow-computer channel: basic 0.02 mA, additional relative 0.05 %; geometric;
//   flow computer ("Вычислитель"): 0.1 % and 0.05 %, arithmetic.
// By hand at Q = 30 m³/h (first additional range):
//   δb = 50 / 30 · 1.5 = 2.5;  δa = 250 / 30 · 0.2 = 1.66667
//   I = 16 · 30 / 250 + 4 = 5.92 mA
//   second: 20 / 5.92 · 0.1 = 0.337838;  0.016 / 5.92 · 100 = 0.270270;  (0.608108)² = 0.369795
//   channel: 0.02 / 5.92 · 100 = 0.337838;  0.05;  0.114134 + 0.0025 = 0.116634
//   S = 6.25 + 2.777778 + 0.369795 + 0.116634 = 9.514207;  δQ = 3.084511;  δВУ = 0.15
//   halves in the uncertainty mode: 1.25; 0.833333; 0.168919; 0.135135; 0.168919; 0.025; 1.542255; 0.075
// At Q = 8 m³/h (second additional range): δb = 3; δa = 250 / 8 · 0.2 = 6.25; I = 4.512 mA;
//   second 0.443262 and 0.354610, (0.797872)² = 0.636598; channel 0.443262 and 0.05, 0.198982;
//   S = 9 + 39.0625 + 0.636598 + 0.198982 = 48.898080; δQ = 6.992716.
// At Q = 100 m³/h (main range): δb = 1; δa = 0.5; I = 10.4 mA; second 0.192308 and 0.153846,
//   0.119822; channel 0.192308 and 0.05, 0.039482; S = 1.409305; δQ = 1.187141.
PassValues meteringPoint() {
  PassValues pv;
  pv.Qmin = 5;
  pv.Qmax = 250;
  FlowmeterValues& f = pv.flow;
  f.used = true;
  f.output = 2;
  f.range2 = f.range3 = true;
  f.b1 = 50;
  f.b2 = 10;
  f.main = {Rel, 1};
  f.lower1 = {Red, 1.5};
  f.lower2 = {Rel, 3};
  f.additional = {Red, 0.2};
  f.addition = 0;
  f.second = {.used = true, .basic = {Red, 0.1}, .additional = {Abs, 0.016}, .addition = 1};
  f.secondOutput = 1;
  DeviceValues& d = pv.device;
  d.kind = 2;
  d.basic = 0.1;
  d.additional = 0.05;
  d.addition = 1;
  d.flowChannel = {.used = true, .basic = {Abs, 0.02}, .additional = {Rel, 0.05}, .addition = 0};
  return pv;
}

std::vector<std::string> pointLines(const PassValues& pv, Raschet mode, double Q) {
  const Context cx{.pv = pv, .mode = mode, .sep = ','};
  std::vector<std::string> lines = deviceComponent(cx, Q).lines;
  for (const std::string& l : flowComponent(cx, Q).lines) lines.push_back(l);
  return lines;
}

TEST(MeteringPointFlowTest, ErrorMode) {
  const PassValues pv = meteringPoint();
  const std::vector<std::string> expected = {
      kDeviceE + "вычислителем, ±0,15 %",
      kMeterBasicE + "2,5%",
      kMeterAddE + "1,667%",
      kSecondBasicE + "0,338%",
      kSecondAddE + "0,27%",
      kChannelBasicE + "0,338%",
      kChannelAddE + "0,05%",
      kTotalE + "3,085%",
  };
  EXPECT_EQ(pointLines(pv, Raschet::Errors, 30), expected);
  const Context cx{.pv = pv};
  EXPECT_NEAR(deviceComponent(cx, 30).component, 0.15, 1e-12);
  EXPECT_NEAR(flowComponent(cx, 30).component, 3.0845109261598584, 1e-12);
  EXPECT_NEAR(flowComponent(cx, 8).component, 6.992716341803787, 1e-12);
  EXPECT_NEAR(flowComponent(cx, 100).component, 1.1871414126917696, 1e-12);
  EXPECT_EQ(flowComponent(cx, 8).lines.at(0), kMeterBasicE + "3%");
  EXPECT_EQ(flowComponent(cx, 8).lines.at(1), kMeterAddE + "6,25%");
  EXPECT_EQ(flowComponent(cx, 8).lines.at(6), kTotalE + "6,993%");
  EXPECT_EQ(flowComponent(cx, 100).lines.at(6), kTotalE + "1,187%");
}

TEST(MeteringPointFlowTest, UncertaintyMode) {
  const PassValues pv = meteringPoint();
  const std::vector<std::string> expected = {
      kDeviceU + "вычислителем, 0,075 %",
      kMeterBasicU + "1,25%",
      kMeterAddU + "0,833%",
      kSecondBasicU + "0,169%",
      kSecondAddU + "0,135%",
      kChannelBasicU + "0,169%",
      kChannelAddU + "0,025%",
      kTotalU + "1,542%",
  };
  EXPECT_EQ(pointLines(pv, Raschet::Uncertainty, 30), expected);
  // The mode changes the lines only: the component is still the error.
  EXPECT_NEAR(flowComponent(Context{.pv = pv, .mode = Raschet::Uncertainty}, 30).component, 3.0845109261598584,
              1e-12);
}

}  // namespace
