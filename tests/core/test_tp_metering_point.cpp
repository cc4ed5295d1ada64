// A complete metering point through the recalculation pass: a resistance thermometer with a
// 4–20 mA converter, a gauge-pressure transducer and a barometer, each with the computing
// device's conversion channel; every line of the temperature and pressure channels is
// checked against a calculation by hand, in the error and in the uncertainty mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "calc/main_form.h"
#include "util/form_edits.h"

using namespace tarikon;
using test::selectItem;

namespace {

struct Point {
  calc::ManualTimer timer;
  calc::MainForm main{timer, ','};
  form::Form& f = main.form();

  explicit Point(int raschet) {
    main.ClearInputs();
    f.userSetIndex("Raschet", raschet);
    // Medium: pTZ conversion by GOST 30319.2 with measured gas parameters.
    f.userSetIndex("TipPer", 1);
    f.userSetIndex("Tip_rst", 0);
    f.userSetText("RstStr", "0,68");
    f.userSetText("N2Str", "1");
    f.userSetText("CO2Str", "1");
    f.userSetText("Tstr", "10");
    f.userSetIndex("PizbEd", 2);  // МПа
    f.userSetText("PizbStr", "0,5");
    f.userSetChecked("pr_Pbar", true);
    f.userSetIndex("PbarEd", 1);  // кПа
    f.userSetText("PbarStr", "100,8");
    // A computing device with its own error (not a measuring complex) and a flowmeter.
    f.userSetIndex("VidIBK", 2);  // Вычислитель
    f.userSetText("QpredMinStr", "10");
    f.userSetText("QpredMaxStr", "100");
    f.userSetText("Diap1minStr", "10");
    // Resistance thermometer, class A, with a second converter −50 … 50 °C to 4–20 mA.
    f.userSetIndex("T11tip", 0);
    f.userSetText("T11str", "0,15");
    f.userSetText("T12str", "0,002");
    f.userSetText("TminStr", "-50");
    f.userSetText("TmaxStr", "50");
    f.userSetChecked("T2check", true);
    f.userSetIndex("Tvyh2", 1);  // 4 - 20 мА
    f.userSetText("tmin2str", "-50");
    f.userSetText("Tmax2str", "50");
    // Behind a resistance thermometer the converter's basic error is stated in °C.
    selectItem(f, "T2tipPogr", "абсолютная");
    f.userSetText("T2sisstr", "0,1");
    selectItem(f, "T2tipdopPogr", "относительная");
    f.userSetText("T2dopStr", "0,05");
    f.userSetIndex("TipAddT2", 0);  // геометрически
    selectItem(f, "TipPogrKanalT", "приведенная");  // the kinds of a current signal
    f.userSetText("PogrKanalTStr", "0,1");
    f.userSetIndex("TipPogrKanalTdop", 0);
    f.userSetText("PogrKanalTdopStr", "0,02");
    f.userSetIndex("TipAddKanalT", 1);  // арифметически
    // Pressure transducer 0 … 1,6 МПа.
    f.userSetIndex("TipIzmIzb", 0);
    f.userSetIndex("Pvyh1", 1);  // 4 - 20 мА into the device
    f.userSetIndex("PizbPredEd", 2);
    f.userSetText("PizbprednStr", "0");
    f.userSetText("PizbPredstr", "1,6");
    selectItem(f, "P1tipPogr", "приведенная");
    f.userSetText("P1sisstr", "0,1");
    selectItem(f, "P1tipdopPogr", "абсолютная");  // абсолютная, in МПа
    f.userSetText("P1dopStr", "0,0004");
    f.userSetIndex("TipAddP1", 0);
    selectItem(f, "TipPogrKanalP", "абсолютная");  // абсолютная, mA
    f.userSetText("PogrKanalPStr", "0,016");
    f.userSetIndex("TipPogrKanalPdop", 0);
    f.userSetText("PogrKanalPdopStr", "0");
    f.userSetIndex("TipAddKanalP", 1);
    // Barometer 80 … 110 кПа.
    f.userSetIndex("TipIzmBar", 0);
    f.userSetIndex("Pbarvyh1", 1);  // 4 - 20 мА into the device
    f.userSetText("PbarMinStr", "80");
    f.userSetText("PbarMaxStr", "110");
    selectItem(f, "PbarTipPogr", "приведенная");
    f.userSetText("PbarPogrStr", "0,2");
    f.userSetIndex("PbarTipdopPogr", 0);
    f.userSetText("PbarDopPogrStr", "0,1");
    f.userSetIndex("TipAddPbar", 1);
    f.userSetIndex("TipPogrKanalPbar", 0);
    f.userSetText("PogrKanalPbarStr", "0");
    f.userSetIndex("TipPogrKanalPbardop", 0);
    f.userSetText("PogrKanalPbardopStr", "0");
    // Control points: two flows, the temperature and pressure ranges around the working point.
    f.userSetText("KT1str", "50");
    f.userSetText("KT2str", "100");
    f.userSetText("KTTminStr", "0");
    f.userSetText("KTTmaxStr", "20");
    f.userSetText("KTPminStr", "0,4");
    f.userSetText("KTPmaxStr", "0,6");
    main.recalc().TimerProvTimer();
  }

