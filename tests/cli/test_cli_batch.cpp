// tarikon-calc batch over a folder of metering points: one per gas method, one with a blocking
// message, one that misses its requirements and damaged files. Every row agrees with
// `tarikon-calc run FILE --json` of its file; the outputs do not depend on the number of
// threads; the exit code says the worst that was found.
#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "batch/batch.h"
#include "batch/output.h"
#include "calc/main_form.h"
#include "calc/timer.h"
#include "io/du_file.h"
#include "text/columns.h"
#include "cli.h"
#include "util/command_runner.h"
#include "util/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Outcome = tarikon::test::CommandOutcome;
constexpr auto& calc = tarikon::test::runCommand;

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

// A pTZ metering point with six control points and every requirement switched on.
const std::vector<std::string> kPoint = {
    "Tstr=10",        "PizbStr=0,5",    "PbarStr=750",     "Tip_rst=0",      "RstStr=0,68",      "N2Str=1",
    "CO2Str=0,5",     "CompPogrStr=0,05", "QpredMinStr=10", "QpredMaxStr=100", "Diap1minStr=10", "dP1sisstr=1",
    "T11str=0,15",    "T12str=0,002",   "TminStr=-50",     "TmaxStr=50",     "PizbPredstr=1,6",  "TipIzmBar=0",
    "PbarMinStr=600", "PbarMaxStr=800", "KT1str=100",      "KT2str=80",      "KT3str=60",        "KT4str=40",
    "KT5str=20",      "KT6str=10",      "KTTminStr=0",     "KTTmaxStr=20",   "KTPminStr=0,4",    "KTPmaxStr=1,2",
    "pr_Uroven=1",    "pr_Norma=1",     "pr_U0=1",         "pr_U1=1",
};

const std::vector<std::string> kGost30319_3 = {"metod=1",        "sostav[1,1]=95",  "sostav[1,2]=3",
                                               "sostav[1,3]=1",  "sostav[1,9]=0,7", "sostav[1,10]=0,3"};
const std::vector<std::string> kGost8662 = {"metod=2",           "sost_iso[1,3]=95", "sost_iso[1,4]=3",
                                            "sost_iso[1,5]=1",   "sost_iso[1,1]=0,7", "sost_iso[1,2]=0,3"};
const std::vector<std::string> kAssociated = {"sreda=1",          "sost_113[1,1]=80", "sost_113[1,2]=10",
                                              "sost_113[1,3]=6",  "sost_113[1,11]=3", "sost_113[1,12]=1",
                                              "sost_113[1,16]=5"};

// Saves the point with the edits through `run --save`.
void savePoint(const fs::path& file, const std::vector<std::string>& edits) {
  std::vector<std::string> args = {"run", "--defaults"};
  for (const auto& e : kPoint) args.insert(args.end(), {"--set", e});
  for (const auto& e : edits) args.insert(args.end(), {"--set", e});
  args.insert(args.end(), {"--save", file.string()});
  const Outcome r = calc(args);
  ASSERT_EQ(r.err, "") << file;
}

// A batch row says of its file what `run FILE --json` says.
void expectAgreesWithRun(const nlohmann::json& row, const std::string& file) {
  const Outcome r = calc({"run", file, "--json"});
  if (r.code == 2) {
    // A damaged file: its problem, and no figure.
    EXPECT_TRUE(row["problem"].is_string());
    for (const char* key : {"name", "dqc", "dVc", "level", "level_worst", "decree1847", "sto"}) EXPECT_TRUE(row[key].is_null()) << key;
    return;
  }
  EXPECT_TRUE(row["problem"].is_null());
  const nlohmann::json one = nlohmann::json::parse(r.out);
  std::vector<int> blocking;
  for (const auto& m : one["messages"])
    if (m["n"] < 220 || m["n"] > 222) blocking.push_back(m["n"]);
  EXPECT_EQ(row["messages"], blocking);
  EXPECT_EQ(r.code == 1, !blocking.empty());
  if (blocking.empty()) {
    EXPECT_EQ(row["dqc"], one["totals"]["dqc"]);
    EXPECT_EQ(row["dVc"], one["totals"]["dVc"]);
    const bool missed = !one["messages"].empty();  // 220 … 222: a requirement not met
    EXPECT_EQ(row["decree1847"] == false || row["sto"] == false || row["level_worst"] == "нет", missed);
    // The level at the working point as the summary strip has it, and the worst cell's apart.
    if (one["requirements"].contains("level")) {
      const nlohmann::json& level = one["requirements"]["level"];
      EXPECT_EQ(row["level"], level["figure"] == "" ? nlohmann::json("нет") : level["figure"]);
      EXPECT_EQ(row["level_worst"], level["points_met"] == true ? level["worst"] : nlohmann::json("нет"));
    } else {
      EXPECT_TRUE(row["level"].is_null());
      EXPECT_TRUE(row["level_worst"].is_null());
    }
  } else {
    EXPECT_TRUE(row["dqc"].is_null());
    EXPECT_TRUE(row["level"].is_null());
    EXPECT_TRUE(row["level_worst"].is_null());
  }
}

