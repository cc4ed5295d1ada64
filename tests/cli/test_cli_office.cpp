// The report as an organisation hands it in: the organisation at its head, the signatures of who
// made, checked and approved it, the sections switched by --sections or the settings, and the
// reports of many points written into a folder, each with its own number.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "report/budget_page.h"
#include "report/period_page.h"
#include "text/number.h"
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

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A pTZ point with three control points, the Decree and the class checked.
const std::vector<std::string> kPoint = {
    "Tstr=10",         "PizbStr=0,5",      "PbarStr=750",    "RstStr=0,68",      "PizbPredstr=1,6", "Tip_rst=0",
    "TminStr=-50",     "TmaxStr=50",       "TipIzmBar=0",    "PbarMinStr=600",   "PbarMaxStr=800",  "QpredMinStr=10",
    "QpredMaxStr=100", "Diap1minStr=10",   "KT1str=50",      "KT2str=100",       "KT3str=20",       "KTTminStr=-10",
    "KTTmaxStr=30",    "KTPminStr=0,3",    "KTPmaxStr=0,8",  "pr_Norma=1",       "pr_U0=1",         "pr_U1=1"};

std::vector<std::string> pointArgs(std::vector<std::string> head, const std::vector<std::string>& more = {}) {
  for (const std::string& e : kPoint) head.insert(head.end(), {"--set", e});
  head.insert(head.end(), more.begin(), more.end());
  return head;
}

// A start directory of its own (the counter and the settings are in its Kvoc) with three users.
class Office : public testing::Test {
 protected:
  void SetUp() override {
    old_ = fs::current_path();
    fs::create_directories(dir_ / "Kvoc");
    fs::current_path(dir_.path());
    std::ofstream(dir_ / "Kvoc/sppl.dU") << "Иванов\nПетров\nСидоров\n";
    std::ofstream(dir_ / "Kvoc/Иванов") << "Инженер-метролог\nИ.И. Иванов\n";
    std::ofstream(dir_ / "Kvoc/Петров") << "Ведущий инженер\nП.П. Петров\n";
    std::ofstream(dir_ / "Kvoc/Сидоров") << "Главный метролог\nС.С. Сидоров\n";
    // Иванов the default user, as the program's settings have had it.
    std::ofstream(dir_ / "Kvoc/nastrprg.dU") << "0\n\n\n1\n1\n\n\n0\n0\n";
  }
  void TearDown() override { fs::current_path(old_); }

  // The settings file: Иванов the default user, then lines 19 … 33 (organisation, signers).
  void settings(const std::string& org, const std::string& checker, const std::string& approver) {
    std::string lines = "0\n\n\n1\n1\n\n\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n200\n";
    lines += "0\n0\n0\n\n0\n0\n0\n\n\n" + org + "\nСлужба метрологии\nг. Самара\n\n" + checker + "\n" + approver + "\n";
    std::ofstream(dir_ / "Kvoc/nastrprg.dU") << lines;
  }
  std::string counter() { return readFile(dir_ / "Kvoc/n.dU"); }
  fs::path path(const std::string& name) { return dir_ / name; }

  tarikon::test::TempDir dir_{"tarikon_office"};
  fs::path old_;
};

TEST_F(Office, SectionsAreSwitchedByTheCommandLine) {
  const std::string budget = "Составляющие погрешности\n";
  const std::string chart = std::string(tarikon::report::kChartTitle);
  struct Case {
    std::vector<std::string> sections;
    bool budgetPage, chartSection;
  };
  const Case cases[] = {
      {{}, true, true},  // as always: the budget page with its chart
      {{"--sections", "budget"}, true, false},
      {{"--sections", "chart"}, false, true},
      {{"--sections", "none"}, false, false},
      {{"--sections", " budget , chart "}, true, true},
  };
  for (const Case& c : cases) {
    std::vector<std::string> more = c.sections;
    more.insert(more.end(), {"-o", "r.txt"});
    const Outcome r = calc(pointArgs({"report", "--defaults"}, more));
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string text = readFile(path("r.txt"));
    // The calculation itself is always there.
    EXPECT_TRUE(has(text, "  Вид расчета:")) << c.sections.size();
    EXPECT_TRUE(has(text, "________________ И.И. Иванов"));
    EXPECT_EQ(has(text, budget), c.budgetPage) << (c.sections.empty() ? "" : c.sections[1]);
    EXPECT_EQ(has(text, chart), c.chartSection) << (c.sections.empty() ? "" : c.sections[1]);
  }
  EXPECT_EQ(counter(), "5\n");
  // A section it does not know: refused before a number is taken.
  for (const char* bad : {"budget,графики", "", "budget,,chart"}) {
    const Outcome r = calc(pointArgs({"report", "--defaults"}, {"--sections", bad, "-o", "bad.txt"}));
    EXPECT_EQ(r.code, 2) << bad;
    EXPECT_FALSE(fs::exists(path("bad.txt")));
  }
  EXPECT_TRUE(has(calc(pointArgs({"report", "--defaults"}, {"--sections", "графики", "-o", "b.txt"})).err,
                  "неизвестный раздел «графики»"));
  EXPECT_EQ(counter(), "5\n");
}

