/*
 * Derives a component's relative mole-fraction uncertainty from per-group linear coefficients, or
 * falls back to the grid's stated value. findGroup maps a row label to its group.
 * derivedCompositionUncertainty applies U = a·x + b and expresses it in percent of x.
 * compositionUncertainty chooses between that result and the stated value, and returns 0 for
 * absent components.
 */
#include "gas/composition_uncertainty.h"

#include <array>

namespace tarikon::gas {
namespace {

// Smallest mole fraction (mole %) of a component that is taken into account.
constexpr double kPresent = 1e-10;

// Coefficients of U(x) = a·x + b, with x and U in mole %.
struct Pair {
  double a, b;
};

// One component group of GOST 31371.7-2020: the names accepted for it (row labels of the
// composition grids) and the pairs (a, b) of U(x) = a·x + b for methods А, Б, В.
struct Group {
  // Lists shorter than 8 leave the remaining slots as empty views.
  std::array<std::string_view, 8> names;
  std::array<Pair, 3> ab;
};

// Each row holds its pairs in method order А, Б, В and is indexed directly by the method value
// 0…2.
constexpr std::array<Group, 16> kGroups = {{
    {{"метан", "Метан"}, {{{-0.0023, 0.29}, {-0.0023, 0.29}, {0.006, 0}}}},
    {{"этан", "Этан"}, {{{0.04, 0.00026}, {0.04, 0.0013}, {0.04, 0.001}}}},
    {{"пропан", "Пропан"}, {{{0.06, 0.00024}, {0.06, 0.0012}, {0.06, 0.001}}}},
    {{"и-бутан", "И-бутан", "и-Бутан", "И-Бутан"}, {{{0.06, 0.00024}, {0.06, 0.0012}, {0.06, 0.001}}}},
    {{"н-бутан", "Н-бутан", "н-Бутан", "Н-Бутан"}, {{{0.06, 0.00024}, {0.06, 0.0012}, {0.06, 0.001}}}},
    {{"и-пентан", "И-пентан", "и-Пентан", "И-Пентан"},
     {{{0.06, 0.00024}, {0.06, 0.0012}, {0.07, 0.0009}}}},
    {{"н-пентан", "Н-пентан", "н-Пентан", "Н-Пентан"},
     {{{0.06, 0.00024}, {0.06, 0.0012}, {0.07, 0.0009}}}},
    {{"неопентан", "Неопентан"}, {{{0.06, 0.00024}, {0.06, 0.0012}, {0.1, 0.0008}}}},
    {{"Н-гексан", "н-гексан", "гексан", "Гексан", "гексан и выше", "Гексан и выше", "гексаны", "Гексаны"},
     {{{0.06, 0.00024}, {0.1, 0.001}, {0.15, 0.0007}}}},
    {{"Н-гептан", "н-гептан", "гептан", "Гептан", "гептан и выше", "Гептан и выше", "гептаны", "Гептаны"},
     {{{0.06, 0.00024}, {0.1, 0.001}, {0.12, 0.0007}}}},
    {{"октан", "Октан", "октан и выше", "Октан и выше", "октаны", "Октаны"},
     {{{0.08, 0.00022}, {0.1, 0.001}, {0.14, 0.0006}}}},
    {{"диоксид углерода", "Диоксид углерода"}, {{{0.06, 0.0012}, {0.06, 0.0012}, {0.07, 0.003}}}},
    {{"гелий", "Гелий"}, {{{0.06, 0.00024}, {0.06, 0.0012}, {0.09, 0.0009}}}},
    {{"водород", "Водород"}, {{{0.06, 0.00024}, {0.06, 0.0012}, {0.09, 0.0008}}}},
    // Argon shares the oxygen row.
    {{"кислород", "Кислород", "аргон", "Аргон"}, {{{0.06, 0.00012}, {0.06, 0.0012}, {0.07, 0.002}}}},
    {{"азот", "Азот"}, {{{0.04, 0.0013}, {0.04, 0.0013}, {0.04, 0.0025}}}},
}};

const Group* findGroup(std::string_view label) {
  // With no comma, find gives npos and the whole label is kept. The match is exact, so a space
  // before the comma stays part of the name.
  const std::string_view name = label.substr(0, label.find(','));
  if (name.empty()) return nullptr;
  for (const Group& g : kGroups)
    for (std::string_view n : g.names)
      if (!n.empty() && n == name) return &g;
  return nullptr;
}

}  // namespace

DerivedUncertainty derivedCompositionUncertainty(std::string_view label, int method, double x) {
  DerivedUncertainty r;
  const Group* g = findGroup(label);
  // Method values outside 0…2 would index past ab, so they leave found false.
  if (g == nullptr || method < kGost31371A || method > kGost31371V) return r;
  r.found = true;
  // At x ≤ kPresent the division by x is skipped, and a found component keeps dx = 0.
  if (x > kPresent) {
    const Pair& p = g->ab[static_cast<std::size_t>(method)];
    // For methane with method А at x = 90: U = −0.0023·90 + 0.29 = 0.083, and δx = 0.083 / 90 ·
    // 100 ≈ 0.0922 %.
    r.dx = (p.a * x + p.b) / x * 100.0;
  }
  return r;
}

double compositionUncertainty(std::string_view label, double x, double stated, bool derive,
                              int method, bool statedAbsolute) {
  // Written as a negated test, so negative x and NaN also give 0.
  if (!(x > kPresent)) return 0.0;
  if (derive) {
    const DerivedUncertainty d = derivedCompositionUncertainty(label, method, x);
    if (d.found) return d.dx;
  }
  // Reached when derivation is off or the label is unknown. An absolute value stated in mole %
  // becomes percent of x; for example, 0.1 at x = 2 gives 5.
  return statedAbsolute ? stated / x * 100.0 : stated;
}

}  // namespace tarikon::gas