class CliBatch : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new tarikon::test::TempDir("tarikon_batch");
    const fs::path& d = dir_->path();
    fs::create_directories(d / "north" / "deep");
    fs::create_directories(d / "south");
    savePoint(d / "north" / "a_gost30319_2.dU", {"NameIzmTrub=Нитка 1; вход"});
    savePoint(d / "north" / "deep" / "b_gost30319_3.dU", kGost30319_3);
    savePoint(d / "south" / "c_gost8662.DU", kGost8662);
    savePoint(d / "south" / "d_associated.dU", kAssociated);
    savePoint(d / "e_blocking.dU", {"Tstr=abc"});
    savePoint(d / "f_failing.dU", {"dP1sisstr=5", "NameIzmTrub==СУММ(1)"});
    // Damaged: cut in the middle, and one with another format line.
    const std::string whole = readFile(d / "north" / "a_gost30319_2.dU");
    writeFile(d / "g_cut.dU", whole.substr(0, whole.size() / 3));
    writeFile(d / "h_format.dU", "2\n" + whole.substr(2));
    writeFile(d / "notes.txt", "не точка учета\n");
  }
  static void TearDownTestSuite() { delete dir_; }
  static const fs::path& dir() { return dir_->path(); }

 private:
  static tarikon::test::TempDir* dir_;
};

tarikon::test::TempDir* CliBatch::dir_ = nullptr;

TEST_F(CliBatch, EveryFileListedInPathOrderAndAgreeingWithRun) {
  const fs::path out = dir() / "out.json";
  const Outcome b = calc({"batch", dir().string(), "-o", out.string()});
  EXPECT_EQ(b.code, 2) << b.err;
  EXPECT_EQ(b.out, "");
  const nlohmann::json rows = nlohmann::json::parse(readFile(out));
  fs::remove(out);

  const std::vector<std::string> expected = {
      "e_blocking.dU", "f_failing.dU", "g_cut.dU", "h_format.dU", "north/a_gost30319_2.dU",
      "north/deep/b_gost30319_3.dU", "south/c_gost8662.DU", "south/d_associated.dU"};
  ASSERT_EQ(rows.size(), expected.size()) << rows.dump(1);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i]);
    const nlohmann::json& row = rows[i];
    const std::string file = (dir() / expected[i]).string();
    EXPECT_EQ(row["file"], file);
    expectAgreesWithRun(row, file);
  }
  // What each row says of its point.
  EXPECT_EQ(rows[4]["name"], "Нитка 1; вход");
  EXPECT_EQ(rows[4]["conversion"], "pTZ-пересчет");
  EXPECT_EQ(rows[4]["method"], "ГОСТ 30319.2-2015 (неполн. состав)");
  EXPECT_EQ(rows[4]["mode"], "погрешность");
  EXPECT_EQ(rows[4]["decree1847"], true);
  EXPECT_EQ(rows[4]["sto"], true);
  EXPECT_TRUE(rows[4]["level"].is_string());
  EXPECT_TRUE(rows[4]["level_worst"].is_string());
  EXPECT_EQ(rows[5]["method"], "ГОСТ 30319.3-2015 (полн. состав)");
  EXPECT_EQ(rows[6]["method"], "ГОСТ Р 8.662-2009");
  EXPECT_EQ(rows[7]["method"], "GERG-2008 (попутный газ)");
  EXPECT_EQ(rows[0]["messages"], std::vector<int>{1});
  EXPECT_EQ(rows[1]["decree1847"], false);
  EXPECT_EQ(rows[1]["sto"], false);
  EXPECT_EQ(rows[1]["level_worst"], "нет");
  EXPECT_EQ(rows[3]["problem"], "Неверный формат файла!");
}

