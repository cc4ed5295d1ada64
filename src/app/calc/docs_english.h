#pragma once
// The English of the texts the declarations of both programs hold in Russian (summaries, the
// help of the options, the notes, the placeholders), for the English manual pages. The programs
// themselves speak Russian only.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarikon::cli::docs {

// The English of a declared text: a summary, an option's help, or a paragraph of a command's
// notes with its lines joined by single spaces. None when it has no English yet.
std::optional<std::string_view> englishText(std::string_view russian);

// A placeholder with its Russian words in English ("ФАЙЛ.dU" -> "FILE.dU", "ИМЯ=ЗНАЧЕНИЕ" ->
// "NAME=VALUE"); single letters stay, being values (the accuracy levels А…Г). The words without
// English are added to `missing` and stay as they are.
std::string englishPlaceholder(std::string_view russian, std::vector<std::string>* missing = nullptr);

}  // namespace tarikon::cli::docs
