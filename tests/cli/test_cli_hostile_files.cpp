// tarikon-calc with hostile files and failing disks: FIFOs and devices are refused without
// blocking, saves replace only what they may, a report that could not be written leaves the old
// file whole and a gap in the numbers (never a number taken twice), and JSON is written whatever bytes a text holds.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "cli.h"
#include "cli_util.h"
#include "util/child_process.h"
#include "util/command_runner.h"
#include "util/temp_dir.h"
#include "io/du_file.h"
#include "io/du_lines.h"
#include "io/safe_file.h"

namespace fs = std::filesystem;

namespace {

// Reads the whole file in binary mode, so the tests compare its exact bytes with no line-end
// translation.
std::string slurp(const fs::path& p) {
  std::stringstream ss;
  ss << std::ifstream(p, std::ios::binary).rdbuf();
  return ss.str();
}

// A complete metering point whose report is enabled.
const std::vector<std::string> kPoint = {
    "--defaults",           "--set", "Tstr=10",          "--set", "PizbStr=0,5",      "--set", "PbarStr=750",
    "--set", "RstStr=0,68", "--set", "PizbPredstr=1,6",  "--set", "Tip_rst=0",        "--set", "TminStr=-50",
    "--set", "TmaxStr=50",  "--set", "TipIzmBar=0",      "--set", "PbarMinStr=600",   "--set", "PbarMaxStr=800",
    "--set", "QpredMinStr=10", "--set", "QpredMaxStr=100", "--set", "Diap1minStr=10", "--set", "KT1str=50",
    "--set", "KT2str=100",  "--set", "KT3str=20",        "--set", "KTTminStr=-10",    "--set", "KTTmaxStr=30",
    "--set", "KTPminStr=0,3", "--set", "KTPmaxStr=0,8",  "--set", "pr_Norma=1",       "--set", "pr_U0=1",
    "--set", "pr_U1=1"};

// A folder of the test as the current directory (the report's counter lives there).
struct Here {
  // Members are set up in declaration order: the temporary folder first, then the reference to its
  // path, then the old current directory, which is recorded before the constructor body leaves it.
  tarikon::test::TempDir temp{"tarikon-cli-hostile"};
  const fs::path& dir = temp.path();
  fs::path old = fs::current_path();
  Here() {
    // The report commands keep their counter in Kvoc/n.dU under the current directory, so each
    // test starts with an empty Kvoc of its own.
    fs::create_directories(dir / "Kvoc");
    fs::current_path(dir);
  }
  // Puts back the real file calls first, so a write hook installed by a test cannot reach later
  // tests, then returns to the old directory before the temporary folder is removed.
  ~Here() {
    tarikon::io::resetFileCalls();
    fs::current_path(old);
  }
};

using Outcome = tarikon::test::CommandOutcome;
// Runs the command inside this process, which is what lets a test swap
// tarikon::io::fileCalls().write; the programs started by bounded never see such a hook.
constexpr auto& inProcess = tarikon::test::runCommand;

// The real program, stopped after 10 s should it block.
CliOutcome bounded(std::vector<std::string> args, const std::vector<std::string>& before = {}) {
  // The prefix (for example setpriv) comes first, then timeout, so the time limit applies to the
  // program and not to the prefix.
  std::vector<std::string> all = before;
  all.insert(all.end(), {"timeout", "10", TARIKON_CALC});
  all.insert(all.end(), args.begin(), args.end());
  std::string cmd;
  // Each argument is shell-quoted because popen hands the line to the shell; names with spaces or
  // non-UTF-8 bytes reach the program unchanged.
  for (const auto& a : all) cmd += (cmd.empty() ? "" : " ") + shellQuote(a);
  // Standard error is folded into the pipe, so r.err holds both streams of the program.
  cmd += " 2>&1";
  CliOutcome r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  std::size_t n = 0;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.err.append(buf, n);
  const int status = pclose(p);
  // A program ended by a signal gives -1; timeout itself exits normally, with 124, when it stops a
  // blocked program.
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

}  // namespace

TEST(CliHostileFiles, NonRegularInputsAreRefusedAtOnce) {
  Here h;
  // Opening a FIFO for reading waits for a writer, so a program that tried it would hang until
  // timeout ended it.
  ASSERT_EQ(::mkfifo("fifo.dU", 0600), 0);
  struct Case {
    const char* file;
    const char* message;
  } cases[] = {
      {"fifo.dU", "run: не удалось прочитать «fifo.dU»: это не обычный файл, а канал (FIFO)"},
      {"/dev/zero", "run: не удалось прочитать «/dev/zero»: это не обычный файл, а устройство"},
      {"Kvoc", "run: не удалось прочитать «Kvoc»: Is a directory"},
  };
  for (const Case& c : cases) {
    const CliOutcome r = bounded({"run", c.file});
    EXPECT_EQ(r.code, 2) << c.file << ": " << r.err;  // 124 would be the timeout
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

TEST(CliHostileFiles, SaveReplacesOnlyWhatItMay) {
  Here h;
  ASSERT_EQ(::mkfifo("fifo.dU", 0600), 0);
  const bool root = ::geteuid() == 0;
  // Only root may create a device node; other users skip the "null" case below.
  if (root) ASSERT_EQ(::mknod("null", S_IFCHR | 0666, makedev(1, 3)), 0);
  struct Case {
    const char* target;
    int code;
    const char* message;
  } cases[] = {
      {"", 2, "--save ждет имя файла"},
      {"fifo.dU", 2, "run: файл не записан: «fifo.dU»: это не обычный файл, а канал (FIFO); он не заменяется"},
      {"null", 2, "run: файл не записан: «null»: это не обычный файл, а устройство; он не заменяется"},
      {"Kvoc", 2, "run: файл не записан: «Kvoc»: Is a directory"},
  };
  for (const Case& c : cases) {
    if (std::string(c.target) == "null" && !root) continue;
    const Outcome r = inProcess({"run", "--defaults", "--save", c.target});
    EXPECT_EQ(r.code, c.code) << c.target;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
  // The refused saves must leave the FIFO and the device in place rather than replace them with
  // regular files.
  EXPECT_TRUE(fs::is_fifo("fifo.dU"));
  if (root) EXPECT_TRUE(fs::is_character_file("null"));
  // A 250-byte name saves (the temporary name fits the limit too).
  const std::string longName(247, 'n');
  const Outcome saved = inProcess({"run", "--defaults", "--save", longName + ".dU"});
  EXPECT_NE(saved.code, 2) << saved.err;  // 1: the defaults raise messages, which is no matter here
  // Counting line ends confirms that the 250-byte name (247 + ".dU") received the whole saved file
  // and not a truncated one.
  EXPECT_EQ(std::count(std::istreambuf_iterator<char>(std::ifstream(longName + ".dU").rdbuf()), {}, '\n'), 628);
}

TEST(CliHostileFiles, AReadOnlyFileIsRefusedToAnOrdinaryUser) {
  Here h;
  // The folder is opened to everyone, so the refusal can only come from the file's own read-only
  // mode.
  fs::permissions(h.dir, fs::perms::all);
  std::ofstream("ro.dU") << "kept\n";
  fs::permissions("ro.dU", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  std::vector<std::string> as;
  // Root ignores permission bits, so as root the program is run as uid 65534 through setpriv.
  if (::geteuid() == 0) {
    if (std::system("command -v setpriv >/dev/null") != 0) GTEST_SKIP() << "no setpriv to run as nobody";
    as = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    // A build in a private folder (a clone under mktemp -d) cannot be started by nobody at all.
    if (std::system(("setpriv --reuid=65534 --regid=65534 --clear-groups test -x '" + std::string(TARIKON_CALC) + "'")
                        .c_str()) != 0)
      GTEST_SKIP() << "nobody cannot start the program in this build folder";
  }
  const CliOutcome r = bounded({"run", "--defaults", "--save", (h.dir / "ro.dU").string()}, as);
  EXPECT_EQ(r.code, 2) << r.err;
  EXPECT_NE(r.err.find("Permission denied"), std::string::npos) << r.err;
  // The refused save must leave the old bytes untouched.
  EXPECT_EQ(slurp("ro.dU"), "kept\n");
}

// The disk fills up after the counter took the report's number.
ssize_t failAfterTheCounter(int fd, const void* buf, std::size_t n) {
  // The counter is static so that it survives across calls inside one run; a negative fd resets it
  // to zero.
  static int calls = 0;
  if (fd < 0) {  // reset
    calls = 0;
    return 0;
  }
  // Only the first write goes through, and the test relies on that being the counter's; every
  // later write fails as a full disk.
  if (calls++ == 0) return ::write(fd, buf, n);
  errno = ENOSPC;
  return -1;
}

TEST(CliHostileFiles, AReportThatCannotBeWrittenLeavesAGapInTheNumbers) {
  Here h;
  std::ofstream("r.txt") << "old report";
  std::ofstream("Kvoc/n.dU") << "41\n";
  // Resets the count before hooking, so each failing run again lets exactly one write through.
  auto failing = [] {
    failAfterTheCounter(-1, nullptr, 0);
    tarikon::io::fileCalls().write = &failAfterTheCounter;
  };
  auto with = [&](std::vector<std::string> extra) {
    std::vector<std::string> a = {"report"};
    a.insert(a.end(), kPoint.begin(), kPoint.end());
    a.push_back("-o");
    a.insert(a.end(), extra.begin(), extra.end());
    return a;
  };
  failing();
  const Outcome r = inProcess(with({"r.txt"}));
  // The hook is removed at once, so only the run just made sees the full disk.
  tarikon::io::resetFileCalls();
  EXPECT_EQ(r.code, 2) << r.err;
  EXPECT_NE(r.err.find("report: файл не записан: «r.txt»: No space left on device"), std::string::npos) << r.err;
  EXPECT_EQ(slurp("r.txt"), "old report");
  // The counter went from 41 to 42 even though the report failed, and the number 42 is not used
  // again.
  EXPECT_EQ(slurp("Kvoc/n.dU"), "42\n");  // taken before the report was drawn: a gap
  // The PDF as well: drawn, then written like every file.
  std::ofstream("r.pdf") << "old pdf";
  failing();
  const Outcome pdf = inProcess(with({"r.pdf", "--templates", std::string(TARIKON_TEST_DIR) + "/../data"}));
  tarikon::io::resetFileCalls();
  EXPECT_EQ(pdf.code, 2) << pdf.err;
  EXPECT_NE(pdf.err.find("No space left on device"), std::string::npos) << pdf.err;
  EXPECT_EQ(slurp("r.pdf"), "old pdf");
  // The failed PDF also takes a number: 42 becomes 43.
  EXPECT_EQ(slurp("Kvoc/n.dU"), "43\n");
  // Written: the next number.
  ASSERT_EQ(inProcess(with({"r.txt"})).code, 0);
  EXPECT_NE(slurp("r.txt"), "old report");
  // The next successful report takes 44, one past the last failed attempt.
  EXPECT_NE(slurp("r.txt").find("Расчет № 44"), std::string::npos);
  EXPECT_EQ(slurp("Kvoc/n.dU"), "44\n");
  // A counter that cannot be written: no report.
  tarikon::io::fileCalls().write = [](int, const void*, std::size_t) -> ssize_t {
    errno = ENOSPC;
    return -1;
  };
  const Outcome noCounter = inProcess(with({"t.txt"}));
  tarikon::io::resetFileCalls();
  EXPECT_EQ(noCounter.code, 1);
  EXPECT_NE(noCounter.err.find("Kvoc/n.dU: No space left on device"), std::string::npos) << noCounter.err;
  EXPECT_FALSE(fs::exists("t.txt"));
  EXPECT_EQ(slurp("Kvoc/n.dU"), "44\n");
  // A counter at its end: refused, nothing written.
  std::ofstream("Kvoc/n.dU") << "2147483647\n";
  const Outcome full = inProcess(with({"s.txt"}));
  EXPECT_EQ(full.code, 1);
  EXPECT_NE(full.err.find("вне 1 … 2147483646"), std::string::npos) << full.err;
  EXPECT_FALSE(fs::exists("s.txt"));
}

TEST(CliHostileFiles, JsonWritesInvalidBytesAsReplacementCharacters) {
  Here h;
  // The exit code 1 here only reflects messages raised by the settings; the file is still saved.
  ASSERT_EQ(inProcess({"run", "--defaults", "--set", "Tstr=1", "--save", "a.dU"}).code, 1);
  std::string file = slurp("a.dU");
  // NameIzmTrub on line 123 holds bytes that are not UTF-8.
  std::size_t at = 0;
  for (int n = 1; n < 123; ++n) at = file.find('\n', at) + 1;
  // The bytes 0xFF and 0xFE can never occur in UTF-8, so the line's value no longer decodes.
  file.insert(at, "Узел\xff\xfe");
  std::ofstream("a.dU", std::ios::binary | std::ios::trunc) << file;
  for (const char* cmd : {"form", "run"}) {
    const Outcome r = inProcess({cmd, "a.dU", "--json"});
    EXPECT_NE(r.code, 3) << cmd << ": " << r.err;
    EXPECT_NE(r.err.find(std::string(cmd) + ": строка 123 (NameIzmTrub): текст не в UTF-8"), std::string::npos)
        << r.err;
    const auto j = nlohmann::json::parse(r.out);
    // Each invalid byte becomes U+FFFD (EF BF BD); two bad bytes give two replacement characters
    // after "Узел".
    if (std::string(cmd) == "form") EXPECT_EQ(j["NameIzmTrub"]["text"], "Узел\xEF\xBF\xBD\xEF\xBF\xBD");
  }
}

TEST(CliHostileFiles, AReportFromAReadOnlyFolderNamesTheFolder) {
  Here h;
  // With Kvoc gone, the report has to create it in a folder that the program can no longer write.
  fs::remove_all("Kvoc");
  fs::permissions(h.dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  std::vector<std::string> as;
  if (::geteuid() == 0) {
    if (std::system("command -v setpriv >/dev/null") != 0) GTEST_SKIP() << "no setpriv to run as nobody";
    as = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    // A build in a private folder (a clone under mktemp -d) cannot be started by nobody at all.
    if (std::system(("setpriv --reuid=65534 --regid=65534 --clear-groups test -x '" + std::string(TARIKON_CALC) + "'")
                        .c_str()) != 0)
      GTEST_SKIP() << "nobody cannot start the program in this build folder";
  }
  std::vector<std::string> args = {"report"};
  args.insert(args.end(), kPoint.begin(), kPoint.end());
  args.insert(args.end(), {"-o", (h.dir / "r.txt").string()});
  const CliOutcome r = bounded(args, as);
  // Owner write access is restored before the checks, so the temporary folder can still be deleted
  // afterwards.
  fs::permissions(h.dir, fs::perms::owner_all, fs::perm_options::add);
  EXPECT_EQ(r.code, 1) << r.err;
  EXPECT_NE(r.err.find("Kvoc» не может быть создана: Permission denied"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(h.dir / "r.txt"));
}

// The real program's peak memory (kB) and exit code.
std::pair<long, int> peakMemory(const std::vector<std::string>& args) {
  // Both output streams of the child go to /dev/null; only its memory and exit code are measured.
  const int null = ::open("/dev/null", O_WRONLY);
  const pid_t pid = tarikon::test::startCalc(args, null, null);
  ::close(null);
  int status = 0;
  struct rusage use {};
  ::wait4(pid, &status, 0, &use);
  return {use.ru_maxrss, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

TEST(CliHostileFiles, AValueLongerThan64KBIsRefusedWithItsLine) {
  Here h;
  inProcess({"run", "--defaults", "--save", "p.dU"});  // the defaults raise messages; saved all the same
  ASSERT_TRUE(fs::exists("p.dU"));
  int line = 0;
  // The map is indexed by line number from 1 to kDuLines; the test searches it for the line that
  // holds the control CompPogrStr.
  const auto& map = tarikon::io::duLineMap();
  for (int n = 1; n <= tarikon::io::kDuLines; ++n)
    if (map.lines[static_cast<std::size_t>(n)].control && map.lines[static_cast<std::size_t>(n)].control->name == "CompPogrStr")
      line = n;
  ASSERT_GT(line, 0);
  std::vector<std::string> lines;
  {
    std::istringstream in(slurp("p.dU"));
    for (std::string l; std::getline(in, l);) lines.push_back(l);
  }
  std::string formula;
  // 7,000,000 copies of "1+" make 14,000,000 bytes, and the final "1" brings the value to the
  // 14,000,001 bytes named in the expected message.
  for (int i = 0; i < 7'000'000; ++i) formula += "1+";
  formula += "1";  // 14 MB
  // The line numbers start at 1 while the vector starts at 0, hence line - 1.
  lines[static_cast<std::size_t>(line - 1)] = formula;
  fs::create_directories("fleet");
  // Four copies give each of the four batch workers its own oversized file.
  for (int i = 0; i < 4; ++i) {
    std::ofstream out("fleet/big" + std::to_string(i) + ".dU", std::ios::binary);
    for (const auto& l : lines) out << l << "\n";
  }
  const std::string said = "строка " + std::to_string(line) +
                           " (CompPogrStr): значение длиннее 64 КБ (всего 14000001 байт); такой файл программа не читает";
  const CliOutcome run = bounded({"run", "fleet/big0.dU"});
  EXPECT_EQ(run.code, 2);
  EXPECT_NE(run.err.find(said), std::string::npos) << run.err.substr(0, 500);
  const CliOutcome batch = bounded({"batch", "fleet", "-j", "4", "-o", "fleet.csv"});
  EXPECT_EQ(batch.code, 2) << batch.err.substr(0, 500);
  EXPECT_NE(slurp("fleet.csv").find(said), std::string::npos);
  // Four such files at once stay far from the memory their formulas would take.
  const auto [peak, code] = peakMemory({"batch", "fleet", "-j", "4", "-o", "fleet.json"});
  EXPECT_EQ(code, 2);
  // 200 * 1024 kB is 200 MB, while the four formulas alone come to about 56 MB of raw text.
  EXPECT_LT(peak, 200 * 1024) << "kB";
  // A value at the limit is read.
  lines[static_cast<std::size_t>(line - 1)] = std::string(tarikon::io::kMaxDuLineBytes, '1');
  {
    std::ofstream out("limit.dU", std::ios::binary);
    for (const auto& l : lines) out << l << "\n";
  }
  const CliOutcome limit = bounded({"run", "limit.dU"});
  EXPECT_EQ(limit.err.find("длиннее"), std::string::npos) << limit.err.substr(0, 500);
}

TEST(CliHostileFiles, AReportNameThatIsNotUtf8IsWrittenAsGiven) {
  Here h;
  // The bytes 0xFF and 0xFE in each name are not UTF-8; the file must be created under exactly
  // these bytes.
  for (const std::string name : {"r\xff\xfe.txt", "r\xff\xfe.html", "r\xff\xfe.pdf"}) {
    std::vector<std::string> a = {"report"};
    a.insert(a.end(), kPoint.begin(), kPoint.end());
    a.insert(a.end(), {"--templates", std::string(TARIKON_TEST_DIR) + "/../data", "-o", name});
    const CliOutcome r = bounded(a);
    EXPECT_EQ(r.code, 0) << r.err;
    std::vector<std::string> names;
    // The names are compared byte for byte against the directory listing, so any re-encoding of
    // the name would fail the check.
    for (const auto& e : fs::directory_iterator(".")) names.push_back(e.path().filename().string());
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    EXPECT_GT(fs::file_size(name), 0u);
  }
}
