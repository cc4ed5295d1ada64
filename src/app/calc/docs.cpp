// The manual pages and the bash completion, written from the command declarations.
#include "docs.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>
#include <string_view>
#include <vector>

#include "command.h"
#include "form/catalogue.h"
#include "gas/properties.h"
#include "gui_options.h"
#include "io/settings.h"

namespace tarikon::cli::docs {
namespace {

// ---- roff -----------------------------------------------------------------------------------

// Text for roff: backslashes escaped, a hyphen in Latin text (options, program names) written
// as the minus sign so that it can be copied into a terminal, a hyphen inside a Russian word
// left a hyphen, and a line never starting with a control character.
std::string roff(std::string_view s) {
  std::string r;
  unsigned char prev = ' ';
  for (char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '\\') r += "\\e";
    else if (c == '-' && prev < 0x80) r += "\\-";
    else r += ch;
    prev = c;
  }
  if (!r.empty() && (r[0] == '.' || r[0] == '\'')) r = "\\&" + r;
  return r;
}

// A word that must not be broken at its spaces (a synopsis item).
std::string roffWord(std::string_view s) {
  std::string r;
  for (char c : roff(s)) {
    if (c == ' ') r += "\\ ";
    else r += c;
  }
  return r;
}

// An argument of a macro line, in double quotes.
std::string roffArg(std::string_view s) {
  std::string r = "\"";
  for (char c : roff(s)) {
    if (c == '"') r += "\\(dq";
    else r += c;
  }
  return r + "\"";
}

std::string bold(std::string_view s) { return "\\fB" + roff(s) + "\\fR"; }
std::string italic(std::string_view s) { return "\\fI" + roff(s) + "\\fR"; }

void header(std::ostream& os, std::string_view name, std::string_view what) {
  std::string upper;
  for (char c : name) upper += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  os << ".\\\" -*- coding: UTF-8 -*-\n"
     << ".\\\" Written by tarikon-docs from the programs' own declarations; edit those, not this file.\n"
     << ".TH " << roffArg(upper) << " 1 \"\" " << roffArg(std::string("Тарикон ") + TARIKON_VERSION)
     << " \"Тарикон\"\n"
     << ".ad l\n.nh\n"  // left-aligned, unhyphenated: the synopses and Russian text read better so
     << ".SH \"ИМЯ\"\n"
     << roff(name) << " \\- " << roff(what) << "\n";
}

// "name [--a X] [--b]... OPERANDS" as one line of the synopsis, its items unbroken.
void synopsisLine(std::ostream& os, std::string_view program, const CommandDecl* c) {
  os << bold(program);
  if (c != nullptr) {
    if (c->name != program) os << " " << bold(c->name);
    for (const std::string& item : synopsisItems(*c)) os << " " << roffWord(item);
  }
  os << "\n";
}

void optionItem(std::ostream& os, const Option& o) {
  os << ".TP\n" << bold(o.name);
  if (!o.alias.empty()) os << ", " << bold(o.alias);
  if (!o.value.empty()) os << " " << italic(o.value);
  os << "\n" << roff(o.help) << "\n";
}

// The notes of a command are prose wrapped for the terminal: filled again, a new paragraph
// after a line that ends a sentence.
void notesParagraph(std::ostream& os, const CommandDecl& c) {
  bool open = false;
  for (std::string_view note : c.notes) {
    if (!open) os << ".PP\n";
    os << roff(note) << "\n";
    open = !note.ends_with('.');
  }
}

// A sentence from a summary line: its first letter capital (the summaries are Latin or
// Cyrillic), a full stop at the end.
std::string sentence(std::string_view s) {
  std::string r(s);
  if (r.size() >= 2 && static_cast<unsigned char>(r[0]) == 0xD0 && static_cast<unsigned char>(r[1]) >= 0xB0 &&
      static_cast<unsigned char>(r[1]) <= 0xBF) {
    r[1] = static_cast<char>(static_cast<unsigned char>(r[1]) - 0x20);  // а … п
  } else if (r.size() >= 2 && static_cast<unsigned char>(r[0]) == 0xD1 && static_cast<unsigned char>(r[1]) >= 0x80 &&
             static_cast<unsigned char>(r[1]) <= 0x8F) {
    r[0] = static_cast<char>(0xD0);  // р … я
    r[1] = static_cast<char>(static_cast<unsigned char>(r[1]) + 0x20);
  } else if (!r.empty() && r[0] >= 'a' && r[0] <= 'z') {
    r[0] = static_cast<char>(r[0] - 'a' + 'A');
  }
  if (!r.empty() && r.back() != '.') r += '.';
  return r;
}

void section(std::ostream& os, std::string_view title) { os << ".SH " << roffArg(title) << "\n"; }

void paragraph(std::ostream& os, std::string_view text) { os << ".PP\n" << roff(text) << "\n"; }

void tagged(std::ostream& os, std::string_view tag, std::string_view text) {
  os << ".TP\n" << bold(tag) << "\n" << roff(text) << "\n";
}

struct Example {
  std::string_view command;  // the command the example shows (left out when there is none)
  std::string_view line;
  std::string_view what;
};

void examples(std::ostream& os, std::span<const Example> list, bool (*shown)(std::string_view)) {
  section(os, "ПРИМЕРЫ");
  for (const Example& e : list) {
    if (!shown(e.command)) continue;
    os << ".PP\n" << roff(e.what) << "\n.PP\n.RS 4\n.EX\n" << roff(e.line) << "\n.EE\n.RE\n";
  }
}

bool isCommand(std::string_view name) {
  if (name.empty()) return true;
  for (const Command* c : allCommands())
    if (c->declaration().name == name) return true;
  return false;
}

// The program's own files, kept in Kvoc under the folder it is started in.
void dataFiles(std::ostream& os) {
  tagged(os, std::string(io::kDataDirName) + "/",
         "Папка данных программы в текущей папке (при запуске из меню — в домашней папке); создается при "
         "первом запуске.");
  tagged(os, io::kLastDataFile, "Последние введенные данные: сохраняются при выходе и загружаются при запуске.");
  tagged(os, io::kSettingsFile, "Настройки программы.");
  tagged(os, io::kUsersFile, "Список пользователей; данные каждого пользователя — в своем файле рядом.");
  tagged(os, io::kCounterFile, "Счетчик номеров расчетов в отчетах.");
  tagged(os, io::kRecentFile, "Последние открытые файлы.");
  tagged(os, "/usr/share/tarikon/Ot.lrf, /usr/share/tarikon/Tbl.lrf",
         "Шаблоны отчета. Ищутся в текущей папке, затем в ../share/tarikon рядом с программой.");
  tagged(os, "/usr/share/tarikon/examples/", "Примеры точек учета (файлы .dU).");
}

constexpr Example kCalcExamples[] = {
    {"run", "tarikon-calc run точка.dU", "Расчет точки учета из файла, как в окне программы:"},
    {"run", "tarikon-calc run --defaults --set NameIzmTrub=Ввод --json",
     "Расчет значений по умолчанию с правкой поля, ответ в JSON:"},
    {"batch", "tarikon-calc batch точки/ -o итог.csv", "Проверка всех файлов .dU в папке, таблица в CSV:"},
    {"report", "tarikon-calc report точка.dU -o отчет.pdf", "Отчет в PDF без окна:"},
    {"gas", "tarikon-calc gas gost30319.2 --T 293,15 --p 0,101325 --rhoc 0,68 --n2 1 --co2 0,5",
     "Свойства газа по ГОСТ 30319.2:"},
    {"eval", "tarikon-calc eval \"0,1+0,002*20\"", "Значение формулы погрешности:"},
    {"help", "tarikon-calc help PizbStr", "Справка по полю ввода: что это, единица, откуда берется, проверки:"},
    {"help", "tarikon-calc help 5", "Справка по сообщению [5]: почему оно выведено и что делать:"},
};

constexpr Example kGuiExamples[] = {
    {"", "tarikon точка.dU", "Запуск с загрузкой файла:"},
    {"", "tarikon --check", "Проверка установки без окна:"},
};

// ---- bash -----------------------------------------------------------------------------------

// A word list for compgen -W, in single quotes.
std::string quotedWords(const std::vector<std::string>& words) {
  std::string r = "'";
  for (const std::string& w : words) {
    if (r.size() > 1) r += ' ';
    for (char c : w) r += c == '\'' ? std::string("'\\''") : std::string(1, c);
  }
  return r + "'";
}

// The extensions named in a placeholder: "ФАЙЛ.csv|ФАЙЛ.json" -> csv json; "[ФАЙЛ.dU | ...]" -> dU.
std::vector<std::string> extensions(std::string_view placeholder) {
  std::vector<std::string> r;
  for (std::size_t at = placeholder.find("ФАЙЛ."); at != std::string_view::npos;
       at = placeholder.find("ФАЙЛ.", at + 1)) {
    std::size_t b = at + std::string_view("ФАЙЛ.").size(), e = b;
    while (e < placeholder.size() && std::isalnum(static_cast<unsigned char>(placeholder[e]))) ++e;
    if (e > b) r.emplace_back(placeholder.substr(b, e - b));
  }
  return r;
}

// The shell call that offers what a placeholder stands for.
std::string valueCompletion(const Option* o, std::string_view placeholder, std::string_view prefix) {
  if (o != nullptr && o->name == "--set") return std::string(prefix) + "_set";
  if (placeholder.find("МЕТОД") != std::string_view::npos) return std::string(prefix) + "_methods";
  if (placeholder.find("ПОЛЕ") != std::string_view::npos) return std::string(prefix) + "_fields";
  std::vector<std::string> ext = extensions(placeholder);
  if (placeholder.find("ПУТЬ") != std::string_view::npos) ext.emplace_back("dU");
  if (!ext.empty()) {
    // Files by extension whatever its case: "dU" -> "[dD][uU]".
    for (std::string& e : ext) {
      std::string pattern;
      for (char c : e) {
        const auto l = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const auto u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        pattern += l == u ? std::string(1, c) : std::string{'[', l, u, ']'};
      }
      e = pattern;
    }
    std::string call = std::string(prefix) + "_files";
    for (const std::string& e : ext) call += " " + quotedWords({e});
    return call;
  }
  if (placeholder.find("ПАПКА") != std::string_view::npos) return std::string(prefix) + "_files";
  // A choice of literal words: ",|." -> "," and ".".
  const bool literal = std::all_of(placeholder.begin(), placeholder.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x80 && !std::isupper(u);
  });
  if (placeholder.find('|') != std::string_view::npos && literal) {
    std::vector<std::string> words;
    std::size_t b = 0;
    for (std::size_t e; (e = placeholder.find('|', b)) != std::string_view::npos; b = e + 1)
      words.emplace_back(placeholder.substr(b, e - b));
    words.emplace_back(placeholder.substr(b));
    return "COMPREPLY=($(compgen -W " + quotedWords(words) + " -- \"$cur\"))";
  }
  return "";  // a number or a name the program cannot guess
}

