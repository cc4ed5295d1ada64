// Renaming and deleting the users of the settings window (adding one is in settings.cpp).
#include <algorithm>
#include <system_error>

#include "io/du_file.h"
#include "io/settings.h"

namespace tarikon::io {
namespace {

// The list is one name per line, each followed by a newline, and is replaced atomically; the
// result is "" on success, otherwise the writer's reason.
std::string writeNames(const std::filesystem::path& startDir, const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& n : names) list += n + "\n";
  const SaveOutcome o = writeFileAtomic(resolve(startDir, kUsersFile), list);
  return o.status == SaveStatus::Saved ? "" : o.reason;
}

}  // namespace

std::string renameUser(const std::filesystem::path& startDir, std::vector<std::string>& names, std::size_t index,
                       std::string_view newName) {
  if (index >= names.size()) return "Пользователь не выбран.";
  if (std::string p = userNameProblem(newName); !p.empty()) return p;
  const std::string& old = names[index];
  // An unchanged name returns success without touching the disk or the list.
  if (old == newName) return "";
  if (std::find(names.begin(), names.end(), newName) != names.end())
    return "Пользователь \"" + std::string(newName) + "\" уже есть.";
  const std::filesystem::path dir = startDir / kDataDirName;
  std::error_code ec;
  // The rename would replace a file that already has the new name, so the change is refused; an
  // error from exists counts as no file.
  if (std::filesystem::exists(dir / std::string(newName), ec))
    return "Файл \"" + std::string(newName) + "\" уже есть в папке " + kDataDirName + "; выберите другое имя.";
  const bool hadFile = std::filesystem::exists(dir / old, ec);
  if (hadFile) {
    std::filesystem::rename(dir / old, dir / std::string(newName), ec);
    if (ec) return "Не удалось переименовать файл пользователя: " + ec.message();
  }
  std::vector<std::string> next = names;
  next[index] = std::string(newName);
  // The list is written after the file rename; if that write fails, the file is renamed back and
  // names stays as it was.
  if (std::string e = writeNames(startDir, next); !e.empty()) {
    if (hadFile) std::filesystem::rename(dir / std::string(newName), dir / old, ec);  // back as it was
    return std::string(kUsersFile) + ": " + e;
  }
  names = std::move(next);
  return "";
}

std::string deleteUser(const std::filesystem::path& startDir, std::vector<std::string>& names, std::size_t index) {
  if (index >= names.size()) return "Пользователь не выбран.";
  std::vector<std::string> next = names;
  const std::string name = next[index];
  next.erase(next.begin() + static_cast<std::ptrdiff_t>(index));
  // The list is written before the user's file is removed, so a failed write leaves both the list
  // and the file unchanged.
  if (std::string e = writeNames(startDir, next); !e.empty()) return std::string(kUsersFile) + ": " + e;
  names = std::move(next);
  std::error_code ec;
  // The file is removed only for a name that passes userNameProblem, and a removal error is
  // ignored.
  if (userNameProblem(name).empty()) std::filesystem::remove(startDir / kDataDirName / name, ec);
  return "";
}

int defaultUserAfterDelete(int defaultUser, std::size_t removed) {
  const int r = static_cast<int>(removed);
  // Keeps the default pointing at the same user after the list shrank: default 3 with 1 removed
  // gives 2, default 0 with 2 removed stays 0, and removing the default itself gives -1.
  if (defaultUser == r) return -1;
  return defaultUser > r ? defaultUser - 1 : defaultUser;
}

}  // namespace tarikon::io
