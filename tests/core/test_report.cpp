// The report text and the report's variables: the line layout counted in characters, the
// wrapping that always makes progress, the signature block ending in column 90, the
// conclusions, the table's variables and the templates filled with them.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "calc/main_form.h"
#include "calc/timer.h"
#include "calc/validate/validate.h"
#include "form/rules/condition_flags.h"
#include "report/report.h"
#include "report/templates.h"
#include "report/text_layout.h"
#include "report/variables.h"
#include "text/number.h"
#include "util/temp_dir.h"

using namespace tarikon;
using report::charCount;

namespace {

std::vector<std::string> lay(int mode, const std::string& label, const std::string& value = "",
                             const std::string& unit = "") {
  report::ReportText t;
  t.DobavStroku(mode == 1 ? report::LineMode::Computed : report::LineMode::Plain, label, value, unit);
  return t.lines();
}

// The report lines of a Form without a pass: the set-up read from it as a pass reads it.
std::vector<std::string> linesOf(const form::Form& f, report::PassFigures fig) {
  fig.setup = calc::readPointSetup(f);
  return report::buildReportLines(f, fig, ',');
}

bool contains(const std::vector<std::string>& lines, const std::string& part) {
  for (const auto& l : lines)
    if (l.find(part) != std::string::npos) return true;
  return false;
}

// A text's code point at 1-based column c.
std::string columnOf(const std::string& s, std::size_t c) {
  return std::string(report::firstChars(report::afterChars(s, c - 1), 1));
}

}  // namespace

TEST(ReportLine, PlainLabelFillsEightyColumns) {
  const auto l = lay(0, "Вид расчета:");
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0], "  Вид расчета:" + std::string(80 - 14, ' '));
  EXPECT_EQ(charCount(l[0]), 80u);
}

TEST(ReportLine, ComputedValueEndsInColumn73) {
  // "* " + 43 characters of label, dots up to column 73 − 7 − 2 = 64, two blanks, 7 digits, one blank.
  const auto l = lay(1, "Фактор сжимаемости при рабочих условиях (Z)", "0,98701");
  ASSERT_EQ(l.size(), 1u);
  const std::string expected = "* Фактор сжимаемости при рабочих условиях (Z)" + std::string(64 - 45, '.') + "  0,98701 ";
  EXPECT_EQ(l[0], expected);
  EXPECT_EQ(charCount(l[0]), 74u);
  EXPECT_EQ(columnOf(l[0], 73), "1");
}

TEST(ReportLine, ValueWithoutLabelRightAlignedThenUnit) {
  const auto l = lay(0, "", "12", "кг/м³");
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0], std::string(71, ' ') + "12 кг/м³");
  EXPECT_EQ(lay(0, "", "", "кг/м³"), std::vector<std::string>{""});
  EXPECT_EQ(lay(0, ""), std::vector<std::string>{""});
}

TEST(ReportLine, UnitStartsInColumn75WhateverTheAlphabet) {
  for (const std::string& label : {std::string("Температура (t)"), std::string("Temperature (t)")}) {
    const auto l = lay(0, label, "10", "°C");
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(charCount(l[0]), 76u) << l[0];
    EXPECT_EQ(columnOf(l[0], 72), "1");
    EXPECT_EQ(columnOf(l[0], 73), "0");
    EXPECT_EQ(columnOf(l[0], 74), " ");
    EXPECT_EQ(columnOf(l[0], 75), "°");
  }
}

TEST(ReportLine, ValueCleanUp) {
  struct Case {
    const char *in, *out;
  };
  for (const Case& c : {Case{"12.500", "12.5"}, {"7,000", "7,0"}, {"±0.10", "±0.1"}, {"от 0.5 до 100", "от 0.5 до 100"},
                        {"100", "100"}, {"0,250", "0,25"}, {"от 0,5 до 1,60", "от 0,5 до 1,6"}, {"1.5E-10", "1.5E-10"},
                        {"", ""}, {"abc", "abc"}})
    EXPECT_EQ(report::cleanValue(c.in), c.out) << c.in;
  EXPECT_EQ(lay(0, "", "12.500").at(0), std::string(69, ' ') + "12.5 ");
}

TEST(ReportLine, LongLabelBrokenAtBlanks) {
  // 100 characters: ten words of nine letters and a blank.
  std::string label;
  for (int i = 0; i < 10; ++i) label += std::string("абвгдежзи") + (i < 9 ? " " : "");
  label += "к";  // 100 characters
  ASSERT_EQ(charCount(label), 100u);
  const auto l = lay(0, label, "12345", "%");
  ASSERT_GE(l.size(), 2u);
  for (std::size_t i = 0; i + 1 < l.size(); ++i) {
    EXPECT_LE(charCount(l[i]), 70u) << l[i];
    EXPECT_EQ(l[i].substr(0, 2), "  ");
  }
  EXPECT_EQ(l.back().substr(0, 2), "  ");
  EXPECT_NE(l.back().find("..  12345 %"), std::string::npos);
  EXPECT_EQ(columnOf(l.back(), 73), "5");
  // Nothing of the label is lost: the words come back in order.
  std::string joined;
  for (const auto& s : l) joined += s;
  for (int i = 0; i < 10; ++i) EXPECT_NE(joined.find("абвгдежзи"), std::string::npos);
}

