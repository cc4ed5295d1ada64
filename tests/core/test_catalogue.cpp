// The catalogue and the state rules as a whole: every name the program uses exists, every
// list and check box can be set by the user, and the view state after any edit is the one
// the rules give for the values (no missed cascade).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "calc/main_form.h"
#include "calc/messages.h"
#include "form/codec.h"
#include "form/rules.h"

using namespace tarikon;
using form::Kind;

namespace {

bool isContainer(Kind k) {
  return k == Kind::PageControl || k == Kind::Page || k == Kind::Group || k == Kind::Panel;
}

bool isSelector(Kind k) { return k == Kind::List || k == Kind::UnitList || k == Kind::ChoiceGroup; }

// The view state of every control, as one comparable text per control.
std::map<std::string, std::string> viewState(const form::Form& f) {
  std::map<std::string, std::string> v;
  for (const auto& c : f.controls()) {
    std::string s = std::string(c->visible ? "visible" : "hidden") + (c->enabled ? " enabled" : " disabled") +
                    " caption=" + c->caption + " items=";
    for (const auto& i : c->items) s += i + "|";
    v[c->name()] = s;
  }
  // The message words the rules keep are part of the state they give.
  for (const auto& [n, suffix] : f.suffixes()) v["message " + std::to_string(n)] = suffix;
  return v;
}

// Every single user edit that a list, choice group or check box offers.
std::vector<std::function<void(form::Form&)>> allEdits(const form::Form& f) {
  std::vector<std::function<void(form::Form&)>> edits;
  for (const auto& c : f.controls()) {
    const std::string n = c->name();
    if (isSelector(c->kind())) {
      for (int i = 0; i < static_cast<int>(c->def->items.size()) + 2; ++i)
        edits.push_back([n, i](form::Form& g) {
          if (g.at(n).enabled && i < static_cast<int>(g.at(n).items.size())) g.userSetIndex(n, i);
        });
    } else if (c->kind() == Kind::CheckBox) {
      edits.push_back([n](form::Form& g) { g.userSetChecked(n, !g.checked(n)); });
    }
  }
  // Rules triggered by a typed field (the copies of range limits) run too.
  std::set<std::string> typed;
  for (const form::Rule& r : form::rulesRegistry())
    for (std::string_view t : r.triggers) {
      const form::Kind k = f.at(t).kind();
      if (k == Kind::NumberField || k == Kind::ErrorField || k == Kind::TextField) typed.insert(std::string(t));
    }
  for (const std::string& n : typed) edits.push_back([n](form::Form& g) { g.userSetText(n, g.text(n) + "1"); });
  return edits;
}

// A second Form holding the same values, with the replay run over them.
std::map<std::string, std::string> replayedViewState(const form::Form& a) {
  form::Form b;
  for (const auto& c : a.controls()) {
    form::Control& d = b.at(c->name());
    d.text = c->text;
    d.index = c->index;
    d.checked = c->checked;
    d.grid = c->grid;
  }
  form::replayRules(b);
  return viewState(b);
}

}  // namespace

TEST(Catalogue, NamesLinksDefaultsAndFileLinesAreSound) {
  std::map<std::string, const form::ControlDef*> byName;
  std::map<int, std::string> byLine;
  for (const auto* cat : form::allCatalogues())
    for (const form::ControlDef& d : *cat) {
      EXPECT_TRUE(byName.emplace(d.name, &d).second) << "duplicate control " << d.name;
      if (d.line != 0) {
        EXPECT_GE(d.line, 1) << d.name;
        EXPECT_LE(d.line, 628) << d.name;
        auto [it, fresh] = byLine.emplace(d.line, d.name);
        EXPECT_TRUE(fresh) << "line " << d.line << " of " << d.name << " and " << it->second;
      }
    }
  form::Form f;  // every default must decode into the control as built
  for (const auto& [name, d] : byName) {
    if (!d->parent.empty()) {
      ASSERT_TRUE(byName.count(d->parent)) << name << ": parent " << d->parent;
      EXPECT_TRUE(isContainer(byName[d->parent]->kind)) << name << ": parent " << d->parent;
    }
    if (!d->unitOf.empty()) EXPECT_TRUE(byName.count(d->unitOf)) << name << ": unitOf " << d->unitOf;
    if (!d->labelFor.empty()) EXPECT_TRUE(byName.count(d->labelFor)) << name << ": labelFor " << d->labelFor;
    if (isSelector(d->kind)) {
      int idx = -1;
      EXPECT_TRUE(form::parseIndex(d->def, idx) && idx >= 0 && idx < static_cast<int>(d->items.size()))
          << name << ": default " << d->def;
      EXPECT_EQ(f.index(name), std::stoi(d->build.value_or(d->def))) << name;
    }
    if (d->kind == Kind::CheckBox) EXPECT_TRUE(d->def == "0" || d->def == "1") << name << ": default " << d->def;
    if (d->line != 0) EXPECT_TRUE(form::isInput(d->kind) || d->kind == Kind::FixedUnit) << name;
  }
}

