#pragma once
// The desktop program's own command line, declared as tarikon-calc's commands are: the program
// reads its options from here, and its manual page is generated from the same declaration.
#include "command.h"

namespace tarikon::cli {

inline constexpr Option kGuiOptions[] = {
    {.name = "--check",
     .help = "Запустить без окна, ничего не записывая, вывести сообщения запуска и выйти: 0 — рабочая область "
             "доступна и ФАЙЛ (если задан) прочитан полностью, 1 — нет (или папка Kvoc недоступна для записи, или "
             "последние введенные данные повреждены)."},
    {.name = "--help", .alias = "-h", .help = "Показать справку и выйти."},
    {.name = "--version", .alias = "-v", .help = "Показать версию и выйти."},
};

inline constexpr std::string_view kGuiFileOperand = "[ФАЙЛ.dU]";
inline constexpr std::string_view kGuiFileHelp = "Файл исходных данных, загружаемый после запуска.";

inline constexpr CommandDecl kGuiDecl{
    .name = "tarikon",
    .summary = "Тарикон: погрешность и неопределенность измерений объема газа",
    .trailingOperands = kGuiFileOperand,
    .options = kGuiOptions,
};

}  // namespace tarikon::cli
