// The period's error: the archive read twice (checked whole, then each record computed), the
// records' published budget terms combined.
#include "operation/period.h"

#include <cmath>
#include <map>

#include "calc/constants.h"
#include "calc/message_ids.h"
#include "form/selector_values.h"
#include "text/number.h"

namespace tarikon::operation {
namespace {

// A step longer than this many usual steps is a gap in the archive.
constexpr double kGapFactor = 1.5;
// The distinct steps counted when the usual one is looked for (an archive has a handful).
constexpr std::size_t kMaxDistinctSteps = 4096;

// The inputs a record changes, kept to be set back.
struct Saved {
  // A field's name and its text as it was before the records were typed in, kept so the field can
  // be written back after the second reading.
  std::string name, text;
};

}  // namespace

// The archive is read twice. The first reading counts rows and unreadable lines and tallies the
// intervals between times. Only if nothing is wrong does the second reading type each record into
// the point and run a pass. After that the form's inputs and the Recalc flags are put back, and
// the per-source sums are combined. Every return before the second reading leaves the form's
// inputs untouched and sets either `failure` or `cancelled`.
Period periodError(calc::MainForm& trial, const std::filesystem::path& file, const PeriodOptions& o) {
  Period out;
  form::Form& f = trial.form();
  // The point as its last pass set it up (one is run when there was none yet).
  if (!trial.recalc().result() || trial.recalc().result()->pass == 0) trial.recalc().TimerProvTimer();
  const calc::PointSetup setup = trial.recalc().result()->setup;
  const form::TipPer conversion = setup.conversion;
  if (conversion == form::TipPer::Rho) {
    out.failure = "точка приводит объем по плотности: давление и температура архива к ней не подходят";
    return out;
  }

  // The first reading: every row checked, the usual step found.
  ArchiveLayout layout;
  // Maps an interval in seconds to how often it occurred. Only increasing times are tallied, so a
  // repeated or backward time adds nothing. Once the map holds kMaxDistinctSteps keys, no further
  // interval is counted.
  std::map<std::int64_t, long> steps;
  std::optional<std::int64_t> last;
  const std::string first = readArchive(file, o.columns, layout,
                                        {.row =
                                             [&](const ArchiveRow& r) {
                                               ++out.records;
                                               if (last && r.time > *last && steps.size() < kMaxDistinctSteps)
                                                 ++steps[r.time - *last];
                                               last = r.time;
                                               // Cancellation is polled every 1024 rows; returning
                                               // false stops the reading.
                                               return !(o.cancel && out.records % 1024 == 0 && o.cancel());
                                             },
                                         .problem =
                                             [&](long, const std::string& m) {
                                               ++out.problemCount;
                                               // Only the first keepProblems messages are kept, but
                                               // every problem is counted.
                                               if (out.problems.size() < o.keepProblems) out.problems.push_back(m);
                                             }});
  if (!first.empty()) {
    out.failure = first;
    return out;
  }
  if (o.cancel && o.cancel()) {
    out.cancelled = true;
    return out;
  }
  // Even one unreadable row stops the period here, before any record is computed.
  if (out.problemCount > 0) {
    out.failure = "ошибок в строках архива: " + std::to_string(out.problemCount) +
                  "; расчет не выполнен, пока они не исправлены";
    return out;
  }
  if (out.records == 0) {
    out.failure = "в архиве нет ни одной записи";
    return out;
  }
  if (layout.t < 0) {
    out.failure = "в архиве не найден столбец температуры; укажите его: --columns t=…";
    return out;
  }
  // Temperature is required for every accepted conversion; the pressure column is demanded only
  // for PTZ.
  if (layout.p < 0 && conversion == form::TipPer::PTZ) {
    out.failure = "в архиве не найден столбец давления; укажите его: --columns p=…";
    return out;
  }
  const int pointUnit = setup.pressureUnit;
  if (o.pressureUnit >= 0 && layout.pressureUnit >= 0 && o.pressureUnit != layout.pressureUnit) {
    out.failure = layout.columnName(layout.p) + ": в заголовке давление в " + text::kPressureUnits[layout.pressureUnit] +
                  ", а --units задает " + text::kPressureUnits[o.pressureUnit];
    return out;
  }
  // The unit comes from the option first, then from the header, then from the point. For example,
  // with no option and a header that names unit 2, archiveUnit is 2.
  const int archiveUnit = o.pressureUnit >= 0 ? o.pressureUnit : layout.pressureUnit >= 0 ? layout.pressureUnit : pointUnit;
  std::int64_t step = 0;
  long most = 0;
  // std::map iterates keys in increasing order and the comparison is strict, so among equally
  // frequent intervals the shortest wins: {3600: 10, 7200: 10} gives 3600.
  for (const auto& [s, n] : steps)
    if (n > most) most = n, step = s;
  // step stays 0 when no two rows have increasing times, e.g. a single record. Durations then can
  // only come from a dur column.
  if (step == 0 && layout.dur < 0) {
    out.failure = "в архиве одна запись: ее продолжительность не известна; укажите столбец dur=… (ч)";
    return out;
  }
  out.stepHours = static_cast<double>(step) / 3600;
  out.pressureUnit = pointUnit;

  // The trial point: the volume given, no control points, the contributions wanted.
  calc::Recalc& recalc = trial.recalc();
  // These flags, pr_V and the four inputs below are all restored after the second reading, whether
  // it finished, failed or was cancelled.
  const bool analysisWas = recalc.analysisWanted, pointsWere = recalc.controlPointsWanted;
  recalc.analysisWanted = true;
  recalc.controlPointsWanted = false;
  const bool volumeWas = f.checked("pr_V");
  std::vector<Saved> saved;
  for (const char* n : {"Qstr", "TauStr", "PizbStr", "Tstr"}) saved.push_back({n, f.text(n)});
  if (!volumeWas) f.userSetChecked("pr_V", true);
  const char sep = f.decimalSeparator();
  // The field is written only when its formatted text differs, so an unchanged value causes no
  // user edit.
  auto set = [&](const char* name, double v) {
    std::string t = text::formatNumber(v, sep);
    if (f.text(name) != t) f.userSetText(name, std::move(t));
  };

  // Gives each contribution key a fixed slot in out.sources and sums, in the order keys first
  // appear, so every record adds to the same slot.
  std::map<std::string, std::size_t> sourceAt;
  std::vector<double> sums;
  std::map<std::string, double> levelVolume;
  bool levelAsked = false;
  double uncovered = 0;
  std::optional<std::int64_t> previous;
  long done = 0;
  const std::string second = readArchive(
      file, o.columns, layout, {.row = [&](const ArchiveRow& r) {
        if (o.cancel && o.cancel()) {
          out.cancelled = true;
          return false;
        }
        // Progress is reported every 64 records, before the current one is counted.
        if (o.progress && (done & 63) == 0) o.progress(done, out.records);
        ++done;
        PeriodRecord rec;
        rec.row = r.row;
        rec.time = r.timeText;
        rec.seconds = r.time;
        // The first record has no previous time, so its interval is taken to be the usual step.
        // With a 3600 s step, a 7200 s interval exceeds 1.5 × 3600 = 5400 and marks a gap.
        const std::int64_t since = previous ? r.time - *previous : step;
        rec.afterGap = previous && static_cast<double>(since) > kGapFactor * static_cast<double>(step);
        if (rec.afterGap && ++out.gapCount <= static_cast<long>(o.keepProblems))
          out.notes.push_back("пропуск в архиве: от " + archiveTimeText(*previous) + " до " + archiveTimeText(r.time) +
                              " записей нет (строка " + std::to_string(r.row) + "); пропуск не заполняется");
        previous = r.time;
        // Without a dur column, the record after a gap gets the usual step rather than the whole
        // interval. In an hourly archive, a row after three missing hours lasts 1 h.
        rec.duration = r.dur ? *r.dur : static_cast<double>(rec.afterGap ? step : since) / 3600;
        // Volume comes from the V column, else from Q × duration, else 0.
        rec.V = r.V ? *r.V : r.Q.value_or(0) * rec.duration;
        rec.t = r.t.value_or(0);
        // Pressure is converted to the point's unit. A missing pressure leaves PizbStr as it was,
        // and the record shows 0.
        rec.p = r.p ? text::convertPressure(archiveUnit, pointUnit, *r.p) : 0;
        out.V += rec.V;
        // A record whose volume is not positive is never passed, and it is neither computed nor
        // counted as uncovered.
        if (rec.V > 0) {
          set("Qstr", rec.V);
          set("TauStr", rec.duration);
          if (r.p) set("PizbStr", rec.p);
          set("Tstr", rec.t);
          recalc.TimerProvTimer();
          const calc::PassResult& res = *recalc.result();
          out.uncertainty = res.verdicts.switches.mode == form::Raschet::Uncertainty;
          // k scales the device's contribution so the limit matches the mode the pass reports in.
          const double k = out.uncertainty ? calc::kCoverageFactor : 1.0;
          for (const calc::RaisedMessage& m : res.messages)
            if (!calc::msg::kRequirementsNotMet.contains(m.n)) rec.reasons.push_back("[" + std::to_string(m.n) + "] " + m.text);
          // A record counts as computed only when the report is enabled, there is no internal
          // error and the analysis has contributions.
          rec.computed = res.reportEnabled && res.internalError.empty() && !res.analysis.contributions.empty();
          if (!res.internalError.empty()) rec.reasons.push_back("внутренняя ошибка расчета: " + res.internalError);
          if (rec.computed) {
            ++out.computed;
            rec.Vc = res.totals.Vc;
            rec.dVc = res.totals.dVc;
            out.Vc += rec.Vc;
            double deviceLimit = 0;
            for (const calc::Contribution& c : res.analysis.contributions) {
              auto [it, added] = sourceAt.try_emplace(c.key, out.sources.size());
              if (added) {
                out.sources.push_back({c.key, c.name, 0});
                sums.push_back(0);
              }
              // Each source accumulates Vc_i × coefficient × value with its sign, so biases can
              // cancel before the absolute value is taken. For example, records with Vc 100 and
              // 300 and terms 0.2 and 0.1 give (20 + 30) / 400 = 0.125 %.
              sums[it->second] += rec.Vc * c.coefficient * c.value;
              if (c.key == "device") deviceLimit = std::fabs(c.coefficient * c.value) * k;
            }
            // Because rows start at 1, maxRecordRow == 0 means no record has been taken yet, so
            // the first computed record is always stored.
            if (rec.dVc > out.maxRecordError || out.maxRecordRow == 0) out.maxRecordError = rec.dVc, out.maxRecordRow = rec.row;
            if (res.verdicts.levelAsked()) {
              levelAsked = true;
              rec.level = res.verdicts.figureLevel;
              // A record with no level is added under calc::kNoLevel.
              levelVolume[rec.level.empty() ? std::string(calc::kNoLevel) : rec.level] += rec.V;
            }
            if (r.Vc) {
              rec.deviceGiven = out.deviceGiven = true;
              rec.deviceVc = *r.Vc;
              // The difference is relative to our Vc: a device value of 101 against our 100 gives
              // 1 %. When our Vc is not positive, the difference is 0.
              rec.difference = rec.Vc > 0 ? (*r.Vc - rec.Vc) / rec.Vc * 100 : 0;
              out.deviceMaxDifference = std::max(out.deviceMaxDifference, std::fabs(rec.difference));
              // A record is flagged only when the pass gave the device a nonzero contribution to
              // compare against.
              if (deviceLimit > 0 && std::fabs(rec.difference) > deviceLimit) {
                rec.deviceFlagged = true;
                ++out.deviceFlagged;
                rec.reasons.push_back("Vc вычислителя отличается на " + text::formatRounded(rec.difference, 3, sep) +
                                      " % — больше его погрешности ±" + text::formatRounded(deviceLimit, 3, sep) + " %");
              }
            }
          } else {
            // The volume of records the pass refused counts toward the uncovered share.
            uncovered += rec.V;
          }
        }
        if (!rec.reasons.empty()) {
          ++out.flaggedCount;
          if (out.flagged.size() < o.keepFlagged) out.flagged.push_back({rec.row, rec.time, rec.reasons});
        }
        if (o.onRecord) o.onRecord(rec);
        return true;
      }, .problem = {}});

  for (const Saved& s : saved)
    if (f.text(s.name) != s.text) f.userSetText(s.name, s.text);
  if (!volumeWas) f.userSetChecked("pr_V", false);
  recalc.analysisWanted = analysisWas;
  recalc.controlPointsWanted = pointsWere;
  // This final pass brings the point's result back in line with its restored inputs.
  recalc.TimerProvTimer();

  if (!second.empty()) {
    out.failure = second;
    return out;
  }
  double sum2 = 0;
  for (std::size_t i = 0; i < out.sources.size(); ++i) {
    // Each term is the weighted sum divided by the period's Vc. The terms are then combined as a
    // root sum of squares, e.g. 0.3 and 0.4 give 0.5, and multiplied by kCoverageFactor in the
    // uncertainty mode.
    out.sources[i].term = out.Vc > 0 ? std::fabs(sums[i]) / out.Vc : 0;
    sum2 += out.sources[i].term * out.sources[i].term;
  }
  out.error = std::sqrt(sum2) * (out.uncertainty ? calc::kCoverageFactor : 1.0);
  if (out.V > 0) {
    out.uncoveredShare = uncovered / out.V;
    // Levels are listed only if some computed record asked for one, in the map's order of level
    // names, each as a share of the whole working volume.
    if (levelAsked)
      for (const auto& [level, v] : levelVolume) out.levels.emplace_back(level, v / out.V);
  }
  return out;
}

}  // namespace tarikon::operation
