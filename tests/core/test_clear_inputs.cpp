// "Очистить окна ввода": the steps, the inputs left alone, and clearing twice.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "calc/main_form.h"
#include "form/codec.h"
#include "form/rules.h"
#include "io/du_file.h"

using namespace tarikon;

namespace {

struct Window {
  calc::ManualTimer timer;
  calc::MainForm main{timer, ','};
  form::Form& f = main.form();
  std::vector<std::string> pages;
  Window() {
    main.activatePage = [this](std::string_view p) { pages.emplace_back(p); };
  }
};

std::string state(const form::Form& f) {
  std::string s;
  for (const auto& c : f.controls()) {
    s += c->name() + "=" + c->text + "|" + std::to_string(c->index) + "|" + (c->checked ? "1" : "0") + "|" +
         (c->visible ? "v" : "h") + (c->enabled ? "e" : "d") + "|" + c->caption + "|";
    for (const auto& i : c->items) s += i + ";";
    for (const auto& cell : c->grid.cells) s += cell + ";";
    s += "\n";
  }
  return s;
}

// Moves every input away from what clearing gives it.
void scramble(form::Form& f) {
  int k = 0;
  for (const auto& c : f.controls()) {
    if (!form::isInput(c->kind())) continue;
    ++k;
    if (c->kind() == form::Kind::Grid) {
      for (int row = 1; row < c->grid.rows; ++row)
        for (int col = 1; col < c->grid.cols; ++col) f.setCell(c->name(), col, row, "9" + std::to_string(row));
    } else if (c->kind() == form::Kind::CheckBox) {
      f.setChecked(c->name(), !c->checked);
    } else if (form::textIsInteger(c->kind())) {
      if (c->items.size() > 1) f.setIndex(c->name(), (c->index + 1) % static_cast<int>(c->items.size()));
    } else {
      f.setText(c->name(), "x" + std::to_string(k));
    }
  }
}

}  // namespace

TEST(ClearInputs, EveryStepNamesAControlOfTheWindow) {
  form::Form f;
  for (std::string_view n : calc::clearedControls()) EXPECT_NE(f.find(n), nullptr) << n;
  for (std::string_view n : calc::untouchedByClearing()) EXPECT_NE(f.find(n), nullptr) << n;
}

TEST(ClearInputs, TheInputsLeftAloneAreThoseTheCatalogueKeeps) {
  form::Form f;
  std::set<std::string> keep, untouched;
  for (const auto& c : f.controls())
    if (c->def->keep && form::isInput(c->kind())) keep.insert(c->name());
  for (std::string_view n : calc::untouchedByClearing()) untouched.emplace(n);
  EXPECT_EQ(keep, untouched);
  const auto cleared = calc::clearedControls();
  for (std::string_view n : calc::untouchedByClearing())
    EXPECT_EQ(std::count(cleared.begin(), cleared.end(), n), 0) << n;
}

TEST(ClearInputs, EveryOtherInputGetsItsDefault) {
  // The upper limits of the flowmeter's ranges and their units are not set by a step: the state
  // rules of the ranges derive them.
  const std::set<std::string> derivedByRules = {"Diap1maxStr", "Diap2maxStr", "Diap2Ed", "Diap3maxStr", "Diap3ed"};
  // The error kinds of the temperature chain are set by a step, but the rules of the output
  // signals rebuild their items (a resistance thermometer's channel has fewer kinds than the
  // list it is built with): their index is one of the rebuilt list.
  const std::set<std::string> rebuiltByRules = {"TipPogrKanalT", "TipPogrKanalTdop", "T2tipPogr", "T2tipdopPogr"};
  {
    form::Form f;
    const auto cleared = calc::clearedControls();
    std::set<std::string> neither;
    for (const auto& c : f.controls())
      if (form::isInput(c->kind()) && c->kind() != form::Kind::Grid && !c->def->keep && c->name() != "KTPed" &&
          std::find(cleared.begin(), cleared.end(), c->name()) == cleared.end())
        neither.insert(c->name());
    EXPECT_EQ(neither, derivedByRules);
  }
  Window w;
  scramble(w.f);
  w.f.setChecked("TipPogrMetan", false);  // checked, it makes TipPogrSost relative
  std::map<std::string, std::string> before;
  for (std::string_view n : calc::untouchedByClearing()) before[std::string(n)] = form::valueText(w.f.at(n));
  w.main.ClearInputs();
  for (const auto& c : w.f.controls()) {
    if (!form::isInput(c->kind()) || c->kind() == form::Kind::Grid) continue;
    if (c->def->keep) {
      EXPECT_EQ(form::valueText(*c), before[c->name()]) << c->name() << " is left alone";
      continue;
    }
    if (derivedByRules.count(c->name()) || rebuiltByRules.count(c->name())) continue;
    // The tolerance of a thermometer class is the class's (class A after clearing).
    if (form::valueFixedByRule(w.f, c->name())) continue;
    if (c->name() == "KTPed") {
      EXPECT_EQ(c->index, w.f.index("PizbEd"));
      continue;
    }
    EXPECT_EQ(form::valueText(*c), c->def->def) << c->name() << " line " << c->def->line;
  }
  EXPECT_EQ(w.f.text("T11str"), "0,15");
  EXPECT_EQ(w.f.text("T12str"), "0,002");
  EXPECT_EQ(w.f.text("NameIzmTrub"), "");
  EXPECT_EQ(w.f.text("Diap1minStr"), "Qн");
  EXPECT_EQ(w.f.text("CompDiap1minStr"), "10");
  EXPECT_TRUE(w.f.checked("pr_Pbar"));
  for (int row = 1; row <= 12; ++row) EXPECT_EQ(w.f.cell("sostav", 1, row), "0");
  EXPECT_EQ(w.f.cell("sost_iso", 1, 22), "100");
  for (int row = 1; row <= 16; ++row) {
    EXPECT_EQ(w.f.cell("sost_113", 1, row), "0");
    EXPECT_EQ(w.f.cell("sost_113", 2, row), "0");
  }
  EXPECT_EQ(w.pages, (std::vector<std::string>{"TabSheet1", "TabSheet7"}));
  EXPECT_TRUE(w.main.recalc().ready);
  EXPECT_TRUE(w.main.recalc().modified);
  EXPECT_TRUE(w.timer.enabled());
  EXPECT_FALSE(w.f.loading());
}

TEST(ClearInputs, TwiceIsOnce) {
  Window w;
  scramble(w.f);
  w.main.ClearInputs();
  const std::string once = state(w.f);
  const std::string file = io::writeDu(w.f, "");
  w.main.ClearInputs();
  EXPECT_EQ(state(w.f), once);
  EXPECT_EQ(io::writeDu(w.f, ""), file);
}

TEST(ClearInputs, RunsOnePassWithTheReadyFlagClearMeanwhile) {
  Window w;
  bool readySeen = true;
  w.f.addObserver([&](const form::Control&, form::Change) { readySeen = readySeen && !w.main.recalc().ready; });
  readySeen = true;
  const int passes = w.main.recalc().passesStarted;
  w.main.ClearInputs();
  EXPECT_TRUE(readySeen);
  EXPECT_EQ(w.main.recalc().passesStarted, passes + 1);
}
