/*
 * Replaces this process with tarikon-calc-draw, found beside the running executable or under
 * TARIKON_DRAWING_DIR relative to it, passing "tarikon-calc", the command and its arguments as the
 * new argv. Control comes back only when no candidate could be executed, and then the reason is
 * reported as a usage error that names the installed location.
 */
#include "drawing_program.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <vector>

#include "text/quote.h"

#ifndef TARIKON_DRAWING_DIR
#define TARIKON_DRAWING_DIR "../libexec/tarikon"
#endif

namespace tarikon::cli {

int runDrawingProgram(std::string_view command, const Args& args, Io io) {
  namespace fs = std::filesystem;
  const std::string cmd(command);
  std::error_code ec;
  // /proc/self/exe is a Linux link to the running executable, so the directory is found even when
  // the program was started through PATH or a symlink.
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return usageError(io, cmd + ": не найдена программа рисования tarikon-calc-draw: " + ec.message());
  const fs::path dir = self.parent_path();
  // The build tree's copy is tried first, then the installed one: with the program in /usr/bin,
  // "../libexec/tarikon" leads to /usr/libexec/tarikon.
  const fs::path candidates[] = {dir / "tarikon-calc-draw", dir / TARIKON_DRAWING_DIR / "tarikon-calc-draw"};
  std::vector<std::string> words{"tarikon-calc", cmd};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // argv points into the strings of `words`, so `words` must stay alive and unchanged until execv.
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  // The streams are flushed because exec drops whatever this process still holds in its buffers.
  io.out.flush();
  io.err.flush();
  std::cout.flush();
  std::cerr.flush();
  // It stays ENOENT when neither candidate passes access, and that chooses the "not installed"
  // message below.
  int error = ENOENT;
  for (const fs::path& p : candidates) {
    if (::access(p.c_str(), X_OK) != 0) continue;
    ::execv(p.c_str(), argv.data());
    error = errno;  // only when the program could not be started
  }
  const std::string where =
      text::guillemets((dir / TARIKON_DRAWING_DIR / "tarikon-calc-draw").lexically_normal().string());
  // Installed from the packages, the drawing program is a package of its own (it needs Qt's
  // graphics libraries, which a server that only computes goes without).
  if (error == ENOENT)
    return usageError(io, cmd + ": для PDF и графиков нужна программа рисования tarikon-calc-draw (пакет "
                                "tarikon-calc-draw), ее нет: " + where + "." +
                                (cmd == "report" ? " Для отчета в HTML или текст (-o X.html, -o X.txt) она не нужна."
                                                 : ""));
  // Any other failure, such as EACCES, is reported with the system's text for the errno kept from
  // the last execv.
  return usageError(io, cmd + ": не удалось запустить программу рисования " + where + ": " + std::strerror(error));
}

}  // namespace tarikon::cli