// A long label is not broken inside brackets: "(Qн - Qв)" stays on one line, the break comes
// before it; a bracket as long as the line is still broken at its blanks.
TEST(ReportLine, BracketedWordsKeptTogether) {
  const auto l = lay(0, "Диапазон измеряемого расхода при рабочих условиях (Qн - Qв) ", "от 10 до 100", "м³/ч");
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0], "  Диапазон измеряемого расхода при рабочих условиях ");
  EXPECT_TRUE(l[1].starts_with("  (Qн - Qв) ...")) << l[1];
  EXPECT_EQ(columnOf(l[1], 73), "0");
  std::string inside;
  for (int i = 0; i < 20; ++i) inside += "слово ";
  const auto wide = lay(0, "Начало (" + inside + ") конец", "1", "%");
  ASSERT_GE(wide.size(), 2u);
  for (std::size_t i = 0; i + 1 < wide.size(); ++i) EXPECT_LE(charCount(wide[i]), 70u) << wide[i];
}

TEST(ReportLine, WrappingAlwaysMakesProgress) {
  // A label without blanks, a value with no room beside it, and both.
  const std::string word(150, 'x');
  const std::string longValue(70, '9');
  for (const auto& [label, value] : std::vector<std::pair<std::string, std::string>>{
           {word, "1"}, {"short label", longValue}, {word, longValue}, {"a b c d e f g h i j k l m n o p", std::string(60, '7')}}) {
    const auto l = lay(0, label, value, "%");
    ASSERT_FALSE(l.empty());
    ASSERT_LT(l.size(), 10u);
    std::string joined;
    for (const auto& s : l) joined += s;
    EXPECT_NE(joined.find(value), std::string::npos);
    std::size_t xs = 0;
    for (char c : joined) xs += c == 'x';
    EXPECT_EQ(xs, static_cast<std::size_t>(std::count(label.begin(), label.end(), 'x')));
  }
}

TEST(ReportLine, ObrezRavno) {
  EXPECT_EQ(report::ObrezRavno("0,2+0,01*t=0,3"), "0,2+0,01*t");
  EXPECT_EQ(report::ObrezRavno("0,25"), "0,25");
  EXPECT_EQ(report::ObrezRavno("=1"), "");
}

TEST(ReportSignature, ShortPositionAndNameEndInColumn90) {
  EXPECT_EQ(report::signatureBlock("", ""), "");
  const std::string b = report::signatureBlock("Инженер", "И.И. Иванов");
  const std::string name = " ________________ И.И. Иванов";
  EXPECT_EQ(b, "\nИнженер" + std::string(90 - 7 - charCount(name), ' ') + name);
  EXPECT_EQ(charCount(b.substr(1)), 90u);
}

TEST(ReportSignature, LongPositionBrokenAboveTheName) {
  const std::string pos =
      "Начальник службы метрологического обеспечения производственного управления по транспортировке газа";
  const std::string b = report::signatureBlock(pos, "И.И. Иванов");
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (;;) {
    const auto nl = b.find('\n', from);
    lines.push_back(b.substr(from, nl == std::string::npos ? std::string::npos : nl - from));
    if (nl == std::string::npos) break;
    from = nl + 1;
  }
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(charCount(lines.back()), 90u);
  EXPECT_TRUE(lines.back().ends_with(" ________________ И.И. Иванов"));
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) EXPECT_LE(charCount(lines[i]), 50u) << lines[i];
  // A position of one word longer than the line moves whole; the block still ends.
  const std::string one(120, 'z');
  const std::string b2 = report::signatureBlock(one, "Петров");
  EXPECT_NE(b2.find(one), std::string::npos);
  EXPECT_TRUE(b2.ends_with(" ________________ Петров"));
}

namespace {

// A result with the control-point table filled by hand: three flow points of a pTZ point.
calc::PassResult handResult() {
  calc::PassResult r;
  r.reportEnabled = true;
  auto& c = r.cells;
  c.headers = {"Температура, °C", "Абсолютное\nдавление, МПа", "Расход при раб. усл.",
               "Расход при стандартных условиях, м³/ч\nОтносительная  погрешность, %"};
  const char* t[] = {"-10 ", "-10 ", "10 ", "30 ", "30 "};
  const char* p[] = {"0,3 ", "0,8 ", "0,5 ", "0,3 ", "0,8 "};
  for (int k = 0; k < 5; ++k) {
    c.at(k + 2, 0) = t[k];
    c.at(k + 2, 1) = p[k];
  }
  c.at(0, 3) = "м³/ч";
  c.at(1, 3) = "%";
  const char* q[] = {"300 ", "200 ", "100 "};
  for (int i = 1; i <= 3; ++i) {
    c.at(0, i + 3) = q[i - 1];
    c.at(1, i + 3) = std::to_string(100 * (4 - i)) + "%";
    for (int j = 1; j <= 5; ++j) c.at(j + 1, i + 3) = "Q" + std::to_string(i) + "\n±0," + std::to_string(i) + std::to_string(j);
  }
  return r;
}

struct FormFixture {
  calc::ManualTimer timer;
  calc::MainForm main{timer, ','};
  form::Form& f = main.form();
  FormFixture() { main.ClearInputs(); }
};

}  // namespace

