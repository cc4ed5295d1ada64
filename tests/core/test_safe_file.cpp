// Reading and replacing files when the file or the disk is hostile: devices, FIFOs, links,
// huge files, read-only files, failing reads and writes. Nothing blocks, nothing is replaced
// that may not be, and a failed write leaves the old file whole.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "io/safe_file.h"
#include "text/quote.h"
#include "util/temp_dir.h"

namespace fs = std::filesystem;
using namespace tarikon;

namespace {

// A folder of the test; the file calls go back to the system's at the end.
struct SafeDir {
  tarikon::test::TempDir temp;
  const fs::path& dir = temp.path();
  explicit SafeDir(const char* name) : temp(std::string("tarikon_safe_") + name) {}
  ~SafeDir() { io::resetFileCalls(); }
};

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void put(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// The folder holds only what the test put there: no temporary file is left behind.
std::size_t entries(const fs::path& dir) {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

}  // namespace

TEST(SafeRead, OnlyRegularFilesOfBoundedSize) {
  SafeDir t("read");
  put(t.dir / "a.dU", "1\n2\n");
  fs::create_directory(t.dir / "folder");
  ASSERT_EQ(::mkfifo((t.dir / "fifo").c_str(), 0600), 0);
  // A sparse file just past the cap costs no disk.
  { std::ofstream(t.dir / "big"); }
  fs::resize_file(t.dir / "big", io::kMaxFileBytes + 1);
  fs::create_symlink("a.dU", t.dir / "link");

  struct Case {
    const char* name;
    fs::path file;
    int code;
    const char* reason;  // part of the reason
  } cases[] = {
      {"regular", t.dir / "a.dU", 0, ""},
      {"through a link", t.dir / "link", 0, ""},
      {"missing", t.dir / "none.dU", 1, "No such file"},
      {"folder", t.dir / "folder", 2, "Is a directory"},
      {"FIFO without a writer", t.dir / "fifo", 2, "канал"},
      {"character device", "/dev/zero", 2, "устройство"},
      {"past the cap", t.dir / "big", 2, "больше 16 МБ"},
  };
  for (const Case& c : cases) {
    std::string bytes = "old";
    const io::FileRead r = io::readRegularFile(c.file, bytes);
    EXPECT_EQ(r.code, c.code) << c.name;
    EXPECT_NE(r.reason.find(c.reason), std::string::npos) << c.name << ": " << r.reason;
    EXPECT_EQ(bytes, c.code == 0 ? "1\n2\n" : "") << c.name;
  }
}

TEST(SafeRead, ReadErrorsAndShrinkingFilesAreReported) {
  SafeDir t("readerr");
  put(t.dir / "a.dU", std::string(5000, 'x'));
  std::string bytes;
  io::fileCalls().read = [](int, void*, std::size_t) -> ssize_t {
    errno = EIO;
    return -1;
  };
  io::FileRead r = io::readRegularFile(t.dir / "a.dU", bytes);
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.reason, "Input/output error");
  EXPECT_EQ(io::unreadMessage("Kvoc/paramwin.dU", r.reason),
            "не удалось прочитать «Kvoc/paramwin.dU»: Input/output error");
  // The file ends after 100 bytes of the 5000 it had when opened.
  io::fileCalls().read = [](int fd, void* buf, std::size_t n) -> ssize_t {
    const off_t at = ::lseek(fd, 0, SEEK_CUR);
    if (at >= 100) return 0;
    return ::read(fd, buf, std::min<std::size_t>(n, static_cast<std::size_t>(100 - at)));
  };
  r = io::readRegularFile(t.dir / "a.dU", bytes);
  EXPECT_EQ(r.code, 0);
  EXPECT_TRUE(r.shorter);
  EXPECT_EQ(r.size, 5000u);
  EXPECT_EQ(bytes.size(), 100u);
}

TEST(SafeWrite, ReplacesOnlyRegularFilesAndKeepsThem) {
  SafeDir t("write");
  const fs::path& d = t.dir;
  put(d / "old.dU", "old\n");
  ::chmod((d / "old.dU").c_str(), 0640);
  put(d / "target.dU", "target\n");
  fs::create_symlink("target.dU", d / "link.dU");
  fs::create_symlink("made-by-save.dU", d / "dangling.dU");
  ASSERT_EQ(::mkfifo((d / "fifo.dU").c_str(), 0600), 0);
  fs::create_directory(d / "folder.dU");
  const std::string longName(250, 'n');

  // A new file; over an old one with its permissions kept; through a link to its target; a
  // dangling link gets its target; a name of 250 bytes.
  struct Saved {
    fs::path given, written;
  } saved[] = {{d / "new.dU", d / "new.dU"},
               {d / "old.dU", d / "old.dU"},
               {d / "link.dU", d / "target.dU"},
               {d / "dangling.dU", d / "made-by-save.dU"},
               {d / longName, d / longName}};
  for (const Saved& s : saved) {
    const io::SaveOutcome o = io::writeFileAtomic(s.given, "new\n");
    EXPECT_EQ(o.status, io::SaveStatus::Saved) << s.given << ": " << o.reason;
    EXPECT_EQ(slurp(s.written), "new\n") << s.given;
  }
  EXPECT_EQ(fs::status(d / "old.dU").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_TRUE(fs::is_symlink(d / "link.dU"));
  EXPECT_TRUE(fs::is_symlink(d / "dangling.dU"));

  // Refused, and left as they were.
  struct Refused {
    const char* name;
    fs::path file;
    const char* reason;
  } refused[] = {
      {"empty name", "", "имя файла не задано"},
      {"FIFO", d / "fifo.dU", "канал"},
      {"folder", d / "folder.dU", "Is a directory"},
      {"missing folder", d / "no" / "x.dU", "No such file"},
  };
  for (const Refused& r : refused) {
    const io::SaveOutcome o = io::writeFileAtomic(r.file, "new\n");
    EXPECT_EQ(o.status, io::SaveStatus::NotCreated) << r.name;
    EXPECT_NE(o.reason.find(r.reason), std::string::npos) << r.name << ": " << o.reason;
  }
  EXPECT_TRUE(fs::is_fifo(d / "fifo.dU"));
  EXPECT_TRUE(fs::is_directory(d / "folder.dU"));
  EXPECT_EQ(entries(d), 9u);
}

TEST(SafeWrite, CharacterDeviceIsNotReplaced) {
  if (::geteuid() != 0) GTEST_SKIP() << "making a device node needs root";
  SafeDir t("device");
  // A null device of our own, so that nothing of the machine is at stake.
  ASSERT_EQ(::mknod((t.dir / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
  const io::SaveOutcome o = io::writeFileAtomic(t.dir / "null", "x");
  EXPECT_EQ(o.status, io::SaveStatus::NotCreated);
  EXPECT_NE(o.reason.find("устройство"), std::string::npos) << o.reason;
  EXPECT_TRUE(fs::is_character_file(t.dir / "null"));
}

TEST(SafeWrite, ReadOnlyFileIsRefusedForAnOrdinaryUser) {
  SafeDir t("readonly");
  ::chmod(t.dir.c_str(), 0777);
  put(t.dir / "ro.dU", "kept\n");
  ::chmod((t.dir / "ro.dU").c_str(), 0444);
  if (::geteuid() != 0) {
    const io::SaveOutcome o = io::writeFileAtomic(t.dir / "ro.dU", "new\n");
    EXPECT_EQ(o.status, io::SaveStatus::NotCreated);
    EXPECT_EQ(o.reason, "Permission denied");
  } else {
    // As root every file is writable; the check is made as "nobody" in a child.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
      const io::SaveOutcome o = io::writeFileAtomic(t.dir / "ro.dU", "new\n");
      ::_exit(o.status == io::SaveStatus::NotCreated && o.reason == "Permission denied" ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
  EXPECT_EQ(slurp(t.dir / "ro.dU"), "kept\n");
}

TEST(SafeWrite, AFailingDiskLeavesTheOldFileWhole) {
  SafeDir t("full");
  using Write = ssize_t (*)(int, const void*, std::size_t);
  using Sync = int (*)(int);
  struct Case {
    const char* name;
    Write write;
    Sync fsync;
    const char* reason;
  } cases[] = {
      {"disk full at once", [](int, const void*, std::size_t) -> ssize_t { errno = ENOSPC; return -1; }, &::fsync,
       "No space left on device"},
      {"disk full after a part",
       [](int fd, const void* p, std::size_t n) -> ssize_t {
         if (::lseek(fd, 0, SEEK_CUR) > 0) {
           errno = ENOSPC;
           return -1;
         }
         return ::write(fd, p, std::min<std::size_t>(n, 3));
       },
       &::fsync, "No space left on device"},
      {"flush fails", &::write, [](int) { errno = EIO; return -1; }, "Input/output error"},
  };
  for (const Case& c : cases) {
    put(t.dir / "r.pdf", "whole old report");
    io::fileCalls().write = c.write;
    io::fileCalls().fsync = c.fsync;
    const io::SaveOutcome o = io::writeFileAtomic(t.dir / "r.pdf", std::string(10000, 'x'));
    io::resetFileCalls();
    EXPECT_EQ(o.status, io::SaveStatus::WriteFailed) << c.name;
    EXPECT_EQ(o.reason, c.reason) << c.name;
    EXPECT_EQ(slurp(t.dir / "r.pdf"), "whole old report") << c.name;
    EXPECT_EQ(entries(t.dir), 1u) << c.name;
  }
}

TEST(SafeWrite, AnInterruptedSaveLeavesNoTemporaryFile) {
  // The save stops half-way (the write waits); then the program is interrupted, terminated, its
  // terminal hung up or quit.
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    SafeDir d("interrupted");
    const fs::path target = d.dir / "point.dU";
    put(target, "old");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const rlimit noCore{0, 0};  // SIGQUIT ends it with no core file
      ::setrlimit(RLIMIT_CORE, &noCore);
      io::fileCalls().write = [](int fd, const void* buf, std::size_t) -> ssize_t {
        const ssize_t w = ::write(fd, buf, 1);
        for (;;) ::pause();
        return w;
      };
      io::writeFileAtomic(target, std::string(100000, 'x'));
      ::_exit(0);
    }
    // Until the temporary file is there.
    for (int i = 0; i < 1000 && entries(d.dir) < 2; ++i) ::usleep(10000);
    ASSERT_EQ(entries(d.dir), 2u);
    ::kill(child, sig);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;  // ended as the signal ends it
    EXPECT_EQ(entries(d.dir), 1u) << "a temporary file was left";
    EXPECT_EQ(slurp(target), "old");
  }
}

TEST(Quote, ShownTextIsShortPrintableAndValid) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"Узел учета № 1", "Узел учета № 1"},
      {std::string("a\x1b[2Jb\x07\0c", 9), "a\\x1b[2Jb\\x07\\x00c"},
      {"\xff\xfe ok \xd0", "\\xff\\xfe ok \\xd0"},
      {"\xc2\x9b" "31m", "\\xc2\\x9b31m"},  // C1 CSI
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},   // a surrogate
      {"C:\\dir\\file.dU", "C:\\dir\\file.dU"},
      {std::string(61, 'x'), std::string(60, 'x') + "… (всего 61 байт)"},
      {std::string(100'000'000 / 1000, '7'), std::string(60, '7') + "… (всего 100000 байт)"},
  };
  for (const Case& c : cases) EXPECT_EQ(text::shownText(c.in), c.out) << c.in.size();
  // Sixty characters, not bytes.
  std::string cyr;
  for (int i = 0; i < 70; ++i) cyr += "ж";
  EXPECT_EQ(text::shownText(cyr), cyr.substr(0, 120) + "… (всего 140 байт)");
  EXPECT_EQ(text::guillemets("a\nb"), "«a\\x0ab»");
  bool changed = false;
  EXPECT_EQ(text::validUtf8("a\xffж", &changed), "a\xEF\xBF\xBDж");
  EXPECT_TRUE(changed);
  EXPECT_EQ(text::validUtf8("жж", &changed), "жж");
  EXPECT_FALSE(changed);
}
