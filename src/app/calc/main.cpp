// tarikon-calc: the program's computations from the command line (see cli.h).
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "cli.h"
#include "output.h"

int main(int argc, char** argv) {
  // A reader that goes away ends the program quietly, as with any filter (`| head`), even when
  // whoever started it ignored the signal.
  std::signal(SIGPIPE, SIG_DFL);
  tarikon::cli::FdOutputBuf stdoutBuf(1);
  std::ostream out(&stdoutBuf);
  std::cerr.tie(&out);  // what was printed comes before a message about it, as with std::cout
  const int code = tarikon::cli::runCli(std::vector<std::string>(argv + 1, argv + argc), out, std::cerr);
  std::cerr.tie(nullptr);
  return code;
}
