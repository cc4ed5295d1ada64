// tarikon-calc plot: the chart of the error over the flow range, drawn without a display.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <map>

#include "cli_util.h"
#include "util/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// A pTZ point with a flowmeter of 10 … 100 m³/h whose error below 30 m³/h is 2 %, three
// control points, the accuracy levels and the Decree switched on.
const std::vector<std::string> kPoint = {
    "plot", "--defaults", "--set", "Tstr=10", "--set", "PizbStr=0,5", "--set", "PbarStr=750", "--set", "Tip_rst=0",
    "--set", "RstStr=0,68", "--set", "PizbPredstr=1,6", "--set", "TminStr=-50", "--set", "TmaxStr=50", "--set",
    "TipIzmBar=0", "--set", "PbarMinStr=600", "--set", "PbarMaxStr=800", "--set", "QpredMinStr=10", "--set",
    "QpredMaxStr=100", "--set", "dP1dopcheck=1", "--set", "Diap1minStr=30", "--set", "dP1dopsisStr=2", "--set",
    "KT1str=100", "--set", "KT2str=50", "--set", "KT3str=20", "--set", "KTTminStr=0", "--set", "KTTmaxStr=20",
    "--set", "KTPminStr=0,4", "--set", "KTPmaxStr=1,2", "--set", "pr_Uroven=1", "--set", "pr_Norma=1", "--set",
    "pr_U0=1"};

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> withOutput(const fs::path& file) {
  auto a = kPoint;
  a.push_back("-o");
  a.push_back(file.string());
  return a;
}

}  // namespace

TEST(CliPlot, SvgHasACurvePerConditionAndTheLimits) {
  const tarikon::test::TempDir tmp("tarikon_cli_plot");
  const fs::path& dir = tmp.path();
  const auto r = runCalcArgs(withOutput(dir / "x.svg"));
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string svg = slurp(dir / "x.svg");
  ASSERT_NE(svg.find("<svg"), std::string::npos);
  // The legend names the working point, the five conditions and the limits.
  // (The SVG may write the unit as a text element of its own.)
  for (const char* name : {"Рабочая точка", "1: 0 °C, 0,4", "2: 0 °C, 1,2", "3: 10 °C, 0,5", "4: 20 °C, 0,4",
                           "5: 20 °C, 1,2", "МПа", "Уровни точности", "Пост. № 1847"})
    EXPECT_NE(svg.find(name), std::string::npos) << name;
  // Each curve has at least 50 points: drawn as one path (a dashed pen) or as a segment per
  // pair of points in its own colour (a solid pen). The limits are lines of their own colour.
  std::map<std::string, int> segmentsByStroke;
  int curves = 0;
  std::istringstream lines(svg);
  std::string stroke;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("<g ", 0) == 0) {
      const auto at = line.find("stroke=\"");
      stroke = at == std::string::npos ? "" : line.substr(at + 8, line.find('"', at + 8) - at - 8);
    } else if (line.rfind("<polyline", 0) == 0) {
      ++segmentsByStroke[stroke];
    } else if (const auto d = line.find(" d=\"M"); line.rfind("<path", 0) == 0 && d != std::string::npos) {
      const std::string path = line.substr(d);
      if (path.find('C') == std::string::npos && std::count(path.begin(), path.end(), 'L') >= 49) ++curves;
    }
  }
  for (const auto& [colour, n] : segmentsByStroke) curves += n >= 49;
  EXPECT_GE(curves, 6);
  // PNG and PDF by the extension; another extension is a usage error.
  EXPECT_EQ(runCalcArgs(withOutput(dir / "x.png")).code, 0);
  EXPECT_EQ(slurp(dir / "x.png").substr(1, 3), "PNG");
  EXPECT_EQ(runCalcArgs(withOutput(dir / "x.pdf")).code, 0);
  EXPECT_EQ(slurp(dir / "x.pdf").substr(0, 4), "%PDF");
  EXPECT_EQ(runCalcArgs(withOutput(dir / "x.gif")).code, 2);
  // Without a table there is no chart.
  EXPECT_EQ(runCalcArgs({"plot", "--defaults", "--set", "Tstr=abc", "-o", (dir / "y.svg").string()}).code, 1);
  EXPECT_FALSE(fs::exists(dir / "y.svg"));
}

// The chart is written as every file of the program is: a FIFO or a folder in its place is
// refused at once and left as it was, and a failed write leaves the old chart whole.
TEST(CliPlot, WrittenOnlyOverARegularFile) {
  const tarikon::test::TempDir tmp("tarikon_cli_plot_safe");
  const fs::path& dir = tmp.path();
  fs::create_directories(dir / "folder.svg");
  ASSERT_EQ(::mkfifo((dir / "fifo.svg").c_str(), 0600), 0);
  for (const char* target : {"fifo.svg", "folder.svg"}) {
    const auto r = runCalcArgs(withOutput(dir / target));
    EXPECT_EQ(r.code, 2) << target;
    EXPECT_NE(r.err.find("файл не записан"), std::string::npos) << r.err;
  }
  EXPECT_TRUE(fs::is_fifo(dir / "fifo.svg"));
  EXPECT_TRUE(fs::is_directory(dir / "folder.svg"));
}

// The kind of chart is told by the extension whatever its case (the batch's CSV too); a name of
// unknown origin in the refusal is quoted and cut, its control characters written out.
TEST(CliPlot, ExtensionInAnyCaseAndTheRefusalQuoted) {
  const tarikon::test::TempDir tmp("tarikon_cli_plot_ext");
  const fs::path& dir = tmp.path();
  const auto upper = runCalcArgs(withOutput(dir / "chart.Svg"));
  ASSERT_EQ(upper.code, 0) << upper.err;
  EXPECT_NE(slurp(dir / "chart.Svg").find("<svg"), std::string::npos);
  const auto bad = runCalcArgs(withOutput(dir / "chart\x1b[2J.doc"));
  EXPECT_EQ(bad.code, 2);
  EXPECT_EQ(bad.err.find('\x1b'), std::string::npos) << bad.err;
  EXPECT_NE(bad.err.find("plot: -o ждет файл .svg, .png или .pdf: «"), std::string::npos) << bad.err;
  EXPECT_NE(bad.err.find("chart\\x1b[2J.doc»"), std::string::npos) << bad.err;
}
