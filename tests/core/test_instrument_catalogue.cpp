// The catalogue of instrument types: which fields describe a type, the database (shared by
// processes, never rewriting a file it cannot use), applying an entry to a page, CSV.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "catalogue/apply.h"
#include "catalogue/exchange.h"
#include "catalogue/kinds.h"
#include "catalogue/library.h"
#include "catalogue/store.h"
#include "form/codec.h"
#include "form/snapshot.h"
#include "util/metering_point.h"
#include "util/temp_dir.h"

namespace tarikon::test {
namespace {

using catalogue::Entry;
using catalogue::Store;

bool holds(const std::vector<std::string>& v, const std::string& name) {
  return std::find(v.begin(), v.end(), name) != v.end();
}

// Reads the whole file in binary mode so that the damaged-file test can compare the bytes before
// and after each store opens them, down to the last byte.
std::string readBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every entry made here has the same register number and the same four temperature fields, and
// only the type and the maker can be changed. That shared register number is why the search for
// "23410" below returns all three entries.
Entry sample(std::string type = "Метран-286", std::string maker = "ПГ «Метран»") {
  Entry e;
  e.kind = "temperature";
  e.type = std::move(type);
  e.registerNo = "23410-13";
  e.maker = std::move(maker);
  e.source = "Описание типа, 2013";
  e.fields = {{"T11tip", "1"}, {"T1tipPogr", "2"}, {"T1sisstr", "0,25"}, {"Tvyh1", "1"}};
  return e;
}

// For each kind, "in" lists fields that describe the instrument type and must be among typeFields.
// "out" lists fields that belong to the point, such as register numbers, measured values,
// second-channel switches and the measuring method, and must not be among them.
TEST(InstrumentCatalogue, TypeFieldsAreTheInstrumentsOwnAndNotThePointsValues) {
  struct Case {
    const char* kind;
    std::vector<std::string> in, out;
  };
  const Case cases[] = {
      {"temperature", {"T11tip", "Tclass", "T11str", "T1tipPogr", "T1sisstr", "TipAddT1", "TminStr", "Tvyh1"},
       {"T1tip", "T1reg", "T1sisEd", "T2check", "T2tipPogr", "Tstr"}},
      {"pressure", {"P1tipPogr", "P1sisstr", "PizbprednStr", "PizbPredstr", "Pvyh1"},
       {"P1reg", "TipIzmIzb", "Tip_KorIzb", "PIzbOprStr", "P2check", "P1check"}},
      {"device", {"VidIBK", "CompPogrStr", "pIK1", "TipPogrKanalT", "CompDiap1sisStr"}, {"CompReg", "CompTip"}},
      {"flowmeter", {"TipSU", "Qvyh1", "dP1tipPogr", "dP1sisstr", "Diap1minStr", "dp1dopStr"},
       {"dP1reg", "dP2check", "dP2sisstr", "Qstr"}},
      {"atmospheric", {"PbarPogrStr", "PbarMinStr", "Pbarvyh1"}, {"TipIzmBar", "PbarOprStr", "PbarReg"}},
      {"density", {"RrabPogrStr", "RrabMinStr", "TipAddRrab"}, {"TipIzmRrab", "Rrab_OprStr", "RrabReg"}},
      {"standard-density", {"Rst1PogrStr", "RstMaxStr"}, {"TipIzmRst", "Rst_MinStr", "RstReg"}},
  };
  for (const Case& c : cases) {
    const catalogue::KindDef* k = catalogue::findKind(c.kind);
    ASSERT_NE(k, nullptr) << c.kind;
    const std::vector<std::string>& f = catalogue::typeFields(*k);
    for (const std::string& n : c.in) EXPECT_TRUE(holds(f, n)) << c.kind << " " << n;
    for (const std::string& n : c.out) EXPECT_FALSE(holds(f, n)) << c.kind << " " << n;
  }
  // An unknown kind name yields a null pointer rather than a default kind.
  EXPECT_EQ(catalogue::findKind("thermometer"), nullptr);
}

TEST(InstrumentCatalogue, StoreKeepsSearchesUpdatesAndRemovesEntries) {
  TempDir dir("catalogue");
  const auto file = dir / "sub" / "catalogue.sqlite";
  {
    // A read-only store on a file that does not exist yet counts as available and simply finds
    // nothing. It must not create the file.
    Store reading(file, Store::Access::Read);  // nothing kept yet: nothing to read, no file made
    EXPECT_TRUE(reading.available());
    EXPECT_TRUE(reading.search("", "", 10).empty());
    EXPECT_FALSE(std::filesystem::exists(file));
  }
  Store s(file, Store::Access::Write);
  ASSERT_TRUE(s.available()) << s.problem();
  Entry a = sample(), b = sample("ТСМУ-205", "Элемер"), c = sample("Rosemount 3144P", "Emerson");
  c.kind = "pressure";
  c.fields = {{"P1sisstr", "0,075"}};
  // add returns an empty string on success and a reason otherwise. It writes the new id back into
  // the entry passed, which the next check relies on.
  ASSERT_EQ(s.add(a), "");
  ASSERT_EQ(s.add(b), "");
  ASSERT_EQ(s.add(c), "");
  EXPECT_GT(b.id, a.id);
  EXPECT_EQ(s.count(), 3u);

  // A second store opened for reading on the same file sees what the writer added. It also sees
  // the later update and removal without being reopened.
  Store again(file, Store::Access::Read);
  const std::optional<Entry> got = again.get(a.id);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->type, "Метран-286");
  EXPECT_EQ(got->maker, "ПГ «Метран»");
  EXPECT_EQ(got->fields, a.fields);
  // Any case, Latin and Cyrillic, "ё" as "е"; by type, maker or register number; by kind.
  auto types = [&](std::string_view kind, std::string_view text) {
    std::vector<std::string> out;
    for (const Entry& e : again.search(kind, text, 100)) out.push_back(e.type);
    return out;
  };
  EXPECT_EQ(types("", "МЕТРАН"), std::vector<std::string>{"Метран-286"});
  EXPECT_EQ(types("", "элемёр"), std::vector<std::string>{"ТСМУ-205"});
  EXPECT_EQ(types("", "emerson"), std::vector<std::string>{"Rosemount 3144P"});
  // The register-number search matches all three entries. The expected order puts the Latin type
  // first, then the Cyrillic ones alphabetically.
  EXPECT_EQ(types("", "23410"), (std::vector<std::string>{"Rosemount 3144P", "Метран-286", "ТСМУ-205"}));
  EXPECT_EQ(types("temperature", ""), (std::vector<std::string>{"Метран-286", "ТСМУ-205"}));
  EXPECT_TRUE(types("", "нет такого").empty());