TEST(Catalogue, EveryTriggerOfEveryRuleExists) {
  form::Form f;
  std::set<std::string_view> handlers;
  for (const form::Rule& r : form::rulesRegistry()) {
    EXPECT_TRUE(handlers.insert(r.handler).second) << "rule listed twice: " << r.handler;
    EXPECT_FALSE(r.triggers.empty()) << r.handler;
    for (std::string_view t : r.triggers) EXPECT_NE(f.find(t), nullptr) << r.handler << ": " << t;
  }
}

TEST(Catalogue, EveryRuleIsRunByAnEditOfTheSweep) {
  // Every trigger is a control the sweep edits: a list, a choice group, a check box or a typed
  // field that a rule watches.
  form::Form f;
  for (const form::Rule& r : form::rulesRegistry())
    for (std::string_view t : r.triggers) {
      const Kind k = f.at(t).kind();
      EXPECT_TRUE(isSelector(k) || k == Kind::CheckBox || k == Kind::NumberField || k == Kind::ErrorField ||
                  k == Kind::TextField || k == Kind::Grid)
          << r.handler << ": " << t;
    }
}

TEST(Catalogue, EveryEditKeepsTheViewStateTheRulesGive) {
  // Applied one after another, forwards and then backwards, so that the edits meet each
  // other's states; after each one the view state must be what the replay gives.
  calc::ManualTimer timer;
  calc::MainForm main(timer, ',');
  main.ClearInputs();
  form::Form& f = main.form();
  auto edits = allEdits(f);
  ASSERT_GT(edits.size(), 20u);
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t k = 0; k < edits.size(); ++k) {
      const std::size_t i = pass == 0 ? k : edits.size() - 1 - k;
      ASSERT_NO_THROW(edits[i](f)) << "edit " << i;
      const auto expected = replayedViewState(f);
      const auto actual = viewState(f);
      for (const auto& [name, state] : expected)
        ASSERT_EQ(actual.at(name), state) << name << " after edit " << i << " (pass " << pass << ")";
    }
  }
}

TEST(Catalogue, ValueCodecRoundTripsEveryInput) {
  calc::ManualTimer timer;
  calc::MainForm main(timer, ',');
  main.ClearInputs();
  form::Form& f = main.form();
  for (const auto& c : f.controls()) {
    if (!form::hasValueText(c->kind())) continue;
    const std::string text = form::valueText(*c);
    EXPECT_EQ(form::setFromText(f, c->name(), text, form::Origin::File), "") << c->name();
    EXPECT_EQ(form::valueText(*c), text) << c->name();
  }
  struct Case {
    const char* name;
    const char* text;
    bool ok;
  } cases[] = {{"TipPer", "2", true},     {"TipPer", "3", false},  {"TipPer", "-1", false}, {"TipPer", "1 ", false},
               {"pr_V", "1", true},       {"pr_V", "2", false},    {"pr_V", "", false},     {"Tstr", "12,5", true},
               {"Tstr", "a\nb", false},   {"Tstr", "a\rb", false}, {"sostav", "1", false},  {"NoSuch", "1", false},
               {"TabSheet1", "1", false}, {"PizbEd", "7", true}};
  for (const auto& c : cases)
    EXPECT_EQ(form::setFromText(f, c.name, c.text, form::Origin::CommandLine).empty(), c.ok)
        << c.name << "=" << c.text;
  EXPECT_EQ(form::setCellFromText(f, "sostav", 1, 1, "90", form::Origin::CommandLine), "");
  EXPECT_EQ(f.cell("sostav", 1, 1), "90");
  EXPECT_NE(form::setCellFromText(f, "sostav", 0, 1, "x", form::Origin::CommandLine), "");
  EXPECT_NE(form::setCellFromText(f, "sostav", 1, 14, "x", form::Origin::CommandLine), "");
}

// The standard of the metering-point classes is written one way in every caption, list, hint
// and message: "СТО Газпром 5.37-2020".
TEST(Catalogue, OneSpellingOfTheClassStandard) {
  std::vector<std::string> texts;
  for (const auto* cat : form::allCatalogues())
    for (const form::ControlDef& d : *cat) {
      texts.push_back(d.caption);
      texts.push_back(d.hint);
      for (const auto* list : {&d.captions, &d.items, &d.header, &d.rowNames}) texts.insert(texts.end(), list->begin(), list->end());
    }
  for (int n = 1; n <= calc::kMessageCount; ++n) texts.emplace_back(calc::messageDef(n).text);
  int found = 0;
  for (const std::string& t : texts)
    for (auto at = t.find("СТО Газпром"); at != std::string::npos; at = t.find("СТО Газпром", at + 1)) {
      ++found;
      EXPECT_EQ(t.compare(at, std::string("СТО Газпром 5.37-2020").size(), "СТО Газпром 5.37-2020"), 0) << t;
    }
  EXPECT_GE(found, 2);
}
