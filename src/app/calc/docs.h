#pragma once
// The manual pages tarikon(1) and tarikon-calc(1) and the bash completion of both programs,
// written from the same declarations that read the arguments and print --help (every command of
// allCommands(), the desktop program's kGuiDecl), the catalogue's control names and the gas
// method keys. The build runs tarikon-docs to write them, so they cannot drift from the programs.
#include <string>
#include <vector>

namespace tarikon::cli::docs {

// The pages in roff (man(7)), UTF-8: in Russian (installed under man/ru) and in English (man1,
// what a system in any other language, or in none, shows). Each page carries an ASCII stand-in for
// every other character it uses, so that a terminal without UTF-8 (the C locale) shows it whole and
// transliterated instead of dropping the Russian letters with a warning each.
enum class Language { Russian, English };
std::string calcManPage(Language language = Language::Russian);
std::string guiManPage(Language language = Language::Russian);

// The texts of the declarations (summaries, options, notes, placeholders) that have no English
// yet (docs_english.cpp): the English pages would show them in Russian.
std::vector<std::string> untranslatedTexts();

// Bash scripts to be sourced: each defines its function and registers it with `complete`.
std::string calcCompletion();
std::string guiCompletion();

}  // namespace tarikon::cli::docs
