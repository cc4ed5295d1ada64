// The manual pages and the bash completion, written from the command declarations.
#include "docs.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>
#include <sstream>
#include <string_view>
#include <vector>

#include "command.h"
#include "docs_english.h"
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
  // Works byte by byte on UTF-8. A hyphen after an ASCII byte (as in "tarikon-calc") becomes "\-".
  // A hyphen after a byte of a multibyte character, as inside a Cyrillic word, is kept. prev
  // starts as a space, so a leading hyphen counts as Latin.
  std::string r;
  unsigned char prev = ' ';
  for (char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '\\') r += "\\e";
    else if (c == '-' && prev < 0x80) r += "\\-";
    else r += ch;
    prev = c;
  }
  // Only the first character of the text is protected. "\&" is a zero-width escape that stops roff
  // from reading a leading "." or "'" as a request.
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
    // Escaping runs after roff(), so the quote sign added here for a double quote is not itself
    // escaped again.
    if (c == '"') r += "\\(dq";
    else r += c;
  }
  return r + "\"";
}

std::string bold(std::string_view s) { return "\\fB" + roff(s) + "\\fR"; }
std::string italic(std::string_view s) { return "\\fI" + roff(s) + "\\fR"; }

// What a page is written in: the fixed texts given in both languages, the declarations' texts
// in English from docs_english.cpp (left in Russian while they have none).
struct Lang {
  Language language;
  // Russian is the default for any Language value other than English.
  bool english() const { return language == Language::English; }
  std::string_view t(std::string_view russian, std::string_view en) const { return english() ? en : russian; }
  std::string text(std::string_view russian) const {
    if (!english()) return std::string(russian);
    // A text with no entry in the English table falls back to the Russian original rather than to
    // nothing.
    return std::string(englishText(russian).value_or(russian));
  }
  std::string placeholder(std::string_view russian) const {
    return english() ? englishPlaceholder(russian) : std::string(russian);
  }
};

void header(std::ostream& os, const Lang& l, std::string_view name, std::string_view what) {
  std::string upper;
  // Only ASCII letters are raised; other bytes pass unchanged. For example, "tarikon-calc" gives
  // "TARIKON-CALC", and roffArg then escapes the hyphen.
  for (char c : name) upper += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  os << ".\\\" -*- coding: UTF-8 -*-\n"
     << ".\\\" Written by tarikon-docs from the programs' own declarations; edit those, not this file.\n"
     << ".TH " << roffArg(upper) << " 1 \"\" " << roffArg(std::string(l.t("Тарикон ", "Tarikon ")) + TARIKON_VERSION)
     << " " << roffArg(l.t("Тарикон", "Tarikon")) << "\n"
     << ".ad l\n.nh\n"  // left-aligned, unhyphenated: the synopses and Russian text read better so
     << ".SH " << roffArg(l.t("ИМЯ", "NAME")) << "\n"
     << roff(name) << " \\- " << roff(what) << "\n";
}

// "name [--a X] [--b]... OPERANDS" as one line of the synopsis, its items unbroken.
void synopsisLine(std::ostream& os, const Lang& l, std::string_view program, const CommandDecl* c) {
  os << bold(program);
  if (c != nullptr) {
    // The command's name is skipped when it equals the program's, so a page's own declaration is
    // not printed twice.
    if (c->name != program) os << " " << bold(c->name);
    for (const std::string& item : synopsisItems(*c)) os << " " << roffWord(l.placeholder(item));
  }
  os << "\n";
}

// A tagged paragraph: the option, its alias and its placeholder form the tag, and the translated
// help line forms the body.
void optionItem(std::ostream& os, const Lang& l, const Option& o) {
  os << ".TP\n" << bold(o.name);
  if (!o.alias.empty()) os << ", " << bold(o.alias);
  if (!o.value.empty()) os << " " << italic(l.placeholder(o.value));
  os << "\n" << roff(l.text(o.help)) << "\n";
}

