#pragma once
// What the validation pass reads for the temperature, pressure, atmospheric-pressure and
// density channels and for the gas parameters of GOST 30319.2, in base units (°C, Pa,
// kg/m³, mole %, relative errors in %). The budget reads only these: every selector the
// channel computations look at (error kinds by their shown text, addition rules, whether a
// converter or a channel row is shown) is captured here together with the numbers, so a
// channel can be evaluated at any condition without the Form.
#include "calc/budget/error_model.h"

namespace tarikon::calc {

// A stated error: its kind by the text its selector shows ("относительная", "приведенная",
// "абсолютная") and the value read from its field (absolute pressures already in Pa).
using ErrorInput = budget::StatedError;

// An instrument's basic and additional error with the addition rule (index of its L-add
// selector: 1 arithmetic, any other geometric).
struct InstrumentErrors {
  ErrorInput basic, additional;
  int addRule = 1;
};

// A converter of the chain or the computing device's conversion channel of a quantity:
// counted only while `used` (its check box ticked and shown, or its row shown).
struct ConverterErrors {
  bool used = false;
  InstrumentErrors errors;
};

// A quantity taken as condition-constant (TipIzm… 1 or 2): deviation between corrections D,
// determination error E with its kind (index 0 relative, 1 absolute), range of change.
struct ConditionConstant {
  double deviation = 0;
  double determination = 0;
  int determinationKind = 0;
  double min = 0, max = 0;
};

// Page "СИ температуры" (tab TabSheet9).
struct TemperatureValues {
  bool shown = false;          // the tab is shown (the instruments are in use)
  int kind = 0;                // T11tip: 0 resistance thermometer, 1 temperature transducer
  double a = 0, b = 0;         // tolerance a + b·|t| of the resistance thermometer, °C
  double tMin = 0, tMax = 0;   // TminStr, TmaxStr
  InstrumentErrors primary;    // the transducer (T1…)
  bool secondChecked = false;  // T2check ticked (shown or not)
  ConverterErrors second;      // T2…, with its own range
  double t2Min = 0, t2Max = 0; // tmin2str, Tmax2str
  ConverterErrors third;       // T3…
  ConverterErrors channel;     // the computing device's temperature channel
};

// Page "СИ избыточного давления" (tab TabSheet8); the gauge pressure with atmospheric
// pressure in use, the absolute pressure otherwise.
struct PressureValues {
  bool shown = false;
  bool gauge = false;              // pr_Pbar ticked: the transducer measures gauge pressure
  int mode = 0;                    // TipIzmIzb
  ConditionConstant constant;      // PizbOtklStr, PIzbOprStr/PIzbTipOpr, PIzbMinStr…PIzbMaxStr (Pa)
  double rangeMin = 0, rangeMax = 0;  // PizbprednStr, PizbPredstr (Pa)
  InstrumentErrors transducer;     // P1…
  ConverterErrors second, third;   // P2…, P3… (absolute errors in mA)
  ConverterErrors channel;         // the computing device's pressure channel
};

// Page "Атмосферное давление" (tab TabSheet14).
struct AtmosphericValues {
  bool shown = false;
  int mode = 0;                       // TipIzmBar
  ConditionConstant constant;         // PbarOtklStr, PbarOprStr/PbarTipOpr, PbarMinStr1…PbarMaxStr1 (Pa)
  double rangeMin = 0, rangeMax = 0;  // PbarMinStr, PbarMaxStr (Pa)
  InstrumentErrors gauge;             // PbarPogrStr, PbarDopPogrStr
  ConverterErrors channel;            // the computing device's atmospheric-pressure channel
};

// One density page (working or standard conditions).
struct DensityChannelValues {
  bool shown = false;
  int mode = 0;                       // TipIzmRrab / TipIzmRst
  ConditionConstant constant;         // …_OtklStr, …_OprStr/…_TipOpr, …_MinStr…_MaxStr
  double rangeMin = 0, rangeMax = 0;  // the meter's range
  InstrumentErrors meter;
  ConverterErrors channel;            // the computing device's density channel
};

struct DensityValues {
  // The density conversion is chosen and the computing device's error does not cover the
  // density instruments (pIK5 unticked).
  bool inUse = false;
  DensityChannelValues working;   // tab TabSheet3
  DensityChannelValues standard;  // tab TabSheet5
};

// Gas parameters of GOST 30319.2 (incomplete composition), natural gas with pTZ conversion:
// the values and their relative errors, % (0 when not in use).
struct GasParameterValues {
  int mode = 0;  // Tip_rst
  double rhoc = 0, xN2 = 0, xCO2 = 0;
  double rhocMin = 0, rhocMax = 0, xN2Min = 0, xN2Max = 0, xCO2Min = 0, xCO2Max = 0;
  double dRhoc = 0, dN2 = 0, dCO2 = 0;
  // The parts of dRhoc, dN2, dCO2 (in this order): the stated error of the value and the half-width
  // of its possible deviation from it (between corrections, or within the range when not
  // corrected), relative, %.
  double stated[3] = {0, 0, 0}, deviation[3] = {0, 0, 0};
};

}  // namespace tarikon::calc
