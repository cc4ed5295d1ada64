// The analysis of a pass: the contributions of the budget terms and the curves over the flow
// range, checked against the result lines and the control-point cells the same pass wrote.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "calc/analysis.h"
#include "calc/budget/error_model.h"
#include "calc/main_form.h"
#include "calc/requirements.h"
#include "calc/message_ids.h"
#include "report/budget_page.h"
#include "report/templates.h"
#include "report/export.h"
#include "util/metering_point.h"
#include "text/number.h"

using namespace tarikon;

namespace {

// The T, pTZ (GOST 30319.2) and ρ points of tests/util, and a pTZ point by GOST 30319.3.
const test::PointKind kCases[] = {
    test::kTPoint,
    test::kPtzPoint,
    {"pTZ_30319_3",
     {"TipPer=1", "metod=1"},
     {"sostav[1,1]=95", "sostav[1,2]=3", "sostav[1,3]=1", "sostav[1,9]=0,7", "sostav[1,10]=0,3",
      "PizbPredstr=1,6"}},
    test::kRhoPoint,
};

using Point = test::MeteringPoint;

// The number a result line shows: the last number before its unit.
double shownNumber(const std::string& line) {
  // Strips only trailing '%' and spaces, then walks back over digits, commas and minus signs.
  // "…газа ±0,188 %" becomes "0,188" and then 0.188. std::stod throws when nothing numeric is
  // left.
  std::string s = line;
  while (!s.empty() && (s.back() == '%' || s.back() == ' ')) s.pop_back();
  std::size_t b = s.size();
  while (b > 0 && std::string_view("0123456789,-").find(s[b - 1]) != std::string_view::npos) --b;
  std::string n = s.substr(b);
  // The lines use a decimal comma; std::stod reads a dot.
  for (char& ch : n)
    if (ch == ',') ch = '.';
  return std::stod(n);
}

// Values are compared as the budget prints them, so two numbers agree when they round to the same
// shown text.
std::string formatted(double v) { return calc::budget::formatComponent(v, ','); }

// Parameters: an index into kCases, and the Raschet switch, where 0 is errors and 1 is
// uncertainty.
class BudgetAnalysis : public ::testing::TestWithParam<std::tuple<int, int>> {};

// Walks each term of the budget and checks it against the lines this pass printed. Shares must add
// to 100 %. The coefficient-weighted values, summed in squares, must give the printed total. Each
// term's "without" must be the total with that one term taken out.
TEST_P(BudgetAnalysis, SharesAndValuesAgreeWithTheResultLines) {
  const test::PointKind& c = kCases[std::get<0>(GetParam())];
  const int raschet = std::get<1>(GetParam());
  Point p(c, raschet);
  const calc::PassResult& r = p.result();
  std::string msgs;
  for (const auto& m : r.messageLines) msgs += m + "\n";
  ASSERT_TRUE(r.analysis.computed) << c.name << "\n" << msgs;
  const calc::Analysis& a = r.analysis;
  // In uncertainty mode the printed total is expanded with a coverage factor of 2, so each squared
  // term is scaled by k before it is compared with the total.
  const double k = raschet == 1 ? 2 : 1;  // the total is the expanded uncertainty

  double shares = 0, squares = 0;
  int withLine = 0;
  for (const calc::Contribution& t : a.contributions) {
    shares += t.share;
    // The root of this sum, times k, is later matched against the total line's number.
    squares += (t.coefficient * t.value) * (t.coefficient * t.value);
    double lineShares = 0;
    for (const calc::ContributionLine& l : t.lines) {
      lineShares += l.share;
      // A line tied to no result line must be an influence line, whose caption begins with
      // "Влияние".
      ASSERT_FALSE(l.resultLines.empty() && l.text.rfind("Влияние", 0) != 0) << l.text;
      double written = 0;
      // A contribution line may stand for several result lines; their shown numbers are added.
      for (int i : l.resultLines) written += shownNumber(r.results()[static_cast<std::size_t>(i)]);
      if (l.resultLines.size() == 1) {
        // With one source line the value must print identically; two lines each rounded to 3
        // places can differ by up to 0.001.
        EXPECT_EQ(formatted(l.value), formatted(written)) << l.text;
      } else if (!l.resultLines.empty()) {
        // Two lines added arithmetically: each rounded to 3 places.
        EXPECT_NEAR(l.value, written, 0.001) << l.text;
      }
    }
    // The lines under a term make up the term's share, except the compressibility's lines
    // whose method errors the device may already include.
    if (!t.lines.empty()) EXPECT_NEAR(lineShares, t.share, 1e-9) << t.name;
    // A negative resultLine means the term has no line of its own in the results area.
    if (t.resultLine >= 0) {
      ++withLine;
      EXPECT_EQ(formatted(t.value), formatted(shownNumber(r.results()[static_cast<std::size_t>(t.resultLine)])))
          << t.name << ": " << r.results()[static_cast<std::size_t>(t.resultLine)];
    }
    // Worked example: total 1,081, a term with coefficient 1 and value 1, k 1. Then sqrt(1,1686 −
    // 1) ≈ 0,41. The max with 0 keeps the root defined when the term alone exceeds the total.
    EXPECT_NEAR(t.without, std::sqrt(std::max(0.0, a.total * a.total - (t.coefficient * t.value * k) *
                                                                            (t.coefficient * t.value * k))),
                1e-9);
  }
  // At least three terms of every point kind must be tied to a printed line.
  EXPECT_GE(withLine, 3) << c.name;
  EXPECT_NEAR(shares, 100, 0.01) << c.name;
  ASSERT_GE(a.totalLine, 0);
  const std::string summary = r.results()[static_cast<std::size_t>(a.totalLine)];
  // The tail of the summary line, the number plus " %", must be the root-sum-square recomputed
  // here.
  EXPECT_EQ(summary.substr(summary.size() - formatted(k * std::sqrt(squares)).size() - 2),
            formatted(k * std::sqrt(squares)) + " %")
      << summary;
}

TEST_P(BudgetAnalysis, CurvesGiveTheTableCellsAtTheControlFlows) {
  const test::PointKind& c = kCases[std::get<0>(GetParam())];
  const int raschet = std::get<1>(GetParam());
  Point p(c, raschet);
  const calc::PassResult& r = p.result();
  ASSERT_TRUE(r.analysis.computed) << c.name;
  const calc::Analysis& a = r.analysis;
  // Curve 0 is the working point. Curves 1 to 5 belong to the five condition columns 2 to 6, hence
  // col − 1.
  ASSERT_EQ(a.curves.size(), 6u);
  EXPECT_TRUE(a.curves[0].working);
  int compared = 0;
  for (int col = 2; col <= 6; ++col) {
    const calc::ErrorCurve& curve = a.curves[static_cast<std::size_t>(col - 1)];
    EXPECT_GE(curve.flows.size(), 50u);
    // Rows 4 to 9 of the control-point table hold the flows.
    for (int row = 4; row <= 9; ++row) {
      const std::string& cell = r.cells.at(col, row);
      const std::string& flowCell = r.cells.at(0, row);
      // Empty cells and cells holding " - " have no error to compare.
      if (cell.empty() || cell.find(" - ") != std::string::npos) continue;
      // The flow cell is written with a trailing space, such as "50 "; only the part before it is
      // read.
      const double q = std::stod(flowCell.substr(0, flowCell.find(' ')));
      std::size_t i = 0;
      while (i < curve.flows.size() && std::fabs(curve.flows[i] - q) > 1e-9 * q) ++i;
      ASSERT_LT(i, curve.flows.size()) << q;
      // The cell: the other flow, a line break, the sign, δ rounded to 2 significant digits.
      std::string shown = cell.substr(cell.find('\n') + 1);
      // "±" takes two bytes in UTF-8, so substr(2) drops the sign alone.
      if (shown.rfind("±", 0) == 0) shown = shown.substr(2);
      // This cuts off the level suffix, such as " (В)".
      shown = shown.substr(0, shown.find(' '));
      // (read as a number: the cell writes both digits, "1,0")
      EXPECT_EQ(text::parseDecimal(shown, ','), text::OkruglZnach(2, curve.values[i]))
          << c.name << " col " << col << " row " << row << ": " << shown;
      ++compared;
    }
  }
  // Fewer than 10 compared cells would leave the check too thin to mean much.
  EXPECT_GE(compared, 10);
  // The level limits are drawn over the whole range.
  EXPECT_FALSE(a.limits.empty());
}

// The generated names read like "pTZ_30319_3_uncertainty", one per point kind and mode.
INSTANTIATE_TEST_SUITE_P(Conversions, BudgetAnalysis,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(kCases))),
                                            ::testing::Values(0, 1)),
                         [](const auto& info) {
                           return std::string(kCases[std::get<0>(info.param)].name) +
                                  (std::get<1>(info.param) ? "_uncertainty" : "_errors");
                         });

