// tarikon-calc: the program's computations from the command line, for batch checks of
// .dU files and for tests.
#include <iostream>
#include <string>

#include "commands.h"

namespace tarikon::cli {

int usageError(const std::string& text) {
  std::cerr << "tarikon-calc: " << text << "\n";
  return 2;
}

}  // namespace tarikon::cli

namespace {

const char* kUsage =
    "Использование:\n"
    "  tarikon-calc --version\n"
    "  tarikon-calc eval [--sep ,|.] [--var NAME=VALUE]... [--json] EXPR\n"
    "  tarikon-calc gas METHOD --T KELVIN --p MPA [inputs] [--json]\n"
    "      METHOD gost30319.2: --rhoc KG_M3 --n2 MOL% --co2 MOL%\n"
    "      METHOD gost30319.3 | gost8662 | mr113: --x KEY=MOL% ... [--humidity G_M3]\n"
    "  tarikon-calc run [FILE.dU | --defaults] [--sep ,|.] [--set NAME=VALUE]... [--json] [--save OUT.dU]\n"
    "  tarikon-calc form [FILE.dU | --defaults] [--set NAME=VALUE]... [--json]\n"
    "  tarikon-calc report [FILE.dU | --defaults] [--set NAME=VALUE]... -o OUT.pdf|OUT.html|OUT.txt\n";

}  // namespace

int main(int argc, char** argv) {
  using namespace tarikon::cli;
  if (argc < 2) {
    std::cerr << kUsage;
    return 2;
  }
  const std::string cmd = argv[1];
  Args rest(argv + 2, argv + argc);
  try {
    if (cmd == "--version") {
      std::cout << "Тарикон " << TARIKON_VERSION << "\n";
      return 0;
    }
    if (cmd == "--help" || cmd == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if (cmd == "eval") return cmdEval(rest);
    if (cmd == "gas") return cmdGas(rest);
    if (cmd == "run") return cmdRun(rest);
    if (cmd == "form") return cmdForm(rest);
    if (cmd == "report") return cmdReport(rest);
  } catch (const std::exception& e) {
    std::cerr << "tarikon-calc: внутренняя ошибка: " << e.what() << "\n";
    return 3;
  }
  std::cerr << kUsage;
  return usageError("неизвестная команда: " + cmd);
}
