// The report's sections by their keys, the folder check's filters and its search: the rules the
// settings window, the folder check and tarikon-calc share.
#include <gtest/gtest.h>

#include "batch/filter.h"
#include "report/sections.h"
#include "report/variables.h"

using namespace tarikon;

// Each case parses a comma list of section keys. An accepted list writes back in one fixed order
// with blanks and duplicates dropped, so "chart,budget" becomes "budget,chart". A refused list
// must give no value.
TEST(ReportSections, KeysReadAndWrittenBack) {
  struct Case {
    const char* list;
    const char* written;  // nullptr: refused
  };
  const Case cases[] = {
      {"budget", "budget"},           {"chart,budget", "budget,chart"}, {" mc , allowed ", "allowed,mc"},
      {"all", "budget,chart,allowed,mc,period"}, {"none", "none"},           {"budget,budget", "budget"},
      {"", nullptr},                  {"budget,", nullptr},             {"Budget", nullptr},
      {"графики", nullptr},
  };
  for (const Case& c : cases) {
    std::string why;
    const auto s = report::Sections::parse(c.list, &why);
    // Every refusal must also leave a non-empty reason in why, so both checks run for each refused
    // case.
    if (!c.written) {
      EXPECT_FALSE(s) << c.list;
      EXPECT_FALSE(why.empty()) << c.list;
      continue;
    }
    ASSERT_TRUE(s) << c.list << ": " << why;
    EXPECT_EQ(s->list(), c.written);
    // Round trip: the written form, parsed without a reason pointer, gives a value equal to the
    // one it came from.
    EXPECT_EQ(report::Sections::parse(s->list()), s);
  }
  // The defaults are the report as it always was (the period's page only with an archive).
  EXPECT_EQ(report::Sections().list(), "budget,chart,mc,period");
}

namespace {

// The row carries only the fields the level filters read. A nullopt level or worst level stands
// for a level the row was not given.
batch::PointRow row(const char* mode, std::optional<std::string> level, std::optional<std::string> worst) {
  batch::PointRow r;
  r.file = "x.dU";
  r.mode = mode;
  r.level = std::move(level);
  r.levelWorst = std::move(worst);
  return r;
}

}  // namespace

// Going by the cases, "level=X" matches when the worst level is X or a later entry of the mode's
// table. When only level is given, that decides. A row with neither level never matches.
TEST(BatchFilter, LevelOrWorseByTheTableOfTheCalculationKind) {
  struct Case {
    const char* filter;
    batch::PointRow r;
    bool matches;
  };
  const Case cases[] = {
      {"level=В", row("погрешность", "Б", "Б"), false},
      {"level=В", row("погрешность", "Б", "В"), true},
      {"level=В", row("погрешность", "А", "В1"), true},
      {"level=В", row("погрешность", "А", "нет"), true},
      {"level=В", row("погрешность", std::nullopt, std::nullopt), false},  // not asked
      {"level=В1", row("погрешность", "В", "В"), false},
      {"level=В1", row("неопределенность", "В", "В"), false},  // 1,5 % < 2 %
      {"level=В1", row("неопределенность", "В", "Г"), true},
      {"level=Б", row("неопределенность", "Б", std::nullopt), true},
      {"fails", row("погрешность", "Б", "нет"), true},
      {"fails", row("погрешность", "Д", "Д"), false},
  };
  for (const Case& c : cases) {
    const auto f = batch::Filter::parse(c.filter);
    ASSERT_TRUE(f) << c.filter;
    // key() must give back exactly the text that was parsed, and the filter choices check at the
    // end relies on this.
    EXPECT_EQ(f->key(), c.filter);
    EXPECT_EQ(f->matches(c.r), c.matches) << c.filter << " " << c.r.level.value_or("-") << " "
                                          << c.r.levelWorst.value_or("-") << " " << c.r.mode;
  }
  // The row's levels are both А. Clearing sto alone is enough to make "fails" match it.
  batch::PointRow failed = row("погрешность", "А", "А");
  failed.sto = false;
  EXPECT_TRUE(batch::Filter::parse("fails")->matches(failed));
  // Message 13 among the row's messages makes "blocking" match.
  failed.messages = {13};
  EXPECT_TRUE(batch::Filter::parse("blocking")->matches(failed));
  batch::PointRow changed = failed;
  // "changed" needs a baseline. With none, or with zero changed inputs even though dVc is set, it
  // does not match. Two changed inputs, or a baseline with a problem text, make it match.
  EXPECT_FALSE(batch::Filter::parse("changed")->matches(changed));  // no baseline
  changed.baseline = batch::PointRow::Baseline{.changedInputs = 0, .dVc = 1.0};
  EXPECT_FALSE(batch::Filter::parse("changed")->matches(changed));
  changed.baseline->changedInputs = 2;
  EXPECT_TRUE(batch::Filter::parse("changed")->matches(changed));
  changed.baseline = batch::PointRow::Baseline{.problem = "нет файла"};
  EXPECT_TRUE(batch::Filter::parse("changed")->matches(changed));
  // Keys are case-sensitive, and an empty or unknown level letter is refused.
  for (const char* bad : {"level=Ж", "level=", "плохие", "Fails"}) EXPECT_FALSE(batch::Filter::parse(bad)) << bad;
  // Every choice of the folder check is a key the command line takes.
  for (const batch::FilterChoice& c : batch::filterChoices()) EXPECT_EQ(batch::Filter::parse(c.key)->key(), c.key);
}