// The notes of a command are prose wrapped for the terminal: its paragraphs end with a line that
// ends a sentence; a paragraph is translated whole, its lines joined by spaces.
std::vector<std::string> noteParagraphs(const CommandDecl& c) {
  // Consecutive note lines join until one ends with ".". In the run command, "…затем сообщения
  // или" joins "строки результата … заполнена." as one paragraph, and "Код выхода: … ошибка в"
  // joins "аргументах или файле." as a second. A last line without a full stop still ends its
  // paragraph.
  std::vector<std::string> out;
  bool open = false;
  for (std::string_view note : c.notes) {
    if (open) out.back() += " ";
    else out.emplace_back();
    out.back() += note;
    open = !note.ends_with('.');
  }
  return out;
}

void notesParagraph(std::ostream& os, const Lang& l, const CommandDecl& c) {
  for (const std::string& p : noteParagraphs(c)) os << ".PP\n" << roff(l.text(p)) << "\n";
}

// A sentence from a summary line: its first letter capital (the summaries are Latin or
// Cyrillic), a full stop at the end.
std::string sentence(std::string_view s) {
  // Capitalises the first letter of two-byte UTF-8 Cyrillic by the byte arithmetic of that
  // encoding. а…п share their capitals' lead byte, so the second byte drops by 0x20; for example,
  // "а" (D0 B0) becomes "А" (D0 90). р…я move to the capitals' lead byte. Other leading
  // characters, including ё, are left as they are.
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
  // A summary already ending with "." gets no second full stop.
  if (!r.empty() && r.back() != '.') r += '.';
  return r;
}

void section(std::ostream& os, std::string_view title) { os << ".SH " << roffArg(title) << "\n"; }

void paragraph(std::ostream& os, std::string_view text) { os << ".PP\n" << roff(text) << "\n"; }

void tagged(std::ostream& os, std::string_view tag, std::string_view text) {
  os << ".TP\n" << bold(tag) << "\n" << roff(text) << "\n";
}

// An empty command marks an example that belongs to no command. isCommand accepts it.
struct Example {
  std::string_view command;  // the command the example shows (left out when there is none)
  std::string_view line;
  std::string_view what;
  std::string_view lineEn;
  std::string_view whatEn;
};

void examples(std::ostream& os, const Lang& l, std::span<const Example> list, bool (*shown)(std::string_view)) {
  section(os, l.t("ПРИМЕРЫ", "EXAMPLES"));
  for (const Example& e : list) {
    // Each example gets its explanation, then the command line as an indented example block.
    if (!shown(e.command)) continue;
    os << ".PP\n" << roff(l.t(e.what, e.whatEn)) << "\n.PP\n.RS 4\n.EX\n" << roff(l.t(e.line, e.lineEn))
       << "\n.EE\n.RE\n";
  }
}

bool isCommand(std::string_view name) {
  // The empty name is accepted, so every example without a command is kept. Named examples appear
  // only while a command of that name is in allCommands().
  if (name.empty()) return true;
  for (const Command* c : allCommands())
    if (c->declaration().name == name) return true;
  return false;
}

// The program's own files, kept in Kvoc under the folder it is started in.
void dataFiles(std::ostream& os, const Lang& l) {
  tagged(os, std::string(io::kDataDirName) + "/",
         l.t("Папка данных программы в текущей папке (при запуске из меню — в домашней папке); создается при "
             "первом запуске.",
             "The program's data folder in the current folder (the home folder when started from the menu); "
             "made at the first start."));
  tagged(os, io::kLastDataFile,
         l.t("Последние введенные данные: сохраняются при выходе и загружаются при запуске.",
             "The last-entered data: written on closing, read at the start."));
  tagged(os, io::kSettingsFile, l.t("Настройки программы.", "The program's settings."));
  tagged(os, io::kUsersFile,
         l.t("Список пользователей; данные каждого пользователя — в своем файле рядом.",
             "The list of users; each user's card in a file of its own beside it."));
  tagged(os, io::kCounterFile, l.t("Счетчик номеров расчетов в отчетах.", "The counter of the reports' calculation numbers."));
  tagged(os, io::kRecentFile, l.t("Последние открытые файлы.", "The files opened last."));
  tagged(os, "/usr/share/tarikon/Ot.lrf, /usr/share/tarikon/Tbl.lrf",
         l.t("Шаблоны отчета. Ищутся в текущей папке, затем в share/tarikon того дерева, из которого запущена "
             "программа.",
             "The report templates. Looked for in the current folder, then in share/tarikon of the tree the "
             "program runs from."));
  tagged(os, "/usr/share/tarikon/examples/", l.t("Примеры точек учета (файлы .dU).", "Example metering points (.dU files)."));
}

