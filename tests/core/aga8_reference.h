#pragma once
// Reference points of the 58-term equation: TARIKON_DATA_DIR/aga8/reference_values.csv (one
// row per case, columns named by its header) and the tolerance each printed value allows.
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "gas/aga8_core.h"
#include "reference_csv.h"

namespace tarikon::test::aga8ref {

struct Row : CsvRow {
  std::string id() const { return text("case_id"); }

  // The composition "id=fraction;id=fraction;…", components found by name.
  gas::aga8::Composition composition() const {
    gas::aga8::Composition x{};
    const std::string& s = text("composition_mole_fraction");
    std::size_t pos = 0;
    while (pos < s.size()) {
      std::size_t end = s.find(';', pos);
      if (end == std::string::npos) end = s.size();
      const std::string item = s.substr(pos, end - pos);
      const std::size_t eq = item.find('=');
      const std::string name = item.substr(0, eq);
      int c = 0;
      while (c < gas::aga8::kComponentCount && gas::aga8::kComponentIds[c] != name) ++c;
      if (c == gas::aga8::kComponentCount) throw std::runtime_error("unknown component " + name);
      const std::string value = item.substr(eq + 1);
      auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), x[c]);
      if (ec != std::errc() || p != value.data() + value.size())
        throw std::runtime_error("not a number: " + value);
      pos = end + 1;
    }
    return x;
  }
};

inline std::vector<Row> readRows() { return readReferenceCsv<Row>("aga8/reference_values.csv"); }

// Significant digits of a printed number.
inline int significantDigits(const std::string& s) {
  int n = 0;
  bool leading = true;
  for (char c : s) {
    if (c == 'e' || c == 'E') break;
    if (c < '0' || c > '9') continue;
    if (leading && c == '0') continue;
    leading = false;
    ++n;
  }
  return n;
}

// Half a unit in the last printed digit of s.
inline double halfUnitInLastPlace(const std::string& s) {
  int exponent = 0;
  std::string mantissa = s;
  if (auto e = s.find_first_of("eE"); e != std::string::npos) {
    exponent = std::stoi(s.substr(e + 1));
    mantissa = s.substr(0, e);
  }
  const auto dot = mantissa.find('.');
  const int decimals = dot == std::string::npos ? 0 : static_cast<int>(mantissa.size() - dot - 1);
  return 0.5 * std::pow(10.0, exponent - decimals);
}

// The allowed absolute deviation from a reference value: 1e-8 relative where the source gives
// at least 12 significant digits; otherwise half a unit of its last digit. Values converted from
// US units carry only the 6 significant digits of their source (noted in the row).
inline double tolerance(const Row& row, const std::string& column) {
  const std::string& s = row.text(column);
  const double v = std::abs(*row.number(column));
  if (row.text("note").find("6 significant digits") != std::string::npos) return 5e-6 * v;
  if (significantDigits(s) >= 12) return 1e-8 * v;
  return halfUnitInLastPlace(s) * (1 + 1e-9);
}

}  // namespace tarikon::test::aga8ref
