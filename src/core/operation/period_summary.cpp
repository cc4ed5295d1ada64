/*
 * Turns a computed Period and its records into display text: labelled summary lines, the volume's
 * shares by level, each source's term, a multi-line description of one record, and a CSV built up
 * one record at a time. Every figure is written by text::formatRounded or text::formatNumber with
 * the separator the caller passes, so one separator should be used for every call on the same
 * period. PeriodCsv writes text::kCsvStart and its header row in the constructor; each add appends
 * one row in the header's column order, and text returns everything accumulated so far.
 */
#include "operation/period_summary.h"

#include "text/csv.h"
#include "text/number.h"

namespace tarikon::operation {
namespace {

// A share from 0 to 1 is shown as a percentage with two places, e.g. 0.935 with ',' gives "93,50
// %".
std::string percent(double share, char sep) { return text::formatRounded(share * 100, 2, sep) + " %"; }

// δVc with its "±" (an uncertainty has none), rounded as the summary line of a point.
std::string errorText(const Period& p, double v, char sep) {
  // An uncertainty is written without "±" because it carries no sign; an error gets it.
  return (p.uncertainty ? "" : "±") + text::formatRounded(v, 3, sep) + " %";
}

std::string joined(const std::vector<std::string>& items, const char* between) {
  std::string out;
  // `between` goes before every item except those appended while the text is still empty.
  for (const std::string& s : items) out += (out.empty() ? "" : between) + s;
  return out;
}

}  // namespace

std::string periodErrorCaption(const Period& p) {
  return p.uncertainty ? "Расширенная неопределенность объема за период (U)" : "Погрешность объема за период (δVc)";
}

std::vector<PeriodLine> periodSummary(const Period& p, char sep) {
  std::vector<PeriodLine> out;
  out.push_back({periodErrorCaption(p), errorText(p, p.error, sep)});
  out.push_back({"Объем при стандартных условиях за период (Vc)", text::formatRounded(p.Vc, 3, sep) + " м³"});
  out.push_back({"Записей в архиве", std::to_string(p.records) + ", рассчитано: " + std::to_string(p.computed) +
                                         " (обычный шаг " +
                                         text::formatNumber(text::OkruglZnach(6, p.stepHours), sep) + " ч)"});
  // The largest record error is listed only when some record was computed, since maxRecordRow
  // stays 0 otherwise.
  if (p.computed > 0)
    out.push_back({"Наибольшая по записям", errorText(p, p.maxRecordError, sep) + " (строка " +
                                                std::to_string(p.maxRecordRow) + ")"});
  out.push_back({"Не охвачено расчетом", percent(p.uncoveredShare, sep) + " объема при рабочих условиях"});
  if (p.deviceGiven)
    out.push_back({"Vc вычислителя", "наибольшее расхождение " + text::formatRounded(p.deviceMaxDifference, 3, sep) +
                                         " %, записей с расхождением больше его погрешности: " +
                                         std::to_string(p.deviceFlagged)});
  out.push_back({"Отмеченные записи", std::to_string(p.flaggedCount)});
  if (p.gapCount > 0) out.push_back({"Пропуски в архиве", std::to_string(p.gapCount) + " (не заполняются)"});
  return out;
}

std::vector<PeriodLine> periodLevels(const Period& p, char sep) {
  std::vector<PeriodLine> out;
  for (const auto& [level, share] : p.levels) out.push_back({"Уровень " + level, percent(share, sep)});
  return out;
}

std::vector<PeriodLine> periodTerms(const Period& p, char sep) {
  std::vector<PeriodLine> out;
  for (const PeriodSource& s : p.sources) out.push_back({s.name, text::formatRounded(s.term, 4, sep) + " %"});
  return out;
}

std::string recordConditions(const PeriodRecord& r, int pressureUnit, char sep) {
  auto n = [&](double v, int places) { return text::formatRounded(v, places, sep); };
  // The unit's name is appended only for an index inside the pressure-unit table; otherwise the
  // number stands alone.
  const bool validUnit = pressureUnit >= 0 && pressureUnit < text::kPressureUnitCount;
  std::string out = "Строка " + std::to_string(r.row) + ", время " + r.time + "\n";
  out += "Vр = " + n(r.V, 6) + " м³, τ = " + n(r.duration, 6) + " ч" + (r.afterGap ? " (после пропуска — обычный шаг)" : "") + "\n";
  out += "P = " + n(r.p, 6) + (validUnit ? " " + std::string(text::kPressureUnits[pressureUnit]) : "") + ", t = " +
         n(r.t, 3) + " °C\n";
  if (r.computed)
    out += "Vc = " + n(r.Vc, 6) + " м³, δVc (U) = " + n(r.dVc, 3) + " %" + (r.level.empty() ? "" : ", уровень " + r.level) + "\n";
  else
    out += r.V > 0 ? "Расчет не выполнен: объем записи не охвачен расчетом\n" : "Объем записи нулевой: не рассчитывается\n";
  if (r.deviceGiven)
    out += "Vc вычислителя = " + n(r.deviceVc, 6) + " м³" + (r.computed ? ", расхождение " + n(r.difference, 3) + " %" : "") + "\n";
  if (!r.reasons.empty()) out += "Причины:\n" + joined(r.reasons, "\n") + "\n";
  return out;
}

PeriodCsv::PeriodCsv(char sep) : sep_(sep) {
  text_ = std::string(text::kCsvStart);
  // Thirteen columns, in the same order as the fields written by add.
  const std::string head[] = {"Строка",    "Время",          "Vр, м³",          "τ, ч",      "P",
                              "t, °C",     "Vc, м³",         "δVc (U), %",      "Уровень",   "Vc вычислителя, м³",
                              "Расхождение, %", "Отмечена", "Причины"};
  text_ += text::csvLine(head);
}

void PeriodCsv::add(const PeriodRecord& r) {
  auto n = [&](double v, int places) { return text::formatRounded(v, places, sep_); };
  const std::string fields[] = {std::to_string(r.row),
                                r.time,
                                n(r.V, 6),
                                n(r.duration, 6),
                                n(r.p, 6),
                                n(r.t, 3),
                                r.computed ? n(r.Vc, 6) : "",
                                r.computed ? n(r.dVc, 3) : "",
                                r.level,
                                r.deviceGiven ? n(r.deviceVc, 6) : "",
                                r.deviceGiven && r.computed ? n(r.difference, 3) : "",
                                r.reasons.empty() ? "" : "да",
                                joined(r.reasons, "; ")};
  // One flag per field in the order of `fields`; only the archive's time text is marked. The array
  // has to stay the same length as `fields` and the header.
  static constexpr bool kUser[] = {false, true, false, false, false, false, false, false, false, false, false, false, false};
  text_ += text::csvLine(fields, kUser);
}

}  // namespace tarikon::operation