TEST_F(Office, TheOrganisationHeadsTheReportAndThreePeopleSignIt) {
  settings("ООО \"Газ-Учет\"", "Петров", "Сидоров");
  Outcome r = calc(pointArgs({"report", "--defaults"}, {"-o", "r.txt"}));
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const std::string text = readFile(path("r.txt"));
  EXPECT_EQ(text.rfind("ООО \"Газ-Учет\"\nСлужба метрологии\nг. Самара\n", 0), 0u) << text.substr(0, 200);
  // The author in the conclusions as always, then who checked and who approved it.
  const auto author = text.find("________________ И.И. Иванов");
  const auto checked = text.find("Проверил:\nВедущий инженер");
  const auto approved = text.find("Утвердил:\nГлавный метролог");
  ASSERT_NE(author, std::string::npos);
  ASSERT_NE(checked, std::string::npos);
  ASSERT_NE(approved, std::string::npos);
  EXPECT_LT(author, checked);
  EXPECT_LT(checked, approved);
  EXPECT_TRUE(has(text, "________________ П.П. Петров"));
  EXPECT_TRUE(has(text, "________________ С.С. Сидоров"));

  // The HTML report: the organisation in the head of the lines, the signatures after the table.
  r = calc(pointArgs({"report", "--defaults"},
                     {"--templates", std::string(TARIKON_TEST_DIR) + "/../data", "-o", "r.html"}));
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string html = readFile(path("r.html"));
  EXPECT_TRUE(has(html, "<b>ООО &quot;Газ-Учет&quot;</b>") || has(html, "<b>ООО \"Газ-Учет\"</b>"));
  EXPECT_LT(html.find("Газ-Учет"), html.find("ОЦЕНКА ТОЧНОСТИ"));
  EXPECT_TRUE(has(html, "Утвердил:"));

  // A user removed since: told, the report goes on without that signature.
  std::ofstream(path("Kvoc/sppl.dU")) << "Иванов\nПетров\n";
  r = calc(pointArgs({"report", "--defaults"}, {"-o", "r2.txt"}));
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(has(r.err, "пользователь «Сидоров» (утвердил) удален")) << r.err;
  EXPECT_FALSE(has(readFile(path("r2.txt")), "Утвердил:"));
  EXPECT_TRUE(has(readFile(path("r2.txt")), "Проверил:"));
}

// Without the lines of the organisation and the signers the report is as it always was.
TEST_F(Office, AnOlderSettingsFileGivesTheReportAsBefore) {
  std::ofstream(path("Kvoc/nastrprg.dU")) << "0\n\n\n1\n1\n\n\n0\n0\n";
  const Outcome r = calc(pointArgs({"report", "--defaults"}, {"-o", "r.txt"}));
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string text = readFile(path("r.txt"));
  EXPECT_EQ(text.rfind("Тарикон ", 0), 0u);
  EXPECT_FALSE(has(text, "Проверил:"));
  EXPECT_FALSE(has(text, "Составил:"));
}

