// tarikon-calc: the program's computations from the command line (see cli.h).
#include <iostream>
#include <string>
#include <vector>

#include "cli.h"

int main(int argc, char** argv) {
  return tarikon::cli::runCli(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
