#pragma once
// The report of a calculation: FormOtchet's text, the variables of the two templates, the
// templates filled, and the composite (first the lines, then the table) as HTML or plain text.
// The drawing of pages (preview, print, PDF) is the window's and tarikon-calc's: they lay the
// composite HTML out on A4 pages.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "calc/result.h"
#include "form/form.h"
#include "io/settings.h"
#include "report/report_text.h"
#include "report/sections.h"
#include "report/variables.h"

namespace tarikon::report {

// What the report reads besides the main window: the start directory (the counter n.dU is
// in its Kvoc), the numbering (Numer: 0 automatic), the user who signs (the author), the
// organisation at its head, who checked and approved it, and the sections it carries.
struct ReportSettings {
  std::filesystem::path startDir{};
  int numer = 0;
  Signatory signatory{};
  std::string date{};  // the date of the calculation, dd.mm.yyyy; empty: today
  Sections sections{};
  Organisation organisation{};
  Signatory checker{}, approver{};
  // The program's files that exist but could not be read (settings, users, the user's card):
  // the report goes on without them, and the caller tells the user.
  std::vector<std::string> warnings{};
  // How long the calculation counter's lock is waited for, and what the wait tells.
  io::CounterWait counterWait{};
};

// Today's date as the report writes it, dd.mm.yyyy.
std::string todayText();

// The settings and the default user as the program keeps them in Kvoc under startDir.
ReportSettings readReportSettings(const std::filesystem::path& startDir);

// The people who sign as the settings name them (io::Settings' author, checker, approver): the
// author is the default user unless one is named. A name no longer among the users signs
// nothing and is said in `warnings`.
struct Signers {
  Signatory author, checker, approver;
  std::vector<std::string> warnings;
};
Signers readSigners(const std::filesystem::path& startDir, const std::string& author, int defaultUser,
                    const std::string& checker, const std::string& approver);

struct Report {
  std::vector<std::string> lines;  // the report text (Memo3)
  ReportVariables variables;
  int counter = 0;                 // the calculation counter after this build
};

struct BuildOutcome {
  std::optional<Report> report;
  std::string error;  // the counter could not be read or written: no report
};

// FormOtchet: the counter advanced (SledNomerRascheta), NomerR set to it in automatic
// numbering, the text built from the inputs and the pass, the variables answered.
// "RaschetNumber" is the calculation's number as NomerR shows it: the counter in automatic
// numbering, the number the user gave in free numbering.
BuildOutcome FormOtchet(form::Form& f, const calc::PassResult& r, const PassFigures& figures, char sep,
                        const ReportSettings& s);

// The two templates' texts.
struct Templates {
  std::string ot;   // Ot.lrf: the lines
  std::string tbl;  // Tbl.lrf: the control-point table, the conclusions, the signature
};
// Reads Ot.lrf and Tbl.lrf from a folder; nothing when either cannot be read.
std::optional<Templates> loadTemplates(const std::filesystem::path& folder);

// The templates filled with the report: the lines report and the table report (HTML fragments).
struct FilledReport {
  std::string lines;
  std::string table;
  // The heading line of every page: the program and its version, and the calculation's number.
  std::string headerLeft, headerRight;
};
FilledReport fillReport(const Report& report, const Templates& t);

// One HTML document of the composite report, the table report starting on a new page, then the
// budget page (budget_page.h) on a page of its own when it is not empty. The heading line of the
// pages travels in its head as <meta name="page-header-left|right">.
std::string compositeHtml(const FilledReport& filled, const std::string& budgetPage = {});

// The composite report as plain text: the lines, then the table and the conclusions.
std::string plainText(const Report& report);

}  // namespace tarikon::report