TEST_F(CliBatch, OneThreadAndFourGiveTheSameOutput) {
  for (const std::string ext : {"", ".csv", ".json"}) {
    SCOPED_TRACE(ext);
    std::string outputs[2];
    int codes[2] = {};
    for (int k = 0; k < 2; ++k) {
      std::vector<std::string> args = {"batch", dir().string(), "-j", k == 0 ? "1" : "4"};
      const fs::path out = dir() / ("threads" + ext);
      if (!ext.empty()) args.insert(args.end(), {"-o", out.string()});
      const Outcome r = calc(args);
      codes[k] = r.code;
      outputs[k] = ext.empty() ? r.out : readFile(out);
      fs::remove(out);
    }
    EXPECT_EQ(codes[0], 2);
    EXPECT_EQ(codes[1], 2);
    EXPECT_FALSE(outputs[0].empty());
    EXPECT_EQ(outputs[0], outputs[1]);
  }
}

TEST_F(CliBatch, CsvOpensInASpreadsheet) {
  const fs::path out = dir() / "out.csv";
  ASSERT_EQ(calc({"batch", (dir() / "north").string(), "-o", out.string()}).code, 0);
  const std::string csv = readFile(out);
  fs::remove(out);
  ASSERT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF");
  std::vector<std::string> lines;
  for (std::size_t at = 3, end; (end = csv.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(csv.substr(at, end - at));
  ASSERT_EQ(lines.size(), 3u) << csv;
  EXPECT_EQ(lines[0].substr(0, lines[0].find(';')), "Файл");
  // The name holds the field separator: it is quoted; numbers carry the decimal comma.
  EXPECT_NE(lines[1].find(";\"Нитка 1; вход\";pTZ-пересчет;"), std::string::npos) << lines[1];
  EXPECT_NE(lines[1].find(";да;да;;"), std::string::npos) << lines[1];
  const auto field = [](const std::string& line, int n) {
    std::size_t at = 0;
    for (int i = 0; i < n; ++i) at = line.find(';', at) + 1;
    return line.substr(at, line.find(';', at) - at);
  };
  EXPECT_NE(field(lines[2], 5).find(','), std::string::npos) << lines[2];
  // The figures as the table shows them, three decimals (the JSON keeps them whole).
  for (int column : {5, 6}) {
    const std::string figure = field(lines[2], column);
    EXPECT_EQ(figure.size() - figure.find(',') - 1, 3u) << lines[2];
  }

  // A name that looks like a formula is not taken for one; the point dot separator is kept.
  const fs::path out2 = dir() / "out2.csv";
  EXPECT_EQ(calc({"batch", (dir() / "f_failing.dU").string(), "--sep", ".", "-o", out2.string()}).code, 1);
  const std::string failing = readFile(out2);
  fs::remove(out2);
  EXPECT_NE(failing.find(";'=СУММ(1);"), std::string::npos) << failing;
}

TEST_F(CliBatch, TableOnStandardOutputAndExitCodes) {
  const Outcome ok = calc({"batch", (dir() / "north").string(), (dir() / "south" / "d_associated.dU").string()});
  EXPECT_EQ(ok.code, 0) << ok.err;
  EXPECT_EQ(ok.err, "");
  EXPECT_NE(ok.out.find("Файл"), std::string::npos);
  EXPECT_NE(ok.out.find("Файлов: 3; без замечаний: 3; с замечаниями: 0; не прочитано: 0"), std::string::npos)
      << ok.out;

  EXPECT_EQ(calc({"batch", (dir() / "north").string(), (dir() / "e_blocking.dU").string()}).code, 1);
  EXPECT_EQ(calc({"batch", (dir() / "f_failing.dU").string()}).code, 1);
  const Outcome missing = calc({"batch", (dir() / "north").string(), (dir() / "no_such.dU").string()});
  EXPECT_EQ(missing.code, 2);
  EXPECT_NE(missing.out.find("файл не найден"), std::string::npos) << missing.out;

  fs::create_directories(dir() / "empty");
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"batch"},
           {"batch", (dir() / "empty").string()},
           {"batch", dir().string(), "-j", "0"},
           {"batch", dir().string(), "-j", "x"},
           {"batch", dir().string(), "-o", (dir() / "out.txt").string()},
           {"batch", dir().string(), "--sep", ";"},
           {"batch", dir().string(), "--frobnicate"}}) {
    const Outcome r = calc(args);
    EXPECT_EQ(r.code, 2) << args.back();
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("tarikon-calc: batch: ", 0), 0u) << r.err;
  }
  fs::remove(dir() / "empty");
}

