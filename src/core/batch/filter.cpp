/*
 * Reads and writes the row filters of a folder check by their keys and tests rows against them; a
 * named level is compared by its threshold, looked up first in the table of the row's own
 * calculation kind. The search folds the letter case of Latin and two-byte Russian UTF-8 letters
 * in both the text and the row before looking for one in the other.
 */
#include "batch/filter.h"

#include <array>

#include "calc/requirements.h"
#include "calc/result.h"
#include "text/quote.h"

namespace tarikon::batch {
namespace {

// Shared by key(), parse() and filterChoices(), so a key written by any of them reads back as the
// same filter.
constexpr std::string_view kLevelPrefix = "level=";

// The threshold of a level in the table of the row's calculation kind; a level only the other
// table has is placed by its threshold there.
std::optional<double> threshold(bool uncertainty, std::string_view name) {
  // Linear search by exact name; the first entry with that name gives the threshold.
  auto find = [&](const auto& table) -> std::optional<double> {
    for (const calc::AccuracyLevel& l : table)
      if (l.name == name) return l.threshold;
    return std::nullopt;
  };
  const auto own = uncertainty ? find(calc::kUncertaintyLevels) : find(calc::kErrorLevels);
  if (own) return own;
  // A name found in neither table gives nothing, and callers then treat the level as unknown or
  // not comparable.
  return uncertainty ? find(calc::kErrorLevels) : find(calc::kUncertaintyLevels);
}

// Searching the error table and then the uncertainty table accepts a name from either table.
bool knownLevel(std::string_view name) { return threshold(false, name).has_value(); }

// Only the error levels are listed in the message, joined by ", ".
std::string levelNames() {
  std::string out;
  for (const calc::AccuracyLevel& l : calc::kErrorLevels) out += (out.empty() ? "" : ", ") + std::string(l.name);
  return out;
}

}  // namespace

std::string Filter::key() const {
  switch (kind_) {
    case Kind::All: return "";
    case Kind::Fails: return "fails";
    case Kind::Blocking: return "blocking";
    case Kind::Level: return std::string(kLevelPrefix) + level_;
    case Kind::Changed: return "changed";
  }
  // Reached only by a Kind value outside the enumerators.
  return "";
}

std::optional<Filter> Filter::parse(std::string_view key, std::string* error) {
  Filter f;
  // "all" is read as the empty key, so key() writes it back as "".
  if (key.empty() || key == "all") return f;
  if (key == "fails") f.kind_ = Kind::Fails;
  else if (key == "blocking") f.kind_ = Kind::Blocking;
  else if (key == "changed") f.kind_ = Kind::Changed;
  else if (key.starts_with(kLevelPrefix)) {
    const std::string_view level = key.substr(kLevelPrefix.size());
    if (!knownLevel(level)) {
      if (error) *error = "неизвестный уровень " + text::guillemets(level) + "; уровни: " + levelNames();
      return std::nullopt;
    }
    f.kind_ = Kind::Level;
    f.level_ = std::string(level);
  } else {
    if (error) *error = "неизвестный отбор " + text::guillemets(key) + "; отборы: fails, blocking, level=УРОВЕНЬ, changed";
    return std::nullopt;
  }
  return f;
}

bool Filter::matches(const PointRow& r) const {
  switch (kind_) {
    case Kind::All: return true;
    case Kind::Fails:
      // An empty optional never equals a value, so a verdict or level that was not tested or not
      // asked for never makes a row fail.
      return r.decree1847 == false || r.sto == false || r.level == calc::kNoLevel || r.levelWorst == calc::kNoLevel;
    case Kind::Blocking: return !r.messages.empty();
    case Kind::Level: {
      // The mode string picks the level table, so the same level name can have different
      // thresholds for different rows.
      const bool uncertainty = r.mode == "неопределенность";
      const std::optional<double> limit = threshold(uncertainty, level_);
      auto worse = [&](const std::optional<std::string>& l) {
        // A missing or empty level is never worse; "нет" is always worse; otherwise a level counts
        // when its threshold is at least the limit's, and an unknown threshold never counts.
        if (!l || l->empty()) return false;
        if (*l == calc::kNoLevel) return true;
        const std::optional<double> t = threshold(uncertainty, *l);
        return t && limit && *t >= *limit;
      };
      return worse(r.level) || worse(r.levelWorst);
    }
    case Kind::Changed:
      // A row with a baseline but no count, because it was not compared, is shown as changed.
      return r.baseline && (!r.baseline->changedInputs || *r.baseline->changedInputs > 0);
  }
  return true;
}

std::vector<FilterChoice> filterChoices() {
  std::vector<FilterChoice> out = {{"", "Все точки"},
                                   {"fails", "Не соблюдают требования"},
                                   {"blocking", "С блокирующими сообщениями"}};
  // Every error level except the first is offered as a "this level and worse" choice.
  for (const calc::AccuracyLevel& l : calc::kErrorLevels)
    if (l.name != calc::kErrorLevels[0].name)
      out.push_back({std::string(kLevelPrefix) + std::string(l.name), "Уровень " + std::string(l.name) + " и хуже"});
  out.push_back({"changed", "Изменены против базы"});
  return out;
}

// Works on bytes: only ASCII capitals and the two-byte sequences with lead byte 0xD0 change. For
// example, П (D0 9F) becomes D0 BF, and Р (D0 A0) becomes D1 80, changing the lead byte.
std::string foldCase(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c >= 'A' && c <= 'Z') {
      out += static_cast<char>(c - 'A' + 'a');
    } else if (c == 0xD0 && i + 1 < s.size()) {
      const auto d = static_cast<unsigned char>(s[i + 1]);
      // Consumes the second byte here, so the loop's ++i moves to the next character.
      ++i;
      if (d >= 0x90 && d <= 0x9F) {  // А … П → а … п
        out += static_cast<char>(0xD0);
        out += static_cast<char>(d + 0x20);
      } else if (d >= 0xA0 && d <= 0xAF) {  // Р … Я → р … я
        out += static_cast<char>(0xD1);
        out += static_cast<char>(d - 0x20);
      } else if (d == 0x81) {  // Ё → ё
        out += static_cast<char>(0xD1);
        out += static_cast<char>(0x91);
      } else {
        // Any other 0xD0 pair is kept as it is, which also covers the lowercase а…п.
        out += static_cast<char>(c);
        out += static_cast<char>(d);
      }
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

bool matchesSearch(const PointRow& r, std::string_view text) {
  if (text.empty()) return true;
  // The needle is folded once; both fields are folded on every call, so the search ignores case on
  // both sides.
  const std::string needle = foldCase(text);
  return foldCase(r.file).find(needle) != std::string::npos || foldCase(r.name).find(needle) != std::string::npos;
}

}  // namespace tarikon::batch
