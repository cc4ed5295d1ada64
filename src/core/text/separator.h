#pragma once
// The decimal separator of the program (a setting: as in the system, comma or point) and the
// conversion of a number or formula text to it. A number field never holds the other
// separator: typed, pasted or loaded from a file written under the other one, it is turned
// into the program's.
#include <string>
#include <string_view>

namespace tarikon::text {

// The setting "Десятичный разделитель".
enum class SeparatorChoice { System = 0, Comma = 1, Point = 2 };

// The separator the program uses. `systemSeparator` is the system locale's; `systemLocaleName`
// its name ("C" and "POSIX" mean no real locale: then "как в системе" is the comma).
char programSeparator(SeparatorChoice choice, char systemSeparator, std::string_view systemLocaleName);

// The text of a number field, formula field or grid cell with every "." and "," turned into
// `sep`, up to the first "=" (what follows it is a remark the evaluator ignores and stays as
// it is). Other texts (names, types, numbers of instruments) are never passed here.
std::string toSeparator(std::string_view text, char sep);

}  // namespace tarikon::text
