// tarikon-calc run / form: the contract engineers and the tests rely on.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "cli_util.h"

TEST(CliRun, VersionLine) {
  auto r = runCalc("--version");
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "Тарикон 1.0.0.9\n");
}

TEST(CliRun, RunPrintsValidJson) {
  auto r = runCalc("run --defaults --set Tstr=1,5 --json");
  ASSERT_TRUE(nlohmann::json::accept(r.out)) << r.out;
  auto j = nlohmann::json::parse(r.out);
  for (const char* key : {"messages", "results", "table", "totals", "report_enabled", "contributions", "curves"}) EXPECT_TRUE(j.contains(key)) << key;
  EXPECT_EQ(j["table"].size(), 10u);
  EXPECT_EQ(j["table"][0].size(), 7u);
}

TEST(CliRun, MessagesAndExitCodes) {
  // A valid point: measured gas parameters, instrument ranges for temperature, pressure and
  // atmospheric pressure, the flowmeter's range and one control point with its conditions.
  const std::string instruments =
      " --set Tip_rst=0 --set TminStr=-50 --set TmaxStr=50 --set TipIzmBar=0 --set PbarMinStr=600"
      " --set PbarMaxStr=800 --set QpredMinStr=10 --set QpredMaxStr=100 --set Diap1minStr=10"
      " --set KT1str=50 --set KTTminStr=0 --set KTTmaxStr=20 --set KTPmaxStr=1";
  const std::string ok =
      "run --defaults --set Tstr=10 --set PizbStr=0,5 --set PbarStr=750 --set RstStr=0,68 --set PizbPredstr=1,6"
      " --set KTPminStr=0,2" +
      instruments;
  EXPECT_EQ(runCalc(ok).code, 0);
  // The results and the filled table: 50 m³/h is row 4, five conditions.
  auto good = nlohmann::json::parse(runCalc(ok + " --json").out);
  EXPECT_TRUE(good["messages"].empty());
  EXPECT_FALSE(good["results"].empty());
  EXPECT_EQ(good["table"][4][0], "50 ");
  for (int col = 2; col <= 6; ++col) EXPECT_NE(good["table"][4][col].get<std::string>().find("\n±"), std::string::npos);
  EXPECT_GT(good["totals"]["dqc"].get<double>(), 0);
  EXPECT_EQ(good["report_enabled"], true);
  // The budget as shares and the curves, the working point first, in °C and the table's unit.
  double shares = 0;
  for (const auto& c : good["contributions"]) {
    for (const char* key : {"name", "value", "coefficient", "share", "without", "lines"})
      EXPECT_TRUE(c.contains(key)) << key;
    shares += c["share"].get<double>();
  }
  EXPECT_NEAR(shares, 100, 0.01);
  ASSERT_EQ(good["curves"].size(), 6u);
  EXPECT_EQ(good["curves"][0]["T"], 10);
  EXPECT_EQ(good["curves"][0]["p"], 0.5);
  EXPECT_EQ(good["curves"][1]["T"], 0);
  EXPECT_EQ(good["curves"][1]["p"], 0.2);
  EXPECT_GE(good["curves"][1]["flows"].size(), 50u);
  EXPECT_EQ(good["curves"][1]["flows"].size(), good["curves"][1]["values"].size());
  auto bad = runCalc(ok + " --set Tstr=abc --plain");
  EXPECT_EQ(bad.code, 1);
  EXPECT_EQ(bad.out, "[1]  Неверное значение температуры газа\n");
  auto j = nlohmann::json::parse(runCalc(ok + " --set Tstr=abc --json").out);
  ASSERT_EQ(j["messages"].size(), 1u);
  EXPECT_EQ(j["messages"][0]["n"], 1);
  EXPECT_EQ(j["report_enabled"], false);
  // With "." as the separator the same text is read as a number.
  EXPECT_EQ(runCalc("run --defaults --sep . --set Tstr=10.5 --set PizbStr=0.5 --set PbarStr=750 --set RstStr=0.68"
                    " --set PizbPredstr=1.6 --set KTPminStr=0.2" + instruments).code,
            0);
}

TEST(CliRun, UsageErrorsExitTwo) {
  for (const char* args : {"run --defaults --set NoSuch=1", "run --defaults --set TipPer=5",
                           "run --defaults --set TipPer=x", "run --defaults --set pr_V=2",
                           "run --defaults --set sostav[0,1]=5", "run --defaults --set sostav[1,99]=5",
                           "run --defaults --set TabSheet1=1", "run", "run /no/such/file.dU", "frobnicate",
                           "run --defaults --sep ';'"}) {
    EXPECT_EQ(runCalc(args).code, 2) << args;
  }
}

TEST(CliForm, StateOfTheForm) {
  auto r = runCalc("form --defaults --set TipPer=2 --set sostav[1,1]=90 --json");
  ASSERT_EQ(r.code, 0);
  auto j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["TabSheet2"]["caption"], "Измеряемая среда");
  EXPECT_EQ(j["TipPer"]["index"], 2);
  EXPECT_EQ(j["PizbStr"]["visible"], false);
  EXPECT_EQ(j["rrab_panel"]["visible"], true);
  EXPECT_EQ(j["sostav"]["cells"][1][1], "90");
  EXPECT_EQ(j["sostav"]["cells"][1][0], "Метан");
  EXPECT_EQ(j["PizbEd"]["items"][2], "МПа");
  EXPECT_EQ(j["NameIzmTrub"]["text"], "");
}

