// tarikon-calc diff: two points compared by the real program, its exit codes and its JSON.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "cli_util.h"
#include "util/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Walks the examples folder beside the test directory and returns the first entry, in
// directory-iteration order, whose name starts with "Пример " followed by n. It returns an empty
// path when nothing matches.
fs::path example(int n) {
  const fs::path dir = fs::path(TARIKON_TEST_DIR) / ".." / "data" / "examples";
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().starts_with("Пример " + std::to_string(n))) return e.path();
  return {};
}

// Each test gets a fresh temporary folder. `dir` is a reference into `temp`, so `temp` must stay
// declared first for the reference to bind to an initialised object.
class CliDiff : public ::testing::Test {
 protected:
  tarikon::test::TempDir temp{"tarikon_cli_diff"};
  const fs::path& dir = temp.path();
  // The example saved again with one edit.
  fs::path edited(const std::string& set) {
    // Every call writes to the same edited.dU, so a second call in one test overwrites the first
    // edit.
    const fs::path out = dir / "edited.dU";
    // The run's exit code and output are ignored; only the saved file matters to the caller.
    runCalcArgs({"run", example(1).string(), "--set", set, "--save", out.string()});
    return out;
  }
};

TEST_F(CliDiff, ExitCodesNothingSomethingAndAFileNotRead) {
  const std::string a = example(1).string();
  // Diffing a file against itself exits 0 and prints exactly the no-differences line.
  const CliOutcome same = runCalcArgs({"diff", a, a});
  EXPECT_EQ(same.code, 0) << same.err;
  EXPECT_EQ(same.out, "Различий нет.\n");

  // With differences the exit code is 1, and each change prints as "page › field: old  →  new",
  // with two spaces around the arrow.
  const CliOutcome changed = runCalcArgs({"diff", a, edited("P1sisstr=0,5").string()});
  EXPECT_EQ(changed.code, 1) << changed.err;
  EXPECT_NE(changed.out.find("Преобразователь избыточного давления › Основная погрешность: 0,1  →  0,5"),
            std::string::npos)
      << changed.out;

  // Exit 2 covers a missing file (named as not found), a file the reader rejects, and a wrong
  // number of file arguments (one or three).
  const CliOutcome missing = runCalcArgs({"diff", a, (dir / "нет.dU").string()});
  EXPECT_EQ(missing.code, 2);
  EXPECT_NE(missing.err.find("файл не найден"), std::string::npos) << missing.err;
  const fs::path wrong = dir / "wrong.dU";
  // A file holding only "2" fails the format check.
  std::ofstream(wrong) << "2\n";
  EXPECT_EQ(runCalcArgs({"diff", wrong.string(), a}).code, 2);
  EXPECT_EQ(runCalcArgs({"diff", a}).code, 2);
  EXPECT_EQ(runCalcArgs({"diff", a, a, a}).code, 2);
}

TEST_F(CliDiff, JsonOfAConversionMethodChanged) {
  // Setting TipPer=0 switches the conversion method; in JSON the a/b values appear as the
  // displayed texts, not as the raw 0.
  const CliOutcome r = runCalcArgs({"diff", example(1).string(), edited("TipPer=0").string(), "--json"});
  ASSERT_EQ(r.code, 1) << r.err;
  const nlohmann::json j = nlohmann::json::parse(r.out);
  ASSERT_TRUE(j["inputs"].is_array());
  const nlohmann::json& first = j["inputs"][0];
  EXPECT_EQ(first["name"], "TipPer");
  EXPECT_EQ(first["page"], "Параметры расчета");
  EXPECT_EQ(first["a"], "pTZ-пересчет");
  EXPECT_EQ(first["b"], "T-пересчет");
  // A null "b" means the field is absent from the second point. If PizbStr were listed twice, only
  // the last entry would decide the flag.
  bool pressureOnlyInA = false;
  for (const auto& i : j["inputs"])
    if (i["name"] == "PizbStr") pressureOnlyInA = i["a"] == "0,5" && i["b"].is_null();
  EXPECT_TRUE(pressureOnlyInA);
  ASSERT_TRUE(j["totals"].contains("dVc"));
  EXPECT_EQ(j["totals"]["dVc"].size(), 2u);
  EXPECT_TRUE(j["lines"].is_array());
  EXPECT_TRUE(j["cells"].is_array());
  EXPECT_TRUE(j["messages"]["a"].is_array());
  EXPECT_TRUE(j["messages"]["b"].is_array());
}

// Texts of the files (the pipeline's name, line 123) and the file names are shown safely: no
// ESC byte and no invalid UTF-8 reach the terminal; the JSON says which lines were not UTF-8.
TEST_F(CliDiff, HostileTextsAreWrittenOut) {
  std::ifstream in(example(1), std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t at = 0;
  for (int line = 1; line < 123; ++line) at = bytes.find('\n', at) + 1;
  bytes.replace(at, bytes.find('\n', at) - at, "Узел \x1b[31mкрасный\xff");
  // The file name itself carries an ESC clear-screen sequence.
  const fs::path hostile = dir / "a\x1b[2J.dU";
  { std::ofstream(hostile, std::ios::binary) << bytes; }
  const CliOutcome r = runCalcArgs({"diff", example(1).string(), hostile.string()});
  EXPECT_EQ(r.code, 1) << r.err;
  EXPECT_EQ(r.out.find('\x1b'), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find('\xff'), std::string::npos) << r.out;
  // In plain output the raw bytes are written as the literal escapes \x1b and \xff.
  EXPECT_NE(r.out.find("Узел \\x1b[31mкрасный\\xff"), std::string::npos) << r.out;
  const CliOutcome j = runCalcArgs({"diff", example(1).string(), hostile.string(), "--json"});
  EXPECT_EQ(j.code, 1) << j.err;
  EXPECT_EQ(j.out.find('\x1b'), std::string::npos);
  EXPECT_NO_THROW((void)nlohmann::json::parse(j.out));
  // In JSON mode the line that is not UTF-8 is reported on stderr by its number, again with no raw
  // ESC.
  EXPECT_NE(j.err.find("строка 123"), std::string::npos) << j.err;
  EXPECT_NE(j.err.find("не в UTF-8"), std::string::npos) << j.err;
  EXPECT_EQ(j.err.find('\x1b'), std::string::npos) << j.err;
}

}  // namespace
