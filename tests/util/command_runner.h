#pragma once
// tarikon-calc's commands run in process: the exit code and both output streams.
#include <sstream>
#include <string>
#include <vector>

#include "cli.h"

namespace tarikon::test {

struct CommandOutcome {
  int code = -1;
  std::string out;
  std::string err;
};

inline CommandOutcome runCommand(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  CommandOutcome r;
  r.code = cli::runCli(args, out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

}  // namespace tarikon::test
