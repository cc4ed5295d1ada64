#pragma once
// Runs the real tarikon-calc and captures its standard output and exit code.
#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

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
