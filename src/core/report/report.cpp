/*
 * Assembles a calculation's report from the form and the pass. readReportSettings gathers the
 * settings, the organisation and the signers, turning each unreadable file into a warning rather
 * than an error. FormOtchet advances the calculation counter, then builds the report lines and the
 * variables. fillReport pours these into the Ot.lrf and Tbl.lrf templates read by loadTemplates,
 * and compositeHtml joins the filled parts into one HTML document. plainText lays the same Report
 * out as fixed-width text instead. A counter failure stops FormOtchet before any Report exists, so
 * every later step needs an outcome whose report is set.
 */
#include "report/report.h"

#include <algorithm>
#include <ctime>
#include <fstream>
#include <sstream>

#include "io/safe_file.h"
#include "io/settings.h"
#include "report/templates.h"
#include "report/text_layout.h"
#include "text/quote.h"

namespace tarikon::report {
namespace {

// Only a zero status from readWholeFile counts as success; any other status is reported as false.
bool readFile(const std::filesystem::path& p, std::string& out) { return io::readWholeFile(p, out) == 0; }

// A cell's text on one line (its line break becomes a blank).
std::string oneLine(std::string s) {
  // Only '\n' is replaced, and only spaces are trimmed from the ends, e.g. " a\nb " becomes "a b";
  // tabs and other characters stay as they are.
  for (char& c : s)
    if (c == '\n') c = ' ';
  while (!s.empty() && s.back() == ' ') s.pop_back();
  while (!s.empty() && s.front() == ' ') s.erase(0, 1);
  return s;
}

}  // namespace

// Uses the local time zone through localtime_r; the 16-byte buffer holds the 10 characters of
// dd.mm.yyyy and the terminator.
std::string todayText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[16];
  std::strftime(buf, sizeof buf, "%d.%m.%Y", &local);
  return buf;
}

// Settings fall back to io::defaultSettings. Each kind of trouble becomes a warning, in a set
// order: the read error, the problem, then every out-of-range entry (the last two prefixed with
// the settings file's name), then the signers' warnings. This lets the report go on when files
// cannot be read.
ReportSettings readReportSettings(const std::filesystem::path& startDir) {
  ReportSettings s;
  s.startDir = startDir;
  const io::SettingsRead read = io::loadSettings(startDir, io::defaultSettings());
  const io::Settings& set = read.settings;
  s.numer = set.numer;
  s.sections = set.sections;
  s.organisation = {set.orgName, set.orgDepartment, set.orgAddress};
  if (!read.readError.empty()) s.warnings.push_back(read.readError);
  if (!read.problem.empty()) s.warnings.push_back(std::string(io::kSettingsFile) + ": " + read.problem);
  for (const std::string& o : read.outOfRange) s.warnings.push_back(std::string(io::kSettingsFile) + ": " + o);
  // The signers are read from the same start directory; the author's fallback to the default user
  // happens inside readSigners.
  Signers who = readSigners(startDir, set.author, set.defaultUser, set.checker, set.approver);
  s.signatory = std::move(who.author);
  s.checker = std::move(who.checker);
  s.approver = std::move(who.approver);
  for (std::string& w : who.warnings) s.warnings.push_back(std::move(w));
  return s;
}

// When the user list cannot be loaded, exactly one warning is added and every role gets an empty
// Signatory, because card returns early without a list.
Signers readSigners(const std::filesystem::path& startDir, const std::string& author, int defaultUser,
                    const std::string& checker, const std::string& approver) {
  Signers out;
  std::string problem;
  const auto users = io::loadUsers(startDir, &problem);
  if (!problem.empty()) out.warnings.push_back(problem + "; отчет без подписей");
  // An empty name or no user list gives an empty Signatory with no warning. A name not in the list
  // gives one warning. For a listed user, the card's position and name are taken only when
  // loadUserCard returns one, and any message it leaves becomes a warning naming the role.
  auto card = [&](const std::string& user, std::string_view role) {
    Signatory who;
    if (user.empty() || !users) return who;
    if (std::find(users->begin(), users->end(), user) == users->end()) {
      out.warnings.push_back("пользователь " + text::guillemets(user) + " (" + std::string(role) +
                             ") удален из списка пользователей; его подписи в отчете нет");
      return who;
    }
    std::string unread;
    if (const auto c = io::loadUserCard(startDir, user, &unread)) who = {c->position, c->name};
    if (!unread.empty()) out.warnings.push_back(unread + "; отчет без подписи (" + std::string(role) + ")");
    return who;
  };
  // defaultUser is an index into the user list and is used only when no author is named and the
  // index is in range. For example, with three users, 2 picks the third name, while -1 or 3 leave
  // the author empty.
  std::string first = author;
  if (first.empty() && users && defaultUser >= 0 && static_cast<std::size_t>(defaultUser) < users->size())
    first = (*users)[static_cast<std::size_t>(defaultUser)];
  out.author = card(first, "составил");
  out.checker = card(checker, "проверил");
  out.approver = card(approver, "утвердил");
  return out;
}

