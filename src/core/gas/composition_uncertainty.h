#pragma once
// Relative uncertainty of a component's mole fraction: either derived by the linear model of
// GOST 31371.7-2020 (expanded uncertainty U(x) = a·x + b, x and U in mole %, for its methods
// А, Б and В) or taken from the stated value of the composition grid.
#include <string_view>

namespace tarikon::gas {

// The methods of GOST 31371.7-2020, in the order of the method selector.
enum Gost31371Method : int { kGost31371A = 0, kGost31371B = 1, kGost31371V = 2 };

struct DerivedUncertainty {
  bool found = false;  // the component name is in the table and the method index is valid
  double dx = 0;       // relative uncertainty, %
};

// Looks up the component by its grid row label, cut before the first "," ("Метан, %" is
// "Метан"), and derives δx = (a·x + b) / x · 100 with the pair of `method`. x is in mole %;
// for x ≤ 1e-10 a found component gets δx = 0.
DerivedUncertainty derivedCompositionUncertainty(std::string_view label, int method, double x);

// The uncertainty a grid row contributes, in percent of x:
// - x ≤ 1e-10: 0;
// - `derive` and the name is in the table: the derived value of `method`;
// - otherwise the stated value, converted from mole % to percent of x when `statedAbsolute`.
double compositionUncertainty(std::string_view label, double x, double stated, bool derive,
                              int method, bool statedAbsolute);

}  // namespace tarikon::gas
