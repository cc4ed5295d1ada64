// Reading a computing device's archive row by row.
#include "operation/archive.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "io/safe_file.h"
#include "text/number.h"
#include "text/quote.h"

namespace tarikon::operation {
namespace {

// A line may grow to 64 KiB (65536 bytes) while its pieces are carried in readArchive; a longer
// unterminated run is taken as not an archive.
constexpr std::size_t kMaxLine = 64u << 10;

std::string_view trim(std::string_view s) {
  // Strips ASCII blanks first, then two-byte non-breaking spaces at either end. An empty view
  // stays empty.
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  // A non-breaking space (U+00A0) around a number is a blank as well.
  while (s.size() >= 2 && s.substr(0, 2) == "\xC2\xA0") s.remove_prefix(2);
  while (s.size() >= 2 && s.substr(s.size() - 2) == "\xC2\xA0") s.remove_suffix(2);
  return s;
}

// Lower case of ASCII and of the Cyrillic capitals А…Я, Ё.
std::string lower(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    // ASCII bytes are copied, with A–Z moved down by 32. Lead byte 0xD0 starts a two-byte Cyrillic
    // letter. Seconds 0x90–0x9F (А…П) keep lead 0xD0 and gain 0x20, so П, D0 9F, becomes D0 BF.
    // Seconds 0xA0–0xAF (Р…Я) move to lead 0xD1 and lose 0x20. 0x81 (Ё) becomes D1 91. Other pairs
    // and other bytes pass unchanged.
    if (b < 0x80) {
      out += static_cast<char>(b >= 'A' && b <= 'Z' ? b + 32 : b);
    } else if (b == 0xD0 && i + 1 < s.size()) {
      const auto c = static_cast<unsigned char>(s[i + 1]);
      ++i;
      if (c >= 0x90 && c <= 0x9F) out += "\xD0", out += static_cast<char>(c + 0x20);
      else if (c >= 0xA0 && c <= 0xAF) out += "\xD1", out += static_cast<char>(c - 0x20);
      else if (c == 0x81) out += "\xD1\x91";
      else out += "\xD0", out += static_cast<char>(c);
    } else {
      out += static_cast<char>(b);
    }
  }
  return out;
}

// The fields of one line; quotes ("…", "" inside) as CSV writes them.
void splitFields(std::string_view line, char delimiter, std::vector<std::string>& out) {
  // out is cleared first, so one vector can be reused for every line.
  out.clear();
  std::string field;
  bool quoted = false;
  // A quote opens quoting anywhere in a field and is not kept. Inside quotes, a doubled quote
  // yields one quote and the delimiter is kept. With ';', a;"b;""c""" gives a and b;"c". An empty
  // line gives one empty field, never none.
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '"') {
        if (i + 1 < line.size() && line[i + 1] == '"') field += '"', ++i;
        else quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == delimiter) {
      out.push_back(std::move(field));
      field.clear();
    } else {
      field += c;
    }
  }
  out.push_back(std::move(field));
}

// A header cell as its name and its unit: "P, кПа" → "p", "кпа"; "T [°C]" → "t", "°c".
std::pair<std::string, std::string> nameAndUnit(std::string_view cell) {
  cell = trim(cell);
  // The name ends at the first ',', '[' or '('. The rest, less trailing ']', ')' and spaces, is
  // the unit. Both are lowered so that header matching ignores case.
  const auto cut = cell.find_first_of(",[(");
  std::string_view name = trim(cell.substr(0, cut));
  std::string_view unit = cut == std::string_view::npos ? std::string_view() : cell.substr(cut + 1);
  while (!unit.empty() && (unit.back() == ']' || unit.back() == ')' || unit.back() == ' ')) unit.remove_suffix(1);
  return {lower(name), lower(trim(unit))};
}

