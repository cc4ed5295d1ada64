// tarikon-calc eval, driven as a user runs it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "util/child_process.h"

namespace {

using Outcome = tarikon::test::CalcRun;

// Prepends "eval" and runs the real program binary, collecting its exit code, stdout and stderr.
Outcome evalCommand(std::vector<std::string> args) {
  args.insert(args.begin(), "eval");
  return tarikon::test::runCalcProgram(args);
}

TEST(CliEval, PrintsTheValueWithTheChosenSeparator) {
  struct Case {
    std::vector<std::string> args;
    std::string out;
  };
  // The default separator is ",", while --var accepts either separator. 2^3^2 gives 64, so ^
  // groups from the left: (2^3)^2, not 2^9=512. The \x05 literal is split because a hex escape
  // would otherwise swallow the following 0. "--" ends the options, so "-t" is read as a formula;
  // with no --var it gives 0. Text after "=" leaves the value at 1,5.
  const Case cases[] = {
      {{"--var", "t=20", "0,1+0,002*t"}, "0,14\n"},
      {{"--var", "t=20.5", "2*t"}, "41\n"},            // --var values with "." ...
      {{"--var", "t=20,5", "t/2"}, "10,25\n"},         // ... or ","
      {{"--sep", ".", "--var", "t=3", "0.5*t"}, "1.5\n"},
      {{"2^3^2"}, "64\n"},
      {{"\x05" "0-3\x05*2"}, "6\n"},
      {{"--var", "r\u0441=0,7", "r\u0441*2"}, "1,4\n"},  // rс with the Cyrillic с
      {{"--var", "n2=1,5", "n+1"}, "2,5\n"},
      {{"--", "-t"}, "0\n"},
      {{"1,5=comment"}, "1,5\n"},
  };
  for (const Case& c : cases) {
    const Outcome r = evalCommand(c.args);
    EXPECT_EQ(r.code, 0) << c.args.back() << r.err;
    EXPECT_EQ(r.out, c.out) << c.args.back();
    // A successful evaluation writes nothing to stderr.
    EXPECT_EQ(r.err, "") << c.args.back();
  }
}

TEST(CliEval, ReportsFormulaErrorsWithExitOne) {
  const Outcome r = evalCommand({"1+"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "Отсутствует операнд\n");

  // With the default "," separator, "2.5" is not a number.
  const Outcome dot = evalCommand({"2.5"});  // "," is the default separator
  EXPECT_EQ(dot.code, 1);
  EXPECT_EQ(dot.err, "Ошибка в выражении\n");
}

TEST(CliEval, Json) {
  // 0,1+0,002*20 = 0,14, compared as a double because the JSON value is numeric.
  const Outcome ok = evalCommand({"--json", "--var", "t=20", "0,1+0,002*t"});
  EXPECT_EQ(ok.code, 0);
  const auto j = nlohmann::json::parse(ok.out);
  EXPECT_EQ(j.at("code"), 0);
  EXPECT_EQ(j.at("message"), "");
  EXPECT_DOUBLE_EQ(j.at("value").get<double>(), 0.14);

  // Division by zero exits 1 with JSON code 7 and value 0, and the message also goes to stderr.
  const Outcome bad = evalCommand({"--json", "1/(2-2)"});
  EXPECT_EQ(bad.code, 1);
  const auto e = nlohmann::json::parse(bad.out);
  EXPECT_EQ(e.at("code"), 7);
  EXPECT_EQ(e.at("message"), "Деление на ноль");
  EXPECT_EQ(e.at("value"), 0.0);
  EXPECT_EQ(bad.err, "Деление на ноль\n");
}

TEST(CliEval, UsageErrorsExitTwo) {
  // The cases are: no formula, a ";" separator, an unknown variable name, a non-numeric value, a
  // --var without "=", an unknown option, two formulas, and --var without its argument.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"--sep", ";", "1"},
      {"--var", "T=1", "T"},     // not a variable of the formulas
      {"--var", "t=abc", "t"},
      {"--var", "t"},
      {"--bogus", "1"},
      {"1", "2"},
      {"--var"},
  };
  for (const auto& args : cases) {
    const Outcome r = evalCommand(args);
    EXPECT_EQ(r.code, 2) << (args.empty() ? "" : args.front());
    EXPECT_EQ(r.out, "");
    // rfind at position 0 tests only whether stderr starts with the prefix.
    EXPECT_EQ(r.err.rfind("tarikon-calc: eval: ", 0), 0u) << r.err;
  }
}

}  // namespace