// The range is 10 to 100 with a boundary at 30. The given flows 55,5 and 200 must behave
// differently: 55,5 lies inside the range and is kept, while 200 lies outside and is absent.
TEST(CurveFlows, DenserAboutABoundaryAndKeepTheGivenFlows) {
  const auto q = calc::curveFlows(10, 100, {30}, {55.5, 200});
  ASSERT_GE(q.size(), 65u);
  EXPECT_EQ(q.front(), 10);
  EXPECT_EQ(q.back(), 100);
  EXPECT_NE(std::find(q.begin(), q.end(), 55.5), q.end());
  EXPECT_EQ(std::find(q.begin(), q.end(), 200), q.end());
  EXPECT_NE(std::find(q.begin(), q.end(), 30), q.end());
  int near = 0;
  // Counts points within 3 of the boundary; at least 8 show the sampling is denser there.
  for (double x : q) near += std::fabs(x - 30) < 3;
  EXPECT_GE(near, 8);
  EXPECT_TRUE(std::is_sorted(q.begin(), q.end()));
}

TEST(LineCaption, TheTextWithoutTheSignBeforeTheNumber) {
  EXPECT_EQ(calc::budget::lineCaption("Основная относительная погрешность расходомера (счетчика) ±"),
            "Основная относительная погрешность расходомера (счетчика)");
  const calc::budget::LineText t{"Относительная погрешность измерений температуры газа ±",
                                 "Относительная стандартная неопределенность измерений температуры газа ", " %"};
  // With a LineText the caption follows the mode: the error text, or the uncertainty text. In each
  // case the trailing sign and space are dropped.
  EXPECT_EQ(calc::budget::lineCaption(t, form::Raschet::Errors), "Относительная погрешность измерений температуры газа");
  EXPECT_EQ(calc::budget::lineCaption(t, form::Raschet::Uncertainty),
            "Относительная стандартная неопределенность измерений температуры газа");
}

