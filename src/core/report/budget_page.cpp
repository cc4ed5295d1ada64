/*
 * Renders the budget page of a pass as HTML and as plain text, and turns a Monte Carlo result into
 * an ExtraSection. Both renderers walk the pass's analysis in the same order: the shown result
 * lines, then the contributions sorted by calc::byShare with each one's instrument lines nested
 * under it, then the chart, then the extra section. The Sections flags switch each part on or off.
 * The HTML only leaves an image placeholder where the page painter draws the chart. The text
 * instead reads each curve at its marked flows through valueNear.
 */
#include "report/budget_page.h"

#include <algorithm>
#include <cmath>

#include "mc/summary.h"
#include "report/templates.h"
#include "text/number.h"

namespace tarikon::report {

namespace {

// The value of a curve at the flow nearest to `q` among those it was evaluated at.
double valueNear(const calc::ErrorCurve& c, double q) {
  // A linear scan with a strict `<` keeps the first of two equally near flows: for flows {10, 20,
  // 30} and q = 25, both 20 and 30 are 5 away, and the value at 20 is returned. The only caller
  // checks that flows is not empty before calling.
  std::size_t best = 0;
  for (std::size_t i = 1; i < c.flows.size(); ++i)
    if (std::abs(c.flows[i] - q) < std::abs(c.flows[best] - q)) best = i;
  return c.values[best];
}

// The lines and the contribution table as text.
std::string budgetTableText(const calc::PassResult& r, char sep) {
  const calc::Analysis& a = r.analysis;
  std::string out = "Составляющие погрешности\n\n";
  for (const std::string& l : r.shownLines()) out += l + "\n";
  out += "\nСоставляющая; значение, %; коэффициент влияния; доля, %; без этой составляющей, %\n";
  // Terms are rounded to 3 places for the value and the value without the term, 5 for the
  // coefficient and 2 for the share. Line rows leave the coefficient field empty (the "; ;").
  for (const calc::Contribution* c : calc::byShare(a.contributions)) {
    out += c->name + "; " + text::formatRounded(c->value, 3, sep) + "; " + text::formatRounded(c->coefficient, 5, sep) + "; " + text::formatRounded(c->share, 2, sep) +
           "; " + text::formatRounded(c->without, 3, sep) + "\n";
    for (const calc::ContributionLine* l : calc::byShare(c->lines))
      out += "   " + l->text + "; " + text::formatRounded(l->value, 3, sep) + "; ; " + text::formatRounded(l->share, 2, sep) + "; " +
             text::formatRounded(l->without, 3, sep) + "\n";
  }
  return out;
}

}  // namespace

ExtraSection monteCarloSection(const mc::Result& r, char sep) {
  const mc::Summary sum = mc::summaryOf(r, sep);
  ExtraSection s;
  s.title = sum.title;
  for (const mc::SummaryRow& row : sum.rows) s.rows.emplace_back(row.caption, row.value);
  // The notes become one paragraph joined by single blanks; the first note is added without a
  // leading blank because the note is still empty then.
  for (const std::string& note : sum.notes) s.note += (s.note.empty() ? "" : " ") + note;
  return s;
}

std::string budgetPageHtml(const calc::PassResult& r, char sep, const std::optional<ExtraSection>& extra,
                           const Sections& sections) {
  const calc::Analysis& a = r.analysis;
  // The extra section shows only when one is passed in and the MonteCarlo section is on.
  const bool withExtra = extra && sections.has(Section::MonteCarlo);
  // Nothing is rendered without a computed analysis, even when an extra section is given, and
  // nothing is rendered when no section is on.
  if (!a.computed ||
      !(sections.has(Section::Budget) || sections.has(Section::Chart) || withExtra))
    return {};
  std::string h;
  // Without the Budget section the chart gets its own heading (kChartTitle). With Budget it
  // follows the table with no heading.
  if (!sections.has(Section::Budget)) {
    if (sections.has(Section::Chart))
      h += "<h3 align=\"center\">" + std::string(kChartTitle) + "</h3>\n<p align=\"center\"><img src=\"" +
           std::string(kCurveChartImage) + "\" width=\"640\" height=\"360\"/></p>\n";
  } else {
  h += "<h3 align=\"center\">Составляющие погрешности</h3>\n";
  // The lines as the results area shows them, each a paragraph that wraps on the page.
  for (const std::string& l : r.shownLines())
    h += "<p style=\"margin-top: 0; margin-bottom: 0; font-size: 8.5pt;\">" + escapeHtml(l) + "</p>\n";
  // The total gets a "±" only for an error. An expanded uncertainty U is printed bare.
  h += "<p>" + std::string(a.uncertainty ? "Вклады составляющих в расширенную неопределенность"
                                         : "Вклады составляющих в погрешность") +
       " объема, приведенного к стандартным условиям (" + (a.uncertainty ? "" : "±") + text::formatRounded(a.total, 3, sep) +
       " %); доля — в сумме квадратов составляющих с их коэффициентами влияния.</p>\n";
  // The heading row repeats on every page the table reaches.
  h += "<table class=\"kt tall\" width=\"100%\" cellspacing=\"0\">\n<thead><tr><td width=\"49%\"><b>Составляющая</b></td>"
       "<td width=\"14%\"><b>Значение, %</b></td><td width=\"13%\"><b>Коэфф. влияния</b></td>"
       "<td width=\"10%\"><b>Доля, %</b></td><td width=\"14%\"><b>Без нее, %</b></td></tr></thead>\n";
  for (const calc::Contribution* c : calc::byShare(a.contributions)) {
    h += "<tr><td align=\"left\"><b>" + escapeHtml(c->name) + "</b></td><td>" + text::formatRounded(c->value, 3, sep) + "</td><td>" +
         text::formatRounded(c->coefficient, 5, sep) + "</td><td>" + text::formatRounded(c->share, 2, sep) + "</td><td>" + text::formatRounded(c->without, 3, sep) +
         "</td></tr>\n";
    // Line rows are indented under their term, and their coefficient cell stays empty as in the
    // text form.
    for (const calc::ContributionLine* l : calc::byShare(c->lines))
      h += "<tr><td align=\"left\">&nbsp;&nbsp;&nbsp;" + escapeHtml(l->text) + "</td><td>" + text::formatRounded(l->value, 3, sep) +
           "</td><td></td><td>" + text::formatRounded(l->share, 2, sep) + "</td><td>" + text::formatRounded(l->without, 3, sep) + "</td></tr>\n";
  }
  h += "</table>\n";
  if (sections.has(Section::Chart))
    h += "<p align=\"center\"><img src=\"" + std::string(kCurveChartImage) + "\" width=\"640\" height=\"360\"/></p>\n";
  }
  // The extra section follows whichever branch ran above, so it can also stand after the chart
  // alone.
  if (withExtra) {
    h += "<h4>" + escapeHtml(extra->title) + "</h4>\n<table class=\"kt\" cellspacing=\"0\">\n";
    for (const auto& [caption, value] : extra->rows)
      h += "<tr><td align=\"left\">" + escapeHtml(caption) + "</td><td>" + escapeHtml(value) + "</td></tr>\n";
    h += "</table>\n";
    if (!extra->note.empty()) h += "<p>" + escapeHtml(extra->note) + "</p>\n";
  }
  return h;
}

std::string budgetPageText(const calc::PassResult& r, char sep, const Sections& sections,
                           const std::optional<ExtraSection>& extra) {
  const calc::Analysis& a = r.analysis;
  if (!a.computed) return {};
  std::string out;
  if (sections.has(Section::Budget)) out += budgetTableText(r, sep);
  // The chart's text is written only when there are curves; the limit segments are printed only
  // inside this block.
  if (sections.has(Section::Chart) && !a.curves.empty()) {
    // The chart's curves where it marks them: at the control points and the working flow.
    out += std::string(out.empty() ? "" : "\n") + std::string(kChartTitle) + " (δ, %, по кривым графика)\n";
    for (const calc::ErrorCurve& c : a.curves) {
      out += c.label + ":";
      // The `!c.flows.empty()` guard keeps valueNear from indexing an empty curve. Marks are
      // printed to 1 place and curve values to 3, so with sep ',' a mark of 12.5 reads "12,5 м³/ч
      // — " followed by the curve's value nearest 12.5.
      for (std::size_t i = 0; i < c.marks.size() && !c.flows.empty(); ++i)
        out += std::string(i ? ";" : "") + " " + text::formatRounded(c.marks[i], 1, sep) + " м³/ч — " +
               text::formatRounded(valueNear(c, c.marks[i]), 3, sep);
      out += "\n";
    }
    for (const calc::LimitSegment& l : a.limits)
      out += l.name + ": " + text::formatRounded(l.value, 2, sep) + " % от " + text::formatRounded(l.from, 1, sep) +
             " до " + text::formatRounded(l.to, 1, sep) + " м³/ч\n";
  }
  // Uses the same gate as the HTML, but here it depends only on a computed analysis, not on
  // another section being on.
  if (extra && sections.has(Section::MonteCarlo)) {
    out += std::string(out.empty() ? "" : "\n") + extra->title + "\n";
    for (const auto& [caption, value] : extra->rows) out += caption + ": " + value + "\n";
    if (!extra->note.empty()) out += extra->note + "\n";
  }
  return out;
}


}  // namespace tarikon::report
