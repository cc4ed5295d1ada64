// The program's own files when they are damaged, unreadable or not files at all: start-up goes
// on and says so, the last-entered data are kept aside before they could be overwritten, the
// counter refuses what it cannot count on, and a .dU file's odd lines load with clear reasons.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "calc/main_form.h"
#include "io/du_file.h"
#include "io/du_lines.h"
#include "io/safe_file.h"
#include "io/settings.h"
#include "io/startup.h"
#include "report/report.h"
#include "report/text_layout.h"
#include "util/temp_dir.h"

using namespace tarikon;
namespace fs = std::filesystem;

namespace {

// Each test gets its own temporary folder with the layout a start-up reads: a Kvoc subfolder and
// two empty .lrf files beside it.
struct Dir {
  tarikon::test::TempDir temp;
  // A reference into temp, valid only because temp is declared first and so is built first;
  // swapping the two members would bind it to an unconstructed object.
  const fs::path& dir = temp.path();
  explicit Dir(const std::string& name) : temp("tarikon-damaged-" + name) {
    fs::create_directories(dir / "Kvoc");
    std::ofstream(dir / "Ot.lrf") << "";
    std::ofstream(dir / "Tbl.lrf") << "";
  }
  ~Dir() {
    // Restores any read hook a case installed, including when an assertion returned early, so a
    // failing read cannot carry over into the next test.
    io::resetFileCalls();
    std::error_code ec;
    // The folder is removed with the test's folder once it may be written again.
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
  }
  // Both arguments of the start-up are this test folder.
  io::StartUp startUp() const { return {dir, {dir}}; }
};

// Reads the whole file as raw bytes, so comparisons with the written text are exact.
std::string slurp(const fs::path& p) {
  std::stringstream ss;
  ss << std::ifstream(p, std::ios::binary).rdbuf();
  return ss.str();
}

// Copies each piece from io::splitLines into its own string so the list can be edited and resized.
std::vector<std::string> lines(const std::string& bytes) {
  std::vector<std::string> out;
  for (auto l : io::splitLines(bytes)) out.emplace_back(l);
  return out;
}

std::string join(const std::vector<std::string>& ls) {
  std::string s;
  for (const auto& l : ls) s += l + "\n";
  return s;
}

// A file of the last-entered data with Tstr = 33 and a pipeline name.
std::string filledFile() {
  // The form is cleared first, so every field except the two set below holds its default.
  calc::ManualTimer timer;
  calc::MainForm m(timer, ',');
  m.ClearInputs();
  // 33 differs from the cleared default "0", so a later check of Tstr shows whether this file was
  // loaded.
  m.form().setText("Tstr", "33");
  m.form().setText("NameIzmTrub", "Узел 7");
  return io::writeDu(m.form(), "");
}

// Used only to print or search all start-up messages at once.
std::string joined(const std::vector<std::string>& messages) {
  std::string s;
  for (const auto& m : messages) s += m + "\n";
  return s;
}

}  // namespace

TEST(StartUpDamage, UnreadableLastDataClearsTheInputsAndSaysWhy) {
  // Each kind: the message names the file and the reason; the inputs are the cleared defaults;
  // a regular file is kept aside as paramwin.dU.bad, anything else is left where it is.
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* reason;
    bool keptAside;
  } cases[] = {
      {"FIFO", [](const fs::path& f) { ::mkfifo(f.c_str(), 0600); }, "канал", false},
      {"folder", [](const fs::path& f) { fs::create_directory(f); }, "Is a directory", false},
      {"past the cap",
       [](const fs::path& f) {
         // A one-line file stretched to 10 bytes past io::kMaxFileBytes, so the size alone refuses
         // it.
         std::ofstream(f) << "1\n";
         fs::resize_file(f, io::kMaxFileBytes + 10);
       },
       "больше 16 МБ", true},
      {"read error",
       [](const fs::path& f) {
         // Valid content, so the only failure is the read hook below.
         std::ofstream(f) << filledFile();
         // Every read fails with EIO; the expected reason "Input/output error" is the system text
         // for that code.
         io::fileCalls().read = [](int, void*, std::size_t) -> ssize_t {
           errno = EIO;
           return -1;
         };
       },
       "Input/output error", true},
  };
  for (const Case& c : cases) {
    // A fresh folder per case, so one case's leftovers cannot affect the next.
    Dir d(c.name);
    const fs::path file = d.dir / "Kvoc" / "paramwin.dU";
    c.make(file);
    calc::ManualTimer timer;
    calc::MainForm m(timer, ',');
    const io::StartUpReport r = io::showMainWindow(m, d.startUp(), io::defaultSettings());
    // Reset before closeMainWindow, so the closing write uses the real file calls.
    io::resetFileCalls();
    EXPECT_EQ(r.load.status, io::LoadStatus::Unreadable) << c.name;
    EXPECT_TRUE(r.cleared) << c.name;
    EXPECT_EQ(m.form().text("Tstr"), "0") << c.name;  // the cleared default, not 33
    const std::string all = joined(r.messages);
    EXPECT_NE(all.find("не удалось прочитать «Kvoc/paramwin.dU»: "), std::string::npos) << all;
    EXPECT_NE(all.find(c.reason), std::string::npos) << c.name << ": " << all;
    // Only the two cases that are regular files (past the cap, read error) get a .bad copy; the
    // FIFO and the folder do not.
    EXPECT_EQ(fs::exists(d.dir / "Kvoc" / "paramwin.dU.bad"), c.keptAside) << c.name;
    // The closing write puts a regular file in place of a kept one and refuses anything else.
    const auto closing = io::closeMainWindow(m, d.startUp(), r.settings.settings);
    if (c.keptAside) {
      EXPECT_TRUE(closing.empty()) << c.name;
      EXPECT_TRUE(fs::is_regular_file(file)) << c.name;
    } else {
      EXPECT_FALSE(closing.empty()) << c.name;
      EXPECT_FALSE(fs::is_regular_file(file)) << c.name;
    }
  }
}

