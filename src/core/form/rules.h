#pragma once
// State rules of the main window: which groups, panels and inputs are shown or enabled,
// their captions and item lists, as functions of other inputs. Each handler is named after
// its control and event. One registry lists every rule with the controls that trigger it;
// the handlers on controls and the replay after loading or clearing both come from it.
#include <string_view>
#include <vector>

#include "form/form.h"

namespace tarikon::form {

struct Rule {
  std::string_view handler;                // the handler's name, after its control and event
  void (*run)(Form&);
  std::vector<std::string_view> triggers;  // the controls whose user change runs it
  bool afterLoad = true;                   // part of the replay after loading or clearing
};

// Every rule, in the order of the replay.
const std::vector<Rule>& rulesRegistry();

// Attaches every rule to the controls that trigger it (an unknown control throws).
void installStateRules(Form& f);
// The replay after loading or clearing: every rule marked for it, in registry order, with the
// loading state on, so that the view state follows the current values and no value changes.
void replayRules(Form& f);

// True when a rule decides the value of input `name` in the current state (the input is locked
// and filled by it): a load keeps the rule's value, not the stored one.
bool valueFixedByRule(const Form& f, std::string_view name);

}  // namespace tarikon::form
