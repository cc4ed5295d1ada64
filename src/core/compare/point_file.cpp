/*
 * Loads a point file into a fresh MainForm, runs one recalculation pass and keeps the result that
 * pass published. Load, read and internal failures are gathered into problem_ rather than thrown.
 */
#include "compare/point_file.h"

#include <exception>

#include "io/du_file.h"
#include "text/quote.h"

namespace tarikon::compare {

PointFile::PointFile(const std::filesystem::path& file, char sep) {
  try {
    main_ = std::make_unique<calc::MainForm>(timer_, sep);
    const io::LoadOutcome l = io::openPointFile(*main_, file);
    problem_ = io::loadFailureMessage(file.string(), l);
    for (const std::string& p : l.read.problems) problem_ += (problem_.empty() ? "" : "; ") + p;
    // When there is a problem, no pass runs, so result_ stays unset.
    if (!problem_.empty()) return;
    main_->recalc().TimerProvTimer();
    result_ = main_->recalc().result();
    if (!result_->internalError.empty()) problem_ = "внутренняя ошибка расчета: " + result_->internalError;
  } catch (const std::exception& e) {
    problem_ = std::string("внутренняя ошибка: ") + e.what();
  }
}

}  // namespace tarikon::compare