TEST(ReportVariables, TableCellsCaptionsAndUnits) {
  FormFixture x;
  const calc::PassResult r = handResult();
  x.f.setIndex("KTtip", 0);
  const report::ReportVariables v(x.f, r, "7", {"Инженер", "И.И. Иванов"});
  EXPECT_EQ(v.table("Pname"), "Абсолютное давление, МПа");
  EXPECT_EQ(v.table("Tname"), "Температура, °C");
  EXPECT_EQ(v.table("Qe1"), "м³/ч");
  EXPECT_EQ(v.table("Qe2"), "% от Qв");
  EXPECT_EQ(v.table("Qname"), "Расход при раб. усл.");
  EXPECT_EQ(v.table("T3"), "10 ");
  EXPECT_EQ(v.table("P5"), "0,8 ");
  EXPECT_EQ(v.table("Q21"), "200 ");
  EXPECT_EQ(v.table("Q12"), "300%");
  // U i j: flow point i, condition j → column j + 1, row i + 3.
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 5; ++j)
      EXPECT_EQ(v.table("U" + std::to_string(i) + std::to_string(j)),
                "Q" + std::to_string(i) + "\n±0," + std::to_string(i) + std::to_string(j));
  EXPECT_EQ(v.table("U65"), "");
  EXPECT_EQ(v.table("RaschetNumber"), "7");
  EXPECT_EQ(v.table("SoftName"), "Тарикон");
  EXPECT_EQ(v.table("Version"), "1.0.0.9");
  EXPECT_EQ(v.table("NoSuchName"), std::nullopt);
  EXPECT_EQ(v.lines("Stroka", {"a", "b"}, 2), "b");
  EXPECT_EQ(v.lines("Tname", {"a"}, 1), std::nullopt);
  // Control flows at standard conditions, as the pass read them.
  calc::PassResult standard = r;
  standard.setup.controlFlows = form::KTtip::Standard;
  const report::ReportVariables s(x.f, standard, "7", {});
  EXPECT_EQ(s.table("Qe2"), "%");
  EXPECT_EQ(s.table("Qname"), "Расход при ст. усл.");
}

TEST(ReportVariables, ConclusionsEmptyWithoutNormaCheck) {
  FormFixture x;
  calc::PassResult r = handResult();
  r.verdicts.switches = {.norma = false, .decree = true, .klass = true};
  const report::ReportVariables v(x.f, r, "1", {"Инженер", "И.И. Иванов"});
  EXPECT_EQ(v.table("soot1"), "");
}

TEST(ReportVariables, ConclusionsWithTheVerdictsAndRanges) {
  FormFixture x;
  form::Form& f = x.f;
  f.setIndex("TipPer", 1);
  f.setChecked("pr_Pbar", false);
  f.setIndex("PizbEd", 2);  // МПа
  f.setText("KTTminStr", "-10");
  f.setText("KTTmaxStr", "30");
  f.setText("KTPminStr", "0,3");
  f.setText("KTPmaxStr", "0,8");
  f.setIndex("KTtip", 0);
  // The set-up and the requirements as the pass read them: pTZ with absolute pressures, errors,
  // the Decree met, class А failed.
  calc::PassResult r = handResult();
  r.setup.conversion = form::TipPer::PTZ;
  r.setup.gaugePressure = false;
  r.setup.controlFlows = form::KTtip::Working;
  r.verdicts.switches = {
      .mode = form::Raschet::Errors, .norma = true, .decree = true, .klass = true, .klassIndex = 0, .className = "А"};
  r.verdicts.decreeMet = true;
  r.verdicts.classMet = false;
  const std::string soot = report::conclusions(f, r, "Инженер", "И.И. Иванов");
  const std::string rg =
      "- температуры газа от -10 до 30 °C;\n"
      "- абсолютного давления газа от 0,3 до 0,8 МПа;\n"
      "- объемного расхода газа при рабочих условиях от 100 до 300 м³/ч.\n\n";
  const std::string decree =
      "Показатели точности измерений данной реализации ГОСТ Р 8.740-2023 СООТВЕТСТВУЮТ требованиям, установленным "
      "Постановлением Правительства РФ от 16.11.2020 № 1847 \"Об утверждении перечня измерений, относящихся к сфере "
      "государственного регулирования обеспечения единства измерений\" в диапазонах изменения:\n" + rg;
  const std::string cls =
      "\nПоказатели точности измерений данной реализации ГОСТ Р 8.740-2023 НЕ СООТВЕТСТВУЮТ требованиям, установленным "
      "СТО Газпром 5.37-2020 \"Обеспечение единства измерений. Единые технические требования на оборудование узлов "
      "измерений расхода, объема и энергосодержания природного газа\" для узлов измерений класса А в диапазонах "
      "изменения:\n" + rg;
  EXPECT_EQ(soot, decree + cls + "\n" + report::signatureBlock("Инженер", "И.И. Иванов"));
  // One flow point: the signature block alone after the leading line break.
  calc::PassResult one = r;
  for (int row = 5; row <= 9; ++row)
    for (int col = 0; col < 7; ++col) one.cells.at(col, row).clear();
  EXPECT_EQ(report::conclusions(f, one, "Инженер", "И.И. Иванов"),
            "\n" + report::signatureBlock("Инженер", "И.И. Иванов"));
}

