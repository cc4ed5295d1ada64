// tarikon-calc eval: placeholder until the formula evaluator lands.
#include "commands.h"

namespace tarikon::cli {

int cmdEval(const Args&) { return usageError("eval: вычисление формул пока недоступно"); }

}  // namespace tarikon::cli
