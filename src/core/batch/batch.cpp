// Finding the files of a batch, checking one point, and the workers that check them all.
#include "batch/batch.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <exception>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>

#include "calc/compressibility.h"
#include "calc/main_form.h"
#include "calc/message_ids.h"
#include "calc/messages.h"
#include "calc/requirements.h"
#include "calc/timer.h"
#include "catalogue/apply.h"
#include "compare/compare.h"
#include "compare/point_file.h"
#include "form/selector_values.h"
#include "io/du_file.h"
#include "io/extension.h"
#include "io/settings.h"

namespace tarikon::batch {
namespace fs = std::filesystem;

namespace {

bool hasPointExtension(const fs::path& p) { return io::extensionOf(p.string()) == ".du"; }

// Lists one folder and its subfolders into `out`; a folder that cannot be listed is one entry
// with its problem.
void listFolder(const fs::path& root, const fs::path& dir, std::vector<FoundFile>& out,
                const std::atomic<bool>* cancel) {
  std::error_code ec;
  fs::directory_iterator it(dir, ec);
  if (ec) {
    out.push_back({dir, "папка не читается: " + ec.message()});
    return;
  }
  std::vector<fs::path> subfolders;
  for (const fs::directory_iterator end; it != end; it.increment(ec)) {
    if (cancel && cancel->load()) return;
    const fs::directory_entry& e = *it;
    std::error_code tc;
    if (e.is_directory(tc) && !e.is_symlink(tc)) {
      // The program's own folder (last data, settings, recovery copies) holds no points.
      if (e.path().filename() != io::kDataDirName) subfolders.push_back(e.path());
    }
    else if (hasPointExtension(e.path()) && e.is_regular_file(tc))
      out.push_back({e.path(), {}, e.path().lexically_relative(root)});
  }
  if (ec) out.push_back({dir, "папка прочитана не до конца: " + ec.message()});
  for (const fs::path& sub : subfolders) listFolder(root, sub, out, cancel);
}

// The row names the file: its problem is said without the name.
std::string loadProblem(const io::LoadOutcome& l) {
  switch (l.status) {
    case io::LoadStatus::NotFound: return "файл не найден";
    case io::LoadStatus::Unreadable: return "не удалось прочитать: " + l.reason;
    case io::LoadStatus::WrongFormat: return io::kWrongFormat;
    case io::LoadStatus::Read: break;
  }
  std::string s;
  for (const std::string& p : l.read.problems) s += (s.empty() ? "" : "; ") + p;
  return s;
}

// The gas method the pass used, named as the window shows it.
std::string gasMethodName(const form::Form& f, const calc::PointSetup& setup) {
  if (setup.conversion != form::TipPer::PTZ) return {};
  switch (setup.method) {
    case calc::GasMethod::Mr113: return "GERG-2008 (попутный газ)";
    default: return f.shownItem("metod");
  }
}

// The row of a computed point, from the published result of its pass.
void fillFromResult(PointRow& row, const form::Form& f, const calc::PassResult& r) {
  const calc::RequirementVerdicts& v = r.verdicts;
  row.name = f.text("NameIzmTrub");
  row.conversion = f.shownItem("TipPer");
  row.method = gasMethodName(f, r.setup);
  row.mode = r.setup.mode == form::Raschet::Uncertainty ? "неопределенность" : "погрешность";
  for (const calc::RaisedMessage& m : r.messages)
    if (m.blocks) row.messages.push_back(m.n);
  if (!row.messages.empty()) return;
  row.dqc = r.totals.dqc;
  row.dVc = r.totals.dVc;
  row.level = v.workingLevel();
  if (v.tested == 0) return;
  row.levelWorst = v.worstTestedLevel();
  if (v.decreeAsked()) row.decree1847 = v.decreeMet;
  if (v.classAsked()) row.sto = v.classMet;
}

// The point of the same relative path in the baseline folder, compared with this one.
PointRow::Baseline compareWithBaseline(const fs::path& file, const compare::Point& point, char sep) {
  PointRow::Baseline b;
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) {
    // Only a file that is not there is a new point; a folder that may not be read is no answer.
    const int err = errno;
    b.problem = err == ENOENT || err == ENOTDIR ? kNoBaselineFile
                : err == EACCES || err == EPERM ? "нет доступа: " + std::generic_category().message(err)
                                                : std::generic_category().message(err);
    return b;
  }
  const compare::PointFile before(file, sep);
  if (!before.ok()) {
    b.problem = before.problem();
    return b;
  }
  const compare::Comparison c = compare::comparePoints(before.point(), point);
  b.changedInputs = static_cast<int>(c.inputs.size());
  if (compare::computed(before.result())) b.dVc = before.result().totals.dVc;
  return b;
}

}  // namespace

fs::path canonicalName(const fs::path& p) {
  std::error_code ec;
  fs::path c = fs::weakly_canonical(p, ec);
  return ec ? fs::absolute(p, ec).lexically_normal() : c;
}

bool PointRow::failing() const {
  return problem.has_value() || !messages.empty() || decree1847 == false || sto == false ||
         level == calc::kNoLevel || levelWorst == calc::kNoLevel;
}

