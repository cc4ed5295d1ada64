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

}  // namespace tarikon::window
