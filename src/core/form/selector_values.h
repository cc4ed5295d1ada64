#pragma once
// The named values of the selectors: each list or choice group whose index decides what the
// program reads, shows or computes. Plain values, without the Form, so that what computes with
// them (the budget, the results, the Monte Carlo model) does not see the Form.

namespace tarikon::form {

// TipPer: how the volume is converted to standard conditions.
enum class TipPer { T = 0, PTZ = 1, Rho = 2 };
// sreda: the measured medium.
enum class Sreda { Natural = 0, Associated = 1 };
// metod: the compressibility method of natural gas.
enum class Metod { Gost30319_2 = 0, Gost30319_3 = 1, Gost8662 = 2 };
// Tip_rst, TipIzm…: how a quantity is obtained.
enum class TipIzm { Measured = 0, ConstantCorrected = 1, ConstantNotCorrected = 2 };
// Raschet: errors by GOST R 8.740-2023 or uncertainties by GOST 8.611-2013.
enum class Raschet { Errors = 0, Uncertainty = 1 };
// KTtip: what the flow control points are given in.
enum class KTtip { Working = 0, Standard = 1 };
// VidIBK: the kind of computing device.
enum class VidIBK { Complex = 0, Controller = 1, FlowComputer = 2, Corrector = 3 };
// Qvyh1: the output of the flowmeter.
enum class FlowOutput { Digital = 0, Pulse = 1, Current = 2 };
// Tvyh1: the output of the first temperature instrument.
enum class TemperatureOutput { Digital = 0, Current = 1, Resistance = 2 };
// Qvyh2, Qvyh3, Tvyh2, Tvyh3, Pvyh1…Pvyh3, Pbarvyh1, Rrabvyh1, Rstvyh1: the output of a converter
// or of a pressure or density instrument. Digital: the computing device adds no conversion error.
enum class Output { Digital = 0, Current = 1 };
// T11tip: the first temperature instrument.
enum class T11tip { ResistanceThermometer = 0, Transmitter = 1 };
// Tclass: the tolerance class of a resistance thermometer (GOST 6651-2009).
enum class Tclass { AA = 0, A = 1, B = 2, C = 3, Individual = 4 };
// RstOtklEd ("%", "кг/м³"), N2OtklEd and CO2OtklEd ("% абс.", "% отн."): the item that makes the
// deviation between corrections a relative one, in %; the other item is absolute.
inline constexpr int kDensityDeviationRelative = 0;
inline constexpr int kFractionDeviationRelative = 1;

}  // namespace tarikon::form
