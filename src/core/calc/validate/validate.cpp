#include "calc/validate/validate.h"

namespace tarikon::calc {

void validateInputs(FieldReader& in, PassValues& pv) {
  // The words the state rules keep for some messages (the kinds of pressure, computing device
  // and thermometer); a step below may still set a suffix of its own.
  in.takeRuleSuffixes();
  readTemperature(in, pv);
  readPressure(in, pv);
  readVolume(in, pv);
  readDensities(in, pv);
  readGasParameters(in, pv);
  readComposition(in, pv);
  readAmbient(in, pv);
  readDevice(in, pv);
  readConversionChannels(in, pv);
  readComplex(in, pv);
  readFlowmeter(in, pv);
  readTemperatureInstruments(in, pv);
  readPressureInstruments(in, pv);
  readAtmosphericInstrument(in, pv);
  readWorkingDensityInstrument(in, pv);
  readStandardDensityInstrument(in, pv);
  readControlPoints(in, pv);
}

}  // namespace tarikon::calc