std::vector<FoundFile> findPointFiles(const std::vector<fs::path>& named, const std::atomic<bool>* cancel) {
  std::vector<FoundFile> out;
  for (const fs::path& p : named) {
    std::error_code ec;
    if (fs::is_directory(p, ec)) listFolder(p, p, out, cancel);
    else out.push_back({p, {}, p.filename()});
  }
  std::stable_sort(out.begin(), out.end(), [](const FoundFile& a, const FoundFile& b) { return a.path < b.path; });
  // A file reached by several names ("d", "./d", "d/", a link) is checked once, under the first.
  std::set<std::pair<fs::path, std::string>> seen;
  std::vector<FoundFile> once;
  for (FoundFile& f : out)
    if (seen.emplace(canonicalName(f.path), f.problem).second) once.push_back(std::move(f));
  return once;
}

namespace {

// The row of a folder that could not be listed.
PointRow unlisted(const FoundFile& file) {
  PointRow row;
  row.file = file.path.string();
  row.problem = file.problem;
  return row;
}

// The row of one file, opened into `main` by `open` (which clears it first).
template <class Open>
PointRow checkOpened(const FoundFile& file, char sep, const fs::path* baseline, calc::MainForm& main, Open open,
                     const std::vector<catalogue::Entry>& use = {}) {
  PointRow row;
  row.file = file.path.string();
  try {
    const io::LoadOutcome l = open();
    if (std::string p = loadProblem(l); !p.empty()) {
      row.problem = std::move(p);
      return row;
    }
    for (const catalogue::Entry& e : use)
      if (const catalogue::Applied a = catalogue::applyEntry(main.form(), e, form::Origin::CommandLine);
          !a.error.empty()) {
        row.problem = "запись справочника " + e.kind + "=" + e.idText() + ": " + a.error;
        return row;
      }
    calc::Recalc& recalc = main.recalc();
    recalc.TimerProvTimer();
    const calc::PassResultPtr result = recalc.result();
    if (!result->internalError.empty()) {
      row.problem = "внутренняя ошибка расчета: " + result->internalError;
      row.internalError = true;
      return row;
    }
    fillFromResult(row, main.form(), *result);
    if (baseline) row.baseline = compareWithBaseline(*baseline / file.relative, {main.form(), *result}, sep);
  } catch (const std::exception& e) {
    row = PointRow{};
    row.file = file.path.string();
    row.problem = std::string("внутренняя ошибка: ") + e.what();
    row.internalError = true;
  }
  return row;
}

}  // namespace

PointRow checkPoint(const FoundFile& file, char sep, const fs::path* baseline) {
  if (!file.problem.empty()) return unlisted(file);
  calc::ManualTimer timer;
  calc::MainForm main(timer, sep);
  return checkOpened(file, sep, baseline, main, [&] { return io::openPointFile(main, file.path); });
}

struct Checker::Forms {
  explicit Forms(char sep) : cleared(clearedTimer, sep), main(timer, sep) { cleared.ClearInputs(); }
  calc::ManualTimer clearedTimer, timer;
  calc::MainForm cleared, main;
};

Checker::Checker(char sep, std::vector<catalogue::Entry> use) : sep_(sep), use_(std::move(use)) {}
Checker::~Checker() = default;

PointRow Checker::check(const FoundFile& file, const fs::path* baseline) {
  if (!file.problem.empty()) return unlisted(file);
  if (!forms_) forms_ = std::make_unique<Forms>(sep_);
  calc::MainForm& main = forms_->main;
  return checkOpened(
      file, sep_, baseline, main, [&] { return io::openPointFile(main, forms_->cleared, file.path); }, use_);
}

unsigned workerCount(unsigned jobs, std::size_t files) {
  unsigned n = jobs ? jobs : std::max(1u, std::thread::hardware_concurrency());
  if (files < n) n = static_cast<unsigned>(std::max<std::size_t>(files, 1));
  return n;
}

std::vector<PointRow> checkPoints(const std::vector<FoundFile>& files, const Options& o, const Hooks& h) {
  std::vector<std::optional<PointRow>> slots(files.size());
  std::atomic<std::size_t> next{0};
  std::mutex report;
  std::size_t done = 0;
  auto work = [&] {
    Checker checker(o.sep, o.use);
    for (;;) {
      if (h.cancel && h.cancel->load()) return;
      const std::size_t i = next.fetch_add(1);
      if (i >= files.size()) return;
      PointRow row = checker.check(files[i], o.baseline ? &*o.baseline : nullptr);
      std::lock_guard lock(report);
      slots[i] = std::move(row);
      ++done;
      if (h.onRow) h.onRow(i, *slots[i], done);
    }
  };
  const unsigned n = workerCount(o.jobs, files.size());
  if (n == 1) {
    work();
  } else {
    std::vector<std::jthread> workers;
    workers.reserve(n);
    for (unsigned k = 0; k < n; ++k) workers.emplace_back(work);
  }
  std::vector<PointRow> rows;
  rows.reserve(files.size());
  for (auto& s : slots)
    if (s) rows.push_back(std::move(*s));
  return rows;
}

int exitCode(const std::vector<PointRow>& rows) {
  int code = 0;
  bool baseline = false, compared = false;
  for (const PointRow& r : rows) {
    if (r.internalError) code = std::max(code, 3);
    else if (r.problem) code = std::max(code, 2);
    else if (r.failing()) code = std::max(code, 1);
    if (r.baseline) {
      baseline = true;
      compared = compared || r.baseline->problem.empty();
      // A baseline file that is there and could not be compared is a file not read.
      if (!r.baseline->problem.empty() && r.baseline->problem != kNoBaselineFile) code = std::max(code, 2);
    }
  }
  // Asked to compare, and nothing was compared: the run did not do what it was asked.
  if (baseline && !compared) code = std::max(code, 2);
  return code;
}

}  // namespace tarikon::batch