// One column of the layout: the member it fills, its --columns key, and up to nine header names
// padded with empty strings, which mapColumns skips. mapColumns and archiveColumnsText walk kKnown
// in its order, so an earlier key claims a header first.
struct Known {
  int ArchiveLayout::*column;
  std::string_view key;
  std::array<std::string_view, 9> names;
};
// The usual header names of each column (lower case).
const Known kKnown[] = {
    {&ArchiveLayout::time, "time", {"время", "дата", "дата/время", "дата и время", "time", "date", "datetime", "timestamp", "дата время"}},
    {&ArchiveLayout::Vc, "Vc", {"vc", "vс", "vст", "vstd", "vн", "объем ст", "объём ст", "объем при су", "vc, м3"}},
    {&ArchiveLayout::V, "V", {"v", "vр", "vраб", "vp", "объем", "объём", "vw", "объем раб", "объём раб"}},
    {&ArchiveLayout::Q, "Q", {"q", "qр", "qраб", "qp", "расход", "qw", "", "", ""}},
    {&ArchiveLayout::p, "p", {"p", "р", "давление", "pизб", "pабс", "ризб", "рабс", "pa", "pg"}},
    {&ArchiveLayout::t, "t", {"t", "т", "температура", "tг", "tgas", "", "", "", ""}},
    {&ArchiveLayout::dur, "dur", {"dur", "длительность", "продолжительность", "τ", "tau", "", "", "", ""}},
};

// Maps a --columns key to the ArchiveColumns member it sets, or nullptr for any other key, which
// parseArchiveColumns reports as a malformed item. Keys are case-sensitive: "v" is not "V".
std::string ArchiveColumns::*mappingOf(std::string_view key) {
  if (key == "time") return &ArchiveColumns::time;
  if (key == "V") return &ArchiveColumns::V;
  if (key == "Q") return &ArchiveColumns::Q;
  if (key == "p") return &ArchiveColumns::p;
  if (key == "t") return &ArchiveColumns::t;
  if (key == "Vc") return &ArchiveColumns::Vc;
  if (key == "dur") return &ArchiveColumns::dur;
  return nullptr;
}

// Counts days from the Unix epoch to a proleptic Gregorian date. Moving January and February to
// the end of the previous year puts the leap day last, so the day of the year is linear in the
// month: m = 3, d = 1 gives doy 0, and m = 1, d = 1 gives doy 306. Eras of 400 years (146097 days)
// keep the division exact for negative years, and 719468 shifts day 0 to the epoch.
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Reads `n` digits at `at` (advancing it).
bool digits(std::string_view s, std::size_t& at, int n, int& v) {
  // Exactly n digits are required. On failure `at` is left where it was, and the caller rejects
  // the whole text.
  if (at + static_cast<std::size_t>(n) > s.size()) return false;
  v = 0;
  for (int i = 0; i < n; ++i) {
    const char c = s[at + static_cast<std::size_t>(i)];
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  at += static_cast<std::size_t>(n);
  return true;
}

}  // namespace

std::string ArchiveLayout::columnKey(int i) const {
  // Gives the key by which --columns can name this column again. The lowered header name serves
  // only when it reads back to this same column. It must be non-empty and unique among the names,
  // since mapColumns takes the first match. It must also not be kColumnNotUsed, hold no ',' or '='
  // (the separators of --columns) and not be a number, which would be read as a position.
  // Otherwise the 1-based position is returned, e.g. "3"; an index out of range gives "".
  if (i < 0 || i >= static_cast<int>(header.size())) return {};
  const std::string name = nameAndUnit(header[static_cast<std::size_t>(i)]).first;
  int same = 0;
  for (const std::string& h : header) same += nameAndUnit(h).first == name ? 1 : 0;
  if (name.empty() || same > 1 || name == kColumnNotUsed || name.find_first_of(",=") != std::string::npos ||
      text::parseDecimal(name, '.'))
    return std::to_string(i + 1);
  return name;
}

