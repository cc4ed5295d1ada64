#pragma once
// tarikon-calc as a library: the program's computations from the command line, for batch
// checks of .dU files and for tests. The program's main only hands its arguments here.
#include <ostream>
#include <string>
#include <vector>

namespace tarikon::cli {

// Runs one command line (the arguments after the program name) and returns the exit code:
// 0 success, 1 a failed computation or a blocking message, 2 a usage error or an unreadable
// file or output that could not be written, 3 an internal error.
int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tarikon::cli