  const calc::PassResult& result() { return *main.recalc().result(); }

  // The lines of the temperature and pressure channels: from the thermometer's line to the
  // absolute-pressure total.
  std::vector<std::string> channelLines() {
    const auto& r = result().results();
    auto from = std::find_if(r.begin(), r.end(), [](const std::string& s) {
      return s.find("термопреобразователя сопротивления") != std::string::npos;
    });
    auto to = std::find_if(from, r.end(), [](const std::string& s) {
      return s.find("абсолютного давления газа") != std::string::npos;
    });
    return {from, to == r.end() ? to : to + 1};
  }

  std::string messages() {
    std::string s;
    for (const auto& m : result().messageLines) s += m + "\n";
    return s;
  }
};

// By hand, at t = 10 °C (T = 283,15 K), P = 0,5 МПа, Pб = 100,8 кПа:
//   thermometer      (0,15 + 0,002·10)/283,15·100          = 0,0600388 %
//   second converter I = (10 + 50)·16/100 + 4 = 13,6 mA;
//                    basic absolute 100·0,1/283,15         = 0,0353170 %, additional 0,05 %
//   device channel   basic reduced 20/13,6·0,1             = 0,1470588 %, additional 0,02 %
//   δT = √(0,0600388² + 0,0353170² + 0,05² + (0,1470588 + 0,02)²) = 0,1877775 %
//   barometer        reduced 0,2·110/100,8                 = 0,2182540 %, additional 0,1 %
//   device channel   0 and 0;  δPб = 0,2182540 + 0,1       = 0,3182540 %
//   transducer       reduced 0,1·1,6/0,5                   = 0,32 %;
//                    absolute 0,0004 МПа = 400 Па, 400/5e5·100 = 0,08 %
//   device channel   I = 16·0,5/1,6 + 4 = 9 mA, 0,016/9·100 = 0,1777778 %, additional 0
//   δP = √(0,32² + 0,08² + 0,1777778²)                     = 0,3747065 %
//   Pабс = 600800 Па; δPабс = √((5e5/600800·δP)² + (100800/600800·δPб)²) = 0,3163780 %
// The uncertainty mode writes the halves, rounded half away from zero after halving.
// Line by line, so that a difference names the line.
void expectLines(const std::vector<std::string>& actual, const std::vector<std::string>& expected) {
  for (std::size_t i = 0; i < std::max(actual.size(), expected.size()); ++i)
    EXPECT_EQ(i < actual.size() ? actual[i] : "(нет строки)", i < expected.size() ? expected[i] : "(лишняя строка)")
        << "line " << i;
}

TEST(MeteringPoint, TemperatureAndPressureLinesInTheErrorMode) {
  Point p(0);
  ASSERT_FALSE(p.result().messagesShown) << p.messages();
  const std::vector<std::string> expected = {
      "Относительная погрешность термопреобразователя сопротивления ±0,06%",
      "Основная относительная погрешность второго преобразователя в измерительной цепи температуры газа ±0,035%",
      "Дополнительная относительная погрешность второго преобразователя в измерительной цепи температуры газа ±0,05%",
      "Основная относительная погрешность канала измерения температуры газа ±0,147%",
      "Дополнительная относительная погрешность канала измерения температуры газа ±0,02%",
      "Относительная погрешность измерений температуры газа ±0,188 %",
      "Основная относительная погрешность средства измерений атмосферного давления ±0,218%",
      "Дополнительная относительная погрешность средства измерений атмосферного давления ±0,1%",
      "Основная относительная погрешность канала измерения атмосферного давления газа ±0%",
      "Дополнительная относительная погрешность канала измерения атмосферного давления газа ±0%",
      "Относительная погрешность измерения атмосферного давления ±0,318%",
      "Основная относительная погрешность преобразователя избыточного давления ±0,32%",
      "Дополнительная относительная погрешность преобразователя избыточного давления ±0,08%",
      "Основная относительная погрешность канала измерения давления газа ±0,178%",
      "Дополнительная относительная погрешность канала измерения давления газа ±0%",
      "Относительная погрешность измерений абсолютного давления газа ±0,316 %",
  };
  expectLines(p.channelLines(), expected);
}

TEST(MeteringPoint, TemperatureAndPressureLinesInTheUncertaintyMode) {
  Point p(1);
  ASSERT_FALSE(p.result().messagesShown) << p.messages();
  const std::vector<std::string> expected = {
      "Относительная стандартная неопределенность, обусловленная погрешностью термопреобразователя "
      "сопротивления ±0,03%",
      "Относительная стандартная неопределенность, обусловленная основной погрешностью второго преобразователя в "
      "измерительной цепи температуры газа ±0,018%",
      "Относительная стандартная неопределенность, обусловленная дополнительной погрешностью второго "
      "преобразователя в измерительной цепи температуры газа ±0,025%",
      "Относительная стандартная неопределенность, обусловленная основной погрешностью канала измерения "
      "температуры газа ±0,074%",
      "Относительная стандартная неопределенность, обусловленная дополнительной погрешностью канала измерения "
      "температуры газа ±0,01%",
      "Относительная стандартная неопределенность измерений температуры газа 0,094 %",
      "Относительная стандартная неопределенность, обусловленная основной погрешностью средства измерений "
      "атмосферного давления ±0,109%",
      "Относительная стандартная неопределенность, обусловленная дополнительной погрешностью средства измерений "
      "атмосферного давления ±0,05%",
      "Относительная стандартная неопределенность, обусловленная основной погрешностью канала измерения "
      "атмосферного давления газа ±0%",
      "Относительная стандартная неопределенность, обусловленная дополнительной погрешностью канала измерения "
      "атмосферного давления газа ±0%",
      "Относительная стандартная неопределенность атмосферного давления 0,159%",
      "Относительная стандартная неопределенность, обусловленная основной погрешностью преобразователя "
      "избыточного давления ±0,16%",
      "Относительная стандартная неопределенность, обусловленная дополнительной погрешностью преобразователя "
      "избыточного давления ±0,04%",
      "Относительная стандартная неопределенность, обусловленная основной погрешностью канала измерения давления "
      "газа ±0,089%",
      "Относительная стандартная неопределенность, обусловленная дополнительной погрешностью канала измерения "
      "давления газа ±0%",
      "Относительная стандартная неопределенность измерений абсолютного давления газа 0,158 %",
  };
  expectLines(p.channelLines(), expected);
}

TEST(MeteringPoint, PassValuesInBaseUnits) {
  Point p(0);
  const calc::PassValues& v = p.result().values;
  EXPECT_DOUBLE_EQ(v.Pbar, 100800);
  EXPECT_DOUBLE_EQ(v.atm.rangeMin, 80000);
  EXPECT_DOUBLE_EQ(v.atm.rangeMax, 110000);
  EXPECT_DOUBLE_EQ(v.pressure.rangeMax, 1.6e6);
  EXPECT_NEAR(v.pressure.transducer.additional.value, 400, 1e-9);
  EXPECT_TRUE(v.temperature.second.used);
  EXPECT_TRUE(v.temperature.channel.used);
}

TEST(MeteringPoint, ConditionConstantAtmosphericPressureInKilopascals) {
  // Corrected: ±0,5 кПа and an absolute determination error of 0,2 кПа at 100,8 кПа.
  // δdev = 200·500/(√3·100800) = 0,5727 %, δdet = 200/100800·100 = 0,1984 %.
  Point p(0);
  p.f.userSetIndex("TipIzmBar", 1);
  p.f.userSetText("PbarMinStr1", "96");
  p.f.userSetText("PbarMaxStr1", "104");
  p.f.userSetText("PbarOtklStr", "0,5");
  p.f.userSetIndex("PbarTipOpr", 1);
  p.f.userSetText("PbarOprStr", "0,2");
  p.main.recalc().TimerProvTimer();
  ASSERT_FALSE(p.result().messagesShown) << p.messages();
  const auto lines = p.channelLines();
  ASSERT_GE(lines.size(), 9u);
  EXPECT_EQ(lines[6],
            "Составляющая относительной погрешности атмосферного давления, обусловленная отклонением атмосферного "
            "давления от условно-постоянного значения ±0,573%");
  EXPECT_EQ(lines[7],
            "Составляющая относительной погрешности атмосферного давления, обусловленная погрешностью определения "
            "условно-постоянного значения ±0,198%");
  EXPECT_EQ(lines[8], "Относительная погрешность определения атмосферного давления ±0,606 %");
}

TEST(MeteringPoint, NotCorrectedPressureTakesTheMiddleOfItsRange) {
  Point p(0);
  p.f.userSetIndex("TipIzmIzb", 2);
  p.f.userSetText("PIzbMinStr", "0,3");
  p.f.userSetText("PIzbMaxStr", "0,5");
  p.main.recalc().TimerProvTimer();
  EXPECT_EQ(p.f.text("PizbStr"), "0,4");
  EXPECT_EQ(p.f.text("KTPminStr"), "0,3");
  EXPECT_DOUBLE_EQ(p.result().values.P, 0.4e6);
}

}  // namespace
