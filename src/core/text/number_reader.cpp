#include "text/number_reader.h"

#include "text/number.h"

namespace tarikon::text {

std::optional<double> NumberReader::read(std::string_view text) const {
  if (text.empty()) return 0.0;
  if (auto v = parseDecimal(text, sep)) return v;
  if (formula) return formula(text);
  return std::nullopt;
}

std::optional<double> NumberReader::readCell(std::string_view text) const {
  if (text.empty()) return 0.0;
  return parseDecimal(text, sep);
}

}  // namespace tarikon::text
