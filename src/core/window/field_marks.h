#pragma once
// Where the window marks a wrong input: every input named by a blocking message of the pass gets
// a frame and the message (all of its messages, one a line) as its tooltip, and every page up to
// it gets a mark on its tab. Read from the published result: which messages block is the pass's
// (RaisedMessage::blocks), and which input a message names (messageTarget); a check that weighs
// an input against others frames each of them the point uses (calc/message_fields.h).
#include <map>
#include <set>
#include <string>
#include <vector>

#include "calc/result.h"
#include "form/form.h"

namespace tarikon::window {

struct FieldMarks {
  std::map<std::string, std::vector<std::string>> fields;  // input -> the lines of its messages
  std::set<std::string> pages;                             // the pages holding a marked input
  bool operator==(const FieldMarks&) const = default;
};

FieldMarks fieldMarks(const calc::PassResult& r, const form::Form& f);

}  // namespace tarikon::window
