#pragma once
// The variables of error formulas, read from the values of the latest recalculation pass:
// pressures converted from Pa into the unit of their selector, Q = V/τ.
#include "calc/pass_values.h"
#include "form/form.h"
#include "formula/evaluator.h"

namespace tarikon::calc {

class PassVariables : public formula::Variables {
 public:
  PassVariables(const PassValues& pv, const form::Form& form) : pv_(pv), form_(form) {}
  double value(std::string_view name) const override;
  bool flowUndefined() const override { return pv_.tau <= 0; }

 private:
  double pressureIn(const char* selector, double pa) const;
  const PassValues& pv_;
  const form::Form& form_;
};

}  // namespace tarikon::calc