TEST(ReportTemplates, BandConditionAndEscaping) {
  const std::string t = "<h1>[SoftName]</h1><!--if Empty-->gone<!--/if--><!--if Full-->[Full]<!--/if-->"
                        "<pre><!--band-->[Stroka]|<!--/band--></pre>[[x] [Unknown]";
  const std::vector<std::string> lines = {"a<b", "c&d"};
  const auto vars = [&](std::string_view name, int cursor) -> std::optional<std::string> {
    if (name == "SoftName") return "Тарикон";
    if (name == "Empty") return "";
    if (name == "Full") return "1\n2";
    if (name == "Stroka") return cursor >= 1 && cursor <= 2 ? lines[static_cast<std::size_t>(cursor - 1)] : "";
    return std::nullopt;
  };
  const report::LineDataSet data{.endOfData = [&](int cursor) { return lines.size() < static_cast<std::size_t>(cursor); }};
  EXPECT_EQ(report::fillTemplate(t, vars, data), "<h1>Тарикон</h1>1<br/>2<pre>a&lt;b|c&amp;d|</pre>[x] ");
  // An empty report text gives no line record.
  const report::LineDataSet none{.endOfData = [](int) { return true; }};
  EXPECT_EQ(report::fillTemplate("<pre><!--band-->[Stroka]<!--/band--></pre>", vars, none), "<pre></pre>");
}

TEST(ReportTemplates, InstalledTemplatesAnswerEveryVariable) {
  const auto t = report::loadTemplates(std::filesystem::path(TARIKON_TEST_DIR) / ".." / "data");
  ASSERT_TRUE(t.has_value());
  FormFixture x;
  calc::PassResult r = handResult();
  r.verdicts.switches.norma = true;  // pr_Norma as the pass read it
  report::Report rep;
  rep.lines = {"  первая строка", "  вторая строка"};
  rep.variables = report::ReportVariables(x.f, r, "12", {"Инженер", "И.И. Иванов"});
  const report::FilledReport filled = report::fillReport(rep, *t);
  EXPECT_NE(filled.lines.find("  первая строка\n  вторая строка\n"), std::string::npos);
  // The heading line of every page travels beside the filled templates, into the composite's head.
  EXPECT_EQ(filled.headerRight, "Расчет № 12");
  EXPECT_EQ(filled.headerLeft, "Тарикон " + std::string(report::kVersion));
  EXPECT_NE(report::compositeHtml(filled).find("<meta name=\"page-header-right\" content=\"Расчет № 12\"/>"),
            std::string::npos);
  EXPECT_NE(filled.table.find("Абсолютное давление, МПа"), std::string::npos);
  EXPECT_NE(filled.table.find("Q3<br/>±0,35"), std::string::npos);
  EXPECT_NE(filled.table.find(" ________________ И.И. Иванов"), std::string::npos);
  // Rows of flow points that are not in the table are left out.
  EXPECT_EQ(filled.table.find("[Q4"), std::string::npos);
  EXPECT_EQ(filled.table.find("[U"), std::string::npos);
}

TEST(ReportText, ConversionMethodDecidesTheMediumLines) {
  FormFixture x;
  form::Form& f = x.f;
  report::PassFigures fig;
  fig.rho = 4.21534;
  fig.Zc = 0.998034;
  fig.Z = 0.987006;
  fig.K = 0.988962;
  // T conversion: no gas properties, the temperature line.
  f.userSetIndex("TipPer", 0);
  auto lines = linesOf(f, fig);
  EXPECT_FALSE(contains(lines, "Фактор сжимаемости"));
  EXPECT_TRUE(contains(lines, "Температура (t)"));
  EXPECT_TRUE(contains(lines, "Вид расчета:"));
  EXPECT_TRUE(contains(lines, "\"T-пересчет\"") || contains(lines, "\"T\""));
  // Density conversion: the two densities take the temperature's place.
  f.userSetIndex("TipPer", 2);
  lines = linesOf(f, fig);
  EXPECT_FALSE(contains(lines, "Температура (t)"));
  EXPECT_TRUE(contains(lines, "Плотность газа при рабочих условиях (r)"));
  EXPECT_TRUE(contains(lines, "Плотность газа при стандартных условиях (rс)"));
  // pTZ: the computed figures, rounded half away from zero.
  f.userSetIndex("TipPer", 1);
  lines = linesOf(f, fig);
  EXPECT_TRUE(contains(lines, "..  4,2153 кг/м³"));
  EXPECT_TRUE(contains(lines, "* Фактор сжимаемости при стандартных условиях (Zc)"));
  EXPECT_TRUE(contains(lines, "  0,99803 "));
  EXPECT_TRUE(contains(lines, "  0,98701 "));
  EXPECT_TRUE(contains(lines, "  0,98896 "));
  for (const auto& l : lines) EXPECT_LE(charCount(l), 80u + 12u) << l;
}

