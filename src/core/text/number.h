#pragma once
// Numeric text: reading and writing numbers with a chosen decimal separator, the rounding
// rules of the results, and the conversion between the eight pressure units.
// Nothing here depends on the C library's locale.
#include <optional>
#include <string>
#include <string_view>

namespace tarikon::text {

// Strict decimal number: optional blanks, optional sign, digits with at most one decimal
// separator `sep`, optional exponent ("E"/"e", optional sign, digits), optional blanks.
// Any other text (including the other separator) is not a number.
std::optional<double> parseDecimal(std::string_view s, char sep);

// The same, accepting "." and "," alike (command-line arguments).
std::optional<double> parseDecimalAnySep(std::string_view s);

// General format: up to 15 significant digits, no trailing zeros, no separator for whole
// numbers; fixed notation for every magnitude from 1e-10 to below 1e16 ("0,00004",
// "1000000000000000"), exponent ("1E-12", "1,5E20") only beyond. Text written here reads back
// to the same text.
std::string formatNumber(double v, char sep);

// The number writer of every view, report, export and command: v rounded half away from zero
// to `places` decimal places, written with the separator `sep` ("-0" is written "0").
std::string formatRounded(double v, int places, char sep);

// Rounding half away from zero to n decimal places: trunc(v*10^n ± 0.5) / 10^n.
double roundHalfAway(double v, int places);
// Rounding half to even to n decimal places.
double roundHalfEven(double v, int places);
// Rounding to `digits` significant digits, ties to even; 0 for digits < 1 or v = 0.
double OkruglZnach(int digits, double v);
// A value rounded to `digits` significant digits written with all of them, trailing zeros kept
// ("1,0", "0,16", "12" for two digits), so that the cells of one column read alike.
std::string formatSignificant(double v, int digits, char sep);

// Pressure units, in the order of every unit selector of the program.
inline constexpr int kPressureUnitCount = 8;
inline constexpr const char* kPressureUnits[kPressureUnitCount] = {
    "Па", "кПа", "МПа", "бар", "кгс/см²", "кгс/м²", "мм рт.ст.", "мм вод.ст."};

// Converts v in place from unit `from` to unit `to` with the program's factor table.
// Indices outside 0..7 leave v unchanged.
void PerevodDavleniya(int from, int to, double& v);
// The same as a value-returning helper.
double convertPressure(int from, int to, double v);

}  // namespace tarikon::text
