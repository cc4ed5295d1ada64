#pragma once
// The sub-commands of tarikon-calc. Each receives the arguments after its own name and
// returns the process exit code. Exit 2 means a usage error or an unreadable file.
#include <string>
#include <vector>

namespace tarikon::cli {

using Args = std::vector<std::string>;

int cmdEval(const Args& args);
int cmdGas(const Args& args);
int cmdRun(const Args& args);
int cmdForm(const Args& args);
int cmdReport(const Args& args);

// Prints "tarikon-calc: <text>" on stderr and returns 2.
int usageError(const std::string& text);

}  // namespace tarikon::cli
