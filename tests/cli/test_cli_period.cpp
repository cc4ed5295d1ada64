// tarikon-calc period: the period's error combined from the records' budget terms (checked
// against the records computed one by one with run), the flagged records, and the archive's
// faults named by row and column.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <map>

#include "util/command_runner.h"
#include "util/metering_point.h"
#include "util/temp_dir.h"

namespace {

using tarikon::test::runCommand;
using tarikon::test::TempDir;

// Appends each edit that pointEdits gives for kPtzPoint and the chosen raschet as a "--set" pair
// after the command head, so every command in these tests computes the same point and differs only
// in its head and later arguments.
std::vector<std::string> pointArgs(std::vector<std::string> head, int raschet = 0) {
  for (const std::string& e : tarikon::test::pointEdits(tarikon::test::kPtzPoint, raschet)) {
    head.push_back("--set");
    head.push_back(e);
  }
  return head;
}

// The stream is a temporary, so the text is flushed and the file closed at the end of this
// statement, before the path is returned; binary mode keeps the line endings exactly as given.
std::string write(const TempDir& dir, const std::string& name, const std::string& text) {
  const std::string path = (dir / name).string();
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// Runs period with --json on the point; a non-zero exit is recorded as a failure and yields null
// json, which callers check with is_null before reading fields. Extra arguments go after the
// point's edits.
nlohmann::json period(const std::string& archive, int raschet = 0, std::vector<std::string> more = {}) {
  std::vector<std::string> args = pointArgs({"period", "--defaults", archive, "--json"}, raschet);
  args.insert(args.end(), more.begin(), more.end());
  const auto r = runCommand(args);
  EXPECT_EQ(r.code, 0) << r.err;
  return r.code == 0 ? nlohmann::json::parse(r.out) : nlohmann::json();
}

// What run --json gives for the point with a record's volume, duration, pressure and temperature.
nlohmann::json record(const std::string& V, const std::string& tau, const std::string& p, const std::string& t,
                      int raschet) {
  // The "--set" pairs for the record's values come after the point's own edits, so they replace
  // the point's volume, duration, pressure and temperature and give one record's totals to compare
  // with period.
  std::vector<std::string> args = pointArgs({"run", "--defaults", "--json"}, raschet);
  for (const std::string& s : {"Qstr=" + V, "TauStr=" + tau, "PizbStr=" + p, "Tstr=" + t}) {
    args.push_back("--set");
    args.push_back(s);
  }
  const auto r = runCommand(args);
  EXPECT_EQ(r.code, 0) << r.err;
  return nlohmann::json::parse(r.out);
}

// Every record repeats the point's own conditions, so the relative error of the sum equals the
// point's dVc while the volume is three times one record's Vc.
TEST(CliPeriod, AnArchiveAtThePointsOwnConditionsHasThePointsError) {
  const TempDir dir;
  // The point: 500 m³ in 10 h at 0,5 МПа and 10 °C.
  const std::string a = write(dir, "a.csv",
                              "Время;V, м3;P, МПа;T, °C\n"
                              "01.03.2026 00:00;500;0,5;10\n"
                              "01.03.2026 10:00;500;0,5;10\n"
                              "01.03.2026 20:00;500;0,5;10\n");
  // Both values of raschet are checked, as pointArgs and record pass them through to pointEdits.
  for (int raschet : {0, 1}) {
    const nlohmann::json point = record("500", "10", "0,5", "10", raschet);
    const nlohmann::json p = period(a, raschet);
    ASSERT_FALSE(p.is_null());
    EXPECT_EQ(p["records"], 3);
    EXPECT_EQ(p["computed"], 3);
    EXPECT_NEAR(p["error"].get<double>(), point["totals"]["dVc"].get<double>(), 1e-9);
    EXPECT_NEAR(p["Vc"].get<double>(), 3 * point["totals"]["Vc"].get<double>(), 1e-6);
    EXPECT_EQ(p["uncovered_share"], 0.0);
    EXPECT_TRUE(p["flagged"].empty());
  }
}

TEST(CliPeriod, TwoRecordsCombineEachSourceLinearlyThenTheSourcesAsSquares) {
  const TempDir dir;
  const std::string a = write(dir, "two.csv",
                              "time,V,p,t\n"
                              "2026-03-01T00:00,400,0.45,5\n"
                              "2026-03-01T10:00,600,0.55,15\n");
  for (int raschet : {0, 1}) {
    SCOPED_TRACE(raschet);
    const nlohmann::json r1 = record("400", "10", "0,45", "5", raschet);
    const nlohmann::json r2 = record("600", "10", "0,55", "15", raschet);
    const double Vc1 = r1["totals"]["Vc"], Vc2 = r2["totals"]["Vc"];
    // Within a source the records add linearly, weighted by volume: a source of 0,1 % in a record
    // of Vc 400 and 0,1 % in one of Vc 600 gives (400·0,1 + 600·0,1) / 1000 = 0,1 % after the
    // division below.
    std::map<std::string, double> terms;
    for (const auto* r : {&r1, &r2})
      for (const auto& c : (*r)["contributions"])
        terms[c["name"].get<std::string>()] +=
            (r == &r1 ? Vc1 : Vc2) * c["coefficient"].get<double>() * c["value"].get<double>();
    ASSERT_GE(terms.size(), 4u);
    double sum2 = 0;
    // The sources then combine as the root of the sum of their squared relative terms; for raschet
    // 1 the test expects twice that root.
    for (const auto& [name, t] : terms) sum2 += (t / (Vc1 + Vc2)) * (t / (Vc1 + Vc2));
    const double expected = std::sqrt(sum2) * (raschet == 1 ? 2 : 1);
    // The header "p" names no unit, so --units sets it to МПа to match the 0,45 and 0,55 in the
    // rows.
    const nlohmann::json p = period(a, raschet, {"--units", "p=МПа"});
    ASSERT_FALSE(p.is_null());
    EXPECT_NEAR(p["error"].get<double>(), expected, 1e-9);
    EXPECT_NEAR(p["Vc"].get<double>(), Vc1 + Vc2, 1e-6);
    EXPECT_NEAR(p["max_record_error"]["value"].get<double>(),
                std::max(r1["totals"]["dVc"].get<double>(), r2["totals"]["dVc"].get<double>()), 1e-12);
    ASSERT_EQ(p["sources"].size(), terms.size());
    // Each source is found by its caption, which must equal a contribution's name, and its term is
    // the absolute value of that signed linear sum.
    for (const auto& s : p["sources"])
      EXPECT_NEAR(s["term"].get<double>(), std::fabs(terms[s["caption"].get<std::string>()]) / (Vc1 + Vc2), 1e-12);
  }
}

// Rows are counted with the header as row 1, so the 2000 кПа record is row 3; it is left out,
// hence computed is 2.
TEST(CliPeriod, ARecordAboveThePressureInstrumentsRangeIsFlaggedNamingIt) {
  const TempDir dir;
  // The transducer measures up to 1,6 МПа: 2000 кПа is above it.
  const std::string a = write(dir, "high.csv",
                              "Дата;Vр;P, кПа;T\n"
                              "01.03.2026 00:00;500;500;10\n"
                              "01.03.2026 10:00;500;2000;10\n"
                              "01.03.2026 20:00;1000;500;10\n");
  const nlohmann::json p = period(a);
  ASSERT_FALSE(p.is_null());
  EXPECT_EQ(p["computed"], 2);
  ASSERT_EQ(p["flagged"].size(), 1u);
  EXPECT_EQ(p["flagged"][0]["row"], 3);
  EXPECT_EQ(p["flagged"][0]["time"], "01.03.2026 10:00");
  bool named = false;
  for (const auto& reason : p["flagged"][0]["reasons"])
    named = named || reason.get<std::string>().find("СИ давления") != std::string::npos;
  EXPECT_TRUE(named) << p["flagged"].dump();
  // 0,25 agrees with the flagged record's 500 m³ out of the 2000 m³ in all three rows.
  EXPECT_NEAR(p["uncovered_share"].get<double>(), 0.25, 1e-12);
  double shares = p["uncovered_share"];
  // The uncovered share and the shares of all the accuracy levels must add up to one.
  for (const auto& [level, share] : p["levels"].items()) shares += share.get<double>();
  EXPECT_NEAR(shares, 1, 1e-12);
}

// The fifth column carries the device's Vc: the first row equals the computed Vc and the second is
// 5 % higher, so the largest difference is 5 and only row 3 is flagged.
TEST(CliPeriod, TheDevicesOwnVolumeIsComparedWithTheComputedOne) {
  const TempDir dir;
  const nlohmann::json point = record("500", "10", "0,5", "10", 0);
  const double Vc = point["totals"]["Vc"];
  // 256 bytes hold both lines with the values printed to six decimals.
  char rows[256];
  std::snprintf(rows, sizeof rows, "01.03.2026 00:00;500;0,5;10;%.6f\n01.03.2026 10:00;500;0,5;10;%.6f\n", Vc,
                Vc * 1.05);
  const std::string a = write(dir, "dev.csv", std::string("Время;V;P;T;Vc\n") + rows);
  const nlohmann::json p = period(a);
  ASSERT_FALSE(p.is_null());
  ASSERT_TRUE(p["device"].is_object());
  EXPECT_NEAR(p["device"]["max_difference"].get<double>(), 5, 1e-3);
  EXPECT_EQ(p["device"]["flagged"], 1);
  ASSERT_EQ(p["flagged"].size(), 1u);
  EXPECT_EQ(p["flagged"][0]["row"], 3);
}

// Records are one hour apart, then four hours: the text output names the gap, and the volume stays
// three hours' worth, so the missing hours add nothing.
TEST(CliPeriod, AGapIsSaidAndNotFilled) {
  const TempDir dir;
  const std::string a = write(dir, "gap.csv",
                              "Время;Q;P;T\n"
                              "01.03.2026 00:00;50;0,5;10\n"
                              "01.03.2026 01:00;50;0,5;10\n"
                              "01.03.2026 05:00;50;0,5;10\n");
  const auto r = runCommand(pointArgs({"period", "--defaults", a}));
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("пропуск в архиве: от 01.03.2026 01:00:00 до 01.03.2026 05:00:00"), std::string::npos) << r.out;
  // Each record is one hour of 50 m³/h: the gap adds no volume.
  const nlohmann::json p = period(a);
  const nlohmann::json one = record("50", "1", "0,5", "10", 0);
  EXPECT_NEAR(p["Vc"].get<double>(), 3 * one["totals"]["Vc"].get<double>(), 1e-6);
  EXPECT_EQ(p["gap_count"], 1);
}

TEST(CliPeriod, FaultsOfTheArchiveAreNamedByRowAndColumn) {
  struct Bad {
    const char* archive;
    std::vector<std::string> more;
    const char* says;
  };
  const std::string head = "Время;V;P, МПа;T\n";
  // Each case is a body under the same header with the text its refusal must contain; the rows and
  // columns in the messages count from 1, the header being row 1.
  const Bad cases[] = {
      {"01.03.2026 00:00;500;0,5;10\n01.03.2026 10:00;500;abc;10\n", {}, "строка 3, столбец 3 «P, МПа»: не число"},
      {"01.03.2026 10:00;500;0,5;10\n01.03.2026 00:00;500;0,5;10\n", {}, "строка 3, столбец 1 «Время»: время «01.03.2026 00:00» идет назад"},
      {"01.03.2026 10:00;500;0,5;10\n01.03.2026 10:00;500;0,5;10\n", {}, "повторяет время строки 2"},
      {"01.03.2026 00:00;-5;0,5;10\n01.03.2026 10:00;500;0,5;10\n", {}, "строка 2, столбец 2 «V»: отрицательный объем"},
      {"31.02.2026 00:00;500;0,5;10\n", {}, "строка 2, столбец 1 «Время»: не время"},
      {"01.03.2026 00:00;500\n", {}, "строка 2, столбец 3 «P, МПа»: нет значения"},
      {"01.03.2026 00:00;500;0,5;10\n01.03.2026 10:00;500;0,5;10\n", {"--units", "p=кПа"}, "в заголовке давление в МПа, а --units задает кПа"},
      {"01.03.2026 00:00;500;0,5;10\n", {"--units", "p=фунт"}, "неизвестная единица давления"},
      {"01.03.2026 00:00;500;0,5;10\n", {"--columns", "V=9"}, "в архиве нет столбца 9"},
  };
  const TempDir dir;
  // Every fault must give exit code 2 and its message on standard error, with nothing printed on
  // standard output.
  for (const Bad& b : cases) {
    const std::string a = write(dir, "bad.csv", head + b.archive);
    std::vector<std::string> args = pointArgs({"period", "--defaults", a});
    args.insert(args.end(), b.more.begin(), b.more.end());
    const auto r = runCommand(args);
    EXPECT_EQ(r.code, 2) << b.says;
    EXPECT_NE(r.err.find(b.says), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
  }
  // Faults of the header itself: a unit that is not a pressure, a temperature in K, and no volume
  // column at all.
  for (const auto& [header, says] : std::vector<std::pair<std::string, std::string>>{
           {"Время;V;P, °C;T\n", "«P, °C»: единица «°c» не является единицей давления"},
           {"Время;V;P;T, K\n", "«T, K»: температура в «k», а точка принимает ее в °C"},
           {"Время;P;T\n", "не найден столбец объема"}}) {
    const std::string a = write(dir, "unit.csv", header + "01.03.2026 00:00;500;0,5;10\n");
    const auto r = runCommand(pointArgs({"period", "--defaults", a}));
    EXPECT_EQ(r.code, 2) << says;
    EXPECT_NE(r.err.find(says), std::string::npos) << r.err;
  }
}

TEST(CliPeriod, AMillionRowsAreReadInBoundedMemory) {
  const TempDir dir;
  const std::string path = (dir / "big.csv").string();
  {
    std::ofstream out(path, std::ios::binary);
    out << "Время;V;P;T\n";
    // With d the day number, the day of the month runs 1 … 28, the month advances every 28 days
    // and the year every 336, so every date is valid and each time is later than the one before.
    for (long i = 0; i < 1000000; ++i) {
      const long h = i % 24, d = i / 24;
      char line[64];
      std::snprintf(line, sizeof line, "%04ld-%02ld-%02ldT%02ld:00;500;0,5;10\n", 2000 + d / 336, 1 + d / 28 % 12,
                    1 + d % 28, h);
      out << line;
    }
    // A far later time keeps the order, so the bad value shows only after all million rows are
    // read, as row 1000002.
    out << "01.01.2200 00:00;500;не число;10\n";
  }
  // The peak resident size of this process is taken before and after; on Linux ru_maxrss is in
  // kilobytes, so the bound below is 16 MB.
  rusage before{};
  getrusage(RUSAGE_SELF, &before);
  const auto r = runCommand(pointArgs({"period", "--defaults", path}));
  rusage after{};
  getrusage(RUSAGE_SELF, &after);
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("строка 1000002, столбец 3 «P»: не число"), std::string::npos) << r.err;
  // The file is about 30 MB; the reading holds a piece of it and one line.
  EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 16 * 1024) << "KB";
}

}  // namespace
