#pragma once
// Catalogue entries as CSV (the program's CSV: UTF-8 with its mark, ";", CR LF): one entry a
// row, the columns kind, type, register, maker, source, then one column per field. A text
// that a spreadsheet would take for a formula is written with "'" before it and read back
// without it. An import is checked whole before anything is added: the first row that does
// not parse or does not fit is named and nothing is imported.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/store.h"

namespace tarikon::catalogue {

// Checks the values of entries as their page takes them: each entry is applied to a copy of
// a cleared main form (so a list index out of the list, a check state other than 0 or 1, a
// text of two lines are refused with the field's name).
class ValueChecker {
 public:
  ValueChecker();
  ~ValueChecker();
  ValueChecker(const ValueChecker&) = delete;
  ValueChecker& operator=(const ValueChecker&) = delete;
  // checkEntry, then the values; "" or the message.
  std::string check(const Entry& e);

 private:
  struct Forms;
  std::unique_ptr<Forms> forms_;
};

std::string exportCsv(const std::vector<Entry>& entries);

struct Imported {
  std::vector<Entry> entries;
  std::string error;  // "строка 5: …" ("" when every row was read)
};
Imported readImport(std::string_view bytes);

}  // namespace tarikon::catalogue