// Each example carries its own English line, because file names in the example change with the
// language.
constexpr Example kCalcExamples[] = {
    {"run", "tarikon-calc run точка.dU", "Расчет точки учета из файла, как в окне программы:",
     "tarikon-calc run point.dU", "A metering point from a file, computed as the window computes it:"},
    {"run", "tarikon-calc run --defaults --set NameIzmTrub=Ввод --json",
     "Расчет значений по умолчанию с правкой поля, ответ в JSON:",
     "tarikon-calc run --defaults --set NameIzmTrub=Inlet --json",
     "The default values with one field edited, the answer in JSON:"},
    {"batch", "tarikon-calc batch точки/ -o итог.csv", "Проверка всех файлов .dU в папке, таблица в CSV:",
     "tarikon-calc batch points/ -o summary.csv", "Every .dU file of a folder checked, the table as CSV:"},
    {"report", "tarikon-calc report точка.dU -o отчет.pdf", "Отчет в PDF без окна:",
     "tarikon-calc report point.dU -o report.pdf", "The report as PDF, without a window:"},
    {"gas", "tarikon-calc gas gost30319.2 --T 293,15 --p 0,101325 --rhoc 0,68 --n2 1 --co2 0,5",
     "Свойства газа по ГОСТ 30319.2:",
     "tarikon-calc gas gost30319.2 --T 293,15 --p 0,101325 --rhoc 0,68 --n2 1 --co2 0,5",
     "Gas properties by GOST 30319.2:"},
    {"eval", "tarikon-calc eval \"0,1+0,002*20\"", "Значение формулы погрешности:",
     "tarikon-calc eval \"0,1+0,002*20\"", "The value of an error formula:"},
    {"help", "tarikon-calc help PizbStr", "Справка по полю ввода: что это, единица, откуда берется, проверки:",
     "tarikon-calc help PizbStr", "The help of an input (in Russian): what it is, its unit, where it comes from, its checks:"},
    {"help", "tarikon-calc help 5", "Справка по сообщению [5]: почему оно выведено и что делать:",
     "tarikon-calc help 5", "The help of message [5] (in Russian): why it came and what to do:"},
};

constexpr Example kGuiExamples[] = {
    {"", "tarikon точка.dU", "Запуск с загрузкой файла:", "tarikon point.dU", "Start and load a file:"},
    {"", "tarikon --check", "Проверка установки без окна:", "tarikon --check",
     "Check the installation without the window (no display needed):"},
};

