#pragma once
// Which rows of a folder check an engineer works through: the one rule by which
// `tarikon-calc batch --filter` and the folder check's filter choose rows, and the search by
// file or pipeline name.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "batch/batch.h"

namespace tarikon::batch {

class Filter {
 public:
  enum class Kind { All, Fails, Blocking, Level, Changed };

  Filter() = default;
  Kind kind() const { return kind_; }
  const std::string& level() const { return level_; }

  // Its key as the command line and the settings write it: "" (every row), "fails", "blocking",
  // "level=В", "changed".
  std::string key() const;
  // Reads a key; an unknown key or level gives nothing and the reason in `error`.
  static std::optional<Filter> parse(std::string_view key, std::string* error = nullptr);

  // fails: a requirement switched on is not met (the Decree's or the class's verdict "нет", or
  // a level not reached at the working point or in a tested control point); blocking: a message
  // blocks the report; level=X: the level at the working point or in the worst tested control
  // point is X or worse ("нет" is worse than any; a level the row's calculation kind has not is
  // placed by its threshold); changed: compared with the baseline, some input differs, or the
  // point could not be compared (new, or the baseline's file not read).
  bool matches(const PointRow& r) const;

 private:
  Kind kind_ = Kind::All;
  std::string level_;
};

// The filters the folder check offers, in its list: the key and the caption.
struct FilterChoice {
  std::string key;
  std::string caption;
};
std::vector<FilterChoice> filterChoices();

// The search of the folder check: `text` (any letter case, Russian or Latin) found in the row's
// file path or pipeline name; an empty text finds every row.
bool matchesSearch(const PointRow& r, std::string_view text);

// Lower case of the Latin and Russian letters of a UTF-8 text (the rest as it is).
std::string foldCase(std::string_view s);

}  // namespace tarikon::batch