std::string ArchiveLayout::columnName(int i) const {
  // The 1-based position is always shown; the trimmed header cell is added in guillemets only when
  // it is not blank.
  std::string out = "столбец " + std::to_string(i + 1);
  if (i >= 0 && i < static_cast<int>(header.size()) && !trim(header[static_cast<std::size_t>(i)]).empty())
    out += " " + text::guillemets(trim(header[static_cast<std::size_t>(i)]));
  return out;
}

std::optional<std::int64_t> parseArchiveTime(std::string_view s) {
  s = trim(s);
  int Y = 0, M = 0, D = 0, h = 0, m = 0, sec = 0;
  std::size_t at = 0;
  char between = ' ';
  // Two forms are read, chosen by the separator positions within the first ten characters.
  // DD.MM.YYYY takes only a space before the time. YYYY-MM-DD also takes 'T' and a zone suffix.
  if (s.size() >= 10 && s[2] == '.' && s[5] == '.') {
    if (!digits(s, at, 2, D) || s[at++] != '.' || !digits(s, at, 2, M) || s[at++] != '.' || !digits(s, at, 4, Y))
      return std::nullopt;
  } else if (s.size() >= 10 && s[4] == '-' && s[7] == '-') {
    if (!digits(s, at, 4, Y) || s[at++] != '-' || !digits(s, at, 2, M) || s[at++] != '-' || !digits(s, at, 2, D))
      return std::nullopt;
    between = 'T';
  } else {
    return std::nullopt;
  }
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The day is checked against the month, and day 29 of month 2 passes only when leap(Y). The year
  // itself is not bounded.
  if (M < 1 || M > 12 || D < 1 || D > kDays[M - 1] + (M == 2 && leap(Y))) return std::nullopt;
  std::int64_t offset = 0;
  // A date alone means midnight.
  if (at < s.size()) {
    if (s[at] != ' ' && s[at] != between) return std::nullopt;
    ++at;
    if (!digits(s, at, 2, h) || at >= s.size() || s[at++] != ':' || !digits(s, at, 2, m)) return std::nullopt;
    if (at < s.size() && s[at] == ':') {
      ++at;
      if (!digits(s, at, 2, sec)) return std::nullopt;
      // Fractions of a second are dropped.
      if (at < s.size() && (s[at] == '.' || s[at] == ','))
        for (++at; at < s.size() && s[at] >= '0' && s[at] <= '9';) ++at;
    }
    // Only the ranges are checked, so hour 24 and second 60 are refused.
    if (h > 23 || m > 59 || sec > 59) return std::nullopt;
    // A zone is read only in the ISO form: 'Z', or ±HH with an optional [:]MM. The offset is
    // subtracted, so 12:00+03:00 gives the seconds of 09:00 UTC.
    if (between == 'T' && at < s.size()) {
      if (s[at] == 'Z') {
        ++at;
      } else if (s[at] == '+' || s[at] == '-') {
        const int sign = s[at] == '-' ? -1 : 1;
        ++at;
        int oh = 0, om = 0;
        if (!digits(s, at, 2, oh)) return std::nullopt;
        if (at < s.size() && s[at] == ':') ++at;
        if (at < s.size() && !digits(s, at, 2, om)) return std::nullopt;
        offset = sign * (oh * 3600 + om * 60);
      }
    }
    // Anything left after the time or the zone makes the text invalid.
    if (at != s.size()) return std::nullopt;
  }
  // Yields seconds since the epoch: UTC when a zone was given, otherwise the written clock reading
  // taken as it stands.
  return daysFromCivil(Y, static_cast<unsigned>(M), static_cast<unsigned>(D)) * 86400 + h * 3600 + m * 60 + sec -
         offset;
}

