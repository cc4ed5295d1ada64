#include "io/recovery.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>

#include "calc/main_form.h"
#include "io/du_lines.h"
#include "io/settings.h"

namespace tarikon::io {

SaveOutcome writeRecovery(const calc::MainForm& m, const std::filesystem::path& startDir,
                          std::string_view documentFile) {
  std::string error;
  std::string bytes = writeDu(m.form(), m.keptLine, &error);
  if (!error.empty()) return {SaveStatus::NotCreated, error};
  // A name the line cannot hold is left out: the work comes back as new work.
  if (documentFile.find_first_of("\r\n") == std::string_view::npos) bytes += documentFile;
  bytes += "\n";
  return writeFileAtomic(resolve(startDir, kRecoveryFile), bytes);
}

void removeRecovery(const std::filesystem::path& startDir) {
  ::unlink(resolve(startDir, kRecoveryFile).c_str());
}

std::optional<RecoveryCopy> findRecovery(const std::filesystem::path& startDir) {
  struct stat copy {}, last {};
  if (::stat(resolve(startDir, kRecoveryFile).c_str(), &copy) != 0 || !S_ISREG(copy.st_mode)) return std::nullopt;
  if (::stat(resolve(startDir, kLastDataFile).c_str(), &last) == 0 &&
      (last.st_mtim.tv_sec > copy.st_mtim.tv_sec ||
       (last.st_mtim.tv_sec == copy.st_mtim.tv_sec && last.st_mtim.tv_nsec >= copy.st_mtim.tv_nsec)))
    return std::nullopt;
  RecoveryCopy c;
  c.written = copy.st_mtim.tv_sec;
  std::tm tm {};
  ::localtime_r(&c.written, &tm);
  std::array<char, 32> buf{};
  std::strftime(buf.data(), buf.size(), "%d.%m.%Y %H:%M", &tm);
  c.when = buf.data();
  return c;
}

std::string recoveryQuestion(const RecoveryCopy& c) {
  return "Восстановить несохраненные данные от " + c.when + "?";
}

LoadOutcome loadRecovery(calc::MainForm& m, const std::filesystem::path& startDir, std::string& documentFile) {
  documentFile.clear();
  const LoadOutcome o = LoadInputData(m, startDir, kRecoveryFile);
  if (o.code != 0 || o.read.wrongFormat) return o;
  std::string bytes;
  if (readWholeFile(resolve(startDir, kRecoveryFile), bytes) == 0) {
    const auto lines = splitLines(bytes);
    constexpr std::size_t kNameLine = kDuLines + 1;
    if (lines.size() >= kNameLine) documentFile = std::string(lines[kNameLine - 1]);
  }
  return o;
}

}  // namespace tarikon::io
