#pragma once
// File names the main window proposes.
#include <filesystem>
#include <string>
#include <string_view>

namespace tarikon::window {

// NameIzmTrubChange: the default file name of the save dialog is the pipeline name with every
// colon, double quote, comma and semicolon removed, and every full stop but those inside a
// number ("ГОСТ 30319.2"); everything else, blanks included, stays.
std::string saveDialogFileName(std::string_view pipelineName);

// The file name the report's "Сохранить PDF…" proposes: "<pipeline> № <number>.pdf", the
// pipeline's name cleaned as above and of path separators; "Отчет № <number>.pdf" without a name;
// without "№ …" while no report has a number (0 or empty).
std::string reportPdfFileName(std::string_view pipelineName, std::string_view number);
// The same with another extension ("csv" for "Экспорт…").
std::string numberedFileName(std::string_view pipelineName, std::string_view number, std::string_view extension);

// Where a report of many goes in `folder`: its numbered name, or, when a file of that name is
// already there (a counter started again), the name with " (2)", " (3)"… so that none is lost.
std::filesystem::path unusedReportPath(const std::filesystem::path& folder, std::string_view pipelineName,
                                       std::string_view number, std::string_view extension);

}  // namespace tarikon::window