BuildOutcome FormOtchet(form::Form& f, const calc::PassResult& r, const PassFigures& figures, char sep,
                        const ReportSettings& s) {
  BuildOutcome out;
  // The counter is advanced before anything else is built; when this fails, the outcome carries
  // only the error message and no report.
  const io::CounterResult counter = io::SledNomerRascheta(s.startDir, s.counterWait);
  if (!counter.error.empty()) {
    out.error = counter.error;
    return out;
  }
  // With automatic numbering (numer 0), NomerR is overwritten with the new counter before the
  // variables read it, so RaschetNumber shows the counter. With free numbering, the user's NomerR
  // stays.
  if (s.numer == 0) f.setText("NomerR", std::to_string(counter.number));
  Report rep;
  rep.counter = counter.number;
  rep.lines = buildReportLines(f, figures, sep);
  rep.variables = ReportVariables(f, r, f.text("NomerR"), s.signatory);
  // A date given in the settings wins over today's date.
  rep.variables.setDate(s.date.empty() ? todayText() : s.date);
  rep.variables.setOffice(s.organisation, s.signatory, s.checker, s.approver);
  out.report = std::move(rep);
  return out;
}

std::optional<Templates> loadTemplates(const std::filesystem::path& folder) {
  Templates t;
  // Ot.lrf is read first and Tbl.lrf is not tried if it fails; a failure of either gives no
  // templates.
  if (!readFile(folder / "Ot.lrf", t.ot) || !readFile(folder / "Tbl.lrf", t.tbl)) return std::nullopt;
  return t;
}

FilledReport fillReport(const Report& report, const Templates& t) {
  const auto& lines = report.lines;
  const ReportVariables& v = report.variables;
  FilledReport f;
  // The lines template is answered through a cursor over report.lines. Its data counts as ended
  // once the cursor exceeds the number of lines, e.g. with 10 lines at cursor 11. The table
  // template is answered by name alone and reports its data ended at every cursor.
  f.lines = fillTemplate(
      t.ot, [&](std::string_view name, int cursor) { return v.lines(name, lines, cursor); },
      {.endOfData = [&](int cursor) { return lines.size() < static_cast<std::size_t>(cursor); }});
  f.table = fillTemplate(
      t.tbl, [&](std::string_view name, int) { return v.table(name); }, {.endOfData = [](int) { return true; }});
  // A variable without a value reads as empty text, so a version without a value leaves a trailing
  // blank in the left heading.
  const auto val = [&](std::string_view name) { return v.common(name).value_or(""); };
  f.headerLeft = val("SoftName") + " " + val("Version");
  f.headerRight = "Расчет № " + val("RaschetNumber");
  return f;
}

std::string compositeHtml(const FilledReport& filled, const std::string& budgetPage) {
  std::string budget;
  // The budget page gets its own page-break block only when it has text; the table report always
  // starts a new page.
  if (!budgetPage.empty()) budget = "<div style=\"page-break-before: always\">\n" + budgetPage + "\n</div>\n";
  // The two headings are escaped because they go into attribute values, while the filled fragments
  // are inserted as they are.
  return "<html><head><meta charset=\"utf-8\"/>\n<meta name=\"page-header-left\" content=\"" +
         escapeHtml(filled.headerLeft) + "\"/>\n<meta name=\"page-header-right\" content=\"" +
         escapeHtml(filled.headerRight) + "\"/>\n</head><body>\n" + filled.lines +
         "\n<div style=\"page-break-before: always\">\n" + filled.table + "\n</div>\n" + budget + "</body></html>\n";
}

