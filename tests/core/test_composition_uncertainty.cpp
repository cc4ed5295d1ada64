// Composition uncertainty by GOST 31371.7-2020 and the stated grid values.
#include <gtest/gtest.h>

#include "gas/composition_uncertainty.h"

namespace tarikon::gas {
namespace {

TEST(CompositionUncertainty, DerivedValues) {
  const struct {
    const char* label;
    int method;
    double x, dx;
  } rows[] = {
      // U = −0.0023·90 + 0.29 = 0.083 mole %, δx = 0.083 / 90 · 100.
      {"Метан", kGost31371A, 90.0, 0.083 / 90.0 * 100.0},
      {"Метан, %", kGost31371A, 90.0, 0.083 / 90.0 * 100.0},
      {"метан", kGost31371V, 95.0, 0.6},
      {"Азот, %", kGost31371A, 2.0, (0.04 * 2 + 0.0013) / 2 * 100},
      {"Этан", kGost31371B, 3.0, (0.04 * 3 + 0.0013) / 3 * 100},
      {"И-Бутан, %", kGost31371B, 0.5, (0.06 * 0.5 + 0.0012) / 0.5 * 100},
      {"Н-гексан", kGost31371V, 0.1, (0.15 * 0.1 + 0.0007) / 0.1 * 100},
      {"Гептан, %", kGost31371B, 0.1, (0.1 * 0.1 + 0.001) / 0.1 * 100},
      {"Октан, %", kGost31371A, 0.1, (0.08 * 0.1 + 0.00022) / 0.1 * 100},
      {"Диоксид углерода", kGost31371V, 1.5, (0.07 * 1.5 + 0.003) / 1.5 * 100},
      {"Аргон", kGost31371V, 0.02, (0.07 * 0.02 + 0.002) / 0.02 * 100},  // the oxygen row
      {"Кислород, %", kGost31371A, 0.02, (0.06 * 0.02 + 0.00012) / 0.02 * 100},
      {"Гелий", kGost31371B, 0.01, (0.06 * 0.01 + 0.0012) / 0.01 * 100},
      // Isobutane and isopentane as all three grids spell them (the label of the associated-gas
      // grid with its ", %").
      {"И-бутан", kGost31371A, 0.5, (0.06 * 0.5 + 0.00024) / 0.5 * 100},
      {"И-бутан, %", kGost31371V, 0.5, (0.06 * 0.5 + 0.001) / 0.5 * 100},
      {"И-пентан", kGost31371A, 0.2, (0.06 * 0.2 + 0.00024) / 0.2 * 100},
      {"И-пентан", kGost31371B, 0.2, (0.06 * 0.2 + 0.0012) / 0.2 * 100},
      {"И-пентан, %", kGost31371V, 0.2, (0.07 * 0.2 + 0.0009) / 0.2 * 100},
  };
  for (const auto& r : rows) {
    const DerivedUncertainty d = derivedCompositionUncertainty(r.label, r.method, r.x);
    EXPECT_TRUE(d.found) << r.label;
    EXPECT_NEAR(d.dx, r.dx, 1e-12 * r.dx) << r.label;
  }
  EXPECT_NEAR(derivedCompositionUncertainty("Метан", kGost31371A, 90.0).dx, 0.0922, 5e-5);
}

TEST(CompositionUncertainty, NitrogenOnePercentWithMethodV) {
  // Nitrogen, method В: U = 0.04·x + 0.0025 mole %, at 1 % U = 0.0425 and δx = 4.25 %
  // (the slope 0.04 is that of nitrogen in all three methods).
  const DerivedUncertainty d = derivedCompositionUncertainty("Азот", kGost31371V, 1.0);
  ASSERT_TRUE(d.found);
  EXPECT_NEAR(d.dx, 4.25, 1e-12);
}

TEST(CompositionUncertainty, NamesOutsideTheTable) {
  for (const char* label : {"Изо-бутан", "Изо-пентан", "Н-октан", "Н-нонан", "Н-декан", "Оксид углерода",
                            "Вода", "Сероводород", "Сероводород, %", "Остаток, %", "", ",", "Метан ",
                            "МЕТАН"}) {
    EXPECT_FALSE(derivedCompositionUncertainty(label, kGost31371A, 1.0).found) << label;
  }
  // A method index outside А, Б, В finds nothing either.
  EXPECT_FALSE(derivedCompositionUncertainty("Метан", 3, 90.0).found);
  EXPECT_FALSE(derivedCompositionUncertainty("Метан", -1, 90.0).found);
}

TEST(CompositionUncertainty, GridRule) {
  // Derived where the name is known, the stated column-2 value otherwise.
  EXPECT_NEAR(compositionUncertainty("Метан", 90.0, 7.0, true, kGost31371A, false), 0.083 / 90 * 100, 1e-12);
  EXPECT_NEAR(compositionUncertainty("И-бутан", 0.5, 3.0, true, kGost31371A, false),
              (0.06 * 0.5 + 0.00024) / 0.5 * 100, 1e-12);
  EXPECT_EQ(compositionUncertainty("Н-октан", 0.5, 3.0, true, kGost31371A, false), 3.0);
  EXPECT_EQ(compositionUncertainty("Н-октан", 0.5, 0.01, true, kGost31371A, true), 2.0);
  // Not derived: the stated value, relative or converted from mole %.
  EXPECT_EQ(compositionUncertainty("Метан", 90.0, 0.5, false, kGost31371A, false), 0.5);
  EXPECT_NEAR(compositionUncertainty("Метан", 90.0, 0.09, false, kGost31371A, true), 0.1, 1e-12);
  // Absent components keep 0, whatever is stated.
  EXPECT_EQ(compositionUncertainty("Метан", 1e-10, 5.0, true, kGost31371A, false), 0.0);
  EXPECT_EQ(compositionUncertainty("Вода", 0.0, 5.0, false, kGost31371A, true), 0.0);
  EXPECT_EQ(derivedCompositionUncertainty("Метан", kGost31371A, 0.0).dx, 0.0);
}

}  // namespace
}  // namespace tarikon::gas
