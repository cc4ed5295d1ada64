/*
 * Implements the per-trial compressibility ratio K = Z/Zc for each gas method behind one
 * interface. makeCompressibilityModel picks the implementation from the method. nominalGas builds
 * the working point's gas in the shape that implementation reads: ρc and two percentages for GOST
 * 30319.2, a composition grid for the others, plus humidity for associated gas. Each model keeps a
 * copy of the nominal gas, or, for the 58-term equation with a fixed composition, its prepared
 * mixture and Zc, and only reads that state in K.
 */
#include "mc/compressibility_model.h"

#include <algorithm>

#include "gas/aga8_core.h"
#include "gas/full_composition.h"
#include "gas/gost30319_2.h"
#include "gas/gost30319_3.h"
#include "gas/gost8662.h"
#include "gas/mr113.h"

namespace tarikon::mc {

namespace {

using gas::kStandardP;
using gas::kStandardT;

class Gost30319_2Model final : public CompressibilityModel {
 public:
  explicit Gost30319_2Model(const GasInputs& nominal) : nominal_(nominal) {}
  bool K(double T, double p, const GasInputs& gas, double& K) const override {
    // A trial gas whose ρc is not positive is replaced by the nominal gas; the percentages are
    // turned into mole fractions for the library call.
    const GasInputs& g = gas.rhoc > 0 ? gas : nominal_;
    const gas::Gost30319_2Compressibility c = gas::gost30319_2Compressibility(T, p, g.xCO2 / 100, g.xN2 / 100, g.rhoc);
    if (c.code != gas::kG302Ok) return false;
    K = c.K;
    return true;
  }

 private:
  GasInputs nominal_;
};

// The 58-term equation (GOST 30319.3 or GOST R 8.662): the mixture's composition functions, Z at
// the state and Zc at standard conditions on the same mixture.
class Aga8Model final : public CompressibilityModel {
 public:
  Aga8Model(const gas::aga8::Model& model, bool gost30319_3, const GasInputs& nominal, bool varies)
      : model_(model), gost30319_3_(gost30319_3), varies_(varies) {
    // With a fixed composition the mixture and its Zc are prepared once; a failed Zc solve is
    // remembered in fixedOk_, so every later K returns false.
    if (!varies_) {
      fixed_ = mixtureOf(nominal);
      const gas::aga8::ZResult c = gas::aga8::zPT(fixed_, kStandardT, kStandardP);
      fixedOk_ = c.status == gas::aga8::SolveStatus::kOk;
      fixedZc_ = c.Z;
    }
  }

  bool K(double T, double p, const GasInputs& gas, double& K) const override {
    if (!varies_) {
      if (!fixedOk_) return false;
      const gas::aga8::ZResult z = gas::aga8::zPT(fixed_, T, p);
      if (z.status != gas::aga8::SolveStatus::kOk) return false;
      K = z.Z / fixedZc_;
      return true;
    }
    // With a varying composition, both the mixture and Zc are rebuilt from the trial gas on every
    // call.
    const gas::aga8::Mixture mix = mixtureOf(gas);
    const gas::aga8::ZResult z = gas::aga8::zPT(mix, T, p);
    if (z.status != gas::aga8::SolveStatus::kOk) return false;
    const gas::aga8::ZResult c = gas::aga8::zPT(mix, kStandardT, kStandardP);
    if (c.status != gas::aga8::SolveStatus::kOk) return false;
    K = z.Z / c.Z;
    return true;
  }

 private:
  gas::aga8::Mixture mixtureOf(const GasInputs& g) const {
    gas::fullcomp::Percent vec{};
    if (gost30319_3_) {
      std::array<double, gas::kGost30319_3GridSize> grid{};
      // A grid shorter than the fixed array is padded with zeros and a longer one is cut; the GOST
      // 30319.3 grid is then expanded to the full component vector.
      std::copy_n(g.grid.begin(), std::min<std::size_t>(grid.size(), g.grid.size()), grid.begin());
      vec = gas::gost30319_3Vector(grid);
    } else {
      std::copy_n(g.grid.begin(), std::min<std::size_t>(vec.size(), g.grid.size()), vec.begin());
    }
    return gas::aga8::mixture(model_, gas::fullcomp::toFractions(vec));
  }

  // Held by reference, so the model object passed to the constructor must outlive this instance.
  const gas::aga8::Model& model_;
  bool gost30319_3_;
  bool varies_;
  gas::aga8::Mixture fixed_;
  bool fixedOk_ = false;
  double fixedZc_ = 0;
};

class Mr113Model final : public CompressibilityModel {
 public:
  explicit Mr113Model(const GasInputs& nominal) : nominal_(nominal) {}
  bool K(double T, double p, const GasInputs& gas, double& K) const override {
    // An empty grid falls back to the nominal gas; Zc is taken at the method's own standard
    // conditions, not at kStandardT and kStandardP.
    const GasInputs& g = gas.grid.empty() ? nominal_ : gas;
    gas::Mr113Grid grid{};
    std::copy_n(g.grid.begin(), std::min<std::size_t>(grid.size(), g.grid.size()), grid.begin());
    const gas::Mr113State z = gas::mr113Gerg2008State(grid, g.humidity, T, p);
    if (z.code != gas::kMr113Ok) return false;
    const gas::Mr113State c = gas::mr113Gerg2008State(grid, g.humidity, gas::kMr113StandardT, gas::kMr113StandardP);
    if (c.code != gas::kMr113Ok) return false;
    K = z.Z / c.Z;
    return true;
  }

 private:
  GasInputs nominal_;
};

}  // namespace

std::unique_ptr<CompressibilityModel> makeCompressibilityModel(calc::GasMethod method, const GasInputs& nominal,
                                                               bool compositionVaries) {
  switch (method) {
    case calc::GasMethod::Gost30319_2: return std::make_unique<Gost30319_2Model>(nominal);
    case calc::GasMethod::Gost30319_3:
      return std::make_unique<Aga8Model>(gas::aga8::gost30319_3Model(), true, nominal, compositionVaries);
    case calc::GasMethod::Gost8662:
      return std::make_unique<Aga8Model>(gas::aga8::detailModel(), false, nominal, compositionVaries);
    case calc::GasMethod::Mr113: return std::make_unique<Mr113Model>(nominal);
  }
  // Reached only for a method value outside the listed cases; the caller receives nullptr.
  return nullptr;
}

GasInputs nominalGas(calc::GasMethod method, const calc::PassValues& pv) {
  GasInputs g;
  const calc::CompositionValues& c = pv.composition;
  switch (method) {
    case calc::GasMethod::Gost30319_2:
      g.rhoc = pv.gasParams.rhoc;
      g.xN2 = pv.gasParams.xN2;
      g.xCO2 = pv.gasParams.xCO2;
      break;
    case calc::GasMethod::Gost30319_3: g.grid.assign(c.sostav.begin(), c.sostav.end()); break;
    case calc::GasMethod::Gost8662: g.grid.assign(c.iso.begin(), c.iso.end()); break;
    case calc::GasMethod::Mr113:
      g.grid.assign(c.mr113.begin(), c.mr113.end());
      g.humidity = c.humidity;
      break;
  }
  return g;
}

}  // namespace tarikon::mc