// Every character of a page outside ASCII, with the ASCII that stands for it where the terminal
// has no such glyph (groff's fallback characters): Russian transliterated, symbols spelt out.
std::string_view asciiFor(char32_t c) {
  // Indexed by code point minus 0x410: the 32 capitals come first, then the 32 lower-case letters.
  // Ё and ё lie outside that range and are handled below. Any character not listed falls back to
  // "?".
  static constexpr std::string_view kCyrillic[] = {
      "A", "B",  "V",  "G",  "D",    "E", "Zh", "Z", "I", "Y",  "K",  "L",  "M",  "N",  "O", "P",
      "R", "S",  "T",  "U",  "F",    "Kh", "Ts", "Ch", "Sh", "Shch", "", "Y", "", "E", "Yu", "Ya",
      "a", "b",  "v",  "g",  "d",    "e", "zh", "z", "i", "y",  "k",  "l",  "m",  "n",  "o", "p",
      "r", "s",  "t",  "u",  "f",    "kh", "ts", "ch", "sh", "shch", "", "y", "", "e", "yu", "ya"};
  if (c >= 0x410 && c <= 0x44F) return kCyrillic[c - 0x410];
  switch (c) {
    case 0x401: return "Yo";
    case 0x451: return "yo";
    case 0xB0: return "deg";
    case 0xB1: return "+/-";
    case 0xB2: return "2";
    case 0xB3: return "3";
    case 0xB5: case 0x3BC: return "u";
    case 0xB7: return ".";
    case 0xAB: return "<<";
    case 0xBB: return ">>";
    case 0xD7: return "x";
    case 0x394: return "Delta";
    case 0x3B4: return "delta";
    case 0x3C1: return "rho";
    case 0x3C3: return "sigma";
    case 0x3C0: return "pi";
    case 0x3C6: return "phi";
    case 0x2013: return "-";
    case 0x2014: return "--";
    case 0x2018: case 0x2019: return "'";
    case 0x201C: case 0x201D: case 0x201E: return "\"";
    case 0x2026: return "...";
    case 0x2116: return "No.";
    case 0x2192: return "->";
    case 0x2208: return "in";
    case 0x221A: return "sqrt";
    case 0x2264: return "<=";
    case 0x2265: return ">=";
    case 0x2248: return "~";
    case 0x2260: return "!=";
    case 0x2030: return "o/oo";
    case 0x2082: return "2";
    default: return "?";
  }
}

// The page with a fallback (.fchar) for every character outside ASCII it holds, after its first
// comment line: groff uses them only on a device without the glyph.
std::string withFallbacks(const std::string& page) {
  // Decodes UTF-8 by hand, taking the sequence length from the lead byte. For "д" (D0 B4): n is 2,
  // the mask 0xFF >> 3 keeps 0x10, and (0x10 << 6) | 0x34 gives 0x434. A sequence cut short by the
  // end of the page stops the scan.
  std::set<char32_t> used;
  for (std::size_t i = 0; i < page.size();) {
    const auto b = static_cast<unsigned char>(page[i]);
    int n = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
    if (i + n > page.size()) break;
    char32_t c = n == 1 ? b : b & (0xFF >> (n + 1));
    for (int k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(page[i + k]) & 0x3F);
    // The std::set keeps each character once, in code-point order, so the .fchar lines come out
    // sorted without repeats.
    if (c >= 0x80) used.insert(c);
    i += n;
  }
  std::ostringstream os;
  for (char32_t c : used) {
    char code[16];
    // Four hex digits at least, as the \[uXXXX] name needs. 0x434 gives \[u0434].
    std::snprintf(code, sizeof code, "%04X", static_cast<unsigned>(c));
    std::string ascii(asciiFor(c));
    // A bare double quote in the fallback is written as \(dq, the same escape roffArg uses.
    if (ascii == "\"") ascii = "\\(dq";
    os << ".fchar \\[u" << code << "] " << ascii << "\n";
  }
  // Keeps the "-*- coding -*-" line written by header as the page's first line, with the fallbacks
  // following it.
  const std::size_t firstLine = page.find('\n') + 1;
  return page.substr(0, firstLine) + os.str() + page.substr(firstLine);
}

// ---- bash -----------------------------------------------------------------------------------

// A word list for compgen -W, in single quotes.
std::string quotedWords(const std::vector<std::string>& words) {
  // Inside single quotes a quote is written as '\'': close the quote, add an escaped quote,
  // reopen. Words are separated by one space, with none before the first.
  std::string r = "'";
  for (const std::string& w : words) {
    if (r.size() > 1) r += ' ';
    for (char c : w) r += c == '\'' ? std::string("'\\''") : std::string(1, c);
  }
  return r + "'";
}