// The search folds case on both sides, including Cyrillic and Ё, and looks in the full file path
// as well as the name. The empty search matches every row.
TEST(BatchFilter, SearchInFileAndPipelineNamesInAnyCase) {
  batch::PointRow r = row("погрешность", std::nullopt, std::nullopt);
  r.file = "/data/Север/grs-3.dU";
  r.name = "ГРС «Ёлкино», нитка 2";
  for (const char* found : {"", "grs", "GRS-3", "север", "СЕВЕР", "ёлкино", "ЁЛКИНО", "Нитка 2"})
    EXPECT_TRUE(batch::matchesSearch(r, found)) << found;
  for (const char* missed : {"юг", "нитка 3"}) EXPECT_FALSE(batch::matchesSearch(r, missed)) << missed;
  // foldCase lowers Latin and Cyrillic capitals and leaves digits, blanks and signs such as №
  // unchanged.
  EXPECT_EQ(batch::foldCase("АБВ ЁЯ abc XYZ №1"), "абв ёя abc xyz №1");
}

// countersignatures returns "" when neither checker nor approver is given. Each given signatory
// gets its caption line, then its signatureBlock without the leading line break, and a blank line
// separates the two blocks.
TEST(ReportSignatures, CheckedAndApprovedUnderTheirCaptions) {
  const report::Signatory author{"Инженер", "И.И. Иванов"}, checker{"Ведущий инженер", "П.П. Петров"},
      approver{"Главный метролог", "С.С. Сидоров"};
  EXPECT_EQ(report::countersignatures(author, true, {}, {}), "");
  const std::string both = report::countersignatures(author, true, checker, approver);
  EXPECT_EQ(both, "Проверил:\n" + report::signatureBlock(checker.position, checker.name).substr(1) +
                      "\n\nУтвердил:\n" + report::signatureBlock(approver.position, approver.name).substr(1));
  // The conclusions off (they carry the author's signature): the author signs here.
  const std::string alone = report::countersignatures(author, false, {}, approver);
  // With the conclusions flag false the author's block comes first under "Составил:". The absent
  // checker also leaves out its "Проверил:" caption.
  EXPECT_EQ(alone.rfind("Составил:\n", 0), 0u);
  EXPECT_NE(alone.find("Утвердил:"), std::string::npos);
  EXPECT_EQ(alone.find("Проверил:"), std::string::npos);
}
