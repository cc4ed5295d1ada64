#pragma once
// The options by which a command reads a computing device's archive (period, report --archive):
// its columns and its pressure unit, declared once and read into the core's PeriodOptions.
#include <string>

#include "command.h"
#include "operation/period.h"

namespace tarikon::cli {

inline constexpr Option kArchiveColumns{
    .name = "--columns",
    .value = "time=…,V=…|Q=…,p=…,t=…[,Vc=…][,dur=…]",
    .help = "столбцы архива по имени в заголовке или по номеру от 1 (по умолчанию — по обычным именам)"};
inline constexpr Option kArchiveUnits{.name = "--units",
                                      .value = "p=ЕДИНИЦА",
                                      .help = "единица давления архива (по умолчанию — из заголовка, иначе как в точке)"};

// Reads --columns and --units into `po`; "" (also for any other token) or the message.
inline std::string readArchiveOption(const Token& t, operation::PeriodOptions& po) {
  if (t.is(kArchiveColumns.name)) {
    if (t.missingValue) return "--columns ждет time=…,V=…,p=…,t=…";
    return operation::parseArchiveColumns(*t.value, po.columns);
  }
  if (t.is(kArchiveUnits.name)) {
    if (t.missingValue) return "--units ждет p=ЕДИНИЦА";
    return operation::parseArchiveUnits(*t.value, po.pressureUnit);
  }
  return "";
}

}  // namespace tarikon::cli
