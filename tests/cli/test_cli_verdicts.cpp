// Every view of a pass shows the same verdicts of the accuracy requirements for the same point:
// the summary strip, the results table, the report's conclusions, the export, the folder check's
// row, `run --json` and the comparison of `diff`. The points meet every requirement, fail every
// one, or ask for some only; what each must get is stated per point, not read from one view.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "batch/batch.h"
#include "compare/compare.h"
#include "io/du_file.h"
#include "report/export.h"
#include "report/variables.h"
#include "util/command_runner.h"
#include "util/metering_point.h"
#include "util/temp_dir.h"
#include "window/results_table.h"
#include "window/summary.h"

namespace {

using namespace tarikon;
namespace fs = std::filesystem;

struct Case {
  const char* name;
  const test::PointKind* kind;
  int raschet;
  std::vector<std::string> more;
  // The verdicts the point gets; nothing for a requirement it does not ask for.
  std::optional<std::string> working, worst;  // the levels as shown apart ("нет": none reached)
  std::optional<bool> decree, klass;
};

const Case kCases[] = {
    {"pTZ, every requirement met", &test::kPtzPoint, 0, {"pr_Norma=1", "pr_U0=1", "pr_U1=1"}, "Б", "В", true, true},
    {"T, none met", &test::kTPoint, 0, {"pr_Norma=1", "pr_U0=1", "pr_U1=1"}, "нет", "нет", false, false},
    {"ρ, the level alone", &test::kRhoPoint, 0, {}, "В", "В", std::nullopt, std::nullopt},
    {"pTZ, uncertainties, the Decree alone", &test::kPtzPoint, 1, {"pr_Uroven=0", "pr_Norma=1", "pr_U0=1"},
     std::nullopt, std::nullopt, true, std::nullopt},
};

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The conclusion of the report about the requirement named by `keyword`: whether it says the
// point meets it; nothing when the report states nothing about it.
std::optional<bool> conclusion(const std::string& soot, const std::string& keyword) {
  const std::string lead = "Показатели точности измерений данной реализации";
  for (std::size_t at = soot.find(lead); at != std::string::npos;) {
    const std::size_t next = soot.find(lead, at + lead.size());
    const std::string paragraph = soot.substr(at, next == std::string::npos ? std::string::npos : next - at);
    if (has(paragraph, keyword)) return !has(paragraph, "НЕ СООТВЕТСТВУЮТ");
    at = next;
  }
  return std::nullopt;
}

// What the strip says of a requirement: "соблюдаются" or "не соблюдаются" after `lead`.
std::optional<bool> stripVerdict(const std::string& strip, const std::string& lead) {
  const std::size_t at = strip.find(lead);
  if (at == std::string::npos) return std::nullopt;
  return strip.compare(at + lead.size(), std::string("соблюдаются").size(), "соблюдаются") == 0;
}

}  // namespace

