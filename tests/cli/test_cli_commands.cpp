// The tarikon-calc commands run in process: both output streams and the exit code of the
// main paths and of the usage errors, the usage text generated from the declared options,
// and the real program giving exactly what the library gives.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "calc/main_form.h"
#include "cli.h"
#include "cli_util.h"
#include "command.h"
#include "util/command_runner.h"
#include "text/number.h"

namespace {

using Outcome = tarikon::test::CommandOutcome;
constexpr auto& run = tarikon::test::runCommand;

std::string joined(const std::vector<std::string>& args) {
  std::string s;
  for (const auto& a : args) s += (s.empty() ? "" : " ") + a;
  return s;
}

// A complete metering point that raises no message: measured gas parameters, the ranges of the
// temperature, pressure and atmospheric-pressure instruments and of the flowmeter, one control
// point with its conditions.
const std::vector<std::string> kCalcOk = {
    "run",   "--defaults",         "--set", "Tstr=10",           "--set", "PizbStr=0,5",     "--set",
    "PbarStr=750",                 "--set", "RstStr=0,68",       "--set", "PizbPredstr=1,6", "--set",
    "KTPminStr=0,2",               "--set", "Tip_rst=0",         "--set", "TminStr=-50",     "--set",
    "TmaxStr=50",                  "--set", "TipIzmBar=0",       "--set", "PbarMinStr=600",  "--set",
    "PbarMaxStr=800",              "--set", "QpredMinStr=10",    "--set", "QpredMaxStr=100", "--set",
    "Diap1minStr=10",              "--set", "KT1str=50",         "--set", "KTTminStr=0",     "--set",
    "KTTmaxStr=20",                "--set", "KTPmaxStr=1"};

std::vector<std::string> with(std::vector<std::string> args, std::initializer_list<std::string> more) {
  args.insert(args.end(), more);
  return args;
}

TEST(CliCommands, UsageErrorsGoToTheErrorStreamWithExitTwo) {
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const Case cases[] = {
      {{"eval"}, "eval: не указано выражение"},
      {{"eval", "--json"}, "eval: не указано выражение"},
      {{"eval", "--sep", ";", "1"}, "eval: --sep ждет \",\" или \".\""},
      {{"eval", "--sep", "x", "--bogus"}, "eval: --sep ждет \",\" или \".\""},
      {{"eval", "--sep"}, "eval: нет значения для --sep"},
      {{"eval", "--var"}, "eval: нет значения для --var"},
      {{"eval", "--var", "t"}, "eval: ожидается --var ИМЯ=ЗНАЧЕНИЕ, получено: t"},
      {{"eval", "--var", "T=1", "T"}, "eval: неизвестная переменная: T"},
      {{"eval", "--var", "t=abc", "t"}, "eval: не число для t: abc"},
      {{"eval", "--bogus", "1"}, "eval: неизвестный параметр: --bogus"},
      {{"eval", "1", "2"}, "eval: больше одного выражения: 2"},
      // What a user typed is echoed short and without control characters.
      {{"eval", "--var", "t\x1b[2J"}, "eval: ожидается --var ИМЯ=ЗНАЧЕНИЕ, получено: t\\x1b[2J"},
      {{"eval", "--var", "t=" + std::string(100, '7') + "x"},
       "eval: не число для t: " + std::string(60, '7') + "… (всего 101 байт)"},
      {{"eval", "--b\x1bogus", "1"}, "eval: неизвестный параметр: --b\\x1bogus"},
      {{"gas", "gost\x1b"}, "gas: неизвестный метод: gost\\x1b"},
      {{"gas", "gost8662", "--sep", ";"}, "gas: --sep ждет \",\" или \".\""},
      {{"plot", "--defaults", "-o", "x\x1b.doc"}, "plot: -o ждет файл .svg, .png или .pdf: «x\\x1b.doc»"},
      {{"gas"}, "gas: не указан метод (gost30319.2, gost30319.3, gost8662, mr113)"},
      {{"gas", "--json"}, "gas: неизвестный метод: --json"},
      {{"gas", "gost8662", "--T", "283"}, "gas: нужны --T (К) и --p (МПа)"},
      {{"gas", "gost8662", "--T", "abc", "--p", "5"}, "gas: не число для --T: abc"},
      {{"gas", "gost8662", "--T", "283", "--p"}, "gas: нет значения для --p"},
      {{"gas", "gost8662", "--x", "c1"}, "gas: ожидается --x КОМПОНЕНТ=ДОЛЯ, получено: c1"},
      {{"gas", "gost8662", "--foo", "1"}, "gas: неизвестный параметр: --foo"},
      {{"gas", "gost8662", "--foo"}, "gas: нет значения для --foo"},
      {{"gas", "gost8662", "foo", "bar"}, "gas: не число для foo: bar"},
      {{"gas", "gost30319.3", "--T", "283", "--p", "5", "--x", "bogus=100"},
       "gas gost30319.3: Неизвестный компонент «bogus» для метода ГОСТ 30319.3-2015. Допустимые ключи: n2 co2 c1 c2 c3 "
       "nc4 ic4 nc5 ic5 nc6 nc7 nc8 nc9 nc10 h2 o2 co h2o h2s he ar."},
      {{"run"}, "run: укажите файл .dU или --defaults"},
      {{"run", "--defaults", "extra"}, "run: укажите файл .dU или --defaults"},
      {{"run", "a.dU", "b.dU"}, "run: лишний аргумент: b.dU"},
      {{"run", "--defaults", "--bogus"}, "run: неизвестный параметр: --bogus"},
      {{"run", "--defaults", "-o", "x.pdf"}, "run: неизвестный параметр: -o"},
      {{"run", "--defaults", "--sep", ";"}, "run: --sep ждет \",\" или \".\""},
      {{"run", "--defaults", "--sep"}, "run: --sep ждет \",\" или \".\""},
      {{"run", "--defaults", "--set"}, "run: --set ждет ИМЯ=ЗНАЧЕНИЕ"},
      {{"run", "--defaults", "--set", "=1"}, "run: --set ждет ИМЯ=ЗНАЧЕНИЕ, получено: =1"},
      {{"run", "--defaults", "--set", "NoSuch=1"}, "run: неизвестный элемент: NoSuch"},
      // What a user typed is echoed short and without control characters.
      {{"run", "--defaults", "--set", "No\x1b]0;Such=1"}, "run: неизвестный элемент: No\\x1b]0;Such"},
      {{"run", "--defaults", "--set", "pr_V=" + std::string(100, '7')},
       "run: для pr_V нужно 0 или 1: " + std::string(60, '7') + "… (всего 100 байт)"},
      {{"run", "--defaults", "--set", "TipPer=5"}, "run: для TipPer нужен номер пункта от 0 до 2: 5"},
      {{"run", "--defaults", "--set", "pr_V=2"}, "run: для pr_V нужно 0 или 1: 2"},
      {{"run", "--defaults", "--set", "TabSheet1=1"}, "run: TabSheet1 не является полем ввода"},
      {{"run", "--defaults", "--set", "Ted=K"}, "run: Ted не является полем ввода"},
      {{"run", "--defaults", "--set", "sostav[0,1]=5"}, "run: ячейка sostav[0,1] вне редактируемой части таблицы"},
      {{"run", "--defaults", "--set", "sostav[x,1]=5"},
       "run: ячейка таблицы задается как ИМЯ[столбец,строка]: sostav[x,1]=5"},
      {{"run", "--defaults", "--set", "Tstr[1,1]=5"}, "run: Tstr не таблица"},
      {{"run", "/no/such/file.dU"}, "run: файл не найден: «/no/such/file.dU»"},
      {{"run", "--defaults", "--save", ""}, "run: --save ждет имя файла"},
      {{"form", "--defaults", "--save", "x.dU"}, "form: неизвестный параметр: --save"},
      {{"form", "--defaults", "--set", "TipPer=9"}, "form: для TipPer нужен номер пункта от 0 до 2: 9"},
      {{"report", "--defaults", "-o"}, "report: -o ждет имя файла"},
      {{"report", "--defaults", "--output", "out.doc"}, "report: -o ждет файл .pdf, .html, .htm или .txt: «out.doc»"},
  };
  for (const Case& c : cases) {
    const Outcome r = run(c.args);
    EXPECT_EQ(r.code, 2) << joined(c.args);
    EXPECT_EQ(r.out, "") << joined(c.args);
    EXPECT_EQ(r.err, "tarikon-calc: " + c.err + "\n") << joined(c.args);
  }
}

TEST(CliCommands, MainPathsOfEachCommand) {
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string out;
    std::string err;
  };
  const std::vector<Case> cases = {
      {{"--version"}, 0, "Тарикон 1.0.0.9\n", ""},
      {{"eval", "--var", "t=20", "0,1+0,002*t"}, 0, "0,14\n", ""},
      {{"eval", "--sep", ".", "--var", "t=3", "0.5*t"}, 0, "1.5\n", ""},
      {{"eval", "--", "-t"}, 0, "0\n", ""},
      {{"eval", "1+"}, 1, "", "Отсутствует операнд\n"},
      {{"eval", "--json", "1/(2-2)"}, 1, "{\"code\":7,\"message\":\"Деление на ноль\",\"value\":0.0}\n",
       "Деление на ноль\n"},
      {{"gas", "gost30319.2", "--T", "283.15", "--p", "50", "--rhoc", "0.7", "--n2", "1", "--co2", "1"}, 1, "",
       "Допустимый диапазон давления от 0,1 до 7,5 МПа.\n"},
      {with(kCalcOk, {"--set", "Tstr=abc", "--plain"}), 1, "[1]  Неверное значение температуры газа\n", ""},
  };
  for (const Case& c : cases) {
    const Outcome r = run(c.args);
    EXPECT_EQ(r.code, c.code) << joined(c.args);
    EXPECT_EQ(r.out, c.out) << joined(c.args);
    EXPECT_EQ(r.err, c.err) << joined(c.args);
  }

