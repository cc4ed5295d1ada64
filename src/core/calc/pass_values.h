#pragma once
// The values read by the latest recalculation pass, in base units: pressures in Pa,
// temperatures in °C, flow rates in m³/h, volume in m³, time in h, densities in kg/m³,
// mole fractions and relative errors in %. A value whose input is not in use is 0.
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
};

}  // namespace tarikon::calc
