#include "mc/model.h"

#include <cmath>

#include "calc/constants.h"

namespace tarikon::mc {

namespace {

using calc::budget::Source;
using calc::kKelvin;
using calc::kPaPerMPa;
using calc::kTwoBySqrt3;

constexpr double kCoverage95 = 1.96;  // a limit is the 95 % interval of a normal distribution

std::size_t at(Target t) { return static_cast<std::size_t>(t); }

}  // namespace

Input inputOf(Target target, int index, const Source& s, bool uncertaintyMode, bool allUniform) {
  Input in{target, index, Shape::Normal, 0};
  const double v = std::fabs(s.value) / 100;
  if (s.kind == Source::Kind::Deviation && (!uncertaintyMode || allUniform)) {
    in.shape = Shape::Uniform;
    in.scale = std::fabs(s.halfWidth) / 100;
  } else if (allUniform) {
    in.shape = Shape::Uniform;
    in.scale = v;
  } else {
    in.scale = uncertaintyMode ? calc::standardUncertainty(v) : v / kCoverage95;
  }
  return in;
}

void Model::add(Target target, int index, const Source& source) {
  const Input in = inputOf(target, index, source, uncertainty_, allUniform_);
  if (in.scale > 0) inputs_.push_back(in);
}

void Model::add(Target target, int index, const calc::budget::Sources& sources) {
  for (const Source& s : sources) add(target, index, s);
}

std::unique_ptr<Model> Model::build(const calc::PassResult& pass, bool allUniform, std::string& error) {
  const calc::BudgetSources& src = pass.sources;
  if (!src.complete) {
    error = "Бюджет погрешности не рассчитан: сначала устраните ошибки в исходных данных.";
    return nullptr;
  }
  if (!(pass.totals.dVc > 0)) {
    error = "Погрешность объема, приведенного к стандартным условиям, равна нулю: проверять нечего.";
    return nullptr;
  }
  std::unique_ptr<Model> m(new Model());
  m->conversion_ = src.conversion;
  m->uncertainty_ = src.mode == form::Raschet::Uncertainty;
  m->allUniform_ = allUniform;
  m->direct_ = !src.directCovered;
  const calc::PassValues& pv = pass.values;
  m->T0_ = pv.t + kKelvin;
  m->P0_ = pv.P;
  m->Pbar0_ = pv.Pbar;

  m->add(Target::Device, 0, src.device);
  m->add(Target::Flow, 0, src.flow);
  m->add(Target::Time, 0, Source{Source::Kind::Limit, src.time, 0});
  switch (src.conversion) {
    case form::TipPer::T:
      // The conversion takes the pressure as constant; where the budget states how far the real
      // pressure may be from it, the volume at standard conditions moves with it.
      m->add(Target::Temperature, 0, src.temperature);
      m->add(Target::Pressure, 0, src.pressure);
      m->add(Target::Atmospheric, 0, src.atmospheric);
      break;
    case form::TipPer::Rho:
      m->add(Target::WorkingDensity, 0, src.workingDensity);
      m->add(Target::StandardDensity, 0, src.standardDensity);
      break;
    case form::TipPer::PTZ: {
      m->add(Target::Temperature, 0, src.temperature);
      m->add(Target::Pressure, 0, src.pressure);
      m->add(Target::Atmospheric, 0, src.atmospheric);
      if (!pass.gasComputed) {
        error = "Свойства газа в рабочей точке не рассчитаны.";
        return nullptr;
      }
      const calc::CoefficientRecord& coef = pass.gas.coef;
      if (!src.methodErrorIncluded) {
        m->add(Target::MethodZ, 0, Source{Source::Kind::Limit, coef.errZ, 0});
        m->add(Target::MethodZc, 0, Source{Source::Kind::Limit, coef.errZc, 0});
      }
      m->method_ = src.method;
      m->gas0_ = nominalGas(src.method, pv);
      bool varies = false;
      if (src.method == calc::GasMethod::Gost30319_2) {
        const calc::GasParameterValues& g = pv.gasParams;
        const bool notCorrected = g.mode == static_cast<int>(form::TipIzm::ConstantNotCorrected);
        for (int i = 0; i < 3; ++i) {
          const std::size_t k = static_cast<std::size_t>(i);
          m->add(Target::GasParameter, i, Source{Source::Kind::Limit, g.stated[k], 0});
          const double d = g.deviation[k];
          if (d != 0)
            m->add(Target::GasParameter, i,
                   Source{Source::Kind::Deviation, notCorrected ? kTwoBySqrt3 * d : d, d});
        }
        m->share_.assign(3, 0.0);
      } else {
        // A grid row the budget has a term for (an influence coefficient and an uncertainty).
        const std::vector<double>& x = m->gas0_.grid;
        double S = 0;
        for (double v : x) S += v;
        m->share_.assign(x.size(), 0.0);
        for (std::size_t i = 0; i < coef.composition.size() && i < x.size(); ++i) {
          const calc::CoefficientRecord::Term& t = coef.composition[i];
          if (t.theta == 0 || !(t.dx > 0) || !(x[i] > 0)) continue;
          m->add(Target::Component, static_cast<int>(i), Source{Source::Kind::Limit, t.dx, 0});
          m->share_[i] = S - x[i] > 0 ? x[i] / (S - x[i]) : 0.0;
        }
      }
      for (const Input& in : m->inputs_)
        if (in.target == Target::GasParameter || in.target == Target::Component) varies = true;
      m->k_ = makeCompressibilityModel(src.method, m->gas0_, varies);
      double K0 = 0;
      if (!m->k_ || !m->k_->K(m->T0_, (m->P0_ + m->Pbar0_) / kPaPerMPa, m->gas0_, K0) || !(K0 > 0)) {
        error = "Метод расчета свойств газа не дает коэффициента сжимаемости в рабочей точке.";
        return nullptr;
      }
      m->K0_ = K0;
      break;
    }
  }
  if (m->inputs_.empty()) {
    error = "В бюджете нет ни одной составляющей, которую можно разыграть.";
    return nullptr;
  }
  return m;
}

Workspace Model::workspace() const {
  Workspace w;
  w.parameter.assign(share_.size(), 0.0);
  w.gas = gas0_;
  return w;
}

bool Model::evaluate(const double* e, Workspace& w, double& y) const {
  for (double& s : w.sum) s = 0;
  bool gasMoved = false;
  if (!w.parameter.empty()) std::fill(w.parameter.begin(), w.parameter.end(), 0.0);
  for (std::size_t i = 0; i < inputs_.size(); ++i) {
    const Input& in = inputs_[i];
    if (in.target == Target::GasParameter || in.target == Target::Component) {
      w.parameter[static_cast<std::size_t>(in.index)] += e[i];
      gasMoved = true;
    } else {
      w.sum[at(in.target)] += e[i];
    }
  }
  const double* s = w.sum;
  double r = 1;
  switch (conversion_) {
    case form::TipPer::T:
      if (direct_) {
        const double Pabs0 = P0_ + Pbar0_;
        const double Pabs = P0_ * (1 + s[at(Target::Pressure)]) + Pbar0_ * (1 + s[at(Target::Atmospheric)]);
        r = (Pabs0 > 0 ? Pabs / Pabs0 : 1.0) / (1 + s[at(Target::Temperature)]);
      }
      break;
    case form::TipPer::Rho: r = (1 + s[at(Target::WorkingDensity)]) / (1 + s[at(Target::StandardDensity)]); break;
    case form::TipPer::PTZ: {
      const double T = T0_ * (1 + s[at(Target::Temperature)]);
      const double P = P0_ * (1 + s[at(Target::Pressure)]);
      const double Pbar = Pbar0_ * (1 + s[at(Target::Atmospheric)]);
      const double Pabs0 = P0_ + Pbar0_, Pabs = P + Pbar;
      if (gasMoved) {
        GasInputs& g = w.gas;
        if (method_ == calc::GasMethod::Gost30319_2) {
          g.rhoc = gas0_.rhoc * (1 + w.parameter[0]);
          g.xN2 = gas0_.xN2 * (1 + w.parameter[1]);
          g.xCO2 = gas0_.xCO2 * (1 + w.parameter[2]);
        } else {
          // Each row moved by its own deviation, the others taking up its change in proportion
          // to their shares, as the influence coefficients were computed: the sum is kept.
          double absorbed = 0;
          for (std::size_t l = 0; l < share_.size(); ++l) absorbed += w.parameter[l] * share_[l];
          for (std::size_t m = 0; m < share_.size(); ++m) {
            const double own = w.parameter[m];
            const double v = gas0_.grid[m] * (1 + own - (absorbed - own * share_[m]));
            g.grid[m] = v > 0 ? v : 0.0;
          }
        }
      }
      double K = 0;
      if (!k_->K(T, Pabs / kPaPerMPa, w.gas, K) || !(K > 0)) return false;
      K *= (1 + s[at(Target::MethodZ)]) / (1 + s[at(Target::MethodZc)]);
      r = K0_ / K;
      if (direct_) r *= Pabs / Pabs0 * T0_ / T;
      break;
    }
  }
  const double v = (1 + s[at(Target::Device)]) * (1 + s[at(Target::Flow)]) * (1 + s[at(Target::Time)]) * r;
  y = (v - 1) * 100;
  return std::isfinite(y);
}

}  // namespace tarikon::mc