// What the batch prints of the command line and of the folders it scans is text of unknown
// origin: an unknown option, the -o name and a file's name reach the terminal quoted, never an
// ESC byte. The kind of output is told by the extension in any case.
TEST_F(CliBatch, TextOfUnknownOriginQuotedAndExtensionsInAnyCase) {
  const std::string esc = "\x1b]0;x\x07";
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"batch", dir().string(), "--fr" + esc},
           {"batch", dir().string(), "-o", (dir() / ("rows" + esc + ".txt")).string()}}) {
    const Outcome r = calc(args);
    EXPECT_EQ(r.code, 2) << args.back();
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\x07'), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("\\x1b]0;x\\x07"), std::string::npos) << r.err;
  }
  const tarikon::test::TempDir hostile("tarikon_batch_hostile");
  writeFile(hostile / ("a" + esc + ".dU"), "1\n");
  const Outcome table = calc({"batch", hostile.path().string()});
  EXPECT_EQ(table.code, 2);
  EXPECT_EQ(table.out.find('\x1b'), std::string::npos) << table.out;
  EXPECT_NE(table.out.find("a\\x1b]0;x\\x07.dU"), std::string::npos) << table.out;

  for (const char* name : {"rows.Csv", "rows.CSV", "rows.Json"}) {
    const fs::path out = dir() / name;
    const Outcome r = calc({"batch", (dir() / "north").string(), "-o", out.string()});
    EXPECT_EQ(r.code, 0) << name << ": " << r.err;
    const std::string bytes = readFile(out);
    EXPECT_EQ(bytes.substr(0, 1), name[5] == 'J' ? "[" : "\xEF") << name;
    fs::remove(out);
  }
}

TEST(BatchFiles, FoldersSearchedRecursivelyAndSortedByPath) {
  const tarikon::test::TempDir tmp("tarikon_batch_find");
  const fs::path& d = tmp.path();
  fs::create_directories(d / "b" / "c");
  for (const char* f : {"b/c/z.dU", "b/a.dU", "b/y.du", "a.dU", "b/skip.txt", "b/c/x.dU.bak"}) writeFile(d / f, "1\n");
  fs::create_directories(d / "b" / "folder.dU");
  fs::create_directory_symlink(d / "b", d / "link");
  const auto found = tarikon::batch::findPointFiles({d, d / "a.dU", d / "other.txt"});
  std::vector<std::string> names;
  for (const auto& f : found) names.push_back(fs::relative(f.path, d).string());
  EXPECT_EQ(names, (std::vector<std::string>{"a.dU", "b/a.dU", "b/c/z.dU", "b/y.du", "other.txt"}));
}

TEST(BatchFiles, AFileReachedByManyNamesIsListedOnce) {
  const tarikon::test::TempDir tmp("tarikon_batch_once");
  const fs::path& d = tmp.path();
  fs::create_directories(d / "d" / "sub");
  for (const char* f : {"d/a.dU", "d/sub/b.dU"}) writeFile(d / f, "1\n");
  fs::create_directory_symlink(d / "d", d / "link");
  const fs::path old = fs::current_path();
  fs::current_path(d);
  const auto found = tarikon::batch::findPointFiles(
      {"d", "./d", "d/", "d/sub/../a.dU", d / "d" / "sub" / "b.dU", "link/a.dU"});
  fs::current_path(old);
  std::vector<std::string> names;
  for (const auto& f : found) names.push_back(tarikon::batch::canonicalName(d / f.path).filename().string());
  EXPECT_EQ(names, (std::vector<std::string>{"a.dU", "b.dU"}));
}

TEST(BatchFiles, AnInputThatIsAlsoTheOutputIsRefusedBeforeAnyWork) {
  const tarikon::test::TempDir tmp("tarikon_batch_self");
  const fs::path& d = tmp.path();
  fs::create_directories(d);
  writeFile(d / "list.csv", "мои данные");
  const Outcome r = calc({"batch", (d / "list.csv").string(), "-o", (d / "." / "list.csv").string()});
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("— один из проверяемых файлов"), std::string::npos) << r.err;
  EXPECT_EQ(readFile(d / "list.csv"), "мои данные");
}

