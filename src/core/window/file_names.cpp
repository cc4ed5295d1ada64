/*
 * Builds the file names the window proposes. saveDialogFileName strips punctuation from the
 * pipeline name. numberedFileName further drops slashes and blanks at both ends and appends the
 * report number and extension. unusedReportPath adds a counter until the name is free in the
 * folder.
 */
#include "window/file_names.h"

namespace tarikon::window {

std::string saveDialogFileName(std::string_view pipelineName) {
  std::string out;
  out.reserve(pipelineName.size());
  // The removed characters are all ASCII, so a byte never splits a UTF-8 sequence.
  const auto digit = [&](std::size_t i) { return i < pipelineName.size() && pipelineName[i] >= '0' && pipelineName[i] <= '9'; };
  for (std::size_t i = 0; i < pipelineName.size(); ++i) {
    const char ch = pipelineName[i];
    // A full stop inside a number stays: "ГОСТ 30319.2", "узел 2.3".
    if (ch == '.' && i > 0 && digit(i - 1) && digit(i + 1)) out += ch;
    else if (ch != ':' && ch != '"' && ch != '.' && ch != ',' && ch != ';') out += ch;
  }
  return out;
}

std::string numberedFileName(std::string_view pipelineName, std::string_view number, std::string_view extension) {
  std::string name;
  // Path separators are dropped so that the name stays a single file name inside the chosen
  // folder.
  for (char ch : saveDialogFileName(pipelineName))
    if (ch != '/' && ch != '\\') name += ch;
  while (!name.empty() && name.back() == ' ') name.pop_back();
  while (!name.empty() && name.front() == ' ') name.erase(0, 1);
  if (name.empty()) name = "Отчет";
  // Before the first report there is no number to give ("0" or nothing).
  const bool numbered = !number.empty() && number.find_first_not_of("0 ") != std::string_view::npos;
  return name + (numbered ? " № " + std::string(number) : std::string()) + "." + std::string(extension);
}

std::string reportPdfFileName(std::string_view pipelineName, std::string_view number) {
  return numberedFileName(pipelineName, number, "pdf");
}

std::filesystem::path unusedReportPath(const std::filesystem::path& folder, std::string_view pipelineName,
                                       std::string_view number, std::string_view extension) {
  const std::string name = numberedFileName(pipelineName, number, extension);
  // The stem is the name without "." and the extension, so that " (k)" goes before the extension.
  const std::string stem = name.substr(0, name.size() - extension.size() - 1);
  std::filesystem::path p = folder / name;
  std::error_code ec;
  // symlink_status also counts a link with no target as taken; the search stops at " (9999)".
  for (int k = 2; std::filesystem::exists(std::filesystem::symlink_status(p, ec)) && k < 10000; ++k)
    p = folder / (stem + " (" + std::to_string(k) + ")." + std::string(extension));
  return p;
}

}  // namespace tarikon::window
