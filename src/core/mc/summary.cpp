/*
 * Turns a finished Monte Carlo Result into a title, caption–value rows and paragraph notes, then
 * into plain text. summaryOf picks rows by two flags. The rows on trials without a value appear
 * only when some trial was rejected. `defined` chooses between the interval rows and the single
 * note that no interval exists. The helpers format numbers with the caller's decimal separator and
 * join the rejection counts into one value string. summaryText prints what summaryOf built, in the
 * same order.
 */
#include "mc/summary.h"

#include "text/number.h"

namespace tarikon::mc {

namespace {

// Every number shown goes through formatRounded with the same rounding argument 4, so all rows
// round alike; percent only appends the sign.
std::string number(double v, char sep) { return text::formatRounded(v, 4, sep); }
std::string percent(double v, char sep) { return number(v, sep) + " %"; }
// Takes a fraction, not a percent: 0.0123 is shown as 1.23 %, rounded with argument 3.
std::string share(double fraction, char sep) { return text::formatRounded(fraction * 100, 3, sep) + " %"; }

// "давление газа — 3500; …" for the quantities that take trials out of the domain.
std::string quantitiesText(const Result& r) {
  // Entries are joined by "; " in the order of rejectedBy. The jointly rejected count, when
  // non-zero, always comes last. With neither, the result is empty.
  std::string s;
  for (const Rejection& q : r.rejectedBy) {
    if (!s.empty()) s += "; ";
    s += q.quantity + " — " + std::to_string(q.trials);
  }
  if (r.rejectedJointly > 0) {
    if (!s.empty()) s += "; ";
    s += std::string(kJointly) + " — " + std::to_string(r.rejectedJointly);
  }
  return s;
}

std::string causesText(const Result& r) {
  std::string s;
  // Walks every Cause index in order and shows only causes with a non-zero count, so the row lists
  // just the causes that occurred.
  for (int c = 0; c < kCauseCount; ++c) {
    if (r.rejectedByCause[c] == 0) continue;
    if (!s.empty()) s += "; ";
    s += std::string(causeText(static_cast<Cause>(c))) + " — " + std::to_string(r.rejectedByCause[c]);
  }
  return s;
}

// The names alone, for the sentence of an undefined model.
std::string quantityNames(const Result& r) {
  std::string s;
  for (const Rejection& q : r.rejectedBy) s += (s.empty() ? "" : ", ") + q.quantity;
  // When no single quantity is listed the sentence still names something, because the trials were
  // taken out of the domain only jointly.
  if (s.empty()) s = kJointly;
  return s;
}

}  // namespace

std::string distributionsText(char sep) {
  // 1.96 is formatted with the caller's separator so that the sentence matches the numbers in the
  // rows.
  const std::string k = text::formatRounded(1.96, 2, sep);
  return "Распределения входных величин: предел погрешности ±δ — нормальное (в режиме погрешности σ = δ/" + k +
         ", 95 % в ±δ; в режиме неопределенности σ = δ/2), с флажком «все пределы — равномерное распределение» — "
         "равномерное на ±δ; величина, известная лишь в пределах диапазона или возможного отклонения "
         "(условно-постоянная), — равномерное на этом диапазоне в обоих режимах.";
}

Summary summaryOf(const Result& r, char sep) {
  Summary s;
  s.title = "Проверка бюджета методом Монте-Карло";
  std::string trials = std::to_string(r.trials);
  // The suffix tells an adaptive run that met its stability rule from one that hit the trial
  // limit; a fixed run shows the bare count.
  if (r.adaptive) trials += r.converged ? " (адаптивно)" : " (адаптивно, предел числа испытаний)";
  s.rows.push_back({"Число испытаний", trials});
  s.rows.push_back({"Зерно генератора", std::to_string(r.seed)});
  // The three rejection rows appear only when some trial had no value, so the table never carries
  // empty cause or quantity rows.
  if (r.rejected > 0) {
    s.rows.push_back({"Испытаний вне области определения модели",
                      std::to_string(r.rejected) + " (" + share(r.rejectedShare(), sep) + ")"});
    s.rows.push_back({"Причины", causesText(r)});
    s.rows.push_back({"Входные величины, выводящие за область", quantitiesText(r)});
  }
  const std::string budgetCaption =
      r.uncertaintyMode ? "Расширенная неопределенность U по бюджету" : "Погрешность δVc по бюджету";
  // Without a defined model only the budget and the linear model are shown, because low, high,
  // halfWidth, ratio and the mean shift have no figures then.
  if (!r.defined) {
    s.rows.push_back({budgetCaption, percent(r.budget, sep)});
    s.rows.push_back({"Линейная модель с распределениями Монте-Карло", percent(r.linear, sep)});
    s.notes.push_back("Модель не определена для " + share(r.rejectedShare(), sep) +
                      " заданных значений входных величин (допускается не более " + share(kMaxRejectedShare, sep) +
                      "): интервал охвата не вычисляется. За область определения выводят: " + quantityNames(r) + ".");
  } else {
    std::string caption = "95 % интервал охвата относительного отклонения Vc";
    // When trials were rejected, the caption itself states that the interval is conditional on the
    // domain.
    if (r.rejected > 0) caption += " при условии, что входные величины остаются в области определения модели";
    s.rows.push_back({caption, "от " + number(r.low, sep) + " до " + percent(r.high, sep)});
    s.rows.push_back({"Половина ширины интервала", percent(r.halfWidth, sep)});
    s.rows.push_back({"Стандартная неопределенность u", percent(r.stdDev, sep)});
    s.rows.push_back({budgetCaption, percent(r.budget, sep)});
    s.rows.push_back({"Линейная модель с распределениями Монте-Карло", percent(r.linear, sep)});
    s.rows.push_back({"Отношение половины ширины к бюджету", number(r.ratio, sep)});
    s.rows.push_back({"Смещение среднего", percent(r.meanShift, sep)});
    if (r.rejected > 0)
      s.notes.push_back("Интервал вычислен по испытаниям внутри области определения модели, при условии, что "
                        "входные величины не выходят за нее (вне ее " +
                        share(r.rejectedShare(), sep) + " испытаний).");
    // The two factors multiply back to the ratio. Linear 1.0 %, budget 1.2 % and half-width 1.1 %
    // give 0.833 × 1.1 ≈ 0.917 = 1.1/1.2. The guard keeps both divisions away from zero.
    if (r.budget > 0 && r.linear > 0)
      s.notes.push_back("Отношение к бюджету складывается из формы распределений (линейная модель / бюджет = " +
                        number(r.linear / r.budget, sep) + ") и нелинейности модели (половина ширины / линейная модель = " +
                        number(r.halfWidth / r.linear, sep) + ").");
  }
  if (r.adaptive && !r.converged)
    s.notes.push_back("Оценки не установились (JCGM 101, 7.9) до предела числа испытаний.");
  if (r.allUniform) s.notes.push_back("Все пределы приняты с равномерным распределением.");
  // The distributions note is added in every case, after all the others.
  s.notes.push_back(distributionsText(sep));
  return s;
}

std::string summaryText(const Summary& s) {
  // Each row and each note becomes one line ended by a newline.
  std::string t = s.title + "\n";
  for (const SummaryRow& row : s.rows) t += row.caption + ": " + row.value + "\n";
  for (const std::string& n : s.notes) t += n + "\n";
  return t;
}

}  // namespace tarikon::mc
