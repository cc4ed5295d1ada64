#include "gas/composition_memo.h"

#include <cstring>

#include "gas/standard_conditions.h"

namespace tarikon::gas::fullcomp {

struct CompositionMemo::Entry {
  const aga8::Model* model = nullptr;
  aga8::Composition x{};
  aga8::Mixture mix;
  bool standardKnown = false;
  aga8::SolverOptions options;
  aga8::PTResult standard;
};

CompositionMemo::CompositionMemo() = default;
CompositionMemo::~CompositionMemo() = default;

CompositionMemo::Entry& CompositionMemo::of(const aga8::Model& model, const aga8::Composition& x) {
  if (!entries_) entries_ = std::make_unique<std::array<Entry, kEntries>>();
  auto& entries = *entries_;
  for (int k = 0; k < used_; ++k) {
    Entry& e = entries[static_cast<std::size_t>(k)];
    if (e.model == &model && std::memcmp(e.x.data(), x.data(), sizeof(double) * x.size()) == 0) return e;
  }
  // The oldest entry makes room.
  Entry& e = entries[static_cast<std::size_t>(next_)];
  next_ = (next_ + 1) % kEntries;
  if (used_ < kEntries) ++used_;
  e.model = &model;
  e.x = x;
  e.mix = aga8::mixture(model, x);
  e.standardKnown = false;
  return e;
}

aga8::Mixture CompositionMemo::mixture(const aga8::Model& model, const aga8::Composition& x) {
  return of(model, x).mix;
}

aga8::PTResult CompositionMemo::standardState(const aga8::Model& model, const aga8::Composition& x,
                                              const aga8::SolverOptions& options) {
  Entry& e = of(model, x);
  if (!e.standardKnown || e.options.maxIterations != options.maxIterations ||
      std::memcmp(&e.options.tolerance, &options.tolerance, sizeof(double)) != 0) {
    e.standard = aga8::statePT(e.mix, kStandardT, kStandardP, options);
    e.options = options;
    e.standardKnown = true;
  }
  return e.standard;
}

aga8::Mixture mixtureOf(CompositionMemo* memo, const aga8::Model& model, const aga8::Composition& x) {
  return memo ? memo->mixture(model, x) : aga8::mixture(model, x);
}

aga8::PTResult standardStateOf(CompositionMemo* memo, const aga8::Model& model, const aga8::Mixture& mix,
                               const aga8::SolverOptions& options) {
  return memo ? memo->standardState(model, mix.x, options) : aga8::statePT(mix, kStandardT, kStandardP, options);
}

}  // namespace tarikon::gas::fullcomp