TEST_F(Office, ManyPointsGiveOneReportEachWithConsecutiveNumbers) {
  for (const auto& [file, name] : {std::pair{"a.dU", "ГРС-1"}, std::pair{"b.dU", "ГРС-2"}}) {
    const Outcome saved =
        calc(pointArgs({"run", "--defaults"}, {"--set", std::string("NameIzmTrub=") + name, "--save", file}));
    ASSERT_EQ(saved.err, "") << file;
  }
  fs::create_directory(path("points"));
  fs::copy_file(path("a.dU"), path("points/a.dU"));
  fs::copy_file(path("b.dU"), path("points/b.dU"));

  Outcome r = calc({"report", "a.dU", "b.dU", "--format", "txt", "-o", "out/"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(has(readFile(path("out/ГРС-1 № 1.txt")), "Расчет № 1"));
  EXPECT_TRUE(has(readFile(path("out/ГРС-2 № 2.txt")), "Расчет № 2"));
  EXPECT_TRUE(has(r.out, "1\ta.dU\t"));
  EXPECT_EQ(counter(), "2\n");

  // A folder of points, HTML.
  r = calc({"report", "points", "--format", "html", "--templates", std::string(TARIKON_TEST_DIR) + "/../data", "-o",
            "html/"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(fs::exists(path("html/ГРС-1 № 3.html")));
  EXPECT_TRUE(fs::exists(path("html/ГРС-2 № 4.html")));

  // A folder that cannot be written: nothing written, no number used.
  std::ofstream(path("blocker")) << "файл, не папка\n";
  for (const char* out : {"blocker/", "blocker/sub/"}) {
    r = calc({"report", "a.dU", "b.dU", "--format", "txt", "-o", out});
    EXPECT_EQ(r.code, 2) << out;
    EXPECT_TRUE(has(r.err, "нельзя записать отчеты")) << r.err;
  }
  EXPECT_EQ(counter(), "4\n");

  // A blocked point among them: its report is not written and takes no number; the others are.
  const Outcome blocked = calc(pointArgs({"run", "--defaults"}, {"--set", "Tstr=abc", "--save", "c.dU"}));
  ASSERT_EQ(blocked.err, "");
  r = calc({"report", "a.dU", "c.dU", "--format", "txt", "-o", "mixed/"});
  EXPECT_EQ(r.code, 1) << r.err;
  EXPECT_TRUE(fs::exists(path("mixed/ГРС-1 № 5.txt")));
  EXPECT_EQ(counter(), "5\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(path("mixed")), fs::directory_iterator()), 1);

  // More than one point needs a folder.
  EXPECT_EQ(calc({"report", "a.dU", "b.dU", "-o", "one.txt"}).code, 2);
}

// The period's page of an archive: its error as `period` computes it, only when the section is
// on and an archive is given; an archive that cannot be read refuses the report before a number
// is taken.
TEST_F(Office, ThePeriodsPageOfAnArchive) {
  std::ofstream(path("a.csv"), std::ios::binary) << "Время;V, м3;P, МПа;T, °C\n"
                                                    "01.03.2026 00:00;50;0,5;10\n"
                                                    "01.03.2026 01:00;60;0,6;12\n"
                                                    "01.03.2026 02:00;40;0,45;8\n";
  const Outcome period = calc(pointArgs({"period", "--defaults", "a.csv", "--json"}));
  ASSERT_EQ(period.code, 0) << period.err;
  const double error = nlohmann::json::parse(period.out)["error"].get<double>();
  const std::string title(tarikon::report::kPeriodPageTitle);
  const std::string caption = "Погрешность объема за период (δVc)";
  const std::string value = "±" + tarikon::text::formatRounded(error, 3, ',') + " %";
  struct Case {
    std::vector<std::string> more;
    std::string file;
    bool page;
  };
  const Case cases[] = {
      {{"--archive", "a.csv"}, "r.txt", true},
      {{"--archive", "a.csv", "--templates", std::string(TARIKON_TEST_DIR) + "/../data"}, "r.html", true},
      {{"--archive", "a.csv", "--sections", "budget"}, "b.txt", false},  // the section off
      {{}, "n.txt", false},                                            // no archive: as before
  };
  for (const Case& c : cases) {
    std::vector<std::string> more = c.more;
    more.insert(more.end(), {"-o", c.file});
    const Outcome r = calc(pointArgs({"report", "--defaults"}, more));
    ASSERT_EQ(r.code, 0) << c.file << ": " << r.err;
    const std::string text = readFile(path(c.file));
    EXPECT_EQ(has(text, title), c.page) << c.file;
    EXPECT_EQ(has(text, caption) && has(text, value), c.page) << c.file << "\n" << value;
  }
  EXPECT_EQ(counter(), "4\n");
  // An archive that cannot be read: said, nothing written, no number taken.
  std::ofstream(path("bad.csv"), std::ios::binary) << "Время;V;P;T\n01.03.2026 00:00;x;0,5;10\n";
  for (const char* archive : {"bad.csv", "none.csv"}) {
    const Outcome r = calc(pointArgs({"report", "--defaults"}, {"--archive", archive, "-o", "x.txt"}));
    EXPECT_EQ(r.code, 2) << archive;
    EXPECT_TRUE(has(r.err, "report: архив «" + std::string(archive) + "»")) << r.err;
    EXPECT_FALSE(fs::exists(path("x.txt")));
  }
  EXPECT_EQ(counter(), "4\n");
  EXPECT_EQ(calc(pointArgs({"report", "--defaults"}, {"--archive"})).code, 2);
}

}  // namespace
