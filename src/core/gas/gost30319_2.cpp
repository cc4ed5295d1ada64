#include "gas/gost30319_2.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tarikon::gas {
namespace {

// ---------------------------------------------------------------------------------------------
// Coefficients of the modified GERG-91 equation (GOST 30319.2-2015, formulas (4) to (18); the
// same numbers as GOST 30319.2-96). Transcribed from the project's reference data set
// gost30319_2/coefficients.json, whose sources are:
//   S1  FGerg91Func.m of the public "stationary-model-gas-pipe" MATLAB code (GOST lineage);
//   S2  the pygerg package, class GERG88 (SGERG-88 Fortran of Michels and Schouten, GERG TM5,
//       1991; the ISO 12213-3 lineage);
//   S3  GOST 30319.2-2015, page 5 (formulas 9 to 18).
// Units: B in m³/kmol, C in m⁶/kmol², H in MJ/kmol, M in kg/kmol, T in K.
// ---------------------------------------------------------------------------------------------

using Poly2 = std::array<double, 3>;                 // c0 + c1·T + c2·T²
using PolyTH = std::array<std::array<double, 3>, 3>;  // Σ a[i][j]·Hⁱ·Tʲ

// Hydrocarbon equivalent, second virial coefficient (S1; S2 identical except a[1][2], where the
// ISO lineage has 8.81510e-9; the GOST digit is used, the difference in Z is below 4e-5).
constexpr PolyTH kB1 = {{{-0.425468, 2.865e-3, -4.62073e-6},
                         {8.77118e-4, -5.56281e-6, 8.81514e-9},
                         {-8.24747e-7, 4.31436e-9, -6.08319e-12}}};
// Hydrocarbon equivalent, third virial coefficient (S1, S2, S3).
constexpr PolyTH kC1 = {{{-0.302488, 1.95861e-3, -3.16302e-6},
                         {6.46422e-4, -4.22876e-6, 6.88157e-9},
                         {-3.32805e-7, 2.2316e-9, -3.67713e-12}}};
// Nitrogen, carbon dioxide and the cross terms (B: S1, S2; C: S1, S2, S3).
constexpr Poly2 kB2 = {-0.1446, 7.4091e-4, -9.1195e-7};
constexpr Poly2 kB3 = {-0.86834, 4.0376e-3, -5.1657e-6};
constexpr Poly2 kB23 = {-0.339693, 1.61176e-3, -2.04429e-6};
constexpr Poly2 kC2 = {7.8498e-3, -3.9895e-5, 6.1187e-8};
constexpr Poly2 kC3 = {2.0513e-3, 3.4888e-5, -8.3703e-8};
constexpr Poly2 kC223 = {5.52066e-3, -1.68609e-5, 1.57169e-8};
constexpr Poly2 kC233 = {3.58783e-3, 8.06674e-6, -3.25798e-8};
// B* = 0.72 + 1.875e-5·(320 − T)², C* = 0.92 + 0.0013·(T − 270) (S1, S2, S3).
constexpr double kBstar0 = 0.72, kBstar1 = 1.875e-5, kBstarT = 320.0;
constexpr double kCstar0 = 0.92, kCstar1 = 0.0013, kCstarT = 270.0;
// Mixing constants (S1; checked against S2: 2·Z13 = −1.73, 3·Y13 = 2.76, 6·Y123 = 6.6).
constexpr double kBmCO2 = -1.73, kCmCO2 = 2.76, kCmN2CO2 = 6.6;
// Zc = 1 − (0.0741·ρc − 0.006 − 0.063·x_N2 − 0.0575·x_CO2)² (S1, S3).
constexpr double kZcRho = 0.0741, kZc0 = 0.006, kZcN2 = 0.063, kZcCO2 = 0.0575;
// Hydrocarbon equivalent: molar volume at standard conditions, molar masses, and the
// heat of combustion H = 128.64 + 47.479·Me (S1, S3; GOST's rounded inverse of SGERG's M(H)).
constexpr double kVm = 24.05525, kMN2 = 28.0135, kMCO2 = 44.01;
constexpr double kH0 = 128.64, kH1 = 47.479;
// b = 1000·p / (2.7715·T): three times the ideal-gas molar density, 2.7715 = R/3 (S1).
constexpr double kBDen = 2.7715;
// Gas constant of the working density, kJ/(kmol·K).
constexpr double kR = 8.31451;

constexpr double poly(const Poly2& c, double T) { return c[0] + T * (c[1] + T * c[2]); }

constexpr double poly(const PolyTH& a, double H, double T) {
  return poly(a[0], T) + H * (poly(a[1], T) + H * poly(a[2], T));
}

// The pressure step from the upper limit goes back to this value, MPa.
constexpr double kPressureBackStep = 7.48;

constexpr double sq(double v) { return v * v; }

double clampFraction(double x) { return x < kG302XFloor ? kG302XFloor : x; }

// The range checks in their fixed order; NaN fails every check.
int rangeCode(double T, double p, double xCO2, double xN2, double rhoc) {
  if (!(p >= kG302PMin && p <= kG302PMax)) return kG302PRange;
  if (!(T >= kG302TMin && T <= kG302TMax)) return kG302TRange;
  if (!(rhoc >= kG302RhocMin && rhoc <= kG302RhocMax)) return kG302RhocRange;
  if (!(xN2 <= kG302XMax)) return kG302N2Range;
  if (!(xCO2 <= kG302XMax)) return kG302CO2Range;
  return kG302Ok;
}

// Method errors of Zc and Z, %.
void methodErrors(double rhoc, double p, double& errZc, double& errZ) {
  const bool highP = p > 3.0;
  if (rhoc <= 0.70) {
    errZc = 0.11;
    errZ = highP ? 0.16 : 0.11;
  } else if (rhoc <= 0.75) {
    errZc = 0.13;
    errZ = highP ? 0.17 : 0.13;
  } else {
    errZc = 0.12;
    errZ = highP ? 0.16 : 0.12;
  }
}

// Percent change of κ for a +1 % change of one of its arguments.
double kappaStep(double kappa, double kappaPlus) { return std::abs(kappaPlus - kappa) / (kappa / 100.0); }

}  // namespace

