// The file side of the .dU procedures: reading a whole file, the atomic save, and LoadInputData
// and SaveInputData on the main form.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <fstream>
#include <system_error>

#include "calc/main_form.h"
#include "io/du_file.h"

namespace tarikon::io {

std::filesystem::path resolve(const std::filesystem::path& startDir, const std::filesystem::path& name) {
  return name.is_absolute() ? name : startDir / name;
}

namespace {

std::string sysReason(int err) { return std::generic_category().message(err); }

std::atomic<unsigned> tempCounter{0};

}  // namespace

SaveOutcome writeFileAtomic(const std::filesystem::path& fileIn, std::string_view bytes) {
  SaveOutcome out;
  std::filesystem::path file = fileIn;
  std::error_code ec;
  // Saving over a link replaces the file it points to, not the link.
  if (std::filesystem::is_symlink(file, ec)) {
    auto target = std::filesystem::weakly_canonical(file, ec);
    if (!ec) file = target;
  }
  if (std::filesystem::is_directory(file, ec)) {
    out.status = SaveStatus::NotCreated;
    out.reason = sysReason(EISDIR);
    return out;
  }
  const std::filesystem::path dir = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  std::filesystem::path temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = dir / ("." + file.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                  std::to_string(tempCounter++));
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    out.status = SaveStatus::NotCreated;
    out.reason = sysReason(errno);
    return out;
  }
  struct stat st {};
  if (::stat(file.c_str(), &st) == 0) ::fchmod(fd, st.st_mode & 07777);  // keep the old file's permissions

  auto fail = [&](int err) {
    ::close(fd);
    ::unlink(temp.c_str());
    out.status = SaveStatus::WriteFailed;
    out.reason = sysReason(err);
    return out;
  };
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t w = ::write(fd, p, left);
    if (w < 0) {
      if (errno == EINTR) continue;
      return fail(errno);
    }
    p += w;
    left -= static_cast<std::size_t>(w);
  }
  if (::fsync(fd) != 0) return fail(errno);
  if (::close(fd) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    out.status = SaveStatus::WriteFailed;
    out.reason = sysReason(err);
    return out;
  }
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    out.status = SaveStatus::WriteFailed;
    out.reason = sysReason(err);
    return out;
  }
  // The rename itself reaches the disk with the folder.
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return out;
}

int readWholeFile(const std::filesystem::path& file, std::string& out, std::string* reason) {
  std::error_code ec;
  const auto st = std::filesystem::status(file, ec);
  if (!std::filesystem::exists(st)) {
    if (reason) *reason = sysReason(ENOENT);
    return 1;
  }
  if (std::filesystem::is_directory(st)) {
    if (reason) *reason = sysReason(EISDIR);
    return 2;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (reason) *reason = sysReason(errno ? errno : EACCES);
    return 2;
  }
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    if (reason) *reason = sysReason(EIO);
    return 2;
  }
  return 0;
}

LoadOutcome LoadInputData(calc::MainForm& m, const std::filesystem::path& startDir, const std::filesystem::path& name) {
  LoadOutcome out;
  form::Form& f = m.form();
  calc::Recalc& rc = m.recalc();
  const bool wasLoading = f.loading();
  f.setLoading(true);
  std::string bytes;
  out.code = readWholeFile(resolve(startDir, name), bytes, &out.reason);
  if (out.code != 0) {
    f.setLoading(wasLoading);
    return out;
  }
  rc.ready = false;
  out.read = readDu(f, bytes);
  if (out.read.wrongFormat) {
    rc.ready = true;
    f.setLoading(wasLoading);
    return out;
  }
  if (out.read.kept) m.keptLine = *out.read.kept;
  rc.ready = true;
  rc.ProverkaSoob();
  f.setLoading(wasLoading);
  return out;
}

LoadOutcome openPointFile(calc::MainForm& m, const std::filesystem::path& file) {
  m.ClearInputs();
  return LoadInputData(m, std::filesystem::path(), file);
}

SaveOutcome SaveInputData(const calc::MainForm& m, const std::filesystem::path& startDir,
                          const std::filesystem::path& name) {
  std::string error;
  const std::string bytes = writeDu(m.form(), m.keptLine, &error);
  if (!error.empty()) return {SaveStatus::NotCreated, error};
  return writeFileAtomic(resolve(startDir, name), bytes);
}

}  // namespace tarikon::io
