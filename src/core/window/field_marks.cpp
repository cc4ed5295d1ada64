/*
 * Builds FieldMarks from a pass result. Each blocking message marks the input it targets and the
 * inputs in use that its check reads, giving each of them the message's line, and every Page above
 * a marked input is added to pages.
 */
#include "window/field_marks.h"

#include "calc/message_fields.h"
#include "form/field_names.h"
#include "window/summary.h"

namespace tarikon::window {

FieldMarks fieldMarks(const calc::PassResult& r, const form::Form& f) {
  FieldMarks marks;
  // Nothing is marked while the pass's messages are not shown.
  if (!r.messagesShown) return marks;
  for (std::size_t i = 0; i < r.messages.size(); ++i) {
    const calc::RaisedMessage& m = r.messages[i];
    if (!m.blocks) continue;
    // Without a text for message i, its number in brackets is used, for example "[12]".
    const std::string line = i < r.messageLines.size() ? r.messageLines[i] : "[" + std::to_string(m.n) + "]";
    auto mark = [&](const form::Control& c) {
      marks.fields[c.name()].push_back(line);
      // Climbs parent names until a parent is empty or not found, so every enclosing page gets a
      // tab mark.
      for (const form::Control* p = &c; p != nullptr; p = p->def->parent.empty() ? nullptr : f.find(p->def->parent))
        if (p->kind() == form::Kind::Page) marks.pages.insert(p->name());
    };
    const std::string target = messageTarget(m);
    const form::Control* c = target.empty() ? nullptr : f.find(target);
    if (c != nullptr && form::isInput(c->kind())) mark(*c);
    // Every other input its check reads, where the point uses it.
    for (std::string_view name : calc::messageFields(m.n)) {
      const form::Control* other = f.find(name);
      // The target itself is skipped so it does not get the same line twice.
      if (other != nullptr && other != c && form::isInput(other->kind()) && form::inUse(f, *other)) mark(*other);
    }
  }
  return marks;
}

}  // namespace tarikon::window
