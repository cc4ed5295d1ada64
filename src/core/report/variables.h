#pragma once
// The variables the two report templates ask for by name: the lines report (Ot.lrf) walks the
// report text through its line data set; the table report (Tbl.lrf) shows the control-point
// table, the conclusions "soot1" and the signature.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/result.h"
#include "form/form.h"

namespace tarikon::report {

inline constexpr std::string_view kSoftName = "Тарикон";
inline constexpr std::string_view kVersion = TARIKON_VERSION;
// The signature block: the name with its signature line ends in this column; a long position
// is broken over lines of at most kSignatureWrap characters above it.
inline constexpr std::size_t kSignatureWidth = 90;
inline constexpr std::size_t kSignatureWrap = 50;

// The signature block of a position (Edit1) and a name (Edit2): "" when both are empty,
// otherwise the lead (the position's first words, broken at 50 characters), a line break, and
// the rest of the position padded so that " ________________ " and the name end in column 90.
std::string signatureBlock(std::string_view position, std::string_view name);

// The number of flow points shown by the control-point table (rows 4…9 of column 0).
int flowPointCount(const calc::ControlPointCells& cells);

// The conclusions "soot1": empty unless the pass read pr_Norma checked; then the compliance
// statements of the requirements in force (with more than one flow point) and the signature block.
// The conversion, the pressures' kind and the control flows' conditions are those the pass read;
// the Form gives the typed texts of the ranges.
std::string conclusions(const form::Form& f, const calc::PassResult& r, std::string_view position, std::string_view name);

// The user whose position and name sign the report, and the calculation's number.
struct Signatory {
  std::string position;  // "Должность"
  std::string name;      // "И.О. Фамилия"
  bool empty() const { return position.empty() && name.empty(); }
};

// The organisation printed at the head of every report.
struct Organisation {
  std::string name, department, address;
};

// The signatures after the conclusions ("Podpisi"): who checked the report ("Проверил:") and who
// approved it ("Утвердил:"), each as a signature block under its caption; the author
// ("Составил:") as well when `authorSigned` is false (the conclusions, which carry the author's
// signature, are off) and someone else signs. "" when nobody else signs.
std::string countersignatures(const Signatory& author, bool authorSigned, const Signatory& checker,
                              const Signatory& approver);

// The two reports' variables, answered by name; a name neither report knows gets no value.
class ReportVariables {
 public:
  ReportVariables() = default;
  ReportVariables(const form::Form& f, const calc::PassResult& r, std::string number, const Signatory& who);

  // The organisation ("OrgName", "OrgDepartment", "OrgAddress", variables of both reports) and the
  // signatures of who checked and approved the report ("Podpisi", of the table report).
  void setOffice(const Organisation& org, const Signatory& author, const Signatory& checker,
                 const Signatory& approver);

  // The date of the calculation ("RaschetDate", dd.mm.yyyy), a variable of both reports.
  void setDate(const std::string& date) { common_["RaschetDate"] = table_["RaschetDate"] = date; }

  // Variables of both reports: "SoftName", "Version", "RaschetNumber", "RaschetName", "RaschetDate".
  std::optional<std::string> common(std::string_view name) const;
  // frReport1GetValue: the common ones and "Stroka", the line at the 1-based cursor.
  std::optional<std::string> lines(std::string_view name, const std::vector<std::string>& text, int cursor) const;
  // frReport2GetValue: the common ones, the table's captions and cells, "Qe1", "Qe2", "Qname", "soot1".
  std::optional<std::string> table(std::string_view name) const;

 private:
  std::map<std::string, std::string, std::less<>> common_;
  std::map<std::string, std::string, std::less<>> table_;
};

}  // namespace tarikon::report