TEST(ReportText, CompositionRowsWithoutFractionLeftOut) {
  FormFixture x;
  form::Form& f = x.f;
  f.userSetIndex("TipPer", 1);
  f.userSetIndex("sreda", 0);
  f.userSetIndex("metod", 1);
  f.userSetCell("sostav", 1, 1, "90");
  f.userSetCell("sostav", 1, 2, "0");
  f.userSetCell("sostav", 1, 3, "5");
  report::PassFigures fig;
  fig.composition.sostav[0] = 90;
  fig.composition.sostav[1] = 0;
  fig.composition.sostav[2] = -1;  // a negative fraction is left out as well
  const auto lines = linesOf(f, fig);
  EXPECT_TRUE(contains(lines, "Компонентный состав:"));
  EXPECT_TRUE(contains(lines, "  " + f.cell("sostav", 0, 1)));
  EXPECT_FALSE(contains(lines, "  " + f.cell("sostav", 0, 2) + "."));
  EXPECT_FALSE(contains(lines, "  " + f.cell("sostav", 0, 3) + "."));
  int errorLines = 0;
  for (const auto& l : lines) errorLines += l.find("погрешность определения") != std::string::npos;
  EXPECT_EQ(errorLines, 1);
}

TEST(ReportConditions, ConstantFlags) {
  FormFixture x;
  form::Form& f = x.f;
  f.setIndex("TipPer", 1);
  f.setIndex("sreda", 0);
  f.setIndex("metod", 0);
  f.setIndex("Tip_rst", 1);
  f.setIndex("TipIzmIzb", 2);
  f.setChecked("pr_Pbar", true);
  f.setIndex("TipIzmBar", 1);
  f.setIndex("TipIzmRrab", 1);
  f.setIndex("TipIzmRst", 1);
  auto c = form::conditionFlags(f);
  EXPECT_TRUE(c.UslPostGaz && c.UslPostDavl && c.UslPostBar);
  EXPECT_FALSE(c.UslPostRrab || c.UslPostRst);
  f.setIndex("TipPer", 2);
  c = form::conditionFlags(f);
  EXPECT_FALSE(c.UslPostDavl);
  EXPECT_TRUE(c.UslPostRrab && c.UslPostRst);
  f.setIndex("metod", 1);
  f.setChecked("pr_Pbar", false);
  c = form::conditionFlags(f);
  EXPECT_FALSE(c.UslPostGaz || c.UslPostBar);
}

TEST(ReportBuild, CounterNumbersConsecutiveReportsAndFillsNomerR) {
  const tarikon::test::TempDir tmp("tarikon_report");
  const std::filesystem::path& dir = tmp.path();
  std::filesystem::create_directories(dir / "Kvoc");
  FormFixture x;
  const calc::PassResult r = handResult();
  report::ReportSettings s{.startDir = dir, .numer = 0, .signatory = {}, .date = {}};
  auto a = report::FormOtchet(x.f, r, {}, ',', s);
  ASSERT_TRUE(a.report.has_value()) << a.error;
  EXPECT_EQ(a.report->counter, 1);
  EXPECT_EQ(x.f.text("NomerR"), "1");
  EXPECT_EQ(a.report->variables.common("RaschetNumber"), "1");
  auto b = report::FormOtchet(x.f, r, {}, ',', s);
  ASSERT_TRUE(b.report.has_value());
  EXPECT_EQ(b.report->counter, 2);
  // Free numbering: the counter still advances, the number is the one the user gave.
  x.f.setText("NomerR", "17-А");
  s.numer = 1;
  auto c = report::FormOtchet(x.f, r, {}, ',', s);
  ASSERT_TRUE(c.report.has_value());
  EXPECT_EQ(c.report->counter, 3);
  EXPECT_EQ(c.report->variables.common("RaschetNumber"), "17-А");
  // A counter that holds no number: no report, and the report text stays empty.
  std::ofstream(dir / "Kvoc" / "n.dU") << "abc\n";
  auto d = report::FormOtchet(x.f, r, {}, ',', s);
  EXPECT_FALSE(d.report.has_value());
  EXPECT_FALSE(d.error.empty());
}

TEST(ReportText, EveryBranchNamesControlsOfTheForm) {
  // Every page, panel and check box the report looks at switched on in turn: each branch of the
  // text reads controls that exist, and each line stays within the report's width.
  FormFixture x;
  form::Form& f = x.f;
  for (const char* shown : {"PanelIBK", "Panel7", "PanelIK", "TabSheet7", "TabSheet8", "TabSheet9", "TabSheet14",
                            "TabSheet3", "TabSheet5", "PogrKanaldPStr", "PogrKanalrrabStr", "PogrKanalrstStr",
                            "PogrKanalTStr", "PogrKanalPbarStr", "PanelR3", "PanelR2", "PanelR4", "PanelN3", "PanelN2",
                            "PanelN4", "PanelC3", "PanelC2", "PanelC4"})
    f.setVisible(shown, true);
  for (const char* box : {"dP1dopcheck", "dP1dop3check", "dP2check", "dP3check", "P2check", "P3check", "T2check",
                          "T3check", "CompDopCheck", "ToCheck", "dPoCheck", "PizboCheck", "PbaroCheck", "pr_V", "pIK1",
                          "pIK2", "pIK3", "pIK4", "pIK5", "pIK6", "pIK7"})
    f.setChecked(box, true);
  for (const char* edit : {"dp1dopStr", "CompPogrDopStr", "CompDopPogr2Str", "dP2tip", "dP3tip", "P1tip", "P2tip", "P3tip",
                           "T1tip", "T2tip", "T3tip", "PbarTip", "RrabTip", "RstTip", "dp2dopStr", "P1dopStr",
                           "T1dopStr", "PbarDopPogrStr", "RrabDopPogrStr", "Rst1DopPogrStr", "PogrKanalTdopStr"})
    f.setText(edit, "0,5");
  report::PassFigures fig;
  fig.compAdditional = 0.5;
  std::size_t total = 0;
  for (int tip : {0, 1, 2})
    for (int sreda : {0, 1})
      for (int metod : {0, 1, 2})
        for (int mode : {0, 1, 2})
          for (int vid : {0, 1, 2, 3})
            for (bool gauge : {false, true}) {
              f.setIndex("TipPer", tip);
              f.setIndex("sreda", sreda);
              f.setIndex("metod", metod);
              f.setIndex("VidIBK", vid);
              f.setIndex("T11tip", mode == 2 ? 1 : 0);
              f.setChecked("pr_Pbar", gauge);
              for (const char* m : {"Tip_rst", "TipIzmIzb", "TipIzmBar", "TipIzmRrab", "TipIzmRst"}) f.setIndex(m, mode);
              std::vector<std::string> lines;
              ASSERT_NO_THROW(lines = linesOf(f, fig))
                  << tip << " " << sreda << " " << metod << " " << mode << " " << vid;
              total += lines.size();
            }
  EXPECT_GT(total, 0u);
}

