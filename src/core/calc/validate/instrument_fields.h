#pragma once
// Reading helpers shared by the instrument, computing-device and flowmeter pages: error
// fields with their kind and addition selectors, pressures in the unit of their selector,
// mid-range values written back.
#include <string>
#include <string_view>

#include "calc/channel_values.h"
#include "calc/validate/field_reader.h"
#include "text/number.h"

namespace tarikon::calc::fields {

inline bool visible(const FieldReader& in, std::string_view name) { return in.at(name).visible; }

// A value that may not be negative: unreadable or < 0 raises `msg`.
inline double nonNegative(FieldReader& in, std::string_view field, int msg) {
  const double v = in.number(field, msg);
  if (v < 0) in.raise(msg);
  return v;
}

// A pressure typed in the unit selected by `unitIndex`, converted to Pa unless its message
// is raised; < 0 raises `msg`.
inline double pressure(FieldReader& in, std::string_view field, int msg, int unitIndex) {
  double v = in.number(field, msg);
  if (!in.raised(msg)) text::PerevodDavleniya(unitIndex, 0, v);
  if (v < 0) in.raise(msg);
  return v;
}

// A temperature limit, °C: unreadable or outside [−273, 1200] raises `msg`.
inline double temperatureLimit(FieldReader& in, std::string_view field, int msg) {
  const double v = in.number(field, msg);
  if (v < -273 || v > 1200) in.raise(msg);
  return v;
}

// The kind of a stated error as its selector shows it, and the value read (≥ 0).
inline ErrorInput stated(FieldReader& in, std::string_view kindList, std::string_view field, int msg) {
  ErrorInput e;
  e.kind = budget::errorKindOfText(in.shownItem(kindList));
  e.value = nonNegative(in, field, msg);
  return e;
}

// The same for a pressure instrument: an absolute error is typed in the unit of the pressure
// and converted to Pa unless its message is raised.
inline ErrorInput statedPressure(FieldReader& in, std::string_view kindList, std::string_view field, int msg,
                                  int unitIndex) {
  ErrorInput e;
  e.kind = budget::errorKindOfText(in.shownItem(kindList));
  e.value = in.number(field, msg);
  if (e.kind == budget::ErrorKind::Absolute && !in.raised(msg)) text::PerevodDavleniya(unitIndex, 0, e.value);
  if (e.value < 0) in.raise(msg);
  return e;
}

// Writes a mid-range value back into its input: in the field's unit, rounded half away from
// zero to 4 places.
inline void writeBack(FieldReader& in, std::string_view field, double value) {
  in.form().setText(field, text::formatNumber(text::roundHalfAway(value, 4), in.sep()));
  in.noteWritten(field);
}

// Copies the text of a range bound into its control-point field.
inline void copyToControlPoint(FieldReader& in, std::string_view from, std::string_view to) {
  if (in.find(to)) in.form().setText(to, in.form().text(from));
}

}  // namespace tarikon::calc::fields