TEST(BatchOutput, TextsThatASpreadsheetTakesForFormulasAreGuarded) {
  const std::string nbsp = "\xC2\xA0";
  const std::pair<std::string, bool> cases[] = {
      // A signed number stays a number; a sign before anything else is a formula.
      {"=СУММ(1)", true},     {"+1", false},         {"-1,5", false},        {"-1+A1", true},  {"@A1", true},
      {"\t=1", true},         {"\r=1", true},        {" =1", true},          {nbsp + "=1", true},
      {"  " + nbsp + "\t-1", true}, {"\tтекст", true}, {"Узел =1", false},     {" Узел", false},
      {"", false},
  };
  for (const auto& [name, guarded] : cases) {
    tarikon::batch::PointRow row;
    row.file = "x.dU";
    row.name = name;
    const std::string csv = tarikon::batch::toCsv({row}, ',');
    const bool quoted = csv.find(";'" + name) != std::string::npos || csv.find(";\"'" + name) != std::string::npos;
    EXPECT_EQ(quoted, guarded) << name;
  }
}

// With a baseline folder: each file beside the file of the same relative path there, the count
// of inputs that differ and the baseline's δVc, in the CSV, the JSON and the table alike.
TEST(BatchBaseline, ChangedInputsAndTheEarlierDVc) {
  const tarikon::test::TempDir tmp("tarikon_batch_baseline");
  const fs::path& d = tmp.path();
  fs::create_directories(d / "now" / "north");
  fs::create_directories(d / "before" / "north");
  savePoint(d / "now" / "north" / "a.dU", {"dP1sisstr=1,5"});
  savePoint(d / "before" / "north" / "a.dU", {});
  savePoint(d / "now" / "same.dU", {});
  savePoint(d / "before" / "same.dU", {});
  savePoint(d / "now" / "new.dU", {});

  const Outcome json = calc({"batch", (d / "now").string(), "--baseline", (d / "before").string(), "-o",
                             (d / "out.json").string()});
  ASSERT_EQ(json.err, "");
  const nlohmann::json rows = nlohmann::json::parse(readFile(d / "out.json"));
  ASSERT_EQ(rows.size(), 3u);
  std::map<std::string, nlohmann::json> byFile;
  for (const auto& r : rows) byFile[fs::path(r["file"].get<std::string>()).filename().string()] = r;
  EXPECT_EQ(byFile["a.dU"]["changed_inputs"], 1);
  EXPECT_EQ(byFile["same.dU"]["changed_inputs"], 0);
  EXPECT_TRUE(byFile["new.dU"]["changed_inputs"].is_null());
  EXPECT_EQ(byFile["new.dU"]["baseline_problem"], "нет файла");
  // "δVc было" is the baseline's own δVc: the same point unchanged gives its own figure.
  EXPECT_EQ(byFile["same.dU"]["dVc_before"], byFile["same.dU"]["dVc"]);
  EXPECT_EQ(byFile["a.dU"]["dVc_before"], byFile["same.dU"]["dVc"]);
  EXPECT_GT(byFile["a.dU"]["dVc"].get<double>(), byFile["a.dU"]["dVc_before"].get<double>());

  ASSERT_EQ(calc({"batch", (d / "now").string(), "--baseline", (d / "before").string(), "-o",
                  (d / "out.csv").string()}).err, "");
  const std::string csv = readFile(d / "out.csv");
  EXPECT_NE(csv.find(";Ошибка файла;изменено входных данных;δVc было, %\r\n"), std::string::npos) << csv;
  EXPECT_NE(csv.find(";нет файла;\r\n"), std::string::npos) << csv;
  const Outcome table = calc({"batch", (d / "now").string(), "--baseline", (d / "before").string()});
  EXPECT_NE(table.out.find("изменено входных данных  δVc было, %"), std::string::npos) << table.out;
  // Without --baseline there are no such columns.
  EXPECT_EQ(calc({"batch", (d / "now").string()}).out.find("изменено"), std::string::npos);
  EXPECT_EQ(calc({"batch", (d / "now").string(), "--baseline", (d / "nowhere").string()}).code, 2);
}

