#pragma once
// Reads the reference table of the associated-gas method (GERG-2008 in place of GSSSD MR 113-03):
// TARIKON_DATA_DIR/gerg2008/reference_values.csv, one row per case, with its header for column names.
#include <charconv>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "reference_csv.h"

namespace tarikon::test {

using ReferenceRow = CsvRow;

inline std::vector<ReferenceRow> readGergReference() { return readReferenceCsv("gerg2008/reference_values.csv"); }

}  // namespace tarikon::test
