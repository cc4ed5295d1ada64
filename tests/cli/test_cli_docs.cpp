// The manual pages and the bash completion: every command and option of the declarations is in
// them, man renders the pages without a warning, and the completion offers what a user expects
// at each place of a command line (run by bash itself).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "cli_util.h"
#include "command.h"
#include "docs.h"
#include "gui_options.h"
#include "util/temp_dir.h"

namespace fs = std::filesystem;
using namespace tarikon::cli;

namespace {

// How the pages write an option: every hyphen of it as roff's minus sign.
std::string roffName(std::string_view s) {
  std::string r;
  for (char c : s) r += c == '-' ? std::string("\\-") : std::string(1, c);
  return r;
}

std::string shellOutput(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  std::array<char, 4096> buf{};
  std::size_t n = 0;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  pclose(p);
  return out;
}

class Docs : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir / "папка");
    for (const char* f : {"точка.dU", "B.DU", "заметки.txt", "отчет.pdf", "итог.csv"}) std::ofstream(dir / f) << "x";
  }

  fs::path write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name) << text;
    return dir / name;
  }

  // What the completion offers for the words typed so far (the last one being completed), one
  // word a line, in the folder with the test files.
  std::string complete(const fs::path& script, const std::string& function, const std::vector<std::string>& words) {
    std::string array;
    for (const std::string& w : words) array += " " + shellQuote(w);
    const std::string body = "cd " + shellQuote(dir.string()) + " && source " + shellQuote(script.string()) +
                             " && COMP_WORDS=(" + array + ") && COMP_CWORD=" + std::to_string(words.size() - 1) +
                             " && " + function + "; printf '%s\\n' \"${COMPREPLY[@]}\"";
    return shellOutput("bash -c " + shellQuote(body) + " 2>&1");
  }

  tarikon::test::TempDir temp{"tarikon_docs"};
  const fs::path dir = temp.path();
};

TEST_F(Docs, EveryCommandAndOptionIsInThePagesAndTheCompletion) {
  const std::string page = docs::calcManPage();
  const std::string completion = docs::calcCompletion();
  for (const Command* c : allCommands()) {
    const CommandDecl& d = c->declaration();
    EXPECT_NE(page.find(".SS \"" + std::string(d.name) + "\""), std::string::npos) << d.name;
    if (d.summary.find('-') == std::string_view::npos) {
      EXPECT_NE(page.find(d.summary.substr(2)), std::string::npos) << d.name;
    }
    EXPECT_NE(completion.find("    " + std::string(d.name) + ")\n"), std::string::npos) << d.name;
    for (const Option& o : d.options) {
      EXPECT_NE(page.find("\\fB" + roffName(o.name) + "\\fR"), std::string::npos) << d.name << " " << o.name;
      EXPECT_NE(completion.find(std::string(o.name)), std::string::npos) << d.name << " " << o.name;
      if (!o.alias.empty()) {
        EXPECT_NE(page.find("\\fB" + roffName(o.alias) + "\\fR"), std::string::npos) << o.alias;
      }
    }
  }
  const std::string gui = docs::guiManPage();
  for (const Option& o : kGuiDecl.options) {
    EXPECT_NE(gui.find("\\fB" + roffName(o.name) + "\\fR"), std::string::npos) << o.name;
    EXPECT_NE(docs::guiCompletion().find(std::string(o.name)), std::string::npos) << o.name;
  }
  for (const std::string& p : {page, gui})
    for (const char* section : {".SH \"ИМЯ\"", ".SH \"СИНТАКСИС\"", ".SH \"КОД ВЫХОДА\"", ".SH \"ФАЙЛЫ\"",
                                ".SH \"ПРИМЕРЫ\"", "Kvoc/nastrprg.dU"})
      EXPECT_NE(p.find(section), std::string::npos) << section;
  // The English pages: the same commands and options, with the sections English readers look for.
  const std::string english = docs::calcManPage(docs::Language::English);
  for (const Command* c : allCommands()) {
    EXPECT_NE(english.find(".SS \"" + std::string(c->declaration().name) + "\""), std::string::npos);
    for (const Option& o : c->declaration().options)
      EXPECT_NE(english.find("\\fB" + roffName(o.name) + "\\fR"), std::string::npos) << o.name;
  }
  for (const std::string& p : {english, docs::guiManPage(docs::Language::English)})
    for (const char* section : {".SH \"NAME\"", ".SH \"SYNOPSIS\"", ".SH \"EXIT STATUS\"", ".SH \"FILES\"",
                                ".SH \"EXAMPLES\"", "Kvoc/nastrprg.dU"})
      EXPECT_NE(p.find(section), std::string::npos) << section;
  EXPECT_NE(english.find("\\fINAME=VALUE\\fR"), std::string::npos);
}

