// The dispatch of tarikon-calc: --version, --help and the commands by name.
#include "cli.h"

#include <exception>

#include "command.h"
#include "output.h"
#include "text/quote.h"

namespace tarikon::cli {
namespace {

int dispatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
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
      if (c->declaration().name == name) return c->run(rest, io);
  } catch (const InternalFailure& e) {
    err << "tarikon-calc: внутренняя ошибка расчета: " << e.what() << "\n";
    return exit_code::kInternal;
  } catch (const std::exception& e) {
    err << "tarikon-calc: внутренняя ошибка: " << e.what() << "\n";
    return exit_code::kInternal;
  }
  err << usageText();
  return usageError(io, "неизвестная команда: " + text::shownText(name));
}

}  // namespace

int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const int code = dispatch(args, out, err);
  // Every command ends here: what it printed is flushed and checked, so that a result cut short
  // (a full disk, a closed stream) is never taken for success.
  bool quiet = false;
  const std::string failure = outputFailure(out, quiet);
  if (failure.empty()) return code;
  if (!quiet) err << "tarikon-calc: " << failure << "\n";
  return 2;
}

}  // namespace tarikon::cli
