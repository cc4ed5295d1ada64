#pragma once
// The variables of error formulas, read from the values of the latest recalculation pass:
// one table gives each name its value and unit. Pressures are given in the unit of their
// selector (converted from Pa), Q = V/τ.
#include <string_view>
#include <vector>

#include "calc/pass_values.h"
#include "form/form.h"
#include "formula/evaluator.h"

namespace tarikon::calc {

struct FormulaVariable {
  std::string_view name;  // the canonical name of the evaluator
  double (*value)(const PassValues& pv, const form::Form& f);
  std::string_view unit;  // the unit the value is given in ("" for the selector's pressure unit)
  std::string_view meaning = {};  // what it is, as the calculator's hint names it
  // The inputs it is read from: it has a value when the pass read one of them or wrote its
  // mid-range value into one (none: always).
  std::vector<std::string_view> sources = {};
  // The densities also have a value when the gas method gave them at the working point (pTZ).
  bool fromGasMethod = false;
};

// Whether the variable has a value in the pass.
bool hasValue(const FormulaVariable& v, const PassValues& pv);
// The variable of a canonical name (nullptr for a name the table does not hold).
const FormulaVariable* formulaVariable(std::string_view name);

// Every variable a formula may name.
const std::vector<FormulaVariable>& formulaVariables();

class PassVariables : public formula::Variables {
 public:
  PassVariables(const PassValues& pv, const form::Form& form) : pv_(pv), form_(form) {}
  // The value of a canonical name; a name missing from the table is a fault of the program
  // and throws (a test checks that every name the evaluator knows is answered).
  double value(std::string_view name) const override;
  bool defined(std::string_view name) const override;
  bool flowUndefined() const override { return pv_.tau <= 0; }

 private:
  const PassValues& pv_;
  const form::Form& form_;
};

}  // namespace tarikon::calc
