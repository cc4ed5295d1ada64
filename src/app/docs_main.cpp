// tarikon-docs: writes the manual pages and the bash completion of both programs from their
// declarations (the build runs it; see calc/docs.h).
//   tarikon-docs OUT_DIR   ->  OUT_DIR/man/man1/{tarikon,tarikon-calc}.1       (English)
//                              OUT_DIR/man/ru/man1/{tarikon,tarikon-calc}.1    (Russian)
//                              OUT_DIR/bash-completion/completions/{tarikon,tarikon-calc}
#include <filesystem>
#include <iostream>
#include <string>

#include "docs.h"
#include "io/safe_file.h"

// Exit codes: 2 when not given exactly one folder, 1 at the first file that cannot be written, 0
// once all six files are written.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "использование: tarikon-docs ПАПКА\n";
    return 2;
  }
  namespace fs = std::filesystem;
  namespace docs = tarikon::cli::docs;
  // All six output paths are built under this one folder; English pages go under man/man1 and
  // Russian ones under man/ru/man1.
  const fs::path out = argv[1];
  const struct {
    fs::path file;
    std::string text;
  } files[] = {
      {out / "man/man1/tarikon-calc.1", docs::calcManPage(docs::Language::English)},
      {out / "man/man1/tarikon.1", docs::guiManPage(docs::Language::English)},
      {out / "man/ru/man1/tarikon-calc.1", docs::calcManPage(docs::Language::Russian)},
      {out / "man/ru/man1/tarikon.1", docs::guiManPage(docs::Language::Russian)},
      {out / "bash-completion/completions/tarikon-calc", docs::calcCompletion()},
      {out / "bash-completion/completions/tarikon", docs::guiCompletion()},
  };
  // Files are written in table order, and a failure returns at once: files after it are not
  // attempted, while those already written stay.
  for (const auto& f : files) {
    std::error_code ec;
    // Passing ec keeps create_directories from throwing; its error is not checked, so only the
    // write's outcome below is reported.
    fs::create_directories(f.file.parent_path(), ec);
    const tarikon::io::SaveOutcome saved = tarikon::io::writeFileAtomic(f.file, f.text);
    // A nonzero code is a failed write; its reason is printed after the file's path.
    if (saved.code() != 0) {
      std::cerr << "tarikon-docs: " << f.file.string() << ": " << saved.reason << "\n";
      return 1;
    }
  }
  return 0;
}
