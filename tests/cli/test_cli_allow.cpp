// tarikon-calc allow: the allowed errors of a point as text and JSON, the target from the command
// line or the strictest switched on; and plot --map, the error map drawn without a display.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli_util.h"
#include "util/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// The bundled example point that every test here reads; the path is built from the tests folder.
const std::string kExample = std::string(TARIKON_TEST_DIR) +
                             "/../data/examples/Пример 1 — pTZ-пересчет, ГОСТ 30319.2, термопреобразователь "
                             "сопротивления.dU";

// Read in binary, so PNG and PDF bytes arrive unchanged; a missing file gives an empty string and
// fails the size check.
std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

TEST(CliAllow, WritesEveryInputWithItsAllowedValueAsJson) {
  // The target is given as level Б; --json makes the output one JSON object.
  const CliOutcome r = runCalcArgs({"allow", kExample, "--target", "level=Б", "--json"});
  ASSERT_EQ(r.code, 0) << r.err;
  const nlohmann::json j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["target"], "уровень Б");
  ASSERT_TRUE(j["inputs"].is_array());
  ASSERT_FALSE(j["inputs"].empty());
  bool flowmeter = false;
  for (const auto& in : j["inputs"]) {
    for (const char* key : {"name", "caption", "current", "allowed", "margin", "unit"})
      EXPECT_TRUE(in.contains(key)) << key << " in " << in.dump();
    // The flowmeter input must get a positive allowed value, with margin equal to allowed /
    // current to within 1e-12.
    if (in["name"] == "dP1sisstr") {
      flowmeter = true;
      ASSERT_TRUE(in["allowed"].is_number());
      EXPECT_GT(in["allowed"].get<double>(), 0);
      EXPECT_NEAR(in["margin"].get<double>(), in["allowed"].get<double>() / in["current"].get<double>(), 1e-12);
    }
    // An input without an allowed value must never carry the status "allowed".
    if (in["allowed"].is_null()) {
      EXPECT_NE(in["status"], "allowed");
    }
  }
  EXPECT_TRUE(flowmeter);
  EXPECT_TRUE(j.contains("common_factor"));
}

TEST(CliAllow, TheTextTableAndTheDefaultTarget) {
  // No --target, so the default requirement is used; --sep "." must show up inside tab-separated
  // cells, as in "\t0.05\t".
  const CliOutcome r = runCalcArgs({"allow", kExample, "--sep", "."});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("Требование: "), std::string::npos);
  EXPECT_NE(r.out.find("все средства измерений вместе"), std::string::npos);
  // Numbers of the table with the separator asked for.
  EXPECT_NE(r.out.find("\t0.05\t"), std::string::npos) << r.out;
  // A 0,5 % target is written with the default comma and is reported as out of reach.
  const CliOutcome percent = runCalcArgs({"allow", kExample, "--target", "percent=0,5"});
  ASSERT_EQ(percent.code, 0) << percent.err;
  EXPECT_NE(percent.out.find("Требование: 0,5 %"), std::string::npos);
  EXPECT_NE(percent.out.find("не достигается даже при 0"), std::string::npos);
}

TEST(CliAllow, RefusesABadTargetAndAPointWithoutATable) {
  // Each case gives the arguments, the expected exit code and a piece of the error text. Stdout
  // must stay empty in every case: 2 for a bad target or plot options, 1 for a point with no
  // table.
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string error;
  } cases[] = {
      {{"allow", kExample, "--target", "level=Ж"}, 2, "нет такого уровня"},
      {{"allow", kExample, "--target", "percent=0"}, 2, "больше 0"},
      {{"allow", kExample, "--target"}, 2, "--target ждет"},
      {{"allow", kExample, "--target", "\x1b[31m"}, 2, "цель:"},
      {{"allow", "--defaults"}, 1, "allow: "},
      {{"plot", kExample, "--target", "decree", "-o", "/tmp/x.svg"}, 2, "вместе с --map"},
  };
  for (const Case& c : cases) {
    const CliOutcome r = runCalcArgs(c.args);
    EXPECT_EQ(r.code, c.code) << r.err;
    EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
  }
}

// Each format must give a file over 1000 bytes with its own signature, "PNG" at offset 1 or "%PDF"
// at the start. The SVG must also contain the level caption and the text "Температура".
TEST(CliPlotMap, DrawsTheMapIntoEachKindOfFile) {
  const tarikon::test::TempDir tmp("tarikon_map");
  const fs::path& dir = tmp.path();
  for (const char* ext : {".svg", ".png", ".pdf"}) {
    const fs::path out = dir / (std::string("map") + ext);
    const CliOutcome r = runCalcArgs({"plot", kExample, "--map", "--target", "level=Б", "-o", out.string()});
    ASSERT_EQ(r.code, 0) << ext << ": " << r.err;
    const std::string bytes = slurp(out);
    ASSERT_GT(bytes.size(), 1000u) << ext;
    if (std::string(ext) == ".svg") {
      EXPECT_NE(bytes.find("<svg"), std::string::npos);
      EXPECT_NE(bytes.find("уровень Б"), std::string::npos);
      EXPECT_NE(bytes.find("Температура"), std::string::npos);
    }
    if (std::string(ext) == ".png") {
      EXPECT_EQ(bytes.substr(1, 3), "PNG");
    }
    if (std::string(ext) == ".pdf") {
      EXPECT_EQ(bytes.substr(0, 4), "%PDF");
    }
  }
}
