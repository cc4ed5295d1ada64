// The replay after a load runs only the rules marked for it; every other rule must then be
// redundant: run with the loading state on right after the replay, it changes nothing, and nor
// does deriving the view of the main pages once more. This is
// checked for the form as built and for every item of every list and every check box set.
#include <gtest/gtest.h>

#include <sstream>

#include "form/codec.h"
#include "form/form.h"
#include "form/rules.h"
#include "form/rules/tables.h"

using namespace tarikon;

namespace {

// Everything the rules may change: values and view state of every control, the suffixes.
std::string state(const form::Form& f) {
  std::ostringstream s;
  for (const auto& cp : f.controls()) {
    const form::Control& c = *cp;
    s << c.name() << '|' << c.text << '|' << c.index << '|' << c.checked << '|' << c.visible << '|' << c.enabled << '|'
      << c.caption << '|' << c.hint << '|';
    for (const auto& i : c.items) s << i << ';';
    for (const auto& cell : c.grid.cells) s << cell << ';';
    s << '\n';
  }
  for (const auto& [n, suffix] : f.suffixes()) s << n << '=' << suffix << '\n';
  return s.str();
}

// The first line where two states differ.
std::string firstDifference(const std::string& a, const std::string& b) {
  std::istringstream x(a), y(b);
  std::string l, m;
  while (std::getline(x, l) && std::getline(y, m))
    if (l != m) return l + "\n→ " + m;
  return "(length)";
}

}  // namespace

TEST(Replay, RulesLeftOutOfTheReplayChangeNothingAfterIt) {
  form::Form f;
  form::installStateRules(f);
  form::replayRules(f);

  // One setting at a time: each item of each list, each check box flipped.
  std::vector<std::pair<std::string, std::string>> settings{{"", ""}};
  for (const auto& cp : f.controls()) {
    const form::Control& c = *cp;
    const form::Kind k = c.kind();
    if (k == form::Kind::List || k == form::Kind::UnitList || k == form::Kind::ChoiceGroup)
      for (std::size_t i = 0; i < c.items.size(); ++i) settings.emplace_back(c.name(), std::to_string(i));
    else if (k == form::Kind::CheckBox)
      settings.emplace_back(c.name(), c.checked ? "0" : "1");
  }
  ASSERT_GT(settings.size(), 100u);

  int checked = 0;
  for (const auto& [name, value] : settings) {
    form::Form g;
    form::installStateRules(g);
    form::replayRules(g);
    g.setLoading(true);
    if (!name.empty() && !form::setFromText(g, name, value, form::Origin::File).empty()) continue;
    g.setLoading(false);
    form::replayRules(g);
    const std::string after = state(g);
    g.setLoading(true);
    for (const form::Rule& r : form::rulesRegistry())
      if (!r.afterLoad) r.run(g);
    // The replay derives the view of the main pages once, not in every handler that a user's
    // change runs: doing it again after the replay, and with it the device page's arrangement
    // that reads it, changes nothing either.
    form::InitMainPages(g);
    form::InitIBK(g);
    const std::string now = state(g);
    ASSERT_EQ(now, after) << name << "=" << value << ": " << firstDifference(after, now);
    ++checked;
  }
  EXPECT_GT(checked, 100);
}
