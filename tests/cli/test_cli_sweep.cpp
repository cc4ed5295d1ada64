// tarikon-calc sweep: each value of the range is the pass with that value typed, so it shows
// the figures run --set shows at that value; the usage errors of --over.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "util/command_runner.h"
#include "util/metering_point.h"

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

}  // namespace
