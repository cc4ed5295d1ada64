// The analysis of a pass: the contributions of the budget terms and the curves over the flow
// range, checked against the result lines and the control-point cells the same pass wrote.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calc/analysis.h"
#include "calc/budget/error_model.h"
#include "calc/main_form.h"
#include "calc/requirements.h"
#include "report/budget_page.h"
#include "report/export.h"
#include "form_edits.h"
#include "text/number.h"

using namespace tarikon;

namespace {

// The instruments every point shares: a computing device with its own error, a flowmeter of
// 10 … 100 m³/h, a volume of 500 m³ in 10 h and three control flows.
const std::vector<std::string> kCommon = {
    "CompPogrStr=0,05", "CompVrStr=0,02",  "QpredMinStr=10", "QpredMaxStr=100", "Diap1minStr=10",
    "dP1sisstr=1",      "dp1dopStr=0,1",   "KT1str=100",     "KT2str=50",       "KT3str=20",
    "pr_V=1",           "Qstr=500",        "TauStr=10",      "pr_Uroven=1",
};
// Temperature and pressure of the T and pTZ points: a resistance thermometer, a gauge-pressure
// transducer 0 … 1,6 МПа and a barometer.
const std::vector<std::string> kTp = {
    "pr_Pbar=1",      "Tstr=10",       "PizbStr=0,5",   "PbarStr=750",     "T11str=0,15",
    "T12str=0,002",   "TminStr=-50",   "TmaxStr=50",    "TipIzmBar=0",     "PbarMinStr=600",
    "PbarMaxStr=800", "KTTminStr=0",   "KTTmaxStr=20",  "KTPminStr=0,4",   "KTPmaxStr=1,2",
};

struct Case {
  const char* name;
  std::vector<std::string> first;  // the conversion and what it shows, before the rest
  std::vector<std::string> own;
};

const Case kCases[] = {
    {"T", {"TipPer=0"}, {"PIzbMinStr=0,45", "PIzbMaxStr=0,55"}},
    {"pTZ_30319_2",
     {"TipPer=1"},
     {"Tip_rst=0", "RstStr=0,68", "N2Str=1", "CO2Str=0,5", "PizbPredstr=1,6", "TipAdddP1=0"}},
    {"pTZ_30319_3",
     {"TipPer=1", "metod=1"},
     {"sostav[1,1]=95", "sostav[1,2]=3", "sostav[1,3]=1", "sostav[1,9]=0,7", "sostav[1,10]=0,3",
      "PizbPredstr=1,6"}},
    {"rho",
     {"TipPer=2"},
     {"rrab_Str=5", "rst_str=0,7", "RrabMinStr=0", "RrabMaxStr=10", "RrabPogrStr=0,1", "RstMinStr=0,6",
      "RstMaxStr=1", "Rst1PogrStr=0,1", "KTrrabminStr=4", "KTrrabMaxStr=6", "KTrstMinStr=0,68",
      "KTrstMaxStr=0,72"}},
};

struct Point {
  calc::ManualTimer timer;
  calc::MainForm main{timer, ','};
  form::Form& f = main.form();

  Point(const Case& c, int raschet) {
    main.ClearInputs();
    for (const auto& e : c.first) test::applyEdit(f, e);
    f.userSetIndex("Raschet", raschet);
    for (const auto& e : kCommon) test::applyEdit(f, e);
    if (c.first[0] != "TipPer=2")
      for (const auto& e : kTp) test::applyEdit(f, e);
    for (const auto& e : c.own) test::applyEdit(f, e);
    main.recalc().TimerProvTimer();
  }
  const calc::PassResult& result() { return *main.recalc().result(); }
};

// The number a result line shows: the last number before its unit.
double shownNumber(const std::string& line) {
  std::string s = line;
  while (!s.empty() && (s.back() == '%' || s.back() == ' ')) s.pop_back();
  std::size_t b = s.size();
  while (b > 0 && std::string_view("0123456789,-").find(s[b - 1]) != std::string_view::npos) --b;
  std::string n = s.substr(b);
  for (char& ch : n)
    if (ch == ',') ch = '.';
  return std::stod(n);
}

std::string formatted(double v) { return calc::budget::formatComponent(v, ','); }

class BudgetAnalysis : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(BudgetAnalysis, SharesAndValuesAgreeWithTheResultLines) {
  const Case& c = kCases[std::get<0>(GetParam())];
  const int raschet = std::get<1>(GetParam());
  Point p(c, raschet);
  const calc::PassResult& r = p.result();
  std::string msgs;
  for (const auto& m : r.messageLines) msgs += m + "\n";
  ASSERT_TRUE(r.analysis.computed) << c.name << "\n" << msgs;
  const calc::Analysis& a = r.analysis;
  const double k = raschet == 1 ? 2 : 1;  // the total is the expanded uncertainty

