// tarikon-calc report: the PDF of a complete metering point is A4 and holds the report lines,
// the filled control-point table and the conclusions with the signature; the text and HTML
// outputs come from the same report.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli_util.h"
#include "util/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// A pTZ point with GOST 30319.2, a flowmeter 10 … 100 m³/h and three control points; the
// requirements of the Decree and of the class are checked.
const std::vector<std::string> kPoint = {
    "--defaults",           "--set", "Tstr=10",          "--set", "PizbStr=0,5",      "--set", "PbarStr=750",
    "--set", "RstStr=0,68", "--set", "PizbPredstr=1,6",  "--set", "Tip_rst=0",        "--set", "TminStr=-50",
    "--set", "TmaxStr=50",  "--set", "TipIzmBar=0",      "--set", "PbarMinStr=600",   "--set", "PbarMaxStr=800",
    "--set", "QpredMinStr=10", "--set", "QpredMaxStr=100", "--set", "Diap1minStr=10", "--set", "KT1str=50",
    "--set", "KT2str=100",  "--set", "KT3str=20",        "--set", "KTTminStr=-10",    "--set", "KTTmaxStr=30",
    "--set", "KTPminStr=0,3", "--set", "KTPmaxStr=0,8",  "--set", "pr_Norma=1",       "--set", "pr_U0=1",
    "--set", "pr_U1=1",     "--set", "NameIzmTrub=Узел учета газа № 1"};

// A folder of the test as the current directory, with the report's data folder.
struct ReportDir {
  tarikon::test::TempDir temp{"tarikon_cli_report"};
  const fs::path& dir = temp.path();
  fs::path old;
  ReportDir() {
    fs::create_directories(dir / "Kvoc");
    old = fs::current_path();
    fs::current_path(dir);
    // The default user signs the report.
    std::ofstream(dir / "Kvoc" / "sppl.dU") << "Иванов\n";
    std::ofstream(dir / "Kvoc" / "Иванов") << "Инженер-метролог\nИ.И. Иванов\n";
    std::ofstream(dir / "Kvoc" / "nastrprg.dU") << "0\n\n\n1\n1\n\n\n0\n0\n";
  }
  ~ReportDir() { fs::current_path(old); }
};

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string shell(const std::string& cmd) {
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return out;
  std::array<char, 4096> buf{};
  std::size_t n = 0;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  pclose(p);
  return out;
}

std::vector<std::string> withArgs(std::vector<std::string> a, std::initializer_list<std::string> more) {
  a.insert(a.begin(), "report");
  a.insert(a.end(), more);
  return a;
}

const std::string kTemplates = std::string(TARIKON_TEST_DIR) + "/../data";

}  // namespace