// A baseline that cannot be compared says why and changes the exit code: a file there that
// cannot be reached is no "нет файла"; a run in which no point was compared exits with 2.
TEST(BatchBaseline, ProblemsOfTheBaselineAreNamedAndCounted) {
  const tarikon::test::TempDir tmp("tarikon_batch_baseline_bad");
  const fs::path& d = tmp.path();
  fs::create_directories(d / "now");
  fs::create_directories(d / "before");
  fs::create_directories(d / "empty");
  savePoint(d / "now" / "a.dU", {});
  savePoint(d / "now" / "b.dU", {});
  savePoint(d / "before" / "a.dU", {});
  fs::create_symlink("b.dU", d / "before" / "b.dU");  // a link to itself: there, and never readable

  const Outcome partly = calc({"batch", (d / "now").string(), "--baseline", (d / "before").string(), "-o",
                               (d / "out.json").string()});
  EXPECT_EQ(partly.code, 2) << partly.err;
  const nlohmann::json rows = nlohmann::json::parse(readFile(d / "out.json"));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]["changed_inputs"], 0);
  EXPECT_NE(rows[1]["baseline_problem"], "нет файла");
  EXPECT_TRUE(rows[1]["changed_inputs"].is_null());

  const Outcome none = calc({"batch", (d / "now").string(), "--baseline", (d / "empty").string()});
  EXPECT_EQ(none.code, 2);
  EXPECT_NE(none.err.find("batch: ни одна точка не сравнена с папкой"), std::string::npos) << none.err;
  EXPECT_NE(none.err.find("нет файла"), std::string::npos) << none.err;

  if (::geteuid() != 0) {  // a folder the user may not enter
    fs::permissions(d / "before", fs::perms::none);
    const Outcome denied = calc({"batch", (d / "now").string(), "--baseline", (d / "before").string()});
    fs::permissions(d / "before", fs::perms::owner_all);
    EXPECT_EQ(denied.code, 2);
    EXPECT_NE(denied.err.find("нет доступа"), std::string::npos) << denied.err;
  }
  fs::remove_all(d);
}

// The program's own folder Kvoc (last data, recovery copies) holds no points: a folder the window
// has been started in lists none of its files; the output file is checked before any point is.
TEST(BatchFolders, TheProgramsFolderIsSkippedAndTheOutputCheckedFirst) {
  const tarikon::test::TempDir tmp("tarikon_batch_kvoc");
  const fs::path& d = tmp.path();
  fs::create_directories(d / "Kvoc");
  fs::create_directories(d / "north" / "Kvoc");
  savePoint(d / "a.dU", {});
  savePoint(d / "Kvoc" / "paramwin.dU", {});
  savePoint(d / "north" / "Kvoc" / "recovery.dU", {});
  const Outcome listed = calc({"batch", d.string(), "-o", (d / "out.json").string()});
  EXPECT_EQ(listed.code, 0) << listed.err;
  const nlohmann::json rows = nlohmann::json::parse(readFile(d / "out.json"));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(fs::path(rows[0]["file"].get<std::string>()).filename(), "a.dU");
  // Named itself, the folder is the user's choice.
  EXPECT_EQ(calc({"batch", (d / "Kvoc").string(), "-o", (d / "kvoc.json").string()}).code, 0);
  EXPECT_EQ(nlohmann::json::parse(readFile(d / "kvoc.json")).size(), 1u);

  const Outcome nodir = calc({"batch", d.string(), "-o", (d / "nodir" / "x.csv").string()});
  EXPECT_EQ(nodir.code, 2);
  EXPECT_NE(nodir.err.find("batch: файл вывода"), std::string::npos) << nodir.err;
  EXPECT_NE(nodir.err.find("nodir"), std::string::npos) << nodir.err;
  fs::remove_all(d);
}

}  // namespace

namespace {

// On a terminal too narrow for the paths, the table shortens them in the middle: every line fits,
// each path keeps its start and its file name; without a width the paths stay whole.
TEST(BatchTable, LongPathsShortenedInTheMiddleToTheTerminalWidth) {
  using tarikon::batch::PointRow;
  std::vector<PointRow> rows(2);
  rows[0].file = "/srv/учет/" + std::string(60, 'x') + "/север/Пример 1.dU";
  rows[1].file = "/srv/учет/" + std::string(60, 'y') + "/юг/Пример 2.dU";
  for (PointRow& r : rows) {
    r.name = "Ввод";
    r.conversion = "pTZ";
    r.method = "ГОСТ 30319.2";
    r.mode = "погрешность";
    r.dqc = 1.0;
    r.dVc = 1.08;
    r.level = "В";
  }
  const std::string whole = tarikon::batch::toTable(rows, ',');
  EXPECT_NE(whole.find(rows[0].file), std::string::npos);
  const std::size_t width = tarikon::text::columns(whole.substr(0, whole.find('\n'))) - 30;
  const std::string narrow = tarikon::batch::toTable(rows, ',', width);
  std::istringstream lines(narrow);
  std::string line;
  int n = 0;
  while (std::getline(lines, line) && !line.empty()) {
    EXPECT_LE(tarikon::text::columns(line), width) << line;
    ++n;
  }
  EXPECT_EQ(n, 3);
  EXPECT_NE(narrow.find("/srv/учет/xxxx"), std::string::npos) << narrow;
  EXPECT_NE(narrow.find("…"), std::string::npos) << narrow;
  EXPECT_NE(narrow.find("/север/Пример 1.dU"), std::string::npos) << narrow;
  EXPECT_EQ(narrow.find(rows[0].file), std::string::npos);
  EXPECT_EQ(tarikon::batch::toTable(rows, ',', 1000), whole);
}

}  // namespace