// Each line of the contribution table is named by the caption its step kept: the result line it
// stands for begins with it, whatever number follows.
TEST(LineCaption, EveryContributionLineNamesItsResultLine) {
  // Every point kind in both modes must name at least one result line by its caption.
  for (const test::PointKind& c : kCases)
    for (int raschet : {0, 1}) {
      Point p(c, raschet);
      const calc::PassResult& r = p.result();
      ASSERT_TRUE(r.analysis.computed) << c.name;
      int named = 0;
      for (const calc::Contribution& t : r.analysis.contributions)
        for (const calc::ContributionLine& l : t.lines) {
          // Two lines of one instrument added arithmetically: "caption + caption".
          std::size_t from = 0;
          for (int at : l.resultLines) {
            // A joined text is "caption + caption". When no separator is left, find returns npos,
            // and the min clamps it to the end of the text.
            const std::size_t to = std::min(l.text.find(" + ", from), l.text.size());
            const std::string caption = l.text.substr(from, to - from);
            const std::string line = r.results().at(static_cast<std::size_t>(at));
            EXPECT_FALSE(caption.empty()) << line;
            EXPECT_EQ(line.rfind(caption, 0), 0u) << c.name << ": " << caption << " | " << line;
            // Skips the three characters of " + " to reach the next caption.
            from = to + 3;
            ++named;
          }
        }
      EXPECT_GT(named, 0) << c.name;
    }
}

