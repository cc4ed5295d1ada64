#include "calc/validate/validate.h"

namespace tarikon::calc {

void validateInputs(FieldReader& in, PassValues& pv) {
  readTemperature(in, pv);
  readPressure(in, pv);
  readVolume(in, pv);
  readDensities(in, pv);
  readAmbient(in, pv);
  readDevice(in, pv);
  readComplex(in, pv);
  readFlowmeter(in, pv);
}

}  // namespace tarikon::calc
