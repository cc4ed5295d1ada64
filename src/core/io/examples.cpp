/*
 * Finds the example files: the .dU files in the examples subfolder of the first given folder that
 * holds any, sorted by path.
 */
#include <algorithm>
#include <system_error>

#include "io/settings.h"

namespace tarikon::io {

std::vector<std::filesystem::path> findExamples(const std::vector<std::filesystem::path>& folders) {
  for (const auto& dir : folders) {
    std::error_code ec;
    std::vector<std::filesystem::path> found;
    // An error while opening or stepping ends this folder's listing, keeping what was found; the
    // next folder is tried only when nothing was.
    for (std::filesystem::directory_iterator it(dir / "examples", ec), end; !ec && it != end; it.increment(ec))
      if (it->path().extension() == ".dU" && it->is_regular_file(ec)) found.push_back(it->path());
    if (found.empty()) continue;
    std::sort(found.begin(), found.end());
    return found;
  }
  return {};
}

}  // namespace tarikon::io
