#pragma once
// The real tarikon-calc started as a child process: startCalc with its standard output and
// error on the descriptors given (SIGPIPE ignored in it when asked, as under some shells and
// services), the caller waiting for it; runCalcProgram with both streams captured and the exit
// code. TARIKON_CALC names the program. No shell is involved: the arguments go as they are.
#include <fcntl.h>
#include <cerrno>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "util/temp_dir.h"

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

// What the program did: its exit code (−1 when it did not exit), its standard output and error.
struct CalcRun {
  int code = -1;
  std::string out;
  std::string err;
};

inline CalcRun runCalcProgram(const std::vector<std::string>& args) {
  CalcRun r;
  const TempDir tmp("tarikon_calc_err");
  const std::filesystem::path errFile = tmp / "err";
  const int errFd = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  int out[2];
  if (errFd < 0 || ::pipe(out) != 0) return r;
  const pid_t pid = startCalc(args, out[1], errFd);
  ::close(out[1]);
  ::close(errFd);
  std::array<char, 4096> buf{};
  for (ssize_t n; (n = ::read(out[0], buf.data(), buf.size())) != 0;) {
    if (n > 0) r.out.append(buf.data(), static_cast<std::size_t>(n));
    else if (errno != EINTR) break;
  }
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(errFile);
  std::ostringstream text;
  text << in.rdbuf();
  r.err = text.str();
  return r;
}

}  // namespace tarikon::test
