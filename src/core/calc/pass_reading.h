#pragma once
// Reading the inputs of a pass so that an error formula reads the values of this pass, never a
// value left from an earlier one or a zero the user never typed: the fields are read once; when
// a formula was among them they are read again, the formulas now evaluated over the values the
// reading before gave (with, under pTZ, the densities of the gas method at the working point),
// until those values no longer change (a formula in a field that is itself a variable).
#include "calc/messages.h"
#include "calc/pass_values.h"
#include "form/form.h"
#include "gas/composition_memo.h"
#include "text/number_reader.h"

namespace tarikon::calc {

// What the formulas of a reading evaluate over, and how many were evaluated.
struct FormulaScope {
  PassValues values;
  int evaluated = 0;
};

// Validation of the pass (validateInputs) with its formulas evaluated over `scope.values`; the
// reader's formula fallback counts into `scope.evaluated`.
void readPass(form::Form& form, const text::NumberReader& reader, Messages& messages, PassValues& pv,
              FormulaScope& scope, gas::fullcomp::CompositionMemo* gasMemo = nullptr);

// Whether the medium, the composition and the ambient temperatures read well enough for the
// gas method.
bool gasPropertiesReadable(const Messages& m);

// Under pTZ, the densities at working and standard conditions of the gas method at the working
// point of `pv`, when the method succeeds there.
void addGasDensities(const form::Form& form, PassValues& pv, gas::fullcomp::CompositionMemo* gasMemo = nullptr);

}  // namespace tarikon::calc