// What every script shares: folders, and files by the patterns of their extensions.
void commonFunctions(std::ostream& os, std::string_view prefix) {
  os << prefix << "_files() {\n"
     << "  local IFS=$'\\n' pattern\n"
     << "  compopt -o filenames 2>/dev/null\n"
     << "  COMPREPLY=($(compgen -d -- \"$cur\"))\n"
     << "  for pattern in \"$@\"; do COMPREPLY+=($(compgen -f -X \"!*.$pattern\" -- \"$cur\")); done\n"
     << "}\n";
}

}  // namespace

std::string calcManPage() {
  std::ostringstream os;
  header(os, "tarikon-calc", "расчеты Тарикона из командной строки");
  section(os, "СИНТАКСИС");
  os << bold("tarikon-calc") << " " << bold("--version") << "\n.br\n"
     << bold("tarikon-calc") << " " << bold("--help") << "\n";
  for (const Command* c : allCommands()) {
    os << ".br\n";
    synopsisLine(os, "tarikon-calc", &c->declaration());
  }
  section(os, "ОПИСАНИЕ");
  paragraph(os,
            "tarikon-calc выполняет расчеты программы Тарикон без окна: погрешность или неопределенность "
            "измерений объема газа, приведенного к стандартным условиям, по данным точки учета из файла .dU, "
            "свойства газа, формулы погрешности, отчеты и проверку многих точек сразу. Каждая команда "
            "рассчитывает так же, как окно программы через секунду после последней правки.");
  paragraph(os,
            "Числа в полях ввода пишутся с десятичным разделителем --sep (по умолчанию запятая). Все тексты "
            "программы на русском языке, вывод в UTF-8.");
  section(os, "ПАРАМЕТРЫ");
  tagged(os, "--version", "Показать версию и выйти.");
  tagged(os, "--help, -h", "Показать параметры всех команд и выйти.");
  section(os, "КОМАНДЫ");
  for (const Command* c : allCommands()) {
    const CommandDecl& d = c->declaration();
    os << ".SS " << roffArg(d.name) << "\n";
    os << ".PP\n";
    synopsisLine(os, "tarikon-calc", &d);
    paragraph(os, sentence(d.summary));
    for (const Option& o : d.options) optionItem(os, o);
    notesParagraph(os, d);
  }
  section(os, "КОД ВЫХОДА");
  tagged(os, "0", "Команда выполнена; для расчета — без блокирующих сообщений и с соблюдением включенных требований.");
  tagged(os, "1", "Результат получен, но есть блокирующее сообщение, не соблюдено требование или формула ошибочна "
                  "(подробности у каждой команды выше).");
  tagged(os, "2", "Ошибка в аргументах, файл не найден, не прочитан или не записан.");
  tagged(os, "3", "Внутренняя ошибка программы.");
  section(os, "ФАЙЛЫ");
  dataFiles(os);
  examples(os, kCalcExamples, isCommand);
  section(os, "СМ. ТАКЖЕ");
  os << ".BR tarikon (1)\n";
  return os.str();
}

