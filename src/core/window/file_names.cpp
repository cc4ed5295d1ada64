#include "window/file_names.h"

namespace tarikon::window {

std::string saveDialogFileName(std::string_view pipelineName) {
  std::string out;
  out.reserve(pipelineName.size());
  // The removed characters are all ASCII, so a byte never splits a UTF-8 sequence.
  for (char ch : pipelineName)
    if (ch != ':' && ch != '"' && ch != '.' && ch != ',' && ch != ';') out += ch;
  return out;
}

std::string reportPdfFileName(std::string_view pipelineName, std::string_view number) {
  std::string name;
  for (char ch : saveDialogFileName(pipelineName))
    if (ch != '/' && ch != '\\') name += ch;
  while (!name.empty() && name.back() == ' ') name.pop_back();
  while (!name.empty() && name.front() == ' ') name.erase(0, 1);
  if (name.empty()) name = "Отчет";
  return name + " № " + std::string(number) + ".pdf";
}

}  // namespace tarikon::window