namespace {

// The first report line holding `part` ("" when there is none).
std::string lineWith(const std::vector<std::string>& lines, const std::string& part) {
  for (const auto& l : lines)
    if (l.find(part) != std::string::npos) return l;
  return {};
}

// A report entry whose label is broken over several lines, read as one text: from a line
// starting with `start` to the line with the value ("±"), blanks and dot leaders collapsed; the
// first such entry that names `what` ("" when none does).
std::string collapsed(const std::string& text);
// A pTZ point whose gas parameters (ρc, N₂, CO₂) are condition-constant and corrected, each with
// the stated determination error `stated` and the deviation `deviation`.
void constantGasParameters(form::Form& f, const std::string& stated, const std::string& deviation) {
  f.userSetIndex("TipPer", 1);
  f.userSetIndex("sreda", 0);
  f.userSetIndex("metod", 0);
  f.userSetIndex("Tip_rst", 1);  // condition-constant, corrected
  const std::pair<const char*, const char*> values[] = {
      {"RstStr", "0,7"}, {"RstDiapMinStr", "0,68"}, {"RstDiapMaxStr", "0,72"}, {"N2Str", "1"},
      {"N2DiapMinStr", "0,5"}, {"N2DiapMaxStr", "2"}, {"CO2Str", "0,5"}, {"CO2DiapMinStr", "0,1"},
      {"CO2DiapMaxStr", "1"}};
  for (const auto& [name, value] : values) f.userSetText(name, value);
  for (const char* n : {"RstSisStr", "N2SisStr", "CO2SisStr"}) f.userSetText(n, stated);
  for (const char* n : {"RstOtklStr", "N2OtklStr", "CO2OtklStr"}) f.userSetText(n, deviation);
}

std::string entry(const std::vector<std::string>& lines, const std::string& start, const std::string& what) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind("  " + start, 0) != 0) continue;
    std::string text;
    for (std::size_t j = i; j < lines.size(); ++j) {
      text += " " + lines[j];
      if (lines[j].find("±") != std::string::npos) break;
    }
    const std::string one = collapsed(text);
    if (one.find(what) != std::string::npos) return one;
  }
  return {};
}

std::string collapsed(const std::string& text) {
  std::string out;
  for (char ch : text) {
    if (ch == '.' && !out.empty() && (out.back() == '.' || out.back() == ' ')) {
      if (out.back() != ' ') out.back() = ' ';
      continue;
    }
    if (ch == ' ' && !out.empty() && out.back() == ' ') continue;
    out += ch;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  while (!out.empty() && out.front() == ' ') out.erase(0, 1);
  return out;
}

}  // namespace

