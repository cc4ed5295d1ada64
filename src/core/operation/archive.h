#pragma once
// The archive of a computing device as it exports it: a CSV with a header row, ";" or ","
// between fields, a decimal comma or point, times as "ДД.ММ.ГГГГ ЧЧ:ММ[:СС]" or ISO 8601. Read
// row by row from the file (never held whole), each row checked: a field that does not parse,
// a time going backwards or repeated, a negative volume are named by row and column.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarikon::operation {

// The archive's columns by header name or number from 1 ("" where not given: found by the
// usual header names; "-": not used).
struct ArchiveColumns {
  std::string time, V, Q, p, t, Vc, dur;
  bool operator==(const ArchiveColumns&) const = default;
};
inline constexpr std::string_view kColumnNotUsed = "-";

// Reads "time=…,V=…|Q=…,p=…,t=…[,Vc=…][,dur=…]"; "" or the message.
std::string parseArchiveColumns(std::string_view text, ArchiveColumns& out);
// The mapping written back as parseArchiveColumns reads it (only the columns given; "" none).
std::string archiveColumnsText(const ArchiveColumns& c);
// Reads "p=кПа" (a unit of the program's pressure list) into its index; "" or the message.
std::string parseArchiveUnits(std::string_view text, int& pressureUnit);

// Seconds since 1970-01-01 00:00 of a time as the archive writes it (no time zone is applied:
// the device's own clock; an ISO offset is taken off), or nothing when it is not a time.
std::optional<std::int64_t> parseArchiveTime(std::string_view text);
// A time as "ДД.ММ.ГГГГ ЧЧ:ММ[:СС]".
std::string archiveTimeText(std::int64_t seconds);

// One row of the archive, in the units of the archive (pressure in `pressureUnit`).
struct ArchiveRow {
  long row = 0;            // the line of the file, from 1 (the header is line 1)
  std::int64_t time = 0;   // seconds
  std::string timeText;    // as written
  std::optional<double> V, Q, p, t, Vc, dur;  // m³, m³/h, the pressure's unit, °C, m³, h
};

// The columns found in the header.
struct ArchiveLayout {
  char delimiter = ';';
  int time = -1, V = -1, Q = -1, p = -1, t = -1, Vc = -1, dur = -1;  // from 0; −1 absent
  std::vector<std::string> header;
  int pressureUnit = -1;  // the unit the header names for the pressure (−1: none named)
  // The name of column `i` as messages give it: "столбец 3 «P, кПа»".
  std::string columnName(int i) const;
  // How a mapping names column `i` so that it finds it again in an archive of the same device:
  // its header name without the unit, or its number from 1 when the name cannot be written so.
  std::string columnKey(int i) const;
};

// Reads the archive: its header, then every row handed to `row` (which returns false to stop).
// A row that cannot be read is handed to `problem` with its message naming row and column
// (reading goes on). Returns "" or why the archive cannot be read at all (the file, the header,
// a column mapping that does not fit).
struct ArchiveReadHooks {
  std::function<bool(const ArchiveRow&)> row;
  std::function<void(long row, const std::string& message)> problem;
};
std::string readArchive(const std::filesystem::path& file, const ArchiveColumns& columns, ArchiveLayout& layout,
                        const ArchiveReadHooks& hooks);
// The header alone and the columns found with `columns` (the rows are not read); "" or why the
// mapping does not fit (the header is in `layout` then too, when the file has one).
std::string readArchiveHeader(const std::filesystem::path& file, const ArchiveColumns& columns, ArchiveLayout& layout);

}  // namespace tarikon::operation