std::string guiManPage() {
  std::ostringstream os;
  header(os, "tarikon", kGuiDecl.summary);
  section(os, "СИНТАКСИС");
  synopsisLine(os, "tarikon", &kGuiDecl);
  section(os, "ОПИСАНИЕ");
  paragraph(os,
            "Тарикон рассчитывает для точки учета газа — расходомера или счетчика, вычислителя, средств "
            "измерений температуры, давления и плотности и состава газа — погрешность объема газа, "
            "приведенного к стандартным условиям, по ГОСТ Р 8.740-2023 или его неопределенность по ГОСТ "
            "8.611-2013, проверяет ее по требованиям к точности, заполняет таблицу контрольных точек, "
            "сохраняет и загружает файлы .dU и печатает отчет.");
  paragraph(os,
            "Кнопки «Рассчитать» нет: через секунду после последней правки программа читает все поля, "
            "перечисляет ошибки нумерованными сообщениями или показывает бюджет погрешности по строкам. "
            "Расчеты без окна — в tarikon-calc(1).");
  section(os, "ПАРАМЕТРЫ");
  tagged(os, kGuiFileOperand, kGuiFileHelp);
  for (const Option& o : kGuiDecl.options) optionItem(os, o);
  section(os, "КОД ВЫХОДА");
  tagged(os, "0", "Окно закрыто; с --check — рабочая область доступна и файл (если задан) прочитан.");
  tagged(os, "1", "С --check: рабочая область недоступна или файл не прочитан.");
  tagged(os, "2", "Ошибка в аргументах.");
  section(os, "ФАЙЛЫ");
  dataFiles(os);
  tagged(os, "/usr/share/applications/tarikon.desktop",
         "Пункт меню (Наука → Инженерия); файлы .dU (тип application/x-tarikon) открываются в программе "
         "двойным щелчком.");
  examples(os, kGuiExamples, isCommand);
  section(os, "СМ. ТАКЖЕ");
  os << ".BR tarikon\\-calc (1)\n";
  return os.str();
}

