/*
 * A stream buffer that gathers output in an 8192-byte array and writes it to a descriptor with
 * write, keeping the errno of the first failure. overflow and xsputn fill the array and call drain
 * when it is full, and also at each newline when the descriptor is a terminal. sync drains on
 * flush, and the destructor drains whatever is left. outputFailure flushes a stream and turns the
 * kept errno into a message, treating a closed pipe as quiet.
 */
#include "output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace tarikon::cli {

// isatty is asked once, at construction, and that answer decides line buffering for the buffer's
// whole life.
FdOutputBuf::FdOutputBuf(int fd) : fd_(fd), lineBuffered_(::isatty(fd) == 1) {
  setp(buf_.data(), buf_.data() + buf_.size());
}

FdOutputBuf::~FdOutputBuf() { drain(); }

bool FdOutputBuf::drain() {
  const char* p = pbase();
  std::size_t left = static_cast<std::size_t>(pptr() - pbase());
  // The put area is reset before writing, so after a failure the pending bytes are dropped and the
  // buffer never grows.
  setp(buf_.data(), buf_.data() + buf_.size());
  // Once a write has failed, every later drain discards its bytes and fails too.
  if (error_ != 0) return false;  // what follows a lost piece would only mislead
  while (left > 0) {
    const ssize_t w = ::write(fd_, p, left);
    if (w < 0) {
      // A write interrupted by a signal is simply retried.
      if (errno == EINTR) continue;
      error_ = errno;
      return false;
    }
    // A write that accepts nothing is treated as a full device.
    if (w == 0) {
      error_ = ENOSPC;
      return false;
    }
    p += w;
    left -= static_cast<std::size_t>(w);
  }
  return true;
}

FdOutputBuf::int_type FdOutputBuf::overflow(int_type ch) {
  if (!drain()) return traits_type::eof();
  // overflow(eof) only flushes; not_eof signals success to the stream.
  if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
  *pptr() = traits_type::to_char_type(ch);
  pbump(1);
  if (lineBuffered_ && ch == '\n' && !drain()) return traits_type::eof();
  return ch;
}

std::streamsize FdOutputBuf::xsputn(const char* s, std::streamsize n) {
  std::streamsize done = 0;
  while (done < n) {
    if (pptr() == epptr() && !drain()) return done;
    const std::streamsize room = epptr() - pptr();
    const std::streamsize k = std::min(room, n - done);
    std::memcpy(pptr(), s + done, static_cast<std::size_t>(k));
    pbump(static_cast<int>(k));
    done += k;
  }
  // All of `s` is searched, not just its last piece: writing "a\nb" on a terminal drains
  // everything, including "b". Returning 0 on failure makes the stream set badbit.
  if (lineBuffered_ && std::memchr(s, '\n', static_cast<std::size_t>(n)) != nullptr && !drain()) return 0;
  return error_ == 0 ? done : 0;
}

int FdOutputBuf::sync() { return drain() ? 0 : -1; }

std::string outputFailure(std::ostream& out, bool& quiet) {
  quiet = false;
  out.flush();
  // A stream whose buffer is not an FdOutputBuf has no errno to give, so only out.good() decides
  // for it.
  const auto* fd = dynamic_cast<const FdOutputBuf*>(out.rdbuf());
  const int err = fd != nullptr ? fd->error() : 0;
  if (err == 0 && out.good()) return "";
  if (err == EPIPE) {
    quiet = true;
    return "канал закрыт читающей стороной";
  }
  return "не удалось записать вывод: " +
         (err != 0 ? std::generic_category().message(err) : std::string("поток вывода недоступен"));
}

}  // namespace tarikon::cli
