// The settings, users and counter files in Kvoc, and start-up and closing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <numeric>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

#include "calc/main_form.h"
#include "io/du_file.h"
#include "io/settings.h"
#include "io/startup.h"
#include "window/geometry.h"
#include "util/temp_dir.h"

using namespace tarikon;
namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& p) {
  std::stringstream ss;
  ss << std::ifstream(p, std::ios::binary).rdbuf();
  return ss.str();
}

std::string eighteen() {
  return "1\n/home/u/a.dU\n/home/u/b.dU\n0\n1\n/open/\n/save/\n2\n1\n1000\n700\n10\n20\n400\n300\n5\n6\n250\n";
}

}  // namespace

TEST(Settings, ReadsTheEighteenLines) {
  const io::SettingsRead r = io::readSettings(eighteen(), io::defaultSettings());
  const io::Settings& s = r.settings;
  EXPECT_EQ(r.lines, 18);
  EXPECT_TRUE(r.problem.empty());
  EXPECT_TRUE(s.tipZap);
  EXPECT_EQ(s.nameFileZap, "/home/u/a.dU");
  EXPECT_EQ(s.chooserFile, "/home/u/b.dU");
  EXPECT_FALSE(s.tipPos);
  EXPECT_TRUE(s.tipSavePath);
  EXPECT_EQ(s.openDir, "/open/");
  EXPECT_EQ(s.saveDir, "/save/");
  EXPECT_EQ(s.defaultUser, 2);
  EXPECT_EQ(s.numer, 1);
  EXPECT_EQ(s.mainWidth, 1000);
  EXPECT_EQ(s.mainLeft, 20);
  EXPECT_EQ(s.memo2Width, 250);
  // Written back the same, followed by the lines added later (separator, splitter, the work's file).
  EXPECT_EQ(io::writeSettings(s).substr(0, eighteen().size()), eighteen());
}

// Line 24 asks the report for the page of the allowed errors; a file without it, or with a value
// that does not fit, does not.
TEST(Settings, TheAllowedErrorsPageIsAskedForOnLine24) {
  io::Settings s = io::defaultSettings();
  constexpr auto kAllowed = report::Section::Allowed;
  EXPECT_FALSE(s.sections.has(kAllowed));
  s.sections.set(kAllowed, true);
  const std::string written = io::writeSettings(s);
  EXPECT_TRUE(io::readSettings(written, io::defaultSettings()).settings.sections.has(kAllowed));
  std::size_t end = 0;
  for (int n = 0; n < 23; ++n) end = written.find('\n', end) + 1;
  const std::string without = written.substr(0, end);  // lines 1 to 23
  EXPECT_FALSE(io::readSettings(without, io::defaultSettings()).settings.sections.has(kAllowed));
  EXPECT_FALSE(io::readSettings(without + "7\n", io::defaultSettings()).settings.sections.has(kAllowed));
}