std::string_view gost30319_2Message(int code) {
  switch (code) {
    case kG302N2Range: return "Допустипый диапазон молярной доли азота от 0 до 20 %.";
    case kG302CO2Range: return "Допустипый диапазон молярной доли диоксида углерода от 0 до 20 %.";
    case kG302RhocRange:
      return "Допустипый диапазон плотности при стандартных условиях от 0,66 до 1,05 кг/м3.";
    case kG302TRange: return "Допустимый диапазон температур от 250 до 350 К.";
    case kG302PRange: return "Допустимый диапазон давления от 0,1 до 7,5 МПа.";
    case kG302NoGasRoot:
      return "При заданных давлении и температуре газ такой плотности и состава не находится в "
             "газовом состоянии (двухфазная или жидкоподобная область).";
    case kG302Inconsistent:
      return "Плотность при стандартных условиях не согласуется с молярными долями азота и "
             "диоксида углерода (углеводородная часть газа легче метана).";
    default: return {};
  }
}

double gost30319_2Zc(double rhoc, double xN2, double xCO2) {
  const double s = kZcRho * rhoc - kZc0 - kZcN2 * xN2 - kZcCO2 * xCO2;
  return 1.0 - s * s;
}

Gerg91Terms gerg91Terms(double rhoc, double xN2, double xCO2, double T, double p) {
  Gerg91Terms t;
  const double xa = xN2, xy = xCO2, xe = 1.0 - xa - xy;
  t.Zc = gost30319_2Zc(rhoc, xa, xy);
  t.Me = (kVm * t.Zc * rhoc - kMN2 * xa - kMCO2 * xy) / xe;
  t.H = kH0 + kH1 * t.Me;

  t.B1 = poly(kB1, t.H, T);
  t.C1 = poly(kC1, t.H, T);
  t.B2 = poly(kB2, T);
  t.B3 = poly(kB3, T);
  t.B23 = poly(kB23, T);
  t.C2 = poly(kC2, T);
  t.C3 = poly(kC3, T);
  t.C223 = poly(kC223, T);
  t.C233 = poly(kC233, T);
  t.Bstar = kBstar0 + kBstar1 * (kBstarT - T) * (kBstarT - T);
  t.Cstar = kCstar0 + kCstar1 * (T - kCstarT);

  // Within the range B1, B3 < 0 and C1, C2, C3 > 0; the roots are guarded all the same
  // (std::cbrt keeps the sign of its argument).
  const double sqrtB1B3 = std::sqrt(std::max(0.0, t.B1 * t.B3));
  t.Bm = xe * xe * t.B1 + xe * xa * t.Bstar * (t.B1 + t.B2) + kBmCO2 * xe * xy * sqrtB1B3 +
         xa * xa * t.B2 + 2.0 * xa * xy * t.B23 + xy * xy * t.B3;
  const double C1 = t.C1, C2 = t.C2, C3 = t.C3;
  t.Cm = xe * xe * xe * C1 + 3.0 * xe * xe * xa * t.Cstar * std::cbrt(C1 * C1 * C2) +
         kCmCO2 * xe * xe * xy * std::cbrt(C1 * C1 * C3) +
         3.0 * xe * xa * xa * t.Cstar * std::cbrt(C1 * C2 * C2) +
         kCmN2CO2 * xe * xa * xy * std::cbrt(C1 * C2 * C3) +
         kCmCO2 * xe * xy * xy * std::cbrt(C1 * C3 * C3) + xa * xa * xa * C2 +
         3.0 * xa * xa * xy * t.C223 + 3.0 * xa * xy * xy * t.C233 + xy * xy * xy * C3;

  // Z = 1 + Bm·ρ + Cm·ρ² with ρ = p/(Z·R·T): with Z = (1 + w)/3 it becomes
  // w³ − 3·A1·w − 2·A0 = 0, solved in closed form.
  t.b = 1000.0 * p / (kBDen * T);
  t.B0 = t.b * t.Bm;
  t.C0 = t.b * t.b * t.Cm;
  t.A1 = 1.0 + t.B0;
  t.A0 = 1.0 + 1.5 * (t.B0 + t.C0);
  t.D = t.A0 * t.A0 - t.A1 * t.A1 * t.A1;
  if (t.D >= 0.0) {
    // One real root: the standard's Cardano form.
    t.A2 = std::cbrt(t.A0 - std::sqrt(t.D));
    const double w = t.A2 != 0.0 ? t.A2 + t.A1 / t.A2 : 0.0;
    t.Z = (1.0 + w) / 3.0;
  } else {
    // Three real roots (heavy gas at low temperature; here A1 > 0): the largest one, which is
    // the gas root and the value of the standard's formula in complex arithmetic.
    t.threeRoots = true;
    const double r = std::sqrt(t.A1);
    const double c = std::clamp(t.A0 / (t.A1 * r), -1.0, 1.0);
    t.Z = (1.0 + 2.0 * r * std::cos(std::acos(c) / 3.0)) / 3.0;
  }
  return t;
}

