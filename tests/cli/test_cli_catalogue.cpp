// tarikon-calc catalogue and --use: an entry made from one point's page and applied to another
// gives what the same values typed with --set give; a catalogue that cannot be used is told and
// the work goes on without it; an import with a bad row adds nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "util/command_runner.h"
#include "util/temp_dir.h"

namespace {

namespace fs = std::filesystem;
// Each call runs the tarikon-calc command line with the given arguments and returns its exit code,
// standard output and error output, which the tests read as code, out and err.
constexpr auto& calc = tarikon::test::runCommand;

// The example metering points are found relative to TARIKON_TEST_DIR, so the tests do not depend
// on the working directory, which the damaged-catalogue test changes.
const std::string kExamples = std::string(TARIKON_TEST_DIR) + "/../data/examples/";
const std::string kPtz = kExamples + "Пример 1 — pTZ-пересчет, ГОСТ 30319.2, термопреобразователь сопротивления.dU";
const std::string kT = kExamples + "Пример 2 — T-пересчет, вычислитель расхода.dU";

// Binary mode writes the bytes as given, so the CSV files keep their \r\n line ends on every
// platform.
void writeFile(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// Each test gets its own empty catalogue file in a fresh temporary directory; with() appends
// --catalogue and that file to any argument list.
struct Catalogue {
  tarikon::test::TempDir dir{"cli_catalogue"};
  std::string file = (dir / "catalogue.sqlite").string();
  std::vector<std::string> with(std::vector<std::string> args) const {
    args.push_back("--catalogue");
    args.push_back(file);
    return args;
  }
};

TEST(CliCatalogue, AnEntryAppliedWithUseGivesWhatTheSameValuesTypedWithSetGive) {
  Catalogue c;
  const auto added = calc(c.with({"catalogue", "add", "--kind", "temperature", "--from", kPtz, "--type", "ТСП Метран-206",
                                  "--register", "12345-06", "--maker", "Метран", "--source", "ОТ 2006"}));
  ASSERT_EQ(added.code, 0) << added.err;
  // The add command prints the new entry's id as its first output line, and later commands refer
  // to the entry by that id.
  const std::string id = added.out.substr(0, added.out.find('\n'));

  const auto listed = calc(c.with({"catalogue", "list", "--json"}));
  ASSERT_EQ(listed.code, 0) << listed.err;
  const nlohmann::json all = nlohmann::json::parse(listed.out);
  ASSERT_EQ(all.size(), 1u);
  const nlohmann::json& e = all[0];
  EXPECT_EQ(e["id"], id);
  EXPECT_EQ(e["kind"], "temperature");
  EXPECT_EQ(e["type"], "ТСП Метран-206");
  EXPECT_EQ(e["register"], "12345-06");
  EXPECT_EQ(e["maker"], "Метран");
  EXPECT_EQ(e["source"], "ОТ 2006");
  EXPECT_EQ(e["company"], false);
  // The entry keeps only some fields of the source page: T1reg must be left out and Tclass kept.
  EXPECT_FALSE(e["fields"].contains("T1reg"));
  ASSERT_TRUE(e["fields"].contains("Tclass"));

  // The comparison expects --use to put the entry's type into T1tip as well as applying its
  // fields, so the typed run sets both.
  std::vector<std::string> typed = {"run", kT, "--json", "--set", "T1tip=ТСП Метран-206"};
  for (const auto& [name, value] : e["fields"].items()) {
    typed.push_back("--set");
    typed.push_back(name + "=" + value.get<std::string>());
  }
  const auto bySet = calc(typed);
  // Only this run is given the catalogue; equal output and exit code show that --use adds nothing
  // beyond the --set values.
  const auto byUse = calc(c.with({"run", kT, "--json", "--use", "temperature=" + id}));
  EXPECT_EQ(byUse.code, bySet.code);
  EXPECT_EQ(byUse.out, bySet.out);
  EXPECT_EQ(byUse.err, "");
  // The entry's values come before --set: a --set of the same field wins.
  const auto over = calc(c.with({"form", kT, "--use", "temperature=" + id, "--set", "T1tip=другой"}));
  EXPECT_NE(over.out.find("другой"), std::string::npos);
  EXPECT_EQ(over.out.find("ТСП Метран-206"), std::string::npos);

  // The text list, a search and the kind filter.
  EXPECT_NE(calc(c.with({"catalogue", "list", "--search", "метран"})).out.find("ТСП Метран-206"), std::string::npos);
  // A kind filter that matches no entry gives an empty JSON array, not an error.
  EXPECT_EQ(calc(c.with({"catalogue", "list", "--kind", "pressure", "--json"})).out, "[]\n");
}

TEST(CliCatalogue, WrongUsesAreToldAndNothingRuns) {
  Catalogue c;
  // The first entry added to an empty catalogue gets id 1, which every case below refers to.
  ASSERT_EQ(calc(c.with({"catalogue", "add", "--kind", "pressure", "--from", kPtz, "--type", "Д"})).out, "1\n");
  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
  const Case cases[] = {
      {{"run", kT, "--use", "temperature=1"}, "запись 1 — pressure, а не temperature"},
      {{"run", kT, "--use", "thermo=1"}, "ВИД — один из"},
      {{"run", kT, "--use", "pressure=9"}, "нет записи 9"},
      {{"run", kT, "--use", "pressure=x"}, "целое число"},
      {{"run", kT, "--use", "pressure=c1"}, "справочник организации не задан"},
      {{"catalogue", "remove", "c1"}, "только для чтения"},
      {{"catalogue", "remove", "7"}, "нет записи 7"},
      {{"catalogue", "add", "--kind", "pressure", "--from", kT}, "не указан тип"},
      {{"catalogue", "add", "--kind", "manometer", "--from", kT}, "неизвестный вид"},
      {{"catalogue", "frobnicate"}, "неизвестное действие"},
      {{"catalogue", "export", "-o", "x.txt"}, "-o ждет файл .csv"},
  };
  // Every wrong use must exit with 2, print nothing on standard output, and name the reason on the
  // error stream.
  for (const Case& k : cases) {
    const auto r = calc(c.with(k.args));
    EXPECT_EQ(r.code, 2) << k.args[0];
    EXPECT_NE(r.err.find(k.says), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
  // After all the failed commands, entry 1 is still there, so removing it succeeds and leaves the
  // list empty.
  EXPECT_EQ(calc(c.with({"catalogue", "remove", "1"})).code, 0);
  EXPECT_EQ(calc(c.with({"catalogue", "list", "--json"})).out, "[]\n");
}

TEST(CliCatalogue, ADamagedCatalogueIsToldAndTheWorkGoesOn) {
  tarikon::test::TempDir dir("cli_catalogue_damaged");
  const fs::path bad = dir / "bad.sqlite";
  // 3000 bytes of one letter, which the program must report as a damaged file.
  const std::string garbage(3000, 'z');
  writeFile(bad, garbage);
  // A reference run with no catalogue, against which the runs with a damaged catalogue are
  // compared.
  const auto plain = calc({"run", kT, "--json"});

  // The company's catalogue named in the settings is damaged; the user's own is fine.
  const fs::path user = dir / "user.sqlite";
  ASSERT_EQ(calc({"catalogue", "add", "--kind", "temperature", "--from", kPtz, "--type", "Т", "--catalogue", user.string()}).code, 0);
  fs::create_directories(dir / "Kvoc");
  std::string settings;
  // Writes 25 settings lines by this rule, followed by the damaged file's path as the 26th line.
  for (int n = 1; n <= 25; ++n) settings += (n == 8 ? "-1" : n >= 9 && n != 22 ? "0" : n == 1 || n == 4 || n == 5 ? "1" : "") + std::string("\n");
  settings += bad.string() + "\n";
  writeFile(dir / "Kvoc" / "nastrprg.dU", settings);
  const fs::path cwd = fs::current_path();
  // The next three runs start in dir, where Kvoc/nastrprg.dU was written; the original directory
  // is restored before any check, so a failed expectation cannot leave the process elsewhere.
  fs::current_path(dir.path());
  // The entry comes from the user's own catalogue; the damaged one from the settings is only
  // reported, and the exit code must match the plain run.
  const auto used = calc({"run", kT, "--json", "--use", "temperature=1", "--catalogue", user.string()});
  const auto listed = calc({"catalogue", "list", "--catalogue", user.string()});
  // c1 names an entry in the settings' catalogue, which cannot be opened, so this run stops with
  // code 2.
  const auto company = calc({"run", kT, "--use", "temperature=c1", "--catalogue", user.string()});
  fs::current_path(cwd);
  EXPECT_EQ(used.code, plain.code);
  EXPECT_NE(used.err.find("недоступен: файл поврежден"), std::string::npos) << used.err;
  EXPECT_NE(used.err.find("bad.sqlite"), std::string::npos);
  EXPECT_EQ(listed.code, 0);
  EXPECT_NE(listed.out.find("Т"), std::string::npos);
  EXPECT_NE(listed.err.find("недоступен"), std::string::npos);
  EXPECT_EQ(company.code, 2);

  // The user's catalogue damaged: run without --use does not open it; with --use it says why.
  const auto without = calc({"run", kT, "--json", "--catalogue", bad.string()});
  EXPECT_EQ(without.out, plain.out);
  EXPECT_EQ(without.err, "");
  const auto with = calc({"run", kT, "--use", "temperature=1", "--catalogue", bad.string()});
  EXPECT_EQ(with.code, 2);
  EXPECT_NE(with.err.find("недоступен: файл поврежден"), std::string::npos) << with.err;
  const auto add = calc({"catalogue", "add", "--kind", "temperature", "--from", kPtz, "--type", "Т", "--catalogue", bad.string()});
  EXPECT_EQ(add.code, 2);
  std::ifstream in(bad, std::ios::binary);
  // The failed add must leave the damaged file exactly as it was written.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage);  // never rewritten
}

TEST(CliCatalogue, ImportAddsAllOrNothingAndExportWritesThemBack) {
  Catalogue c;
  const fs::path good = c.dir / "good.csv", bad = c.dir / "bad.csv", out = c.dir / "out.csv";
  writeFile(good,
            "kind;type;register;maker;T1tipPogr;T1sisstr;P1sisstr\r\n"
            "temperature;ТСМУ;1-1;Элемер;2;0,25;\r\n"
            "pressure;АИР-20;2-2;Элемер;;;0,1\r\n");
  writeFile(bad,
            "kind;type;register;maker;T1tipPogr;T1sisstr;P1sisstr\r\n"
            "temperature;A;;;2;0,25;\r\n"
            "temperature;B;;;5;0,25;\r\n"
            "pressure;C;;;;;0,1\r\n");
  const auto rejected = calc(c.with({"catalogue", "import", bad.string()}));
  EXPECT_EQ(rejected.code, 2);
  EXPECT_NE(rejected.err.find("строка 3: поле «T1tipPogr»"), std::string::npos) << rejected.err;
  EXPECT_NE(rejected.err.find("ничего не добавлено"), std::string::npos);
  EXPECT_EQ(calc(c.with({"catalogue", "list", "--json"})).out, "[]\n");

  const auto imported = calc(c.with({"catalogue", "import", good.string()}));
  EXPECT_EQ(imported.code, 0) << imported.err;
  EXPECT_EQ(imported.out, "добавлено записей: 2\n");
  ASSERT_EQ(calc(c.with({"catalogue", "export", "--kind", "pressure", "-o", out.string()})).code, 0);
  std::ifstream in(out, std::ios::binary);
  const std::string csv(std::istreambuf_iterator<char>(in), {});
  // The export starts with a UTF-8 byte order mark and uses \r\n line ends. Its header has kind,
  // type, register, maker and source, plus only the field columns the exported entries use. The
  // pressure filter therefore drops the T1 columns, and source is written empty.
  EXPECT_EQ(csv, "\xEF\xBB\xBF" "kind;type;register;maker;source;P1sisstr\r\npressure;АИР-20;2-2;Элемер;;0,1\r\n");
}

TEST(CliCatalogue, BatchChecksEveryPointWithAnotherInstrument) {
  Catalogue c;
  // A flowmeter with a far larger error than the examples have.
  const fs::path csv = c.dir / "meter.csv";
  // One flowmeter entry whose dP1sisstr is 5, which becomes entry 1 in the empty catalogue.
  writeFile(csv, "kind;type;dP1tipPogr;dP1sisstr\r\nflowmeter;СГ-16МТ;0;5\r\n");
  ASSERT_EQ(calc(c.with({"catalogue", "import", csv.string()})).code, 0);
  const fs::path folder = c.dir / "points";
  fs::create_directories(folder);
  fs::copy_file(kPtz, folder / "a.dU");
  fs::copy_file(kT, folder / "b.dU");
  const fs::path before = c.dir / "before.json", after = c.dir / "after.json";
  // An exit code of 1 is accepted as well as 0, since points may raise messages and still produce
  // results.
  ASSERT_LE(calc({"batch", folder.string(), "-o", before.string(), "-j", "1"}).code, 1);
  const auto r = calc(c.with({"batch", folder.string(), "-o", after.string(), "-j", "1", "--use", "flowmeter=1"}));
  ASSERT_LE(r.code, 1) << r.err;
  std::ifstream b(before), a(after);
  const nlohmann::json jb = nlohmann::json::parse(b), ja = nlohmann::json::parse(a);
  // Accepts a batch result written either as a bare array or as an object holding "rows".
  const auto rows = [](const nlohmann::json& j) { return j.is_array() ? j : j["rows"]; };
  ASSERT_EQ(rows(ja).size(), 2u);
  // With the flowmeter entry applied, each point's dVc must come out larger than in the run
  // without it.
  for (std::size_t i = 0; i < 2; ++i)
    EXPECT_GT(rows(ja)[i]["dVc"].get<double>(), rows(jb)[i]["dVc"].get<double>()) << i;
}

}  // namespace
