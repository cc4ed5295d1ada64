#pragma once
// The real tarikon-calc started as a child process, its standard output and error on the
// descriptors given (SIGPIPE ignored in it when asked, as under some shells and services).
// Returns the child's pid; the caller waits for it. TARIKON_CALC names the program.
#include <signal.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace tarikon::test {

inline pid_t startCalc(const std::vector<std::string>& args, int outFd, int errFd, bool ignorePipe = false) {
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  if (ignorePipe) ::signal(SIGPIPE, SIG_IGN);
  ::dup2(outFd, 1);
  ::dup2(errFd, 2);
  std::vector<char*> argv{const_cast<char*>(TARIKON_CALC)};
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  ::execv(TARIKON_CALC, argv.data());
  ::_exit(127);
}

}  // namespace tarikon::test
