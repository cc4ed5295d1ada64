#pragma once
// Reading and validation of the inputs in use, in the order of the pass: each step reads
// its inputs into the pass values (base units) and raises a numbered message for each
// failing check; reading goes on after a failure, so one pass reports every problem.
#include <array>
#include <string>

#include "calc/pass_values.h"
#include "calc/point_setup.h"
#include "calc/validate/field_reader.h"

namespace tarikon::calc {

// The whole reading and validation step, in order.
void validateInputs(FieldReader& in, PassValues& pv);

// The point's set-up (validate/setup.cpp): the selectors and switches the pass computes by, and
// the requirement switches alone.
PointSetup readPointSetup(const form::Form& f);
RequirementSwitches readRequirementSwitches(const form::Form& f);

// Page "Измеряемая среда" (validate/medium.cpp).
void readTemperature(FieldReader& in, PassValues& pv);
// The range of absolute temperature the medium's compressibility method is valid in, and how
// the messages name it.
struct TemperatureRange {
  double lo, hi;  // K
  const char* text;
};
TemperatureRange methodTemperatureRange(const form::Form& f);
// The range of absolute pressure the method is valid in (MPa) and the message raised outside it.
struct PressureRange {
  int message;
  double minMPa, maxMPa;
};
PressureRange methodPressureRange(const form::Form& f);
// Every method's range, one per message (5, 6, 7).
const std::array<PressureRange, 3>& pressureRanges();
// " от 0,1 до 7,5 МПа": how the message and the help write the range.
std::string pressureRangeText(const PressureRange& r, char sep);
void readPressure(FieldReader& in, PassValues& pv);
void readVolume(FieldReader& in, PassValues& pv);
void readDensities(FieldReader& in, PassValues& pv);
// Gas parameters of GOST 30319.2 on the page "Измеряемая среда" (validate/gas_parameters.cpp).
void readGasParameters(FieldReader& in, PassValues& pv);
// Composition grids of the full-composition methods (validate/composition.cpp).
void readComposition(FieldReader& in, PassValues& pv);
// Page "Окружающая среда" (validate/ambient.cpp).
void readAmbient(FieldReader& in, PassValues& pv);
// Page "Вычислительное устройство" (validate/device.cpp): the device's own errors and its
// conversion of the flow signal; then the ranges and errors of a measuring complex.
void readDevice(FieldReader& in, PassValues& pv);
void readComplex(FieldReader& in, PassValues& pv);
// Page "Расходомер (счетчик)" (validate/flowmeter.cpp).
void readFlowmeter(FieldReader& in, PassValues& pv);
// Conversion channels of the computing device for temperature, pressure, atmospheric pressure
// and the densities (validate/channels.cpp).
void readConversionChannels(FieldReader& in, PassValues& pv);
// Instrument pages (validate/temperature.cpp, pressure.cpp, atmospheric.cpp, density.cpp).
void readTemperatureInstruments(FieldReader& in, PassValues& pv);
void readPressureInstruments(FieldReader& in, PassValues& pv);
void readAtmosphericInstrument(FieldReader& in, PassValues& pv);
void readWorkingDensityInstrument(FieldReader& in, PassValues& pv);
void readStandardDensityInstrument(FieldReader& in, PassValues& pv);
// Page "Расчет погрешностей": control points and ranges of change (validate/control_points.cpp).
void readControlPoints(FieldReader& in, PassValues& pv);

}  // namespace tarikon::calc
