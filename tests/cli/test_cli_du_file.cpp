// tarikon-calc with .dU files: run and form read them, run --save writes them, with the reader
// and writer of the window.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli_util.h"
#include "util/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Reads the file in binary mode, so line ends and BOM bytes survive for byte-exact comparisons.
std::string slurp(const fs::path& p) {
  std::stringstream ss;
  ss << std::ifstream(p, std::ios::binary).rdbuf();
  return ss.str();
}

// Holds a temporary folder; operator/ returns a plain string so the path can go straight into an
// argument list. `path` references `temp`, which is declared first.
struct Dir {
  tarikon::test::TempDir temp{"tarikon-cli-du"};
  const fs::path& path = temp.path();
  std::string operator/(const char* name) const { return (path / name).string(); }
};

}  // namespace

TEST(CliDuFile, SaveThenRunTheFileGivesTheSameFileAndResult) {
  Dir d;
  const CliOutcome a = runCalcArgs({"run", "--defaults", "--set", "Tstr=12,5", "--set", "NameIzmTrub=Узел", "--set",
                                    "sostav[1,2]=3,5", "--save", d / "a.dU"});
  // Only 2 counts as failure here, so a run exiting 0 or 1 is accepted.
  ASSERT_NE(a.code, 2) << a.err;
  const std::string saved = slurp(d / "a.dU");
  // The saved file has exactly 628 line feeds.
  ASSERT_EQ(std::count(saved.begin(), saved.end(), '\n'), 628);
  const CliOutcome b = runCalcArgs({"run", d / "a.dU", "--save", d / "b.dU"});
  EXPECT_EQ(b.code, a.code) << b.err;
  EXPECT_EQ(b.out, a.out);
  // Loading a saved file and saving it again must reproduce it byte for byte, and the run's output
  // and exit code must match too.
  EXPECT_TRUE(slurp(d / "b.dU") == saved);
  const CliOutcome f = runCalcArgs({"form", d / "a.dU"});
  EXPECT_NE(f.out.find("Tstr = 12,5"), std::string::npos) << f.out.substr(0, 400);
  EXPECT_NE(f.out.find("NameIzmTrub = Узел"), std::string::npos);
}

TEST(CliDuFile, WindowsLineEndsLoadAsLineFeeds) {
  Dir d;
  runCalcArgs({"run", "--defaults", "--set", "Tstr=7", "--save", d / "lf.dU"});
  // Builds a copy with a UTF-8 BOM and CR LF line ends. Loading it and saving it again must give
  // back the plain LF file with no BOM.
  std::string crlf = "\xEF\xBB\xBF";
  for (char c : slurp(d / "lf.dU")) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  { std::ofstream(d / "crlf.dU", std::ios::binary) << crlf; }
  runCalcArgs({"run", d / "crlf.dU", "--save", d / "back.dU"});
  EXPECT_TRUE(slurp(d / "back.dU") == slurp(d / "lf.dU"));
}

TEST(CliDuFile, BadFilesExitTwoNamingTheReason) {
  Dir d;
  { std::ofstream(d / "v2.dU") << "2\n"; }
  // A first line of "2" is rejected with the format message.
  CliOutcome r = runCalcArgs({"run", d / "v2.dU"});
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("Неверный формат файла!"), std::string::npos) << r.err;
  r = runCalcArgs({"run", d / "missing.dU"});
  EXPECT_EQ(r.code, 2);
  { std::ofstream(d / "one.dU") << "1\n"; }
  r = runCalcArgs({"form", d / "one.dU"});
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("строка 2 (sreda)"), std::string::npos) << r.err;
  // Saving into a folder that does not exist exits 2 and names the file.
  r = runCalcArgs({"run", "--defaults", "--save", d / "no/such/x.dU"});
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("x.dU"), std::string::npos) << r.err;
}