TEST(CliReport, PdfIsA4WithLinesTableAndConclusions) {
  if (std::system("command -v pdftotext >/dev/null 2>&1 && command -v pdfinfo >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  ReportDir t;
  const auto r = runCalcArgs(withArgs(kPoint, {"--templates", kTemplates, "-o", "report.pdf"}));
  ASSERT_EQ(r.code, 0) << r.err;
  ASSERT_TRUE(fs::exists(t.dir / "report.pdf"));
  const std::string info = shell("pdfinfo report.pdf");
  EXPECT_NE(info.find("595 x 842 pts (A4)"), std::string::npos) << info;
  // The lines (two pages), the table with the conclusions, the budget page (which may run onto one more).
  EXPECT_TRUE(info.find("Pages:           4\n") != std::string::npos ||
              info.find("Pages:           5\n") != std::string::npos)
      << info;
  const std::string text = shell("pdftotext -layout report.pdf -");
  // The lines: the value ends in the same column as in the text, the unit follows.
  for (const char* line : {"Вид расчета:", "Оценка погрешности результатов измерений по ГОСТ Р 8.740-2023",
                           "ИЗМЕРЯЕМАЯ СРЕДА", "Температура (t)", "Избыточное давление (P)", "СРЕДСТВА ИЗМЕРЕНИЯ РАСХОДА",
                           "Диапазон измерений (Pн - Рв)", "от 0 до 1,6 МПа", "Узел учета газа № 1", "Расчет № 1"})
    EXPECT_NE(text.find(line), std::string::npos) << line;
  // The table: its captions, the conditions and the three flow points with their errors.
  for (const char* cell : {"Температура, °C", "Избыточное давление, МПа", "Расход при раб. усл.", "% от Qв", "443,816",
                           "88,7633", "±0,17", "Страница 1 из ", "Страница 3 из "})
    EXPECT_NE(text.find(cell), std::string::npos) << cell;
  // The conclusions and the signature.
  EXPECT_NE(text.find("СООТВЕТСТВУЮТ"), std::string::npos);
  EXPECT_NE(text.find("Постановлением Правительства РФ от 16.11.2020 № 1847"), std::string::npos);
  EXPECT_NE(text.find("- температуры газа от -10 до 30 °C;"), std::string::npos);
  EXPECT_NE(text.find("Инженер-метролог"), std::string::npos);
  EXPECT_NE(text.find("________________ И.И. Иванов"), std::string::npos);
  // The budget page: every result line (wrapped on the page) and the contribution table.
  std::string flat;
  for (char c : shell("pdftotext report.pdf -")) {
    if (c == '\n' || c == ' ') {
      if (!flat.empty() && flat.back() != ' ') flat += ' ';
    } else {
      flat += c;
    }
  }
  const auto page = flat.find("Составляющие погрешности");
  ASSERT_NE(page, std::string::npos);
  const std::string json = runCalcArgs([] {
                             auto a = kPoint;
                             a.insert(a.begin(), "run");
                             a.push_back("--json");
                             return a;
                           }()).out;
  std::size_t lines = 0;
  for (std::size_t at = json.find("\"results\":[") + 11; json[at] != ']'; ++lines) {
    const auto b = json.find('"', at) + 1, e = json.find('"', b);
    std::string line = json.substr(b, e - b), words;
    std::istringstream ws(line);
    for (std::string w; ws >> w;) words += (words.empty() ? "" : " ") + w;
    EXPECT_NE(flat.find(words, page), std::string::npos) << words;
    at = e + 1;
  }
  EXPECT_GT(lines, 10u);
  for (const char* cell : {"Доля, %", "Расход газа при рабочих условиях", "Коэффициент сжимаемости K"})
    EXPECT_NE(flat.find(cell, page), std::string::npos) << cell;
  // The counter advanced once.
  EXPECT_EQ(slurp(t.dir / "Kvoc" / "n.dU"), "1\n");
}

// Every page carries the heading line; the first states the date and the main result once.
TEST(CliReport, HeadingOnEveryPageDateAndResultOnTheFirst) {
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext is not installed";
  ReportDir t;
  const auto r = runCalcArgs(withArgs(kPoint, {"--templates", kTemplates, "-o", "report.pdf"}));
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string all = shell("pdftotext -layout report.pdf -");
  int pages = 0;
  for (int page = 1;; ++page) {
    const std::string text = shell("pdftotext -layout -f " + std::to_string(page) + " -l " + std::to_string(page) +
                                   " report.pdf - 2>/dev/null");
    if (text.find("Страница") == std::string::npos) break;
    ++pages;
    // The heading band at the top of the page (15 to 22 mm, in points). Not the first line of the
    // page's text: a table row that a page break splits leaves its clipped lines of the page
    // before in the PDF's text of this page, where they may fall into one line with the heading.
    const std::string first = shell("pdftotext -layout -f " + std::to_string(page) + " -l " +
                                    std::to_string(page) + " -x 0 -y 0 -W 596 -H 63 report.pdf - 2>/dev/null");
    EXPECT_NE(first.find("Тарикон 1.0.0.9"), std::string::npos) << page << ": " << first;
    EXPECT_NE(first.find("Расчет № 1"), std::string::npos) << page << ": " << first;
    const bool dated = text.find("Дата расчета: ") != std::string::npos;
    const bool result = text.find("* Относительная погрешность измерений объема газа") != std::string::npos;
    EXPECT_EQ(dated, page == 1) << page;
    EXPECT_EQ(result, page == 1) << page;
  }
  EXPECT_GE(pages, 2);
  // The result as the results show it, with its level.
  EXPECT_NE(all.find("±0,168 %"), std::string::npos);
  EXPECT_NE(all.find("Уровень точности измерений по ГОСТ Р 8.740-2023"), std::string::npos);
  for (const char* bad : {"Inf", "NaN", "Nan", "E-"}) EXPECT_EQ(all.find(bad), std::string::npos) << bad;
}

TEST(CliReport, TextAndHtmlFromTheSameReport) {
  ReportDir t;
  auto r = runCalcArgs(withArgs(kPoint, {"-o", "report.txt"}));
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string text = slurp(t.dir / "report.txt");
  EXPECT_NE(text.find("  Вид расчета:" + std::string(66, ' ') + "\n"), std::string::npos);
  EXPECT_NE(text.find("Расчет № 1"), std::string::npos);
  EXPECT_NE(text.find("443,816"), std::string::npos);
  EXPECT_NE(text.find("________________ И.И. Иванов"), std::string::npos);
  r = runCalcArgs(withArgs(kPoint, {"--templates", kTemplates, "-o", "report.html"}));
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string html = slurp(t.dir / "report.html");
  EXPECT_NE(html.find("Расчет № 2"), std::string::npos);
  EXPECT_NE(html.find("page-break-before"), std::string::npos);
  EXPECT_EQ(html.find("[Stroka]"), std::string::npos);
}

TEST(CliReport, NoReportWhileAMessageBlocksIt) {
  ReportDir t;
  const auto r = runCalcArgs({"report", "--defaults", "--set", "Tstr=abc", "-o", "x.txt"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("[1]"), std::string::npos);
  EXPECT_FALSE(fs::exists(t.dir / "x.txt"));
  EXPECT_FALSE(fs::exists(t.dir / "Kvoc" / "n.dU"));
  EXPECT_EQ(runCalcArgs(withArgs(kPoint, {"-o", "x.doc"})).code, 2);
  EXPECT_EQ(runCalcArgs(withArgs(kPoint, {"--templates", "/no/such/folder", "-o", "x.pdf"})).code, 2);
}

// The default user's card exists but cannot be read: the report is written without the
// signature, and the user is told why.
TEST(CliReport, AnUnreadableUserCardIsToldAndTheReportGoesOn) {
  ReportDir t;
  fs::remove(t.dir / "Kvoc" / "Иванов");
  fs::create_directory(t.dir / "Kvoc" / "Иванов");
  const auto r = runCalcArgs(withArgs(kPoint, {"-o", "report.txt"}));
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("report: предупреждение: не удалось прочитать «Kvoc/Иванов»"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("отчет без подписи"), std::string::npos) << r.err;
  EXPECT_EQ(slurp(t.dir / "report.txt").find("И.И. Иванов"), std::string::npos);
}