TEST(StartUpDamage, APartlyReadableFileIsNamedAndKeptAside) {
  Dir d("cut");
  auto ls = lines(filledFile());
  ls.resize(51);
  const std::string cut = join(ls);
  std::ofstream(d.dir / "Kvoc" / "paramwin.dU") << cut;
  calc::ManualTimer timer;
  calc::MainForm m(timer, ',');
  const io::StartUpReport r = io::showMainWindow(m, d.startUp(), io::defaultSettings());
  ASSERT_EQ(r.messages.size(), 1u) << joined(r.messages);
  EXPECT_EQ(r.messages[0],
            "Файл «Kvoc/paramwin.dU» прочитан не полностью:\n"
            "строка 52 (dP2tipPogr): файл кончился на строке 51; чтение остановлено\n"
            "Файл «Kvoc/paramwin.dU» сохранен как «Kvoc/paramwin.dU.bad».");
  EXPECT_EQ(slurp(d.dir / "Kvoc" / "paramwin.dU.bad"), cut);
  EXPECT_FALSE(fs::exists(d.dir / "Kvoc" / "paramwin.dU"));
}

TEST(StartUpDamage, ALinkedDamagedFileIsCopiedBeforeTheClosingWriteGoesThroughTheLink) {
  Dir d("link");
  auto ls = lines(filledFile());
  ls.resize(51);
  const std::string cut = join(ls);
  const fs::path target = d.dir / "elsewhere.dU";
  std::ofstream(target) << cut;
  // The last-data file is a link to a damaged file outside Kvoc.
  fs::create_symlink(target, d.dir / "Kvoc" / "paramwin.dU");
  calc::ManualTimer timer;
  calc::MainForm m(timer, ',');
  const io::StartUpReport r = io::showMainWindow(m, d.startUp(), io::defaultSettings());
  EXPECT_TRUE(r.lastDataDamaged);
  EXPECT_EQ(r.keptAside, "Kvoc/paramwin.dU.bad");
  ASSERT_EQ(r.messages.size(), 1u) << joined(r.messages);
  EXPECT_NE(r.messages[0].find("Файл, на который ссылается «Kvoc/paramwin.dU», сохранен как «Kvoc/paramwin.dU.bad»."),
            std::string::npos)
      << r.messages[0];
  const fs::path bad = d.dir / "Kvoc" / "paramwin.dU.bad";
  // The kept copy is a regular file holding the target's bytes, not a second link.
  EXPECT_FALSE(fs::is_symlink(bad));
  EXPECT_EQ(slurp(bad), cut);
  // The closing write replaces the target through the link; the copy keeps what it held.
  EXPECT_TRUE(io::closeMainWindow(m, d.startUp(), r.settings.settings).empty());
  // After closing, the link still exists; the target has new content and the copy still holds the
  // cut text.
  EXPECT_TRUE(fs::is_symlink(d.dir / "Kvoc" / "paramwin.dU"));
  EXPECT_NE(slurp(target), cut);
  EXPECT_EQ(slurp(bad), cut);
}