std::string archiveTimeText(std::int64_t t) {
  // Floors toward minus infinity so that rest is always 0…86399. t = −1 gives days −1 and rest
  // 86399, that is 23:59:59 of the day before the epoch.
  std::int64_t days = t >= 0 ? t / 86400 : (t - 86399) / 86400;
  const std::int64_t rest = t - days * 86400;
  // civil from days
  days += 719468;
  // Inverts daysFromCivil: the March-based year of the era first, then the month and day. January
  // and February then move back into the next civil year.
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const auto doe = static_cast<unsigned>(days - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
  // Printed as DD.MM.YYYY hh:mm:ss, the first form parseArchiveTime reads, so for four-digit years
  // the text parses back to the same t.
  char buf[40];
  std::snprintf(buf, sizeof buf, "%02u.%02u.%04lld %02d:%02d:%02d", d, m, static_cast<long long>(y),
                static_cast<int>(rest / 3600), static_cast<int>(rest / 60 % 60), static_cast<int>(rest % 60));
  return buf;
}

std::string parseArchiveColumns(std::string_view text, ArchiveColumns& out) {
  // Items are split on ','. Each must be key=value with a known key and a non-empty value, both
  // trimmed. A later item for the same key overwrites an earlier one, and empty text sets nothing
  // and succeeds. "time=1,V=Объем" sets time to "1" and V to "Объем". An empty item between two
  // commas has no '=' and is refused.
  while (!text.empty()) {
    const auto comma = text.find(',');
    const std::string_view item = text.substr(0, comma);
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    const auto eq = item.find('=');
    std::string ArchiveColumns::*m = eq == std::string_view::npos ? nullptr : mappingOf(trim(item.substr(0, eq)));
    if (!m) return "--columns ждет time=…,V=…|Q=…,p=…,t=…[,Vc=…][,dur=…], получено: " + text::shownText(item);
    out.*m = std::string(trim(item.substr(eq + 1)));
    if ((out.*m).empty()) return "--columns: не задан столбец " + std::string(trim(item.substr(0, eq)));
  }
  return "";
}

std::string archiveColumnsText(const ArchiveColumns& c) {
  std::string out;
  // Writes the non-empty mappings in kKnown order as key=value joined by ',', the form
  // parseArchiveColumns reads.
  for (const Known& k : kKnown)
    if (const std::string& v = c.*mappingOf(k.key); !v.empty()) out += (out.empty() ? "" : ",") + std::string(k.key) + "=" + v;
  return out;
}

std::string parseArchiveUnits(std::string_view text, int& pressureUnit) {
  const auto eq = text.find('=');
  // Only the key p is accepted. The unit is compared, lower-cased, with each of
  // text::kPressureUnits and its index is stored. pressureUnit is left unchanged on any error.
  if (eq == std::string_view::npos || trim(text.substr(0, eq)) != "p")
    return "--units ждет p=ЕДИНИЦА (Па, кПа, МПа, бар, кгс/см², …), получено: " + text::shownText(text);
  const std::string unit = lower(trim(text.substr(eq + 1)));
  for (int i = 0; i < text::kPressureUnitCount; ++i)
    if (lower(text::kPressureUnits[i]) == unit) {
      pressureUnit = i;
      return "";
    }
  return "--units: неизвестная единица давления " + text::shownText(text.substr(eq + 1)) + "; известны: Па, кПа, МПа, "
         "бар, кгс/см², кгс/м², мм рт.ст., мм вод.ст.";
}

namespace {

// The index of a pressure unit as a header may write it ("кпа", "kpa", "мпа", "кгс/см2" …), −1
// when it is none of them.
int headerPressureUnit(const std::string& unit) {
  // Covers spellings in Cyrillic and Latin, with ² or 2, and with or without a space in the mm
  // units; each pair gives an index from 0 to 7. Matching is exact on the lowered unit.
  static constexpr std::pair<std::string_view, int> kSpellings[] = {
      {"па", 0}, {"pa", 0}, {"кпа", 1}, {"kpa", 1}, {"мпа", 2}, {"mpa", 2}, {"бар", 3}, {"bar", 3},
      {"кгс/см²", 4}, {"кгс/см2", 4}, {"кгс/м²", 5}, {"кгс/м2", 5}, {"мм рт.ст.", 6}, {"мм рт. ст.", 6},
      {"мм вод.ст.", 7}, {"мм вод. ст.", 7}};
  for (const auto& [s, i] : kSpellings)
    if (unit == s) return i;
  return -1;
}

// Finds the columns of the layout from the header and the given mapping; "" or the message.
std::string mapColumns(const ArchiveColumns& given, ArchiveLayout& l) {
  std::vector<std::pair<std::string, std::string>> names;
  for (const std::string& h : l.header) names.push_back(nameAndUnit(h));
  // Each key is handled in kKnown order. kColumnNotUsed leaves its column as it was. A given whole
  // number is a 1-based position. Other given text must equal a trimmed header cell or its lowered
  // name. With nothing given, the header names are searched.
  for (const Known& k : kKnown) {
    const std::string& want = given.*mappingOf(k.key);
    int& col = l.*k.column;
    if (want == kColumnNotUsed) continue;
    if (!want.empty()) {
      const std::optional<double> n = text::parseDecimal(want, '.');
      // "2" and "2.0" are both read as positions, while "2.5" falls to name matching.
      if (n && *n == std::floor(*n)) {
        if (*n < 1 || *n > static_cast<double>(l.header.size()))
          return "--columns: в архиве нет столбца " + want + " (столбцов " + std::to_string(l.header.size()) + ")";
        col = static_cast<int>(*n) - 1;
      } else {
        // The first matching cell wins, so duplicate header names resolve to the leftmost.
        for (std::size_t i = 0; i < l.header.size() && col < 0; ++i)
          if (trim(l.header[i]) == trim(want) || lower(trim(want)) == names[i].first) col = static_cast<int>(i);
        if (col < 0) return "--columns: в заголовке архива нет столбца " + text::guillemets(want);
      }
      continue;
    }
    // A column is skipped when a column member already holds its index. Only keys handled earlier
    // have been assigned here, so they claim a header first.
    for (std::size_t i = 0; i < names.size() && col < 0; ++i) {
      bool taken = false;
      for (const Known& other : kKnown) taken = taken || l.*other.column == static_cast<int>(i);
      if (taken) continue;
      for (std::string_view n : k.names)
        if (!n.empty() && names[i].first == n) col = static_cast<int>(i);
    }
  }
  // Time and one of V or Q are required whatever else is found; p, t, Vc and dur are not required
  // here.
  if (l.time < 0) return "в архиве не найден столбец времени; укажите его: --columns time=…";
  if (l.V < 0 && l.Q < 0) return "в архиве не найден столбец объема (V) или расхода (Q) при рабочих условиях; укажите его: --columns V=…";
  // When both V and Q are found, one is dropped. An explicitly given Q is kept and V cleared;
  // otherwise Q is cleared and V kept. A header with V and Q and no --columns uses V, while
  // --columns Q=2 makes it use Q.
  if (l.V >= 0 && l.Q >= 0 && given.Q.empty()) l.Q = -1;  // the volume is taken when both are there
  if (l.V >= 0 && l.Q >= 0) l.V = -1;
  // The units the header names must fit what the point takes.
  auto unitOf = [&](int col) { return col >= 0 ? names[static_cast<std::size_t>(col)].second : std::string(); };
  // A pressure unit in the header overrides pressureUnit. Without one, pressureUnit stays as it
  // was, e.g. as set by --units.
  if (const std::string u = unitOf(l.p); !u.empty()) {
    l.pressureUnit = headerPressureUnit(u);
    if (l.pressureUnit < 0)
      return l.columnName(l.p) + ": единица " + text::guillemets(u) + " не является единицей давления";
  }
  // Accepted as °C are "°c", Latin "c", Cyrillic "с" and "град". Any other unit is refused, not
  // converted.
  if (const std::string u = unitOf(l.t); !u.empty() && u != "°c" && u != "c" && u != "с" && u != "град")
    return l.columnName(l.t) + ": температура в " + text::guillemets(u) + ", а точка принимает ее в °C";
  // Units are checked only when the header names one; an unlabelled column is taken in the unit
  // the point expects.
  for (int col : {l.V, l.Vc})
    if (const std::string u = unitOf(col); !u.empty() && u != "м³" && u != "м3" && u != "m3" && u != "m³")
      return l.columnName(col) + ": объем в " + text::guillemets(u) + ", а точка принимает его в м³";
  if (const std::string u = unitOf(l.Q); !u.empty() && u != "м³/ч" && u != "м3/ч" && u != "m3/h" && u != "m³/h")
    return l.columnName(l.Q) + ": расход в " + text::guillemets(u) + ", а точка принимает его в м³/ч";
  if (const std::string u = unitOf(l.dur); !u.empty() && u != "ч" && u != "h")
    return l.columnName(l.dur) + ": продолжительность в " + text::guillemets(u) + ", а нужна в часах (ч)";
  return "";
}

}  // namespace

std::string readArchive(const std::filesystem::path& file, const ArchiveColumns& columns, ArchiveLayout& layout,
                        const ArchiveReadHooks& hooks) {
  // carry holds a line split across pieces. line counts every physical line, blank ones included,
  // so row numbers match the file.
  std::string carry;
  long line = 0;
  bool headerRead = false, stop = false;
  std::string failure;
  std::vector<std::string> fields;
  std::optional<std::int64_t> previous;
  long previousRow = 0;
  auto problem = [&](long row, const std::string& m) {
    if (hooks.problem) hooks.problem(row, m);
  };
  auto onLine = [&](std::string_view text) {
    ++line;
    // On the first line only, the three bytes of a UTF-8 byte order mark are dropped.
    if (line == 1 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    if (trim(text).empty()) return;
    // The first non-blank line is the header. The delimiter is ';' if that line contains one, else
    // a tab, else ','. A failed mapping stops the read, and its message becomes the result.
    if (!headerRead) {
      headerRead = true;
      layout.delimiter = text.find(';') != std::string_view::npos    ? ';'
                         : text.find('\t') != std::string_view::npos ? '\t'
                                                                       : ',';
      splitFields(text, layout.delimiter, layout.header);
      failure = mapColumns(columns, layout);
      if (!failure.empty()) stop = true;
      return;
    }
    splitFields(text, layout.delimiter, fields);
    ArchiveRow r;
    r.row = line;
    bool bad = false;
    // An unmapped column yields nothing silently. A mapped column past the end of a short row is a
    // problem and makes the row bad.
    auto field = [&](int col) -> std::optional<std::string_view> {
      if (col < 0) return std::nullopt;
      if (col >= static_cast<int>(fields.size())) {
        problem(line, "строка " + std::to_string(line) + ", " + layout.columnName(col) + ": нет значения");
        bad = true;
        return std::nullopt;
      }
      return trim(fields[static_cast<std::size_t>(col)]);
    };
    if (const auto t = field(layout.time)) {
      r.timeText = std::string(*t);
      const std::optional<std::int64_t> s = parseArchiveTime(*t);
      if (!s) {
        problem(line, "строка " + std::to_string(line) + ", " + layout.columnName(layout.time) +
                          ": не время (ждется ДД.ММ.ГГГГ ЧЧ:ММ[:СС] или ГГГГ-ММ-ДДTЧЧ:ММ[:СС]): " + text::guillemets(*t));
        bad = true;
      } else {
        r.time = *s;
        // previous holds the largest time so far and only moves forward. Later rows are therefore
        // checked against that maximum: times 10, 5, 7 report both 5 and 7.
        if (previous && *s < *previous) {
          problem(line, "строка " + std::to_string(line) + ", " + layout.columnName(layout.time) + ": время " +
                            text::guillemets(*t) + " идет назад (раньше, чем в строке " + std::to_string(previousRow) + ")");
          bad = true;
        } else if (previous && *s == *previous) {
          problem(line, "строка " + std::to_string(line) + ", " + layout.columnName(layout.time) + ": время " +
                            text::guillemets(*t) + " повторяет время строки " + std::to_string(previousRow));
          bad = true;
        }
        if (!previous || *s > *previous) previous = *s, previousRow = line;
      }
    }
    // Each value must be present and finite. V, Q, Vc and dur must also be non-negative, while p
    // and t may be negative. parseDecimalAnySep takes either decimal separator.
    auto number = [&](int col, std::optional<double>& into, bool nonNegative, const char* what) {
      const auto f = field(col);
      if (!f) return;
      if (f->empty()) {
        problem(line, "строка " + std::to_string(line) + ", " + layout.columnName(col) + ": пусто");
        bad = true;
        return;
      }
      const std::optional<double> v = text::parseDecimalAnySep(*f);
      if (!v || !std::isfinite(*v)) {
        problem(line, "строка " + std::to_string(line) + ", " + layout.columnName(col) + ": не число: " + text::guillemets(*f));
        bad = true;
        return;
      }
      if (nonNegative && *v < 0) {
        problem(line, "строка " + std::to_string(line) + ", " + layout.columnName(col) + ": " + what + " " +
                          text::guillemets(*f));
        bad = true;
        return;
      }
      into = *v;
    };
    number(layout.V, r.V, true, "отрицательный объем");
    number(layout.Q, r.Q, true, "отрицательный расход");
    number(layout.p, r.p, false, "");
    number(layout.t, r.t, false, "");
    number(layout.Vc, r.Vc, true, "отрицательный объем");
    number(layout.dur, r.dur, true, "отрицательная продолжительность");
    // Every problem of a row is reported, but only a row without problems reaches hooks.row. A
    // false return from it stops the read after this line.
    if (!bad && hooks.row && !hooks.row(r)) stop = true;
  };
  const io::FileRead read = io::readRegularFileInPieces(file, [&](std::string_view piece) {
    // Splits each piece at '\n'. A line complete within one piece is passed as a view without
    // copying; otherwise the carried start is joined with the rest.
    for (;;) {
      const auto nl = piece.find('\n');
      if (nl == std::string_view::npos) {
        carry.append(piece);
        // The limit applies to the part carried between pieces; going over it ends the read with a
        // message naming the line.
        if (carry.size() > kMaxLine) {
          failure = "строка " + std::to_string(line + 1) + " длиннее " + std::to_string(kMaxLine >> 10) +
                    " КБ: это не архив вычислителя";
          return false;
        }
        return true;
      }
      if (carry.empty()) {
        onLine(piece.substr(0, nl));
      } else {
        carry.append(piece.substr(0, nl));
        onLine(carry);
        carry.clear();
      }
      // stop ends reading after the line that set it, and the rest of the piece is not looked at.
      if (stop) return false;
      piece.remove_prefix(nl + 1);
    }
  });
  // Code 1 is reported as a missing file; any other non-zero code gets the io module's message.
  if (read.code == 1) return "файл архива не найден: " + text::guillemets(file.string());
  if (read.code != 0) return io::unreadMessage(file.string(), read.reason);
  if (!failure.empty()) return failure;
  // A last line without a final '\n' is still in carry. It is processed unless the read was
  // stopped, and it may itself be the header, hence the second check of failure.
  if (!stop && !carry.empty()) onLine(carry);
  if (!failure.empty()) return failure;
  // A file with only blank lines never sets the header.
  if (!headerRead) return "архив пуст: нет строки заголовка";
  return "";
}

std::string readArchiveHeader(const std::filesystem::path& file, const ArchiveColumns& columns, ArchiveLayout& layout) {
  // The row hook refuses the first row without problems, so reading ends there with the layout
  // mapped. Bad rows before it are passed over without messages, since no problem hook is set.
  return readArchive(file, columns, layout, {.row = [](const ArchiveRow&) { return false; }, .problem = {}});
}

}  // namespace tarikon::operation
