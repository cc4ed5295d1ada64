#pragma once
// The composition functions of a mixture and its state at standard conditions depend on the
// composition alone, and one pass asks for the same few compositions many times: each
// condition of the control-point table repeats the influence coefficients' perturbed
// compositions and their standard states, and the points of one network mostly share a gas
// analysis. Each thread keeps the compositions it used last. An entry is found by the model and
// the exact bits of the mole fractions (the standard state also by the solver options), so what
// it returns is, bit for bit, what the computation itself gives.
#include "gas/aga8_core.h"

namespace tarikon::gas::fullcomp {

// aga8::mixture(model, x).
aga8::Mixture mixtureOf(const aga8::Model& model, const aga8::Composition& x);

// aga8::statePT at standard conditions (kStandardT, kStandardP) of mixtureOf(model, x).
aga8::PTResult standardState(const aga8::Model& model, const aga8::Composition& x,
                             const aga8::SolverOptions& options);

}  // namespace tarikon::gas::fullcomp
