#pragma once
// What the validation pass reads for the computing device and the flow channel, in base
// units (m³/h, relative errors in %). The budget reads only these: every selector the two
// computations look at (error kinds by their shown text, addition rules, whether a converter
// or a channel row is in use) is captured here with the numbers, so both can be evaluated at
// any flow rate without the Form.
#include "calc/budget/stated_error.h"

namespace tarikon::calc {

// An instrument's basic and additional error with its addition rule (the index of its
// "геометрически сложить" / "арифметически сложить" selector; 1 arithmetic, else geometric).
struct DeviceInstrument {
  bool used = false;  // read in this pass and counted by the budget
  budget::StatedError basic, additional;
  int addition = budget::kArithmeticAddition;
};

// Page "Вычислительное устройство".
struct DeviceValues {
  int kind = 0;                  // VidIBK: measuring complex, controller, flow computer, volume corrector
  double basic = 0;              // CompPogrStr, %
  double additional = 0;         // CompPogrDopStr, %
  int addition = budget::kArithmeticAddition;  // TipAddCompPogr
  double timeError = 0;          // CompVrStr, %; 0 when pIK7 says the device's error includes it
  // What the device's stated error already includes (the check boxes "нормирована с учетом:").
  bool pIK3 = false;  // the method error of the compressibility factor
  bool pIK4 = false;  // the conversion of electrical signals into a digital code
  bool pIK5 = false;  // the temperature and pressure transducers
  bool pIK6 = false;  // the flowmeter and the converters of its circuit
  bool pIK7 = false;  // the measurement of time
  bool pIK8 = false;  // "без учета влияния температуры" (and pressure on the compressibility)
  // The device's conversion of the flow signal (row "Расхода при рабочих условиях" of PanelIK).
  DeviceInstrument flowChannel;

  // The measuring complex (group PanelIBK), read only while the group is shown.
  struct Complex {
    bool used = false;
    double Qmin = 0, Qmax = 0;  // QMinStr1, QMaxStr1, m³/h
    bool atStandardConditions = false;  // Qtip1 = 1
    double Tmin = 0, Tmax = 0;  // TminStr1, TmaxStr1, °C
    double Pmin = 0, Pmax = 0;  // PminStr1, PmaxStr1, Pa (only while PanelPcomp is shown)
    bool lowerRange = false;    // CompDopCheck: an additional range below the boundary
    double boundary = 0;        // CompDiap1minStr in m³/h: where the main range begins
    double lowerBoundary = 0;   // CompDiap2minStr in m³/h
    budget::StatedError main;        // CompDiap1tipPogr, CompDiap1sisStr
    budget::StatedError lower;       // CompDiap2tipPogr, CompDiap2sisStr
    budget::StatedError additional;  // CompDopTipPogr2, CompDopPogr2Str
  } complex;
};

// Page "Расходомер (счетчик)": the flowmeter or meter and up to two further converters. The
// range Qн … Qв is PassValues::Qmin, Qmax (the measuring complex's range while this page is
// hidden).
struct FlowmeterValues {
  bool used = false;  // the page's tab is shown
  int output = 0;     // Qvyh1: 0 "Цифровой", 1 "Импульсный", 2 "4 - 20 мА"
  // Sub-ranges of the basic error: the main one from b1 up to Qв, the first additional one
  // from b2 up to b1, the second additional one from Qн up to b2.
  bool range2 = false;    // dP1dopcheck
  bool range3 = false;    // dP1dop3check (only with range2)
  double b1 = 0, b2 = 0;  // m³/h
  budget::StatedError main, lower1, lower2;  // their kinds go by item index (0 relative, 1 reduced)
  budget::StatedError additional;            // dp1tipdopPogr (shown text), dp1dopStr
  int addition = budget::kArithmeticAddition;  // TipAdddP1
  DeviceInstrument second;  // dP2check: second converter of the flow circuit
  int secondOutput = 0;     // Qvyh2: 0 "Цифровой", 1 "4 - 20 мА"
  DeviceInstrument third;   // dP3check: third converter
};

}  // namespace tarikon::calc
