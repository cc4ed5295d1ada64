// Associated (petroleum) gas: the GSSSD MR 113-03 method with GERG-2008 in place of the document's
// equation of state. See mr113.h.
#include "gas/mr113.h"

#include <cmath>
#include <cstddef>

#include "gas/gerg2008.h"
#include "gas/gerg2008_data.h"

namespace tarikon::gas {
namespace {

namespace g = gerg2008;

// Row of the grid → component of GERG-2008.
constexpr std::array<g::Component, kMr113NamedRows> kGergOfRow = {
    g::kMethane,  g::kEthane,  g::kPropane,  g::kIsobutane, g::kNButane,       g::kIsopentane, g::kNPentane,
    g::kNHexane,  g::kNHeptane, g::kNOctane, g::kNitrogen,  g::kCarbonDioxide, g::kHydrogenSulfide, g::kOxygen};

constexpr std::size_t at(int i) { return static_cast<std::size_t>(i); }

double relativeSensitivity(double x, double value, double x2, double value2) {
  return x / value * (value2 - value) / (x2 - x);
}

double absoluteSensitivity(double x, double value, double x2, double value2) {
  return std::fabs(value - value2) / std::fabs(x - x2) * x / value;
}

}  // namespace

std::string_view mr113Message(int code) {
  switch (code) {
    case kMr113PressureOutOfRange: return "Давление газа должно быть в пределах от 0.1 до 15 МПа";
    case kMr113NotComputable: return "При заданных параметрах невозможно расчитать свойства газа";
    case kMr113TemperatureOutOfRange: return "Допустимый диапазон температуры от минус 10 до 227 гр.С";
    case kMr113SumNot100: return "Сумма компонентов не равна 100%";
    case kMr113TooFewComponents: return "Число компонентов смеси должно быть не менее 3";
    default: return {};
  }
}

double mr113WaterFraction(double humidity) {
  const double waterMolarMass = g::data::kComponents[g::kWater].M;  // g/mol
  const double water = humidity / waterMolarMass;                              // mol per m³ of dry gas
  const double dryGas = kStandardPPa / (g::kR * kMr113StandardT);        // mol per m³ of dry gas
  return water / (water + dryGas);
}

Mr113State mr113Gerg2008State(const Mr113Grid& percent, double humidity, double T, double p) {
  Mr113State s;
  double named = 0;
  for (int i = 0; i < kMr113NamedRows; ++i) named += percent[at(i)];
  if (!(std::isfinite(named) && named > 0) || !(std::isfinite(humidity) && humidity >= 0)) return s;
  const double xw = mr113WaterFraction(humidity);
  g::Composition x{};
  for (int i = 0; i < kMr113NamedRows; ++i) x[kGergOfRow[at(i)]] = (1 - xw) * percent[at(i)] / named;
  x[g::kWater] = xw;
  const g::DensitySolution d = g::density(x, T, p * 1000);
  if (d.code != g::kDensityFound) return s;
  s.code = kMr113Ok;
  s.Z = d.Z;
  s.molarMass = g::molarMass(x);
  s.rho = d.rho * s.molarMass;
  s.waterFraction = xw;
  return s;
}

int mr113Check(const Mr113Inputs& in) {
  if (!(in.T >= kMr113Tmin && in.T <= kMr113Tmax)) return kMr113TemperatureOutOfRange;
  if (!(in.p >= kMr113Pmin && in.p <= kMr113Pmax)) return kMr113PressureOutOfRange;
  double sum = 0;
  int present = 0;
  for (int i = 0; i < kMr113Rows; ++i) {
    const double v = in.x[at(i)];
    if (!std::isfinite(v) || (i < kMr113NamedRows && v < 0)) return kMr113SumNot100;
    sum += v;
    if (i < kMr113NamedRows && v > 0) ++present;
  }
  // The small allowance keeps a sum that is 100 ± 0.01 in decimal from failing by binary rounding.
  if (std::fabs(sum - 100) > kMr113SumTolerance + 1e-9) return kMr113SumNot100;
  if (present < kMr113MinComponents) return kMr113TooFewComponents;
  if (!(in.humidity >= kMr113HumidityMin && in.humidity <= kMr113HumidityMax)) return kMr113NotComputable;
  return kMr113Ok;
}

Mr113Result mr113Properties(const Mr113Inputs& in, Mr113Equation equation) {
  Mr113Result r;
  r.code = mr113Check(in);
  if (r.code != kMr113Ok) return r;
  const Mr113State standard = equation(in.x, in.humidity, kMr113StandardT, kMr113StandardP);
  if (standard.code != kMr113Ok) {
    r.code = standard.code;
    return r;
  }
  const Mr113State work = equation(in.x, in.humidity, in.T, in.p);
  if (work.code != kMr113Ok) {
    r.code = work.code;
    return r;
  }
  r.Z = work.Z;
  r.Zc = standard.Z;
  r.K = work.Z / standard.Z;
  r.rho = work.rho;
  r.rhoc = standard.rho;
  r.dRhoc = kMr113MethodErrorZc;
  r.waterFraction = work.waterFraction;
  r.molarMass = work.molarMass;
  return r;
}

// The method error of Z at working conditions is taken equal to that of Zc: the method gives only
// the latter, and leaving the former at 0 would claim an exact Z at any state. GERG-2008 itself states
// 0.1 % in gas density only for natural gases at 250…450 K; rich or water-laden gas is less certain.
Mr113Result mr113(const Mr113Inputs& in, const std::function<bool()>& stopRequested, Mr113Equation equation) {
  Mr113Result r = mr113Properties(in, equation);
  if (r.code != kMr113Ok) return r;
  auto stop = [&] { return stopRequested && stopRequested(); };
  auto stopped = [&] {
    r.code = kMr113Stopped;
    return r;
  };
  auto failed = [&](int code) {
    r.code = code == kMr113Ok ? kMr113NotComputable : code;
    return r;
  };

  // Temperature and pressure: K' = Z'/Zc, since Zc does not depend on them.
  if (stop()) return stopped();
  const double T2 = kMr113Step * in.T;
  const Mr113State atT = equation(in.x, in.humidity, T2, in.p);
  if (atT.code != kMr113Ok) return failed(atT.code);
  r.record.thetaT = relativeSensitivity(in.T, r.K, T2, atT.Z / r.Zc);
  r.thetaTRho = relativeSensitivity(in.T, r.rho, T2, atT.rho);

  if (stop()) return stopped();
  const double p2 = kMr113Step * in.p;
  const Mr113State atP = equation(in.x, in.humidity, in.T, p2);
  if (atP.code != kMr113Ok) return failed(atP.code);
  r.record.thetaP = relativeSensitivity(in.p, r.K, p2, atP.Z / r.Zc);
  r.thetaPRho = relativeSensitivity(in.p, r.rho, p2, atP.rho);

  // Composition: x' = 1.01·x and the other rows (the remainder among them) scaled to keep the total.
  // When 1.01·x would exceed the total (a row above about 99 %) the step goes down instead, to 0.99·x:
  // upwards the other rows would have to turn negative.
  double total = 0;
  for (double v : in.x) total += v;
  for (int i = 0; i < kMr113NamedRows; ++i) {
    const double xi = in.x[at(i)];
    if (!(xi > kMr113CoefficientMinPercent)) continue;
    if (stop()) return stopped();
    const double xi2 = kMr113Step * xi <= total ? kMr113Step * xi : (2 - kMr113Step) * xi;
    const double others = total - xi;
    if (!(others > 0)) return failed(kMr113NotComputable);
    const double scale = (total - xi2) / others;
    Mr113Grid x2 = in.x;
    for (int j = 0; j < kMr113Rows; ++j) x2[at(j)] = j == i ? xi2 : in.x[at(j)] * scale;
    const Mr113State standard = equation(x2, in.humidity, kMr113StandardT, kMr113StandardP);
    if (standard.code != kMr113Ok) return failed(standard.code);
    const Mr113State work = equation(x2, in.humidity, in.T, in.p);
    if (work.code != kMr113Ok) return failed(work.code);
    r.record.theta[at(i)] = absoluteSensitivity(xi, r.K, xi2, work.Z / standard.Z);
    r.thetaRho[at(i)] = absoluteSensitivity(xi, r.rho, xi2, work.rho);
  }

  // Humidity, in the same way.
  if (in.humidity > kMr113CoefficientMinPercent) {
    if (stop()) return stopped();
    const double f2 = kMr113Step * in.humidity;
    const Mr113State standard = equation(in.x, f2, kMr113StandardT, kMr113StandardP);
    if (standard.code != kMr113Ok) return failed(standard.code);
    const Mr113State work = equation(in.x, f2, in.T, in.p);
    if (work.code != kMr113Ok) return failed(work.code);
    r.thetaHumidity = absoluteSensitivity(in.humidity, r.K, f2, work.Z / standard.Z);
    r.thetaHumidityRho = absoluteSensitivity(in.humidity, r.rho, f2, work.rho);
  }

  // δρ from the density coefficients; the control-point value from the coefficients of K with the
  // direct effect of T and p restored, as the budget applies them.
  const double methodErrors = r.record.methodErrorZc * r.record.methodErrorZc +
                              r.record.methodErrorZ * r.record.methodErrorZ;
  double rho2 = std::pow(r.thetaTRho * in.dT, 2) + std::pow(r.thetaPRho * in.dp, 2) + methodErrors +
                std::pow(r.thetaHumidityRho * in.dHumidity, 2);
  double k2 = std::pow((1 + r.record.thetaT) * in.dT, 2) + std::pow((1 - r.record.thetaP) * in.dp, 2) +
              methodErrors + std::pow(r.thetaHumidity * in.dHumidity, 2);
  for (int i = 0; i < kMr113Rows; ++i) {
    rho2 += std::pow(r.thetaRho[at(i)] * in.dx[at(i)], 2);
    k2 += std::pow(r.record.theta[at(i)] * in.dx[at(i)], 2);
  }
  r.dRho = std::sqrt(rho2);
  r.controlPointError = std::sqrt(k2);
  return r;
}

}  // namespace tarikon::gas