// A command or option added in Russian needs its English (calc/docs_english.cpp), or the English
// pages show it in Russian.
TEST_F(Docs, EveryDeclaredTextHasItsEnglish) {
  std::string missing;
  for (const std::string& t : docs::untranslatedTexts()) missing += "\n  " + t;
  EXPECT_TRUE(missing.empty()) << "no English in calc/docs_english.cpp for:" << missing;
}

// Every page renders without a warning in a UTF-8 locale and in the C locale (a terminal without
// UTF-8: the Russian letters and symbols are transliterated, not dropped), its name line and synopsis
// whole.
TEST_F(Docs, ManRendersEveryPageInAnyLocaleWithoutWarnings) {
  if (shellOutput("command -v man").empty()) GTEST_SKIP() << "man is not installed";
  using docs::Language;
  const struct {
    const char* file;
    std::string text;
    const char* utf8;  // what the page shows in a UTF-8 locale
    const char* c;     // and in the C locale
  } pages[] = {
      {"tarikon-calc.ru.1", docs::calcManPage(Language::Russian), "КОД ВЫХОДА", "KOD VYKhODA"},
      {"tarikon.ru.1", docs::guiManPage(Language::Russian), "КОД ВЫХОДА", "KOD VYKhODA"},
      {"tarikon-calc.1", docs::calcManPage(Language::English), "EXIT STATUS", "EXIT STATUS"},
      {"tarikon.1", docs::guiManPage(Language::English), "EXIT STATUS", "EXIT STATUS"},
  };
  std::map<std::string, std::string> shown;  // "file locale" -> the rendered page
  for (const auto& p : pages) {
    const fs::path page = write(p.file, p.text);
    const bool russian = std::string_view(p.file).find(".ru.") != std::string_view::npos;
    // An English page is plain ASCII but for a few symbols: the C locale is the case that matters.
    for (const char* locale : russian ? std::vector<const char*>{"C.UTF-8", "C"} : std::vector<const char*>{"C"}) {
      const std::string rendered = shellOutput(std::string("LC_ALL=") + locale + " MANWIDTH=100 man --warnings -l " +
                                               shellQuote(page.string()) + " 2>&1");
      shown[std::string(p.file) + " " + locale] = rendered;
      const std::string_view name = std::string_view(p.file).substr(0, std::string_view(p.file).find('.'));
      EXPECT_NE(rendered.find(std::string(name) + " - "), std::string::npos) << p.file << " " << locale << rendered;
      EXPECT_NE(rendered.find(std::string_view(locale) == "C" ? p.c : p.utf8), std::string::npos)
          << p.file << " " << locale << rendered;
      EXPECT_EQ(rendered.find("warning"), std::string::npos) << p.file << " " << locale << rendered;
      EXPECT_EQ(rendered.find("\\f"), std::string::npos) << p.file << " " << locale << rendered;
      if (std::string_view(locale) == "C") {
        EXPECT_TRUE(std::all_of(rendered.begin(), rendered.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
            << p.file << rendered;
      }
    }
  }
  // Options are written so that they can be copied into a terminal: ASCII hyphens.
  const std::string& russian = shown["tarikon-calc.ru.1 C.UTF-8"];
  EXPECT_NE(russian.find("--set ИМЯ=ЗНАЧЕНИЕ"), std::string::npos) << russian;
  EXPECT_NE(russian.find("tarikon-calc run"), std::string::npos) << russian;
  const std::string& english = shown["tarikon-calc.1 C"];
  EXPECT_NE(english.find("--set NAME=VALUE"), std::string::npos) << english;
}

TEST_F(Docs, CompletionOffersCommandsOptionsMethodsNamesAndFiles) {
  const fs::path calc = write("calc.bash", docs::calcCompletion());
  const fs::path gui = write("gui.bash", docs::guiCompletion());
  EXPECT_EQ(shellOutput("bash -c " + shellQuote("source " + shellQuote(calc.string()) + " && complete -p tarikon-calc")),
            "complete -F _tarikon_calc tarikon-calc\n");
  struct Case {
    std::vector<std::string> words;
    std::vector<std::string> offered;
    std::vector<std::string> notOffered;
  };
  const Case cases[] = {
      {{"tarikon-calc", ""}, {"run", "batch", "gas", "--help", "--version"}, {"точка.dU"}},
      {{"tarikon-calc", "r"}, {"run", "report"}, {"batch"}},
      {{"tarikon-calc", "gas", "gost"}, {"gost30319.2", "gost30319.3", "gost8662"}, {"mr113"}},
      {{"tarikon-calc", "run", "--set", "NameIzm"}, {"NameIzmTrub="}, {}},
      {{"tarikon-calc", "run", "--sep", ""}, {",", "."}, {}},
      {{"tarikon-calc", "batch", "-"}, {"-o", "--output", "-j", "--jobs", "--sep"}, {"--json"}},
      {{"tarikon-calc", "run", ""}, {"точка.dU", "B.DU", "папка"}, {"заметки.txt", "отчет.pdf"}},
      {{"tarikon-calc", "batch", "точка.dU", ""}, {"точка.dU", "папка"}, {"итог.csv"}},
      {{"tarikon-calc", "batch", "-o", ""}, {"итог.csv", "папка"}, {"точка.dU"}},
      {{"tarikon-calc", "report", "точка.dU", "-o", ""}, {"отчет.pdf"}, {"точка.dU", "итог.csv"}},
      {{"tarikon-calc", "eval", ""}, {}, {"точка.dU"}},
      {{"tarikon-calc", "diff", ""}, {"точка.dU", "B.DU", "папка"}, {"заметки.txt", "итог.csv"}},
      {{"tarikon-calc", "diff", "точка.dU", ""}, {"точка.dU", "B.DU"}, {"отчет.pdf"}},
      {{"tarikon-calc", "allow", "--target", ""},
       {"level=А", "level=Б", "level=В", "level=Г", "sto", "decree", "percent="},
       {"А", "X", "percent=X", "точка.dU"}},
      {{"tarikon-calc", "plot", "--target", "le"}, {"level=А", "level=Г"}, {"sto"}},
  };
  for (const Case& c : cases) {
    const std::string out = complete(calc, "_tarikon_calc", c.words);
    const std::string lines = "\n" + out;
    for (const std::string& w : c.offered)
      EXPECT_NE(lines.find("\n" + w + "\n"), std::string::npos) << c.words.back() << " lacks " << w << ":\n" << out;
    for (const std::string& w : c.notOffered)
      EXPECT_EQ(lines.find("\n" + w + "\n"), std::string::npos) << c.words.back() << " offers " << w << ":\n" << out;
  }
  const std::string out = "\n" + complete(gui, "_tarikon", {"tarikon", ""});
  EXPECT_NE(out.find("\nточка.dU\n"), std::string::npos) << out;
  EXPECT_EQ(out.find("\nзаметки.txt\n"), std::string::npos) << out;
  EXPECT_NE(("\n" + complete(gui, "_tarikon", {"tarikon", "--c"})).find("\n--check\n"), std::string::npos);
}

}  // namespace
