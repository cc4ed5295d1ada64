/*
 * Builds the named text values that the two report templates look up. The constructor fills a
 * common map and a table map from the form's typed texts and the pass's control-point cells, then
 * copies every common entry into the table map so the table report sees them too. setOffice and
 * setDate later write to both maps. setOffice must come after construction because it reads the
 * finished "soot1" to decide whether the author signs again. signatureBlock lays a position and a
 * name out against a fixed column, and conclusions and countersignatures build on it.
 */
#include "report/variables.h"

#include "calc/message_ids.h"
#include "form/selectors.h"
#include "report/text_layout.h"

namespace tarikon::report {
namespace {

// Code points in the last line of s.
std::size_t lastLineChars(std::string_view s) {
  // With no line break the whole text counts; otherwise only what follows the last break, so a
  // lead that is already wrapped measures just its open line.
  const auto nl = s.rfind('\n');
  return charCount(nl == std::string_view::npos ? s : s.substr(nl + 1));
}

// A cell's text without the blanks around it (a flow cell ends in one).
std::string trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\n')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\n')) s.remove_suffix(1);
  return std::string(s);
}

}  // namespace

std::string signatureBlock(std::string_view position, std::string_view name) {
  if (position.empty() && name.empty()) return "";
  std::string a(position);
  const std::string b = " ________________ " + std::string(name);
  std::string lead;
  // Moves whole words from the front of the position into the lead until the rest plus the name
  // line fits in kSignatureWidth. For example, with a 30-character b the rest must shrink to at
  // most 60 characters. If b alone is wider than kSignatureWidth, the whole position ends up in
  // the lead.
  while (!a.empty() && charCount(a) + charCount(b) > kSignatureWidth) {
    // The first word with its blank; a position without a blank moves whole.
    const auto sp = a.find(' ');
    const std::string word = sp == std::string::npos ? a : a.substr(0, sp + 1);
    // A break is added only when the open line already holds text, so a single word longer than
    // kSignatureWrap still starts its own line and never leaves an empty one.
    if (lastLineChars(lead) > 0 && lastLineChars(lead) + charCount(word) > kSignatureWrap) lead += '\n';
    lead += word;
    a.erase(0, word.size());
  }
  const std::size_t used = charCount(b);
  // Padding is asked for only up to kSignatureWidth minus the width of b. It is zero when b is at
  // least that wide, so the subtraction never wraps around.
  a = padRight(std::move(a), used < kSignatureWidth ? kSignatureWidth - used : 0);
  // The result always starts with the lead and a line break, so a position that needed no wrapping
  // yields a leading newline; countersignatures strips it off.
  return lead + "\n" + a + b;
}

std::string countersignatures(const Signatory& author, bool authorSigned, const Signatory& checker,
                              const Signatory& approver) {
  // Nothing is written when neither the checker nor the approver signs, even if the author has not
  // signed.
  if (checker.empty() && approver.empty()) return "";
  std::string out;
  auto add = [&](std::string_view caption, const Signatory& who) {
    if (who.empty()) return;
    std::string block = signatureBlock(who.position, who.name);
    // Removes the empty lead line, so the block sits directly under its caption.
    if (!block.empty() && block.front() == '\n') block.erase(0, 1);
    out += (out.empty() ? "" : "\n\n") + std::string(caption) + "\n" + block;
  };
  // The author gets a caption only when the conclusions did not already carry the author's
  // signature.
  if (!authorSigned) add("Составил:", author);
  add("Проверил:", checker);
  add("Утвердил:", approver);
  return out;
}

int flowPointCount(const calc::ControlPointCells& cells) {
  int n = 0;
  // Keeps the last non-empty row of column 0 among rows 4 to 9, numbered 1 to 6. An empty row
  // between filled ones does not stop the count, so rows 4, 5 and 7 filled give 4.
  for (int row = 4; row <= 9; ++row)
    if (!cells.at(0, row).empty()) n = row - 3;
  return n;
}