  // gas prints one "name = value" line per property the method gives.
  const Outcome g = run({"gas", "gost8662", "--T", "283,15", "--p", "5", "--x", "c1=95", "--x", "c2=3", "--x",
                         "n2=1", "--x", "co2=1"});
  EXPECT_EQ(g.code, 0);
  EXPECT_EQ(g.err, "");
  EXPECT_EQ(g.out.rfind("Z = 0,", 0), 0u) << g.out;
  EXPECT_NE(g.out.find("\nw = "), std::string::npos) << g.out;
  const auto gj = nlohmann::json::parse(run({"gas", "gost8662", "--T", "283.15", "--p", "5", "--x", "c1=100", "--json"}).out);
  EXPECT_EQ(gj.at("code"), 0);
  EXPECT_TRUE(gj.at("kappa").is_null());  // GOST R 8.662 gives no isentropic exponent
  EXPECT_GT(gj.at("w").get<double>(), 300.0);

  // A complete point prints its results and its table, nothing on the error stream (--plain: the
  // raw form scripts read, the table tab-separated).
  const Outcome ok = run(with(kCalcOk, {"--plain"}));
  EXPECT_EQ(ok.code, 0) << ok.out;
  EXPECT_EQ(ok.err, "");
  EXPECT_NE(ok.out.find("Относительная погрешность"), std::string::npos) << ok.out;
  EXPECT_NE(ok.out.find("\n50 \t"), std::string::npos) << ok.out;  // the control point's row