  double shares = 0, squares = 0;
  int withLine = 0;
  for (const calc::Contribution& t : a.contributions) {
    shares += t.share;
    squares += (t.coefficient * t.value) * (t.coefficient * t.value);
    double lineShares = 0;
    for (const calc::ContributionLine& l : t.lines) {
      lineShares += l.share;
      ASSERT_FALSE(l.resultLines.empty() && l.text.rfind("Влияние", 0) != 0) << l.text;
      double written = 0;
      for (int i : l.resultLines) written += shownNumber(r.results[static_cast<std::size_t>(i)]);
      if (l.resultLines.size() == 1) {
        EXPECT_EQ(formatted(l.value), formatted(written)) << l.text;
      } else if (!l.resultLines.empty()) {
        // Two lines added arithmetically: each rounded to 3 places.
        EXPECT_NEAR(l.value, written, 0.001) << l.text;
      }
    }
    // The lines under a term make up the term's share, except the compressibility's lines
    // whose method errors the device may already include.
    if (!t.lines.empty()) EXPECT_NEAR(lineShares, t.share, 1e-9) << t.name;
    if (t.resultLine >= 0) {
      ++withLine;
      EXPECT_EQ(formatted(t.value), formatted(shownNumber(r.results[static_cast<std::size_t>(t.resultLine)])))
          << t.name << ": " << r.results[static_cast<std::size_t>(t.resultLine)];
    }
    EXPECT_NEAR(t.without, std::sqrt(std::max(0.0, a.total * a.total - (t.coefficient * t.value * k) *
                                                                            (t.coefficient * t.value * k))),
                1e-9);
  }
  EXPECT_GE(withLine, 3) << c.name;
  EXPECT_NEAR(shares, 100, 0.01) << c.name;
  ASSERT_GE(a.totalLine, 0);
  const std::string& summary = r.results[static_cast<std::size_t>(a.totalLine)];
  EXPECT_EQ(summary.substr(summary.size() - formatted(k * std::sqrt(squares)).size() - 2),
            formatted(k * std::sqrt(squares)) + " %")
      << summary;
}

TEST_P(BudgetAnalysis, CurvesGiveTheTableCellsAtTheControlFlows) {
  const Case& c = kCases[std::get<0>(GetParam())];
  const int raschet = std::get<1>(GetParam());
  Point p(c, raschet);
  const calc::PassResult& r = p.result();
  ASSERT_TRUE(r.analysis.computed) << c.name;
  const calc::Analysis& a = r.analysis;
  ASSERT_EQ(a.curves.size(), 6u);
  EXPECT_TRUE(a.curves[0].working);
  int compared = 0;
  for (int col = 2; col <= 6; ++col) {
    const calc::ErrorCurve& curve = a.curves[static_cast<std::size_t>(col - 1)];
    EXPECT_GE(curve.flows.size(), 50u);
    for (int row = 4; row <= 9; ++row) {
      const std::string& cell = r.cells.at(col, row);
      const std::string& flowCell = r.cells.at(0, row);
      if (cell.empty() || cell.find(" - ") != std::string::npos) continue;
      const double q = std::stod(flowCell.substr(0, flowCell.find(' ')));
      std::size_t i = 0;
      while (i < curve.flows.size() && std::fabs(curve.flows[i] - q) > 1e-9 * q) ++i;
      ASSERT_LT(i, curve.flows.size()) << q;
      // The cell: the other flow, a line break, the sign, δ rounded to 2 significant digits.
      std::string shown = cell.substr(cell.find('\n') + 1);
      if (shown.rfind("±", 0) == 0) shown = shown.substr(2);
      shown = shown.substr(0, shown.find(' '));
      // (read as a number: the cell writes both digits, "1,0")
      EXPECT_EQ(text::parseDecimal(shown, ','), text::OkruglZnach(2, curve.values[i]))
          << c.name << " col " << col << " row " << row << ": " << shown;
      ++compared;
    }
  }
  EXPECT_GE(compared, 10);
  // The level limits are drawn over the whole range.
  EXPECT_FALSE(a.limits.empty());
}

INSTANTIATE_TEST_SUITE_P(Conversions, BudgetAnalysis,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(kCases))),
                                            ::testing::Values(0, 1)),
                         [](const auto& info) {
                           return std::string(kCases[std::get<0>(info.param)].name) +
                                  (std::get<1>(info.param) ? "_uncertainty" : "_errors");
                         });

TEST(CurveFlows, DenserAboutABoundaryAndKeepTheGivenFlows) {
  const auto q = calc::curveFlows(10, 100, {30}, {55.5, 200});
  ASSERT_GE(q.size(), 65u);
  EXPECT_EQ(q.front(), 10);
  EXPECT_EQ(q.back(), 100);
  EXPECT_NE(std::find(q.begin(), q.end(), 55.5), q.end());
  EXPECT_EQ(std::find(q.begin(), q.end(), 200), q.end());
  EXPECT_NE(std::find(q.begin(), q.end(), 30), q.end());
  int near = 0;
  for (double x : q) near += std::fabs(x - 30) < 3;
  EXPECT_GE(near, 8);
  EXPECT_TRUE(std::is_sorted(q.begin(), q.end()));
}

