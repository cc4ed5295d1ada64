#pragma once
// The values read by the latest recalculation pass, in base units: pressures in Pa,
// temperatures in °C, flow rates in m³/h, volume in m³, time in h, densities in kg/m³,
// mole fractions and relative errors in %. A value whose input is not in use is 0.
#include <string>
#include <vector>

#include "calc/channel_values.h"
#include "calc/composition_values.h"
#include "calc/device_values.h"

namespace tarikon::calc {

struct PassValues {
  // Measured medium
  double t = 0;      // gas temperature, °C
  double P = 0;      // gas pressure from PizbStr (gauge with pr_Pbar, absolute otherwise), Pa
  double Pbar = 0;   // atmospheric pressure, Pa
  double Pabs = 0;   // P + Pbar, Pa
  double V = 0;      // volume at working conditions, m³
  double tau = 0;    // duration of the measuring period, h
  double Q = 0;      // flow rate of the pass, m³/h
  double rhoRab = 0; // density at working conditions (density conversion), kg/m³
  double rhoSt = 0;  // density at standard conditions (density conversion), kg/m³
  // Ambient temperatures at the instruments, °C
  double to1 = 0, to2 = 0, to3 = 0, to4 = 0;
  // Instrument ranges and gas parameters that error formulas may name
  double tMin = 0, tMax = 0;        // temperature range, °C
  double PMin = 0, PMax = 0;        // pressure transducer range, Pa
  double PbarMin = 0, PbarMax = 0;  // atmospheric-pressure gauge range, Pa
  double Qmin = 0, Qmax = 0;        // flowmeter range, m³/h
  double rho = 0;                   // density at working conditions, kg/m³
  double rhoMin = 0, rhoMax = 0;    // working-density meter range, kg/m³
  double rhoc = 0;                  // density at standard conditions, kg/m³
  double rhocMin = 0, rhocMax = 0;  // standard-density meter range, kg/m³
  double xN2 = 0, xCO2 = 0;         // mole fractions of nitrogen and carbon dioxide, %
  // Under pTZ, rho and rhoc are those of the gas method at the working point once it gave them.
  bool gasDensities = false;
  // The inputs the pass read as numbers, sorted: which error-formula variables have a value.
  std::vector<std::string> fieldsRead;
  // Computing device and flow channel
  DeviceValues device;
  FlowmeterValues flow;
  // Temperature, pressure, atmospheric-pressure and density instruments; gas parameters
  TemperatureValues temperature;
  PressureValues pressure;
  AtmosphericValues atm;
  DensityValues density;
  GasParameterValues gasParams;
  // Composition grids of the full-composition methods; control points and condition ranges
  CompositionValues composition;
  ControlPointValues controlPoints;
};

}  // namespace tarikon::calc