std::string calcCompletion() {
  const std::string_view p = "_tarikon_calc";
  std::ostringstream os;
  os << "# bash completion of tarikon-calc, written by tarikon-docs from the command declarations.\n";
  commonFunctions(os, p);
  // The names --set takes: every input of the window and every table (NAME[column,row]=).
  std::vector<std::string> names;
  std::set<std::string> seen;
  for (const auto* catalogue : form::allCatalogues())
    for (const form::ControlDef& d : *catalogue) {
      std::string n;
      if (form::isInput(d.kind)) n = d.name + "=";
      else if (d.kind == form::Kind::Grid) n = d.name + "[";
      if (!n.empty() && seen.insert(n).second) names.push_back(n);
    }
  os << p << "_set() {\n"
     << "  [[ $cur == *=* ]] && return\n"
     << "  compopt -o nospace 2>/dev/null\n"
     << "  COMPREPLY=($(compgen -W " << quotedWords(names) << " -- \"$cur\"))\n"
     << "}\n";
  std::vector<std::string> methods(std::begin(gas::kMethodKeys), std::end(gas::kMethodKeys));
  os << p << "_methods() { COMPREPLY=($(compgen -W " << quotedWords(methods) << " -- \"$cur\")); }\n";
  // The names help takes: every input of the window.
  std::vector<std::string> fields;
  for (const auto* catalogue : form::allCatalogues())
    for (const form::ControlDef& d : *catalogue)
      if (form::isInput(d.kind)) fields.push_back(d.name);
  os << p << "_fields() { COMPREPLY=($(compgen -W " << quotedWords(fields) << " -- \"$cur\")); }\n";

  os << p << "() {\n"
     << "  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
     << "  COMPREPLY=()\n"
     << "  # After \"--set NAME=\" the word is split at \"=\": the value is left to the user.\n"
     << "  [[ $cur == = || $prev == = ]] && return\n";
  std::vector<std::string> first{"--help", "--version"};
  for (const Command* c : allCommands()) first.emplace_back(c->declaration().name);
  os << "  if ((COMP_CWORD == 1)); then\n"
     << "    COMPREPLY=($(compgen -W " << quotedWords(first) << " -- \"$cur\"))\n"
     << "    return\n"
     << "  fi\n"
     << "  case ${COMP_WORDS[1]} in\n";
  for (const Command* c : allCommands()) {
    const CommandDecl& d = c->declaration();
    os << "    " << d.name << ")\n";
    std::vector<std::string> words;
    std::ostringstream values;
    for (const Option& o : d.options) {
      words.emplace_back(o.name);
      if (!o.alias.empty()) words.emplace_back(o.alias);
      if (o.value.empty()) continue;
      std::string pattern(o.name);
      if (!o.alias.empty()) pattern += "|" + std::string(o.alias);
      const std::string call = valueCompletion(&o, o.value, p);
      values << "        " << pattern << ") " << (call.empty() ? ":" : call) << "; return ;;\n";
    }
    if (!values.str().empty()) os << "      case $prev in\n" << values.str() << "      esac\n";
    os << "      if [[ $cur == -* ]]; then\n"
       << "        COMPREPLY=($(compgen -W " << quotedWords(words) << " -- \"$cur\"))\n"
       << "        return\n"
       << "      fi\n";
    const std::string operands = std::string(d.leadingOperands) + " " + std::string(d.trailingOperands);
    const std::string call = valueCompletion(nullptr, operands, p);
    if (!call.empty() && call.rfind("COMPREPLY", 0) != 0) os << "      " << call << "\n";
    os << "      ;;\n";
  }
  os << "  esac\n"
     << "}\n"
     << "complete -F " << p << " tarikon-calc\n";
  return os.str();
}

std::string guiCompletion() {
  const std::string_view p = "_tarikon";
  std::ostringstream os;
  os << "# bash completion of tarikon, written by tarikon-docs from the program's declarations.\n";
  commonFunctions(os, p);
  std::vector<std::string> words;
  for (const Option& o : kGuiDecl.options) {
    words.emplace_back(o.name);
    if (!o.alias.empty()) words.emplace_back(o.alias);
  }
  os << p << "() {\n"
     << "  local cur=${COMP_WORDS[COMP_CWORD]}\n"
     << "  COMPREPLY=()\n"
     << "  if [[ $cur == -* ]]; then\n"
     << "    COMPREPLY=($(compgen -W " << quotedWords(words) << " -- \"$cur\"))\n"
     << "    return\n"
     << "  fi\n"
     << "  " << valueCompletion(nullptr, kGuiFileOperand, p) << "\n"
     << "}\n"
     << "complete -F " << p << " tarikon\n";
  return os.str();
}

}  // namespace tarikon::cli::docs