TEST(LineCaption, DropsTheNumberAndTheUnit) {
  EXPECT_EQ(calc::lineCaption("Основная относительная погрешность расходомера (счетчика) ±2,828%"),
            "Основная относительная погрешность расходомера (счетчика)");
  EXPECT_EQ(calc::lineCaption("Относительная погрешность измерений температуры газа ±0,06 %"),
            "Относительная погрешность измерений температуры газа");
  EXPECT_EQ(calc::lineCaption("Относительная стандартная неопределенность измерений температуры газа 0,03 %"),
            "Относительная стандартная неопределенность измерений температуры газа");
}

// A result line as caption, value and unit: by hand.
TEST(Export, ResultLineValues) {
  struct Case {
    const char *line, *caption, *value, *unit;
  } cases[] = {
      {"Относительная погрешность измерений температуры газа ±0,188 %", "Относительная погрешность измерений температуры газа", "0,188", "%"},
      {"Основная относительная погрешность расходомера (счетчика) ±1%", "Основная относительная погрешность расходомера (счетчика)", "1", "%"},
      {"Плотность при рабочих условиях  4,21823 кг/м³", "Плотность при рабочих условиях", "4,21823", "кг/м³"},
      {"Коэффициент влияния давления газа на коэффициент сжимаемости газа (Z/Zc) -0,01236",
       "Коэффициент влияния давления газа на коэффициент сжимаемости газа (Z/Zc)", "-0,01236", ""},
      {"Составляющая, вносимая вычислителем, ±0,05 %", "Составляющая, вносимая вычислителем", "0,05", "%"},
      {"Атмосферное давление 750 мм рт.ст.", "Атмосферное давление", "750", "мм рт.ст."},
      {"Параметры газа", "Параметры газа", "", ""},
  };
  for (const Case& c : cases) {
    const auto v = report::resultLineValues(c.line, ',');
    EXPECT_EQ(v[0], c.caption) << c.line;
    EXPECT_EQ(v[1], c.value) << c.line;
    EXPECT_EQ(v[2], c.unit) << c.line;
  }
}

TEST(Export, CsvForASpreadsheetAndTheTableForTheClipboard) {
  Point p(kCases[1], 0);
  const calc::PassResult& r = p.result();
  ASSERT_TRUE(r.analysis.computed);
  const std::string csv = report::exportCsv(r, ',');
  ASSERT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF");
  // Every result line as its caption, value and unit, each in a cell of its own.
  for (const std::string& l : r.results) {
    const auto v = report::resultLineValues(l, ',');
    EXPECT_FALSE(v[1].empty()) << l;
    EXPECT_NE(csv.find("\r\n" + report::csvField(v[0]) + ";" + v[1] + ";" + v[2] + "\r\n"), std::string::npos) << l;
  }
  EXPECT_NE(csv.find("\r\n100;100;"), std::string::npos);
  // The control points: flow, error and level of each condition apart.
  const auto from = csv.find("Таблица контрольных точек");
  const std::string table = csv.substr(from, csv.find("Составляющие погрешности") - from);
  EXPECT_EQ(table.find("±"), std::string::npos) << table;
  EXPECT_EQ(table.find(" ("), std::string::npos) << table;
  EXPECT_NE(csv.find("\r\nРасход газа при рабочих условиях;;"), std::string::npos);
  EXPECT_EQ(report::csvField("a;b"), "\"a;b\"");
  EXPECT_EQ(report::csvField("say \"x\""), "\"say \"\"x\"\"\"");
  EXPECT_EQ(report::csvField("±1,5"), "±1,5");
  EXPECT_EQ(report::csvField("100 "), "\"100 \"");
  const std::string tsv = report::controlPointsTsv(r.cells);
  int flows = 0;
  for (int row = 4; row < calc::ControlPointCells::kRows; ++row) flows += !r.cells.at(0, row).empty();
  // Three rows of headings and one per flow; two flow columns and three per condition.
  EXPECT_EQ(std::count(tsv.begin(), tsv.end(), '\n'), 3 + flows);
  EXPECT_EQ(std::count(tsv.begin(), tsv.end(), '\t'), (3 + flows) * 16);
  const auto rows = report::controlPointValueRows(r.cells);
  for (std::size_t i = 3; i < rows.size(); ++i)
    for (int k = 0; k < 5; ++k) {
      const std::string& error = rows[i][static_cast<std::size_t>(3 + 3 * k)];
      if (!error.empty()) EXPECT_TRUE(text::parseDecimal(error, ',').has_value()) << error;
    }
  // The budget page carries every line the results area shows and the contribution table.
  const std::string page = report::budgetPageText(r, ',');
  for (const std::string& l : r.results) EXPECT_NE(page.find(l), std::string::npos) << l;
  EXPECT_NE(report::budgetPageHtml(r, ',').find(report::kCurveChartImage), std::string::npos);
}

}  // namespace