// The extensions named in a placeholder, after a name in capitals: "ФАЙЛ.csv|ФАЙЛ.json" -> csv
// json; "[ФАЙЛ.dU | ...]" and "A.dU B.dU" -> dU.
std::vector<std::string> extensions(std::string_view placeholder) {
  // A dot counts only after a Latin capital or a non-ASCII byte, that is, after a name like ФАЙЛ
  // or A. The dots of "..." follow a space or another dot, so they are ignored. Each extension is
  // recorded once, so "A.dU B.dU" gives one "dU".
  std::vector<std::string> r;
  for (std::size_t at = placeholder.find('.'); at != std::string_view::npos; at = placeholder.find('.', at + 1)) {
    const auto before = at == 0 ? 0 : static_cast<unsigned char>(placeholder[at - 1]);
    if (!(before >= 0x80 || (before >= 'A' && before <= 'Z'))) continue;
    std::size_t e = at + 1;
    while (e < placeholder.size() && std::isalnum(static_cast<unsigned char>(placeholder[e]))) ++e;
    if (e > at + 1 && std::find(r.begin(), r.end(), placeholder.substr(at + 1, e - at - 1)) == r.end())
      r.emplace_back(placeholder.substr(at + 1, e - at - 1));
  }
  return r;
}

// The words of a choice: ",|." -> "," and "."; "level=А|Б|В|Г|sto|decree|percent=X" -> level=А …
// level=Г, sto, decree and percent= (a value in capitals is the user's to type; values after
// KEY=VALUE that are not lower-case words are more values of the same KEY). None when it is no choice.
std::vector<std::string> choiceWords(std::string_view placeholder) {
  // Trace of "level=А|Б|В|Г|sto|decree|percent=X": "level=А" sets the key "level=" and gives
  // "level=А". "Б" is not a literal, so the key stays and it gives "level=Б". "sto" and "decree"
  // are literals; each clears the key and stands alone. In "percent=X" the value X is typed, so
  // only "percent=" remains.
  if (placeholder.find('|') == std::string_view::npos) return {};
  std::vector<std::string_view> alternatives;
  std::size_t b = 0;
  for (std::size_t e; (e = placeholder.find('|', b)) != std::string_view::npos; b = e + 1)
    alternatives.push_back(placeholder.substr(b, e - b));
  alternatives.push_back(placeholder.substr(b));
  // An empty word never passes, so "a||b" or "x=" cannot yield an empty choice.
  const auto all = [](std::string_view w, auto test) {
    return !w.empty() && std::all_of(w.begin(), w.end(), [&](char c) { return test(static_cast<unsigned char>(c)); });
  };
  const auto literal = [&](std::string_view w) { return all(w, [](unsigned char u) { return u < 0x80 && !std::isupper(u); }); };
  // A value for the user to type: Latin capitals (X, N), or a Cyrillic word in capitals (УРОВЕНЬ);
  // one Cyrillic letter is a value itself (the levels А…Г).
  const auto typed = [&](std::string_view w) {
    return all(w, [](unsigned char u) { return u < 0x80 && std::isupper(u); }) ||
           (w.size() > 2 && all(w, [](unsigned char u) { return u >= 0x80; }));
  };
  std::vector<std::string> words;
  std::string key;
  for (std::string_view alt : alternatives) {
    std::string_view value = alt;
    if (const auto eq = alt.find('='); eq != std::string_view::npos) {
      key = alt.substr(0, eq + 1);
      value = alt.substr(eq + 1);
    } else if (key.empty() || literal(alt)) {
      key.clear();
      // An alternative without a key that is not a lower-case ASCII word, such as "ФАЙЛ" or "X",
      // means the placeholder is not a list of choices.
      if (!literal(alt)) return {};
      words.emplace_back(alt);
      continue;
    }
    words.push_back(typed(value) ? key : key + std::string(value));
  }
  return words;
}

