// The compressibility method of the pTZ conversion: choice, call, coefficient record, lines.
#include "calc/compressibility.h"
#include "calc/constants.h"

#include <cmath>
#include <exception>

#include "gas/gost30319_2.h"
#include "gas/gost30319_3.h"
#include "gas/gost8662.h"
#include "gas/mr113.h"
#include "text/number.h"

namespace tarikon::calc {

namespace {

constexpr double kMicro = 1e6;               // µPa·s per Pa·s
constexpr double kSoundFactor = 18.591;      // w = 18.591·√(K·κ·T/ρc), m/s
constexpr double kShownFraction = 1e-10;     // a component line needs a larger mole fraction

// Speed of sound of the two methods that give κ but not w.
double soundSpeed(double K, double kappa, double T, double rhoc) {
  const double a = K * kappa * T / rhoc;
  return rhoc > 0 && a > 0 ? kSoundFactor * std::sqrt(a) : 0.0;
}

// Takes its inputs from the gas parameters (ρc, N2, CO2), not from a composition grid. On a
// nonzero code it returns only the code and the method's text, and the properties keep their
// defaults.
GasOutcome gost30319_2(const PassValues& pv, const GasState& s) {
  const GasParameterValues& g = pv.gasParams;
  gas::Gost30319_2Inputs in;
  in.T = s.t + kKelvin;
  in.dT = s.dT;
  // The gauge pressure plus the barometric pressure gives the absolute pressure, converted from Pa
  // to MPa. Example: 500000 Pa + 101325 Pa gives 0.601325 MPa.
  in.p = (s.P + s.Pbar) / kPaPerMPa;
  in.dp = s.dPabs;
  // The mole fractions are converted from mole % to fractions (2.5 % gives 0.025), while their
  // uncertainties pass on in % unchanged.
  in.xCO2 = g.xCO2 / 100;
  in.dxCO2 = g.dCO2;
  in.xN2 = g.xN2 / 100;
  in.dxN2 = g.dN2;
  in.rhoc = g.rhoc;
  in.drhoc = g.dRhoc;
  const gas::Gost30319_2Result r = gas::gost30319_2Method(in);
  GasOutcome o;
  o.code = r.code;
  if (r.code != 0) {
    o.suffix = gas::gost30319_2Message(r.code);
    return o;
  }
  GasProperties& p = o.props;
  p.K = r.K, p.Z = r.Z, p.Zc = r.Zc;
  // This method gives one density error, so the control points keep the same value. The other
  // methods report a separate one.
  p.rho = r.rho, p.drho = r.drho, p.drhoPoints = r.drho;
  // ρc is an input of this method; its error is the condition-constant one of the parameters.
  p.rhoc = g.rhoc, p.drhoc = g.dRhoc;
  p.kappa = r.kappa, p.dkappa = r.dkappa, p.hasKappa = true;
  // Viscosity is reported only when the method gives it. It is converted from µPa·s to Pa·s, and
  // hasMu stays false otherwise.
  if (r.mu) p.mu = *r.mu / kMicro, p.hasMu = true;
  // This method gives κ but not w, so w is derived from K, κ, T and the input ρc.
  p.w = soundSpeed(r.K, r.kappa, in.T, g.rhoc), p.hasW = true;
  CoefficientRecord& c = p.coef;
  c.thetaT = r.coef.thetaT, c.thetaP = r.coef.thetaP;
  // Three terms in the fixed order ρc, N2, CO2, with x kept in mole % as entered. gasPropertyLines
  // matches its three captions to this order.
  c.composition = {{"ρc", g.rhoc, r.coef.thetaRhoc, g.dRhoc},
                   {"N2", g.xN2, r.coef.thetaN2, g.dN2},
                   {"CO2", g.xCO2, r.coef.thetaCO2, g.dCO2}};
  c.errZc = r.coef.errZc, c.errZ = r.coef.errZ;
  return o;
}

// The same pattern as gost30319_2, but with the 12-row grid and the stop callback passed on to the
// long evaluation.
GasOutcome gost30319_3(const PassValues& pv, const GasState& s, const std::function<bool()>& stop) {
  const CompositionValues& x = pv.composition;
  gas::Gost30319_3Input in;
  in.T = s.t + kKelvin;
  in.dT = s.dT;
  in.p = (s.P + s.Pbar) / kPaPerMPa;
  in.dp = s.dPabs;
  in.x = x.sostav;
  in.dx = x.dSostav;
  const gas::Gost30319_3Result r = gas::gost30319_3Method(in, stop);
  GasOutcome o;
  o.code = r.code;
  // The cancellation code is also nonzero, so the method's text is still filled. `stopped` lets
  // callers tell a cancellation from a failure, and prepareControlPoints raises no message for a
  // stopped outcome.
  if (r.code == gas::fullcomp::kCancelled) o.stopped = true;
  if (r.code != 0) {
    o.suffix = gas::gost30319_3Message(r.code);
    return o;
  }
  GasProperties& p = o.props;
  p.K = r.K, p.Z = r.Z, p.Zc = r.Zc;
  p.rho = r.rho, p.drho = r.drho, p.rhoc = r.rhoc, p.drhoc = r.drhoc;
  p.drhoPoints = r.drhoPoints;
  p.kappa = r.kappa, p.dkappa = r.dkappa, p.hasKappa = true;
  p.mu = r.mu / kMicro, p.hasMu = true;
  p.w = soundSpeed(r.K, r.kappa, in.T, r.rhoc), p.hasW = true;
  CoefficientRecord& c = p.coef;
  c.thetaT = r.coef.thetaT, c.thetaP = r.coef.thetaP;
  // One term per grid row, including rows of zero fraction. Each term enters deltaK, while
  // gasPropertyLines hides the rows at or below kShownFraction.
  c.composition.reserve(gas::kGost30319_3GridSize);
  for (int i = 0; i < gas::kGost30319_3GridSize; ++i)
    c.composition.push_back({gas::kGost30319_3GenitiveNames[static_cast<std::size_t>(i)],
                             x.sostav[static_cast<std::size_t>(i)], r.coef.thetaX[static_cast<std::size_t>(i)],
                             x.dSostav[static_cast<std::size_t>(i)]});
  c.errZc = r.coef.errZc, c.errZ = r.coef.errZ;
  return o;
}

// Uses the 21-row grid. The method reports w directly and gives no κ or μ here, so hasKappa and
// hasMu stay false.
GasOutcome gost8662(const PassValues& pv, const GasState& s, const std::function<bool()>& stop) {
  const CompositionValues& x = pv.composition;
  gas::Gost8662Input in;
  in.T = s.t + kKelvin;
  in.dT = s.dT;
  in.p = (s.P + s.Pbar) / kPaPerMPa;
  in.dp = s.dPabs;
  in.x = x.iso;
  in.dx = x.dIso;
  const gas::Gost8662Result r = gas::gost8662Method(in, stop);
  GasOutcome o;
  o.code = r.code;
  if (r.code == gas::fullcomp::kCancelled) o.stopped = true;
  if (r.code != 0) {
    o.suffix = gas::gost8662Message(r.code);
    return o;
  }
  GasProperties& p = o.props;
  p.K = r.K, p.Z = r.Z, p.Zc = r.Zc;
  p.rho = r.rho, p.drho = r.drho, p.rhoc = r.rhoc, p.drhoc = r.drhoc;
  p.drhoPoints = r.drhoPoints;
  p.w = r.w, p.hasW = true;
  CoefficientRecord& c = p.coef;
  c.thetaT = r.coef.thetaT, c.thetaP = r.coef.thetaP;
  c.composition.reserve(gas::kGost8662GridSize);
  for (int i = 0; i < gas::kGost8662GridSize; ++i)
    c.composition.push_back({gas::kGost8662GenitiveNames[static_cast<std::size_t>(i)],
                             x.iso[static_cast<std::size_t>(i)], r.coef.thetaX[static_cast<std::size_t>(i)],
                             x.dIso[static_cast<std::size_t>(i)]});
  c.errZc = r.coef.errZc, c.errZ = r.coef.errZ;
  return o;
}

// Uses the 15-row grid plus humidity. The method has its own stop code, and it fills neither κ, μ
// nor w, so all three flags stay false.
GasOutcome mr113(const PassValues& pv, const GasState& s, const std::function<bool()>& stop) {
  const CompositionValues& x = pv.composition;
  gas::Mr113Inputs in;
  in.T = s.t + kKelvin;
  in.dT = s.dT;
  in.p = (s.P + s.Pbar) / kPaPerMPa;
  in.dp = s.dPabs;
  in.x = x.mr113;
  in.dx = x.dMr113;
  in.humidity = x.humidity;
  in.dHumidity = x.dHumidity;
  const gas::Mr113Result r = gas::mr113(in, stop);
  GasOutcome o;
  o.code = r.code;
  if (r.code == gas::kMr113Stopped) o.stopped = true;
  if (r.code != 0) {
    o.suffix = gas::mr113Message(r.code);
    return o;
  }
  GasProperties& p = o.props;
  p.K = r.K, p.Z = r.Z, p.Zc = r.Zc;
  p.rho = r.rho, p.drho = r.dRho, p.rhoc = r.rhoc, p.drhoc = r.dRhoc;
  // The control points take the method's separate control-point density error, not drho.
  p.drhoPoints = r.controlPointError;
  CoefficientRecord& c = p.coef;
  c.thetaT = r.record.thetaT, c.thetaP = r.record.thetaP;
  c.composition.reserve(gas::kMr113Rows);
  for (int i = 0; i < gas::kMr113Rows; ++i)
    c.composition.push_back({gas::kMr113Genitive[static_cast<std::size_t>(i)], x.mr113[static_cast<std::size_t>(i)],
                             r.record.theta[static_cast<std::size_t>(i)], x.dMr113[static_cast<std::size_t>(i)]});
  c.errZc = r.record.methodErrorZc, c.errZ = r.record.methodErrorZ;
  return o;
}

void line(std::vector<ResultLine>& out, std::string_view text, double v, int places, char sep,
          std::string_view suffix = {}) {
  out.push_back(resultLine(text, text::formatRounded(v, places, sep), suffix));
}

}  // namespace

// Associated gas ignores the method selector. Any selector value other than the two listed ones
// falls to GOST 30319.2.
GasMethod gasMethod(form::Sreda medium, form::Metod method) {
  if (medium == form::Sreda::Associated) return GasMethod::Mr113;
  switch (method) {
    case form::Metod::Gost30319_3: return GasMethod::Gost30319_3;
    case form::Metod::Gost8662: return GasMethod::Gost8662;
    default: return GasMethod::Gost30319_2;
  }
}

int failureMessage(GasMethod m) {
  switch (m) {
    case GasMethod::Gost30319_2: return 210;
    case GasMethod::Gost30319_3: return 211;
    case GasMethod::Gost8662: return 212;
    case GasMethod::Mr113: return 209;
  }
  // Reached only for an enum value outside the four cases.
  return 210;
}

double CoefficientRecord::deltaK(bool methodErrorIncluded) const {
  const double c = methodErrorIncluded ? 0.0 : 1.0;
  double s = (c * errZc) * (c * errZc) + (c * errZ) * (c * errZ);
  for (const Term& t : composition) s += (t.theta * t.dx) * (t.theta * t.dx);
  return std::sqrt(s);
}

GasOutcome computeCompressibility(GasMethod m, const PassValues& pv, const GasState& s,
                                  const std::function<bool()>& stop) {
  GasOutcome o;
  try {
    switch (m) {
      case GasMethod::Gost30319_2: o = gost30319_2(pv, s); break;
      case GasMethod::Gost30319_3: o = gost30319_3(pv, s, stop); break;
      case GasMethod::Gost8662: o = gost8662(pv, s, stop); break;
      case GasMethod::Mr113: o = mr113(pv, s, stop); break;
    }
  } catch (const std::exception& e) {
    // No method is expected to throw; if one does, its failure is the method's message.
    o = {};
    // −2 marks an exception; its what() text becomes the suffix shown with the method's message.
    o.code = -2;
    o.suffix = e.what();
  }
  // Each failure, including a stop, gets the method's numbered message. The properties are reset
  // to defaults so that no partial result reaches a caller.
  if (!o.ok()) {
    o.message = failureMessage(m);
    o.props = {};
  }
  return o;
}

std::vector<ResultLine> gasPropertyLines(GasMethod m, const GasProperties& g, char sep) {
  std::vector<ResultLine> out;
  const CoefficientRecord& c = g.coef;
  // Method errors are written with 3 places; the coefficients, densities and factors that follow
  // use 5.
  line(out, std::string(kMethodErrorCaptions[0]) + " ", c.errZc, 3, sep, " %");
  line(out, std::string(kMethodErrorCaptions[1]) + " ", c.errZ, 3, sep, " %");
  line(out, "Коэффициент влияния температуры газа на коэффициент сжимаемости газа (Z/Zc) ", c.thetaT, 5, sep);
  line(out, "Коэффициент влияния давления газа на коэффициент сжимаемости газа (Z/Zc) ", c.thetaP, 5, sep);
  if (m == GasMethod::Gost30319_2) {
    static constexpr std::string_view kTexts[] = {
        "Коэффициент влияния плотности газа при стандартных условиях на коэффициент сжимаемости газа (Z/Zc) ",
        "Коэффициент влияния молярной доли азота на коэффициент сжимаемости газа (Z/Zc) ",
        "Коэффициент влияния молярной доли диоксида углерода на коэффициент сжимаемости газа (Z/Zc) "};
    // Bounded by both sizes, so a record with fewer than three terms never indexes past either
    // array.
    for (std::size_t i = 0; i < c.composition.size() && i < std::size(kTexts); ++i)
      line(out, kTexts[i], c.composition[i].theta, 5, sep);
  } else {
    for (const CoefficientRecord::Term& t : c.composition) {
      // Grid rows at or below 1e-10 mole %, such as the unused zero rows, get no line. The names
      // are genitive because they follow "молярной доли".
      if (t.x <= kShownFraction) continue;
      std::string text = "Коэффициент влияния молярной доли ";
      text.append(t.name).append(" на коэффициент сжимаемости газа (Z/Zc) ");
      line(out, text, t.theta, 5, sep);
    }
  }
  line(out, "Плотность при рабочих условиях  ", g.rho, 5, sep, " кг/м³");
  line(out, "Плотность при стандартных условиях  ", g.rhoc, 5, sep, " кг/м³");
  line(out, "Коэффициент сжимаемости (Z/Zc) ", g.K, 5, sep);
  line(out, "Фактор сжимаемости при стандартных условиях (Zc) ", g.Zc, 5, sep);
  line(out, "Фактор сжимаемости при рабочих условиях (Z) ", g.Z, 5, sep);
  return out;
}

}  // namespace tarikon::calc
