#pragma once
// The help of every input and every numbered message, read from one data file (data/help/entries.txt,
// built into the program). An entry is keyed by control names or message numbers and holds what the
// value is, where it comes from, which budget lines it feeds and the standard that governs it, and the
// messages that check it. What the tables already know (the window's name of a field, its unit, its
// items, its default, its line of the .dU file, the message texts, the gas method's range) is added
// by the code below from those tables, so the help cannot drift from them.
#include <string>
#include <string_view>
#include <vector>

#include "form/form.h"

namespace tarikon::help {

struct Entry {
  std::vector<std::string> controls;  // the control names it explains
  std::vector<int> messages;          // the message numbers it explains
  std::vector<std::string> paragraphs;
  std::vector<int> checks;            // the messages raised over these controls ("Проверки:")
  int line = 0;                       // where it starts in the data file
};

// Every entry of the data file, in its order (parsed once).
const std::vector<Entry>& entries();
// The entry of a control or of a message; nullptr when there is none.
const Entry* controlEntry(std::string_view control);
const Entry* messageEntry(int n);

// What is wrong with the data file: entries missing for an input or a message, names and numbers
// that do not exist, keys given twice, lines that cannot be read. Empty when it is sound.
std::vector<std::string> problems();

// The full help of an input as plain text, its facts read from the Form as it stands (captions,
// units and the gas method's range follow the state rules); `sep` writes the numbers.
std::string controlHelp(const form::Form& f, std::string_view control, char sep);
// The short form for a tooltip: the window's name, the first paragraph and the unit.
std::string controlTip(const form::Form& f, std::string_view control, char sep);
// The help of message n: its text, why and what to do, and the inputs that raise it.
std::string messageHelp(const form::Form& f, int n, char sep);

// The heading of a field's help: the window's name of it and its control name.
std::string controlTitle(const form::Form& f, std::string_view control);

}  // namespace tarikon::help
