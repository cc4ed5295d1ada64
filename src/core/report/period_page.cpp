/*
 * Renders the error of an archive's period as a report page, in HTML and in plain text. blocks
 * gathers the summary lines, then the shares by accuracy level when the period has any, then the
 * terms. Both renderers print each block's caption and value pairs, give each block its heading
 * when it has one, and end with kRule, which says how the records' errors are combined.
 */
#include "report/period_page.h"

#include "operation/period_summary.h"
#include "report/templates.h"

namespace tarikon::report {
namespace {

// How the period's error is combined, said under the figures.
constexpr const char* kRule =
    "Каждая запись архива рассчитана как точка с объемом, давлением и температурой записи. Составляющая "
    "каждого источника сложена по записям линейно с весом Vc_i/Vc (погрешность средства измерений — одна и та же "
    "систематическая погрешность от записи к записи), затем составляющие источников — корень из суммы квадратов, "
    "как в бюджете погрешности точки.";

struct Block {
  std::string title;
  std::vector<operation::PeriodLine> lines;
};

std::vector<Block> blocks(const operation::Period& p, char sep) {
  // The summary block has an empty title, so both forms print it without a heading, straight under
  // the archive line.
  std::vector<Block> out = {{"", operation::periodSummary(p, sep)}};
  // The block of level shares is left out when the period has no levels, so the page then has two
  // blocks.
  if (!p.levels.empty()) out.push_back({"Доля объема при рабочих условиях по уровням точности", operation::periodLevels(p, sep)});
  out.push_back({"Составляющие погрешности за период", operation::periodTerms(p, sep)});
  return out;
}

}  // namespace

std::string periodPageHtml(const ArchivePeriod& a, char sep) {
  std::string h = "<h3 align=\"center\">" + std::string(kPeriodPageTitle) + "</h3>\n";
  h += "<p>Архив: " + escapeHtml(a.archive) + "</p>\n";
  for (const Block& b : blocks(a.period, sep)) {
    if (!b.title.empty()) h += "<h4>" + escapeHtml(b.title) + "</h4>\n";
    h += "<table class=\"kt\" cellspacing=\"0\">\n";
    for (const operation::PeriodLine& l : b.lines)
      h += "<tr><td align=\"left\">" + escapeHtml(l.caption) + "</td><td>" + escapeHtml(l.value) + "</td></tr>\n";
    h += "</table>\n";
  }
  // Both forms end with the same paragraph of kRule, so the HTML and the text state the same rule.
  h += "<p>" + std::string(kRule) + "</p>\n";
  return h;
}

std::string periodPageText(const ArchivePeriod& a, char sep) {
  std::string out = std::string(kPeriodPageTitle) + "\n\nАрхив: " + a.archive + "\n";
  for (const Block& b : blocks(a.period, sep)) {
    if (!b.title.empty()) out += "\n" + b.title + "\n";
    for (const operation::PeriodLine& l : b.lines) out += l.caption + ": " + l.value + "\n";
  }
  return out + "\n" + kRule + "\n";
}

}  // namespace tarikon::report
