#include "io/safe_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <mutex>
#include <optional>
#include <system_error>

#include "text/quote.h"

namespace tarikon::io {
namespace {

namespace fs = std::filesystem;

std::string sysReason(int err) { return std::generic_category().message(err); }

std::string notRegular(mode_t mode) {
  if (S_ISDIR(mode)) return sysReason(EISDIR);
  if (S_ISFIFO(mode)) return "это не обычный файл, а канал (FIFO)";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "это не обычный файл, а устройство";
  if (S_ISSOCK(mode)) return "это не обычный файл, а сокет";
  return "это не обычный файл";
}

FileCalls systemCalls() { return {&::read, &::write, &::fsync}; }

std::atomic<unsigned> tempCounter{0};

// The temporary files being written, so that an interrupt (Ctrl+C, a terminating session) does
// not leave one behind: the handler removes them and then ends the program as the signal would.
struct TempSlot {
  std::atomic<int> state{0};  // 0 free, 1 being filled in, 2 holds a name
  char path[PATH_MAX]{};
};
TempSlot tempSlots[16];

extern "C" void removeTempsAndEnd(int sig) {
  for (TempSlot& t : tempSlots)
    if (t.state.load() == 2) ::unlink(t.path);
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

// Installed once, and only where the program has not chosen its own way of handling them.
void guardInterrupts() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
      struct sigaction old {};
      if (::sigaction(sig, nullptr, &old) != 0 || old.sa_handler != SIG_DFL) continue;
      struct sigaction act {};
      act.sa_handler = removeTempsAndEnd;
      sigemptyset(&act.sa_mask);
      ::sigaction(sig, &act, nullptr);
    }
  });
}

// Holds a temporary file's name for the handler while it exists.
class TempGuard {
 public:
  explicit TempGuard(const fs::path& p) {
    const std::string& s = p.native();
    if (s.size() >= PATH_MAX) return;
    for (TempSlot& t : tempSlots) {
      int free = 0;
      if (!t.state.compare_exchange_strong(free, 1)) continue;
      std::memcpy(t.path, s.c_str(), s.size() + 1);
      t.state.store(2);
      slot_ = &t;
      return;
    }
  }
  ~TempGuard() {
    if (slot_) slot_->state.store(0);
  }
  TempGuard(const TempGuard&) = delete;
  TempGuard& operator=(const TempGuard&) = delete;

 private:
  TempSlot* slot_ = nullptr;
};

// Closes a descriptor on every way out.
struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
  int release() {
    const int f = fd;
    fd = -1;
    return f;
  }
};

}  // namespace

FileCalls& fileCalls() {
  static FileCalls calls = systemCalls();
  return calls;
}

void resetFileCalls() { fileCalls() = systemCalls(); }

std::string unreadMessage(std::string_view name, std::string_view reason) {
  return "не удалось прочитать " + text::guillemets(name) + ": " + std::string(reason);
}

std::string notWrittenMessage(std::string_view name, std::string_view reason, bool sentence) {
  return std::string(sentence ? "Файл" : "файл") + " не записан: " + text::guillemets(name) + ": " + std::string(reason);
}

namespace {

// Opens a regular file for reading without blocking; the descriptor, or −1 with `r` saying why.
int openRegular(const fs::path& file, FileRead& r, struct stat& st) {
  auto fail = [&](int code, std::string reason) {
    r.code = code;
    r.reason = std::move(reason);
    return -1;
  };
  // Looked at before opening: opening a device may already do something.
  if (::stat(file.c_str(), &st) != 0) return fail(errno == ENOENT ? 1 : 2, sysReason(errno));
  if (!S_ISREG(st.st_mode)) return fail(2, notRegular(st.st_mode));
  // Without blocking: what is opened may have become a FIFO in the meantime.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return fail(errno == ENOENT ? 1 : 2, sysReason(errno));
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int err = errno;
    const bool regular = S_ISREG(st.st_mode);
    ::close(fd);
    return fail(2, regular ? sysReason(err) : notRegular(st.st_mode));
  }
  return fd;
}

}  // namespace