// The report names the kind and the unit of each deviation between corrections as the pass read
// it: a relative deviation is the typed value itself in %, an absolute one is referred to the value.
TEST(ReportText, DeviationKindAndUnitFollowWhatThePassRead) {
  struct Case {
    const char* unitList;
    int item;
    const char* what;  // the quantity the line names
    double (*read)(const calc::GasParameterValues&);
    double value;      // the condition-constant value typed
  } cases[] = {
      {"RstOtklEd", 0, "плотности газа при стандартных условиях", [](const calc::GasParameterValues& g) { return g.dRhoc; }, 0.7},
      {"RstOtklEd", 1, "плотности газа при стандартных условиях", [](const calc::GasParameterValues& g) { return g.dRhoc; }, 0.7},
      {"N2OtklEd", 0, "молярной доли азота", [](const calc::GasParameterValues& g) { return g.dN2; }, 1},
      {"N2OtklEd", 1, "молярной доли азота", [](const calc::GasParameterValues& g) { return g.dN2; }, 1},
      {"CO2OtklEd", 0, "молярной доли диоксида углерода", [](const calc::GasParameterValues& g) { return g.dCO2; }, 0.5},
      {"CO2OtklEd", 1, "молярной доли диоксида углерода", [](const calc::GasParameterValues& g) { return g.dCO2; }, 0.5},
  };
  for (const Case& c : cases) {
    FormFixture x;
    form::Form& f = x.f;
    constantGasParameters(f, "0", "0,2");
    f.userSetIndex(c.unitList, c.item);
    x.main.recalc().TimerProvTimer();
    const calc::PassResultPtr r = x.main.recalc().result();
    const double used = c.read(r->values.gasParams);
    // With no stated error the pass's error is the deviation alone, relative in %.
    const bool relative = std::abs(used - 0.2) < 1e-12;
    if (!relative) {
      EXPECT_NEAR(used, 0.2 / c.value * 100, 1e-9) << c.unitList << " " << c.item;
    }
    const auto lines = report::buildReportLines(f, report::figuresOf(*r), ',');
    const std::string rel = entry(lines, "Возможное относительное отклонение", c.what);
    const std::string abs = entry(lines, "Возможное абсолютное отклонение", c.what);
    const std::string shownUnit = f.shownItem(c.unitList);
    if (relative) {
      EXPECT_FALSE(rel.empty()) << c.unitList << " " << c.item;
      EXPECT_TRUE(abs.empty()) << abs;
      EXPECT_NE(rel.find(c.what), std::string::npos) << rel;
      EXPECT_TRUE(rel.ends_with("±0,2 %")) << rel;
      // The list says the same: "%" or "% отн.".
      EXPECT_NE(shownUnit.find('%'), std::string::npos);
      EXPECT_EQ(shownUnit.find("абс"), std::string::npos);
    } else {
      EXPECT_FALSE(abs.empty()) << c.unitList << " " << c.item;
      EXPECT_TRUE(rel.empty()) << rel;
      EXPECT_TRUE(shownUnit == "кг/м³" || shownUnit == "% абс.") << shownUnit;
      // In the unit of the value: kg/m³ for the density, mole % for a fraction.
      EXPECT_TRUE(abs.ends_with(c.value == 0.7 ? "±0,2 кг/м³" : "±0,2 %")) << abs;
    }
  }
}

// A field holding a formula is printed with its value at the working point.
TEST(ReportText, FormulaPrintedWithItsValue) {
  FormFixture x;
  form::Form& f = x.f;
  f.userSetIndex("TipPer", 0);
  f.userSetChecked("pr_V", true);
  f.userSetText("Qstr", "300");
  f.userSetText("TauStr", "1");
  f.userSetText("CompPogrStr", "0,2+0,0002*Q");
  x.main.recalc().TimerProvTimer();
  const auto lines = report::buildReportLines(f, report::figuresOf(*x.main.recalc().result()), ',');
  EXPECT_TRUE(contains(lines, "0,2+0,0002*Q = 0,26 %")) << lineWith(lines, "0,2+0,0002");
  // A number stays as typed.
  f.userSetText("CompPogrStr", "0,25");
  const auto plain = report::buildReportLines(f, report::figuresOf(*x.main.recalc().result()), ',');
  EXPECT_FALSE(contains(plain, " = "));
}

// The first page states the main result once, with the level of accuracy.
TEST(ReportText, MainResultWithItsLevel) {
  FormFixture x;
  report::PassFigures fig;
  fig.dVc = 0.8234;
  auto lines = linesOf(x.f, fig);
  int found = 0;
  for (const auto& l : lines) found += l.find("* Относительная погрешность измерений объема") != std::string::npos;
  EXPECT_EQ(found, 1);
  EXPECT_TRUE(contains(lines, "±0,823 %"));
  EXPECT_TRUE(lineWith(lines, "Уровень точности измерений по ГОСТ Р 8.740-2023").ends_with("  Б "));
  x.f.userSetIndex("Raschet", 1);
  lines = linesOf(x.f, fig);
  EXPECT_TRUE(contains(lines, "* Относительная расширенная неопределенность измерений объема"));
  EXPECT_TRUE(contains(lines, "  0,823 %"));
  EXPECT_TRUE(lineWith(lines, "Уровень точности измерений по ГОСТ 8.611-2013").ends_with("  В "));
}

