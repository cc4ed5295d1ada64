#pragma once
// Runs the real tarikon-calc and captures its output and exit code.
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "util/child_process.h"

struct CliResult {
  int code = -1;
  std::string out;
};

inline std::string shellQuote(const std::string& s) {
  std::string q = "'";
  for (char c : s) {
    if (c == '\'') q += "'\\''";
    else q += c;
  }
  return q + "'";
}

inline CliResult runCalc(const std::string& args) {
  CliResult r;
  const std::string cmd = std::string(TARIKON_CALC) + " " + args + " 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  std::size_t n = 0;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  const int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// The real tarikon-calc with its arguments as they are, capturing both streams.
using CliOutcome = tarikon::test::CalcRun;

inline CliOutcome runCalcArgs(const std::vector<std::string>& args) { return tarikon::test::runCalcProgram(args); }
