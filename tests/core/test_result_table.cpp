// The result lines as caption, value and unit, published beside their text by the step that
// writes them, and the results table the window shows from them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "batch/batch.h"
#include "calc/main_form.h"
#include "calc/message_ids.h"
#include "calc/timer.h"
#include "io/du_file.h"
#include "text/number.h"
#include "util/metering_point.h"
#include "window/results_table.h"

using namespace tarikon;

namespace {

namespace fs = std::filesystem;

const fs::path kExamples = fs::path(TARIKON_TEST_DIR) / ".." / "data" / "examples";

std::vector<fs::path> examples() {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(kExamples))
    if (e.path().extension() == ".dU") out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

// A point loaded from a file and computed, as tarikon-calc opens one.
struct Loaded {
  calc::ManualTimer timer;
  calc::MainForm main;
  Loaded(const fs::path& file, char sep) : main(timer, sep) {
    EXPECT_TRUE(io::openPointFile(main, file).loaded()) << file;
    main.recalc().TimerProvTimer();
  }
  const calc::PassResult& result() { return *main.recalc().result(); }
};

// The line read back by hand: it begins with the caption, then (after blanks, a comma or "±")
// the value, then blanks and the unit; the value is a number written with `sep`.
void expectAgrees(const calc::PassResult& r, char sep, const std::string& what) {
  ASSERT_EQ(r.resultRecords.size(), r.results().size()) << what;
  ASSERT_FALSE(r.results().empty()) << what;
  for (std::size_t i = 0; i < r.results().size(); ++i) {
    const calc::ResultLine& l = r.resultRecords[i];
    const std::string line = r.results()[i];
    SCOPED_TRACE(what + ": " + line);
    EXPECT_EQ(l.text, line);
    ASSERT_FALSE(l.caption.empty());
    ASSERT_EQ(line.rfind(l.caption, 0), 0u);
    std::string rest = line.substr(l.caption.size());
    while (!rest.empty() && (rest[0] == ' ' || rest[0] == ',')) rest.erase(0, 1);
    if (rest.rfind("±", 0) == 0) rest.erase(0, std::string("±").size());
    ASSERT_EQ(rest.rfind(l.value, 0), 0u) << l.value;
    rest.erase(0, l.value.size());
    while (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
    EXPECT_EQ(rest, l.unit);
    EXPECT_TRUE(text::parseDecimal(l.value, sep).has_value()) << l.value;
    EXPECT_EQ(l.value.find(sep == ',' ? '.' : ','), std::string::npos) << l.value;
    EXPECT_TRUE(l.unit.empty() || l.unit == "%" || l.unit == "кг/м³" || l.unit == "м³") << l.unit;
  }
}

const calc::ResultLine* find(const calc::PassResult& r, std::string_view caption) {
  for (const calc::ResultLine& l : r.resultRecords)
    if (l.caption.starts_with(caption)) return &l;
  return nullptr;
}

}  // namespace

// The three bundled examples under both separators: every line's caption, value and unit agree
// with its text, and the values are those of the pass's totals and gas properties.
TEST(ResultRecords, AgreeWithTheLinesOfTheExamples) {
  const auto files = examples();
  ASSERT_EQ(files.size(), 3u);
  for (const fs::path& file : files)
    for (char sep : {',', '.'}) {
      Loaded p(file, sep);
      const calc::PassResult& r = p.result();
      ASSERT_EQ(r.blocking, 0) << file;
      expectAgrees(r, sep, file.filename().string() + " " + sep);
      const calc::ResultLine* summary = find(r, "Относительная погрешность измерения объема, приведенного");
      ASSERT_TRUE(summary) << file;
      EXPECT_EQ(summary->value, text::formatRounded(r.totals.dVc, 3, sep));
      EXPECT_EQ(summary->unit, "%");
      const calc::ResultLine* volume = find(r, "Объем, приведенный к стандартным условиям");
      ASSERT_TRUE(volume) << file;
      EXPECT_EQ(volume->unit, "м³");
      EXPECT_NEAR(*text::parseDecimal(volume->value, sep), r.totals.Vc, 0.05 + 1e-9);
      if (r.gasComputed) {
        const calc::ResultLine* rho = find(r, "Плотность при рабочих условиях");
        ASSERT_TRUE(rho);
        EXPECT_EQ(rho->caption, "Плотность при рабочих условиях");
        EXPECT_EQ(rho->value, text::formatRounded(r.gas.rho, 5, sep));
        EXPECT_EQ(rho->unit, "кг/м³");
      }
    }
}

// A GOST 8.611 point (uncertainties): the lines carry the standard uncertainties, half the
// errors of the same point, and the expanded uncertainty of the volume without a "±".
TEST(ResultRecords, AgreeWithTheLinesOfAnUncertaintyPoint) {
  for (const test::PointKind& k : {test::kTPoint, test::kPtzPoint, test::kRhoPoint}) {
    test::MeteringPoint errors(k, 0), uncertainty(k, 1);
    const calc::PassResult& e = errors.result();
    const calc::PassResult& u = uncertainty.result();
    ASSERT_EQ(u.blocking, 0) << k.name;
    expectAgrees(u, ',', k.name);
    expectAgrees(e, ',', k.name);
    const calc::ResultLine* expanded = find(u, "Относительная расширенная неопределенность измерения объема");
    ASSERT_TRUE(expanded) << k.name;
    EXPECT_EQ(expanded->text.find("±"), std::string::npos);
    EXPECT_EQ(expanded->value, text::formatRounded(u.totals.dVc, 3, ','));
    // The flowmeter's basic error of 1 % is a standard uncertainty of 0,5 %.
    const calc::ResultLine* basic = find(e, "Основная относительная погрешность расходомера");
    ASSERT_TRUE(basic) << k.name;
    EXPECT_EQ(basic->value, "1");
    ASSERT_EQ(e.resultRecords.size(), u.resultRecords.size()) << k.name;
    const auto at = static_cast<std::size_t>(basic - e.resultRecords.data());
    EXPECT_EQ(u.resultRecords[at].value, "0,5") << u.resultRecords[at].text;
    EXPECT_EQ(u.resultRecords[at].unit, "%");
  }
}

// The table: every shown line as caption, value and unit, then the two levels named apart as the
// folder check names them; nothing under a blocking message.
TEST(ResultsTable, LinesThenTheTwoLevelsUnderTheDisplayRule) {
  test::MeteringPoint p(test::kPtzPoint);
  const calc::PassResult& r = p.result();
  ASSERT_EQ(r.shown(), calc::Shown::Results);
  const auto rows = window::resultsTableRows(r);
  ASSERT_EQ(rows.size(), r.resultRecords.size() + 2);
  for (std::size_t i = 0; i < r.resultRecords.size(); ++i) {
    EXPECT_EQ(rows[i].caption, r.resultRecords[i].caption);
    EXPECT_EQ(rows[i].value, r.resultRecords[i].value);
    EXPECT_EQ(rows[i].unit, r.resultRecords[i].unit);
    EXPECT_FALSE(rows[i].level);
  }
  const auto& working = rows[rows.size() - 2];
  const auto& worst = rows.back();
  EXPECT_EQ(working.caption, "Уровень (рабочая точка)");
  EXPECT_EQ(worst.caption, "Уровень (худшая контрольная точка)");
  EXPECT_TRUE(working.level && worst.level);
  EXPECT_EQ(working.value, r.verdicts.figureLevel);
  EXPECT_FALSE(working.value.empty());
  EXPECT_EQ(worst.value, r.verdicts.worstLevel);
  EXPECT_TRUE(working.unit.empty() && worst.unit.empty());

  // The folder check names the same levels the same way.
  const fs::path file = examples().front();
  Loaded loaded(file, ',');
  const auto table = window::resultsTableRows(loaded.result());
  const batch::PointRow row = batch::checkPoint({.path = file, .problem = {}}, ',');
  auto valueOf = [&](const char* caption) -> std::optional<std::string> {
    for (const auto& t : table)
      if (t.caption == caption) return t.value;
    return std::nullopt;
  };
  EXPECT_EQ(valueOf(calc::kWorkingLevelCaption), row.level);
  EXPECT_EQ(valueOf(calc::kWorstLevelCaption), row.levelWorst);

  // Without the level asked for there are no level rows.
  test::MeteringPoint noLevel(test::kPtzPoint, 0, {"pr_Uroven=0"});
  const auto plain = window::resultsTableRows(noLevel.result());
  EXPECT_EQ(plain.size(), noLevel.result().resultRecords.size());
  for (const auto& t : plain) EXPECT_FALSE(t.level);

  // A blocking message: no rows at all.
  test::MeteringPoint blocked(test::kPtzPoint, 0, {"Tstr=abc"});
  ASSERT_EQ(blocked.result().shown(), calc::Shown::Messages);
  EXPECT_TRUE(window::resultsTableRows(blocked.result()).empty());
}

// Only the requirements failing (message 222): the lines stay under the messages, and so do the
// rows; a level no cell reaches is "нет".
TEST(ResultsTable, UnderTheRequirementsMessagesTheRowsStay) {
  test::MeteringPoint p(test::kPtzPoint, 0, {"dP1sisstr=3", "pr_Norma=1", "pr_U1=1", "Klass=0"});
  const calc::PassResult& r = p.result();
  ASSERT_EQ(r.shown(), calc::Shown::Both);
  const auto rows = window::resultsTableRows(r);
  ASSERT_GE(rows.size(), r.resultRecords.size() + 1);
  EXPECT_EQ(rows.front().caption, r.resultRecords.front().caption);

  test::MeteringPoint none(test::kPtzPoint, 0, {"dP1sisstr=20", "dp1dopStr=10"});
  ASSERT_TRUE(none.result().raised(calc::msg::kNoAccuracyLevel));
  ASSERT_EQ(none.result().shown(), calc::Shown::Both);
  const auto missing = window::resultsTableRows(none.result());
  ASSERT_GE(missing.size(), 2u);
  EXPECT_EQ(missing[missing.size() - 2].value, "нет");
  EXPECT_EQ(missing.back().value, "нет");
}