TEST(CliForm, ClearedFormHoldsTheToleranceOfClassA) {
  auto j = nlohmann::json::parse(runCalc("form --defaults --json").out);
  EXPECT_EQ(j["Tclass"]["index"], 1);
  EXPECT_EQ(j["T11str"]["text"], "0,15");
  EXPECT_EQ(j["T12str"]["text"], "0,002");
}

// Huge errors or ranges overflow the calculation: the result is blocked by its own message,
// and nothing infinite or not-a-number is printed, in the text, the JSON or a report.
TEST(CliRun, ResultThatIsNotFiniteIsBlocked) {
  const std::string ok =
      "--defaults --set Tstr=10 --set PizbStr=0,5 --set PbarStr=750 --set RstStr=0,68 --set PizbPredstr=1,6"
      " --set KTPminStr=0,2 --set Tip_rst=0 --set TminStr=-50 --set TmaxStr=50 --set TipIzmBar=0"
      " --set PbarMinStr=600 --set PbarMaxStr=800 --set QpredMinStr=10 --set QpredMaxStr=100 --set Diap1minStr=10"
      " --set KT1str=50 --set KTTminStr=0 --set KTTmaxStr=20 --set KTPmaxStr=1";
  for (const char* huge : {" --set CompPogrStr=1e308", " --set PizbPredstr=1e308"}) {
    const auto text = runCalc("run " + ok + huge);
    EXPECT_EQ(text.code, 1) << huge;
    EXPECT_NE(text.out.find("[231]  Результат расчета не является конечным числом: проверьте значения погрешностей и "
                            "диапазонов"),
              std::string::npos)
        << text.out;
    const auto json = runCalc("run " + ok + huge + " --json");
    ASSERT_TRUE(nlohmann::json::accept(json.out)) << json.out;
    const auto j = nlohmann::json::parse(json.out);
    EXPECT_EQ(j["report_enabled"], false);
    for (const std::string& out : {text.out, json.out}) {
      for (const char* bad : {"Inf", "inf", "NaN", "Nan", "nan", "null"}) EXPECT_EQ(out.find(bad), std::string::npos) << bad << "\n" << out;
    }
    const auto report = runCalc("report " + ok + huge + " -o /tmp/tarikon-not-finite-report.txt");
    EXPECT_EQ(report.code, 1) << huge;
  }
}

// Without --json, for a person: the summary strip's line first, the result lines, then the
// control-point table aligned, each cell on one line; --plain keeps the raw form for scripts.
TEST(CliRun, TerminalOutputReadsWellAndPlainKeepsTheRawForm) {
  const std::string example = shellQuote(std::string(TARIKON_TEST_DIR) +
                                         "/../data/examples/Пример 1 — pTZ-пересчет, ГОСТ 30319.2, "
                                         "термопреобразователь сопротивления.dU");
  const CliResult r = runCalc("run " + example);
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(r.out.rfind("Относительная погрешность объема при стандартных условиях: ±1,081 %   ·   уровень точности В", 0),
            0u)
      << r.out;
  EXPECT_NE(r.out.find("\nОтносительная погрешность измерения объема, приведенного к стандартным условиям ±1,081 %\n"),
            std::string::npos);
  EXPECT_EQ(r.out.find('\t'), std::string::npos);
  // The rows of the flows 100, 50 and 20: each cell on one line, the columns starting at the same place.
  std::vector<std::string> rows;
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("100 ", 0) == 0 || line.rfind("50 ", 0) == 0 || line.rfind("20 ", 0) == 0) rows.push_back(line);
  ASSERT_EQ(rows.size(), 3u) << r.out;
  EXPECT_NE(rows[0].find("535,643  ±1,1 (В)  753,076  ±1,1 (В)"), std::string::npos) << rows[0];
  EXPECT_EQ(rows[0].find("535,643"), rows[1].find("267,821"));
  EXPECT_EQ(rows[1].find("267,821"), rows[2].find("107,129"));
  EXPECT_EQ(rows[0].find("753,076"), rows[2].find("150,615"));

  const CliResult plain = runCalc("run " + example + " --plain");
  EXPECT_EQ(plain.code, 0);
  EXPECT_EQ(plain.out.rfind("Методическая погрешность", 0), 0u) << plain.out;
  EXPECT_NE(plain.out.find("100 \t100\t535,643 \n±1,1 (В)\t753,076 \n"), std::string::npos) << plain.out;
  // The same result lines in both.
  const std::string lastLine = "Объем, приведенный к стандартным условиям, при заданных значениях параметров потока газа 9304,9 м³\n";
  EXPECT_NE(plain.out.find(lastLine), std::string::npos);
  EXPECT_NE(r.out.find(lastLine), std::string::npos);
}