// The organisation, the signers, the report's sections and the folder check's last folder and
// filter come back as written; a file written before them reads as the defaults (the report as it
// always was), and a damaged list of sections is named and keeps the defaults.
TEST(Settings, TheOfficeLinesRoundTripAndAnOlderFileReadsAsBefore) {
  io::Settings s = io::defaultSettings();
  s.orgName = "ООО \"Газ-Учет\"";
  s.orgDepartment = "Служба метрологии";
  s.orgAddress = "г. Самара,\nул. Мира, 1";  // a line break typed into the field
  s.author = "";
  s.checker = "Петров";
  s.approver = "Сидоров";
  s.sections = *report::Sections::parse("budget,mc");
  s.batchFolder = "/data/узлы";
  s.batchFilter = "level=В";
  s.batchSearch = "ГРС-3";
  s.archiveColumns = "time=дата,V=vр,p=2,t=t,Vc=-";
  const std::string written = io::writeSettings(s);
  const io::SettingsRead back = io::readSettings(written, io::defaultSettings());
  EXPECT_TRUE(back.outOfRange.empty());
  const io::Settings& b = back.settings;
  EXPECT_EQ(b.orgName, s.orgName);
  EXPECT_EQ(b.orgDepartment, "Служба метрологии");
  EXPECT_EQ(b.orgAddress, "г. Самара, ул. Мира, 1");
  EXPECT_EQ(b.author, "");
  EXPECT_EQ(b.checker, "Петров");
  EXPECT_EQ(b.approver, "Сидоров");
  EXPECT_EQ(b.sections.list(), "budget,mc");
  EXPECT_EQ(b.batchFolder, "/data/узлы");
  EXPECT_EQ(b.batchFilter, "level=В");
  EXPECT_EQ(b.batchSearch, "ГРС-3");
  EXPECT_EQ(b.archiveColumns, "time=дата,V=vр,p=2,t=t,Vc=-");

  // A file of 25 lines, as the program wrote them before, with the allowed errors asked for.
  std::size_t end = 0;
  for (int n = 0; n < 23; ++n) end = written.find('\n', end) + 1;
  const std::string older = written.substr(0, end) + "1\n0\n";  // line 24: the allowed errors' page
  const io::SettingsRead old = io::readSettings(older, io::defaultSettings());
  EXPECT_TRUE(old.outOfRange.empty());
  EXPECT_EQ(old.settings.orgName, "");
  EXPECT_EQ(old.settings.checker, "");
  EXPECT_EQ(old.settings.batchFilter, "");
  EXPECT_EQ(old.settings.archiveColumns, "");
  EXPECT_EQ(old.settings.sections.list(), "budget,chart,allowed,mc,period");

  // Line 34 damaged: said, and the sections as before.
  std::string damaged = written;
  damaged.replace(damaged.find("budget,mc"), 9, "budget,графики");
  const io::SettingsRead d = io::readSettings(damaged, io::defaultSettings());
  ASSERT_EQ(d.outOfRange.size(), 1u);
  EXPECT_NE(d.outOfRange[0].find("строка 34"), std::string::npos);
  EXPECT_EQ(d.settings.sections, report::Sections());
  EXPECT_EQ(d.settings.checker, "Петров");
}

TEST(Settings, EdgeCases) {
  struct Case {
    std::string file;
    int numer, memo2, lines;
    bool problem;
  };
  const std::string head8 = "0\n\n\n1\n1\n\n\n-1\n";
  const Case cases[] = {
      {head8, 0, 200, 8, false},                                   // ends after line 8: automatic numbering
      {head8 + "1\n", 1, 200, 9, false},
      {head8 + "1\n0\n0\n0\n0\n0\n0\n0\n0\n150\n", 1, 200, 18, false},  // never narrower than 200
      {head8 + "x\n", 0, 200, 8, true},                             // damaged line 9
      {"0\n\n\n1\n1\n\n\nzwei\n1\n", 1, 200, 7, true},              // damaged line 8: the rest keeps its value
      {"\xEF\xBB\xBF" "0\r\n\r\n\r\n1\r\n1\r\n\r\n\r\n-1\r\n1\r\n", 1, 200, 9, false},
  };
  for (const Case& c : cases) {
    io::Settings base = io::defaultSettings();
    base.numer = 1;
    const io::SettingsRead r = io::readSettings(c.file, base);
    EXPECT_EQ(r.settings.numer, c.numer) << c.file << "|" << r.problem;
    EXPECT_EQ(r.settings.memo2Width, c.memo2) << c.file;
    EXPECT_EQ(r.lines, c.lines) << c.file;
    EXPECT_EQ(!r.problem.empty(), c.problem) << c.file;
  }
}

