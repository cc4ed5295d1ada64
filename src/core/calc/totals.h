#pragma once
// The totals of a pass, written by the combination and published with the result.

namespace tarikon::calc {

// Totals of the volume at standard conditions: relative errors of the flow rate and of the
// volume, %, and the volume, m³.
struct Totals {
  double dqc = 0, dVc = 0, Vc = 0;
};

}  // namespace tarikon::calc