// A worker reuses one cleared main form for all its files: whatever came before, each file
// gives what a main form built for it alone gives. The points of the fixture, the bundled
// examples and points that lean on the state a pass leaves (the volume over a period, then a
// period too short to divide by, which takes the flow rate of the pass before; a formula; the uncertainty
// mode) are checked in three different orders in one folder.
TEST_F(CliBatch, ReusedFormsGiveWhatFreshOnesGiveInAnyOrder) {
  const fs::path src = dir() / ".." / ("tarikon_batch_mixed_src_" + std::to_string(::getpid()));
  const fs::path mixed = dir() / ".." / ("tarikon_batch_mixed_" + std::to_string(::getpid()));
  fs::remove_all(src);
  fs::remove_all(mixed);
  fs::create_directories(src);
  fs::create_directories(mixed);
  savePoint(src / "volume.dU", {"pr_V=1", "Qstr=100", "TauStr=2"});
  savePoint(src / "volume_no_period.dU", {"pr_V=1", "Qstr=100", "TauStr=0,000001"});
  savePoint(src / "uncertainty.dU", {"Raschet=1"});
  savePoint(src / "formula.dU", {"CompPogrStr=0,01*2+0,03"});
  savePoint(src / "associated_uncertainty.dU", [] {
    std::vector<std::string> e = kAssociated;
    e.push_back("Raschet=1");
    return e;
  }());
  std::vector<fs::path> points;
  for (const auto& e : fs::recursive_directory_iterator(dir()))
    if (e.is_regular_file()) points.push_back(e.path());
  for (const auto& e : fs::directory_iterator(src)) points.push_back(e.path());
  for (const auto& e : fs::directory_iterator(fs::path(TARIKON_TEST_DIR) / ".." / "data" / "examples"))
    points.push_back(e.path());
  std::sort(points.begin(), points.end());
  ASSERT_GE(points.size(), 16u);
  std::mt19937 random(35);
  for (int round = 0; round < 3; ++round) {
    std::shuffle(points.begin(), points.end(), random);
    for (std::size_t k = 0; k < points.size(); ++k) {
      char name[32];
      std::snprintf(name, sizeof name, "r%d_%02zu.dU", round, k);
      fs::copy_file(points[k], mixed / name);
    }
  }

  // Every file after every other, on one worker: the whole published result and the inputs
  // are those of a main form built, cleared and loaded for that file alone.
  const auto files = tarikon::batch::findPointFiles({mixed});
  ASSERT_EQ(files.size(), 3 * points.size());
  tarikon::calc::ManualTimer clearedTimer, timer;
  tarikon::calc::MainForm cleared(clearedTimer, ','), reused(timer, ',');
  cleared.ClearInputs();
  for (const auto& f : files) {
    SCOPED_TRACE(f.path.filename().string());
    tarikon::calc::ManualTimer freshTimer;
    tarikon::calc::MainForm fresh(freshTimer, ',');
    const auto a = tarikon::io::openPointFile(fresh, f.path);
    const auto b = tarikon::io::openPointFile(reused, cleared, f.path);
    EXPECT_EQ(a.status, b.status);
    EXPECT_EQ(a.read.problems, b.read.problems);
    EXPECT_EQ(freshTimer.enabled(), timer.enabled());
    for (tarikon::calc::MainForm* m : {&fresh, &reused}) m->recalc().TimerProvTimer();
    EXPECT_EQ(tarikon::io::writeDu(fresh.form(), fresh.keptLine), tarikon::io::writeDu(reused.form(), reused.keptLine));
    for (const auto& c : fresh.form().controls()) {
      const auto& r = reused.form().at(c->name());
      EXPECT_TRUE(c->text == r.text && c->index == r.index && c->checked == r.checked &&
                  c->grid.cells == r.grid.cells && c->items == r.items && c->visible == r.visible &&
                  c->enabled == r.enabled && c->caption == r.caption && c->hint == r.hint)
          << c->name();
    }
    const auto& x = *fresh.recalc().result();
    const auto& y = *reused.recalc().result();
    EXPECT_EQ(x.pass, y.pass);
    EXPECT_EQ(x.messageLines, y.messageLines);
    EXPECT_EQ(x.results(), y.results());
    EXPECT_EQ(x.cells.text, y.cells.text);
    EXPECT_EQ(x.reportEnabled, y.reportEnabled);
    EXPECT_EQ(x.internalError, y.internalError);
  }

  // batch on one and on two workers: the same bytes, and every row what `run FILE` says.
  std::string outputs[2];
  for (int k = 0; k < 2; ++k) {
    const fs::path out = mixed.parent_path() / ("mixed_" + std::to_string(::getpid()) + ".json");
    const Outcome r = calc({"batch", mixed.string(), "-j", k == 0 ? "1" : "2", "-o", out.string()});
    EXPECT_EQ(r.code, 2) << r.err;
    outputs[k] = readFile(out);
    fs::remove(out);
  }
  EXPECT_EQ(outputs[0], outputs[1]);
  const nlohmann::json rows = nlohmann::json::parse(outputs[0]);
  ASSERT_EQ(rows.size(), files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    SCOPED_TRACE(files[i].path.filename().string());
    EXPECT_EQ(rows[i]["file"], files[i].path.string());
    expectAgreesWithRun(rows[i], files[i].path.string());
  }
  fs::remove_all(src);
  fs::remove_all(mixed);
}