FileRead readRegularFile(const fs::path& file, std::string& out) {
  FileRead r;
  out.clear();
  auto fail = [&](int code, std::string reason) {
    r.code = code;
    r.reason = std::move(reason);
    out.clear();
    return r;
  };
  struct stat st {};
  Fd f{openRegular(file, r, st)};
  if (f.fd < 0) return r;
  const auto tooBig = [] {
    return "файл больше " + std::to_string(kMaxFileBytes >> 20) + " МБ; такой файл программа не читает";
  };
  if (static_cast<std::uintmax_t>(st.st_size) > kMaxFileBytes) return fail(2, tooBig());
  r.size = static_cast<std::uintmax_t>(st.st_size);
  out.resize(static_cast<std::size_t>(st.st_size) + 1);
  std::size_t got = 0;
  for (;;) {
    if (got == out.size()) {
      // The file grew while read.
      if (out.size() > kMaxFileBytes) return fail(2, tooBig());
      out.resize(std::min<std::size_t>(out.size() * 2, kMaxFileBytes + 1));
    }
    const ssize_t n = fileCalls().read(f.fd, out.data() + got, out.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(2, sysReason(errno));
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  out.resize(got);
  r.shorter = got < r.size;
  return r;
}

FileRead readRegularFileInPieces(const fs::path& file, const std::function<bool(std::string_view)>& take,
                                 std::size_t chunk) {
  FileRead r;
  struct stat st {};
  Fd f{openRegular(file, r, st)};
  if (f.fd < 0) return r;
  r.size = static_cast<std::uintmax_t>(st.st_size);
  std::string buffer(std::max<std::size_t>(chunk, 1), '\0');
  std::uintmax_t got = 0;
  for (;;) {
    const ssize_t n = fileCalls().read(f.fd, buffer.data(), buffer.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      r.code = 2;
      r.reason = sysReason(errno);
      return r;
    }
    if (n == 0) break;
    got += static_cast<std::uintmax_t>(n);
    if (!take(std::string_view(buffer.data(), static_cast<std::size_t>(n)))) break;
  }
  r.shorter = got < r.size;
  return r;
}

int readWholeFile(const fs::path& file, std::string& out, std::string* reason) {
  const FileRead r = readRegularFile(file, out);
  if (reason) *reason = r.reason;
  return r.code;
}

namespace {

// The file a save replaces: `given`, or the file its links lead to. "" when it may be written,
// else why not (`exists` and `st` describe the file found).
std::string saveTarget(const fs::path& given, fs::path& file, struct stat& st, bool& exists) {
  if (given.empty()) return "имя файла не задано";
  // A link is followed to the file it names, link by link, so that the file is replaced and
  // the link stays; a link naming nothing gets that file created.
  file = given;
  exists = false;
  for (int hops = 0;; ++hops) {
    if (::lstat(file.c_str(), &st) != 0) {
      if (errno != ENOENT) return sysReason(errno);
      break;
    }
    if (!S_ISLNK(st.st_mode)) {
      exists = true;
      break;
    }
    if (hops == 40) return sysReason(ELOOP);
    std::error_code ec;
    const fs::path target = fs::read_symlink(file, ec);
    if (ec) return ec.message();
    file = target.is_absolute() ? target : file.parent_path() / target;
  }
  if (exists) {
    if (!S_ISREG(st.st_mode)) return notRegular(st.st_mode) + "; он не заменяется";
    // Renaming needs only the folder's permission; a file the user may not write stays.
    if (::access(file.c_str(), W_OK) != 0) return sysReason(errno);
  }
  return "";
}

}  // namespace

std::string whyNotWritable(const fs::path& given) {
  fs::path file;
  struct stat st {};
  bool exists = false;
  if (std::string why = saveTarget(given, file, st, exists); !why.empty()) return why;
  const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
  struct stat d {};
  if (::stat(dir.c_str(), &d) != 0) return "папка " + text::guillemets(dir.string()) + ": " + sysReason(errno);
  if (!S_ISDIR(d.st_mode)) return "папка " + text::guillemets(dir.string()) + ": " + sysReason(ENOTDIR);
  if (::access(dir.c_str(), W_OK | X_OK) != 0) return "папка " + text::guillemets(dir.string()) + ": " + sysReason(errno);
  return "";
}

SaveOutcome writeFileAtomic(const fs::path& given, std::string_view bytes) {
  SaveOutcome out;
  auto refuse = [&](SaveStatus status, std::string reason) {
    out.status = status;
    out.reason = std::move(reason);
    return out;
  };
  fs::path file;
  struct stat st {};
  bool exists = false;
  if (std::string why = saveTarget(given, file, st, exists); !why.empty()) return refuse(SaveStatus::NotCreated, why);

  const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
  guardInterrupts();
  // A short temporary name fits any file-name limit, whatever the target's name.
  fs::path temp;
  Fd f;
  std::optional<TempGuard> guard;
  for (int attempt = 0; attempt < 100 && f.fd < 0; ++attempt) {
    temp = dir / (".tarikon-" + std::to_string(::getpid()) + "-" + std::to_string(tempCounter++) + ".tmp");
    guard.reset();
    guard.emplace(temp);  // before the file exists, so that it never exists unguarded
    f.fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (f.fd < 0 && errno != EEXIST) break;
  }
  if (f.fd < 0) return refuse(SaveStatus::NotCreated, sysReason(errno));

  auto fail = [&](int err) {
    ::close(f.release());
    ::unlink(temp.c_str());
    return refuse(SaveStatus::WriteFailed, sysReason(err));
  };
  if (exists) {
    // The old file's owner (when we may set it) and permissions.
    if (st.st_uid != ::geteuid() || st.st_gid != ::getegid())
      if (::fchown(f.fd, st.st_uid, st.st_gid) != 0) { /* not ours to give away: stays ours */ }
    if (::fchmod(f.fd, st.st_mode & 07777) != 0) return fail(errno);
  }
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t w = fileCalls().write(f.fd, p, left);
    if (w < 0) {
      if (errno == EINTR) continue;
      return fail(errno);
    }
    if (w == 0) return fail(ENOSPC);
    p += w;
    left -= static_cast<std::size_t>(w);
  }
  if (fileCalls().fsync(f.fd) != 0) return fail(errno);
  if (::close(f.release()) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    return refuse(SaveStatus::WriteFailed, sysReason(err));
  }
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    return refuse(SaveStatus::WriteFailed, sysReason(err));
  }
  // The rename itself reaches the disk with the folder.
  Fd d{::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (d.fd >= 0) ::fsync(d.fd);
  return out;
}

}  // namespace tarikon::io