// The shell call that offers what a placeholder stands for.
std::string valueCompletion(const Option* o, std::string_view placeholder, std::string_view prefix) {
  // Checks run in priority order: the --set option, methods, fields, then file extensions, folders
  // and finally choices. A placeholder matching several takes the first.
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
  // Called with no patterns, _files offers directories only.
  if (placeholder.find("ПАПКА") != std::string_view::npos) return std::string(prefix) + "_files";
  if (const std::vector<std::string> words = choiceWords(placeholder); !words.empty()) {
    // A word ending in "=" expects a value typed after it, so nospace keeps the cursor right after
    // the "=".
    const bool open = std::any_of(words.begin(), words.end(), [](const std::string& w) { return w.ends_with('='); });
    return std::string(open ? "compopt -o nospace 2>/dev/null; " : "") + "COMPREPLY=($(compgen -W " +
           quotedWords(words) + " -- \"$cur\"))";
  }
  return "";  // a number or a name the program cannot guess
}

// What every script shares: folders, and files by the patterns of their extensions.
void commonFunctions(std::ostream& os, std::string_view prefix) {
  // Directories are always offered, so the user can descend into them. compgen -X "!*.p" drops
  // every file not ending in .p. IFS set to a newline keeps names with spaces as single words.
  os << prefix << "_files() {\n"
     << "  local IFS=$'\\n' pattern\n"
     << "  compopt -o filenames 2>/dev/null\n"
     << "  COMPREPLY=($(compgen -d -- \"$cur\"))\n"
     << "  for pattern in \"$@\"; do COMPREPLY+=($(compgen -f -X \"!*.$pattern\" -- \"$cur\")); done\n"
     << "}\n";
}

}  // namespace

std::string calcManPage(Language language) {
  const Lang l{language};
  std::ostringstream os;
  header(os, l, "tarikon-calc", l.t("расчеты Тарикона из командной строки", "Tarikon's calculations from the command line"));
  section(os, l.t("СИНТАКСИС", "SYNOPSIS"));
  // ".br" forces a line break between synopsis lines, since the page is set with filling on.
  os << bold("tarikon-calc") << " " << bold("--version") << "\n.br\n"
     << bold("tarikon-calc") << " " << bold("--help") << "\n";
  for (const Command* c : allCommands()) {
    os << ".br\n";
    synopsisLine(os, l, "tarikon-calc", &c->declaration());
  }
  section(os, l.t("ОПИСАНИЕ", "DESCRIPTION"));
  paragraph(os, l.t("tarikon-calc выполняет расчеты программы Тарикон без окна: погрешность или неопределенность "
                    "измерений объема газа, приведенного к стандартным условиям, по данным точки учета из файла .dU, "
                    "свойства газа, формулы погрешности, отчеты и проверку многих точек сразу. Каждая команда "
                    "рассчитывает так же, как окно программы через секунду после последней правки.",
                    "tarikon-calc does the calculations of Tarikon without a window: the error or uncertainty of "
                    "the measured gas volume reduced to standard conditions, from a metering point's .dU file, gas "
                    "properties, error formulas, reports and the check of many points at once. Every command "
                    "computes as the program's window does one second after the last edit."));
  paragraph(os, l.t("Числа в полях ввода пишутся с десятичным разделителем --sep (по умолчанию запятая). Все тексты "
                    "программы на русском языке, вывод в UTF-8.",
                    "Numbers in inputs are written with the decimal separator of --sep (a comma by default). The "
                    "program's own texts (messages, results, reports) are Russian; the output is UTF-8. "
                    "The Russian manual page: man -L ru tarikon-calc."));
  section(os, l.t("ПАРАМЕТРЫ", "OPTIONS"));
  tagged(os, "--version", l.t("Показать версию и выйти.", "Print the version and exit."));
  tagged(os, "--help, -h", l.t("Показать параметры всех команд и выйти.", "Print the options of every command and exit."));
  section(os, l.t("КОМАНДЫ", "COMMANDS"));
  for (const Command* c : allCommands()) {
    const CommandDecl& d = c->declaration();
    os << ".SS " << roffArg(d.name) << "\n";
    os << ".PP\n";
    synopsisLine(os, l, "tarikon-calc", &d);
    // The summary is translated first, then made into a sentence, so the capital and full stop
    // apply to the text actually shown.
    paragraph(os, sentence(l.text(d.summary)));
    for (const Option& o : d.options) optionItem(os, l, o);
    notesParagraph(os, l, d);
  }
  section(os, l.t("КОД ВЫХОДА", "EXIT STATUS"));
  tagged(os, "0", l.t("Команда выполнена; для расчета — без блокирующих сообщений и с соблюдением включенных требований.",
                      "Done; for a calculation: no blocking message, and every requirement switched on is met."));
  tagged(os, "1", l.t("Результат получен, но есть блокирующее сообщение, не соблюдено требование или формула ошибочна "
                      "(подробности у каждой команды выше).",
                      "A result, but a blocking message, a requirement not met or a wrong formula (see each command "
                      "above)."));
  tagged(os, "2", l.t("Ошибка в аргументах, файл не найден, не прочитан или не записан.",
                      "A usage error, or a file not found, not read or not written."));
  tagged(os, "3", l.t("Внутренняя ошибка программы.", "A failure inside the program."));
  section(os, l.t("ФАЙЛЫ", "FILES"));
  dataFiles(os, l);
  examples(os, l, kCalcExamples, isCommand);
  section(os, l.t("СМ. ТАКЖЕ", "SEE ALSO"));
  os << ".BR tarikon (1)\n";
  // Applied last, so every character on the finished page gets a fallback.
  return withFallbacks(os.str());
}