// --filter keeps exactly the rows whose verdicts say so, with the same meaning as the folder
// check's filter; a filter it does not know, or "changed" without a baseline, is refused.
TEST_F(CliBatch, FiltersKeepTheRowsTheirVerdictsName) {
  const tarikon::test::TempDir out("tarikon_batch_filter");
  const std::string all = (out / "all.json").string();
  // (The folder holds damaged files: the exit code says so; the rows are written all the same.)
  calc({"batch", dir().string(), "-o", all});
  ASSERT_TRUE(fs::exists(all));
  const nlohmann::json rows = nlohmann::json::parse(readFile(all));
  struct Case {
    std::string filter;
    std::function<bool(const nlohmann::json&)> expected;
  };
  const auto missed = [](const nlohmann::json& r) {
    return r["decree1847"] == false || r["sto"] == false || r["level"] == "нет" || r["level_worst"] == "нет";
  };
  const Case cases[] = {
      {"fails", missed},
      {"blocking", [](const nlohmann::json& r) { return !r["messages"].empty(); }},
      // Г or worse: every level name is ranked by its threshold, "нет" below all.
      {"level=Г", [](const nlohmann::json& r) {
         for (const char* key : {"level", "level_worst"}) {
           const auto& l = r[key];
           if (l.is_string() && (l == "нет" || l == "Г" || l == "Г1" || l == "Д")) return true;
         }
         return false;
       }},
  };
  for (const Case& c : cases) {
    const std::string file = (out / (c.filter + ".json")).string();
    const Outcome r = calc({"batch", dir().string(), "--filter", c.filter, "-o", file});
    ASSERT_TRUE(fs::exists(file)) << c.filter << r.err;
    std::vector<std::string> expected, got;
    for (const auto& row : rows)
      if (c.expected(row)) expected.push_back(row["file"]);
    for (const auto& row : nlohmann::json::parse(readFile(file))) got.push_back(row["file"]);
    EXPECT_EQ(got, expected) << c.filter;
    if (c.filter != "level=Г") EXPECT_FALSE(expected.empty()) << c.filter;
  }
  const Outcome unknown = calc({"batch", dir().string(), "--filter", "плохие"});
  EXPECT_EQ(unknown.code, 2);
  EXPECT_NE(unknown.err.find("неизвестный отбор «плохие»"), std::string::npos) << unknown.err;
  EXPECT_EQ(calc({"batch", dir().string(), "--filter", "level=Ж"}).code, 2);
  const Outcome changed = calc({"batch", dir().string(), "--filter", "changed"});
  EXPECT_EQ(changed.code, 2);
  EXPECT_NE(changed.err.find("--baseline"), std::string::npos);
}