  b.type = "ТСМУ-205 Ex";
  b.fields = {{"T1sisstr", "0,5"}};
  EXPECT_EQ(s.update(b), "");
  EXPECT_EQ(again.get(b.id)->fields, b.fields);
  EXPECT_EQ(s.remove(a.id), "");
  EXPECT_FALSE(again.get(a.id));
  // Removing an id that is already gone is reported as an error, not ignored.
  EXPECT_NE(s.remove(a.id), "");  // no such entry any more
  EXPECT_EQ(again.count(), 2u);
}

// Two forked children each add kEach entries to the same file at the same time. The parent passes
// only if both exit with 0 and the file then holds exactly 2 × 200 = 400 entries, so no write was
// lost.
TEST(InstrumentCatalogue, TwoProcessesAddingAtOnceLoseNothing) {
  TempDir dir("catalogue_processes");
  const auto file = dir / "catalogue.sqlite";
  constexpr int kEach = 200;
  std::vector<pid_t> children;
  for (int p = 0; p < 2; ++p) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      int failed = 0;
      Store s(file, Store::Access::Write);
      for (int i = 0; i < kEach; ++i) {
        Entry e = sample("Тип " + std::to_string(p) + "-" + std::to_string(i));
        // A store that could not open counts as a failure for every entry. Only the first reason
        // is printed, to keep stderr short.
        const std::string why = s.available() ? s.add(e) : catalogue::unavailable(s);
        if (!why.empty() && failed++ == 0) std::fprintf(stderr, "process %d: %s\n", p, why.c_str());
      }
      // _exit skips the atexit handlers and stdio flushing the child inherited from the test
      // process. The status code alone carries the result back to the parent.
      _exit(failed == 0 ? 0 : 1);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  EXPECT_EQ(Store(file, Store::Access::Read).count(), 2u * kEach);
}

TEST(InstrumentCatalogue, AFileItCannotUseIsToldAndLeftAsItWas) {
  TempDir dir("catalogue_damaged");
  struct Case {
    const char* name;
    std::string bytes;
    const char* says;
  };
  // Both the foreign and the newer files start as valid catalogues made by a throwaway Store. Then
  // a single header byte is changed, so only that byte can explain the refusal.
  std::string foreign;  // an SQLite database of another program
  {
    const auto p = dir / "foreign.sqlite";
    Store(p, Store::Access::Write);
    foreign = readBytes(p);
    // Made ours by the store: change the mark to look like someone else's.
    const std::size_t at = 68;  // the application id in the database header
    foreign[at] = 'X';
  }
  std::string newer;
  {
    const auto p = dir / "newer.sqlite";
    Store(p, Store::Access::Write);
    newer = readBytes(p);
    // In the SQLite header the user version is a big-endian four-byte field at offset 60. Byte 63
    // is its lowest byte.
    newer[63] = 9;  // the user version, the schema's, in the header
  }
  // "header" carries the real 16-byte SQLite magic, including its trailing NUL, which is why the
  // string is built with an explicit length. Only the bytes after it are junk.
  const Case cases[] = {
      {"garbage", std::string(5000, 'x'), "поврежден"},
      {"header", std::string("SQLite format 3\0", 16) + std::string(2000, '\x7f'), "поврежден"},
      {"foreign", foreign, "не является справочником"},
      {"newer", newer, "более новой версией"},
  };
  for (const Case& c : cases) {
    const auto p = dir / (std::string(c.name) + ".sqlite");
    // Each damaged file must be refused in all three access modes. Search must return nothing and
    // add must give a reason.
    std::ofstream(p, std::ios::binary) << c.bytes;
    for (Store::Access a : {Store::Access::Read, Store::Access::Write, Store::Access::Shared}) {
      Store s(p, a);
      EXPECT_FALSE(s.available()) << c.name;
      EXPECT_NE(catalogue::unavailable(s).find(c.says), std::string::npos) << catalogue::unavailable(s);
      EXPECT_TRUE(s.search("", "", 10).empty());
      Entry e = sample();
      EXPECT_NE(s.add(e), "");
    }
    // Even after Write and Shared access, the file's bytes are exactly what was written, so
    // nothing was repaired or rewritten.
    EXPECT_EQ(readBytes(p), c.bytes) << c.name;
  }
  // Unlike read access on a missing file, which counts as available, shared access reports the
  // missing file as not found.
  Store missing(dir / "none.sqlite", Store::Access::Shared);
  EXPECT_NE(catalogue::unavailable(missing).find("не найден"), std::string::npos);
}

TEST(InstrumentCatalogue, ApplyingAnEntryTypesItsValuesAndRunsThePagesRules) {
  MeteringPoint source(kPtzPoint, 0, {"T1tip=ТСП-Н", "T1reg=12345", "Tclass=2", "T1tipPogr=1", "Tvyh1=1"});
  const catalogue::KindDef& k = *catalogue::findKind("temperature");
  // The entry takes only the kind's type fields from the form. T1tip becomes the entry's type,
  // T1reg is left out, and TminStr carries the value it holds on the form, "-50".
  const Entry e = catalogue::entryFromForm(source.f, k);
  EXPECT_EQ(e.type, "ТСП-Н");
  EXPECT_TRUE(e.field("Tclass") && *e.field("Tclass") == "2");
  EXPECT_FALSE(e.field("T1reg"));
  EXPECT_TRUE(e.field("TminStr") && *e.field("TminStr") == "-50");

  MeteringPoint target(kTPoint, 0, {"T1reg=777", "Tclass=1"});
  // Applying types the values as a user edit. An empty error means every value fitted.
  const catalogue::Applied a = catalogue::applyEntry(target.f, e, form::Origin::User);
  EXPECT_EQ(a.error, "");
  EXPECT_EQ(target.f.text("T1tip"), "ТСП-Н");
  EXPECT_EQ(target.f.text("T1reg"), "777");        // the point's own stays
  EXPECT_EQ(target.f.index("Tclass"), 2);          // "класс B"
  EXPECT_EQ(target.f.text("T11str"), "0,3");       // ... and its rule filled the coefficients
  EXPECT_FALSE(target.f.at("T11str").enabled);
  // A resistance thermometer's output is its resistance: the page's rule set it, the entry
  // (made where the output was hidden) did not hold it.
  EXPECT_FALSE(e.field("Tvyh1"));
  EXPECT_EQ(target.f.index("Tvyh1"), 2);

  // An entry from a point written with "." applies to a point with ",".
  Entry dot = e;
  for (auto& [n, v] : dot.fields)
    if (n == "TminStr") v = "-40.5";
  EXPECT_EQ(catalogue::applyEntry(target.f, dot, form::Origin::User).error, "");
  EXPECT_EQ(target.f.text("TminStr"), "-40,5");
}

// Each bad entry must name its problem, the unknown kind or the offending field. It must also
// leave every control's value text exactly as the snapshot taken before, so nothing is applied in
// part.
TEST(InstrumentCatalogue, AnEntryThatDoesNotFitChangesNothing) {
  MeteringPoint point(kTPoint);
  const form::Snapshot before = form::takeSnapshot(point.f);
  struct Case {
    std::vector<std::pair<std::string, std::string>> fields;
    std::string kind, says;
  };
  const Case cases[] = {
      {{{"T1sisstr", "0,2"}}, "thermometer", "неизвестный вид"},
      {{{"PizbStr", "1"}}, "temperature", "«PizbStr» не описывает тип"},
      {{{"P1sisstr", "1"}}, "temperature", "«P1sisstr» не описывает тип"},
      {{{"T1sisstr", "0,2"}, {"T1tipPogr", "7"}}, "temperature", "«T1tipPogr»"},
      {{{"T1sisstr", "0,2"}, {"Tvyh1", "x"}}, "temperature", "«Tvyh1»"},
      {{{"T1sisstr", "0,2+"}}, "temperature", "«T1sisstr»"},
      {{{"TminStr", "минус 50"}}, "temperature", "«TminStr»"},
  };
  for (const Case& c : cases) {
    Entry e = sample();
    e.kind = c.kind;
    e.fields = c.fields;
    const catalogue::Applied a = catalogue::applyEntry(point.f, e, form::Origin::User);
    EXPECT_NE(a.error.find(c.says), std::string::npos) << a.error;
    // Controls are matched to the snapshot by their position, not their name.
    for (const auto& ctl : point.f.controls())
      ASSERT_EQ(form::valueText(*ctl), form::valueText(before.controls[ctl->position])) << ctl->name();
  }
}

TEST(InstrumentCatalogue, CsvCarriesEntriesBackAndABadRowImportsNothing) {
  // The type and maker of b begin with "=" and "@", characters a spreadsheet takes as the start of
  // a formula.
  Entry a = sample(), b = sample("=HYPERLINK(\"x\")", "@maker");
  b.kind = "pressure";
  b.fields = {{"P1tipPogr", "0"}, {"P1sisstr", "0,075"}, {"P1dopStr", "0,05*(t-20)/10"}};
  const std::string csv = catalogue::exportCsv({a, b});
  // The export starts with the UTF-8 byte order mark, followed by a semicolon-separated header.
  EXPECT_EQ(csv.rfind("\xEF\xBB\xBF" "kind;type;register;maker;source;", 0), 0u);
  // The exported cell is prefixed with an apostrophe, yet the type read back equals b.type, so
  // import strips that prefix again.
  EXPECT_NE(csv.find("'=HYPERLINK"), std::string::npos);  // never a formula in a spreadsheet
  const catalogue::Imported in = catalogue::readImport(csv);
  ASSERT_EQ(in.error, "");
  ASSERT_EQ(in.entries.size(), 2u);
  EXPECT_EQ(in.entries[1].type, b.type);
  EXPECT_EQ(in.entries[1].maker, b.maker);
  EXPECT_EQ(in.entries[1].fields, b.fields);
  EXPECT_EQ(in.entries[0].fields, a.fields);

  struct Case {
    std::string text, says;
  };
  const std::string head = "kind;type;T1sisstr;P1sisstr\r\n";
  const Case cases[] = {
      {head + "temperature;A;0,1;\r\ntemperature;B;0,2;\r\npressure;C;;zz\r\n", "строка 4: поле «P1sisstr»"},
      {head + "temperature;A;0,1;\r\nthermo;B;0,2;\r\n", "строка 3: неизвестный вид"},
      {head + "temperature;A;0,1;1\r\n", "строка 2: поле «P1sisstr» не описывает тип"},
      {head + "temperature;;0,1;\r\n", "строка 2: не задан тип"},
      {head + "temperature;\"A;0,1;\r\n", "строка 2: не закрыта кавычка"},
      {head + "temperature;A;0,1;;;\r\n", "строка 2: ячеек больше"},
      {"kind;type;Tstr\r\n", "строка 1, столбец 3: «Tstr»"},
      {"", "файл пуст"},
  };
  // The import is all or nothing. Even when earlier rows are good, one bad row leaves the entries
  // empty.
  for (const Case& c : cases) {
    const catalogue::Imported r = catalogue::readImport(c.text);
    EXPECT_NE(r.error.find(c.says), std::string::npos) << c.text << " -> " << r.error;
    EXPECT_TRUE(r.entries.empty());
  }
}

// An absolute XDG_DATA_HOME is used as the base, with a "tarikon" folder under it. A relative
// value is ignored in favour of the usual .local/share default. The variable is put back as it was
// at the end.
TEST(InstrumentCatalogue, UserCatalogueLivesInTheUsersDataFolder) {
  const char* old = std::getenv("XDG_DATA_HOME");
  const std::string saved = old ? old : "";
  setenv("XDG_DATA_HOME", "/data/home", 1);
  EXPECT_EQ(catalogue::userCataloguePath(), std::filesystem::path("/data/home/tarikon/catalogue.sqlite"));
  setenv("XDG_DATA_HOME", "relative", 1);  // not absolute: ignored
  EXPECT_EQ(catalogue::userCataloguePath().filename(), "catalogue.sqlite");
  EXPECT_NE(catalogue::userCataloguePath().string().find(".local/share/tarikon"), std::string::npos);
  if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace tarikon::test
