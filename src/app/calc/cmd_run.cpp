// tarikon-calc run / form / report: placeholders until the Form lands.
#include "commands.h"

namespace tarikon::cli {

int cmdRun(const Args&) { return usageError("run: пока недоступно"); }
int cmdForm(const Args&) { return usageError("form: пока недоступно"); }
int cmdReport(const Args&) { return usageError("report: пока недоступно"); }

}  // namespace tarikon::cli