double gost30319_2Kappa(double T, double p, double xN2, double rhoc) {
  const double pt = p / T;
  return 1.556 * (1.0 + 0.074 * xN2) - 3.9e-4 * T * (1.0 - 0.68 * xN2) - 0.208 * rhoc +
         std::pow(pt, 1.43) * (384.0 * (1.0 - xN2) * std::pow(pt, 0.8) + 26.4 * xN2);
}

std::optional<double> gost30319_2Viscosity(double T, double p, double xN2, double xCO2, double rhoc) {
  const double mu0 = 3.24 * (std::sqrt(T) + 1.37 - 9.09 * std::pow(rhoc, 0.125)) /
                     (std::sqrt(rhoc) + 2.08 - 1.5 * (xN2 + xCO2));
  const double Tpc = 88.25 * (0.9915 + 1.759 * rhoc - xCO2 - 1.681 * xN2);
  const double ppc = 2.9585 * (1.608 - 0.05994 * rhoc + xCO2 - 0.392 * xN2);
  // The pressure correction has a pole at T = Tpc and changes sign below it (reachable only for
  // the heaviest gas, ρc above about 1.047 kg/m³, near 250 K): no viscosity there.
  if (!(T > Tpc)) return std::nullopt;
  const double pr = p / ppc;
  const double mu = mu0 * (1.0 + pr * pr / (30.0 * (T / Tpc - 1.0)));
  if (!std::isfinite(mu) || mu <= 0.0) return std::nullopt;
  return mu;
}

