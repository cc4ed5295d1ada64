#include "form/rules.h"

#include "form/rules/tables.h"

namespace tarikon::form {

const std::vector<Rule>& rulesRegistry() {
  // The order of the replay: the rules of the main pages first, then those of the instrument
  // pages, whose arrangement reads the tabs and panels the main pages decide.
  static const std::vector<Rule> t = [] {
    std::vector<Rule> all;
    for (const std::vector<Rule>* part : {&mainPageRules(), &deviceRules(), &flowmeterRules(), &temperatureRules(),
                                          &channelRules(), &unitRules()})
      all.insert(all.end(), part->begin(), part->end());
    return all;
  }();
  return t;
}

void installStateRules(Form& f) {
  for (const Rule& r : rulesRegistry())
    for (std::string_view trigger : r.triggers) f.addHandler(trigger, r.run);
}

void replayRules(Form& f) {
  const bool was = f.loading();
  f.setLoading(true);
  for (const Rule& r : rulesRegistry())
    if (r.afterLoad) r.run(f);
  f.setLoading(was);
}

bool valueFixedByRule(const Form& f, std::string_view name) {
  // Each entry: an input whose value a rule fills and locks, in the states it does.
  static constexpr bool (*kFixed[])(const Form&, std::string_view) = {&toleranceFixedByClass};
  for (auto fixed : kFixed)
    if (fixed(f, name)) return true;
  return false;
}

}  // namespace tarikon::form