std::string conclusions(const form::Form& f, const calc::PassResult& r, std::string_view position, std::string_view name) {
  const calc::ControlPointCells& cells = r.cells;
  const calc::RequirementVerdicts& v = r.verdicts;
  // With the norm switch off there are no conclusions at all, not even the signature block.
  if (!v.switches.norma) return "";
  const std::string K = v.switches.mode == form::Raschet::Uncertainty ? "ГОСТ 8.611-2013" : "ГОСТ Р 8.740-2023";
  const int n = flowPointCount(cells);
  const form::TipPer tip = r.setup.conversion;
  const bool standardFlow = r.setup.flowsAtStandard();
  std::string rg;
  if (tip == form::TipPer::Rho) {
    rg += "- плотности газа при рабочих условиях от " + f.text("KTrrabminStr") + " до " + f.text("KTrrabMaxStr") +
          " кг/м³;\n";
    rg += "- плотности газа при стандартных условиях от " + f.text("KTrstMinStr") + " до " + f.text("KTrstMaxStr") +
          " кг/м³;\n";
  } else {
    rg += "- температуры газа от " + f.text("KTTminStr") + " до " + f.text("KTTmaxStr") + " " + f.text("Ted") + ";\n";
    if (tip == form::TipPer::PTZ)
      rg += std::string("- ") + (r.setup.gaugePressure ? "избыточного" : "абсолютного") + " давления газа от " +
            f.text("KTPminStr") + " до " + f.text("KTPmaxStr") + " " + f.shownItem("PizbEd") + ";\n";
  }
  // The range runs from the last flow point's cell (row n+3) down to the first (row 4); with n = 3
  // it reads rows 6 and 4.
  if (n >= 1)
    rg += "- объемного расхода газа " +
          std::string(standardFlow ? ", приведенного к стандартным условиям," : "при рабочих условиях") + " от " +
          trimmed(cells.at(0, n + 3)) + " до " + trimmed(cells.at(0, 4)) + " м³/ч.\n\n";
  const std::string Q = "\"";
  std::string value;
  // The compliance statements need at least two flow points; otherwise value stays empty and only
  // the signature block follows.
  if (n > 1) {
    if (v.decreeAsked())
      value = "Показатели точности измерений данной реализации " + K + " " + (v.decreeMet ? "" : "НЕ ") +
              "СООТВЕТСТВУЮТ требованиям, установленным " + "Постановлением Правительства РФ от 16.11.2020 № 1847 " + Q +
              "Об утверждении перечня измерений, относящихся " +
              "к сфере государственного регулирования обеспечения единства измерений" + Q +
              " в диапазонах изменения:\n" + rg;
    // This statement is appended with +=, so when only it is asked for, the text begins with a
    // line break.
    if (v.classAsked())
      value += "\nПоказатели точности измерений данной реализации " + K + " " + (v.classMet ? "" : "НЕ ") +
               "СООТВЕТСТВУЮТ требованиям, установленным " + "СТО Газпром 5.37-2020 " + Q +
               "Обеспечение единства измерений. Единые технические требования на оборудование узлов измерений "
               "расхода, объема " +
               "и энергосодержания природного газа" + Q + " для узлов измерений класса " + v.switches.className +
               " в диапазонах изменения:\n" + rg;
  }
  // signatureBlock begins with its lead and a newline, so an empty line or the lead separates the
  // statements from the name line.
  return value + "\n" + signatureBlock(position, name);
}

ReportVariables::ReportVariables(const form::Form& f, const calc::PassResult& r, std::string number,
                                 const Signatory& who) {
  common_["SoftName"] = std::string(kSoftName);
  common_["Version"] = std::string(kVersion);
  common_["RaschetNumber"] = std::move(number);
  common_["RaschetName"] = f.text("NameIzmTrub");

  const calc::ControlPointCells& c = r.cells;
  table_["Tname"] = c.headers[0];
  std::string pname = c.headers[1];
  // Only the first line break of the pressure header becomes a blank.
  if (const auto nl = pname.find('\n'); nl != std::string::npos) pname[nl] = ' ';
  table_["Pname"] = pname;
  table_["Uname"] = c.headers[3];
  // Columns 2 to 6 of rows 0 and 1 give T1 to T5 and P1 to P5. Rows 4 to 9 give flow points 1 to
  // 6: column 0 gives Qi1, column 1 gives Qi2, and columns 2 to 6 give Ui1 to Ui5. For example,
  // U23 reads column 4 of row 5.
  for (int k = 1; k <= 5; ++k) {
    table_["T" + std::to_string(k)] = c.at(k + 1, 0);
    table_["P" + std::to_string(k)] = c.at(k + 1, 1);
  }
  for (int i = 1; i <= 6; ++i) {
    table_["Q" + std::to_string(i) + "1"] = c.at(0, i + 3);
    table_["Q" + std::to_string(i) + "2"] = c.at(1, i + 3);
    for (int j = 1; j <= 5; ++j) table_["U" + std::to_string(i) + std::to_string(j)] = c.at(j + 1, i + 3);
  }
  const bool standardFlow = r.setup.flowsAtStandard();
  table_["Qe1"] = "м³/ч";
  table_["Qe2"] = standardFlow ? "%" : "% от Qв";
  table_["Qname"] = standardFlow ? "Расход при ст. усл." : "Расход при раб. усл.";
  table_["soot1"] = conclusions(f, r, who.position, who.name);
  // This runs last, so a common value replaces any table entry of the same name; later setters
  // write both maps themselves.
  for (const auto& [k, v] : common_) table_[k] = v;
}

void ReportVariables::setOffice(const Organisation& org, const Signatory& author, const Signatory& checker,
                                const Signatory& approver) {
  // Each value is assigned to both maps in one chained expression, so the two reports show the
  // same organisation.
  common_["OrgName"] = table_["OrgName"] = org.name;
  common_["OrgDepartment"] = table_["OrgDepartment"] = org.department;
  common_["OrgAddress"] = table_["OrgAddress"] = org.address;
  // The conclusions carry the author's signature whenever they are written.
  table_["Podpisi"] = countersignatures(author, !table_["soot1"].empty(), checker, approver);
}

std::optional<std::string> ReportVariables::common(std::string_view name) const {
  const auto it = common_.find(name);
  return it == common_.end() ? std::nullopt : std::optional<std::string>(it->second);
}

std::optional<std::string> ReportVariables::lines(std::string_view name, const std::vector<std::string>& text,
                                                  int cursor) const {
  if (name == "Stroka") {
    // A cursor outside 1 to text.size() gives an empty line rather than no value, so the line data
    // set always gets a string for "Stroka".
    if (cursor < 1 || static_cast<std::size_t>(cursor) > text.size()) return std::string();
    return text[static_cast<std::size_t>(cursor - 1)];
  }
  return common(name);
}

std::optional<std::string> ReportVariables::table(std::string_view name) const {
  const auto it = table_.find(name);
  return it == table_.end() ? std::nullopt : std::optional<std::string>(it->second);
}

}  // namespace tarikon::report
