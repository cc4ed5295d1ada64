/*
 * Builds a Monte Carlo model of the volume at standard conditions from one pass's uncertainty
 * budget and evaluates single trials of it. Model::build turns each budget source into an Input
 * with a shape, a scale and a sensitivity coefficient from setCoefficients, and groups the inputs
 * into named quantities. For the PTZ conversion it also sets up a compressibility model and K at
 * the working point. evaluate takes one sampled relative deviation per input, in the order of
 * inputs_, and returns the deviation of Vc in percent or the Cause that made the trial impossible.
 * The model is only read after build, while each caller's Workspace holds the per-trial sums and
 * trial gas.
 */
#include "mc/model.h"

#include <algorithm>
#include <cmath>

#include "calc/budget/budget.h"
#include "calc/constants.h"
#include "mc/linear.h"

namespace tarikon::mc {

namespace {

using calc::budget::Source;
using calc::kKelvin;
using calc::kPaPerMPa;
using calc::kTwoBySqrt3;

constexpr double kCoverage95 = 1.96;  // a limit is the 95 % interval of a normal distribution

// The enum value is the index into the per-target arrays coefficient_ and Workspace::sum.
std::size_t at(Target t) { return static_cast<std::size_t>(t); }

// The name of an input quantity.
std::string quantityName(Target t, int index, const std::vector<std::string_view>& components) {
  switch (t) {
    case Target::Device: return "вычислитель (комплекс)";
    case Target::Flow: return "объем (расход) газа при рабочих условиях";
    case Target::Time: return "время измерений";
    case Target::Temperature: return "температура газа";
    case Target::Pressure: return "давление газа";
    case Target::Atmospheric: return "атмосферное давление";
    case Target::WorkingDensity: return "плотность газа при рабочих условиях";
    case Target::StandardDensity: return "плотность газа при стандартных условиях";
    case Target::MethodZ: return "метод расчета коэффициента сжимаемости Z";
    case Target::MethodZc: return "метод расчета коэффициента сжимаемости Zc";
    case Target::GasParameter: {
      constexpr const char* kNames[] = {"плотность газа при стандартных условиях", "молярная доля азота",
                                        "молярная доля диоксида углерода"};
      return index >= 0 && index < 3 ? kNames[index] : "параметр газа";
    }
    case Target::Component: {
      if (index >= 0 && static_cast<std::size_t>(index) < components.size())
        return "молярная доля " + std::string(components[static_cast<std::size_t>(index)]);
      // Without a component name the number is one-based: index 4 becomes "компонент 5".
      return "компонент " + std::to_string(index + 1);
    }
  }
  return "";
}

}  // namespace

std::string_view causeText(Cause c) {
  switch (c) {
    case Cause::Volume: return "объем газа ≤ 0";
    case Cause::Temperature: return "абсолютная температура ≤ 0";
    case Cause::Pressure: return "абсолютное давление ≤ 0";
    case Cause::Density: return "плотность ≤ 0";
    case Cause::Fraction: return "молярная доля вне 0…100 %";
    case Cause::Compressibility: return "коэффициент сжимаемости ≤ 0";
    case Cause::GasMethod: return "метод расчета свойств газа не дает газового состояния";
  }
  return "";
}

std::string_view causeKey(Cause c) {
  switch (c) {
    case Cause::Volume: return "volume";
    case Cause::Temperature: return "temperature";
    case Cause::Pressure: return "pressure";
    case Cause::Density: return "density";
    case Cause::Fraction: return "fraction";
    case Cause::Compressibility: return "compressibility";
    case Cause::GasMethod: return "gas_method";
  }
  return "";
}

Input inputOf(Target target, int index, const Source& s, bool uncertaintyMode, bool allUniform) {
  Input in{target, index, Shape::Normal, 0};
  // Budget figures are in percent and become relative fractions here: 0.5 % gives 0.005.
  const double v = std::fabs(s.value) / 100;
  if (s.kind == Source::Kind::Deviation) {
    in.shape = Shape::Uniform;
    // A deviation is uniform, with its own half-width as the scale.
    in.scale = std::fabs(s.halfWidth) / 100;
  } else if (allUniform) {
    in.shape = Shape::Uniform;
    // In the all-uniform variant a limit is taken as the half-width of a uniform distribution.
    in.scale = v;
  } else {
    // Otherwise the input is normal: a 0.5 % limit read as a 95 % interval gives σ = 0.005 / 1.96
    // ≈ 0.00255, or calc::standardUncertainty of it in the uncertainty mode.
    in.scale = uncertaintyMode ? calc::standardUncertainty(v) : v / kCoverage95;
  }
  return in;
}

int Model::quantityOf(Target target, int index) {
  const std::pair<Target, int> key{target, index};
  // Linear search over the keys seen so far: every source with the same target and index shares
  // one quantity, whose position is the quantity number.
  const auto it = std::find(quantityKeys_.begin(), quantityKeys_.end(), key);
  if (it != quantityKeys_.end()) return static_cast<int>(it - quantityKeys_.begin());
  quantityKeys_.push_back(key);
  quantities_.push_back(quantityName(target, index, componentNames_));
  return static_cast<int>(quantities_.size()) - 1;
}

void Model::add(Target target, int index, const Source& source) {
  Input in = inputOf(target, index, source, uncertainty_, allUniform_);
  // A zero, negative or NaN scale adds nothing, since the trial would never move.
  if (!(in.scale > 0)) return;
  in.coefficient = coefficient_[at(target)];
  if (target == Target::GasParameter || target == Target::Component)
    in.coefficient *= static_cast<std::size_t>(index) < theta_.size() ? theta_[static_cast<std::size_t>(index)] : 0.0;
  in.quantity = quantityOf(target, index);
  inputs_.push_back(in);
}

void Model::add(Target target, int index, const calc::budget::Sources& sources) {
  for (const Source& s : sources) add(target, index, s);
}

std::unique_ptr<Model> Model::build(const calc::PassResult& pass, bool allUniform, std::string& error) {
  const calc::BudgetSources& src = pass.sources;
  // Preconditions: the budget's sources must be complete and the deviation of Vc positive;
  // otherwise error is set and nullptr returned.
  if (!src.complete) {
    error = "Бюджет погрешности не рассчитан: сначала устраните ошибки в исходных данных.";
    return nullptr;
  }
  if (!(pass.totals.dVc > 0)) {
    error = "Погрешность объема, приведенного к стандартным условиям, равна нулю: проверять нечего.";
    return nullptr;
  }
  const calc::PointSetup& setup = pass.setup;
  std::unique_ptr<Model> m(new Model());
  m->conversion_ = setup.conversion;
  m->uncertainty_ = setup.mode == form::Raschet::Uncertainty;
  m->allUniform_ = allUniform;
  // When src.directCovered is false, evaluate applies the Pabs/Pabs0 · T0/T ratio itself.
  m->direct_ = !src.directCovered;
  const calc::PassValues& pv = pass.values;
  m->T0_ = pv.t + kKelvin;
  m->P0_ = pv.P;
  m->Pbar0_ = pv.Pbar;
  m->setCoefficients(pass);

  using calc::budget::TermKind;
  m->add(Target::Device, 0, src.sourcesOf(TermKind::Device));
  m->add(Target::Flow, 0, src.sourcesOf(TermKind::Flow));
  m->add(Target::Time, 0, Source{Source::Kind::Limit, src.time, 0});
  switch (setup.conversion) {
    case form::TipPer::T:
      // The conversion takes the pressure as constant; where the budget states how far the real
      // pressure may be from it, the volume at standard conditions moves with it.
      m->add(Target::Temperature, 0, src.sourcesOf(TermKind::Temperature));
      m->add(Target::Pressure, 0, src.sourcesOf(TermKind::Pressure));
      m->add(Target::Atmospheric, 0, src.atmospheric());
      break;
    case form::TipPer::Rho:
      m->add(Target::WorkingDensity, 0, src.sourcesOf(TermKind::WorkingDensity));
      m->add(Target::StandardDensity, 0, src.sourcesOf(TermKind::StandardDensity));
      break;
    case form::TipPer::PTZ: {
      m->add(Target::Temperature, 0, src.sourcesOf(TermKind::Temperature));
      m->add(Target::Pressure, 0, src.sourcesOf(TermKind::Pressure));
      m->add(Target::Atmospheric, 0, src.atmospheric());
      if (!pass.gasComputed) {
        error = "Свойства газа в рабочей точке не рассчитаны.";
        return nullptr;
      }
      const calc::CoefficientRecord& coef = pass.gas.coef;
      // The method errors of Z and Zc are drawn only when the budget does not already include
      // them.
      if (!src.methodErrorIncluded) {
        m->add(Target::MethodZ, 0, Source{Source::Kind::Limit, coef.errZ, 0});
        m->add(Target::MethodZc, 0, Source{Source::Kind::Limit, coef.errZc, 0});
      }
      m->method_ = setup.method;
      m->gas0_ = nominalGas(setup.method, pv);
      bool varies = false;
      if (setup.method == calc::GasMethod::Gost30319_2) {
        const calc::GasParameterValues& g = pv.gasParams;
        const bool notCorrected = g.mode == static_cast<int>(form::TipIzm::ConstantNotCorrected);
        for (int i = 0; i < 3; ++i) {
          const std::size_t k = static_cast<std::size_t>(i);
          m->add(Target::GasParameter, i, Source{Source::Kind::Limit, g.stated[k], 0});
          const double d = g.deviation[k];
          // A nonzero deviation adds a second, uniform input to the same parameter, so both fall
          // under one quantity.
          if (d != 0)
            m->add(Target::GasParameter, i,
                   Source{Source::Kind::Deviation, notCorrected ? kTwoBySqrt3 * d : d, d});
        }
        // Three zero shares: GOST 30319.2 parameters move independently, and the size of share_
        // gives the Workspace three parameter slots.
        m->share_.assign(3, 0.0);
      } else {
        // A grid row the budget has a term for (an influence coefficient and an uncertainty).
        const std::vector<double>& x = m->gas0_.grid;
        double S = 0;
        for (double v : x) S += v;
        m->share_.assign(x.size(), 0.0);
        for (std::size_t i = 0; i < coef.composition.size() && i < x.size(); ++i) {
          const calc::CoefficientRecord::Term& t = coef.composition[i];
          // Rows without an influence coefficient, an uncertainty or a positive amount get no
          // input and keep share 0.
          if (t.theta == 0 || !(t.dx > 0) || !(x[i] > 0)) continue;
          m->add(Target::Component, static_cast<int>(i), Source{Source::Kind::Limit, t.dx, 0});
          // The row's share against the rest of the mixture: x = 90 with a total of 100 gives
          // 90/10 = 9; a row that is the whole mixture gets 0.
          m->share_[i] = S - x[i] > 0 ? x[i] / (S - x[i]) : 0.0;
        }
      }
      // The compressibility model recomputes the gas only if at least one gas input was actually
      // added.
      for (const Input& in : m->inputs_)
        if (in.target == Target::GasParameter || in.target == Target::Component) varies = true;
      m->k_ = makeCompressibilityModel(setup.method, m->gas0_, varies);
      double K0 = 0;
      // K0 is evaluated at the absolute pressure converted to MPa; a missing model, a failed solve
      // or a non-positive K aborts the build.
      if (!m->k_ || !m->k_->K(m->T0_, (m->P0_ + m->Pbar0_) / kPaPerMPa, m->gas0_, K0) || !(K0 > 0)) {
        error = "Метод расчета свойств газа не дает коэффициента сжимаемости в рабочей точке.";
        return nullptr;
      }
      m->K0_ = K0;
      break;
    }
  }
  // All sources may have had a zero scale; a model with nothing to draw is refused.
  if (m->inputs_.empty()) {
    error = "В бюджете нет ни одной составляющей, которую можно разыграть.";
    return nullptr;
  }
  return m;
}

// The budget's linear model: the sensitivity of the relative deviation of Vc to the relative
// deviation of each target, as the budget's combination weighs the terms (the time and the method
// errors and gas parameters through δK with 1, the latter times their influence coefficients).
void Model::setCoefficients(const calc::PassResult& pass) {
  const calc::PassValues& pv = pass.values;
  calc::budget::Components c;
  c.conversion = pass.setup.conversion;
  // Influence coefficients and component names are collected only for a PTZ conversion with
  // computed gas properties; otherwise theta_ stays empty and gas inputs would get coefficient 0.
  const bool ptz = c.conversion == form::TipPer::PTZ && pass.gasComputed;
  if (ptz) {
    c.thetaT = pass.gas.coef.thetaT;
    c.thetaP = pass.gas.coef.thetaP;
    for (const calc::CoefficientRecord::Term& t : pass.gas.coef.composition) {
      theta_.push_back(t.theta);
      componentNames_.push_back(t.name);
    }
  }
  const calc::budget::CombinedTerms terms = calc::budget::combinedTerms(pv, c);
  auto of = [&](calc::budget::TermKind kind) {
    // The first term of the given kind supplies the coefficient; a kind absent from the budget
    // gives 0.
    for (int i = 0; i < terms.n; ++i)
      if (terms.terms[static_cast<std::size_t>(i)].kind == kind) return terms.terms[static_cast<std::size_t>(i)].coefficient;
    return 0.0;
  };
  using calc::budget::TermKind;
  coefficient_[at(Target::Device)] = of(TermKind::Device);
  coefficient_[at(Target::Flow)] = of(TermKind::Flow);
  coefficient_[at(Target::Time)] = 1;
  coefficient_[at(Target::Temperature)] = of(TermKind::Temperature);
  // The absolute pressure's relative deviation: each part weighted by its share of the pressure.
  const double Pabs = pv.P + pv.Pbar;
  const double pressure = of(TermKind::Pressure);
  // Example: gauge 300 and atmospheric 100 in one unit give 0.75 and 0.25 of the pressure
  // coefficient; a non-positive absolute pressure zeroes both.
  coefficient_[at(Target::Pressure)] = Pabs > 0 ? pressure * pv.P / Pabs : 0.0;
  coefficient_[at(Target::Atmospheric)] = Pabs > 0 ? pressure * pv.Pbar / Pabs : 0.0;
  coefficient_[at(Target::WorkingDensity)] = of(TermKind::WorkingDensity);
  coefficient_[at(Target::StandardDensity)] = of(TermKind::StandardDensity);
  const double k = of(TermKind::Compressibility);
  coefficient_[at(Target::MethodZ)] = k;
  coefficient_[at(Target::MethodZc)] = k;
  coefficient_[at(Target::GasParameter)] = k;
  coefficient_[at(Target::Component)] = k;
}

double Model::linearHalfWidth() const {
  // The normal inputs add into one normal part; each uniform input is a part of its own (%).
  double variance = 0;
  std::vector<double> uniform;
  for (const Input& in : inputs_) {
    // Coefficient times scale is the input's effect on Vc, times 100 to work in percent.
    const double w = std::fabs(in.coefficient) * in.scale * 100;
    if (in.shape == Shape::Normal) variance += w * w;
    else uniform.push_back(w);
  }
  return mc::linearHalfWidth(std::sqrt(variance), uniform);
}

Workspace Model::workspace() const {
  Workspace w;
  // One zeroed slot per share_ entry and a copy of the nominal gas; evaluate writes into it, so
  // concurrent callers each need their own.
  w.parameter.assign(share_.size(), 0.0);
  w.gas = gas0_;
  return w;
}

std::optional<Cause> Model::evaluate(const double* e, Workspace& w, double& y) const {
  // Sums and parameters are reset on every call, so a workspace can be reused across trials; e
  // must hold one relative deviation per entry of inputs_.
  for (double& s : w.sum) s = 0;
  bool gasMoved = false;
  if (!w.parameter.empty()) std::fill(w.parameter.begin(), w.parameter.end(), 0.0);
  for (std::size_t i = 0; i < inputs_.size(); ++i) {
    const Input& in = inputs_[i];
    if (in.target == Target::GasParameter || in.target == Target::Component) {
      // Gas inputs add up per parameter or grid row, so a limit and a deviation on the same row
      // combine.
      w.parameter[static_cast<std::size_t>(in.index)] += e[i];
      gasMoved = true;
    } else {
      w.sum[at(in.target)] += e[i];
    }
  }
  const double* s = w.sum;
  const double volume = (1 + s[at(Target::Device)]) * (1 + s[at(Target::Flow)]) * (1 + s[at(Target::Time)]);
  // Any factor of the volume that is not positive rejects the trial as Cause::Volume.
  if (!(1 + s[at(Target::Device)] > 0) || !(1 + s[at(Target::Flow)] > 0) || !(1 + s[at(Target::Time)] > 0))
    return Cause::Volume;
  double r = 1;
  switch (conversion_) {
    case form::TipPer::T:
      // When direct_ is false, r stays 1, and temperature and pressure inputs do not move the
      // result.
      if (direct_) {
        const double T = T0_ * (1 + s[at(Target::Temperature)]);
        if (!(T > 0)) return Cause::Temperature;
        const double Pabs0 = P0_ + Pbar0_;
        double ratio = 1;
        // A non-positive absolute pressure at the working point leaves the pressure ratio at 1.
        if (Pabs0 > 0) {
          const double Pabs = P0_ * (1 + s[at(Target::Pressure)]) + Pbar0_ * (1 + s[at(Target::Atmospheric)]);
          if (!(Pabs > 0)) return Cause::Pressure;
          ratio = Pabs / Pabs0;
        }
        r = ratio * T0_ / T;
      }
      break;
    case form::TipPer::Rho: {
      const double rho = 1 + s[at(Target::WorkingDensity)], rhoc = 1 + s[at(Target::StandardDensity)];
      if (!(rho > 0) || !(rhoc > 0)) return Cause::Density;
      // The densities are relative factors around 1, so r is their ratio: +1 % on both gives r =
      // 1.
      r = rho / rhoc;
      break;
    }
    case form::TipPer::PTZ: {
      const double T = T0_ * (1 + s[at(Target::Temperature)]);
      if (!(T > 0)) return Cause::Temperature;
      const double P = P0_ * (1 + s[at(Target::Pressure)]);
      const double Pbar = Pbar0_ * (1 + s[at(Target::Atmospheric)]);
      const double Pabs0 = P0_ + Pbar0_, Pabs = P + Pbar;
      if (!(Pabs > 0)) return Cause::Pressure;
      // gasMoved is set whenever gas inputs exist, even for a zero draw, so w.gas is rebuilt from
      // gas0_ on every such trial.
      if (gasMoved) {
        GasInputs& g = w.gas;
        if (method_ == calc::GasMethod::Gost30319_2) {
          g.rhoc = gas0_.rhoc * (1 + w.parameter[0]);
          g.xN2 = gas0_.xN2 * (1 + w.parameter[1]);
          g.xCO2 = gas0_.xCO2 * (1 + w.parameter[2]);
          if (!(g.rhoc > 0)) return Cause::Density;
          if (!(g.xN2 >= 0 && g.xN2 <= 100 && g.xCO2 >= 0 && g.xCO2 <= 100)) return Cause::Fraction;
        } else {
          // Each row moved by its own deviation, the others taking up its change in proportion
          // to their shares, as the influence coefficients were computed: the sum is kept.
          double absorbed = 0;
          // absorbed is the share-weighted sum of all moved rows, and each row then takes its own
          // change minus what the others pushed onto it. Example: rows 90 and 10, with only the
          // first moved by +1 % and share 9, give absorbed = 0.09. The rows become 90·1.01 = 90.9
          // and 10·(1 − 0.09) = 9.1, still summing to 100.
          for (std::size_t l = 0; l < share_.size(); ++l) absorbed += w.parameter[l] * share_[l];
          for (std::size_t m = 0; m < share_.size(); ++m) {
            const double own = w.parameter[m];
            const double v = gas0_.grid[m] * (1 + own - (absorbed - own * share_[m]));
            if (!(v >= 0 && v <= 100)) return Cause::Fraction;
            g.grid[m] = v;
          }
        }
      }
      double K = 0;
      // The trial's K uses the absolute pressure in MPa, the same units as K0_.
      if (!k_->K(T, Pabs / kPaPerMPa, w.gas, K)) return Cause::GasMethod;
      const double Z = 1 + s[at(Target::MethodZ)], Zc = 1 + s[at(Target::MethodZc)];
      if (!(Z > 0) || !(Zc > 0)) return Cause::Compressibility;
      // The method errors scale the equation's K as Z/Zc factors.
      K *= Z / Zc;
      if (!(K > 0)) return Cause::GasMethod;
      // Vc varies as 1/K, so a compressibility ratio above the working point's lowers the volume
      // at standard conditions.
      r = K0_ / K;
      if (direct_) r *= Pabs / Pabs0 * T0_ / T;
      break;
    }
  }
  // y is the relative deviation of Vc in percent: volume 1.001 and r 0.998 give (0.998998 − 1)·100
  // ≈ −0.1002.
  y = (volume * r - 1) * 100;
  if (!std::isfinite(y)) return Cause::GasMethod;
  return std::nullopt;
}

}  // namespace tarikon::mc
