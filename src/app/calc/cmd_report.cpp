// tarikon-calc report: the report of a calculation into a file.
#include "session.h"

namespace tarikon::cli {
namespace {

constexpr Option kOptions[] = {
    session::kDefaults,
    session::kSep,
    session::kSet,
    {.name = "-o",
     .alias = "--output",
     .value = "ФАЙЛ.pdf|ФАЙЛ.html|ФАЙЛ.txt",
     .help = "файл отчета; вид по расширению",
     .required = true},
};

constexpr std::string_view kNotes[] = {session::kSetNote[0], session::kSetNote[1]};

constexpr CommandSpec kSpec{
    .name = "report",
    .summary = "отчет о расчете (пока не поддерживается)",
    .leadingOperands = session::kInputOperands,
    .options = kOptions,
    .notes = kNotes,
    .syntax = session::kSyntax,
};

class ReportCommand final : public Command {
 public:
  const CommandSpec& spec() const override { return kSpec; }
  int run(const Args& args, Io io) const override {
    session::Options o;
    session::Session s;
    if (int rc = session::open(kSpec, args, io, o, s)) return rc;
    return usageError(io, "report: отчеты пока не поддерживаются");
  }
};

}  // namespace

const Command& reportCommand() {
  static const ReportCommand command;
  return command;
}

}  // namespace tarikon::cli
