// tarikon-calc sweep: each value of the range is the pass with that value typed, so it shows
// the figures run --set shows at that value; the usage errors of --over.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli_util.h"
#include "util/command_runner.h"
#include "util/metering_point.h"
#include "util/temp_dir.h"

namespace {

using tarikon::test::runCommand;

// The arguments of a point of kind `k` given by --set over the defaults.
std::vector<std::string> pointArgs(const std::string& command, const tarikon::test::PointKind& k, int raschet = 0) {
  std::vector<std::string> a = {command, "--defaults"};
  for (const std::string& e : tarikon::test::pointEdits(k, raschet)) {
    a.push_back("--set");
    a.push_back(e);
  }
  return a;
}

struct SweepCase {
  const char* input;
  const char* range;
};

TEST(CliSweep, EachValueShowsWhatRunShowsAtThatValue) {
  for (const SweepCase& c : {SweepCase{"Tstr", "-20:40:5"}, SweepCase{"PizbStr", "0,45:0,55:5"},
                             SweepCase{"Qstr", "200:900:5"}}) {
    for (int raschet : {0, 1}) {
      SCOPED_TRACE(std::string(c.input) + " Raschet=" + std::to_string(raschet));
      std::vector<std::string> args = pointArgs("sweep", tarikon::test::kPtzPoint, raschet);
      args.insert(args.end(), {"--over", std::string(c.input) + "=" + c.range, "--json"});
      const auto sweep = runCommand(args);
      ASSERT_EQ(sweep.code, 0) << sweep.err;
      const nlohmann::json j = nlohmann::json::parse(sweep.out);
      EXPECT_EQ(j["input"], c.input);
      ASSERT_EQ(j["points"].size(), 5u);
      for (const auto& p : j["points"]) {
        std::vector<std::string> run = pointArgs("run", tarikon::test::kPtzPoint, raschet);
        // The value as JSON writes it, typed with a decimal comma as the field takes it.
        std::string typed = p["value"].dump();
        for (char& ch : typed)
          if (ch == '.') ch = ',';
        run.insert(run.end(), {"--set", std::string(c.input) + "=" + typed, "--json"});
        const auto one = runCommand(run);
        const nlohmann::json r = nlohmann::json::parse(one.out);
        if (p["dVc"].is_null()) {
          EXPECT_FALSE(r["report_enabled"].get<bool>()) << typed;
          continue;
        }
        EXPECT_EQ(p["dVc"].dump(), r["totals"]["dVc"].dump()) << typed;
        EXPECT_EQ(p["level"], r["requirements"]["level"]["figure"]) << typed;
      }
    }
  }
}

TEST(CliSweep, TextNamesTheInputAndItsUnit) {
  std::vector<std::string> args = pointArgs("sweep", tarikon::test::kPtzPoint);
  args.insert(args.end(), {"--over", "Tstr=0:20:3"});
  const auto r = runCommand(args);
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("°C"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\n10\t"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("δVc, %"), std::string::npos) << r.out;
}

TEST(CliSweep, ValuesThePassRefusesAreSaidNotComputed) {
  std::vector<std::string> args = pointArgs("sweep", tarikon::test::kPtzPoint);
  // Far above the pressure transducer's range: the pass refuses those values.
  args.insert(args.end(), {"--over", "PizbStr=0,5:40:2", "--json"});
  const auto r = runCommand(args);
  ASSERT_EQ(r.code, 0) << r.err;
  const nlohmann::json j = nlohmann::json::parse(r.out);
  ASSERT_EQ(j["points"].size(), 2u);
  EXPECT_TRUE(j["points"][0]["dVc"].is_number());
  EXPECT_TRUE(j["points"][1]["dVc"].is_null());
  EXPECT_FALSE(j["points"][1]["refusal"].get<std::string>().empty());
}

TEST(CliSweep, RefusesWhatIsNotARange) {
  struct Bad {
    std::vector<std::string> extra;
    const char* says;
  };
  for (const Bad& b : {Bad{{}, "не задан --over"}, Bad{{"--over", "Tstr"}, "ИМЯ=ОТ:ДО"},
                       Bad{{"--over", "Tstr=a:1"}, "не число"}, Bad{{"--over", "Tstr=0:1:0"}, "от 1 до"},
                       Bad{{"--over", "Tstr=0:1:2,5"}, "целым"}, Bad{{"--over", "Нет=0:1"}, "нет числового поля"},
                       Bad{{"--over", "TipPer=0:1"}, "нет числового поля"}}) {
    std::vector<std::string> args = pointArgs("sweep", tarikon::test::kPtzPoint);
    args.insert(args.end(), b.extra.begin(), b.extra.end());
    const auto r = runCommand(args);
    EXPECT_EQ(r.code, 2) << b.says;
    EXPECT_NE(r.err.find(b.says), std::string::npos) << r.err;
  }
}

// -o: the chart drawn into the file by its kind (in process and through the real program, which
// hands it to its drawing program), the table printed as without it; a kind it does not draw or
// a folder that is not there is refused before anything is computed, and nothing is written.
TEST(CliSweep, TheChartIntoAFile) {
  const tarikon::test::TempDir tmp("tarikon_cli_sweep_chart");
  auto args = [&](const std::filesystem::path& file) {
    std::vector<std::string> a = pointArgs("sweep", tarikon::test::kPtzPoint);
    a.insert(a.end(), {"--over", "Tstr=0:20:5", "-o", file.string()});
    return a;
  };
  auto read = [](const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  };
  const struct {
    const char* name;
    const char* starts;
  } kinds[] = {{"c.svg", "<?xml"}, {"c.png", "\x89PNG"}, {"c.PDF", "%PDF"}};
  for (const auto& k : kinds) {
    const auto r = runCommand(args(tmp / k.name));
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("\n10\t"), std::string::npos) << r.out;
    EXPECT_EQ(read(tmp / k.name).rfind(k.starts, 0), 0u) << k.name;
  }
  EXPECT_NE(read(tmp / "c.svg").find("Температура"), std::string::npos);
  const auto real = runCalcArgs(args(tmp / "real.svg"));
  ASSERT_EQ(real.code, 0) << real.err;
  EXPECT_NE(read(tmp / "real.svg").find("<svg"), std::string::npos);

  const auto bad = runCommand(args(tmp / "c.doc"));
  EXPECT_EQ(bad.code, 2);
  EXPECT_NE(bad.err.find("sweep: -o ждет файл .svg, .png или .pdf: «"), std::string::npos) << bad.err;
  EXPECT_FALSE(std::filesystem::exists(tmp / "c.doc"));
  const auto nowhere = runCommand(args(tmp / "нет" / "c.svg"));
  EXPECT_EQ(nowhere.code, 2);
  EXPECT_NE(nowhere.err.find("sweep: "), std::string::npos);
  EXPECT_NE(nowhere.err.find("c.svg"), std::string::npos) << nowhere.err;
  EXPECT_TRUE(nowhere.out.empty()) << nowhere.out;
  EXPECT_FALSE(std::filesystem::exists(tmp / "нет"));
}

}  // namespace
