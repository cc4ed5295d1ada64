#pragma once
// File names the main window proposes.
#include <string>
#include <string_view>

namespace tarikon::window {

// NameIzmTrubChange: the default file name of the save dialog is the pipeline name with every
// colon, double quote, full stop, comma and semicolon removed; everything else, blanks
// included, stays.
std::string saveDialogFileName(std::string_view pipelineName);

}  // namespace tarikon::window
