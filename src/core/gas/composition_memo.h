#pragma once
// The composition functions of a mixture and its state at standard conditions depend on the
// composition alone, and one pass asks for the same few compositions many times: each
// condition of the control-point table repeats the influence coefficients' perturbed
// compositions and their standard states, and the points of one network mostly share a gas
// analysis. A memo keeps the compositions it was asked for last. An entry is found by the model
// and the exact bits of the mole fractions (the standard state also by the solver options), so
// what it returns is, bit for bit, what the computation itself gives.
//
// A memo belongs to one cycle (calc::Recalc) and is used by one thread at a time; a method
// given none computes everything itself.
#include <array>
#include <memory>

#include "gas/aga8_core.h"

namespace tarikon::gas::fullcomp {

class CompositionMemo {
 public:
  CompositionMemo();
  ~CompositionMemo();
  CompositionMemo(const CompositionMemo&) = delete;
  CompositionMemo& operator=(const CompositionMemo&) = delete;

  // aga8::mixture(model, x).
  aga8::Mixture mixture(const aga8::Model& model, const aga8::Composition& x);
  // aga8::statePT at standard conditions (kStandardT, kStandardP) of mixture(model, x).
  aga8::PTResult standardState(const aga8::Model& model, const aga8::Composition& x,
                               const aga8::SolverOptions& options);

 private:
  struct Entry;
  Entry& of(const aga8::Model& model, const aga8::Composition& x);
  // One pass of a full-composition method meets at most 22 compositions (the composition and
  // one perturbed composition per component above the coefficients' threshold).
  static constexpr int kEntries = 24;
  std::unique_ptr<std::array<Entry, kEntries>> entries_;  // made when first asked
  int used_ = 0, next_ = 0;
};

// The same through a memo that may be absent (then computed).
aga8::Mixture mixtureOf(CompositionMemo* memo, const aga8::Model& model, const aga8::Composition& x);
aga8::PTResult standardStateOf(CompositionMemo* memo, const aga8::Model& model, const aga8::Mixture& mix,
                               const aga8::SolverOptions& options);

}  // namespace tarikon::gas::fullcomp
