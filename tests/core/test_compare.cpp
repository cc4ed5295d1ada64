// Comparing two metering points: the inputs that differ, named as the window names them, and
// the figures of the result that differ, read from each point's published result.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "calc/main_form.h"
#include "calc/timer.h"
#include "compare/compare.h"
#include "compare/output.h"
#include "form/field_names.h"
#include "util/form_edits.h"
#include "io/du_file.h"
#include "reference_csv.h"
#include "text/number.h"
#include "util/temp_dir.h"

namespace tarikon {
namespace {

namespace fs = std::filesystem;

const fs::path kExamples = fs::path(TARIKON_TEST_DIR) / ".." / "data" / "examples";

fs::path example(int n) {
  for (const auto& e : fs::directory_iterator(kExamples))
    if (e.path().filename().string().starts_with("Пример " + std::to_string(n))) return e.path();
  return {};
}

// A point loaded from a file and computed, as tarikon-calc opens one.
struct Loaded {
  calc::ManualTimer timer;
  calc::MainForm main;
  Loaded(const fs::path& file, char sep) : main(timer, sep) {
    const io::LoadOutcome l = io::openPointFile(main, file);
    EXPECT_TRUE(l.loaded()) << file;
    EXPECT_TRUE(l.read.problems.empty()) << file;
    compute();
  }
  void edit(const std::string& e) { test::applyEdit(main.form(), e); }
  void compute() { main.recalc().TimerProvTimer(); }
  compare::Point point() { return {main.form(), *main.recalc().result()}; }
};

compare::Comparison comparing(Loaded& a, Loaded& b) { return compare::comparePoints(a.point(), b.point()); }

class CompareFiles : public ::testing::Test {
 protected:
  tarikon::test::TempDir temp{"tarikon_compare"};
  const fs::path& dir = temp.path();
};

// A file against itself, and against its own copy saved under the other decimal separator
// (every number written "0.5" where the file has "0,5"): nothing differs.
TEST_F(CompareFiles, FileAgainstItselfAndItsCopyUnderTheOtherSeparator) {
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    const fs::path file = example(n);
    Loaded a(file, ','), same(file, ',');
    const compare::Comparison self = comparing(a, same);
    EXPECT_TRUE(self.empty()) << compare::toText(self, {"A", "B"}, ',');

    Loaded pointed(file, '.');
    const fs::path copy = dir / ("copy" + std::to_string(n) + ".dU");
    ASSERT_EQ(io::SaveInputData(pointed.main, dir, copy).code(), 0);
    Loaded b(copy, '.');
    // The copy's numbers are written with the point.
    int withPoint = 0;
    for (const auto& cp : b.main.form().controls())
      if (cp->kind() == form::Kind::NumberField && cp->text.find('.') != std::string::npos) ++withPoint;
    EXPECT_GT(withPoint, 0);
    const compare::Comparison c = comparing(a, b);
    EXPECT_TRUE(c.empty()) << compare::toText(c, {"A", "B"}, ',');
  }
}

// One instrument's error changed: exactly that input, and the lines that follow from it.
TEST(Compare, OneInstrumentErrorShowsThatInputAndTheLinesFollowingFromIt) {
  Loaded a(example(1), ','), b(example(1), ',');
  b.edit("P1sisstr=0,5");
  b.compute();
  const compare::Comparison c = comparing(a, b);
  ASSERT_EQ(c.inputs.size(), 1u);
  const compare::InputDifference& d = c.inputs[0];
  EXPECT_EQ(d.name, "P1sisstr");
  EXPECT_EQ(d.page, "Средства измерений › СИ избыточного давления");
  EXPECT_EQ(d.group, "Преобразователь избыточного давления");
  EXPECT_EQ(d.caption, "Основная погрешность");
  EXPECT_EQ(d.a, "0,1");
  EXPECT_EQ(d.b, "0,5");
  EXPECT_EQ(c.changedInputs(), 1);
  // The transducer's line, the pressure channel's total and the total of the volume.
  std::set<std::string> lines;
  for (const compare::LineDifference& l : c.lines) {
    EXPECT_TRUE(l.a && l.b) << l.caption;
    lines.insert(l.caption);
  }
  EXPECT_EQ(lines, (std::set<std::string>{
                       "Основная относительная погрешность преобразователя избыточного давления",
                       "Относительная погрешность измерений абсолютного давления газа",
                       "Относительная погрешность измерения объема, приведенного к стандартным условиям"}));
  std::set<std::string> totals;
  for (const compare::TotalDifference& t : c.totals) totals.insert(t.key);
  EXPECT_EQ(totals, (std::set<std::string>{"dqc", "dVc"}));  // the volume does not depend on an error
  EXPECT_FALSE(c.cells.empty());
  for (const compare::CellDifference& cell : c.cells) EXPECT_GE(cell.row, 4) << cell.caption;
  EXPECT_TRUE(c.messagesA.empty() && c.messagesB.empty());
}

// A different conversion method: the method with both values, and every input only one of the
// points uses listed once, on its own side.
TEST(Compare, ConversionMethodAndTheInputsOnlyOneUses) {
  Loaded a(example(1), ','), b(example(1), ',');
  b.edit("TipPer=0");
  b.compute();
  const compare::Comparison c = comparing(a, b);
  std::map<std::string, const compare::InputDifference*> byName;
  for (const compare::InputDifference& d : c.inputs) EXPECT_TRUE(byName.emplace(d.name, &d).second) << d.name;
  ASSERT_TRUE(byName.contains("TipPer"));
  EXPECT_EQ(byName["TipPer"]->a, "pTZ-пересчет");
  EXPECT_EQ(byName["TipPer"]->b, "T-пересчет");
  EXPECT_FALSE(byName["TipPer"]->oneSided());
  // The gauge pressure and the gas composition take no part in T conversion.
  for (const char* name : {"PizbStr", "RstStr", "N2Str", "P1sisstr"}) {
    ASSERT_TRUE(byName.contains(name)) << name;
    EXPECT_TRUE(byName[name]->a.has_value()) << name;
    EXPECT_FALSE(byName[name]->b.has_value()) << name;
  }
  EXPECT_EQ(byName["PizbStr"]->a, "0,5");
  // In the text each is said once to be used only in A.
  const std::string text = compare::toText(c, {"A", "B"}, ',');
  std::size_t onlyInA = 0;
  for (auto at = text.find("используется только в A"); at != std::string::npos;
       at = text.find("используется только в A", at + 1))
    ++onlyInA;
  std::size_t oneSidedA = 0;
  for (const compare::InputDifference& d : c.inputs) oneSidedA += d.a && !d.b;
  EXPECT_EQ(onlyInA, oneSidedA);
  EXPECT_GT(oneSidedA, 10u);
}

// Inputs hidden (or disabled) in both points take no part in either result.
TEST(Compare, InputsNeitherPointUsesAreNotCompared) {
  Loaded a(example(1), ','), b(example(1), ',');
  ASSERT_FALSE(form::inUse(a.main.form(), a.main.form().at("rrab_Str")));  // the density page of ρ conversion
  b.edit("rrab_Str=7");
  b.compute();
  EXPECT_TRUE(comparing(a, b).empty());
}

// The report's number is shown or hidden by the program's numbering, not by the point: the
// window's point (numbered automatically, the field hidden) against a file's point of the same
// number shows no difference; a number that differs is listed once.
TEST(Compare, TheReportNumberShownBySettingsComparesByValue) {
  Loaded a(example(1), ','), b(example(1), ',');
  a.main.form().setVisible("NomerR", false);
  a.main.form().setEnabled("NomerR", false);
  EXPECT_TRUE(comparing(a, b).empty());
  b.edit("NomerR=7");
  b.compute();
  const compare::Comparison c = comparing(a, b);
  ASSERT_EQ(c.inputs.size(), 1u);
  EXPECT_EQ(c.inputs[0].name, "NomerR");
  EXPECT_TRUE(c.inputs[0].a && c.inputs[0].b);
}

// Numbers compare as numbers, formulas by their text and by their value at each point.
TEST(Compare, NumbersAsNumbersFormulasByTextAndValue) {
  struct Case {
    std::string a, b;
    bool same;
  };
  const Case cases[] = {
      {"0,1", "0,10", true},        {"0,1", "1E-1", true},          {"0,1", "0,2", false},
      {"0,1+0*t", "0,1+0*t", true},   {"0,1+0*t", "0,1+0*P", false}, {"0,1", "0,1+0*t", false},
      // A blank is not allowed in a formula: the one point reads no value, the other 0,1.
      {"0,1+0*t", "0,1 + 0*t", false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.a + " / " + k.b);
    Loaded a(example(1), ','), b(example(1), ',');
    a.edit("P1sisstr=" + k.a);
    b.edit("P1sisstr=" + k.b);
    a.compute();
    b.compute();
    const compare::Comparison c = comparing(a, b);
    bool listed = false;
    for (const compare::InputDifference& d : c.inputs) listed |= d.name == "P1sisstr";
    EXPECT_EQ(listed, !k.same);
  }
  // A formula shows its value at the point.
  Loaded a(example(1), ','), b(example(1), ',');
  b.edit("P1sisstr=0,1+0,01*t");
  b.compute();
  const compare::Comparison c = comparing(a, b);
  ASSERT_FALSE(c.inputs.empty());
  ASSERT_EQ(a.main.form().text("Tstr"), "10");
  EXPECT_EQ(c.inputs[0].b, "0,1+0,01*t (= 0,2)");
  // The same formula at another temperature has another value: listed with the temperature.
  Loaded warm(example(1), ',');
  warm.edit("P1sisstr=0,1+0,01*t");
  warm.edit("Tstr=20");
  warm.compute();
  std::set<std::string> listed;
  for (const compare::InputDifference& d : comparing(b, warm).inputs) listed.insert(d.name);
  EXPECT_TRUE(listed.contains("P1sisstr") && listed.contains("Tstr"));
}

TEST(Compare, ResultLineSplitIntoCaptionAndFigure) {
  struct Case {
    std::string line, caption, figure;
  };
  const Case cases[] = {
      {"Плотность при стандартных условиях  0,68 кг/м³", "Плотность при стандартных условиях", "0,68 кг/м³"},
      {"Основная относительная погрешность расходомера (счетчика) ±1%",
       "Основная относительная погрешность расходомера (счетчика)", "1%"},
      {"Коэффициент влияния давления газа на коэффициент сжимаемости газа (Z/Zc) -0,01236",
       "Коэффициент влияния давления газа на коэффициент сжимаемости газа (Z/Zc)", "-0,01236"},
      {"Составляющая погрешности, вносимая вычислителем, ±0,05 %", "Составляющая погрешности, вносимая вычислителем",
       "0,05 %"},
      {"Метод ГОСТ 30319.2", "Метод ГОСТ", "30319.2"},
      {"Без числа", "Без числа", ""},
  };
  for (const Case& k : cases) {
    const compare::LineParts p = compare::splitResultLine(k.line);
    EXPECT_EQ(p.caption, k.caption) << k.line;
    EXPECT_EQ(p.figure, k.figure) << k.line;
  }
}

// Names as the window shows them: the page with its sub-page, the group boxes (a converter's
// box headed by its check box), the caption of the row; the fields that share a row told apart.
TEST(FieldNames, AsTheWindowNamesThem) {
  Loaded a(example(1), ',');
  const form::Form& f = a.main.form();
  const std::vector<form::FieldName> names = form::fieldNames(f);
  auto full = [&](const char* name) { return names[f.at(name).position].full(); };
  EXPECT_EQ(full("P1tipPogr"),
            "Средства измерений › СИ избыточного давления › Преобразователь избыточного давления › Основная "
            "погрешность, вид");
  EXPECT_EQ(full("T2tip"), "Средства измерений › СИ температуры › 2-й преобразователь › Тип");
  EXPECT_EQ(full("QpredMaxStr"), "Средства измерений › Расходомер (счетчик) › Диапазон измерений расходомера (Qн - Qв), до");
  EXPECT_EQ(full("QpredMaxEd"), "Средства измерений › Расходомер (счетчик) › Диапазон измерений расходомера (Qн - Qв), единицы");
  EXPECT_EQ(full("KTTminStr"), "Расчет погрешностей › Контрольные точки › Изменение температуры › от");
  EXPECT_EQ(full("TipAddP1"),
            "Средства измерений › СИ избыточного давления › Преобразователь избыточного давления › Сложение погрешностей");
  EXPECT_EQ(full("PogrKanalTStr"),
            "Средства измерений › Вычислительное устройство › Погрешность преобразования электрических сигналов "
            "каналов измерения › Температуры › Основная");
}

TEST(CompareOutput, JsonHoldsOnlyWhatDiffers) {
  Loaded a(example(1), ','), b(example(1), ',');
  b.edit("P1sisstr=0,5");
  b.compute();
  const std::string json = compare::toJson(comparing(a, b));
  EXPECT_NE(json.find(R"({"inputs":[{"name":"P1sisstr","page":"Средства измерений › СИ избыточного давления",)"
                      R"("caption":"Преобразователь избыточного давления › Основная погрешность","a":"0,1","b":"0,5"}],)"
                      R"("totals":{"dqc":[)"),
            std::string::npos)
      << json;
  EXPECT_NE(json.find(R"("messages":{"a":[],"b":[]}})"), std::string::npos) << json;
  Loaded same(example(1), ',');
  EXPECT_EQ(compare::toJson(comparing(a, same)),
            R"({"inputs":[],"totals":{},"lines":[],"cells":[],"messages":{"a":[],"b":[]}})");
}

// The CSV for a spreadsheet holds one value per cell: a result line's number apart from its unit,
// a control-point cell's flow, error and level each in a column of its own.
TEST(CompareOutput, CsvHoldsOneValuePerCell) {
  for (const char sep : {',', '.'}) {
    SCOPED_TRACE(sep);
    Loaded a(example(1), sep), b(example(1), sep);
    b.edit(sep == ',' ? "P1sisstr=0,5" : "P1sisstr=0.5");
    b.compute();
    const std::string csv = compare::toCsv(comparing(a, b), {"A", "B"}, sep);
    std::vector<std::vector<std::string>> rows;
    for (std::size_t at = std::string("\xEF\xBB\xBF").size(); at < csv.size();) {
      const std::size_t end = csv.find("\r\n", at);
      ASSERT_NE(end, std::string::npos);
      const std::string line = csv.substr(at, end - at);
      std::vector<std::string> fields = test::splitCsv(line, ';');
      EXPECT_EQ(fields.size(), 12u) << line;
      rows.push_back(std::move(fields));
      at = end + 2;
    }
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"Раздел", "Страница", "Что", "Имя", "A", "A: единица",
                                                 "A: δ (U), %", "A: уровень точности", "B", "B: единица",
                                                 "B: δ (U), %", "B: уровень точности"}));
    const std::string dec(1, sep);
    int lines = 0, cells = 0;
    for (const auto& r : rows) {
      if (r[0] == "Строки результата" && r[2] == "Основная относительная погрешность преобразователя избыточного давления") {
        ++lines;
        EXPECT_EQ((std::vector<std::string>(r.begin() + 4, r.end())),
                  (std::vector<std::string>{"0" + dec + "32", "%", "", "", "1" + dec + "6", "%", "", ""}));
      }
      if (r[0] != "Контрольные точки") continue;
      ++cells;
      for (const int side : {4, 8}) {
        // The flow a number in м³/ч, the error a number alone, the level a letter.
        EXPECT_TRUE(text::parseDecimalAnySep(r[side]).has_value()) << r[side];
        EXPECT_EQ(r[side + 1], "м³/ч");
        EXPECT_TRUE(text::parseDecimalAnySep(r[side + 2]).has_value()) << r[side + 2];
        EXPECT_EQ(r[side + 2].find("±"), std::string::npos);
        EXPECT_FALSE(r[side + 3].empty());
        EXPECT_EQ(r[side + 3].find('('), std::string::npos);
      }
    }
    EXPECT_EQ(lines, 1);
    EXPECT_GT(cells, 0);
  }
}

}  // namespace
}  // namespace tarikon