// A result line built from its text, number and suffix, with its caption, value and unit: by hand.
TEST(Export, ResultLineValues) {
  // Each case gives the pieces, the joined line, and the caption, value and unit the split must
  // recover. The caption loses trailing spaces, "±" and a trailing comma. The unit loses its
  // leading space. An empty number leaves value and unit empty.
  struct Case {
    const char *text, *number, *suffix, *line, *caption, *value, *unit;
  } cases[] = {
      {"Относительная погрешность измерений температуры газа ±", "0,188", " %",
       "Относительная погрешность измерений температуры газа ±0,188 %", "Относительная погрешность измерений температуры газа", "0,188", "%"},
      {"Основная относительная погрешность расходомера (счетчика) ±", "1", "%",
       "Основная относительная погрешность расходомера (счетчика) ±1%", "Основная относительная погрешность расходомера (счетчика)", "1", "%"},
      {"Плотность при рабочих условиях  ", "4,21823", " кг/м³",
       "Плотность при рабочих условиях  4,21823 кг/м³", "Плотность при рабочих условиях", "4,21823", "кг/м³"},
      {"Коэффициент влияния давления газа на коэффициент сжимаемости газа (Z/Zc) ", "-0,01236", "",
       "Коэффициент влияния давления газа на коэффициент сжимаемости газа (Z/Zc) -0,01236",
       "Коэффициент влияния давления газа на коэффициент сжимаемости газа (Z/Zc)", "-0,01236", ""},
      {"Составляющая, вносимая вычислителем, ±", "0,05", " %",
       "Составляющая, вносимая вычислителем, ±0,05 %", "Составляющая, вносимая вычислителем", "0,05", "%"},
      {"Атмосферное давление ", "750", " мм рт.ст.", "Атмосферное давление 750 мм рт.ст.", "Атмосферное давление", "750", "мм рт.ст."},
      {"Параметры газа", "", "", "Параметры газа", "Параметры газа", "", ""},
  };
  for (const Case& c : cases) {
    const calc::ResultLine v = calc::resultLine(c.text, c.number, c.suffix);
    EXPECT_EQ(v.text, c.line) << c.line;
    EXPECT_EQ(v.caption, c.caption) << c.line;
    EXPECT_EQ(v.value, c.value) << c.line;
    EXPECT_EQ(v.unit, c.unit) << c.line;
  }
}

