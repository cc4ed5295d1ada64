#pragma once
// The kind of a file the program writes is told by its extension, whatever its case: "chart.SVG"
// is an SVG file as "chart.svg" is. This is the one rule every writer and command follows.
#include <filesystem>
#include <string>
#include <string_view>

namespace tarikon::io {

// The extension of `file` with its dot, in lower case (".svg"; "" without one).
inline std::string extensionOf(std::string_view file) {
  std::string ext = std::filesystem::path(file).extension().string();
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return ext;
}

}  // namespace tarikon::io
