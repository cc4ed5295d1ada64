/*
 * Caches, per thread, the mixture built from a model and a composition, together with its state at
 * standard conditions, in a ring of 24 entries. mixtureOf and standardState both go through
 * Memo::of, which returns the matching entry or overwrites the oldest one. standardState then
 * fills the entry's standard state lazily and refreshes it when the solver options differ.
 */
#include "gas/composition_memo.h"

#include <array>
#include <cstring>

#include "gas/standard_conditions.h"

namespace tarikon::gas::fullcomp {

namespace {

// One pass of the full-composition methods meets at most 22 compositions (the composition and
// one perturbed composition per component above the coefficients' threshold).
constexpr int kEntries = 24;

struct Entry {
  const aga8::Model* model = nullptr;
  aga8::Composition x{};
  aga8::Mixture mix;
  bool standardKnown = false;
  aga8::SolverOptions options;
  aga8::PTResult standard;
};

class Memo {
 public:
  Entry& of(const aga8::Model& model, const aga8::Composition& x) {
    for (int k = 0; k < used_; ++k) {
      Entry& e = entries_[k];
      // The model is compared by address and the fractions by bits, so +0 and −0 count as
      // different compositions.
      if (e.model == &model && std::memcmp(e.x.data(), x.data(), sizeof(double) * x.size()) == 0) return e;
    }
    // The oldest entry makes room.
    Entry& e = entries_[next_];
    next_ = (next_ + 1) % kEntries;
    // used_ stops at kEntries, after which next_ keeps cycling over full slots.
    if (used_ < kEntries) ++used_;
    e.model = &model;
    e.x = x;
    e.mix = aga8::mixture(model, x);
    // A reused slot must forget the old standard state, which belonged to another composition.
    e.standardKnown = false;
    return e;
  }

 private:
  std::array<Entry, kEntries> entries_;
  int used_ = 0, next_ = 0;
};

Memo& memo() {
  // There is one memo per thread, so calls need no locking.
  thread_local Memo m;
  return m;
}

}  // namespace

aga8::Mixture mixtureOf(const aga8::Model& model, const aga8::Composition& x) {
  return memo().of(model, x).mix;
}

aga8::PTResult standardState(const aga8::Model& model, const aga8::Composition& x,
                             const aga8::SolverOptions& options) {
  Entry& e = memo().of(model, x);
  // A cached state computed with another iteration limit or with other tolerance bits is
  // recomputed and replaces the old one.
  if (!e.standardKnown || e.options.maxIterations != options.maxIterations ||
      std::memcmp(&e.options.tolerance, &options.tolerance, sizeof(double)) != 0) {
    e.standard = aga8::statePT(e.mix, kStandardT, kStandardP, options);
    e.options = options;
    e.standardKnown = true;
  }
  return e.standard;
}

}  // namespace tarikon::gas::fullcomp