TEST(Settings, NumbersOutsideTheirRangeAreNamedAndTakeTheirDefault) {
  // Line 10 on: width, height, top, left of the window, then of the settings window, the width of
  // the messages, the separator, the splitter, the unsaved flag.
  const std::string head9 = "0\n\n\n1\n1\n\n\n-1\n1\n";
  struct Case {
    std::string file;
    std::vector<std::string> named;  // the messages, in order
    int width, height, top, left, separator;
  } cases[] = {
      {head9 + "1000\n700\n10\n20\n0\n0\n0\n0\n250\n2\n", {}, 1000, 700, 10, 20, 2},
      {head9 + "2147483647\n700\n10\n20\n0\n0\n0\n0\n250\n",
       {"строка 10 (ширина окна): 2147483647 вне 0 … 32767"}, 0, 700, 10, 20, 0},
      {head9 + "100000\n100000\n-40000\n0\n0\n0\n0\n0\n250\n7\n",
       {"строка 10 (ширина окна): 100000 вне 0 … 32767", "строка 11 (высота окна): 100000 вне 0 … 32767",
        "строка 12 (верхний край окна): -40000 вне -32768 … 32767", "строка 19 (десятичный разделитель): 7 вне 0 … 2"},
       0, 0, 0, 0, 0},
      {"5\n\n\n1\n1\n\n\n-9\n1\n", {"строка 1 (загрузка файла при запуске): 5 вне 0 … 1",
                                    "строка 8 (пользователь по умолчанию): -9 вне -1 … 100000"},
       0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const io::SettingsRead r = io::readSettings(c.file, io::defaultSettings());
    EXPECT_TRUE(r.problem.empty()) << r.problem;
    EXPECT_EQ(r.outOfRange, c.named) << c.file;
    EXPECT_EQ(r.settings.mainWidth, c.width) << c.file;
    EXPECT_EQ(r.settings.mainHeight, c.height) << c.file;
    EXPECT_EQ(r.settings.mainTop, c.top) << c.file;
    EXPECT_EQ(r.settings.mainLeft, c.left) << c.file;
    EXPECT_EQ(r.settings.separator, c.separator) << c.file;
    EXPECT_EQ(r.settings.defaultUser, -1) << c.file;
    EXPECT_FALSE(r.settings.tipZap) << c.file;
  }
  // At start-up the values are named in one message.
  const tarikon::test::TempDir tmp("tarikon-set-range");
  const fs::path& dir = tmp.path();
  ASSERT_TRUE(io::ensureDataDir(dir));
  std::ofstream(dir / "Kvoc" / "nastrprg.dU") << cases[1].file;
  calc::ManualTimer timer;
  calc::MainForm m(timer, ',');
  const io::StartUpReport r = io::showMainWindow(m, {dir, {dir}}, io::defaultSettings());
  ASSERT_EQ(r.messages.size(), 2u);  // and the missing templates
  EXPECT_EQ(r.messages[0], "Файл настроек Kvoc/nastrprg.dU: недопустимые значения взяты по умолчанию:\n"
                           "строка 10 (ширина окна): 2147483647 вне 0 … 32767");
}

TEST(WindowGeometry, FittedToTheScreens) {
  using window::Rect;
  const std::vector<Rect> two = {{0, 0, 1920, 1050}, {1920, 0, 1280, 1000}};
  struct Case {
    Rect wanted;
    std::vector<Rect> screens;
    Rect fitted;
  } cases[] = {
      {{100, 50, 906, 640}, two, {100, 50, 906, 640}},                   // as remembered
      {{2000, 100, 906, 640}, two, {2000, 100, 906, 640}},               // on the second screen
      {{1800, 100, 906, 640}, two, {1920, 100, 906, 640}},               // mostly on the second: moved onto it
      {{0, 0, 32767, 32767}, two, {0, 0, 1920, 1050}},                    // larger than any screen
      {{5000, 5000, 906, 640}, two, {1014, 410, 906, 640}},              // off every screen: onto the first
      {{-32768, -32768, 906, 640}, two, {0, 0, 906, 640}},
      {{2147483000, 2147483000, 32767, 32767}, {{0, 0, 800, 600}}, {0, 0, 800, 600}},
      {{10, 10, 906, 640}, {}, {10, 10, 906, 640}},                      // no screen known
  };
  for (const Case& c : cases)
    EXPECT_EQ(window::fitOnScreens(c.wanted, c.screens), c.fitted)
        << c.wanted.x << "," << c.wanted.y << " " << c.wanted.width << "x" << c.wanted.height;
}

TEST(Settings, MissingFileGivesTheDefaultsAndSavingWritesTheFile) {
  const tarikon::test::TempDir tmp("tarikon-set-missing");
  const fs::path& dir = tmp.path();
  ASSERT_TRUE(io::ensureDataDir(dir));
  const io::SettingsRead r = io::loadSettings(dir, io::defaultSettings());
  EXPECT_FALSE(r.opened);
  EXPECT_FALSE(r.settings.tipZap);
  EXPECT_TRUE(r.settings.tipSavePath);
  EXPECT_TRUE(r.settings.tipPos);
  EXPECT_EQ(r.settings.numer, 0);
  io::Settings s = r.settings;
  s.numer = 1;
  ASSERT_EQ(io::saveSettings(dir, s), "");
  EXPECT_EQ(io::loadSettings(dir, io::defaultSettings()).settings.numer, 1);
}

TEST(Users, NamesThatAreNotFileNamesInKvocAreRefused) {
  for (const char* bad : {"", ".", "..", "a/b", "../x", "a\\b", "a\nb", "tab\there", "\x7f", "nastrprg.dU", "sppl.dU",
                          "paramwin.dU", "n.dU"})
    EXPECT_FALSE(io::userNameProblem(bad).empty()) << bad;
  EXPECT_FALSE(io::userNameProblem(std::string(300, 'a')).empty());
  for (const char* good : {"Иванов", "И", "a", "Петров И.И.", "..a", "a b"}) EXPECT_EQ(io::userNameProblem(good), "") << good;
}

TEST(Users, AddingWritesTheListAndTheUserFile) {
  const tarikon::test::TempDir tmp("tarikon-set-users");
  const fs::path& dir = tmp.path();
  io::ensureDataDir(dir);
  EXPECT_FALSE(io::loadUsers(dir).has_value());
  std::vector<std::string> names;
  ASSERT_EQ(io::addUser(dir, names, "Иванов", {"Инженер", "И.И. Иванов"}), "");
  ASSERT_EQ(io::addUser(dir, names, "Петров", {"Мастер", "П.П. Петров"}), "");
  EXPECT_NE(io::addUser(dir, names, "../escape", {"x", "y"}), "");
  EXPECT_FALSE(fs::exists(dir / "escape"));
  EXPECT_EQ(names, (std::vector<std::string>{"Иванов", "Петров"}));
  EXPECT_EQ(io::loadUsers(dir), names);
  EXPECT_EQ(slurp(dir / "Kvoc" / "Петров"), "Мастер\nП.П. Петров\n");
  const auto card = io::loadUserCard(dir, "Иванов");
  ASSERT_TRUE(card.has_value());
  EXPECT_EQ(card->position, "Инженер");
  EXPECT_EQ(card->name, "И.И. Иванов");
  EXPECT_FALSE(io::loadUserCard(dir, "Сидоров").has_value());
  EXPECT_FALSE(io::loadUserCard(dir, "../Kvoc/sppl.dU").has_value());
}

TEST(Counter, ConsecutiveNumbersAcrossRuns) {
  const tarikon::test::TempDir tmp("tarikon-set-counter");
  const fs::path& dir = tmp.path();
  io::ensureDataDir(dir);
  EXPECT_EQ(io::SledNomerRascheta(dir).number, 1);
  EXPECT_EQ(io::SledNomerRascheta(dir).number, 2);
  EXPECT_EQ(slurp(dir / "Kvoc" / "n.dU"), "2\n");
  { std::ofstream(dir / "Kvoc" / "n.dU") << "abc\n"; }
  const io::CounterResult bad = io::SledNomerRascheta(dir);
  EXPECT_FALSE(bad.error.empty());
  EXPECT_EQ(slurp(dir / "Kvoc" / "n.dU"), "abc\n");
}

// A report stopped while it holds the counter's lock is waited for a bounded time, the wait told
// as it goes, then the number is refused with the reason; the counter is left as it was.
TEST(Counter, AHeldLockIsWaitedForABoundedTime) {
  const tarikon::test::TempDir tmp("tarikon-set-counter-held");
  const fs::path& dir = tmp.path();
  io::ensureDataDir(dir);
  ASSERT_EQ(io::SledNomerRascheta(dir).number, 1);
  const int holder = ::open((dir / "Kvoc" / "n.dU").c_str(), O_RDONLY);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(::flock(holder, LOCK_EX), 0);
  int told = 0;
  const io::CounterResult r = io::SledNomerRascheta(dir, {.most = std::chrono::milliseconds(150), .waiting = [&](auto) {
                                                             ++told;
                                                             return true;
                                                           }});
  EXPECT_EQ(r.number, 0);
  EXPECT_NE(r.error.find("занят другой программой"), std::string::npos) << r.error;
  EXPECT_GT(told, 0);
  // The one waiting may give up at once.
  told = 0;
  const io::CounterResult gaveUp = io::SledNomerRascheta(dir, {.waiting = [&](auto) { return ++told < 3; }});
  EXPECT_FALSE(gaveUp.error.empty());
  EXPECT_EQ(told, 3);
  EXPECT_EQ(slurp(dir / "Kvoc" / "n.dU"), "1\n");
  ::close(holder);
  EXPECT_EQ(io::SledNomerRascheta(dir).number, 2);
  fs::remove_all(dir);
}

TEST(Counter, ProcessesAtOnceNeverShareANumber) {
  // Eight processes take 25 numbers each from one counter: 200 different numbers, 1 … 200, each
  // process's own increasing, the file at 200.
  const tarikon::test::TempDir tmp("tarikon-set-counter-race");
  const fs::path& dir = tmp.path();
  io::ensureDataDir(dir);
  constexpr int kProcesses = 8, kEach = 25;
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(pipeFds[0]);
      int last = 0;
      for (int i = 0; i < kEach; ++i) {
        const io::CounterResult r = io::SledNomerRascheta(dir);
        int n = r.error.empty() ? r.number : -1;
        if (n <= last) n = -1;  // never back
        last = std::max(last, n);
        if (::write(pipeFds[1], &n, sizeof n) != sizeof n) ::_exit(2);
      }
      ::_exit(0);
    }
    children.push_back(pid);
  }
  ::close(pipeFds[1]);
  std::vector<int> got;
  int n = 0;
  while (::read(pipeFds[0], &n, sizeof n) == sizeof n) got.push_back(n);
  ::close(pipeFds[0]);
  for (pid_t c : children) {
    int status = 0;
    ::waitpid(c, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::sort(got.begin(), got.end());
  std::vector<int> expected(kProcesses * kEach);
  std::iota(expected.begin(), expected.end(), 1);
  EXPECT_EQ(got, expected);
  EXPECT_EQ(slurp(dir / "Kvoc" / "n.dU"), std::to_string(kProcesses * kEach) + "\n");
}

TEST(Paths, FolderAndFileNameParts) {
  EXPECT_EQ(io::folderOf("/a/b/c.dU"), "/a/b/");
  EXPECT_EQ(io::folderOf("C:\\x\\y.dU"), "C:\\x\\");
  EXPECT_EQ(io::folderOf("y.dU"), "");
  EXPECT_EQ(io::fileNameOf("/a/b/c.dU"), "c.dU");
  EXPECT_EQ(io::fileNameOf("c.dU"), "c.dU");
}

// `tarikon --check` looks at the start-up and writes nothing: in a folder without Kvoc it finds the
// folder creatable and leaves the folder as it was.
TEST(StartUp, ACheckInAnEmptyFolderWritesNothing) {
  const tarikon::test::TempDir tmp("tarikon-set-check");
  const fs::path& dir = tmp.path();
  { std::ofstream(dir / "Ot.lrf") << ""; std::ofstream(dir / "Tbl.lrf") << ""; }
  io::StartUp s{dir, io::templateFolders(dir, {})};
  s.checkOnly = true;
  calc::ManualTimer timer;
  calc::MainForm m(timer, ',');
  EXPECT_FALSE(io::createMainWindow(s));
  const io::StartUpReport r = io::showMainWindow(m, s, io::defaultSettings());
  EXPECT_FALSE(r.blocked());
  EXPECT_EQ(r.dataDirProblem, "");
  EXPECT_TRUE(r.messages.empty());
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Ot.lrf", "Tbl.lrf"}));
  fs::remove_all(dir);
}

// Every program finds its data in share/tarikon of the tree it runs from, whether it lies in bin
// or, as the drawing program, in libexec/tarikon.
TEST(StartUp, TheDataFolderIsFoundFromTheProgramsOwnFolder) {
  const std::vector<fs::path> bin = io::templateFolders("/cwd", "/opt/x/bin");
  ASSERT_GE(bin.size(), 2u);
  EXPECT_EQ(bin[0], fs::path("/cwd"));
  EXPECT_EQ(bin[1], fs::path("/opt/x/share/tarikon"));
  const std::vector<fs::path> libexec = io::templateFolders("/cwd", "/opt/x/libexec/tarikon");
  EXPECT_NE(std::find(libexec.begin(), libexec.end(), fs::path("/opt/x/share/tarikon")), libexec.end());
  for (const fs::path& p : io::templateFolders("/cwd", {})) EXPECT_EQ(p, fs::path("/cwd"));
}

TEST(StartUp, FirstStartInAnEmptyFolderThenEditCloseStart) {
  const tarikon::test::TempDir tmp("tarikon-set-start");
  const fs::path& dir = tmp.path();
  { std::ofstream(dir / "Ot.lrf") << ""; std::ofstream(dir / "Tbl.lrf") << ""; }
  const io::StartUp s{dir, io::templateFolders(dir, {})};
  {
    calc::ManualTimer timer;
    calc::MainForm m(timer, ',');
    EXPECT_TRUE(io::createMainWindow(s));
    EXPECT_TRUE(fs::is_directory(dir / "Kvoc"));
    const io::StartUpReport r = io::showMainWindow(m, s, io::defaultSettings());
    EXPECT_FALSE(r.blocked());
    EXPECT_TRUE(r.cleared);
    EXPECT_EQ(r.load.status, io::LoadStatus::NotFound);
    EXPECT_TRUE(r.messages.empty());
    EXPECT_EQ(m.form().text("NameIzmTrub"), "");
    EXPECT_EQ(m.form().index("Klass"), 1);
    m.form().userSetText("Tstr", "15,5");
    m.form().setIndex("Klass", 5);
    EXPECT_TRUE(io::closeMainWindow(m, s, r.settings.settings).empty());
  }
  EXPECT_TRUE(fs::exists(dir / "Kvoc" / "paramwin.dU"));
  EXPECT_TRUE(fs::exists(dir / "Kvoc" / "nastrprg.dU"));
  {
    calc::ManualTimer timer;
    calc::MainForm m(timer, ',');
    io::createMainWindow(s);
    const io::StartUpReport r = io::showMainWindow(m, s, io::defaultSettings());
    EXPECT_FALSE(r.cleared);
    EXPECT_EQ(r.load.status, io::LoadStatus::Read);
    EXPECT_EQ(m.form().text("Tstr"), "15,5");
    EXPECT_EQ(m.form().index("Klass"), 5);  // the class the work was left with
    EXPECT_EQ(m.form().text("TpredEd"), "\xC2\xB0\xD0\xA1");
  }
}

TEST(StartUp, WrongFormatAndMissingTemplates) {
  const tarikon::test::TempDir tmp("tarikon-set-wrong");
  const fs::path& dir = tmp.path();
  io::ensureDataDir(dir);
  { std::ofstream(dir / "Kvoc" / "paramwin.dU") << "2\n"; }
  { std::ofstream(dir / "Kvoc" / "nastrprg.dU") << "0\n\n\n1\n1\n\n\nbroken\n"; }
  calc::ManualTimer timer;
  calc::MainForm m(timer, ',');
  const std::string asBuilt = io::writeDu(m.form(), "");
  const io::StartUpReport r = io::showMainWindow(m, {dir, {dir}}, io::defaultSettings());
  EXPECT_TRUE(r.blocked());
  ASSERT_EQ(r.messages.size(), 4u);
  EXPECT_EQ(r.messages[0], io::kWrongFormat);
  EXPECT_NE(r.messages[1].find("nastrprg.dU"), std::string::npos);
  EXPECT_EQ(r.messages[2], io::kNoTemplates);
  // The file of the wrong format is kept aside before the closing write replaces it.
  EXPECT_EQ(r.messages[3], "Файл «Kvoc/paramwin.dU» сохранен как «Kvoc/paramwin.dU.bad».");
  EXPECT_EQ(slurp(dir / "Kvoc" / "paramwin.dU.bad"), "2\n");
  EXPECT_FALSE(m.recalc().ready);  // no calculation for the rest of the run
  EXPECT_FALSE(r.cleared);
  (void)asBuilt;
}

// A list the program keeps in Kvoc that exists but cannot be read (here: a folder or a FIFO in
// its place) is named with the reason; a missing one is no problem.
TEST(Users, AnUnreadableListOrCardIsNamedAndAMissingOneIsNot) {
  const tarikon::test::TempDir tmp("tarikon-set-unread-users");
  const fs::path& dir = tmp.path();
  io::ensureDataDir(dir);
  std::string problem;
  EXPECT_FALSE(io::loadUsers(dir, &problem).has_value());
  EXPECT_TRUE(io::loadRecentFiles(dir, &problem).empty());
  EXPECT_FALSE(io::loadUserCard(dir, "Иванов", &problem).has_value());
  EXPECT_EQ(problem, "");

  struct Case {
    const char* file;  // in Kvoc
    bool fifo;
    std::function<bool(std::string*)> load;  // true when it gave something
  };
  const std::vector<Case> cases = {
      {"sppl.dU", false, [&](std::string* p) { return io::loadUsers(dir, p).has_value(); }},
      {"sppl.dU", true, [&](std::string* p) { return io::loadUsers(dir, p).has_value(); }},
      {"recent.dU", false, [&](std::string* p) { return !io::loadRecentFiles(dir, p).empty(); }},
      {"Иванов", false, [&](std::string* p) { return io::loadUserCard(dir, "Иванов", p).has_value(); }},
      {"Иванов", true, [&](std::string* p) { return io::loadUserCard(dir, "Иванов", p).has_value(); }},
  };
  for (const Case& c : cases) {
    const fs::path f = dir / "Kvoc" / c.file;
    fs::remove_all(f);
    if (c.fifo) ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0);
    else fs::create_directory(f);
    problem.clear();
    EXPECT_FALSE(c.load(&problem)) << c.file;
    EXPECT_NE(problem.find("не удалось прочитать"), std::string::npos) << c.file << ": " << problem;
    EXPECT_NE(problem.find(c.file), std::string::npos) << problem;
    fs::remove_all(f);
  }
}