Gost30319_2Compressibility gost30319_2Compressibility(double T, double p, double xCO2, double xN2, double rhoc) {
  Gost30319_2Compressibility r;
  xN2 = clampFraction(xN2);
  xCO2 = clampFraction(xCO2);
  const Gerg91Terms t = gerg91Terms(rhoc, xN2, xCO2, T, p);
  // The range admits pure hydrocarbon gas down to ρc = 0.66 kg/m³, whose hydrocarbon
  // equivalent has Me = 15.85 kg/kmol (methane: 16.04). A lighter equivalent means that ρc
  // contradicts the nitrogen and carbon dioxide fractions (for example ρc = 0.66 with 20 %
  // nitrogen gives Me = 12.8); far enough below, B1 and C1 change sign and the equation
  // yields no number at all.
  if (!(t.Me >= kG302MeMin)) {
    r.code = kG302Inconsistent;
    return r;
  }
  // Where the gas root of the cubic vanishes (heavy gas at low temperature and higher
  // pressure), the only real root left is liquid-like (Z below 1/3, e.g. 0.14), and along
  // isotherms that pass above the fold the root falls into the same dense region (Z ≈ 0.3).
  // Neither is a gas compressibility. The line Z < 0.5 also takes the last few per cent of
  // pressure before a fold, where the gas root drops steeply towards (1 + √A1)/3. Across the
  // range, Z < 0.5 occurs only for ρc ≥ 0.84 kg/m³, T ≤ 290 K and p ≥ 3.6 MPa.
  if (!std::isfinite(t.Z) || !(t.Z >= kG302ZMinGas)) {
    r.code = kG302NoGasRoot;
    return r;
  }

  r.Z = t.Z;
  r.Zc = t.Zc;
  r.K = t.Z / t.Zc;
  return r;
}

Gost30319_2Result gost30319_2Core(const Gost30319_2Inputs& in) {
  Gost30319_2Result r;
  const double T = in.T, p = in.p, rhoc = in.rhoc;
  const double xN2 = clampFraction(in.xN2), xCO2 = clampFraction(in.xCO2);
  r.code = rangeCode(T, p, xCO2, xN2, rhoc);
  if (r.code != kG302Ok) return r;

  const Gost30319_2Compressibility c = gost30319_2Compressibility(T, p, xCO2, xN2, rhoc);
  if (c.code != kG302Ok) {
    r.code = c.code;
    return r;
  }
  r.Z = c.Z;
  r.Zc = c.Zc;
  r.K = c.K;
  r.rho = 1000.0 * kVm * rhoc * c.Zc * p / (kR * T * c.Z);
  methodErrors(rhoc, p, r.coef.errZc, r.coef.errZ);

  r.kappa = gost30319_2Kappa(T, p, xN2, rhoc);
  r.kappaMethodError = (T <= 260.0 && p > 6.0) ? 4.9 : 2.5;
  const double sRhoc = kappaStep(r.kappa, gost30319_2Kappa(T, p, xN2, 1.01 * rhoc));
  const double sN2 = kappaStep(r.kappa, gost30319_2Kappa(T, p, 1.01 * xN2, rhoc));
  const double sP = kappaStep(r.kappa, gost30319_2Kappa(T, 1.01 * p, xN2, rhoc));
  const double sT = kappaStep(r.kappa, gost30319_2Kappa(1.01 * T, p, xN2, rhoc));
  r.dkappa = std::sqrt(sq(sRhoc * r.coef.errZ) + sq(sN2 * in.dxN2) + sq(sP * in.dp) +
                       sq(sT * in.dT) + sq(r.kappaMethodError));

  r.mu = gost30319_2Viscosity(T, p, xN2, xCO2, rhoc);
  return r;
}