// With checkOnly set the start-up only reports: each case must leave the Kvoc folder exactly as it
// was.
TEST(StartUpDamage, TheCheckMovesNothingAndSaysTheDataAreDamaged) {
  // A damaged file, a read error, a wrong format: the check reports, the file stays where and
  // as it is, and no .bad is made.
  struct Case {
    const char* name;
    std::function<std::string()> make;  // the file's bytes
    bool failRead;
  } cases[] = {
      {"cut", [] { auto ls = lines(filledFile()); ls.resize(51); return join(ls); }, false},
      {"read error", [] { return filledFile(); }, true},
      {"format", [] { return std::string("2\n"); }, false},
  };
  for (const Case& c : cases) {
    Dir d(std::string("check-") + c.name);
    const fs::path file = d.dir / "Kvoc" / "paramwin.dU";
    const std::string bytes = c.make();
    std::ofstream(file) << bytes;
    // The hook is installed after the file is written, so only the start-up's read fails.
    if (c.failRead)
      io::fileCalls().read = [](int, void*, std::size_t) -> ssize_t {
        errno = EIO;
        return -1;
      };
    io::StartUp s = d.startUp();
    s.checkOnly = true;
    calc::ManualTimer timer;
    calc::MainForm m(timer, ',');
    const io::StartUpReport r = io::showMainWindow(m, s, io::defaultSettings());
    io::resetFileCalls();
    EXPECT_TRUE(r.lastDataDamaged) << c.name;
    EXPECT_EQ(r.keptAside, "") << c.name;
    EXPECT_EQ(slurp(file), bytes) << c.name;
    EXPECT_FALSE(fs::exists(d.dir / "Kvoc" / "paramwin.dU.bad")) << c.name;
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(d.dir / "Kvoc")) names.push_back(e.path().filename().string());
    // Kvoc holds only paramwin.dU, so the check created no file of any kind.
    EXPECT_EQ(names, std::vector<std::string>{"paramwin.dU"}) << c.name;
  }
}

TEST(StartUpDamage, UnreadableSettingsAreNamed) {
  Dir d("settings");
  // A folder in place of the settings file.
  fs::create_directory(d.dir / "Kvoc" / "nastrprg.dU");
  calc::ManualTimer timer;
  calc::MainForm m(timer, ',');
  const io::StartUpReport r = io::showMainWindow(m, d.startUp(), io::defaultSettings());
  ASSERT_EQ(r.messages.size(), 1u) << joined(r.messages);
  EXPECT_EQ(r.messages[0], "не удалось прочитать «Kvoc/nastrprg.dU»: Is a directory; настройки взяты по умолчанию.");
  // A 20 MB integer line is refused by size, never echoed.
  fs::remove(d.dir / "Kvoc" / "nastrprg.dU");
  std::ofstream(d.dir / "Kvoc" / "nastrprg.dU") << "0\n\n\n1\n1\n\n\n" << std::string(20'000'000, '7') << "\n";
  const io::StartUpReport big = io::showMainWindow(m, d.startUp(), io::defaultSettings());
  ASSERT_EQ(big.messages.size(), 1u);
  // A message under 400 bytes shows the 20 MB line was not copied into it.
  EXPECT_LT(big.messages[0].size(), 400u) << big.messages[0].substr(0, 200);
  // Below the cap the damaged line is quoted short.
  std::ofstream(d.dir / "Kvoc" / "nastrprg.dU") << "0\n\n\n1\n1\n\n\n" << std::string(1'000'000, '7') << "\x1b\n";
  const io::StartUpReport quoted = io::showMainWindow(m, d.startUp(), io::defaultSettings());
  ASSERT_EQ(quoted.messages.size(), 1u);
  // The quote keeps the first 60 bytes, then "…" and the full byte count.
  EXPECT_NE(quoted.messages[0].find("строка 8: \"" + std::string(60, '7') + "… (всего 1000001 байт)\" — не целое число"),
            std::string::npos)
      << quoted.messages[0];
}

