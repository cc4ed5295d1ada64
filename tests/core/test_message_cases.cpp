// Message cases as data: a list of edits, as the user would make them, and the messages the
// next pass must raise and must not raise.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/main_form.h"
#include "util/form_edits.h"

using namespace tarikon;
using test::applyEdit;

namespace {

struct Case {
  std::vector<std::string> edits;  // NAME=VALUE, NAME[col,row]=VALUE
  std::vector<int> raised;
  std::vector<int> notRaised;
};

}  // namespace

TEST(MessageCases, EditsRaiseTheirMessages) {
  const std::vector<Case> cases = {
      // Gas temperature: unreadable, and the range of the method in kelvin.
      {{"Tstr=abc"}, {1}, {2}},
      {{"Tstr=2.5"}, {1}, {}},  // "." is not the separator
      {{"Tstr="}, {}, {1, 2}},  // empty reads as 0 °C
      {{"Tstr=-30"}, {2}, {1}},
      {{"Tstr=80"}, {2}, {1}},
      {{"Tstr=76,85"}, {}, {2}},  // 350 K is still inside
      {{"sreda=1", "Tstr=100"}, {}, {2}},
      {{"sreda=1", "Tstr=-11"}, {2}, {}},
      {{"TipPer=0", "Tstr=80"}, {2}, {}},
      // Pressure: unreadable fields and the absolute range of each method.
      {{"PizbStr=x"}, {3}, {}},
      {{"PbarStr=abc"}, {4}, {}},
      {{"PizbStr=8"}, {5}, {6, 7}},
      {{"metod=1", "PizbStr=8"}, {}, {5, 6, 7}},
      {{"metod=1", "PizbStr=31"}, {7}, {5}},
      {{"sreda=1", "PizbStr=16"}, {6}, {5, 7}},
      {{"pr_Pbar=0", "PizbStr=0,05"}, {5}, {4}},
      // Volume and period, only when the volume is given.
      {{"Qstr=-1"}, {}, {8}},
      {{"pr_V=1"}, {8, 9}, {}},
      {{"pr_V=1", "Qstr=1000", "TauStr=24"}, {}, {8, 9}},
      {{"pr_V=1", "Qstr=1000", "TauStr=0"}, {9}, {8}},
      // Ambient temperatures: used only when ticked; formulas over the pass values.
      {{"ToStr=abc"}, {}, {38}},
      {{"ToCheck=1", "ToStr=abc"}, {38}, {}},
      {{"ToCheck=1", "ToStr=71"}, {38}, {}},
      {{"ToCheck=1", "ToStr=t+5"}, {}, {38}},
      {{"ToCheck=1", "ToStr=1/(t-t)"}, {38}, {}},
      {{"dPoCheck=1", "dPoStr=-51"}, {37}, {}},
      // Density ranges of the control points under ρ conversion: each bound, then their order.
      {{"TipPer=2", "KTrrabminStr=0,5", "KTrrabMaxStr=50"}, {179}, {180, 181}},
      {{"TipPer=2", "KTrrabminStr=40", "KTrrabMaxStr=30"}, {181}, {179, 180}},
      {{"TipPer=2", "KTrstMinStr=0,7", "KTrstMaxStr=0,5"}, {187, 188}, {186}},
  };
  for (const Case& c : cases) {
    calc::ManualTimer timer;
    calc::MainForm main(timer, ',');
    main.ClearInputs();
    form::Form& f = main.form();
    for (const char* e : {"Tstr=10", "PizbStr=0,5", "PbarStr=750"}) applyEdit(f, e);
    for (const std::string& e : c.edits) applyEdit(f, e);
    main.recalc().TimerProvTimer();
    const calc::PassResult& r = *main.recalc().result();
    std::string edits;
    for (const auto& e : c.edits) edits += e + " ";
    for (int n : c.raised) EXPECT_TRUE(r.raised(n)) << edits << "should raise " << n;
    for (int n : c.notRaised) EXPECT_FALSE(r.raised(n)) << edits << "should not raise " << n;
  }
}

TEST(MessageCases, DensityBoundsOfTheControlPointsSayWhatIsWrong) {
  // These bounds are tested for their own values; the text names the bound, not an instrument.
  EXPECT_EQ(calc::messageDef(179).text,
            "Неверное значение нижней границы диапазона изменения плотности газа при рабочих условиях во вкладке "
            "\"Расчет погрешностей\"");
  EXPECT_EQ(calc::messageDef(188).text,
            "Неверные значения границ диапазона изменения плотности газа при стандартных условиях во вкладке "
            "\"Расчет погрешностей\"");
}
