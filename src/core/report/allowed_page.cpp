/*
 * Builds the page of allowed instrument errors as HTML and joins the report's pages that follow
 * the control-point table. One allowedPageHtml renders a computed design::AllowedErrors as a
 * paragraph on the requirement and a five-column table. The other copies a form's state into a
 * fresh MainForm, runs one pass on that copy and renders the allowed errors for the pass's default
 * target, so the caller's form is not touched. pagesAfterTable puts each further page that is not
 * empty behind the budget page, on a page of its own.
 */
#include "report/allowed_page.h"

#include "calc/main_form.h"
#include "report/templates.h"

namespace tarikon::report {

std::string allowedPageHtml(const design::AllowedErrors& a, char sep) {
  // With nothing computed the page is "", and pagesAfterTable then leaves it out entirely.
  if (!a.computed) return {};
  std::string h = "<h3 align=\"center\">" + std::string(kAllowedPageTitle) + "</h3>\n";
  h += "<p>Требование: " + escapeHtml(a.targetName) + " — " + (a.metNow ? "выполняется" : "не выполняется") +
       ". Допустимое значение — наибольшее значение погрешности того же вида и в тех же единицах, при котором "
       "требование выполняется в рабочей точке и во всех проверяемых ячейках таблицы контрольных точек, "
       "остальные входные данные без изменений; запас — допустимое значение, деленное на текущее.</p>\n";
  // The heading row repeats on every page the table reaches; the unit's column holds a word as
  // long as "относительная" whole.
  h += "<table class=\"kt tall\" width=\"100%\" cellspacing=\"0\">\n<thead><tr><td width=\"44%\"><b>Погрешность</b></td>"
       "<td width=\"12%\"><b>Текущее</b></td><td width=\"17%\"><b>Допустимое</b></td><td width=\"9%\"><b>Запас</b></td>"
       "<td width=\"18%\"><b>Ед.</b></td></tr></thead>\n";
  // Appends to `h` by reference; `bold` marks only the caption, so the common row stands out from
  // the rows of the single inputs.
  auto row = [&](const design::AllowedInput& in, bool bold) {
    const std::string caption = bold ? "<b>" + escapeHtml(in.input.caption) + "</b>" : escapeHtml(in.input.caption);
    h += "<tr><td align=\"left\">" + caption + "</td><td>" + escapeHtml(design::currentText(in, sep)) + "</td><td>" +
         escapeHtml(design::allowedText(in, sep)) + "</td><td>" + escapeHtml(design::marginText(in, sep)) +
         "</td><td>" + escapeHtml(in.input.unit) + "</td></tr>\n";
    // Each text in `exceeding` gets its own row across all five columns, indented by three
    // non-breaking spaces, under its input's row.
    for (const std::string& e : in.exceeding)
      h += "<tr><td align=\"left\" colspan=\"5\">&nbsp;&nbsp;&nbsp;" + escapeHtml(e) + "</td></tr>\n";
  };
  for (const design::AllowedInput& in : a.inputs) row(in, false);
  // The common row always comes last, after the row of every single input.
  row(a.common, true);
  h += "</table>\n";
  return h;
}

std::string allowedPageHtml(const form::Form& f, char sep) {
  // The timer is manual and TimerProvTimer is called directly, so the pass runs at once on the
  // copy and does not wait for a timer to fire.
  calc::ManualTimer timer;
  calc::MainForm trial(timer, sep);
  trial.form().copyStateFrom(f);
  trial.recalc().TimerProvTimer();
  const calc::PassResultPtr base = trial.recalc().result();
  return allowedPageHtml(design::allowedErrors(trial, design::defaultTarget(*base)), sep);
}

std::string pagesAfterTable(const std::string& budgetPage, const std::string& allowedPage,
                            const std::string& periodPage) {
  std::string out = budgetPage;
  // The allowed page comes before the period page; an empty page adds nothing, not even the break.
  // For example, budget "B", allowed "" and period "P" give "B" followed by one page-break div
  // holding "P".
  for (const std::string* page : {&allowedPage, &periodPage})
    if (!page->empty()) out += "\n<div style=\"page-break-before: always\">\n" + *page + "\n</div>\n";
  return out;
}

std::string pagesAfterTable(const form::Form& f, const calc::PassResult& r, char sep, const Sections& sections,
                            const std::optional<ExtraSection>& extra, const std::optional<ArchivePeriod>& period) {
  // The allowed page, which costs a full extra pass on a copy of the point, is built only when its
  // section is on; the period page needs both a period and the Period section.
  return pagesAfterTable(budgetPageHtml(r, sep, extra, sections),
                         sections.has(Section::Allowed) ? allowedPageHtml(f, sep) : std::string(),
                         period && sections.has(Section::Period) ? periodPageHtml(*period, sep) : std::string());
}

}  // namespace tarikon::report
