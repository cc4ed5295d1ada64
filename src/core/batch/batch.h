#pragma once
// Checking a fleet of metering points at once: the .dU files named or found under folders,
// each loaded and computed exactly as `tarikon-calc run FILE` does it (the inputs cleared, the
// file loaded, one pass fired by the timer; a worker copies one cleared main form per file
// rather than building and clearing a new one), on worker threads,
// and one row per file read from the published result of its pass. Rows keep the order of the
// files whatever order the workers finish in.
#include <atomic>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/store.h"

namespace tarikon::batch {

// One file to check, or a folder that could not be listed (then `problem` says why).
struct FoundFile {
  std::filesystem::path path;
  std::string problem;
  // Its path under the folder it was found in (a file named itself: its name), by which the
  // file of a baseline folder is found.
  std::filesystem::path relative{};
};

// Every file named, and every regular file with the extension .dU (in any letter case) found
// under the named folders and their subfolders (links to folders are not followed, nor the
// program's own folders Kvoc, which hold its data and no points); sorted by
// path, each file once however it was reached (by its canonical name). A named path that is not a folder is taken as it is: whether it can be read
// is the loader's to say. When `cancel` becomes true the search stops with what it has found.
// The name by which two paths are the same file: links and "." and ".." resolved (as far as the
// path exists), absolute.
std::filesystem::path canonicalName(const std::filesystem::path& p);

std::vector<FoundFile> findPointFiles(const std::vector<std::filesystem::path>& named,
                                      const std::atomic<bool>* cancel = nullptr);

// What the engineer needs of one point.
struct PointRow {
  std::string file;
  // From the loaded inputs (empty when the file could not be read).
  std::string name;        // NameIzmTrub
  std::string conversion;  // the shown item of TipPer
  std::string method;      // the gas-property method; empty when the conversion uses none
  std::string mode;        // "погрешность" or "неопределенность"
  // The totals of the pass, %, as `run --json` gives them; empty when a blocking message stopped
  // the calculation or the file could not be read.
  std::optional<double> dqc, dVc;
  // The accuracy level at the working point, as the summary strip shows it ("нет" when the figure
  // reaches none), and the lowest level reached by a tested control-point cell ("нет" when a cell
  // reached none); empty when the level is not asked for (the latter also when no cell was tested).
  std::optional<std::string> level, levelWorst;
  // The verdicts of the requirements switched on; empty when switched off or not tested.
  std::optional<bool> decree1847, sto;
  std::vector<int> messages;           // the raised messages that block the report
  std::optional<std::string> problem;  // why the file could not be read whole
  // With a baseline folder: the file of the same relative path there, compared with this one.
  struct Baseline {
    std::optional<int> changedInputs;  // the inputs that differ (as tarikon-calc diff lists them)
    std::optional<double> dVc;         // its δVc, %; empty when it computed none
    std::string problem{};             // why it was not compared ("" when it was)
  };
  std::optional<Baseline> baseline;
  bool internalError = false;          // `problem` is a failure inside the calculation

  bool unreadable() const { return problem.has_value() && !internalError; }
  // Blocking messages, a requirement not met, no level reached, or no result at all.
  bool failing() const;
};

// One point, loaded and computed as `tarikon-calc run FILE` does it. `sep` is the decimal
// separator of the input fields. Nothing throws: a failure inside becomes the row's problem.
// With `baseline`, the file of the same relative path under that folder is loaded and computed
// too, and compared with the point.
PointRow checkPoint(const FoundFile& file, char sep, const std::filesystem::path* baseline = nullptr);

// One worker's way of checking points one after another, each with the same row as
// checkPoint: a main form built and cleared once, whose state is copied into the main form a
// file is loaded into (the cost of building and clearing a main form per file is saved).
class Checker {
 public:
  // `use`: catalogue entries applied to every point after its load, as the user would apply them.
  explicit Checker(char sep, std::vector<catalogue::Entry> use = {});
  ~Checker();
  Checker(const Checker&) = delete;
  Checker& operator=(const Checker&) = delete;
  PointRow check(const FoundFile& file, const std::filesystem::path* baseline = nullptr);

 private:
  struct Forms;
  char sep_;
  std::vector<catalogue::Entry> use_;
  std::unique_ptr<Forms> forms_;  // built at the first file
};

struct Options {
  char sep = ',';
  unsigned jobs = 0;  // worker threads; 0: one per core
  std::optional<std::filesystem::path> baseline{};  // the folder of the points to compare with
  std::vector<catalogue::Entry> use{};  // applied to every point after its load ("what if it had this meter")
};

struct Hooks {
  // Called once per finished row, from the worker that computed it, one call at a time;
  // `done` counts the rows finished so far. It must not throw.
  std::function<void(std::size_t index, const PointRow& row, std::size_t done)> onRow;
  // Asked before each file; when it becomes true no further file is started.
  const std::atomic<bool>* cancel = nullptr;
};

// Checks the files on `jobs` workers, each with its own Checker. Returns the rows of the
// files that were checked (all of them unless cancelled), in the order of `files`.
std::vector<PointRow> checkPoints(const std::vector<FoundFile>& files, const Options& o, const Hooks& h = {});

// The number of workers for `jobs` (0: the cores) and `files` files: at least 1.
unsigned workerCount(unsigned jobs, std::size_t files);

// 0 every point computed and meeting every requirement switched on; 1 some point with a
// blocking message or a requirement not met; 2 some file not read (also a baseline file that is
// there and could not be compared, or a baseline asked for and no point compared with it); 3 a
// failure inside.
int exitCode(const std::vector<PointRow>& rows);
// Why a point was not compared with its baseline when the baseline folder has no such file.
inline constexpr const char* kNoBaselineFile = "нет файла";

}  // namespace tarikon::batch