Gost30319_2Result gost30319_2Method(const Gost30319_2Inputs& given) {
  Gost30319_2Inputs in = given;
  in.xN2 = clampFraction(in.xN2);
  in.xCO2 = clampFraction(in.xCO2);

  Gost30319_2Result r = gost30319_2Core(in);
  if (r.code != kG302Ok) return r;

  struct Step {
    double theta, sigma;
  };
  // One forward step of +1 % in the input `field`; `upper` is its range limit. The pressure step
  // is limited to 7.5 MPa, and from 7.5 MPa itself it goes back to 7.48 MPa. The other inputs
  // step back by 1 % when +1 % would leave the range, so that a value on the upper limit
  // (T = 350 K, ρc = 1.05 kg/m³, 20 % N2 or CO2) is computed rather than rejected.
  auto step = [&](double Gost30319_2Inputs::*field, double upper, bool isPressure, int& code) {
    Gost30319_2Inputs moved = in;
    const double X = in.*field;
    double Xs = 1.01 * X;
    if (Xs > upper) {
      if (isPressure) Xs = X < upper ? upper : kPressureBackStep;
      else Xs = 0.99 * X;
    }
    moved.*field = Xs;
    const Gost30319_2Result m = gost30319_2Core(moved);
    code = m.code;
    if (code != kG302Ok) return Step{0, 0};
    return Step{X * (r.K - m.K) / (X - Xs) / r.K,
                X * std::abs(r.kappa - m.kappa) / std::abs(X - Xs) / r.kappa};
  };

  auto failed = [](int c) {
    Gost30319_2Result f;
    f.code = c;
    return f;
  };
  int code = kG302Ok;
  const Step sT = step(&Gost30319_2Inputs::T, kG302TMax, false, code);
  if (code != kG302Ok) return failed(code);
  const Step sP = step(&Gost30319_2Inputs::p, kG302PMax, true, code);
  if (code != kG302Ok) return failed(code);
  const Step sCO2 = step(&Gost30319_2Inputs::xCO2, kG302XMax, false, code);
  if (code != kG302Ok) return failed(code);
  const Step sN2 = step(&Gost30319_2Inputs::xN2, kG302XMax, false, code);
  if (code != kG302Ok) return failed(code);
  const Step sRhoc = step(&Gost30319_2Inputs::rhoc, kG302RhocMax, false, code);
  if (code != kG302Ok) return failed(code);

  r.coef.thetaT = sT.theta;
  r.coef.thetaP = sP.theta;
  r.coef.thetaCO2 = sCO2.theta;
  r.coef.thetaN2 = sN2.theta;
  r.coef.thetaRhoc = sRhoc.theta;
  r.sigmaT = sT.sigma;
  r.sigmaP = sP.sigma;
  r.sigmaCO2 = sCO2.sigma;
  r.sigmaN2 = sN2.sigma;
  r.sigmaRhoc = sRhoc.sigma;

  // ρ = p·M / (Z·R·T), so the relative sensitivity of ρ to p is 1 − θp and to T is −(1 + θT).
  // (Adding θp to the direct effect of pressure, as the temperature term does, would get the
  // sign of the compressibility effect wrong and understate δρ for natural gas, where θp < 0.)
  r.drho = std::sqrt(sq((r.coef.thetaT + 1.0) * in.dT) + sq((1.0 - r.coef.thetaP) * in.dp) +
                     sq(r.coef.thetaN2 * in.dxN2) + sq(r.coef.thetaCO2 * in.dxCO2) +
                     sq(r.coef.thetaRhoc * in.drhoc) + sq(r.coef.errZ));
  r.dkappa = std::sqrt(sq((r.sigmaT + 1.0) * in.dT) + sq((r.sigmaP + 1.0) * in.dp) +
                       sq(r.sigmaN2 * in.dxN2) + sq(r.sigmaCO2 * in.dxCO2) +
                       sq(r.sigmaRhoc * in.drhoc) + sq(r.dkappa));
  return r;
}

}  // namespace tarikon::gas
