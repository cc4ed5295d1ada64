#pragma once
// The measurement model of the Monte Carlo check and its inputs: every source of the working
// point's budget becomes a random variable centred on zero (a relative deviation of the quantity it
// acts on), and a trial turns one draw of all of them into the relative deviation of Vc.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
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
// relative deviation (a fraction) of its target. `coefficient` is what the budget's linear model
// multiplies the relative deviation of the target by in the relative deviation of Vc, and
// `quantity` the input quantity it belongs to (Model::quantities).
struct Input {
  Target target = Target::Device;
  int index = 0;
  Shape shape = Shape::Normal;
  double scale = 0;
  double coefficient = 1;
  int quantity = 0;
};

// The distribution of a budget source, the knowledge it states drawn as GOST 34100.3.1 (JCGM 101
// 6.4) has it. A value known only to lie within a range, or to deviate from its value by at most
// ±half-width, is uniform on that range in either mode, whatever the budget's wording makes of
// it. A stated limit ±δ is normal: in the error mode with σ = δ/1.96 (its 95 % interval is ±δ),
// in the uncertainty mode with σ = δ/2 (the standard uncertainty its line states); with the
// switch every limit is uniform on ±δ. δ in %, the scale as a fraction.
Input inputOf(Target target, int index, const calc::budget::Source& source, bool uncertaintyMode, bool allUniform);

// Why a trial has no value: one of its inputs left the physical domain of the model, or the gas
// method has no gas state for it.
enum class Cause : std::uint8_t {
  Volume,           // the volume (flow, time, the device's result) ≤ 0
  Temperature,      // the absolute temperature ≤ 0
  Pressure,         // the absolute pressure ≤ 0
  Density,          // a density ≤ 0
  Fraction,         // a mole fraction outside 0…100 %
  Compressibility,  // the compressibility coefficient ≤ 0 (with the method errors)
  GasMethod,        // the gas method has no gas state
};
inline constexpr int kCauseCount = 7;
// The cause in words ("абсолютное давление ≤ 0") and as a JSON key ("pressure").
std::string_view causeText(Cause c);
std::string_view causeKey(Cause c);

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
  // The input quantities by name ("давление газа", "молярная доля метана"), in the order of
  // their first input.
  const std::vector<std::string>& quantities() const { return quantities_; }
  // The relative deviation of Vc (%) for the deviations e (one per input, fractions); the cause
  // when the trial has none.
  std::optional<Cause> evaluate(const double* e, Workspace& w, double& y) const;
  // The half-width of the 95 % interval of the budget's linear model, Σ coefficient·deviation,
  // with the inputs' distributions (%).
  double linearHalfWidth() const;

 private:
  Model() = default;
  void add(Target target, int index, const calc::budget::Sources& sources);
  void add(Target target, int index, const calc::budget::Source& source);
  int quantityOf(Target target, int index);
  void setCoefficients(const calc::PassResult& pass);

  std::vector<Input> inputs_;
  std::vector<std::string> quantities_;
  std::vector<std::pair<Target, int>> quantityKeys_;
  double coefficient_[kTargetCount] = {};  // the budget's sensitivity by target
  std::vector<double> theta_;               // the influence coefficients of the gas parameters / rows
  std::vector<std::string_view> componentNames_;  // their names (genitive), from the coefficient record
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
