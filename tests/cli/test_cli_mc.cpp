// tarikon-calc mc: the Monte Carlo check of a metering point given by --set edits over the
// defaults, its JSON keys, the same figures on one and on several threads, and its errors.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli_util.h"

namespace {

// pTZ by GOST 30319.2: a flowmeter of 1 %, a flow computer of 0,05 %, a resistance thermometer,
// a pressure transducer of 0,25 % on 1,6 MPa and a barometer of 0,2 %.
std::vector<std::string> point(std::vector<std::string> tail) {
  std::vector<std::string> args = {"mc", "--defaults"};
  for (const char* e : {"Tip_rst=0",    "TipIzmBar=0",   "Tstr=10",         "PizbStr=0,5",    "PbarStr=750",
                        "RstStr=0,68",  "N2Str=1",       "CO2Str=0,5",      "CompPogrStr=0,05", "QpredMinStr=10",
                        "QpredMaxStr=100", "Diap1minStr=10", "dP1sisstr=1",  "T11str=0,15",    "T12str=0,002",
                        "TminStr=-50",  "TmaxStr=50",    "PizbPredstr=1,6", "P1sisstr=0,25",  "PbarMinStr=600",
                        "PbarMaxStr=800", "PbarPogrStr=0,2", "KT1str=100",  "KTTminStr=0",    "KTTmaxStr=20",
                        "KTPminStr=0,4", "KTPmaxStr=1,2"}) {
    args.push_back("--set");
    args.push_back(e);
  }
  args.insert(args.end(), tail.begin(), tail.end());
  return args;
}

}  // namespace

TEST(CliMc, JsonFiguresAndTheSameOnAnyNumberOfThreads) {
  const CliOutcome one = runCalcArgs(point({"--trials", "30000", "--seed", "5", "--threads", "1", "--json"}));
  ASSERT_EQ(one.code, 0) << one.err;
  const auto j = nlohmann::json::parse(one.out);
  for (const char* key : {"trials", "low", "high", "half_width", "u", "budget", "linear", "ratio", "mean_shift",
                          "rejected", "rejected_by"})
    EXPECT_TRUE(j.contains(key)) << key;
  EXPECT_TRUE(j["defined"].get<bool>());
  EXPECT_EQ(j["rejected"].get<int>(), 0);
  EXPECT_TRUE(j["rejected_by"].empty());
  EXPECT_GT(j["u"].get<double>(), 0);
  EXPECT_EQ(j["trials"].get<int>(), 30000);
  EXPECT_LT(j["low"].get<double>(), 0);
  EXPECT_GT(j["high"].get<double>(), 0);
  EXPECT_DOUBLE_EQ(j["half_width"].get<double>(), (j["high"].get<double>() - j["low"].get<double>()) / 2);
  EXPECT_NEAR(j["ratio"].get<double>(), 1, 0.05);
  const CliOutcome three = runCalcArgs(point({"--trials", "30000", "--seed", "5", "--threads", "3", "--json"}));
  ASSERT_EQ(three.code, 0) << three.err;
  EXPECT_EQ(one.out, three.out);
}

TEST(CliMc, TextOutputNamesTheBudget) {
  const CliOutcome r = runCalcArgs(point({"--trials", "10000", "--uniform"}));
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("все пределы — равномерное распределение"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Погрешность δVc по бюджету: "), std::string::npos) << r.out;
}

// A second pressure converter with 625 % additional error: about a third of the trials have an
// absolute pressure ≤ 0. No interval, exit 1, the input named in the text and in the JSON.
TEST(CliMc, AModelUndefinedForTheStatedKnowledgeExitsOneAndNamesTheInput) {
  const std::vector<std::string> impossible = {"--set", "Pvyh1=1",         "--set", "P2check=1",   "--set",
                                               "P2sisstr=0,1", "--set", "P2tipdopPogr=0", "--set", "P2dopStr=625",
                                               "--trials", "20000"};
  const CliOutcome t = runCalcArgs(point(impossible));
  EXPECT_EQ(t.code, 1) << t.err;
  EXPECT_NE(t.out.find("Модель не определена"), std::string::npos) << t.out;
  EXPECT_NE(t.out.find("давление газа"), std::string::npos) << t.out;
  std::vector<std::string> json = impossible;
  json.push_back("--json");
  const CliOutcome r = runCalcArgs(point(json));
  EXPECT_EQ(r.code, 1) << r.err;
  const auto j = nlohmann::json::parse(r.out);
  EXPECT_FALSE(j["defined"].get<bool>());
  EXPECT_TRUE(j["low"].is_null());
  EXPECT_GT(j["rejected"].get<int>(), 20000 / 5);
  EXPECT_EQ(j["rejected_by"]["давление газа"].get<int>(), j["rejected"].get<int>());
  EXPECT_EQ(j["rejected_causes"]["pressure"].get<int>(), j["rejected"].get<int>());
}

TEST(CliMc, ErrorsAndExitCodes) {
  EXPECT_EQ(runCalcArgs(point({"--trials", "0"})).code, 2);
  EXPECT_EQ(runCalcArgs(point({"--trials", "много"})).code, 2);
  const CliOutcome few = runCalcArgs(point({"--trials", "9999"}));
  EXPECT_EQ(few.code, 2);
  EXPECT_NE(few.err.find("для 95 % интервала нужно не менее 10 000 испытаний"), std::string::npos) << few.err;
  // The values of every trial are kept: a count that needs more memory than is set aside is
  // refused before anything is drawn, saying so.
  const CliOutcome many = runCalcArgs(point({"--trials", "20000000"}));
  EXPECT_EQ(many.code, 2);
  EXPECT_NE(many.err.find("не более 16 000 000 испытаний"), std::string::npos) << many.err;
  EXPECT_NE(many.err.find("128 МБ"), std::string::npos) << many.err;
  EXPECT_EQ(runCalcArgs(point({"--threads"})).code, 2);
  EXPECT_EQ(runCalcArgs({"mc", "/nonexistent/point.dU"}).code, 2);
  // The defaults raise messages: no budget, nothing to check.
  const CliOutcome none = runCalcArgs({"mc", "--defaults", "--trials", "10000"});
  EXPECT_EQ(none.code, 1);
  EXPECT_NE(none.err.find("Бюджет погрешности не рассчитан"), std::string::npos) << none.err;
}
