#pragma once
// The summary strip above the result lines: the one figure the engineer is after (the relative
// error, or expanded uncertainty, of the volume at standard conditions) with its accuracy level
// and the verdicts of the requirements switched on, read from the published result of a pass.
// And where a message line leads: the input whose value raised it.
#include <string>

#include "calc/result.h"

namespace tarikon::window {

struct Summary {
  enum class State {
    Empty,    // nothing computed yet
    Blocked,  // input errors: nothing is computed while they stand
    Met,      // every requirement switched on is met
    NotMet,   // a requirement fails (messages 220 … 222)
  };
  State state = State::Empty;
  std::string text;
};

// Everything is read from the result: the figure, the requirements the pass read and their verdicts.
Summary summaryOf(const calc::PassResult& r, char sep);

// The input a message line leads to ("" when none): the field whose value raised it, or the
// control-point table for the requirements the table tests.
std::string messageTarget(const calc::RaisedMessage& m);

}  // namespace tarikon::window