  // run --json: the same pass as text, as one JSON line.
  const Outcome rj = run(with(kCalcOk, {"--set", "Tstr=abc", "--json"}));
  EXPECT_EQ(rj.code, 1);
  const auto j = nlohmann::json::parse(rj.out);
  ASSERT_EQ(j["messages"].size(), 1u);
  EXPECT_EQ(j["messages"][0]["n"], 1);
  EXPECT_EQ(j["messages"][0]["text"], "Неверное значение температуры газа");
  EXPECT_EQ(j["report_enabled"], false);
  EXPECT_EQ(j["table"].size(), 10u);

  // form: the value of each kind in text and JSON.
  const Outcome f = run({"form", "--defaults", "--set", "TipPer=2", "--set", "sostav[1,1]=90", "--set", "pr_V=1"});
  EXPECT_EQ(f.code, 0);
  EXPECT_EQ(f.err, "");
  for (const char* line : {"\nTipPer = 2 (", "\npr_V = 1", "\nsostav = [таблица ", "\nPizbStr = 0  (скрыт)\n"})
    EXPECT_NE(f.out.find(line), std::string::npos) << line;
  const auto fj = nlohmann::json::parse(
      run({"form", "--defaults", "--set", "TipPer=2", "--set", "sostav[1,1]=90", "--set", "pr_V=1", "--json"}).out);
  EXPECT_EQ(fj["TipPer"]["index"], 2);
  EXPECT_EQ(fj["pr_V"]["checked"], true);
  EXPECT_EQ(fj["sostav"]["cells"][1][1], "90");
  EXPECT_EQ(fj["Ted"]["text"], "°C");
  EXPECT_EQ(fj["TabSheet1"].contains("text"), false);
  // A text from a file or the command line reaches the terminal with its control characters
  // written out; JSON keeps it as it is.
  const Outcome hostile = run({"form", "--defaults", "--set", "NameIzmTrub=a\x1b[2Jb"});
  EXPECT_EQ(hostile.code, 0);
  EXPECT_EQ(hostile.out.find('\x1b'), std::string::npos);
  EXPECT_NE(("\n" + hostile.out).find("\nNameIzmTrub = a\\x1b[2Jb\n"), std::string::npos);
}