std::string plainText(const Report& report) {
  const ReportVariables& v = report.variables;
  // Every variable is read through the table answers and passed through boundedText; a name
  // without an answer reads as empty text.
  const auto val = [&](const std::string& name) { return boundedText(v.table(name).value_or("")); };
  // The heading line of both pages.
  const std::string title = val("SoftName") + " " + val("Version") + "   Расчет № " + val("RaschetNumber") + "\n";
  // The organisation heads the report, one line each, above the heading line.
  std::string out;
  // Each organisation line is written only when it has text.
  for (const char* name : {"OrgName", "OrgDepartment", "OrgAddress"})
    if (!val(name).empty()) out += val(name) + "\n";
  out += title;
  if (!val("RaschetDate").empty()) out += "Дата расчета: " + val("RaschetDate") + "\n";
  if (!val("RaschetName").empty()) out += val("RaschetName") + "\n";
  out += "\n";
  for (const std::string& l : report.lines) out += l + "\n";
  // The control-point table: a column of captions and five columns of conditions; a cell of
  // two lines (the flow rate, then the error) takes two text lines.
  constexpr std::size_t kHead = 26, kCol = 16;
  // Splits a cell at every line break and flattens each part. A text without a break gives one
  // part, and an empty text gives one empty part, so each cell is at least one line high; e.g.
  // "a\nb" gives "a" and "b".
  const auto split = [](const std::string& s) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (;;) {
      const auto nl = s.find('\n', from);
      parts.push_back(oneLine(s.substr(from, nl == std::string::npos ? std::string::npos : nl - from)));
      if (nl == std::string::npos) return parts;
      from = nl + 1;
    }
  };
  // The caption takes the 26-character first column on the row's first text line only, and each of
  // the five cells (prefix1 to prefix5) is right-aligned in 16 characters. The row is as tall as
  // its tallest cell: cells of 1, 2, 1, 1 and 1 parts give two lines, with blanks in the shorter
  // cells.
  const auto row = [&](const std::string& head, const std::string& prefix) {
    std::vector<std::vector<std::string>> cells;
    std::size_t height = 1;
    for (int k = 1; k <= 5; ++k) {
      cells.push_back(split(val(prefix + std::to_string(k))));
      height = std::max(height, cells.back().size());
    }
    std::string text;
    for (std::size_t l = 0; l < height; ++l) {
      std::string line = padRight(l == 0 ? oneLine(head) : std::string(), kHead);
      for (const auto& c : cells) line += padLeft(l < c.size() ? c[l] : std::string(), kCol);
      text += line + "\n";
    }
    return text;
  };
  // A form feed starts the table page, which repeats the heading line.
  out += "\n\f";
  out += title + "\n";
  out += row(val("Tname"), "T");
  out += row(val("Pname"), "P");
  out += padRight(oneLine(val("Qname")), kHead) + oneLine(val("Uname")) + "\n";
  // Qe1 is padded to 12 characters so Qe2 lines up with the second part of each flow point's
  // heading below.
  out += padRight(padRight(val("Qe1"), 12) + val("Qe2"), kHead) + "\n";
  // Up to six flow points. A point whose Qi1 text is empty is skipped. A written point heads its
  // row with Qi1 in 12 characters followed by Qi2, and takes its cells from Ui1 to Ui5.
  for (int i = 1; i <= 6; ++i) {
    const std::string q = oneLine(val("Q" + std::to_string(i) + "1"));
    if (q.empty()) continue;
    std::string head = padRight(q, 12) + oneLine(val("Q" + std::to_string(i) + "2"));
    out += row(head, "U" + std::to_string(i));
  }
  // The conclusions and then the signatures are added only when they have text, each after a blank
  // line.
  const std::string soot = val("soot1");
  if (!soot.empty()) out += "\n" + soot + "\n";
  if (const std::string signatures = val("Podpisi"); !signatures.empty()) out += "\n" + signatures + "\n";
  return out;
}

}  // namespace tarikon::report
