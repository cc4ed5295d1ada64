#pragma once
// The one way the program reads and replaces files (.dU files, settings, users, the counter,
// reports). Reading takes regular files only, opened without blocking, up to kMaxFileBytes;
// replacing writes a temporary file in the same folder, checks every write, flushes it to disk
// and renames it over the target only when it is complete.
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace tarikon::io {

// A .dU file is about 2 KB; nothing the program reads comes near this.
inline constexpr std::uintmax_t kMaxFileBytes = 16u << 20;

struct FileRead {
  int code = 0;            // 0 read, 1 no such file, 2 cannot be read (see reason)
  std::string reason;      // why not, the system's words or ours
  bool shorter = false;    // the file ended before the size it had when opened
  std::uintmax_t size = 0; // that size
};

// Reads a whole regular file into `out`.
FileRead readRegularFile(const std::filesystem::path& file, std::string& out);
// The same, as a code (0, 1, 2) and the reason.
int readWholeFile(const std::filesystem::path& file, std::string& out, std::string* reason = nullptr);

// Reads a regular file of any size in pieces of at most `chunk` bytes, handing each to `take`
// (which returns false to stop), so that a long file (an archive of a year of records) never sits
// in memory whole. The same refusals as readRegularFile, without its size limit.
FileRead readRegularFileInPieces(const std::filesystem::path& file, const std::function<bool(std::string_view)>& take,
                                 std::size_t chunk = 1u << 16);

// "не удалось прочитать «name»: reason", the name quoted safely.
std::string unreadMessage(std::string_view name, std::string_view reason);
// The one message of a file that was not written: "файл не записан: «name»: reason", the name
// quoted safely; a window shows it as a sentence ("Файл не записан: …").
std::string notWrittenMessage(std::string_view name, std::string_view reason, bool sentence = false);

enum class SaveStatus { Saved, NotCreated, WriteFailed };
struct SaveOutcome {
  SaveStatus status = SaveStatus::Saved;
  std::string reason;  // the system's reason for a failure, or why the target is refused
  int code() const { return status == SaveStatus::Saved ? 0 : 1; }
};

// Replaces `file` with `bytes` so that the old file stays whole until the new one is complete.
// A link is followed to its target (a dangling link gets its target created). Refused, with
// NotCreated and the reason: an empty name, a target that exists and is not a regular file, a
// file the user may not write. The new file keeps the old one's permissions (and owner, when
// the program may set it).
SaveOutcome writeFileAtomic(const std::filesystem::path& file, std::string_view bytes);
// Why writeFileAtomic would refuse `file` before writing anything, also for a folder that is
// missing or may not be written ("" when it would try): for a command that checks its output
// file before it does its work.
std::string whyNotWritable(const std::filesystem::path& file);

// The system calls behind the two helpers; tests replace them to make a disk fail.
struct FileCalls {
  ssize_t (*read)(int, void*, std::size_t);
  ssize_t (*write)(int, const void*, std::size_t);
  int (*fsync)(int);
};
FileCalls& fileCalls();
// Puts the system's calls back.
void resetFileCalls();

}  // namespace tarikon::io