// eval reads a text as a field does: the number reader's cases (blanks, a sign, an exponent, a
// separator at either end, texts that are not numbers) and a formula give the field's value, or
// fail where the field's message is raised.
TEST(CliCommands, EvalReadsTextAsAFieldDoes) {
  const char* const texts[] = {"2,5", " -1,5E3 ", "+3", "+1", " 1", "1e-2", "1E+2", ",5", "5,", "1,2,3", ",",
                               "1e", "e5", "1 2", "--1", "0x10", "inf", "nan", "1e400", "1e-400", "\t7\t",
                               "12a", "2.5", "", "-4", "(0-5)", "0,1+0,002*Q", "Q/2=comment"};
  tarikon::calc::ManualTimer timer;
  tarikon::calc::MainForm m{timer, ','};
  auto& f = m.form();
  m.ClearInputs();
  f.userSetChecked("pr_V", true);
  f.userSetText("Qstr", "500");
  f.userSetText("TauStr", "10");  // Q = 50
  for (const char* text : texts) {
    // The gas temperature as its field reads it: message 1 when it cannot be read.
    f.userSetText("Tstr", text);
    m.recalc().TimerProvTimer();
    const auto r = m.recalc().result();
    const bool fieldReads = !r->raised(1);
    const Outcome e = run({"eval", "--var", "Q=50", "--", text});
    EXPECT_EQ(e.code == 0, fieldReads) << '"' << text << "\" " << e.err;
    if (fieldReads) EXPECT_EQ(e.out, tarikon::text::formatNumber(r->values.t, ',') + "\n") << '"' << text << '"';
  }
}

TEST(CliCommands, UsageTextIsGeneratedFromTheDeclarations) {
  const Outcome help = run({"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(help.out, tarikon::cli::usageText());
  for (const tarikon::cli::Command* c : tarikon::cli::allCommands()) {
    const auto& decl = c->declaration();
    EXPECT_NE(help.out.find("  tarikon-calc " + std::string(decl.name) + " "), std::string::npos) << decl.name;
    EXPECT_NE(help.out.find("\n" + std::string(decl.name) + ": " + std::string(decl.summary) + "\n"), std::string::npos);
    for (const auto& o : c->declaration().options) {
      EXPECT_NE(help.out.find(std::string(o.name) + (o.value.empty() ? "" : " " + std::string(o.value))),
                std::string::npos)
          << decl.name << " " << o.name;
      EXPECT_NE(help.out.find(std::string(o.help) + "\n"), std::string::npos) << decl.name << " " << o.name;
    }
  }
  // The exit codes, the internal failure among them.
  EXPECT_NE(help.out.find("\nКоды выхода: 0 — выполнено"), std::string::npos);
  EXPECT_NE(help.out.find("3 — внутренняя ошибка программы"), std::string::npos);
  // Without arguments, or with an unknown command, the same text goes to the error stream.
  const Outcome none = run({});
  EXPECT_EQ(none.code, 2);
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(none.err, help.out);
  const Outcome unknown = run({"frobnicate"});
  EXPECT_EQ(unknown.code, 2);
  EXPECT_EQ(unknown.err, help.out + "tarikon-calc: неизвестная команда: frobnicate\n");
}

// The program is only a thin main around the library: same streams, same exit code.
TEST(CliCommands, TheProgramGivesWhatTheLibraryGives) {
  const std::vector<std::vector<std::string>> cases = {
      {"--version"},
      {"--help"},
      {},
      {"eval", "--json", "--var", "t=20", "0,1+0,002*t"},
      {"eval", "1+"},
      {"gas", "mr113", "--T", "293.15", "--p", "1", "--x", "c1=70", "--x", "c2=10", "--x", "c3=8", "--x", "nc4=3",
       "--x", "ic4=2", "--x", "n2=4", "--x", "co2=3"},
      {"gas", "gost8662", "foo", "bar"},
      with(kCalcOk, {"--set", "TipPer=2"}),
      with(kCalcOk, {"--json"}),
      {"form", "--defaults", "--json"},
      {"form", "--defaults", "--set", "NoSuch=1"},
      {"report", "--defaults"},
  };
  for (const auto& args : cases) {
    const Outcome in = run(args);
    const CliOutcome real = runCalcArgs(args);
    EXPECT_EQ(real.code, in.code) << joined(args);
    EXPECT_EQ(real.out, in.out) << joined(args);
    EXPECT_EQ(real.err, in.err) << joined(args);
  }
}

}  // namespace
