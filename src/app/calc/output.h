#pragma once
// The standard output of tarikon-calc as a checked stream: every write to the descriptor is
// checked, the first failure is kept with the system's reason, and the dispatcher asks after
// the command whether everything it printed reached its place. A result cut short on a full
// disk must never pass for a result.
#include <array>
#include <ostream>
#include <streambuf>
#include <string>

namespace tarikon::cli {

// A buffered stream buffer over a file descriptor (flushed at each line on a terminal, as the
// C library does with stdout).
class FdOutputBuf : public std::streambuf {
 public:
  explicit FdOutputBuf(int fd);
  ~FdOutputBuf() override;
  FdOutputBuf(const FdOutputBuf&) = delete;
  FdOutputBuf& operator=(const FdOutputBuf&) = delete;
  // The errno of the first failed write (0: none).
  int error() const { return error_; }

 protected:
  int_type overflow(int_type ch) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

 private:
  bool drain();
  int fd_;
  bool lineBuffered_;
  int error_ = 0;
  std::array<char, 8192> buf_{};
};

// After a command: flushes `out` and tells why it could not be written ("" when all of it was).
// `quiet` is set when the reader went away (a closed pipe: nothing to say, as `head` users expect).
std::string outputFailure(std::ostream& out, bool& quiet);

}  // namespace tarikon::cli
