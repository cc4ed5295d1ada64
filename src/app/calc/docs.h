#pragma once
// The manual pages tarikon(1) and tarikon-calc(1) and the bash completion of both programs,
// written from the same declarations that read the arguments and print --help (every command of
// allCommands(), the desktop program's kGuiDecl), the catalogue's control names and the gas
// method keys. The build runs tarikon-docs to write them, so they cannot drift from the programs.
#include <string>

namespace tarikon::cli::docs {

// The pages in roff (man(7)), UTF-8.
std::string calcManPage();
std::string guiManPage();

// Bash scripts to be sourced: each defines its function and registers it with `complete`.
std::string calcCompletion();
std::string guiCompletion();

}  // namespace tarikon::cli::docs