// Line 25 keeps whether the results area showed the results as a table; a file without it, or
// with a value that does not fit, shows the text.
TEST(Settings, TheResultsTableIsRememberedOnLine25) {
  io::Settings s = io::defaultSettings();
  EXPECT_FALSE(s.resultsTable);
  s.resultsTable = true;
  const std::string written = io::writeSettings(s);
  EXPECT_TRUE(io::readSettings(written, io::defaultSettings()).settings.resultsTable);
  const std::string without = written.substr(0, written.rfind("1\n"));
  EXPECT_FALSE(io::readSettings(without, io::defaultSettings()).settings.resultsTable);
  const io::SettingsRead odd = io::readSettings(without + "2\n", io::defaultSettings());
  EXPECT_FALSE(odd.settings.resultsTable);
  ASSERT_EQ(odd.outOfRange.size(), 1u);
  EXPECT_EQ(odd.outOfRange[0], "строка 25 (результаты таблицей): 2 вне 0 … 1");
}

TEST(Settings, TheCompanyCatalogueIsNamedOnLine26) {
  io::Settings s = io::defaultSettings();
  EXPECT_EQ(s.companyCatalogue, "");
  s.companyCatalogue = "/mnt/общий диск/справочник.sqlite";
  const std::string written = io::writeSettings(s);
  EXPECT_EQ(io::readSettings(written, io::defaultSettings()).settings.companyCatalogue, s.companyCatalogue);
  // A file of the lines before reads as it did: no company catalogue.
  std::size_t end = 0;
  for (int line = 0; line < 25; ++line) end = written.find('\n', end) + 1;
  const std::string without = written.substr(0, end);
  EXPECT_EQ(io::readSettings(without, io::defaultSettings()).settings.companyCatalogue, "");
  EXPECT_TRUE(io::readSettings(without, io::defaultSettings()).settings.resultsTable == s.resultsTable);
}
