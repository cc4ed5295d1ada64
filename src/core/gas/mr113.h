#pragma once
// Properties of humid associated (petroleum) gas, 263…500 K, 0.1…15 MPa: the method of
// GSSSD MR 113-03 as this program applies it (composition grid sost_113, checks and codes,
// method error, influence coefficients) with Z and density computed by GERG-2008
// (ISO 20765-2:2015) IN PLACE OF the document's own equation of state, whose text and tables were not
// available. Wherever the program names this method it must say so: use the texts below.
//
// The equation of state sits behind one function type, Mr113Equation, so that the document's own
// equation can replace GERG-2008 without touching the rest.
#include <array>
#include <functional>
#include <string_view>
#include "gas/standard_conditions.h"

namespace tarikon::gas {

// ---- Texts that name the substitution -------------------------------------------------------------

// Note beside the medium "Попутный (нефтяной) газ".
inline constexpr std::string_view kMr113MediumNote = "по GERG-2008 (ISO 20765-2), замена ГСССД МР 113-03";
// Report line where the method's title goes.
inline constexpr std::string_view kMr113MethodTitle =
    "Плотность и фактор сжимаемости попутного нефтяного газа рассчитаны по уравнению состояния "
    "GERG-2008 (ISO 20765-2:2015) — замещающий метод; методика ГСССД МР 113-03 в расчете не "
    "применялась, результаты могут отличаться от расчета по ней.";
// Report line for the humidity convention of the substitute (see mr113WaterFraction).
inline constexpr std::string_view kMr113HumidityNote =
    "Влажность: масса водяного пара, г, в 1 м³ сухого газа при 20 °C и 101,325 кПа.";
// Fixed text of the failure message of this method (message 209); the code's suffix follows it.
inline constexpr std::string_view kMr113FailureText =
    "Ошибка расчета фактора сжимаемости газа по GERG-2008 (замена ГСССД МР 113-03).";

// ---- The grid sost_113 ----------------------------------------------------------------------------

// Rows 1…15 of the grid, in its order: 14 named components and the remainder. Row 16, the humidity,
// is a separate input.
enum Mr113Row : int {
  kMr113Methane,
  kMr113Ethane,
  kMr113Propane,
  kMr113Isobutane,
  kMr113NButane,
  kMr113Isopentane,
  kMr113NPentane,
  kMr113Hexane,
  kMr113Heptane,
  kMr113Octane,
  kMr113Nitrogen,
  kMr113CarbonDioxide,
  kMr113HydrogenSulfide,
  kMr113Oxygen,
  kMr113Remainder,
};
inline constexpr int kMr113Rows = 15;
inline constexpr int kMr113NamedRows = 14;
using Mr113Grid = std::array<double, kMr113Rows>;

// Genitive names for the influence-coefficient lines.
inline constexpr std::array<std::string_view, kMr113Rows> kMr113Genitive = {
    "метана",  "этана",  "пропана", "и-бутана", "н-бутана",          "и-пентана",    "н-пентана", "гексана",
    "гептана", "октана", "азота",   "диоксида углерода", "сероводорода", "кислорода", "остатка"};
// Component keys of the command line, in grid order.
inline constexpr std::array<std::string_view, kMr113Rows> kMr113Keys = {
    "c1", "c2", "c3", "ic4", "nc4", "ic5", "nc5", "nc6", "nc7", "nc8", "n2", "co2", "h2s", "o2", "rest"};

// ---- Codes, limits, constants ---------------------------------------------------------------------

inline constexpr int kMr113Ok = 0;
inline constexpr int kMr113PressureOutOfRange = 1;
inline constexpr int kMr113NotComputable = 2;
inline constexpr int kMr113TemperatureOutOfRange = 3;
inline constexpr int kMr113SumNot100 = 4;
inline constexpr int kMr113TooFewComponents = 5;
// Not a code of the method: the caller asked it to stop (the inputs changed); the result is void.
inline constexpr int kMr113Stopped = -1;

// Suffix text of the failure message for a code; empty for 0, kMr113Stopped and unknown codes.
std::string_view mr113Message(int code);

inline constexpr double kMr113Tmin = 263, kMr113Tmax = 500;              // K
inline constexpr double kMr113Pmin = 0.1, kMr113Pmax = 15;               // MPa
inline constexpr double kMr113HumidityMin = 0, kMr113HumidityMax = 1000;  // g/m³
inline constexpr double kMr113SumTolerance = 0.01;                       // mol %
inline constexpr int kMr113MinComponents = 3;
inline constexpr double kMr113StandardT = kStandardT;  // K
inline constexpr double kMr113StandardP = kStandardP;  // MPa
inline constexpr double kMr113MethodErrorZc = 0.2;    // %
inline constexpr double kMr113MethodErrorZ = 0.2;     // %, see mr113.cpp
inline constexpr double kMr113Step = 1.01;            // relative step of the influence coefficients
inline constexpr double kMr113CoefficientMinPercent = 1e-5;

// ---- The equation of state behind the method ------------------------------------------------------

// Z and density of the humid gas at one state, from the grid percentages (rows 1…15), the humidity
// (g/m³), T (K) and p (MPa, absolute). code is 0 or kMr113NotComputable; the other fields are
// meaningful only with code 0.
struct Mr113State {
  int code = kMr113NotComputable;
  double Z = 0;
  double rho = 0;            // kg/m³
  double waterFraction = 0;  // mole fraction of water in the humid gas
  double molarMass = 0;      // g/mol, humid gas
};
using Mr113Equation = Mr113State (*)(const Mr113Grid& percent, double humidity, double T, double p);

// GERG-2008 in place of the document's equation. The remainder is not characterised: the named
// percentages are divided by their own sum, which spreads the remainder over them in proportion.
// Water comes from the humidity, see mr113WaterFraction. No range checks here (the method makes them,
// and its influence coefficients evaluate states just outside the range).
Mr113State mr113Gerg2008State(const Mr113Grid& percent, double humidity, double T, double p);

// Mole fraction of water for a humidity f in g/m³, read as grams of water vapour per cubic metre of dry
// gas at 293.15 K and 101.325 kPa counted as ideal gas: x_w = n_w / (n_w + n_d), n_w = f / M_w,
// n_d = p_s / (R·T_s) (about f / (f + 748.916)).
double mr113WaterFraction(double humidity);

// ---- The method -----------------------------------------------------------------------------------

struct Mr113Inputs {
  double T = 0;   // K
  double dT = 0;  // relative error of T, %
  double p = 0;   // MPa, absolute
  double dp = 0;  // relative error of p, %
  Mr113Grid x{};   // mole %, rows 1…15
  Mr113Grid dx{};  // relative uncertainties of the rows, %
  double humidity = 0;   // g/m³
  double dHumidity = 0;  // relative uncertainty of the humidity, %
};

// The coefficient record of the method, read by the volume budget.
// thetaT = (T/K)·∂K/∂T and thetaP = (p/K)·∂K/∂p are pure signed relative sensitivities of K = Z/Zc:
// the direct effect of T and p on the volume is added by the budget through (1 + θT) and (1 − θp).
// theta[i] = |ΔK|/|Δx_i|·x_i/K for the named rows (0 where x_i ≤ 1e-5 %); the remainder row is not
// perturbed and its coefficient is 0.
struct Mr113Coefficients {
  double thetaT = 0;
  double thetaP = 0;
  Mr113Grid theta{};
  double methodErrorZc = kMr113MethodErrorZc;
  double methodErrorZ = kMr113MethodErrorZ;
};

struct Mr113Result {
  int code = kMr113Ok;
  double Z = 0, Zc = 0, K = 0;
  double rho = 0, rhoc = 0;  // kg/m³ at working and standard conditions
  double dRho = 0;           // relative error of ρ, %
  double dRhoc = 0;          // relative error of ρc, % (the method error of Zc)
  double controlPointError = 0;  // density error kept for the control points, %
  Mr113Coefficients record;
  // Coefficients of the density ρ (full relative sensitivities, the direct effect included).
  double thetaTRho = 0, thetaPRho = 0;
  Mr113Grid thetaRho{};
  // Coefficients of the humidity (0 when the humidity is not above 1e-5 g/m³).
  double thetaHumidity = 0, thetaHumidityRho = 0;
  double waterFraction = 0;  // of the humid gas
  double molarMass = 0;      // g/mol, humid gas
};

// The checks, in this order (limits inclusive): T outside 263…500 K → 3; p outside 0.1…15 MPa → 1;
// a named percentage negative or not finite, or the 15 rows not adding up to 100 within 0.01 → 4;
// fewer than 3 named rows above 0 → 5; humidity outside 0…1000 g/m³ (normally refused before the
// method runs) → 2. Returns 0 when all pass.
int mr113Check(const Mr113Inputs& in);

// Checks, standard conditions (Zc, ρc), working conditions (Z, ρ), K = Z/Zc and the method errors;
// no influence coefficients.
Mr113Result mr113Properties(const Mr113Inputs& in, Mr113Equation equation = mr113Gerg2008State);

// The full method: mr113Properties, then the influence coefficients (T' = 1.01·T, p' = 1.01·p, each
// named row x' = 1.01·x with the other rows scaled to keep their total, the humidity f' = 1.01·f), δρ and
// the control-point value. stopRequested is asked before each further evaluation; when it answers
// true the method returns at once with code kMr113Stopped. A failure at a perturbed state gives code 2.
Mr113Result mr113(const Mr113Inputs& in, const std::function<bool()>& stopRequested = {},
                  Mr113Equation equation = mr113Gerg2008State);

}  // namespace tarikon::gas
