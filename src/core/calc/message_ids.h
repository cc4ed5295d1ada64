#pragma once
// Names of the message numbers and ranges the program's code raises or tests. The texts are
// in message_table.cpp; a number is the message's identity in the window, the report and the
// command line, so the names only stand for them.
namespace tarikon::calc::msg {

struct Range {
  int from, to;
  constexpr bool contains(int n) const { return n >= from && n <= to; }
};

// Measured medium
inline constexpr int kGasTemperature = 1;        // unreadable
inline constexpr int kGasTemperatureRange = 2;   // suffix: the allowed range in K
inline constexpr int kGaugePressure = 3;
inline constexpr int kAtmosphericPressure = 4;
inline constexpr int kPressureRange7_5 = 5;      // GOST 30319.2: 0.1 … 7.5 MPa absolute
inline constexpr int kPressureRange15 = 6;       // associated gas: 0.1 … 15 MPa
inline constexpr int kPressureRange30 = 7;       // full composition: 0.1 … 30 MPa
inline constexpr int kVolume = 8;
inline constexpr int kPeriod = 9;
inline constexpr int kWorkingDensity = 10;
inline constexpr int kStandardDensity = 11;
inline constexpr int kWorkingDensityBelowMin = 13;
inline constexpr int kStandardDensityBelowMin = 14;
// Gas parameters of GOST 30319.2 (Tip_rst)
inline constexpr int kStandardDensityError = 12;     // also a negative deviation of ρc
inline constexpr int kNitrogen = 15;
inline constexpr int kNitrogenRange = 16;           // 0 … 20 %
inline constexpr int kCarbonDioxide = 17;
inline constexpr int kCarbonDioxideRange = 18;      // 0 … 20 %
inline constexpr int kStandardDensityLow = 19;      // bounds of the possible range of ρc
inline constexpr int kStandardDensityHigh = 20;
inline constexpr int kNitrogenLow = 21;
inline constexpr int kNitrogenHigh = 22;
inline constexpr int kCarbonDioxideLow = 23;
inline constexpr int kCarbonDioxideHigh = 24;
inline constexpr int kNitrogenError = 25;           // also a negative deviation of x_N2
inline constexpr int kCarbonDioxideError = 26;      // also a negative deviation of x_CO2
inline constexpr int kStandardDensityBounds = 30;   // lower ≥ upper
inline constexpr int kStandardDensityOutside = 31;  // value outside its range
inline constexpr int kNitrogenBounds = 32;
inline constexpr int kNitrogenOutside = 33;
inline constexpr int kCarbonDioxideBounds = 34;
inline constexpr int kCarbonDioxideOutside = 35;
inline constexpr int kStandardDensityDeviation = 223;  // unreadable deviation between corrections
inline constexpr int kNitrogenDeviation = 224;
inline constexpr int kCarbonDioxideDeviation = 225;
// Ambient temperatures at the instruments (to1 … to4)
inline constexpr int kAmbientDevice = 37;
inline constexpr int kAmbientTemperature = 38;
inline constexpr int kAmbientPressure = 39;
inline constexpr int kAmbientAtmospheric = 40;
// Computing device
inline constexpr int kDeviceBasic = 41;       // suffix: the device's name
inline constexpr int kDeviceAdditional = 42;  // suffix: the device's name
inline constexpr int kDeviceTime = 43;
inline constexpr int kChannelFlow = 44, kChannelFlowAdd = 50;  // the device's conversion of the flow signal
// Measuring complex
inline constexpr int kComplexQmin = 56;
inline constexpr int kComplexQmax = 57;
inline constexpr int kComplexQBounds = 58;
inline constexpr int kComplexFlowOutside = 59;  // V / τ outside the complex's flow range
inline constexpr int kComplexTmin = 60;
inline constexpr int kComplexTmax = 61;
inline constexpr int kComplexTBounds = 62;
inline constexpr int kComplexTOutside = 63;
inline constexpr int kComplexPmin = 64;
inline constexpr int kComplexPmax = 65;
inline constexpr int kComplexPBounds = 66;
inline constexpr int kComplexPOutside = 67;
inline constexpr int kComplexMainBoundary = 68;   // lower limit of the main range of its error
inline constexpr int kComplexLowerBoundary = 69;  // lower limit of the additional range
inline constexpr int kComplexMainError = 70;
inline constexpr int kComplexLowerError = 71;
inline constexpr int kComplexAdditional = 72;
// Flowmeter (meter) and the converters of its circuit
inline constexpr int kFlowmeterQmin = 73;
inline constexpr int kFlowmeterQmax = 74;
inline constexpr int kFlowmeterBounds = 75;
inline constexpr int kFlowmeterB1 = 76;       // lower limit of the main range of its error
inline constexpr int kFlowmeterB2 = 77;       // lower limit of the first additional range
inline constexpr int kFlowmeterB2AtQmin = 78; // … which must lie above Qн with a second one
inline constexpr int kFlowmeterMainError = 79;
inline constexpr int kFlowmeterLower1Error = 80;
inline constexpr int kFlowmeterLower2Error = 81;
inline constexpr int kFlowmeterAdditional = 82;
inline constexpr int kFlow2Basic = 83;
inline constexpr int kFlow2Additional = 84;
inline constexpr int kFlow3Basic = 85;
inline constexpr int kFlow3Additional = 86;
inline constexpr int kFlowOutsideFlowmeter = 219;  // V / τ outside the flowmeter's range

// Temperature instruments
inline constexpr int kThermometerTolerance = 87;  // a or b outside [0, 1]
inline constexpr int kTemperatureLow = 88;        // suffix: the instrument's kind
inline constexpr int kTemperatureHigh = 89;
inline constexpr int kTemperatureBounds = 90;
inline constexpr int kTemperatureBasic = 91;
inline constexpr int kTemperatureAdditional = 92;
inline constexpr int kTemperature2Basic = 93;
inline constexpr int kTemperature2Additional = 94;
inline constexpr int kTemperature2Low = 95;
inline constexpr int kTemperature2High = 96;
inline constexpr int kTemperature2Bounds = 97;
inline constexpr int kTemperature3Basic = 98;
inline constexpr int kTemperature3Additional = 99;
// Pressure instruments (gauge or absolute)
inline constexpr int kPressureConstLow = 100;
inline constexpr int kPressureConstHigh = 101;
inline constexpr int kPressureConstBounds = 102;
inline constexpr int kGaugePressureDeviation = 103;
inline constexpr int kAbsolutePressureDeviation = 104;
inline constexpr int kPressureDetermination = 105;
inline constexpr int kTransducerLow = 106;
inline constexpr int kTransducerHigh = 107;
inline constexpr int kTransducerBounds = 108;
inline constexpr int kTransducerBasic = 109;
inline constexpr int kTransducerAdditional = 110;
inline constexpr int kPressure2Basic = 111;
inline constexpr int kPressure2Additional = 112;
inline constexpr int kPressure3Basic = 113;
inline constexpr int kPressure3Additional = 114;
// Atmospheric-pressure instrument
inline constexpr int kAtmConstLow = 115;
inline constexpr int kAtmConstHigh = 116;
inline constexpr int kAtmConstBounds = 117;
inline constexpr int kAtmDeviation = 118;
inline constexpr int kAtmDetermination = 119;
inline constexpr int kAtmGaugeLow = 120;
inline constexpr int kAtmGaugeHigh = 121;
inline constexpr int kAtmGaugeBounds = 122;
inline constexpr int kAtmGaugeBasic = 123;
inline constexpr int kAtmGaugeAdditional = 124;
// Density instruments at working conditions …
inline constexpr int kWorkingMeterLow = 125;
inline constexpr int kWorkingMeterHigh = 126;
inline constexpr int kWorkingMeterBounds = 127;
inline constexpr int kWorkingMeterBasic = 128;
inline constexpr int kWorkingMeterAdditional = 129;
inline constexpr int kWorkingConstLow = 130;
inline constexpr int kWorkingConstHigh = 131;
inline constexpr int kWorkingConstBounds = 132;
inline constexpr int kWorkingDeviation = 133;
inline constexpr int kWorkingDetermination = 217;
// … and at standard conditions
inline constexpr int kStandardMeterLow = 134;
inline constexpr int kStandardMeterHigh = 135;
inline constexpr int kStandardMeterBounds = 136;
inline constexpr int kStandardMeterBasic = 137;
inline constexpr int kStandardMeterAdditional = 138;
inline constexpr int kStandardConstLow = 139;
inline constexpr int kStandardConstHigh = 140;
inline constexpr int kStandardConstBounds = 141;
inline constexpr int kStandardDeviation = 142;
inline constexpr int kStandardDetermination = 218;
// Conversion errors of the computing device's channels (basic, additional)
inline constexpr int kChannelTemperature = 45, kChannelTemperatureAdd = 51;
inline constexpr int kChannelPressure = 46, kChannelPressureAdd = 52;
inline constexpr int kChannelAtm = 47, kChannelAtmAdd = 53;
inline constexpr int kChannelWorkingDensity = 48, kChannelWorkingDensityAdd = 54;
inline constexpr int kChannelStandardDensity = 49, kChannelStandardDensityAdd = 55;

// Composition grids of the full-composition methods
inline constexpr int kHumidity = 27;
inline constexpr int kCompositionValue = 213;        // suffix: the components' names
inline constexpr int kCompositionRemainder = 214;    // suffix: the tolerance
inline constexpr int kCompositionUncertainty = 215;  // suffix: the components' names
inline constexpr int kHumidityUncertainty = 216;
// Control points and the ranges of change of the conditions (page "Расчет погрешностей")
inline constexpr int kControlPointFirst = 143;     // 143 … 148: unreadable control flow n
// 149, 150: suffix: the allowed range in K.
inline constexpr int kControlTMin = 149, kControlTMax = 150, kControlTBounds = 151, kControlTOutside = 152;
inline constexpr int kControlPMin = 162, kControlPMax = 163, kControlPBounds = 164;
inline constexpr int kControlRhoMin = 179, kControlRhoMax = 180, kControlRhoBounds = 181;
inline constexpr int kControlRhocMin = 186, kControlRhocMax = 187, kControlRhocBounds = 188;
inline constexpr int kNoControlPointWorking = 195, kNoControlPointStandard = 196;
// The accuracy requirements (raised by the control-point table)
inline constexpr int kNoAccuracyLevel = 220;
// A result of the pass that is not a finite number (an overflow of huge errors or ranges)
inline constexpr int kNotFinite = 231;
// A formula names a quantity without a value under the chosen conversion or method; the
// suffix is the evaluator's text for each such quantity.
inline constexpr int kUndefinedVariable = 232;

// Groups the calculation phase tests before each of its steps.
inline constexpr Range kMediumAndComposition{1, 36};
inline constexpr Range kCompositionGrids{213, 216};
inline constexpr Range kCompressibilityFailures{209, 214};  // the methods' failures and the remainder
inline constexpr Range kFlowmeterRange{56, 59};
inline constexpr Range kComputingDevice{41, 72};
inline constexpr Range kFlowChannel{73, 86};
inline constexpr Range kTemperatureChannel{87, 99};
inline constexpr Range kPressureChannel{100, 124};
inline constexpr Range kWorkingDensityChannel{125, 133};
inline constexpr Range kStandardDensityChannel{134, 142};
// "Не соблюдаются требования …": shown, but the report stays available.
inline constexpr Range kRequirementsNotMet{220, 222};
inline constexpr int kDecreeNotMet = 221;  // Decree No. 1847 (the report's conclusions read it)
inline constexpr int kClassNotMet = 222;   // the metering-point class of STO Gazprom 5.37-2020

}  // namespace tarikon::calc::msg
