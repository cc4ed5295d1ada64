#pragma once
// The measurement model of the Monte Carlo check and its inputs: every source of the working
// point's budget becomes a random variable centred on zero (a relative deviation of the quantity it
// acts on), and a trial turns one draw of all of them into the relative deviation of Vc.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "calc/result.h"
#include "mc/compressibility_model.h"

namespace tarikon::mc {

// What a source acts on.
enum class Target : std::uint8_t {
  Device,           // the computing device's component: multiplies Vc
  Flow,             // the volume (flow rate) at working conditions
  Time,             // the time of measurement: multiplies V
  Temperature,      // the absolute temperature
  Pressure,         // the pressure of the transducer (gauge or absolute)
  Atmospheric,      // the atmospheric pressure
  WorkingDensity,   // ρ (density conversion)
  StandardDensity,  // ρc (density conversion)
  MethodZ,          // the method error of Z
  MethodZc,         // the method error of Zc
  GasParameter,     // GOST 30319.2: ρc, N2, CO2 by index
  Component,        // a row of the composition grid by index
};
inline constexpr int kTargetCount = 12;

enum class Shape : std::uint8_t { Normal, Uniform };

// One random input: a standard draw (normal N(0, 1) or uniform on (−1, 1)) times `scale` is the
// relative deviation (a fraction) of its target.
struct Input {
  Target target = Target::Device;
  int index = 0;
  Shape shape = Shape::Normal;
  double scale = 0;
};

// The distribution of a budget source: in the error mode a stated limit ±δ is normal with
// σ = δ/1.96 (its 95 % interval is ±δ), or uniform on ±δ when every limit is taken as uniform,
// and a deviation of a condition-constant quantity is uniform on its ±half-width; in the
// uncertainty mode a source is normal with σ = δ/2, the standard uncertainty its line states
// (every limit uniform on ±δ with the switch). δ in %, the scale as a fraction.
Input inputOf(Target target, int index, const calc::budget::Source& source, bool uncertaintyMode, bool allUniform);

// Per-thread scratch space of the trials.
struct Workspace {
  double sum[kTargetCount] = {};
  std::vector<double> parameter;  // deviations of the gas parameters / grid rows
  GasInputs gas;                  // the trial's gas
};

class Model {
 public:
  // Builds the model of the pass's working point; `error` tells why there is none.
  static std::unique_ptr<Model> build(const calc::PassResult& pass, bool allUniform, std::string& error);

  const std::vector<Input>& inputs() const { return inputs_; }
  Workspace workspace() const;
  // The relative deviation of Vc (%) for the deviations e (one per input, fractions); false when
  // the gas method has no gas state for the trial.
  bool evaluate(const double* e, Workspace& w, double& y) const;

 private:
  Model() = default;
  void add(Target target, int index, const calc::budget::Sources& sources);
  void add(Target target, int index, const calc::budget::Source& source);

  std::vector<Input> inputs_;
  form::TipPer conversion_ = form::TipPer::T;
  bool uncertainty_ = false, allUniform_ = false;
  bool direct_ = true;  // the direct effect of T and p counts
  double T0_ = 0, P0_ = 0, Pbar0_ = 0;
  // Gas
  calc::GasMethod method_ = calc::GasMethod::Gost30319_2;
  GasInputs gas0_;
  std::vector<double> share_;  // x_l / (S − x_l) of the grid rows (renormalisation)
  std::unique_ptr<CompressibilityModel> k_;
  double K0_ = 0;
};

}  // namespace tarikon::mc
