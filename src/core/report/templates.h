#pragma once
// The report templates Ot.lrf and Tbl.lrf, in the program's own format: a fragment of HTML
// (the subset a rich-text viewer understands) with three marks.
//
//   [Name]                       the value of the report variable Name, HTML-escaped; a line
//                                break in the value becomes <br/>. A name the report does not
//                                answer stands as empty text. "[[" writes a "[".
//   <!--band-->…<!--/band-->     the line band: repeated once per record of the line data set,
//                                with the cursor at the record (1, 2, … while the data set has
//                                records); [Stroka] inside it is the line at the cursor.
//   <!--if Name-->…<!--/if-->    kept only when the variable Name has a non-empty value.
//
// Filling a template is pure text work: no file, no drawing.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tarikon::report {

// Answers a variable by name at a cursor of the line data set (0 outside the band).
using VariableSource = std::function<std::optional<std::string>(std::string_view name, int cursor)>;

// The line data set: first, next, end of data.
struct LineDataSet {
  std::function<bool(int cursor)> endOfData;  // true when the cursor is past the last record
};

// Fills a template. Marks that are not closed are left as text.
std::string fillTemplate(std::string_view tmpl, const VariableSource& vars, const LineDataSet& data);

// HTML escaping of a value (& < > "), line breaks as <br/>.
std::string escapeHtml(std::string_view s);

}  // namespace tarikon::report