std::string guiManPage(Language language) {
  const Lang l{language};
  std::ostringstream os;
  header(os, l, "tarikon", l.t(kGuiDecl.summary, "Tarikon: error and uncertainty of gas volume measurement"));
  section(os, l.t("СИНТАКСИС", "SYNOPSIS"));
  // The program's own declaration, so its command name is not repeated after "tarikon".
  synopsisLine(os, l, "tarikon", &kGuiDecl);
  section(os, l.t("ОПИСАНИЕ", "DESCRIPTION"));
  paragraph(os, l.t("Тарикон рассчитывает для точки учета газа — расходомера или счетчика, вычислителя, средств "
                    "измерений температуры, давления и плотности и состава газа — погрешность объема газа, "
                    "приведенного к стандартным условиям, по ГОСТ Р 8.740-2023 или его неопределенность по ГОСТ "
                    "8.611-2013, проверяет ее по требованиям к точности, заполняет таблицу контрольных точек, "
                    "сохраняет и загружает файлы .dU и печатает отчет.",
                    "Tarikon computes, for a gas metering point (a flowmeter or gas meter, a computing device, "
                    "temperature, pressure and density instruments and the gas composition), the error of the gas "
                    "volume reduced to standard conditions by GOST R 8.740-2023 or its uncertainty by GOST "
                    "8.611-2013, checks it against the accuracy requirements, fills the control-point table, saves "
                    "and loads .dU files and prints a report. Its window and texts are Russian."));
  paragraph(os, l.t("Кнопки «Рассчитать» нет: через секунду после последней правки программа читает все поля, "
                    "перечисляет ошибки нумерованными сообщениями или показывает бюджет погрешности по строкам. "
                    "Расчеты без окна — в tarikon-calc(1).",
                    "There is no \"calculate\" button: one second after the last edit the program reads every "
                    "input and lists what is wrong as numbered messages, or shows the error budget line by line. "
                    "The calculations without a window: tarikon-calc(1). The Russian manual page: man -L ru "
                    "tarikon."));
  section(os, l.t("ПАРАМЕТРЫ", "OPTIONS"));
  // The file operand is not an Option, so its tag and help are written here by hand.
  tagged(os, l.placeholder(kGuiFileOperand), l.text(kGuiFileHelp));
  for (const Option& o : kGuiDecl.options) optionItem(os, l, o);
  section(os, l.t("КОД ВЫХОДА", "EXIT STATUS"));
  tagged(os, "0", l.t("Окно закрыто; с --check — рабочая область доступна и файл (если задан) прочитан.",
                      "The window was closed; with --check: the working area is available and the file (if any) "
                      "was read."));
  tagged(os, "1", l.t("С --check: рабочая область недоступна или файл не прочитан.",
                      "With --check: the working area is not available or the file was not read."));
  tagged(os, "2", l.t("Ошибка в аргументах или вывод не записан.", "A usage error, or the output could not be written."));
  section(os, l.t("ФАЙЛЫ", "FILES"));
  dataFiles(os, l);
  tagged(os, "/usr/share/applications/tarikon.desktop",
         l.t("Пункт меню (Наука → Инженерия); файлы .dU (тип application/x-tarikon) открываются в программе "
             "двойным щелчком.",
             "The menu entry (Science, Engineering); a double-click opens a .dU file (type application/x-tarikon) "
             "in the program."));
  // The GUI examples have empty commands, so all of them pass isCommand.
  examples(os, l, kGuiExamples, isCommand);
  section(os, l.t("СМ. ТАКЖЕ", "SEE ALSO"));
  os << ".BR tarikon\\-calc (1)\n";
  return withFallbacks(os.str());
}