TEST(Export, CsvForASpreadsheetAndTheTableForTheClipboard) {
  Point p(kCases[1], 0);
  const calc::PassResult& r = p.result();
  ASSERT_TRUE(r.analysis.computed);
  const std::string csv = report::exportCsv(r, ',');
  // The CSV starts with the UTF-8 byte order mark, so a spreadsheet reads the Cyrillic correctly.
  ASSERT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF");
  // Every result line as its caption, value and unit, each in a cell of its own.
  ASSERT_EQ(r.resultRecords.size(), r.results().size());
  for (const calc::ResultLine& l : r.resultRecords) {
    EXPECT_FALSE(l.value.empty()) << l.text;
    // Rows end with CRLF, and cells are separated by ';' since ',' is the decimal separator.
    EXPECT_NE(csv.find("\r\n" + report::csvField(l.caption) + ";" + l.value + ";" + l.unit + "\r\n"), std::string::npos)
        << l.text;
  }
  // A flow row: the flow at 100 m³/h written in both flow columns.
  EXPECT_NE(csv.find("\r\n100;100;"), std::string::npos);
  // The control points: flow, error and level of each condition apart.
  const auto from = csv.find("Таблица контрольных точек");
  const std::string table = csv.substr(from, csv.find("Составляющие погрешности") - from);
  // In the CSV's control-point section the cells are split apart, so neither the "±" nor the "
  // (level)" suffix of the table cells appears.
  EXPECT_EQ(table.find("±"), std::string::npos) << table;
  EXPECT_EQ(table.find(" ("), std::string::npos) << table;
  EXPECT_NE(csv.find("\r\nРасход газа при рабочих условиях;;"), std::string::npos);
  EXPECT_EQ(report::csvField("a;b"), "\"a;b\"");
  EXPECT_EQ(report::csvField("say \"x\""), "\"say \"\"x\"\"\"");
  EXPECT_EQ(report::csvField("±1,5"), "±1,5");
  // csvField quotes a field holding ';' or a quote, doubling the inner quotes. It also quotes a
  // field with a trailing space, so "100 " survives a spreadsheet.
  EXPECT_EQ(report::csvField("100 "), "\"100 \"");
  const std::string tsv = report::controlPointsTsv(r.cells);
  int flows = 0;
  for (int row = 4; row < calc::ControlPointCells::kRows; ++row) flows += !r.cells.at(0, row).empty();
  // Three rows of headings and one per flow; two flow columns and three per condition.
  EXPECT_EQ(std::count(tsv.begin(), tsv.end(), '\n'), 3 + flows);
  // 16 tabs per line make 17 columns: two flow columns plus three for each of the five conditions.
  EXPECT_EQ(std::count(tsv.begin(), tsv.end(), '\t'), (3 + flows) * 16);
  const auto rows = report::controlPointValueRows(r.cells);
  for (std::size_t i = 3; i < rows.size(); ++i)
    for (int k = 0; k < 5; ++k) {
      // In the value rows the error of condition k sits at column 3 + 3k, and it must parse as a
      // plain decimal.
      const std::string& error = rows[i][static_cast<std::size_t>(3 + 3 * k)];
      if (!error.empty()) EXPECT_TRUE(text::parseDecimal(error, ',').has_value()) << error;
    }
  // The budget page carries every line the results area shows and the contribution table.
  const std::string page = report::budgetPageText(r, ',');
  // The budget page must repeat every result line verbatim. Its HTML form must reference the curve
  // chart image.
  for (const std::string& l : r.results()) EXPECT_NE(page.find(l), std::string::npos) << l;
  EXPECT_NE(report::budgetPageHtml(r, ',').find(report::kCurveChartImage), std::string::npos);
}

// A requirement that fails without blocking must leave the budget in place. The failing messages
// come first, and every result line still appears in the page, the HTML and the CSV, for both
// separators.
TEST(Export, WithOnlyTheRequirementsFailingTheBudgetLinesStayUnderTheMessages) {
  // Class А of STO Gazprom 5.37-2020 asks at most 2,5 %: a flowmeter of 3 % alone fails it.
  Point p(kCases[1], 0, {"dP1sisstr=3", "pr_Norma=1", "pr_U1=1", "Klass=0"});
  const calc::PassResult& r = p.result();
  // The class message is raised, yet nothing blocks, so the report stays enabled and both messages
  // and results are shown.
  ASSERT_TRUE(r.raised(calc::msg::kClassNotMet));
  ASSERT_EQ(r.blocking, 0);
  ASSERT_TRUE(r.reportEnabled);
  ASSERT_EQ(r.shown(), calc::Shown::Both);
  ASSERT_TRUE(r.analysis.computed);
  EXPECT_FALSE(r.verdicts.classMet);
  EXPECT_TRUE(r.verdicts.classAsked());
  ASSERT_FALSE(r.results().empty());
  for (char sep : {',', '.'}) {
    const std::string page = report::budgetPageText(r, sep);
    const std::string html = report::budgetPageHtml(r, sep);
    const std::string csv = report::exportCsv(r, sep);
    for (const std::string& l : r.results()) {
      EXPECT_NE(page.find(l), std::string::npos) << l;
      EXPECT_NE(html.find(report::escapeHtml(l)), std::string::npos) << l;
    }
    for (const calc::ResultLine& l : r.resultRecords)
      EXPECT_NE(csv.find("\r\n" + text::csvLine(std::vector<std::string>{l.caption, l.value, l.unit})), std::string::npos)
          << l.text;
    for (const std::string& l : r.messageLines) {
      EXPECT_NE(page.find(l), std::string::npos) << l;
      EXPECT_NE(csv.find(report::csvField(l)), std::string::npos) << l;
    }
    // The first message must come before the first result line on the page.
    EXPECT_LT(page.find(r.messageLines.front()), page.find(r.results().front()));
  }
}

}  // namespace
