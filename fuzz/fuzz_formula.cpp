// libFuzzer target for the expression evaluator of error fields. Not part of the CMake build;
// see README.md beside this file.
//
// The first byte chooses the decimal separator and whether the measuring period is missing;
// the rest is the field text. Besides the sanitizers' own checks, the target aborts when a
// result breaks the evaluator's promises: a code from 0 to 7, a finite value for code 0 and 0
// otherwise, a position only for code 6 and never past the text, and the same result twice.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "formula/evaluator.h"

namespace {

using tarikon::formula::MapVariables;

MapVariables makeVariables() {
  return MapVariables{{"t", 20},    {"tн", -40},   {"tв", 60},   {"P", 0.5},   {"Pн", 0},     {"Pв", 1.6},
                      {"Pб", 750},  {"Pбн", 600},  {"Pбв", 800}, {"Q", 120},   {"Qн", 0},     {"Qв", 400},
                      {"r", 3.5},   {"rн", 0},     {"rв", 10},   {"rc", 0.7},  {"rсн", 0.6},  {"rсв", 0.8},
                      {"n2", 1.5},  {"co2", 0.25}, {"to1", 15},  {"to2", 25},  {"to3", -5},   {"to4", 1e300}};
}

void require(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static MapVariables vars = makeVariables();
  const char sep = (data[0] & 1) ? '.' : ',';
  vars.setFlowUndefined((data[0] & 2) != 0);
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  const auto r = tarikon::formula::evaluate(text, vars, sep);
  require(r.code >= 0 && r.code <= 7);
  if (r.code == 0) require(std::isfinite(r.value));
  else require(r.value == 0);
  require(r.code == 6 || r.position == 0);
  require(r.position <= text.size());

  const auto again = tarikon::formula::evaluate(text, vars, sep);
  require(again.code == r.code && again.position == r.position);
  require(r.code != 0 || again.value == r.value);
  return 0;
}
