/*
 * Reads a field as a plain number with sep first, and hands it to the formula evaluator only when
 * one is set.
 */
#include "text/number_reader.h"

#include "text/number.h"

namespace tarikon::text {

Reading NumberReader::readDetailed(std::string_view text) const {
  // A default Reading has code 0 and value 0, so an empty field reads as ok with 0.
  if (text.empty()) return {};
  if (auto v = parseDecimal(text, sep)) return {.value = *v};
  if (formula) return formula(text);
  return {.code = Reading::kNotANumber};
}

std::optional<double> NumberReader::readCell(std::string_view text) const {
  if (text.empty()) return 0.0;
  return parseDecimal(text, sep);
}

}  // namespace tarikon::text
