// What tarikon-calc printed either reached its place or the exit code says it did not: a full
// device gives exit code 2 with the reason; a reader that went away ends it quietly.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "util/child_process.h"
#include "util/temp_dir.h"

namespace {

namespace fs = std::filesystem;

struct Ended {
  bool exited = false;
  int code = -1;    // exit code when exited
  int signal = 0;   // the signal that ended it otherwise
  std::string err;  // its standard error
};

// Starts the real tarikon-calc with `args`, its standard output on `outFd`, and waits for it.
// With `ignorePipe` the child starts with SIGPIPE ignored, as under some shells and services.
Ended runWithOutput(const std::vector<std::string>& args, int outFd, bool ignorePipe = false) {
  const tarikon::test::TempDir tmp("tarikon_out_err");
  const fs::path errFile = tmp / "err";
  Ended e;
  const int errFd = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const pid_t pid = tarikon::test::startCalc(args, outFd, errFd, ignorePipe);
  ::close(errFd);
  int status = 0;
  ::waitpid(pid, &status, 0);
  e.exited = WIFEXITED(status);
  if (e.exited) e.code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) e.signal = WTERMSIG(status);
  std::ifstream in(errFile);
  std::stringstream ss;
  ss << in.rdbuf();
  e.err = ss.str();
  return e;
}

fs::path examples() { return fs::path(TARIKON_TEST_DIR) / ".." / "data" / "examples"; }

// A bundled example point (one whose budget is computed).
std::string example() {
  std::vector<fs::path> all;
  for (const auto& e : fs::directory_iterator(examples())) all.push_back(e.path());
  std::sort(all.begin(), all.end());
  return all.front().string();
}

// Every command that prints a result on standard output.
std::vector<std::vector<std::string>> printingCommands() {
  return {{"--version"},
          {"--help"},
          {"eval", "2*3"},
          {"gas", "gost30319.2", "--T", "293,15", "--p", "0,5", "--rhoc", "0,7", "--n2", "1", "--co2", "1"},
          {"run", "--defaults"},
          {"run", "--defaults", "--json"},
          {"form", "--defaults"},
          {"form", "--defaults", "--json"},
          {"batch", examples().string(), "-j", "1"},
          {"mc", example(), "--trials", "10000", "--threads", "1"}};
}

std::string joined(const std::vector<std::string>& args) {
  std::string s;
  for (const auto& a : args) s += a + " ";
  return s;
}

TEST(CliOutput, FullDeviceIsExitCodeTwoWithTheReason) {
  const int full = ::open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0) << "/dev/full";
  const tarikon::test::TempDir tmp("tarikon_out");
  const fs::path file = tmp / "out";
  for (const auto& args : printingCommands()) {
    SCOPED_TRACE(joined(args));
    // Written to a file, the command prints something and does not fail for its output.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const Ended normal = runWithOutput(args, fd);
    ::close(fd);
    ASSERT_TRUE(normal.exited);
    ASSERT_GT(fs::file_size(file), 0u);
    EXPECT_EQ(normal.err.find("записать вывод"), std::string::npos) << normal.err;
    // On a full device the same command says so and exits 2.
    const Ended e = runWithOutput(args, full);
    ASSERT_TRUE(e.exited) << "signal " << e.signal;
    EXPECT_EQ(e.code, 2);
    EXPECT_NE(e.err.find("tarikon-calc: не удалось записать вывод: "), std::string::npos) << e.err;
    EXPECT_NE(e.err.find("No space left on device"), std::string::npos) << e.err;
  }
  ::close(full);
}

TEST(CliOutput, ClosedPipeEndsQuietlyAndNeverAsSuccess) {
  for (bool ignorePipe : {false, true}) {
    for (const auto& args : {std::vector<std::string>{"--help"}, std::vector<std::string>{"run", "--defaults"}}) {
      SCOPED_TRACE(joined(args) + (ignorePipe ? "(SIGPIPE ignored)" : ""));
      int p[2];
      ASSERT_EQ(::pipe(p), 0);
      ::close(p[0]);  // nobody reads
      const Ended e = runWithOutput(args, p[1], ignorePipe);
      ::close(p[1]);
      EXPECT_FALSE(e.exited && e.code == 0) << "a lost output passed for success";
      EXPECT_EQ(e.err, "") << "a closed pipe is no error to tell about";
    }
  }
}

}  // namespace
