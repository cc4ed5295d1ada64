#pragma once
// File names the main window proposes.
#include <string>
#include <string_view>

namespace tarikon::window {

// NameIzmTrubChange: the default file name of the save dialog is the pipeline name with every
// colon, double quote, full stop, comma and semicolon removed; everything else, blanks
// included, stays.
std::string saveDialogFileName(std::string_view pipelineName);

// The file name the report's "Сохранить PDF…" proposes: "<pipeline> № <number>.pdf", the
// pipeline's name cleaned as above and of path separators; "Отчет № <number>.pdf" without a name.
std::string reportPdfFileName(std::string_view pipelineName, std::string_view number);

}  // namespace tarikon::window
