#include "window/field_marks.h"

#include "window/summary.h"

namespace tarikon::window {

FieldMarks fieldMarks(const calc::PassResult& r, const form::Form& f) {
  FieldMarks marks;
  if (!r.messagesShown) return marks;
  for (std::size_t i = 0; i < r.messages.size(); ++i) {
    const calc::RaisedMessage& m = r.messages[i];
    if (!m.blocks) continue;
    const std::string target = messageTarget(m);
    const form::Control* c = target.empty() ? nullptr : f.find(target);
    if (c == nullptr || !form::isInput(c->kind())) continue;
    marks.fields[target].push_back(i < r.messageLines.size() ? r.messageLines[i] : "[" + std::to_string(m.n) + "]");
    for (const form::Control* p = c; p != nullptr; p = p->def->parent.empty() ? nullptr : f.find(p->def->parent))
      if (p->kind() == form::Kind::Page) marks.pages.insert(p->name());
  }
  return marks;
}

}  // namespace tarikon::window
