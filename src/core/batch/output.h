#pragma once
// The rows of a batch as a spreadsheet opens them (CSV), as programs read them (JSON), and as a
// person reads them in a terminal (a table with a closing count).
#include <ostream>
#include <string>
#include <vector>

#include "batch/batch.h"
#include "calc/result.h"

namespace tarikon::batch {

// The column headings, in the order of every output.
inline constexpr const char* kHeadings[] = {"Файл",
                                            "Трубопровод",
                                            "Метод пересчета",
                                            "Метод расчета свойств газа",
                                            "Вид расчета",
                                            "δqc, %",
                                            "δVc, %",
                                            calc::kWorkingLevelCaption,
                                            calc::kWorstLevelCaption,
                                            "Постановление № 1847",
                                            "СТО Газпром 5.37",
                                            "Сообщения",
                                            "Ошибка файла"};
inline constexpr int kColumns = static_cast<int>(std::size(kHeadings));
// The columns a baseline folder adds (batch --baseline), after the others.
inline constexpr const char* kBaselineHeadings[] = {"изменено входных данных", "δVc было, %"};

// Whether the rows were compared with a baseline folder (then every output has its columns).
bool withBaseline(const std::vector<PointRow>& rows);

// The cells of one row as the CSV and the folder check's table write them: the figures with
// three decimals (as the results show them; the JSON keeps them whole) and the decimal separator
// `sep`, verdicts "да" / "нет", the messages separated by blanks, empty for what is missing;
// with a baseline the count of inputs that differ (or why the baseline was not compared) and
// its δVc.
std::vector<std::string> rowCells(const PointRow& r, char sep);

// UTF-8 with a byte-order mark, ";" between fields, a heading line, CR LF line ends. A text
// field starting with "=", "+", "-" or "@" gets a leading apostrophe so that a spreadsheet
// never takes a pipeline name for a formula. `note` (a check stopped before its end) is a last
// line of its own, so that the file says it is partial.
std::string toCsv(const std::vector<PointRow>& rows, char sep, std::string_view note = {});

// An array of objects, one per line, with the keys file, name, conversion, method, mode, dqc,
// dVc, level (the working point), level_worst (the worst tested cell), decree1847, sto, messages, problem (with a baseline also changed_inputs, dVc_before,
// baseline_problem).
std::string toJson(const std::vector<PointRow>& rows);

// Columns aligned for a terminal, the δ values rounded to 3 places, then the counts. With a
// terminal width, paths too long for it are shortened in their middles.
std::string toTable(const std::vector<PointRow>& rows, char sep, std::size_t terminalWidth = 0);

}  // namespace tarikon::batch