TEST(StartUpDamage, NothingWillBeKeptIsSaid) {
  {
    Dir d("kvocfile");
    fs::remove_all(d.dir / "Kvoc");
    // A plain file named Kvoc, so the data folder cannot exist as a folder.
    std::ofstream(d.dir / "Kvoc") << "x";
    calc::ManualTimer timer;
    calc::MainForm m(timer, ',');
    const io::StartUpReport r = io::showMainWindow(m, d.startUp(), io::defaultSettings());
    ASSERT_FALSE(r.messages.empty());
    EXPECT_NE(r.messages[0].find("Данные и настройки не будут сохранены"), std::string::npos) << r.messages[0];
    EXPECT_NE(r.messages[0].find("не папка"), std::string::npos) << r.messages[0];
  }
  // A folder the user may not write into (as root, the check runs as "nobody" in a child).
  Dir d("readonly");
  fs::remove_all(d.dir / "Kvoc");
  // Owner write is removed from the test folder, so Kvoc cannot be created inside it.
  fs::permissions(d.dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                             fs::perms::others_exec);
  auto check = [&] {
    calc::ManualTimer timer;
    calc::MainForm m(timer, ',');
    const io::StartUpReport r = io::showMainWindow(m, d.startUp(), io::defaultSettings());
    // Both the start-up message and an attempt to store a calculation number must report that the
    // folder cannot be created.
    return !r.messages.empty() && r.messages[0].find("не может быть создана: Permission denied") != std::string::npos &&
           io::storeCalculationNumber(d.dir, 1).find("не может быть создана") != std::string::npos;
  };
  // Root ignores permission bits, so only a non-root process can run the check directly.
  if (::geteuid() != 0) {
    EXPECT_TRUE(check());
    return;
  }
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Exit code 3 (identity could not be dropped) is distinct from 1 (check failed); the parent
    // accepts only 0.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
    ::_exit(check() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // gtest assertions inside the child are not seen by the parent, so the result arrives only
  // through the exit status.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(Counter, OnlyNumbersInRangeAreCounted) {
  struct Case {
    const char* file;  // nullptr: no file
    int next;          // 0: refused
    const char* error;
  } cases[] = {
      {nullptr, 1, ""},
      {"1\n", 2, ""},
      {"2147483646\n", 2147483647, ""},
      {"2147483647\n", 0, "вне 1 … 2147483646"},
      {"0\n", 0, "вне 1 … 2147483646"},
      {"-5\n", 0, "вне 1 … 2147483646"},
      {"99999999999\n", 0, "номер \"99999999999\" — не целое число; исправьте или удалите файл"},
      {"\x1b[2J\n", 0, "номер \"\\x1b[2J\" — не целое число"},
      {"", 1, ""},  // an empty file holds no number yet
  };
  for (const Case& c : cases) {
    Dir d("counter");
    const fs::path file = d.dir / "Kvoc" / "n.dU";
    if (c.file) std::ofstream(file) << c.file;
    const io::CounterResult r = io::nextCalculationNumber(d.dir);
    EXPECT_EQ(r.number, c.next) << (c.file ? c.file : "none");
    // An empty expected text is found in any error, so only the refused cases check the text.
    EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    // Reading never changes the file.
    EXPECT_EQ(fs::exists(file) ? slurp(file) : "", c.file ? c.file : "");
  }
}

// Every list, unit list and choice group line is set to -1 (nothing selected), and reading the
// file must accept all of them.
TEST(DuOddLines, NothingSelectedLoadsWithoutAProblem) {
  // Every list, unit list and choice group stored in the file, with nothing selected.
  calc::ManualTimer timer;
  calc::MainForm m(timer, ',');
  auto ls = lines(io::writeDu(m.form(), ""));
  const io::DuLineMap& map = io::duLineMap();
  int lists = 0;
  // Lines are counted from 1 and map.lines is indexed by that number, while ls is zero-based, so
  // line n is ls[n - 1].
  for (int n = 2; n <= io::kDuLines; ++n) {
    const io::DuLine& l = map.lines[static_cast<std::size_t>(n)];
    if (l.role != io::LineRole::Value || !l.control) continue;
    const form::Kind k = l.control->kind;
    if (k != form::Kind::List && k != form::Kind::UnitList && k != form::Kind::ChoiceGroup) continue;
    ls[static_cast<std::size_t>(n - 1)] = "-1";
    ++lists;
  }
  // Guards against a line map with too few such controls for the test to mean anything.
  ASSERT_GT(lists, 10);
  calc::ManualTimer t2;
  calc::MainForm b(t2, ',');
  const io::DuRead r = io::readDu(b.form(), join(ls));
  EXPECT_EQ(r.stoppedAt, 0);
  // gtest evaluates the streamed text only on failure, so front() is called only when the list is
  // not empty.
  EXPECT_TRUE(r.problems.empty()) << r.problems.front();
}

TEST(DuOddLines, AFileThatShrinksWhileReadNamesItsLineWithTheReason) {
  Dir d("shrink");
  const std::string full = filledFile();
  std::ofstream(d.dir / "x.dU") << full;
  // The file ends after its first 123 lines while it is read.
  static std::size_t keep;
  keep = 0;
  // Ends as the offset just past the 123rd newline, that is, the byte count of the first 123
  // lines.
  for (int n = 0; n < 123; ++n) keep = full.find('\n', keep) + 1;
  // Reads from the real descriptor but reports end of file at offset keep and never returns bytes
  // beyond it, as if the file had shrunk while being read.
  io::fileCalls().read = [](int fd, void* buf, std::size_t n) -> ssize_t {
    const off_t at = ::lseek(fd, 0, SEEK_CUR);
    if (static_cast<std::size_t>(at) >= keep) return 0;
    return ::read(fd, buf, std::min(n, keep - static_cast<std::size_t>(at)));
  };
  calc::ManualTimer timer;
  calc::MainForm m(timer, ',');
  const io::LoadOutcome o = io::LoadInputData(m, d.dir, "x.dU");
  // The load still counts as loaded; the shortened read shows up only as one problem.
  ASSERT_TRUE(o.loaded());
  ASSERT_EQ(o.read.problems.size(), 1u);
  EXPECT_EQ(o.read.problems[0], "строка 124 (пустая строка): файл кончился на строке 123 (файл укоротился во время "
                                "чтения: было " + std::to_string(full.size()) + " байт, прочитано " +
                                    std::to_string(keep) + "); чтение остановлено");
}

TEST(DuOddLines, AHugeLineIsQuotedShortAndEscaped) {
  calc::ManualTimer timer;
  calc::MainForm m(timer, ',');
  auto ls = lines(io::writeDu(m.form(), ""));
  // A 10-byte control sequence (the length is given because the text holds raw control bytes)
  // followed by 100,000 x, 100,010 bytes in all.
  ls[104 - 1] = std::string("\x1b]0;owned\x07", 10) + std::string(100'000, 'x');  // KTtip
  const io::DuRead r = io::readDu(m.form(), join(ls));
  ASSERT_FALSE(r.problems.empty());
  // The 10 control bytes are shown escaped, and with 50 x they make the 60-byte quote, followed by
  // the full byte count.
  EXPECT_EQ(r.problems.back(), "строка 104 (KTtip): \"\\x1b]0;owned\\x07" + std::string(50, 'x') +
                                   "… (всего 100010 байт)\" — не целое число; чтение остановлено");
}

TEST(ReportBounds, LongValuesAreCutAndWrapped) {
  report::ReportText t;
  const std::string huge(1'000'000, 'w');
  t.DobavStroku(report::LineMode::Plain, "Наименование: " + huge);
  t.DobavStroku(report::LineMode::Plain, "Значение", huge, "м");
  std::size_t longest = 0, total = 0;
  for (const std::string& l : t.lines()) {
    longest = std::max(longest, report::charCount(l));
    total += report::charCount(l);
  }
  // No drawn line is longer than the plain line end plus 2, whatever the length of the value.
  EXPECT_LE(longest, report::kPlainLineEnd + 2);
  EXPECT_LT(total, 2 * (report::kMaxDrawnChars + 200));
  // The first kMaxDrawnChars - 1 characters are one byte each, so the byte offset lands exactly on
  // the closing "…".
  EXPECT_EQ(report::boundedText(huge).substr(report::kMaxDrawnChars - 1), "…");
  EXPECT_EQ(report::boundedText("short"), "short");
}

TEST(ReportBounds, ATextReportCutsALongPipelineName) {
  calc::ManualTimer timer;
  calc::MainForm m(timer, ',');
  m.ClearInputs();
  // A pipeline name of 1,000,000 characters and a number of 100,000 digits.
  m.form().setText("NameIzmTrub", std::string(1'000'000, 'N'));
  m.form().setText("NomerR", std::string(100'000, '7'));
  report::Report rep;
  rep.variables = report::ReportVariables(m.form(), calc::PassResult{}, m.form().text("NomerR"), {});
  const std::string text = report::plainText(rep);
  // Even with both values huge, the report text stays below three times the drawing limit plus
  // 2000 bytes.
  EXPECT_LT(text.size(), 3 * report::kMaxDrawnChars + 2000);
  // The name is cut to kMaxDrawnChars - 1 characters and ends in "…".
  EXPECT_NE(text.find(std::string(report::kMaxDrawnChars - 1, 'N') + "…"), std::string::npos);
}
