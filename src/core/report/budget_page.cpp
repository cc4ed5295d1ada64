#include "report/budget_page.h"

#include <algorithm>

#include "report/templates.h"
#include "text/number.h"

namespace tarikon::report {

std::string budgetPageHtml(const calc::PassResult& r, char sep, const std::optional<ExtraSection>& extra) {
  const calc::Analysis& a = r.analysis;
  if (!a.computed) return {};
  std::string h;
  h += "<h3 align=\"center\">Составляющие погрешности</h3>\n";
  // The lines as the results area shows them, each a paragraph that wraps on the page.
  for (const std::string& l : r.shownLines())
    h += "<p style=\"margin-top: 0; margin-bottom: 0; font-size: 8.5pt;\">" + escapeHtml(l) + "</p>\n";
  h += "<p>" + std::string(a.uncertainty ? "Вклады составляющих в расширенную неопределенность"
                                         : "Вклады составляющих в погрешность") +
       " объема, приведенного к стандартным условиям (" + (a.uncertainty ? "" : "±") + text::formatRounded(a.total, 3, sep) +
       " %); доля — в сумме квадратов составляющих с их коэффициентами влияния.</p>\n";
  h += "<table class=\"kt tall\" width=\"100%\" cellspacing=\"0\">\n<tr><td width=\"49%\"><b>Составляющая</b></td>"
       "<td width=\"14%\"><b>Значение, %</b></td><td width=\"13%\"><b>Коэфф. влияния</b></td>"
       "<td width=\"10%\"><b>Доля, %</b></td><td width=\"14%\"><b>Без нее, %</b></td></tr>\n";
  for (const calc::Contribution* c : calc::byShare(a.contributions)) {
    h += "<tr><td align=\"left\"><b>" + escapeHtml(c->name) + "</b></td><td>" + text::formatRounded(c->value, 3, sep) + "</td><td>" +
         text::formatRounded(c->coefficient, 5, sep) + "</td><td>" + text::formatRounded(c->share, 2, sep) + "</td><td>" + text::formatRounded(c->without, 3, sep) +
         "</td></tr>\n";
    for (const calc::ContributionLine* l : calc::byShare(c->lines))
      h += "<tr><td align=\"left\">&nbsp;&nbsp;&nbsp;" + escapeHtml(l->text) + "</td><td>" + text::formatRounded(l->value, 3, sep) +
           "</td><td></td><td>" + text::formatRounded(l->share, 2, sep) + "</td><td>" + text::formatRounded(l->without, 3, sep) + "</td></tr>\n";
  }
  h += "</table>\n";
  h += "<p align=\"center\"><img src=\"" + std::string(kCurveChartImage) + "\" width=\"640\" height=\"360\"/></p>\n";
  if (extra) {
    h += "<h4>" + escapeHtml(extra->title) + "</h4>\n<table class=\"kt\" cellspacing=\"0\">\n";
    for (const auto& [caption, value] : extra->rows)
      h += "<tr><td align=\"left\">" + escapeHtml(caption) + "</td><td>" + escapeHtml(value) + "</td></tr>\n";
    h += "</table>\n";
    if (!extra->note.empty()) h += "<p>" + escapeHtml(extra->note) + "</p>\n";
  }
  return h;
}

std::string budgetPageText(const calc::PassResult& r, char sep) {
  const calc::Analysis& a = r.analysis;
  if (!a.computed) return {};
  std::string out = "Составляющие погрешности\n\n";
  for (const std::string& l : r.shownLines()) out += l + "\n";
  out += "\nСоставляющая; значение, %; коэффициент влияния; доля, %; без этой составляющей, %\n";
  for (const calc::Contribution* c : calc::byShare(a.contributions)) {
    out += c->name + "; " + text::formatRounded(c->value, 3, sep) + "; " + text::formatRounded(c->coefficient, 5, sep) + "; " + text::formatRounded(c->share, 2, sep) +
           "; " + text::formatRounded(c->without, 3, sep) + "\n";
    for (const calc::ContributionLine* l : calc::byShare(c->lines))
      out += "   " + l->text + "; " + text::formatRounded(l->value, 3, sep) + "; ; " + text::formatRounded(l->share, 2, sep) + "; " +
             text::formatRounded(l->without, 3, sep) + "\n";
  }
  return out;
}

}  // namespace tarikon::report