std::vector<std::string> untranslatedTexts() {
  std::vector<std::string> missing;
  // Lists each Russian text that has no English entry, once. An empty result means both English
  // pages are fully translated.
  const auto need = [&missing](std::string_view text) {
    if (!englishText(text) && std::find(missing.begin(), missing.end(), text) == missing.end())
      missing.emplace_back(text);
  };
  const auto needWords = [&missing](std::string_view placeholder) {
    std::vector<std::string> words;
    englishPlaceholder(placeholder, &words);
    for (std::string& w : words)
      if (std::find(missing.begin(), missing.end(), w) == missing.end()) missing.push_back(std::move(w));
  };
  std::vector<const CommandDecl*> decls{&kGuiDecl};
  for (const Command* c : allCommands()) decls.push_back(&c->declaration());
  for (const CommandDecl* d : decls) {
    // The GUI summary is skipped because guiManPage gives its English directly through l.t.
    if (d != &kGuiDecl) need(d->summary);
    for (const std::string& item : synopsisItems(*d)) needWords(item);
    for (const Option& o : d->options) need(o.help);
    for (const std::string& p : noteParagraphs(*d)) need(p);
  }
  // kGuiFileHelp is no option's help, so it is not reached by the loop above.
  need(kGuiFileHelp);
  return missing;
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
  // Once the word holds "=", the name is complete and nothing is offered. nospace keeps the cursor
  // right after "=" or "[".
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
  // The first word is a command name or one of the two program-wide options.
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
    // Every option and alias can be completed after "-". An option that takes a value gets a
    // branch on the previous word; when there is nothing to offer, the branch is ":" and a return,
    // so option names are not suggested as its value.
    for (const Option& o : d.options) {
      words.emplace_back(o.name);
      if (!o.alias.empty()) words.emplace_back(o.alias);
      if (o.value.empty()) continue;
      std::string pattern(o.name);
      if (!o.alias.empty()) pattern += "|" + std::string(o.alias);
      const std::string call = valueCompletion(&o, o.value, p);
      values << "        " << pattern << ") " << (call.empty() ? ":" : call) << "; return ;;\n";
    }
    // The inner case is written only when at least one option of the command takes a value.
    if (!values.str().empty()) os << "      case $prev in\n" << values.str() << "      esac\n";
    os << "      if [[ $cur == -* ]]; then\n"
       << "        COMPREPLY=($(compgen -W " << quotedWords(words) << " -- \"$cur\"))\n"
       << "        return\n"
       << "      fi\n";
    const std::string operands = std::string(d.leadingOperands) + " " + std::string(d.trailingOperands);
    const std::string call = valueCompletion(nullptr, operands, p);
    // Only a function call such as _files is kept for operands. A compgen choice list (starting
    // with "COMPREPLY") drawn from the operand text is dropped.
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
  // The GUI takes no command word: a word starting with "-" completes to an option, and anything
  // else completes as the file operand.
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
