#pragma once
// User edits written as text, the way a test states them: NAME=VALUE for a control (the text
// of a field, an item index from 0, 0 or 1 for a check box) and NAME[col,row]=VALUE for a grid
// cell; and choosing a list item by its text. Each edit goes through the value codec as a
// user edit, so the control's handlers run, and an edit the form refuses fails the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "form/codec.h"
#include "form/form.h"

namespace tarikon::test {

// One edit of NAME (or NAME[col,row]) to VALUE.
inline void applyEdit(form::Form& f, const std::string& name, const std::string& value) {
  std::string err;
  if (const auto br = name.find('['); br != std::string::npos) {
    const auto comma = name.find(',', br);
    ASSERT_NE(comma, std::string::npos) << name;
    const int col = std::stoi(name.substr(br + 1, comma - br - 1));
    const int row = std::stoi(name.substr(comma + 1));
    err = form::setCellFromText(f, name.substr(0, br), col, row, value, form::Origin::User);
  } else {
    err = form::setFromText(f, name, value, form::Origin::User);
  }
  ASSERT_EQ(err, "") << name << "=" << value;
}

// One edit written as NAME=VALUE or NAME[col,row]=VALUE.
inline void applyEdit(form::Form& f, const std::string& edit) {
  const auto eq = edit.find('=');
  ASSERT_NE(eq, std::string::npos) << edit;
  applyEdit(f, edit.substr(0, eq), edit.substr(eq + 1));
}

// Chooses a list item by its text: the kind lists are rebuilt by the rules, so an index alone
// does not say which item it is.
inline void selectItem(form::Form& f, const std::string& name, const std::string& text) {
  const auto& items = f.at(name).items;
  const auto it = std::find(items.begin(), items.end(), text);
  ASSERT_NE(it, items.end()) << name << ": " << text;
  f.userSetIndex(name, static_cast<int>(it - items.begin()));
}

}  // namespace tarikon::test
