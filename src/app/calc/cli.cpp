// The dispatch of tarikon-calc: --version, --help and the commands by name.
#include "cli.h"

#include <exception>

#include "command.h"
#include "text/quote.h"

namespace tarikon::cli {

int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const Io io{out, err};
  if (args.empty()) {
    err << usageText();
    return 2;
  }
  const std::string& name = args.front();
  const Args rest(args.begin() + 1, args.end());
  try {
    if (name == "--version") {
      out << "Тарикон " << TARIKON_VERSION << "\n";
      return 0;
    }
    if (name == "--help" || name == "-h") {
      out << usageText();
      return 0;
    }
    for (const Command* c : allCommands())
      if (c->declaration().name == name) return finishCommand(io, c->run(rest, io));
  } catch (const std::exception& e) {
    err << "tarikon-calc: внутренняя ошибка: " << e.what() << "\n";
    return finishCommand(io, exit_code::kInternal);
  }
  err << usageText();
  return usageError(io, "неизвестная команда: " + text::shownText(name));
}

}  // namespace tarikon::cli
