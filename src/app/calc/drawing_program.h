#pragma once
// tarikon-calc is built without Qt, so that a command that only computes starts without loading
// the graphics libraries. A command that draws (report to PDF, plot) hands itself over to
// tarikon-calc-draw: the same commands built with Qt's painter, installed in libexec/tarikon
// (beside tarikon-calc in the build tree). The process is replaced, so the streams and the exit
// code are the drawing program's own.
#include <string_view>

#include "command.h"

namespace tarikon::cli {

// Runs `tarikon-calc-draw <command> <args>` in place of this process. Returns only when it cannot
// (not found, not executable): 2, with the reason on the error stream.
int runDrawingProgram(std::string_view command, const Args& args, Io io);

}  // namespace tarikon::cli
