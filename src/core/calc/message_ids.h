#pragma once
// Names of the message numbers and ranges the program's code raises or tests. The texts are
// in message_table.cpp; a number is the message's identity in the window, the report and the
// command line, so the names only stand for them.
namespace tarikon::calc::msg {

struct Range {
  int from, to;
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

}  // namespace tarikon::calc::msg