TEST(Verdicts, EveryViewShowsTheVerdictsOfThePass) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    test::MeteringPoint p(*c.kind, c.raschet, c.more);
    const calc::PassResult& r = p.result();
    ASSERT_TRUE(r.reportEnabled) << r.messageLines.size();
    const calc::RequirementVerdicts& v = r.verdicts;

    // The published verdicts.
    EXPECT_EQ(v.workingLevel(), c.working);
    EXPECT_EQ(v.worstTestedLevel(), c.worst);
    EXPECT_EQ(v.decreeAsked() ? std::optional<bool>(v.decreeMet) : std::nullopt, c.decree);
    EXPECT_EQ(v.classAsked() ? std::optional<bool>(v.classMet) : std::nullopt, c.klass);
    const std::string className = r.setup.switches.className;

    // The summary strip.
    const std::string strip = window::summaryOf(r, ',').text;
    if (!c.working) EXPECT_FALSE(has(strip, "уровень точности")) << strip;
    else if (*c.working == calc::kNoLevel) EXPECT_TRUE(has(strip, "уровень точности: не обеспечивается")) << strip;
    else EXPECT_TRUE(has(strip, "уровень точности " + *c.working)) << strip;
    EXPECT_EQ(stripVerdict(strip, "ПП РФ № 1847: "), c.decree) << strip;
    EXPECT_EQ(stripVerdict(strip, "класс " + className + ": "), c.klass) << strip;

    // The results table's level rows.
    std::vector<window::ResultsTableRow> levels;
    for (const window::ResultsTableRow& row : window::resultsTableRows(r))
      if (row.level) levels.push_back(row);
    std::vector<window::ResultsTableRow> expected;
    if (c.working) expected.push_back({calc::kWorkingLevelCaption, *c.working, "", true});
    if (c.worst) expected.push_back({calc::kWorstLevelCaption, *c.worst, "", true});
    EXPECT_EQ(levels, expected);

    // The report's conclusions.
    const report::ReportVariables vars(p.f, r, "1", {"Инженер", "И.И. Иванов"});
    const std::string soot = vars.table("soot1").value_or("");
    EXPECT_EQ(conclusion(soot, "Постановлением Правительства РФ"), c.decree) << soot;
    EXPECT_EQ(conclusion(soot, "СТО Газпром 5.37-2020"), c.klass) << soot;

    // The export: the messages of the requirements not met, above the results.
    const std::string csv = report::exportCsv(r, ',');
    EXPECT_EQ(has(csv, "[220]"), c.worst == calc::kNoLevel) << csv.substr(0, 400);
    EXPECT_EQ(has(csv, "[221]"), c.decree == false);
    EXPECT_EQ(has(csv, "[222]"), c.klass == false);

    // The folder check's row and run --json, over the point saved to a file.
    const test::TempDir dir("tarikon_verdicts");
    ASSERT_EQ(io::SaveInputData(p.main, dir.path(), "point.dU").code(), 0);
    const fs::path file = dir / "point.dU";
    const std::vector<batch::PointRow> rows = batch::checkPoints({{file, {}, "point.dU"}}, {.sep = ',', .jobs = 1});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].level, c.working);
    EXPECT_EQ(rows[0].levelWorst, c.worst);
    EXPECT_EQ(rows[0].decree1847, c.decree);
    EXPECT_EQ(rows[0].sto, c.klass);

    const test::CommandOutcome run = test::runCommand({"run", "--json", file.string()});
    ASSERT_EQ(run.code, 0) << run.err;
    const nlohmann::json req = nlohmann::json::parse(run.out)["requirements"];
    EXPECT_EQ(req.contains("level"), c.working.has_value());
    if (c.working) {
      const std::string figure = req["level"]["figure"];
      EXPECT_EQ(figure.empty() ? std::string(calc::kNoLevel) : figure, *c.working);
      const bool pointsMet = req["level"]["points_met"];
      EXPECT_EQ(pointsMet ? std::string(req["level"]["worst"]) : std::string(calc::kNoLevel), *c.worst);
    }
    EXPECT_EQ(req.contains("decree1847") ? std::optional<bool>(req["decree1847"].get<bool>()) : std::nullopt, c.decree);
    EXPECT_EQ(req.contains("sto_class") ? std::optional<bool>(req["sto_class"]["met"].get<bool>()) : std::nullopt,
              c.klass);

    // diff: the point beside the same point asking for nothing lists each verdict it has.
    test::MeteringPoint none(*c.kind, c.raschet, {"pr_Uroven=0"});
    const compare::Comparison cmp = compare::comparePoints({p.f, r}, {none.f, none.result()});
    std::optional<std::string> level, decree, klass;
    for (const compare::VerdictDifference& d : cmp.verdicts) {
      EXPECT_FALSE(d.b) << d.key;
      if (d.key == "level") level = d.a;
      if (d.key == "decree1847") decree = d.a;
      if (d.key == "sto") klass = d.a;
    }
    const auto yesNo = [](std::optional<bool> met) -> std::optional<std::string> {
      if (!met) return std::nullopt;
      return *met ? "соблюдаются" : "не соблюдаются";
    };
    EXPECT_EQ(level, !c.worst ? std::nullopt
                              : std::optional<std::string>(*c.worst == calc::kNoLevel ? "не обеспечивается" : *c.worst));
    EXPECT_EQ(decree, yesNo(c.decree));
    EXPECT_EQ(klass, c.klass ? std::optional<std::string>(className + ": " + *yesNo(c.klass)) : std::nullopt);
  }
}