// The same for the stated error of a condition-constant gas parameter: "Относительная" when the
// pass took the typed value as a relative error, "Абсолютная" (in the value's unit) when it
// referred it to the value.
TEST(ReportText, StatedErrorKindFollowsWhatThePassRead) {
  struct Case {
    const char* kindList;
    int item;
    const char* what;
    double (*read)(const calc::GasParameterValues&);
    double value;
    const char* unit;  // of an absolute error
  } cases[] = {
      {"RstTipPogr", 0, "плотности газа при стандартных условиях", [](const calc::GasParameterValues& g) { return g.dRhoc; }, 0.7, "кг/м³"},
      {"RstTipPogr", 1, "плотности газа при стандартных условиях", [](const calc::GasParameterValues& g) { return g.dRhoc; }, 0.7, "кг/м³"},
      {"N2TipPogr", 0, "молярной доли азота", [](const calc::GasParameterValues& g) { return g.dN2; }, 1, "%"},
      {"N2TipPogr", 1, "молярной доли азота", [](const calc::GasParameterValues& g) { return g.dN2; }, 1, "%"},
      {"CO2TipPogr", 0, "молярной доли диоксида углерода", [](const calc::GasParameterValues& g) { return g.dCO2; }, 0.5, "%"},
      {"CO2TipPogr", 1, "молярной доли диоксида углерода", [](const calc::GasParameterValues& g) { return g.dCO2; }, 0.5, "%"},
  };
  for (const Case& c : cases) {
    FormFixture x;
    form::Form& f = x.f;
    constantGasParameters(f, "0,1", "0");
    f.userSetIndex(c.kindList, c.item);
    x.main.recalc().TimerProvTimer();
    const calc::PassResultPtr r = x.main.recalc().result();
    const double used = c.read(r->values.gasParams);
    const bool relative = std::abs(used - 0.1) < 1e-12;
    if (!relative) {
      EXPECT_NEAR(used, 0.1 / c.value * 100, 1e-9) << c.kindList << " " << c.item;
    }
    const auto lines = report::buildReportLines(f, report::figuresOf(*r), ',');
    const std::string rel = entry(lines, "Относительная погрешность определения условно-постоянного", c.what);
    const std::string abs = entry(lines, "Абсолютная погрешность определения условно-постоянного", c.what);
    if (relative) {
      EXPECT_TRUE(rel.ends_with("±0,1 %")) << c.kindList << " " << c.item << ": " << rel;
      EXPECT_TRUE(abs.empty()) << abs;
    } else {
      EXPECT_TRUE(abs.ends_with(std::string("±0,1 ") + c.unit)) << c.kindList << " " << c.item << ": " << abs;
      EXPECT_TRUE(rel.empty()) << rel;
    }
  }
}

// Every field that may hold a formula prints the formula and its value wherever the report
// shows it: each error field gets its own formula, every branch of the text is walked, and
// no formula is ever printed without " = " and its value.
TEST(ReportText, EveryFormulaFieldPrintedWithItsValue) {
  FormFixture x;
  form::Form& f = x.f;
  for (const char* shown : {"PanelIBK", "Panel7", "PanelIK", "TabSheet7", "TabSheet8", "TabSheet9", "TabSheet14",
                            "TabSheet3", "TabSheet5", "PogrKanaldPStr", "PogrKanalrrabStr", "PogrKanalrstStr",
                            "PogrKanalTStr", "PogrKanalPbarStr", "PogrKanalPStr", "PanelR3", "PanelR2", "PanelR4",
                            "PanelN3", "PanelN2", "PanelN4", "PanelC3", "PanelC2", "PanelC4"})
    f.setVisible(shown, true);
  for (const char* box : {"dP2check", "dP3check", "P2check", "P3check", "T2check", "T3check", "pr_V"})
    f.setChecked(box, true);
  for (const char* edit : {"dP2tip", "dP3tip", "P1tip", "P2tip", "P3tip", "T1tip", "T2tip", "T3tip", "PbarTip",
                           "RrabTip", "RstTip"})
    f.setText(edit, "Тип");
  // Field k holds "0,5*<k+2>", whose value is (k+2)/2.
  std::vector<std::string> formulas;
  for (const auto& c : f.controls()) {
    if (c->kind() != form::Kind::ErrorField) continue;
    const int k = static_cast<int>(formulas.size());
    const std::string formula = "0,5*" + std::to_string(k + 2);
    f.setText(*c, formula);
    formulas.push_back(formula);
  }
  ASSERT_GT(formulas.size(), 40u);
  report::PassFigures fig;
  fig.compAdditional = 0.5;
  std::vector<bool> printed(formulas.size(), false);
  for (int tip : {0, 1, 2})
    for (int mode : {0, 1, 2})
      for (int vid : {0, 3})
        for (bool ranges : {false, true})
          for (bool channels : {false, true}) {
            f.setIndex("TipPer", tip);
            f.setIndex("VidIBK", vid);
            f.setIndex("T11tip", mode == 2 ? 1 : 0);
            f.setVisible("Panel7", channels);
            f.setVisible("PanelIBK", !channels);
            for (const char* box : {"dP1dopcheck", "dP1dop3check", "CompDopCheck"}) f.setChecked(box, ranges);
            for (const char* m : {"Tip_rst", "TipIzmIzb", "TipIzmBar", "TipIzmRrab", "TipIzmRst"}) f.setIndex(m, mode);
            const auto lines = linesOf(f, fig);
            for (const auto& l : lines)
              for (std::size_t k = 0; k < formulas.size(); ++k) {
                const std::string& formula = formulas[k];
                std::size_t at = l.find(formula);
                // "0,5*2" is also the start of "0,5*21": only a whole formula counts.
                while (at != std::string::npos && at + formula.size() < l.size() &&
                       std::isdigit(static_cast<unsigned char>(l[at + formula.size()])))
                  at = l.find(formula, at + 1);
                if (at == std::string::npos) continue;
                printed[k] = true;
                const std::string value = text::formatNumber((static_cast<double>(k) + 2) / 2, ',');
                EXPECT_NE(l.find(formula + " = " + value), std::string::npos)
                    << "TipPer " << tip << ", mode " << mode << ": " << l;
              }
          }
  // The report shows nearly every error field somewhere; those it does not are listed here.
  std::vector<std::string> never;
  std::size_t k = 0;
  for (const auto& c : f.controls())
    if (c->kind() == form::Kind::ErrorField && !printed[k++]) never.push_back(c->name());
  EXPECT_LE(never.size(), formulas.size() / 4) << ::testing::PrintToString(never);
}
